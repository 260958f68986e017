#pragma once
// The statements of the request for quotation: the suppliers proposed for a
// requisition, the requisitions that have a stored list (to go from one to
// the next), the list's removal, and the work table of one supplier's
// printed request (REPCOTPRO). The list itself is saved by the line-grid
// pattern (ReqCotizadas, one row per requisition and supplier).

#include <QList>
#include <QString>
#include <optional>

#include "patterns/LineasTabla.h"
#include "platform/Db.h"

namespace korva {

class CotizaReqStore {
  public:
    explicit CotizaReqStore(Db& db) : db_(db) {}

    // Every active supplier serving the activity of an item on the
    // requisition (any line, whatever its state), once each, unticked, as
    // grid lines (Proveedor, Seleccionada). A requisition whose destination
    // is not in the destination table gets none.
    Lineas Propuesta(qint64 requisicion) const;

    // The requisition with a stored list that "Top", "Bottom", "Proximo" or
    // "Previo" goes to from `actual` (none: nothing to go to).
    std::optional<qint64> Navega(const QString& accion, std::optional<qint64> actual) const;

    // Deletes the stored list of the requisition (inside the caller's transaction).
    void Borra(qint64 requisicion) const;

    // A ticked supplier of a stored list: the row that selects its request
    // and the report's title.
    struct Solicitud {
        qint64 id;
        QString titulo;  // name, one blank, e-mail
    };
    QList<Solicitud> Marcadas(qint64 requisicion) const;

    // REPCOTPRO for the row `id`: one row per line of its requisition, with
    // the supplier's Nit in Proveedor on the lines whose activity it serves.
    void CreaSolicitud(qint64 id) const;

  private:
    Db& db_;
};

}  // namespace korva
