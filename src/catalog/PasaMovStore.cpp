#include "catalog/PasaMovStore.h"

#include <QVariantList>

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "platform/Db.h"

namespace korva {

namespace {

// The statements of a merge, in order. `soloNuevo`: only when the destination
// is no item yet (the item itself takes the new code). `conDestino`: bound
// as (destination, source); otherwise (source).
struct Sentencia {
    const char* sql;
    bool soloNuevo;
    bool conDestino;
};

const Sentencia kSentencias[] = {
    {"UPDATE Catalogo SET CodigoItem = ? WHERE CodigoItem = ?", true, true},
    {"UPDATE Existencias SET CodigoItem = ? WHERE CodigoItem = ?", true, true},
    {"UPDATE MovimientoDetalle SET CodigoItem = ? WHERE CodigoItem = ?", false, true},
    {"UPDATE ComprasDetalle SET CodigoItem = ? WHERE CodigoItem = ?", false, true},
    {"UPDATE RecepcionesDetalle SET CodigoItem = ? WHERE CodigoItem = ?", false, true},
    {"DELETE FROM CotizacionesDetalle WHERE CodigoItem = ?", false, false},
    {"DELETE FROM Cotizaciones WHERE CodigoItem = ?", false, false},
    {"UPDATE AjustesDetalle SET Referencia = ? WHERE Referencia = ?", false, true},
    {"UPDATE TrasladosDetalle SET CodigoItem = ? WHERE CodigoItem = ?", false, true},
    {"UPDATE TrasBodegaDetalle SET CodigoItem = ? WHERE CodigoItem = ?", false, true},
    {"UPDATE RequisicionesDetalle SET CodigoItem = ? WHERE CodigoItem = ?", false, true},
};

// The tables the merge reads or rewrites. SHARE ROW EXCLUSIVE lets others
// read and lock rows, but keeps their writes (and another merge) out until
// this one commits.
const char kBloqueoTablas[] =
    "LOCK TABLE Catalogo, Existencias, MovimientoDetalle, ComprasDetalle, RecepcionesDetalle,"
    " CotizacionesDetalle, Cotizaciones, AjustesDetalle, TrasladosDetalle, TrasBodegaDetalle,"
    " RequisicionesDetalle, Equivalencias IN SHARE ROW EXCLUSIVE MODE";

const char kFabricante[] = "Reemplazo Codigo";

bool EsEquivalencia(Db& db, const QString& codigo) {
    if (TieneTextoConNulo({codigo})) return false;
    return db.existe(QStringLiteral("SELECT 1 FROM Equivalencias WHERE Equivalencia = ?"), {codigo});
}

// The destination's lowest free equivalence position, -1 when all are used.
int PosicionLibre(Db& db, const QString& destino) {
    Consulta rs = db.consulta(
        QStringLiteral("SELECT IdxId FROM Equivalencias WHERE CodigoItem = ? ORDER BY IdxId"), {destino});
    int libre = 0;
    while (rs.next() && rs.entero(QStringLiteral("IdxId")) == libre) ++libre;
    return libre < PasaMovStore::kEquivalencias ? libre : -1;
}

}  // namespace

QString PasaMovStore::TextoSinPosicion(const QString& destino) {
    return QStringLiteral("El código %1 ya tiene sus %2 equivalencias").arg(destino).arg(kEquivalencias);
}

bool PasaMovStore::BuscaItem(const QString& codigo, QString* descripcion) {
    if (TieneTextoConNulo({codigo})) return false;  // no item's code holds a NUL
    Consulta rs = Conexion().consulta(
        QStringLiteral("SELECT Descripcion FROM ExCatalogo WHERE CodigoItem = ? ORDER BY Bodega"), {codigo});
    if (!rs.next()) return false;
    if (descripcion) *descripcion = rs.texto(QStringLiteral("Descripcion"));
    return true;
}

PasaMovStore::Rechazo PasaMovStore::Revisa(const QString& fuente, const QString& destino, bool equivalencia) {
    if (fuente.trimmed().isEmpty() || !BuscaItem(fuente)) return Rechazo::FuenteNoLocalizada;
    if (destino.trimmed().isEmpty() ||
        destino.trimmed().compare(fuente.trimmed(), Qt::CaseInsensitive) == 0 ||
        destino.trimmed().size() > kLargoCodigo)
        return Rechazo::DestinoNoValido;
    Db& db = Conexion();
    if (equivalencia && !EsEquivalencia(db, fuente) && PosicionLibre(db, destino) < 0)
        return Rechazo::SinPosicionEquivalencia;
    return Rechazo::Ninguno;
}

void PasaMovStore::Traslada(const QString& fuente, const QString& destino, bool equivalencia) {
    Db& db = Conexion();
    enTransaccion(db, [&] {
        if (db.esPostgres()) {
            // The locks a posting takes, in its order, so that a posting of
            // either code finishes before the merge or waits for it.
            Consulta filas = db.consulta(
                QStringLiteral("SELECT CodigoItem, Bodega FROM Existencias WHERE CodigoItem IN (?, ?)"
                               " ORDER BY CodigoItem, Bodega FOR UPDATE"),
                {fuente, destino});
            while (filas.next()) {
            }
            db.ejecuta(QString::fromLatin1(kBloqueoTablas));
        }
        // Decided under the locks: the destination cannot become an item meanwhile.
        const bool destinoExiste = BuscaItem(destino);
        for (const Sentencia& s : kSentencias) {
            if (s.soloNuevo && destinoExiste) continue;
            db.ejecuta(QString::fromLatin1(s.sql),
                       s.conDestino ? QVariantList{destino, fuente} : QVariantList{fuente});
        }
        if (equivalencia && !EsEquivalencia(db, fuente)) {
            const int idx = PosicionLibre(db, destino);
            if (idx < 0) throw DbError(TextoSinPosicion(destino));
            db.ejecuta(
                QStringLiteral(
                    "INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Fabricante, Reemplaza)"
                    " VALUES (?, ?, ?, ?, 1)"),
                {destino, idx, fuente, QString::fromLatin1(kFabricante)});
        }
    });
}

}  // namespace korva
