#include "adjustments/AjustesStore.h"

#include "adjustments/FisicoStore.h"
#include "patterns/VentanaReporte.h"

namespace korva {

DefinicionDocumento AjustesStore::Definicion() {
    DefinicionDocumento d;
    d.tablaEncabezado = QStringLiteral("Ajustes");
    d.numero = QStringLiteral("Numero");
    d.tablaLineas = QStringLiteral("AjustesDetalle");
    d.numeroLineas = QStringLiteral("Numero");
    d.columnasLineas = {QStringLiteral("Tipo"), QStringLiteral("Referencia"), QStringLiteral("Bodega"),
                        QStringLiteral("Cantidad"), QStringLiteral("Valor")};
    // An adjustment is annulled from any state, an annulled one again too.
    d.noAnulables = {};
    d.textosEstado = {{QStringLiteral("IN"), QStringLiteral("ESTADO: Ingresada")},
                      {QStringLiteral("AU"), QStringLiteral("ESTADO: Autorizado")},
                      {QStringLiteral("AC"), QStringLiteral("ESTADO: Actualizada")}};
    return d;
}

AjustesStore::AjustesStore(Db& db) : DocumentoStore(Definicion(), db) {}

qint64 AjustesStore::Crea(const QString& login, const QString& tipo, const QDateTime& ahora) {
    return crea({{QStringLiteral("Fecha"), ahora},
                 {QStringLiteral("Usuario"), login},
                 {QStringLiteral("FechaProceso"), ahora},
                 {QStringLiteral("Tipo"), tipo}});
}

void AjustesStore::Autoriza(const DocumentoMostrado& mostrado, const QString& login, const QDateTime& ahora) {
    cambiaEstado(mostrado, {QStringLiteral("IN")}, QStringLiteral("AU"),
                 {{QStringLiteral("UsuarioAutoriza"), login}, {QStringLiteral("FechaAutoriza"), ahora}});
}

QList<Posteo::Linea> AjustesStore::Postea(const DocumentoMostrado& mostrado) {
    return Posteo(db(), Posteo::Ajustes()).postea(mostrado.numero);
}

void AjustesStore::CreaRepAjuste(qint64 numero) {
    VentanaReporte::CreaTablaTrabajo(QStringLiteral("REPAJUSTE"), FisicoStore::SeleccionRepAjuste(),
                                     {QStringLiteral("Ajustes.Numero = ?"), {numero}},
                                     QStringLiteral("ORDER BY AjustesDetalle.IdxId"));
}

}  // namespace korva
