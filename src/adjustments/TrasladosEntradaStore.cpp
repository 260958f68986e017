/*
 * A store fixed to the entry tables Traslados and TrasladosDetalle, with lines of item, warehouse,
 * quantity and value. Crea opens an "IN" entry stamped with the login and the moment. Postea
 * passes only the document number to the posting engine with the entries descriptor and returns
 * the posted lines.
 */
#include "adjustments/TrasladosEntradaStore.h"

namespace korva {

// Being static, the definition can be built before any store exists, as the constructor needs it
// for its base.
DefinicionDocumento TrasladosEntradaStore::Definicion() {
    DefinicionDocumento d;
    d.tablaEncabezado = QStringLiteral("Traslados");
    d.tablaLineas = QStringLiteral("TrasladosDetalle");
    d.columnasLineas = {QStringLiteral("CodigoItem"), QStringLiteral("Bodega"), QStringLiteral("Cantidad"),
                        QStringLiteral("Valor")};
    // Annulled only while entered.
    d.noAnulables = {QStringLiteral("AC"), QStringLiteral("AN")};
    // The state's own code is the status text.
    for (const char* e : {"IN", "AC", "AN"})
        d.textosEstado.insert(QString::fromLatin1(e), QStringLiteral("ESTADO: ") + QString::fromLatin1(e));
    return d;
}

TrasladosEntradaStore::TrasladosEntradaStore(Db& db) : DocumentoStore(Definicion(), db) {}

qint64 TrasladosEntradaStore::Crea(const QString& login, const QDateTime& ahora) {
    return crea({{QStringLiteral("Fecha"), ahora},
                 {QStringLiteral("Usuario"), login},
                 {QStringLiteral("FechaUsuario"), ahora}});
}

QList<Posteo::Linea> TrasladosEntradaStore::Postea(const DocumentoMostrado& mostrado, const QString& login,
                                                   const QDateTime& ahora) {
    // Only the shown document's number is used; the rest of `mostrado` is not compared here.
    return Posteo(db(), Posteo::Entradas()).postea(mostrado.numero, login, ahora);
}

}  // namespace korva
