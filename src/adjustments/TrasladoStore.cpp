#include "adjustments/TrasladoStore.h"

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

TrasladoStore::TrasladoStore(Db& db, Posteo::Documento posteo, const QStringList& columnas)
    : DocumentoStore(definicionTraslado(posteo, columnas), db), posteo_(std::move(posteo)) {}

std::unique_ptr<TrasladoStore> TrasladoStore::Entradas(Db& db) {
    return std::unique_ptr<TrasladoStore>(
        new TrasladoStore(db, Posteo::Entradas(),
                          {QStringLiteral("CodigoItem"), QStringLiteral("Bodega"), QStringLiteral("Cantidad"),
                           QStringLiteral("Valor")}));
}

std::unique_ptr<TrasladoStore> TrasladoStore::Traslados(Db& db) {
    return std::unique_ptr<TrasladoStore>(new TrasladoStore(
        db, Posteo::Traslados(),
        {QStringLiteral("CodigoItem"), QStringLiteral("Cantidad"), QStringLiteral("Valor")}));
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

}  // namespace korva
