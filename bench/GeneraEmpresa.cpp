/*
 * Builds, once for each size, a synthetic company database with a given number of document lines
 * on SQLite or PostgreSQL, and drives the benchmark programs over it. AbreEmpresa opens the file
 * or schema for a size and calls GeneraEmpresa. GeneraEmpresa fills in the items, the stock rows,
 * the five document kinds of kClasses and the destinations in one transaction, using a helper
 * number series, and then writes a BenchListo mark so a later open reuses the data. GeneraCompras,
 * GeneraReportesStock and GeneraHorometros each add more data and return at once when their marker
 * rows exist. CorreInformesCompras and CorrePorEmpresa open every size from TamanosBench and
 * register one benchmark per size and run.
 */
#include "GeneraEmpresa.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <cstdio>

#include "comun/Estado.h"
#include "platform/Db.h"
#include "platform/Mantenimiento.h"
#include "platform/Reloj.h"

namespace korva {

namespace {

// The span is 3 × 365 × 24 × 3600 = 94,608,000 seconds, with no leap days.
constexpr qint64 kSegundosPeriodo = 3LL * 365 * 24 * 3600;  // 2023-01-01 to the end of 2025

// One document table and its lines: their share of all lines, lines per
// document, and the two INSERT ... SELECT texts over the series `i`. In the
// header text {FECHA} is the document's date; in the line text {DOC} and {IDX}
// place the line in its document, {ITEM}, {BODEGA} and {H} are the line's item,
// a warehouse where that item has its row, and a pseudo-random number.
struct Clase {
    // This kind's share of all lines. The five shares sum to 0.55 + 0.20 + 0.05 + 0.08 + 0.12 =
    // 1.00.
    double parte;
    int lineasPorDoc;
    // An offset added into the line hash, so that the kinds pick different items for the same
    // series number.
    int sal;
    const char* encabezado;
    const char* lineas;
};

const Clase kClases[] = {
    // Issue vouchers and returns (one in ten), delivered and posted.
    // Each to one of the destinations, at the item's unit value.
    {0.55, 4, 11,
     "INSERT INTO MovimientoEncabezado (NumeroDoc, Transaccion, Estado, FechaEntrega, FechaProceso, Usuario,"
     " Destino)"
     " SELECT i, CASE WHEN i % 10 = 0 THEN 'DV' ELSE 'VS' END, 'AC', {FECHA}, {FECHA}, 'almacen1',"
     " 'D' || (1000 + (i * 7) % 300)",
     "INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad, CanDespachada, Valor)"
     " SELECT {DOC}, {IDX}, {ITEM}, {BODEGA}, 1 + {H} % 20, 1 + {H} % 20, 1 + ({H} % 10000) / 100.0"},
    {0.20, 5, 23,
     "INSERT INTO Recepciones (NumeroDoc, Factura, Estado, FechaLlegada) SELECT i, 'F' || i, 'AC', {FECHA}",
     "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, CantidadPedida,"
     " CantidadRecibida, CostoSegundaMoneda)"
     " SELECT {DOC}, 'F' || {DOC}, {IDX}, {ITEM}, {BODEGA}, 10 + {H} % 90, 10 + {H} % 90, 1 + ({H} % 10000) "
     "/ 100.0"},
    {0.05, 4, 37, "INSERT INTO Traslados (NumeroDoc, Estado, Fecha) SELECT i, 'AC', {FECHA}",
     "INSERT INTO TrasladosDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad, ValorSegunaMoneda)"
     " SELECT {DOC}, {IDX}, {ITEM}, {BODEGA}, 1 + {H} % 30, 1 + ({H} % 10000) / 100.0"},
    // Adjustments, lines in and out by turns.
    {0.08, 4, 41, "INSERT INTO Ajustes (Numero, Estado, Fecha) SELECT i, 'AC', {FECHA}",
     "INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, ValorSegundaMoneda)"
     " SELECT {DOC}, {IDX}, CASE WHEN i % 2 = 0 THEN 'D' ELSE 'C' END, {ITEM}, {BODEGA}, 1 + {H} % 5,"
     " 1 + ({H} % 10000) / 100.0"},
    // Transfers out of the main warehouse, one in five back into it.
    {0.12, 4, 53,
     "INSERT INTO TrasBodega (NumeroDoc, Estado, Fecha, BodegaOrigen, BodegaDestino)"
     " SELECT i, 'AC', {FECHA}, CASE WHEN i % 5 = 0 THEN CASE WHEN i % 2 = 0 THEN '02' ELSE '03' END ELSE "
     "'01' END,"
     " CASE WHEN i % 5 = 0 THEN '01' WHEN i % 2 = 0 THEN '02' ELSE '03' END",
     "INSERT INTO TrasBodegaDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, ValorSegundaMoneda)"
     " SELECT {DOC}, {IDX}, {ITEM}, 1 + {H} % 10, 1 + ({H} % 10000) / 100.0"},
};

// Returns the SQL expression for 2023-01-01 00:00 plus a number of seconds, as a timestamp plus an
// interval on PostgreSQL or a datetime() modifier on SQLite. `segundos` is spliced in as SQL text,
// so it may use the series column i.
QString Fecha(const Db& db, const QString& segundos) {
    if (db.esPostgres())
        return QStringLiteral("(TIMESTAMP '2023-01-01 00:00:00' + (%1) * INTERVAL '1 second')").arg(segundos);
    return QStringLiteral("datetime('2023-01-01 00:00:00', '+' || (%1) || ' seconds')").arg(segundos);
}

// BenchSerie holds 1 .. max(lineas, kItems), so every bound asked for here has its numbers.
QString Serie(qint64 hasta) { return QStringLiteral(" FROM BenchSerie WHERE i <= %1").arg(hasta); }

void GeneraClase(Db& db, const Clase& c, int lineas) {
    // For example, 1,000,000 lines of vouchers at 0.55 and 4 lines per document give 550,000 / 4 =
    // 137,500 documents. The integer division drops any leftover lines.
    const qint64 documentos = qint64(lineas * c.parte) / c.lineasPorDoc;
    // Dates spread over the three years in number order, within the hour.
    QString sql = QString::fromLatin1(c.encabezado);
    // Here 94,608,000 / 137,500 = 688 seconds, so document i is dated i × 688 seconds plus (i ×
    // 7919) % 3600, which is under an hour. qMax avoids dividing by zero when a small size yields
    // no documents.
    sql.replace(QLatin1String("{FECHA}"),
                Fecha(db, QStringLiteral("i * %1 + (i * 7919) % 3600")
                              .arg(kSegundosPeriodo / qMax<qint64>(documentos, 1))));
    db.ejecuta(sql + Serie(documentos));

    // A multiplicative hash of the line number, taken modulo 2^32. The item is h % kItems + 1, and
    // `azar` is a digit from 0 to 9 taken from the part of h above kItems.
    const QString h = QStringLiteral("((i * 2654435761 + %1) % 4294967296)").arg(c.sal);
    const QString item = QStringLiteral("(%1 % %2 + 1)").arg(h).arg(kItems);  // 1 .. kItems
    const QString azar = QStringLiteral("((%1 / %2) % 10)").arg(h).arg(kItems);
    sql = QString::fromLatin1(c.lineas);
    sql.replace(QLatin1String("{DOC}"), QStringLiteral("((i - 1) / %1 + 1)").arg(c.lineasPorDoc))
        .replace(QLatin1String("{IDX}"), QStringLiteral("((i - 1) % %1)").arg(c.lineasPorDoc))
        .replace(QLatin1String("{ITEM}"), QStringLiteral("('IT' || (1000000 + %1))").arg(item))
        .replace(QLatin1String("{BODEGA}"),
                 QStringLiteral("(CASE WHEN %1 % 3 = 0 AND %2 < 3 THEN '02'"
                                " WHEN %1 % 5 = 0 AND %2 >= 7 THEN '03' ELSE '01' END)")
                     .arg(item, azar))
        .replace(QLatin1String("{H}"), h);
    // The line series runs to documentos × lineasPorDoc, so the last header gets exactly its full
    // set of lines.
    db.ejecuta(sql + Serie(documentos * c.lineasPorDoc));
}

// What the item windows read of each item: its unit, inventory groups and
// activity type with their code-table rows (the accounting groups come with
// the destinations), and two equivalent codes, the first replacing the item,
// the second the next item's code.
void GeneraCatalogo(Db& db) {
    db.ejecuta(QStringLiteral("INSERT INTO Unidades (CodigoUnidad, Descripcion) VALUES ('UN', 'UNIDAD')"));
    db.ejecuta(QStringLiteral("INSERT INTO GrupoM (GrupoM, Detalle) VALUES ('M1', 'MAYOR')"));
    db.ejecuta(QStringLiteral("INSERT INTO GrupoS (GrupoS, Detalle) VALUES ('S1', 'SECUNDARIO')"));
    db.ejecuta(QStringLiteral("INSERT INTO GrupoD (GrupoD, Detalle) VALUES ('D1', 'DETALLE')"));
    db.ejecuta(
        QStringLiteral("INSERT INTO TipoActividad (TipoActividad, Descripcion) VALUES ('001', 'COMPRAS')"));
    db.ejecuta(
        QStringLiteral("UPDATE Catalogo SET Unidad = 'UN', GrupoInventarioM = 'M1', GrupoInventarioS = 'S1',"
                       " GrupoInventarioD = 'D1', TipoActividad = '001'"));
    // The first equivalence replaces the item. For example, IT1000005 gets R1000005 with Reemplaza
    // set to 1.
    db.ejecuta(
        QStringLiteral("INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Fabricante, Reemplaza)"
                       " SELECT CodigoItem, 0, 'R' || substr(CodigoItem, 3), 'FABRICA', 1 FROM Catalogo"));
    // Item k points at the code of item k + 1 and wraps at the end: for item kItems, (kItems %
    // kItems) + 1 = 1, which gives IT1000001.
    db.ejecuta(
        QStringLiteral("INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Fabricante, Reemplaza)"
                       " SELECT CodigoItem, 1, 'IT' || (1000001 + (CAST(substr(CodigoItem, 3) AS INTEGER)"
                       " - 1000000) % %1), 'FABRICA', 0 FROM Catalogo")
            .arg(kItems));
}

// 300 destinations: 250 machines in 12 equipment classes (the last ten
// machines without a class), 50 cost centres; the warehouse-report design of
// 16 columns over the 12 accounting groups, group G0 in two columns.
void GeneraDestinos(Db& db) {
    db.ejecuta(QStringLiteral("INSERT INTO ClasesEquipo (CodigoClase, Descripcion) SELECT 'C' || (i - 1), "
                              "'CLASE ' || (i - 1)") +
               Serie(kClasesEquipo));
    // Machines are numbered from M1000 and get class C(i % kClasesEquipo), so multiples of the
    // class count land in C0. The last ten machines get NULL, since the CASE has no ELSE.
    db.ejecuta(
        QStringLiteral("INSERT INTO Maquinas (CoidigoMaquina, CodigoClase, Estado) SELECT 'M' || (999 + i),"
                       " CASE WHEN i <= %1 THEN 'C' || (i % %2) END, 'U'")
            .arg(kMaquinas - 10)
            .arg(kClasesEquipo) +
        Serie(kMaquinas));
    // The first kMaquinas destinations are of type MQ and name the machine with the same number
    // (D1000 names M1000). The rest are of type CC and name no machine.
    db.ejecuta(
        QStringLiteral("INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, Activo, CodigoKORVA)"
                       " SELECT 'D' || (999 + i), 'DESTINO ' || i, CASE WHEN i <= %1 THEN 'MQ' ELSE 'CC' END,"
                       " 1, CASE WHEN i <= %1 THEN 'M' || (999 + i) END")
            .arg(kMaquinas) +
        Serie(kDestinos));
    db.ejecuta(
        QStringLiteral("INSERT INTO GrupoContable (GrupoContab, Detalle) SELECT 'G' || (i - 1), 'GRUPO ' "
                       "|| (i - 1)") +
        Serie(12));
    db.ejecuta(QStringLiteral("INSERT INTO InformeAlmacen (Columna, NombreColumna, Descripcion) SELECT i, "
                              "'COLUMNA ' || i, 'INFORME'") +
               Serie(16));
    // Column i gets group G((i − 1) % 12): columns 1–12 get G0–G11, and columns 13–16 get G0–G3
    // again.
    db.ejecuta(QStringLiteral("INSERT INTO InformeAlmacenDetalle (Columna, IdxId, CuentaInventario)"
                              " SELECT 1 + (i - 1) % 16, 0, 'G' || ((i - 1) % 12)") +
               Serie(16));
}

}  // namespace

void GeneraCompras(Db& db) {
    // An existing order means the purchases were generated before, so nothing is added twice.
    if (db.existe(QStringLiteral("SELECT 1 FROM Compras"))) return;
    const bool pg = db.esPostgres();
    // Returns the SQL expression for a date column moved back by some days, as an interval
    // subtraction on PostgreSQL or a datetime() modifier on SQLite.
    auto antes = [pg](const char* columna, int dias) {
        return pg ? QStringLiteral("(%1 - INTERVAL '%2 days')").arg(QLatin1String(columna)).arg(dias)
                  : QStringLiteral("datetime(%1, '-%2 days')").arg(QLatin1String(columna)).arg(dias);
    };
    Transaccion t(db);
    db.ejecuta(
        QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion) SELECT 'almacen1', 'ALMACEN'"
                       " WHERE NOT EXISTS (SELECT 1 FROM Usuarios_T WHERE Login = 'almacen1')"));
    db.ejecuta(
        QStringLiteral("INSERT INTO Iva (CodigoIva, Descripcion, Porcentaje, CuentaContable)"
                       " VALUES ('I19', 'GENERAL', 19, '240801')"));
    db.ejecuta(QStringLiteral("UPDATE GrupoContable SET CtaContable = '1435' || GrupoContab"));
    // Fifty suppliers, P1001 to P1050, one for each reception numbered up to 50.
    db.ejecuta(QStringLiteral(
        "INSERT INTO Proveedores_T (Nit, Razonsocial, Email, TipoRegimen, CodigoCuenta, Ciudad, Inactivo)"
        " SELECT 'P' || (1000 + NumeroDoc), 'PROVEEDOR ' || NumeroDoc, 'p' || NumeroDoc || '@bench.co', 'S',"
        " '2205' || NumeroDoc, '01', 0 FROM Recepciones WHERE NumeroDoc <= 50"));
    // There is one order for each reception, with the same number, placed 7 days before the
    // arrival. The supplier is P(1001 + doc % 50): doc 7 gives P1008 and doc 50 gives P1001. Every
    // tenth order is not national, and orders that arrived before 2025 are marked as processed.
    db.ejecuta(
        QStringLiteral(
            "INSERT INTO Compras (NumeroDoc, Proveedor, Destino, FechaColocado, FechaProceso, Estado,"
            " Compranacional, ProcesadoIR, ValorFleteProveedor, ValorFleteTerceros, Otros, TipoCompra,"
            " Usuario, Autorizado)"
            " SELECT NumeroDoc, 'P' || (1000 + 1 + NumeroDoc % 50), 'D' || (1000 + (NumeroDoc * 13) % 300),"
            " %1, %1, 'AC', CASE WHEN NumeroDoc % 10 = 0 THEN 0 ELSE 1 END,"
            " CASE WHEN FechaLlegada < '2025-01-01 00:00:00' THEN 1 ELSE 0 END, 10, 5, 2, 'NACIONAL',"
            " 'almacen1', 1 FROM Recepciones")
            .arg(antes("FechaLlegada", 7)));
    // The order lines copy the reception lines with nothing received yet. The discount (IdxId × 5)
    // % 15 gives 0, 5, 10, 0 for positions 0 to 3.
    db.ejecuta(QStringLiteral(
        "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Requisicion, CantidadPedida,"
        " CantidadRecibida, Valor, Descuentos, CodigoIva, Estado)"
        " SELECT NumeroDoc, IdxId, CodigoItem, Bodega, NumeroDoc, CantidadPedida, 0, CostoSegundaMoneda,"
        " (IdxId * 5) % 15, 'I19', 'AC' FROM RecepcionesDetalle"));
    // Each order gets a requisition with the same number, dated 10 days before the order was
    // placed.
    db.ejecuta(
        QStringLiteral("INSERT INTO Requisiciones (NumeroDoc, FechaProceso, Usuario, Estado, Prioridad,"
                       " Destino) SELECT NumeroDoc, %1, 'almacen1', 'CO', 1, Destino FROM Compras")
            .arg(antes("FechaColocado", 10)));
    db.ejecuta(
        QStringLiteral("INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, Estado)"
                       " SELECT NumeroDoc, IdxId, CodigoItem, CantidadPedida, 'CO' FROM ComprasDetalle"));
    t.commit();
    // This runs after the commit, because PostgreSQL refuses VACUUM inside a transaction block.
    db.ejecuta(pg ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

void GeneraReportesStock(Db& db) {
    // The CXC split row marks this data as already present.
    if (db.existe(QStringLiteral("SELECT 1 FROM CentroDestino WHERE CentroCosto = 'CXC'"))) return;
    Transaccion t(db);
    // Example: G5 gets major group M(5 % 3) = M2 and a sales percentage of 5 + 5 = 10.
    db.ejecuta(
        QStringLiteral("UPDATE GrupoContable SET GrupoMayor = 'M' || (CAST(substr(GrupoContab, 2) AS INTEGER)"
                       " % 3), PorcentajeVenta = 5 + CAST(substr(GrupoContab, 2) AS INTEGER)"));
    db.ejecuta(
        QStringLiteral("INSERT INTO CentroCosto_T (CentroCosto, Descripcion, Activo) VALUES"
                       " ('CXC', 'CUENTAS POR COBRAR', 1), ('C1', 'OPERACION', 1)"));
    // Each cost-centre destination is split 50/50, at positions 0 and 1, between CXC and C1.
    db.ejecuta(
        QStringLiteral("INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, Porcentaje)"
                       " SELECT CodigoDestino, 0, 'CXC', 50 FROM Destinos_T WHERE Tipo = 'CC'"));
    db.ejecuta(
        QStringLiteral("INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, Porcentaje)"
                       " SELECT CodigoDestino, 1, 'C1', 50 FROM Destinos_T WHERE Tipo = 'CC'"));
    db.ejecuta(QStringLiteral("UPDATE Parametros SET CuentasxCobrar = 'CXC'"));
    db.ejecuta(
        QStringLiteral("UPDATE RecepcionesDetalle SET Valor = CostoSegundaMoneda,"
                       " Descuentos = CASE WHEN IdxId = 1 THEN 5 ELSE 0 END"));
    // Example: reception 95 gets a supplier freight of 10 + 95 % 90 = 15, third-party freight of
    // 95 % 7 = 4 and other costs of 95 % 3 = 2.
    db.ejecuta(
        QStringLiteral("UPDATE Recepciones SET ValorFleteProveedor = 10 + NumeroDoc % 90,"
                       " ValorFleteTerceros = NumeroDoc % 7, Otros = NumeroDoc % 3"));
    db.ejecuta(QStringLiteral("UPDATE TrasladosDetalle SET Valor = ValorSegunaMoneda"));
    db.ejecuta(QStringLiteral("UPDATE AjustesDetalle SET Valor = ValorSegundaMoneda"));
    db.ejecuta(QStringLiteral("UPDATE TrasBodegaDetalle SET Valor = ValorSegundaMoneda"));
    t.commit();
    db.ejecuta(db.esPostgres() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

void GeneraHorometros(BaseMantenimiento& m, int maquinas) {
    Db& db = m.db();
    // Existing machines end the call. Because GeneraEmpresa's destinations already insert
    // machines, this only fills a database that has none.
    if (db.existe(QStringLiteral("SELECT 1 FROM Maquinas"))) return;
    Transaccion t(db);
    // The number series comes from recursive CTEs, since GeneraEmpresa drops BenchSerie once it is
    // done.
    db.ejecuta(QStringLiteral(
                   "INSERT INTO ClasesEquipo (CodigoClase, Descripcion) WITH RECURSIVE s(i) AS"
                   " (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < %1) SELECT 'C' || i, 'CLASE ' || i "
                   "FROM s")
                   .arg(kClasesEquipo - 1));
    // Every 25th machine gets state R, and all the others get U.
    db.ejecuta(QStringLiteral(
                   "INSERT INTO Maquinas (CoidigoMaquina, CodigoClase, Estado, \"Compañia\")"
                   " WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1)"
                   " SELECT 'M' || (999 + i), 'C' || (i % %2), CASE WHEN i % 25 = 0 THEN 'R' ELSE 'U' END, "
                   "'C1' FROM s")
                   .arg(maquinas)
                   .arg(kClasesEquipo));
    // One reading a day per machine over the three years; additional hours once a week.
    const QString dias = QStringLiteral(
                             "WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 1094),"
                             " m(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM m WHERE i < %1)")
                             .arg(maquinas);
    // Readings cover days 0 to 1094, which is 1095 days. The previous reading is n × 10 and the
    // current one adds 4 + (i + n) % 8, so 4 to 11 hours. Machine 1 on day 0 reads from 0 to 5.
    db.ejecuta(QStringLiteral("INSERT INTO Horometros (CodigoMaquina, Fecha, LecturaAnterior, LecturaActual, "
                              "HorasProgramadas) ") +
               dias +
               QStringLiteral(" SELECT 'M' || (999 + i), datetime('2023-01-01', '+' || n || ' days'), n * 10,"
                              " n * 10 + 4 + (i + n) % 8, 16 FROM m, d"));
    // Extra hours are logged on every seventh day, at 1 + i % 3 hours.
    db.ejecuta(
        QStringLiteral("INSERT INTO HorasAdicionales (CodigoMaquina, Fecha, HorasTrabajadas) ") + dias +
        QStringLiteral(" SELECT 'M' || (999 + i), datetime('2023-01-01', '+' || n || ' days'), 1 + (i % 3)"
                       " FROM m, d WHERE n % 7 = 0"));
    t.commit();
}

// Returns true when it wrote anything, which lets AbreEmpresa report the time taken. A company is
// reused only when its BenchListo mark holds this same line count.
bool GeneraEmpresa(Db& db, int lineas) {
    if (db.existeTabla(QStringLiteral("BenchListo")) &&
        db.valor(QStringLiteral("SELECT Lineas FROM BenchListo")).toInt() == lineas) {
        // A company made before the item windows were measured gets their rows.
        if (db.existe(QStringLiteral("SELECT 1 FROM Equivalencias"))) return false;
        {
            Transaccion t(db);
            GeneraCatalogo(db);
            t.commit();
        }
        db.ejecuta(db.esPostgres() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
        return true;
    }
    {
        Transaccion t(db);
        db.ejecutaScript(QStringLiteral("CREATE TABLE BenchSerie (i {BIGINT} PRIMARY KEY)"));
        // The series must cover both the item numbers and the longest line series of any kind.
        const int n = qMax(lineas, kItems);
        // PostgreSQL has generate_series; SQLite builds the same numbers with a recursive CTE.
        if (db.esPostgres())
            db.ejecuta(QStringLiteral("INSERT INTO BenchSerie SELECT generate_series(1, %1)").arg(n));
        else
            db.ejecuta(
                QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                               "INSERT INTO BenchSerie SELECT i FROM s")
                    .arg(n));
        for (const char* b : {"01", "02", "03"})
            db.ejecuta(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES (?, ?)"),
                       {QString::fromLatin1(b), QStringLiteral("BODEGA ") + QString::fromLatin1(b)});
        // Items run from IT1000001 upward in accounting group G(i % 12), all created at the start
        // date.
        db.ejecuta(
            QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion, GrupoContable, FechaCreacion)"
                           " SELECT 'IT' || (1000000 + i), 'ITEM ' || i, 'G' || (i % 12), %1")
                .arg(Fecha(db, QStringLiteral("0"))) +
            Serie(kItems));
        // Every item in the main warehouse, a third also in 02, a fifth in 03.
        for (const auto& [bodega, condicion] :
             {std::pair{"01", ""}, std::pair{"02", " AND i % 3 = 0"}, std::pair{"03", " AND i % 5 = 0"}})
            db.ejecuta(QStringLiteral(
                           "INSERT INTO Existencias (CodigoItem, Bodega) SELECT 'IT' || (1000000 + i), '%1'")
                           .arg(QLatin1String(bodega)) +
                       Serie(kItems) + QLatin1String(condicion));
        // The catalogue extras update and copy Catalogo rows, so they must follow the item insert.
        GeneraCatalogo(db);
        // Each kind numbers its documents and lines from 1 on its own series.
        for (const Clase& c : kClases) GeneraClase(db, c, lineas);
        GeneraDestinos(db);
        // The series is dropped and the mark written inside the same transaction. If any step
        // fails, nothing stays and the next open starts over.
        db.ejecuta(QStringLiteral("DROP TABLE BenchSerie"));
        db.ejecutaScript(QStringLiteral("CREATE TABLE BenchListo (Lineas {INT})"));
        db.ejecuta(QStringLiteral("INSERT INTO BenchListo (Lineas) VALUES (?)"), {lineas});
        t.commit();
    }
    // Statistics for the planner; on PostgreSQL the visibility map too, so the
    // covering indexes answer without visiting the tables.
    db.ejecuta(db.esPostgres() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    return true;
}

// Example: KORVA_BENCH_LINEAS="100000,1000000" gives {100000, 1000000}. Empty parts are skipped,
// and text that isn't a number becomes 0.
QList<int> TamanosBench(const char* porDefecto) {
    QList<int> tamanos;
    for (const QString& t : qEnvironmentVariable("KORVA_BENCH_LINEAS", QString::fromLatin1(porDefecto))
                                .split(QLatin1Char(','), Qt::SkipEmptyParts))
        tamanos << t.toInt();
    return tamanos;
}

std::unique_ptr<Db> AbreEmpresa(int lineas) {
    std::unique_ptr<Db> db;
    const QString pg = qEnvironmentVariable("KORVA_BENCH_PG");
    if (!pg.isEmpty()) {
        // On PostgreSQL each size lives in its own schema, bench_<lineas>, on the given connection
        // string.
        db = Db::abrirPostgresConexion(pg, QStringLiteral("bench_%1").arg(lineas));
    } else {
        const QString dir = qEnvironmentVariable("KORVA_BENCH_DATOS", QStringLiteral("bench-datos"));
        // The data folder is created if it is missing. Each size keeps its own file,
        // empresa_<lineas>.db.
        QDir().mkpath(dir);
        db = Db::abrirSQLite(QDir(dir).absoluteFilePath(QStringLiteral("empresa_%1.db").arg(lineas)));
    }
    QElapsedTimer t;
    t.start();
    // The time is printed only when the call actually generated something.
    if (GeneraEmpresa(*db, lineas))
        fprintf(stderr, "generated %d lines on %s in %.1f s\n", lineas,
                db->esPostgres() ? "PostgreSQL" : "SQLite", t.elapsed() / 1000.0);
    return db;
}

int CorreInformesCompras(int* argc, char** argv, void (*completa)(Db&), const Medidas& medidas) {
    benchmark::Initialize(argc, argv);
    // The program clock is pinned to midday on 2025-12-31, so clock-based reads match across runs.
    FijaAhora(QDateTime(QDate(2025, 12, 31), QTime(12, 0)));
    const QList<int> tamanos = TamanosBench();
    std::vector<std::unique_ptr<Db>> bases;
    try {
        for (int n : tamanos) {
            bases.push_back(AbreEmpresa(n));
            // Purchases come first because `completa` reads the orders.
            GeneraCompras(*bases.back());
            if (completa) completa(*bases.back());
        }
    } catch (const DbError& e) {
        fprintf(stderr, "%s\n", qPrintable(e.texto));
        return 1;
    }
    const char* motor = qEnvironmentVariable("KORVA_BENCH_PG").isEmpty() ? "SQLite" : "PostgreSQL";
    for (size_t i = 0; i < bases.size(); ++i) {
        const std::string s = std::string(motor) + "/" + std::to_string(tamanos[int(i)]);
        // The pointer into `bases` stays valid because the vector is not grown after registration
        // and outlives RunSpecifiedBenchmarks.
        std::unique_ptr<Db>* base = &bases[i];
        for (const auto& [nombre, f] : medidas)
            benchmark::RegisterBenchmark((nombre + "/" + s).c_str(),
                                         [base, f](benchmark::State& st) {
                                             // The run sees this size's company as Cn. The second
                                             // swap restores both Cn and the slot.
                                             std::swap(Cn, *base);
                                             f(st);
                                             std::swap(Cn, *base);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bases.clear();
    return 0;
}

// The single-run form of the overload below.
int CorrePorEmpresa(int argc, char** argv, const char* nombre, void (*corre)(benchmark::State&, Db&)) {
    return CorrePorEmpresa(argc, argv, {{nombre, corre}});
}

// Each run receives its Db directly instead of through Cn, and the default size is one million
// lines.
int CorrePorEmpresa(int argc, char** argv, std::initializer_list<CorridaEmpresa> corridas) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QList<int> tamanos = TamanosBench("1000000");
    std::vector<std::unique_ptr<Db>> bases;
    try {
        for (int n : tamanos) bases.push_back(AbreEmpresa(n));
    } catch (const DbError& e) {
        fprintf(stderr, "%s\n", qPrintable(e.texto));
        return 1;
    }
    const char* motor = qEnvironmentVariable("KORVA_BENCH_PG").isEmpty() ? "SQLite" : "PostgreSQL";
    for (const CorridaEmpresa& c : corridas)
        for (int i = 0; i < tamanos.size(); ++i) {
            Db* db = bases[i].get();
            const auto corre = c.corre;
            // With UseManualTime, each run function must report every iteration's time itself, and
            // each gets exactly 50 iterations.
            benchmark::RegisterBenchmark(
                (std::string(c.nombre) + "/" + motor + "/" + std::to_string(tamanos[i])).c_str(),
                [db, corre](benchmark::State& st) { corre(st, *db); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(50);
        }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bases.clear();
    return 0;
}

}  // namespace korva
