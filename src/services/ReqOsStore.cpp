/*
 * Runs the requisition window's database work on the RqOs table through the DocumentoStore base.
 * It supplies the supplier-kind list, the save and authorise state changes, a delete under a lock,
 * and the work table the report prints from.
 */
#include "services/ReqOsStore.h"

#include "patterns/RegistroTabla.h"
#include "patterns/ReporteStore.h"

namespace korva {

ReqOsStore::ReqOsStore(Db& db)
    : DocumentoStore(
          {.tablaEncabezado = QStringLiteral("RqOs"), .extremos = {QStringLiteral("NumeroDoc > 1"), {}}},
          db) {}

QList<QPair<QString, QString>> ReqOsStore::TiposActividad() const {
    QList<QPair<QString, QString>> tipos;
    Consulta rs = db().consulta(
        QStringLiteral("SELECT TipoActividad, Descripcion FROM TipoActividad ORDER BY TipoActividad"));
    while (rs.next()) tipos << qMakePair(rs.value(0).toString().trimmed(), rs.value(1).toString().trimmed());
    return tipos;
}

void ReqOsStore::guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado, const Lineas&) {
    const QString estado = mostrado.estado();
    // Going from the shown state to that same state means the row must still hold that state, and
    // the save never moves it.
    cambiaEstado(mostrado, {estado}, estado, encabezado);
}

void ReqOsStore::autoriza(const DocumentoMostrado& mostrado, const QString& login, const QDateTime& ahora) {
    // Authorising succeeds only from "IN", and it stamps the login and the moment in the same
    // write.
    cambiaEstado(mostrado, {QStringLiteral("IN")}, QStringLiteral("AU"),
                 {{QStringLiteral("Autorizo"), login}, {QStringLiteral("HoraAutorizo"), ahora}});
}

void ReqOsStore::borra(const DocumentoMostrado& mostrado) {
    // The lock and the delete share one transaction. A row changed since it was shown fails at the
    // lock instead of being deleted.
    enTransaccion(db(), [&] {
        bloqueaComoMostrado(mostrado);
        RegistroTabla(db(), definicion().tablaEncabezado, {definicion().numero}).borra({mostrado.numero});
    });
}

void ReqOsStore::CreaImpresion(qint64 numero) {
    // Left joins keep the requisition row when the creator, authoriser or destination has no
    // match; those names then come out empty.
    ReporteStore(db()).CreaTablaTrabajo(
        QStringLiteral("IMPRQOS"),
        QStringLiteral(
            "SELECT R.NumeroDoc, R.Fecha, R.Referencia, R.Descripcion, R.Estado, R.Autorizo, "
            "R.HoraAutorizo, R.Usuario, U.Descripcion AS UsuarioDes, A.Descripcion AS AutorizoDes, "
            "D.Descripcion AS DesDescri FROM RqOs R "
            "LEFT JOIN Usuarios_T U ON U.Login = R.Usuario "
            "LEFT JOIN Usuarios_T A ON A.Login = R.Autorizo "
            "LEFT JOIN Destinos_T D ON D.CodigoDestino = R.Destino"),
        {QStringLiteral("R.NumeroDoc = ?"), {numero}});
}

}  // namespace korva
