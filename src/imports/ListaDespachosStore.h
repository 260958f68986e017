#pragma once
// What the dispatch lists of an import read besides their lines: the lines
// of the import's purchase order proposed for a list not stored yet, the
// imports a list steps through (those past "IN"), the removal of a list and
// the print's work table.

#include <QString>
#include <optional>

#include "patterns/LineasTabla.h"

namespace korva {

class ListaDespachosStore {
  public:
    explicit ListaDespachosStore(Db& db) : db_(db) {}

    // The purchase order's lines as dispatch lines: item and ordered
    // quantity, in the order's line order. Nothing for a text that is no number.
    Lineas Propuesta(const QString& orden) const;
    // The import a navigation key ("Top", "Bottom", "Proximo", "Previo")
    // reaches from `actual` among the imports past "IN"; nothing when none
    // lies that way.
    std::optional<qint64> Navega(const QString& accion, std::optional<qint64> actual) const;
    // Every dispatch line of the import.
    void Borra(qint64 importacion) const;
    // The work table IMP_DESPACHOS: every stored line of the import, with the
    // item's description, the name of who added it, the import's order and
    // remarks and the order's date (empty where a related row is missing).
    void CreaReporte(qint64 importacion) const;

  private:
    Db& db_;
};

}  // namespace korva
