#pragma once
// The rows of Imagenes: one picture per document (kind and number). Each
// change is one transaction of its own.

#include <QByteArray>
#include <QString>
#include <optional>

namespace korva {

class Db;

class ImagenesStore {
  public:
    // The stored bytes of the document's picture (empty when the row holds
    // none); nothing when the document has no row.
    static std::optional<QByteArray> Foto(Db& db, const QString& tipoDoc, const QString& numeroDoc);
    // Stores `foto` for the document, stamped with `usuario` and the time.
    static void Guarda(Db& db, const QString& tipoDoc, const QString& numeroDoc, const QByteArray& foto,
                       const QString& usuario);
    // Deletes the document's picture; answers the rows deleted (0 when
    // another workstation deleted it already).
    static int Borra(Db& db, const QString& tipoDoc, const QString& numeroDoc);
};

}  // namespace korva
