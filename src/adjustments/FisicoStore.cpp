#include "adjustments/FisicoStore.h"

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "patterns/ReporteStore.h"

namespace korva::FisicoStore {

namespace {

// The book figures of every item; the two "?" are the moment the stock and the
// cost are taken at. The catalogue's own Existencia, Ubicacion and
// ValorPromedio columns are not kept by any window, so they are not read.
const char kLibros[] =
    "SELECT Catalogo.CodigoItem, Catalogo.Descripcion, Existencias.Ubicacion,"
    " COALESCE(CostoItem(Catalogo.CodigoItem, '01', ?), 0) AS valorpromedio,"
    " COALESCE((SELECT SUM(SaldoItem(T.CodigoItem, T.Bodega, ?)) FROM Existencias T"
    "  WHERE T.CodigoItem = Catalogo.CodigoItem), 0) AS Existencia"
    " FROM Catalogo LEFT JOIN Existencias"
    " ON Existencias.CodigoItem = Catalogo.CodigoItem AND Existencias.Bodega = '01'";

}  // namespace

Libros LibrosItem(const QString& codigo, const QDateTime& momento) {
    Libros l;
    if (TieneTextoConNulo({codigo})) return l;  // no item's code holds a NUL
    Consulta rs =
        Conexion().consulta(QLatin1String(kLibros) + QStringLiteral(" WHERE Catalogo.CodigoItem = ?"),
                            {momento, momento, codigo});
    if (!rs.next()) return l;
    l.existe = true;
    l.descripcion = rs.texto(QStringLiteral("Descripcion"));
    l.existencia = rs.numero(QStringLiteral("Existencia"));
    l.ubicacion = rs.texto(QStringLiteral("Ubicacion"));
    l.valorPromedio = rs.numero(QStringLiteral("valorpromedio"));
    return l;
}

void CreaRepFisico(const QString& estanteIni, const QString& estanteFin, const QDateTime& momento) {
    const QString seleccion =
        QStringLiteral(
            "SELECT L.CodigoItem, L.Descripcion, L.Ubicacion, L.valorpromedio,"
            " Fisico.CantidadLibros, Fisico.CantidadFisico, Fisico.FechaFisico FROM (") +
        QLatin1String(kLibros) + QStringLiteral(") L LEFT JOIN Fisico ON Fisico.CodigoItem = L.CodigoItem");
    // Both ends are bound values: a quote typed in a location is a character.
    // An item without a location is the empty text, inside only a range that
    // starts with the empty text.
    // A box never typed in holds a null text, which would bind as Null.
    const QString ini = estanteIni.isNull() ? QStringLiteral("") : estanteIni;
    const QString fin = estanteFin.isNull() ? QStringLiteral("") : estanteFin;
    CondicionReporte c;
    c.texto = QStringLiteral("((L.Ubicacion >= ? AND L.Ubicacion <= ?) OR (L.Ubicacion IS NULL AND ? = 1))");
    c.valores << momento << momento << ini << fin << (ini.trimmed().isEmpty() ? 1 : 0);
    ReporteStore(Conexion())
        .CreaTablaDeclarada(
            QStringLiteral("REPFISICO"),
            QStringLiteral("CodigoItem {TEXT}, Descripcion {TEXT}, Ubicacion {TEXT}, valorpromedio {REAL},"
                           " CantidadLibros {REAL}, CantidadFisico {REAL}, FechaFisico {DATETIME}"),
            seleccion, c, QStringLiteral("ORDER BY L.Ubicacion, L.CodigoItem"));
}

QString SeleccionRepAjuste() {
    return QStringLiteral(
        "SELECT Ajustes.Numero, Ajustes.Fecha, Ajustes.Observacion, Ajustes.Usuario, Ajustes.FechaProceso,"
        " Ajustes.Estado, AjustesDetalle.Tipo, AjustesDetalle.Referencia, ExCatalogo.Descripcion,"
        " AjustesDetalle.Cantidad, AjustesDetalle.Bodega, AjustesDetalle.Valor"
        " FROM Ajustes INNER JOIN AjustesDetalle ON AjustesDetalle.Numero = Ajustes.Numero"
        " INNER JOIN ExCatalogo ON ExCatalogo.CodigoItem = AjustesDetalle.Referencia"
        " AND ExCatalogo.Bodega = AjustesDetalle.Bodega");
}

void AgregaDireccion(CondicionReporte& c, const QString& direccion) {
    if (direccion.isEmpty()) return;
    c.texto += QStringLiteral(" AND AjustesDetalle.Tipo = ?");
    c.valores << (direccion == QLatin1String("DEBITO") ? QStringLiteral("D") : QStringLiteral("C"));
}

}  // namespace korva::FisicoStore
