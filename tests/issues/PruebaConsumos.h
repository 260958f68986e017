/*
 * Seeds a database shared by the consumption-report tests and gives each test a PDF output path. A
 * fixed layout of warehouses, groups, report columns, items and destinations is seeded. In that
 * layout ADM maps to no machine, and A2's description carries a quote. Tests then add vouchers
 * with `vale`, set the process range with `periodo` and tick warehouses in the window with
 * `marca`. After running the report, they compare the last run's tabular text against a stored
 * reference file. The PDF output object is owned here and released before the base fixture tears
 * down the database.
 */
#pragma once
// What the consumption report tests share: warehouses, groups, the
// warehouse-report design, items, destinations with their machines and
// classes, and a helper that writes a voucher as the delivery leaves it.

#include <QDir>
#include <QFile>
#include <QTreeWidget>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "patterns/VentanaReporte.h"
#include "platform/Reporte.h"
#include "support/BaseDatosPrueba.h"
#include "support/RaizFuentes.h"
#include "support/TextoPdf.h"

namespace korva::prueba {

// A moment written "yyyy-MM-dd HH:mm:ss".
inline QDateTime Momento(const char* texto) {
    // Text not in exactly this format gives an invalid QDateTime.
    return QDateTime::fromString(QString::fromLatin1(texto), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// One voucher line: item, warehouse, delivered quantity, unit value.
struct LineaConsumo {
    const char* item;
    const char* bodega;
    double despachada;
    double valor;
};

class PruebaConsumos : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        // The PDF target sits in the test's own folder under a fixed name; pdf() hands its path to
        // TextoPdf.
        salida = std::make_unique<SalidaPdf>(QDir(carpeta()).filePath(QStringLiteral("consumo.pdf")));
        // Column 1 ("Repuestos") and column 3 both take G1, and column 2 lists G2 twice. A filter
        // on column 2 should still yield each item once. ADM has no CodigoKORVA, so it reaches no
        // row in Maquinas and has no class.
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'Central'), ('02', 'Taller');"
            "INSERT INTO GrupoContable (GrupoContab, Detalle) VALUES ('G1', 'Repuestos'), ('G2', "
            "'Combustibles');"
            // G1 stands in two columns, G2 twice in one.
            "INSERT INTO InformeAlmacen (Columna, NombreColumna, Descripcion) VALUES (1, 'Repuestos', "
            "'Mina'),"
            " (2, 'Combustible', 'Flota'), (3, 'Varios', 'Planta');"
            "INSERT INTO InformeAlmacenDetalle (Columna, IdxId, CuentaInventario) VALUES (1, 0, 'G1'),"
            " (3, 0, 'G1'), (2, 0, 'G2'), (2, 1, 'G2');"
            "INSERT INTO Catalogo (CodigoItem, Descripcion, GrupoContable) VALUES ('A1', 'Filtro aceite', "
            "'G1'),"
            " ('A2', 'Llave 3/4''', 'G1'), ('B1', 'ACPM', 'G2');"
            "INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Reemplaza) VALUES ('B1', 0, "
            "'DIESEL', 1);"
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, Activo, CodigoKORVA) VALUES"
            " ('VQ01', 'Volqueta 1', 'MQ', 1, 'M-01'), ('CG02', 'Cargador 2', 'MQ', 1, 'M-02'),"
            " ('ADM', 'Oficina', 'CC', 1, NULL);"
            "INSERT INTO ClasesEquipo (CodigoClase, Descripcion) VALUES ('VOL', 'Volquetas'), ('CAR', "
            "'Cargadores');"
            "INSERT INTO Maquinas (CoidigoMaquina, CodigoClase, Estado) VALUES ('M-01', 'VOL', 'U'),"
            " ('M-02', 'CAR', 'U');"));
    }
    void TearDown() override {
        // Released before PruebaBD::TearDown so the output is gone before the base fixture removes
        // its folder.
        salida.reset();
        PruebaBD::TearDown();
    }

    // A voucher in `estado`, delivered at `entrega`, with its lines.
    void vale(const char* transaccion, const char* estado, const char* destino, const char* entrega,
              std::initializer_list<LineaConsumo> lineas) {
        // NumeroDoc is generated on insert. One moment fills process date, delivery date and
        // delivery time alike.
        const qint64 n = db().insertaId(
            QStringLiteral("INSERT INTO MovimientoEncabezado (Transaccion, Estado, Destino, FechaProceso, "
                           "FechaEntrega, HoraEntrega, Usuario) VALUES (?, ?, ?, ?, ?, ?, 'almacen1')"),
            {QString::fromLatin1(transaccion), QString::fromLatin1(estado), QString::fromLatin1(destino),
             Momento(entrega), Momento(entrega), Momento(entrega)},
            QStringLiteral("NumeroDoc"));
        // Lines get IdxId 0, 1, … in list order, with Cantidad equal to CanDespachada, as a
        // voucher delivered in full.
        int idx = 0;
        for (const LineaConsumo& l : lineas)
            db().ejecuta(
                QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, "
                               "Cantidad, CanDespachada, Valor) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {n, idx++, QString::fromLatin1(l.item), QString::fromLatin1(l.bodega), l.despachada,
                 l.despachada, l.valor});
    }

    void periodo(const QDate& ini, const QDate& fin) {
        // Both bounds are stored at midnight. The statement has no WHERE, so every Parametros row
        // gets them.
        db().ejecuta(QStringLiteral("UPDATE Parametros SET FechaInicialProceso = ?, FechaFinalProceso = ?"),
                     {QDateTime(ini, QTime(0, 0)), QDateTime(fin, QTime(0, 0))});
    }

    static void marca(VentanaReporte& w, const QStringList& bodegas, const QString& actual) {
        // Only listed warehouses are ticked; others keep whatever state the window gave them.
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = w.ListView1->topLevelItem(i);
            if (bodegas.contains(it->text(0))) it->setCheckState(0, Qt::Checked);
            if (it->text(0) == actual) w.ListView1->setCurrentItem(it);
        }
    }

    // The last run's lines, as reference files hold them.
    static QString tabular() { return oCr().ultimo() ? oCr().ultimo()->textoTabular() : QString(); }

    // The last run's lines against a reference file of tests/issues/referencias;
    // KORVA_ESCRIBE_REFERENCIAS=1 writes the file instead (to be read over by hand).
    static void comparaReferencia(const char* nombre) {
        // The path is resolved from the source tree, not the build folder, so references are read
        // and written where they are kept.
        QFile f(QDir(RaizFuentes())
                    .filePath(QStringLiteral("tests/issues/referencias/") + QString::fromLatin1(nombre)));
        // In writing mode the method returns after writing and compares nothing.
        if (qEnvironmentVariableIsSet("KORVA_ESCRIBE_REFERENCIAS")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(tabular().toUtf8());
            return;
        }
        // A missing reference file stops the test, naming the file.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nombre;
        // Compared as std::string so a mismatch prints both texts in full.
        EXPECT_EQ(tabular().toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << nombre;
    }

    QString pdf() const { return salida->ruta; }

    std::unique_ptr<SalidaPdf> salida;
};

}  // namespace korva::prueba
