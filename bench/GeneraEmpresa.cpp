#include "GeneraEmpresa.h"

#include <QString>

#include "platform/Db.h"

namespace korva {

namespace {

// Shares of the lines per document table and lines per document.
struct Clase {
    double parte;
    int lineasPorDoc;
};
const Clase kVales{0.55, 4}, kRecepciones{0.20, 5}, kEntradas{0.05, 4}, kAjustes{0.08, 4}, kTraslados{0.12, 4};
constexpr qint64 kSegundosPeriodo = 3LL * 365 * 24 * 3600;  // 2023-01-01 to the end of 2025

QString Fecha(const Db& db, const QString& segundos) {
    if (db.esPostgres())
        return QStringLiteral("(TIMESTAMP '2023-01-01 00:00:00' + (%1) * INTERVAL '1 second')").arg(segundos);
    return QStringLiteral("datetime('2023-01-01 00:00:00', '+' || (%1) || ' seconds')").arg(segundos);
}

// A document's date: spread over the three years in number order, within the hour.
QString FechaDoc(const Db& db, qint64 documentos) {
    return Fecha(db, QStringLiteral("i * %1 + (i * 7919) % 3600").arg(kSegundosPeriodo / qMax<qint64>(documentos, 1)));
}

// A line's pseudo-random spread from its number and a salt per table.
QString Hash(int sal) { return QStringLiteral("((i * 2654435761 + %1) % 4294967296)").arg(sal); }

// The item of a line, and a warehouse where that item has its Existencias row.
QString ItemDe(const QString& h) { return QStringLiteral("('IT' || (1000001 + %1 % %2))").arg(h).arg(kItems); }
QString BodegaDe(const QString& h) {
    return QStringLiteral(
               "(CASE WHEN (%1 % %2 + 1) % 3 = 0 AND (%1 / %2) % 10 < 3 THEN '02'"
               " WHEN (%1 % %2 + 1) % 5 = 0 AND (%1 / %2) % 10 >= 7 THEN '03' ELSE '01' END)")
        .arg(h)
        .arg(kItems);
}

}  // namespace

bool GeneraEmpresa(Db& db, int lineas) {
    if (db.existeTabla(QStringLiteral("BenchListo")) &&
        db.valor(QStringLiteral("SELECT Lineas FROM BenchListo")).toInt() == lineas)
        return false;
    const qint64 vales = qint64(lineas * kVales.parte) / kVales.lineasPorDoc;
    const qint64 recepciones = qint64(lineas * kRecepciones.parte) / kRecepciones.lineasPorDoc;
    const qint64 entradas = qint64(lineas * kEntradas.parte) / kEntradas.lineasPorDoc;
    const qint64 ajustes = qint64(lineas * kAjustes.parte) / kAjustes.lineasPorDoc;
    const qint64 traslados = qint64(lineas * kTraslados.parte) / kTraslados.lineasPorDoc;
    {
        Transaccion t(db);
        db.ejecutaScript(QStringLiteral("CREATE TABLE BenchSerie (i {BIGINT} PRIMARY KEY)"));
        const int n = qMax(lineas, kItems);
        if (db.esPostgres())
            db.ejecuta(QStringLiteral("INSERT INTO BenchSerie SELECT generate_series(1, %1)").arg(n));
        else
            db.ejecuta(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                                      "INSERT INTO BenchSerie SELECT i FROM s")
                           .arg(n));
        const QString S = QStringLiteral(" FROM BenchSerie WHERE i <= %1");

        for (const char* b : {"01", "02", "03"})
            db.ejecuta(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES (?, ?)"),
                       {QString::fromLatin1(b), QStringLiteral("BODEGA ") + QString::fromLatin1(b)});
        db.ejecuta(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion, GrupoContable, FechaCreacion)"
                                  " SELECT 'IT' || (1000000 + i), 'ITEM ' || i, 'G' || (i % 12), %1") .arg(Fecha(db, QStringLiteral("0"))) +
                   S.arg(kItems));
        // Every item in the main warehouse, a third also in 02, a fifth in 03.
        db.ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) SELECT 'IT' || (1000000 + i), '01'") +
                   S.arg(kItems));
        db.ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) SELECT 'IT' || (1000000 + i), '02'") +
                   S.arg(kItems) + QStringLiteral(" AND i % 3 = 0"));
        db.ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) SELECT 'IT' || (1000000 + i), '03'") +
                   S.arg(kItems) + QStringLiteral(" AND i % 5 = 0"));

        // Issue vouchers and returns (one in ten), delivered and posted.
        db.ejecuta(QStringLiteral("INSERT INTO MovimientoEncabezado (NumeroDoc, Transaccion, Estado, FechaEntrega,"
                                  " FechaProceso, Usuario) SELECT i, CASE WHEN i % 10 = 0 THEN 'DV' ELSE 'VS' END,"
                                  " 'AC', %1, %1, 'almacen1'")
                       .arg(FechaDoc(db, vales)) +
                   S.arg(vales));
        QString h = Hash(11);
        db.ejecuta(QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad,"
                                  " CanDespachada) SELECT (i - 1) / %1 + 1, (i - 1) % %1, %2, %3, 1 + %4 % 20, 1 + %4 % 20")
                       .arg(kVales.lineasPorDoc)
                       .arg(ItemDe(h), BodegaDe(h), h) +
                   S.arg(vales * kVales.lineasPorDoc));

        db.ejecuta(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, Estado, FechaLlegada)"
                                  " SELECT i, 'F' || i, 'AC', %1")
                       .arg(FechaDoc(db, recepciones)) +
                   S.arg(recepciones));
        h = Hash(23);
        db.ejecuta(QStringLiteral("INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega,"
                                  " CantidadPedida, CantidadRecibida, CostoSegundaMoneda)"
                                  " SELECT (i - 1) / %1 + 1, 'F' || ((i - 1) / %1 + 1), (i - 1) % %1, %2, %3,"
                                  " 10 + %4 % 90, 10 + %4 % 90, 1 + (%4 % 10000) / 100.0")
                       .arg(kRecepciones.lineasPorDoc)
                       .arg(ItemDe(h), BodegaDe(h), h) +
                   S.arg(recepciones * kRecepciones.lineasPorDoc));

        db.ejecuta(QStringLiteral("INSERT INTO Traslados (NumeroDoc, Estado, Fecha) SELECT i, 'AC', %1")
                       .arg(FechaDoc(db, entradas)) +
                   S.arg(entradas));
        h = Hash(37);
        db.ejecuta(QStringLiteral("INSERT INTO TrasladosDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad,"
                                  " ValorSegunaMoneda) SELECT (i - 1) / %1 + 1, (i - 1) % %1, %2, %3, 1 + %4 % 30,"
                                  " 1 + (%4 % 10000) / 100.0")
                       .arg(kEntradas.lineasPorDoc)
                       .arg(ItemDe(h), BodegaDe(h), h) +
                   S.arg(entradas * kEntradas.lineasPorDoc));

        db.ejecuta(QStringLiteral("INSERT INTO Ajustes (Numero, Estado, Fecha) SELECT i, 'AC', %1")
                       .arg(FechaDoc(db, ajustes)) +
                   S.arg(ajustes));
        h = Hash(41);
        db.ejecuta(QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad,"
                                  " ValorSegundaMoneda) SELECT (i - 1) / %1 + 1, (i - 1) % %1,"
                                  " CASE WHEN i % 2 = 0 THEN 'D' ELSE 'C' END, %2, %3, 1 + %4 % 5,"
                                  " 1 + (%4 % 10000) / 100.0")
                       .arg(kAjustes.lineasPorDoc)
                       .arg(ItemDe(h), BodegaDe(h), h) +
                   S.arg(ajustes * kAjustes.lineasPorDoc));

        // Transfers out of the main warehouse, one in five back into it.
        db.ejecuta(QStringLiteral("INSERT INTO TrasBodega (NumeroDoc, Estado, Fecha, BodegaOrigen, BodegaDestino)"
                                  " SELECT i, 'AC', %1, CASE WHEN i % 5 = 0 THEN CASE WHEN i % 2 = 0 THEN '02' ELSE '03' END"
                                  " ELSE '01' END, CASE WHEN i % 5 = 0 THEN '01' WHEN i % 2 = 0 THEN '02' ELSE '03' END")
                       .arg(FechaDoc(db, traslados)) +
                   S.arg(traslados));
        h = Hash(53);
        db.ejecuta(QStringLiteral("INSERT INTO TrasBodegaDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, ValorSegundaMoneda)"
                                  " SELECT (i - 1) / %1 + 1, (i - 1) % %1, %2, 1 + %3 % 10, 1 + (%3 % 10000) / 100.0")
                       .arg(kTraslados.lineasPorDoc)
                       .arg(ItemDe(h), h) +
                   S.arg(traslados * kTraslados.lineasPorDoc));

        db.ejecuta(QStringLiteral("DROP TABLE BenchSerie"));
        db.ejecutaScript(QStringLiteral("CREATE TABLE BenchListo (Lineas {INT})"));
        db.ejecuta(QStringLiteral("INSERT INTO BenchListo (Lineas) VALUES (?)"), {lineas});
        t.commit();
    }
    // Statistics for the planner; on PostgreSQL the visibility map too, so the
    // covering indexes answer without visiting the table.
    db.ejecuta(db.esPostgres() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    return true;
}

}  // namespace korva
