/*
 * Reads, inserts and deletes document pictures in Imagenes, keyed by document kind and number;
 * each write runs inside enTransaccion as its own transaction.
 */
#include "comun/ImagenesStore.h"

#include <QDateTime>

#include "comun/Rutinas.h"
#include "platform/Db.h"
#include "platform/Reloj.h"

namespace korva {

std::optional<QByteArray> ImagenesStore::Foto(Db& db, const QString& tipoDoc, const QString& numeroDoc) {
    // Keys that TieneTextoConNulo rejects are answered as absent without querying.
    if (TieneTextoConNulo({tipoDoc, numeroDoc})) return std::nullopt;
    // The kind is matched against NumeroDoc and the number against DocumentoDos, the same pairing
    // that Guarda and Borra use.
    Consulta rs =
        db.consulta(QStringLiteral("SELECT Foto FROM Imagenes WHERE NumeroDoc = ? AND DocumentoDos = ?"),
                    {tipoDoc, numeroDoc});
    if (!rs.next()) return std::nullopt;
    // Only the first matching row is read.
    return rs.value(0).toByteArray();
}

void ImagenesStore::Guarda(Db& db, const QString& tipoDoc, const QString& numeroDoc, const QByteArray& foto,
                           const QString& usuario) {
    enTransaccion(db, [&] {
        // Inserts without checking for an existing row of the same document.
        db.ejecuta(
            QStringLiteral("INSERT INTO Imagenes (NumeroDoc, DocumentoDos, Foto, Usuario, FechaUsuario) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {tipoDoc, numeroDoc, foto, usuario, Ahora()});
    });
}

int ImagenesStore::Borra(Db& db, const QString& tipoDoc, const QString& numeroDoc) {
    int borrados = 0;
    enTransaccion(db, [&] {
        // borrados is captured by reference, so the count taken inside the transaction reaches the
        // caller.
        borrados = db.ejecuta(QStringLiteral("DELETE FROM Imagenes WHERE NumeroDoc = ? AND DocumentoDos = ?"),
                              {tipoDoc, numeroDoc});
    });
    return borrados;
}

}  // namespace korva
