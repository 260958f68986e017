/*
 * Defines the adjustment tables and state texts, and runs the statements behind the window and the
 * authorisation tree. Creating, authorising from the window and annulling go through
 * `DocumentoStore`, and posting goes through `Posteo` with its adjustment profile. The tree's
 * methods use their own SQL: `revisaArbol` locks the header, then checks the state and the stored
 * total against a ceiling, and `pasaDeIN` runs that check and a conditional update inside one
 * `enTransaccion` call. Both tree actions go through `pasaDeIN`, so annulling from the tree also
 * checks the ceiling and stamps the authoriser columns.
 */
#include "adjustments/AjustesStore.h"

#include "adjustments/FisicoStore.h"
#include "comun/Estado.h"
#include "patterns/ReporteStore.h"
#include "platform/Dialecto.h"

namespace korva {

DefinicionDocumento AjustesStore::Definicion() {
    DefinicionDocumento d;
    d.tablaEncabezado = QStringLiteral("Ajustes");
    d.numero = QStringLiteral("Numero");
    d.tablaLineas = QStringLiteral("AjustesDetalle");
    d.numeroLineas = QStringLiteral("Numero");
    // These are the saved line columns, in the order that `AjustesStore::Columna` indexes.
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
    // `Fecha` and `FechaProceso` both take the same moment. The state is left to `crea`.
    return crea({{QStringLiteral("Fecha"), ahora},
                 {QStringLiteral("Usuario"), login},
                 {QStringLiteral("FechaProceso"), ahora},
                 {QStringLiteral("Tipo"), tipo}});
}

void AjustesStore::Autoriza(const DocumentoMostrado& mostrado, const QString& login, const QDateTime& ahora) {
    // The change is accepted only from `"IN"`, and it writes `UsuarioAutoriza` and
    // `FechaAutoriza`, columns different from the tree's `UsuarioAutorizo` and `FechaAutorizo`.
    cambiaEstado(mostrado, {QStringLiteral("IN")}, QStringLiteral("AU"),
                 {{QStringLiteral("UsuarioAutoriza"), login}, {QStringLiteral("FechaAutoriza"), ahora}});
}

QList<Posteo::Linea> AjustesStore::Postea(const DocumentoMostrado& mostrado) {
    return Posteo(db(), Posteo::Ajustes()).postea(mostrado.numero);
}

void AjustesStore::CreaRepAjuste(qint64 numero) {
    // The work table is built through `Conexion()`, not this store's `db()`, and its rows are
    // ordered by `IdxId`.
    ReporteStore(Conexion())
        .CreaTablaTrabajo(QStringLiteral("REPAJUSTE"), FisicoStore::SeleccionRepAjuste(),
                          {QStringLiteral("Ajustes.Numero = ?"), {numero}},
                          QStringLiteral("ORDER BY AjustesDetalle.IdxId"));
}

// ---- the authorisation tree

double AjustesStore::Total(qint64 numero) {
    // `COALESCE` makes an adjustment with no lines total 0. For example, lines of 2 × 5.5 and 1 ×
    // 10 total 21.
    Consulta t = db().consulta(
        QStringLiteral("SELECT COALESCE(SUM(Cantidad * Valor), 0) FROM AjustesDetalle WHERE Numero = ?"),
        {numero});
    return t.next() ? t.value(0).toDouble() : 0.0;
}

bool AjustesStore::Ingresado(qint64 numero) {
    Consulta h = db().consulta(QStringLiteral("SELECT Estado FROM Ajustes WHERE Numero = ?"), {numero});
    // A missing header counts as not entered. The state is trimmed and upper-cased, so `"in "`
    // still counts as `"IN"`.
    return h.next() && h.value(0).toString().trimmed().toUpper() == QLatin1String("IN");
}

std::optional<Desenlace> AjustesStore::revisaArbol(qint64 numero, double tope) {
    Consulta h = db().consulta(
        QStringLiteral("SELECT Estado FROM Ajustes WHERE Numero = ?") + BloqueoFilas(db()), {numero});
    if (!h.next() || h.value(0).toString().trimmed().toUpper() != QLatin1String("IN"))
        return Desenlace::Cambiado;
    if (Total(numero) > tope) return Desenlace::SobreTope;
    return std::nullopt;
}

Desenlace AjustesStore::pasaDeIN(qint64 numero, const QString& estado, const QString& login, double tope,
                                 const QDateTime& ahora) {
    Desenlace r = Desenlace::Hecho;
    // `r` is set back to `Hecho` at the start of the body, so each run of it starts clean.
    enTransaccion(db(), [&] {
        r = Desenlace::Hecho;
        if (const auto d = revisaArbol(numero, tope)) {
            r = *d;
            return;
        }
        // The `Estado = 'IN'` condition guards the write itself. Any row count other than 1
        // reports `Cambiado`.
        if (db().ejecuta(
                QStringLiteral("UPDATE Ajustes SET Estado = ?, UsuarioAutorizo = ?, FechaAutorizo = ? "
                               "WHERE Numero = ? AND Estado = 'IN'"),
                {estado, login, ahora, numero}) != 1)
            r = Desenlace::Cambiado;
    });
    return r;
}

Desenlace AjustesStore::AutorizaArbol(qint64 numero, const QString& login, double tope,
                                      const QDateTime& ahora) {
    return pasaDeIN(numero, QStringLiteral("AU"), login, tope, ahora);
}

// Annulling uses the same path as authorising, so it also stamps `UsuarioAutorizo` and
// `FechaAutorizo` and can end in `SobreTope`.
Desenlace AjustesStore::AnulaArbol(qint64 numero, const QString& login, double tope, const QDateTime& ahora) {
    return pasaDeIN(numero, QStringLiteral("AN"), login, tope, ahora);
}

}  // namespace korva
