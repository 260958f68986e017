/*
 * Writes the older database's rows into the main database and updates stock and average cost in
 * warehouse "01". The Existe checks serve the verification pass. Each load runs inside
 * enTransaccion and groups consecutive rows with the same document number into one header and its
 * detail lines. For each line it reads the item's stock row with leeFila01 and writes it back with
 * escribeFila01, using figures from Existencia and Promedio. Resultado collects the created
 * document numbers, notices for items with no stock row, and issues that left stock below zero.
 */
#include "reception/CargaComprasStore.h"

#include <algorithm>
#include <cmath>

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "platform/Db.h"
#include "platform/Reloj.h"

namespace korva {

namespace {
const char kBodega[] = "01";

// Runs of consecutive rows with the same number.
template <class Fila>
QList<QPair<int, int>> Grupos(const QList<Fila>& filas) {
    QList<QPair<int, int>> g;
    for (int i = 0; i < filas.size();) {
        int j = i;
        while (j < filas.size() && filas[j].numero == filas[i].numero) ++j;
        g.append({i, j});
        i = j;
    }
    return g;
}
}  // namespace

bool CargaComprasStore::ExisteItem(const QString& codigo) {
    if (TieneTextoConNulo({codigo})) return false;  // a code read from a file: none stored holds a NUL
    return db_.existe(QStringLiteral("SELECT 1 FROM ExCatalogo WHERE CodigoItem = ?"), {codigo});
}

bool CargaComprasStore::ExisteProveedor(const QString& nit) {
    if (TieneTextoConNulo({nit})) return false;
    return db_.existe(QStringLiteral("SELECT 1 FROM Proveedores_T WHERE Nit = ?"), {nit});
}

bool CargaComprasStore::ExisteDestino(const QString& destino) {
    if (TieneTextoConNulo({destino})) return false;
    return db_.existe(QStringLiteral("SELECT 1 FROM Destinos WHERE CodigoDestino = ?"), {destino});
}

// Example: e = 0.3 and q = 0.1 + 0.2 for an issue leaves s ≈ -5.6e-17. That is below 1e-12 × 0.3 =
// 3e-13, so the stock becomes exactly 0.
double CargaComprasStore::Existencia(double e, double q, bool salida) {
    const double s = salida ? e - q : e + q;
    // Decimal figures that cancel leave in binary a few units of the last
    // place of the larger; kept, that residue would divide the average into
    // a figure of sixteen digits.
    constexpr double kResiduo = 1e-12;
    return std::fabs(s) <= kResiduo * std::max(std::fabs(e), std::fabs(q)) ? 0.0 : s;
}

// Weighted average with v used as a unit value. For an entry with e=10, p=5, q=10 and v=8, the
// result is (50 + 80) / 20 = 6.5. A new stock of zero gives 0 rather than a division by zero.
double CargaComprasStore::Promedio(double e, double p, double q, double v, bool salida) {
    const double divisor = Existencia(e, q, salida);
    if (divisor == 0) return 0;
    return (salida ? e * p - q * v : e * p + q * v) / divisor;
}

// The join with Catalogo means a stock row whose item has no Catalogo row reads as not found. On
// PostgreSQL the row stays locked until the transaction ends. On false, e and p are left as they
// were.
bool CargaComprasStore::leeFila01(const QString& codigo, double& e, double& p) {
    // The stored columns are the item row's own: lock it for the load.
    Consulta rs = db_.consulta(
        QStringLiteral("SELECT Existencias.Existencia, Existencias.ValorPromedio FROM Existencias"
                       " INNER JOIN Catalogo ON Catalogo.CodigoItem = Existencias.CodigoItem"
                       " WHERE Existencias.CodigoItem = ? AND Existencias.Bodega = ?%1")
            .arg(db_.esPostgres() ? QStringLiteral(" FOR UPDATE OF Existencias") : QString()),
        {codigo, QString::fromLatin1(kBodega)});
    if (!rs.next()) return false;
    e = rs.numero(QStringLiteral("Existencia"));
    p = rs.numero(QStringLiteral("ValorPromedio"));
    return true;
}

void CargaComprasStore::escribeFila01(const QString& codigo, double e, double p) {
    // A NaN or infinite figure is never stored: it throws a DbError, which ends the load.
    if (!std::isfinite(e) || !std::isfinite(p))
        throw DbError(QStringLiteral("El item %1 de la bodega %2 quedaria con una existencia o un valor"
                                     " promedio fuera de rango, Verifique")
                          .arg(codigo, QString::fromLatin1(kBodega)));
    db_.ejecuta(QStringLiteral("UPDATE Existencias SET Existencia = ?, ValorPromedio = ?"
                               " WHERE CodigoItem = ? AND Bodega = ?"),
                {e, p, codigo, QString::fromLatin1(kBodega)});
}

CargaComprasStore::Resultado CargaComprasStore::CargaCompras(const QList<FilaCompraAnterior>& filas) {
    Resultado r;
    enTransaccion(db_, [&] {
        // r is reset at the start of the body, so it holds only what this run of the body
        // produced.
        r = {};
        const QDateTime ahora = Ahora();
        for (const auto& [desde, hasta] : Grupos(filas)) {
            const FilaCompraAnterior& f = filas[desde];
            // Header fields other than the supplier, the dates and the source number are fixed
            // values. Every date is the first row's date, and the source number is kept in
            // DocumentoAnterior. insertaId returns the generated NumeroDoc.
            const int numero = int(db_.insertaId(
                QStringLiteral(
                    "INSERT INTO Compras (Proveedor, Destino, FechaColocado, FechaProceso, FechaRequerida,"
                    " FechaLlegada, FechaAutorizo, FechaCotizacion, Autorizo, ValorFleteProveedor,"
                    " ValorFleteTerceros, Usuario, HoraUsuario, Estado, Compranacional, ProcesadoIR, "
                    "Cotizacion,"
                    " Factura, FormaPago, Trm, TrmRecepcion, DocumentoAnterior, TipoCompra)"
                    " VALUES (?, '023', ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, 'AC', 1, 0, 'ND', 'ND', 'CREDITO', "
                    "0, 0, ?,"
                    " 'NORMAL')"),
                {f.proveedor, f.fecha, f.fecha, f.fecha, f.fecha, f.fecha, f.fecha, Login, Login, ahora,
                 f.numero},
                QStringLiteral("NumeroDoc")));
            r.documentos << numero;
            for (int k = 0; k < hasta - desde; ++k) {
                const FilaCompraAnterior& l = filas[desde + k];
                // The line is written before the stock lookup, so a line whose item has no stock
                // row is still inserted; only its stock is left unchanged. IdxId is the line's
                // position within its group.
                db_.ejecuta(
                    QStringLiteral(
                        "INSERT INTO ComprasDetalle (NumeroDoc, CodigoItem, Bodega, Requisicion,"
                        " CantidadPedida, CantidadRecibida, ExistenciaPrevia, Descuentos, CodigoIva,"
                        " Valor, Estado, IdxId, CostoGasto)"
                        " VALUES (?, ?, ?, 3, ?, ?, 0, 0, '03', ?, 'AC', ?, 0)"),
                    {numero, l.codigo, QString::fromLatin1(kBodega), l.cantidad, l.cantidad, l.valor, k});
                double e = 0, p = 0;
                if (!leeFila01(l.codigo, e, p)) {
                    r.avisos << QStringLiteral(" Nolocalizo el codigo ==>") + l.codigo;
                    continue;
                }
                escribeFila01(l.codigo, Existencia(e, l.cantidad, false),
                              Promedio(e, p, l.cantidad, l.valor, false));
            }
        }
    });
    return r;
}

// Same grouping as CargaCompras. The header's destination and date come from the group's first
// row, and the source number goes into DocumentoDos.
CargaComprasStore::Resultado CargaComprasStore::CargaSalidas(const QList<FilaSalidaAnterior>& filas) {
    Resultado r;
    enTransaccion(db_, [&] {
        r = {};
        for (const auto& [desde, hasta] : Grupos(filas)) {
            const FilaSalidaAnterior& f = filas[desde];
            const int numero = int(db_.insertaId(
                QStringLiteral("INSERT INTO MovimientoEncabezado (FechaProceso, FechaAutorizo, FechaEntrega,"
                               " HoraUsuario, Autorizo, Usuario, Estado, Transaccion, Destino, DocumentoDos,"
                               " TipoDocumento) VALUES (?, ?, ?, ?, ?, ?, 'AC', 'VS', ?, ?, 'VS')"),
                {f.fecha, f.fecha, f.fecha, f.fecha, Login, Login, f.destino, f.numero},
                QStringLiteral("NumeroDoc")));
            r.documentos << numero;
            for (int j = 0; j < hasta - desde; ++j) {
                const FilaSalidaAnterior& l = filas[desde + j];
                double e = 0, p = 0;
                // Unlike purchases, no detail row is written for an item without a stock row.
                if (!leeFila01(l.codigo, e, p)) {
                    // The line's number is used up all the same.
                    r.avisos << QStringLiteral(" Nolocalizo el codigo ==> ") + l.codigo;
                    continue;
                }
                // A negative quantity (a return) brings stock in; the average stays.
                const double nueva = Existencia(e, l.cantidad, true);
                // Stock below zero is still written; it is only reported.
                if (nueva < 0) r.negativos.append({l.numero, l.codigo});
                escribeFila01(l.codigo, nueva, p);
                // Valor records the average cost at the moment of the issue.
                db_.ejecuta(
                    QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, CodigoItem, Bodega, Cantidad,"
                                   " CanDespachada, Existencia, Valor, ValorSegundaMoneda, Serie, IdxId)"
                                   " VALUES (?, ?, ?, ?, ?, 0, ?, 0, '', ?)"),
                    {numero, l.codigo, QString::fromLatin1(kBodega), l.cantidad, l.cantidad, p, j});
            }
        }
    });
    return r;
}

// Reads every adjustment line of the main database, in document and line order. Tipo "C" is an
// issue; any other value is an entry. A "C" line with q=2 on a stock of 5 leaves 3.
CargaComprasStore::Resultado CargaComprasStore::CargaAjustes() {
    Resultado r;
    enTransaccion(db_, [&] {
        r = {};
        const QList<QVariantList> lineas = db_.filas(QStringLiteral(
            "SELECT Referencia, Tipo, Cantidad, Valor FROM AjustesDetalle ORDER BY Numero, IdxId"));
        for (const QVariantList& l : lineas) {
            const QString codigo = l.value(0).toString().trimmed();
            const bool salida = l.value(1).toString() == QLatin1String("C");
            const double q = l.value(2).toDouble();
            const double v = l.value(3).toDouble();
            double e = 0, p = 0;
            if (!leeFila01(codigo, e, p)) {
                r.avisos << QStringLiteral("Error de busqueda, no se localizo el Item para actualizacion ") +
                                codigo;
                continue;
            }
            escribeFila01(codigo, Existencia(e, q, salida), Promedio(e, p, q, v, salida));
        }
    });
    return r;
}

}  // namespace korva
