/*
 * Runs the database work of the item windows through Conexion(): code-and-description lists, an
 * item's warehouse rows with computed figures, its equivalent codes, and the writes and deletes
 * that go with an item. Bodegas and BorraUbicacion copy rows into a list and close the result
 * before they call the stock functions for each row. BorraUbicacion does its checks and its delete
 * inside enTransaccion and reports the outcome as a Borrado value.
 */
#include "catalog/CatalogoStore.h"

#include <QDateTime>

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "platform/Db.h"
#include "platform/Reloj.h"
#include "stock/Existencias.h"

namespace korva::CatalogoStore {

namespace {

// Column 0 becomes the code and column 1 the description, so each query must select them in that
// order.
QList<CodigoDescripcion> Lista(const QString& sql) {
    QList<CodigoDescripcion> l;
    Consulta rs = Conexion().consulta(sql);
    while (rs.next()) l << CodigoDescripcion{rs.value(0).toString(), rs.value(1).toString()};
    return l;
}

}  // namespace

QList<CodigoDescripcion> Actividades() {
    return Lista(
        QStringLiteral("SELECT TipoActividad, Descripcion FROM TipoActividad ORDER BY TipoActividad"));
}

QList<CodigoDescripcion> GruposContables() {
    return Lista(QStringLiteral("SELECT GrupoContab, Detalle FROM GrupoContable ORDER BY GrupoContab"));
}

QList<LineaBodega> Bodegas(const QString& codigo) {
    QList<LineaBodega> l;
    {
        // Rows read whole before the figures run their own statements.
        Consulta rs = Conexion().consulta(
            QStringLiteral("SELECT Bodega, DesBodega, Ubicacion FROM ExCatalogo WHERE CodigoItem = ? "
                           "ORDER BY Bodega"),
            {codigo});
        while (rs.next()) {
            LineaBodega b;
            b.bodega = rs.texto(QStringLiteral("Bodega"));
            b.desBodega = rs.texto(QStringLiteral("DesBodega"));
            b.ubicacion = rs.texto(QStringLiteral("Ubicacion"));
            l << b;
        }
    }
    // One timestamp serves every warehouse, so all rows' stock and cost refer to the same moment.
    const QDateTime ahora = Ahora();
    for (LineaBodega& b : l) {
        b.existencia = ExistenciaFecha(codigo, b.bodega, ahora);
        // Available is the stock plus whatever CantidadComprometida returns.
        b.disponible = b.existencia + CantidadComprometida(codigo, b.bodega);
        b.costo = CostoActual(codigo, b.bodega, ahora);
    }
    return l;
}

QList<LineaEquivalencia> Equivalencias(const QString& codigo) {
    QList<LineaEquivalencia> l;
    Consulta rs = Conexion().consulta(
        QStringLiteral("SELECT Equivalencia, Fabricante, Reemplaza FROM Equivalencias WHERE CodigoItem = ? "
                       "ORDER BY IdxId"),
        {codigo});
    while (rs.next())
        l << LineaEquivalencia{rs.texto(QStringLiteral("Equivalencia")),
                               rs.texto(QStringLiteral("Fabricante")),
                               rs.value(QStringLiteral("Reemplaza")).toInt() != 0};
    return l;
}

void CreaExistenciaInicial(const QString& codigo) {
    // The code is bound twice, once for each placeholder. The row is inserted only when no row
    // with that code exists, so a repeated call does nothing.
    Conexion().ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem) SELECT ? WHERE NOT EXISTS "
                                      "(SELECT 1 FROM Existencias WHERE CodigoItem = ?)"),
                       {codigo, codigo});
}

void BorraRelaciones(const QString& codigo) {
    // Equivalent codes go first, then item-and-warehouse rows; the Catalogo row itself is left to
    // BorraItem or the caller.
    Conexion().ejecuta(QStringLiteral("DELETE FROM Equivalencias WHERE CodigoItem = ?"), {codigo});
    Conexion().ejecuta(QStringLiteral("DELETE FROM Existencias WHERE CodigoItem = ?"), {codigo});
}

void BorraItem(const QString& codigo) {
    BorraRelaciones(codigo);
    // The related rows are already deleted by the time the item row turns out to be missing; zero
    // affected rows raise DbError.
    if (Conexion().ejecuta(QStringLiteral("DELETE FROM Catalogo WHERE CodigoItem = ?"), {codigo}) == 0)
        throw DbError(QStringLiteral("El registro ya no existe; otra estación lo borró"));
}

QString OtroItemConEquivalencia(const QString& equivalencia, const QString& codigo) {
    if (TieneTextoConNulo({equivalencia, codigo})) return {};  // no stored code holds a NUL
    // Ordering by item and then position makes the single returned row deterministic. No row gives
    // a null value, which becomes "".
    return Conexion()
        .valor(
            QStringLiteral("SELECT CodigoItem FROM Equivalencias WHERE Equivalencia = ? AND CodigoItem <> ? "
                           "ORDER BY CodigoItem, IdxId LIMIT 1"),
            {equivalencia, codigo})
        .toString();
}

Borrado BorraUbicacion(const QString& codigo, const QString& bodega) {
    Borrado r = Borrado::NoGuardada;
    Db& db = Conexion();
    enTransaccion(db, [&] {
        // Reset inside the body, so each run of it starts from NoGuardada.
        r = Borrado::NoGuardada;
        // The item's rows stay as read until the delete: a posting that locks
        // its item-and-warehouse row waits (SQLite: the whole database is held).
        if (db.esPostgres())
            db.consulta(QStringLiteral("SELECT Bodega FROM Existencias WHERE CodigoItem = ? ORDER BY Bodega "
                                       "FOR UPDATE"),
                        {codigo});
        // With no row for this warehouse, there is nothing to delete, and the result stays
        // NoGuardada.
        if (!db.existe(QStringLiteral("SELECT 1 FROM Existencias WHERE CodigoItem = ? AND Bodega = ?"),
                       {codigo, bodega}))
            return;
        const QDateTime ahora = Ahora();
        // Any nonzero stock here, positive or negative, blocks the delete.
        if (ExistenciaFecha(codigo, bodega, ahora) != 0) {
            r = Borrado::ConExistencias;
            return;
        }
        const bool ultima =
            !db.existe(QStringLiteral("SELECT 1 FROM Existencias WHERE CodigoItem = ? AND Bodega <> ?"),
                       {codigo, bodega});
        if (ultima) {
            QStringList bodegas;
            {
                // The warehouse codes are read whole and the result is closed before
                // ExistenciaFecha runs its own queries for each one.
                Consulta rs =
                    db.consulta(QStringLiteral("SELECT CodigoBodega FROM Bodegas ORDER BY CodigoBodega"));
                while (rs.next()) bodegas << rs.texto(QStringLiteral("CodigoBodega"));
            }
            for (const QString& b : bodegas)
                if (ExistenciaFecha(codigo, b, ahora) != 0) {
                    r = Borrado::ConExistencias;
                    return;
                }
        }
        db.ejecuta(QStringLiteral("DELETE FROM Existencias WHERE CodigoItem = ? AND Bodega = ?"),
                   {codigo, bodega});
        // Set only after the delete has run.
        r = Borrado::Borrada;
    });
    return r;
}

}  // namespace korva::CatalogoStore
