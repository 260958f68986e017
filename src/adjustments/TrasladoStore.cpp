#include "adjustments/TrasladoStore.h"

#include "comun/Rutinas.h"
#include "patterns/VentanaReporte.h"

namespace korva {

namespace {

DefinicionDocumento definicionTraslado(const Posteo::Documento& p, const QStringList& columnas) {
    DefinicionDocumento d;
    d.tablaEncabezado = p.encabezado;
    d.tablaLineas = p.lineas;
    d.columnasLineas = columnas;
    d.noAnulables = {QStringLiteral("AC"), QStringLiteral("AN")};
    for (const char* e : {"IN", "AC", "AN"})
        d.textosEstado.insert(QString::fromLatin1(e), QStringLiteral("ESTADO: ") + QString::fromLatin1(e));
    return d;
}

}  // namespace

TrasladoStore::TrasladoStore(Db& db, Posteo::Documento posteo, const QStringList& columnas, QString consulta)
    : DocumentoStore(definicionTraslado(posteo, columnas), db),
      posteo_(std::move(posteo)),
      consulta_(std::move(consulta)) {}

std::unique_ptr<TrasladoStore> TrasladoStore::Entradas(Db& db) {
    return std::unique_ptr<TrasladoStore>(
        new TrasladoStore(db, Posteo::Entradas(),
                          {QStringLiteral("CodigoItem"), QStringLiteral("Bodega"), QStringLiteral("Cantidad"),
                           QStringLiteral("Valor")},
                          QStringLiteral("Traslado")));
}

std::unique_ptr<TrasladoStore> TrasladoStore::Traslados(Db& db) {
    return std::unique_ptr<TrasladoStore>(
        new TrasladoStore(db, Posteo::Traslados(),
                          {QStringLiteral("CodigoItem"), QStringLiteral("Cantidad"), QStringLiteral("Valor")},
                          QStringLiteral("TrasladoDB")));
}

qint64 TrasladoStore::Crea(const QString& login, const QDateTime& ahora) {
    return crea({{QStringLiteral("Fecha"), ahora},
                 {QStringLiteral("Usuario"), login},
                 {QStringLiteral("FechaUsuario"), ahora}});
}

QList<Posteo::Linea> TrasladoStore::Postea(const DocumentoMostrado& mostrado, const QString& login,
                                           const QDateTime& ahora) {
    return Posteo(db(), posteo_).postea(mostrado.numero, login, ahora);
}

void TrasladoStore::CreaRepTraslado(qint64 numero) {
    const QString base = TraeQuery(consulta_);
    if (base.trimmed().isEmpty())
        throw DbError(QStringLiteral("No se encuentra la consulta almacenada \"%1\"").arg(consulta_));
    const QString clave = posteo_.encabezado + QStringLiteral(".NumeroDoc");
    VentanaReporte::CreaTablaTrabajo(QStringLiteral("REPTRASLADO"), base,
                                     {clave + QStringLiteral(" = ?"), {numero}},
                                     QStringLiteral("ORDER BY ") + clave);
}

}  // namespace korva
