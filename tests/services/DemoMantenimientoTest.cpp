// The maintenance system's demo database as the demo load makes it at the
// file [DATABASEM] names: made private when no file is there, an existing
// file left untouched; "Reporte de Disponibilidad" on it with the dates it
// proposes; and a file that is no maintenance database, told by the table
// or column it lacks.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <utility>

#include "app/Conexion.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/HorasDeducibles.h"
#include "platform/Mantenimiento.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"
#include "platform/SistemaOperativo.h"
#include "services/RepDisponibilidad.h"
#include "support/BaseDatosPrueba.h"
#include "support/TextoPdf.h"
#include "support/VistasReporte.h"

using namespace korva;
using namespace korva::prueba;

namespace {

QByteArray Contenido(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Entradas(const QComboBox* cb) {
    QStringList l;
    for (int i = 0; i < cb->count(); ++i) l << cb->itemText(i);
    return l;
}

class DemoMantenimientoTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        DatabaseM = QStringLiteral("mant/mantenimiento.db");
        archivo = RutaDatabaseM();
        RutaReporteM = RutaReporte;
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("Disponibilidad.rpt"), RutaReporteM));
    }
    void TearDown() override {
        CierraVistasReporte();
        PruebaBD::TearDown();
    }
    QString archivo;
};

// Loaded on 31 January 2025 at 15:00, the demo's dates are those its file
// writes; the window proposes that January up to this moment, and its
// preview shows each machine in use with its figures.
TEST_F(DemoMantenimientoTest, SinArchivoLoCreaYElReporteDeDisponibilidadMuestraSusCifras) {
    FijaAhora(QDateTime(QDate(2025, 1, 31), QTime(15, 0)));
    ASSERT_NO_THROW(CargaDemo(db()));
    ASSERT_FALSE(QFileInfo::exists(archivo));
    ASSERT_TRUE(CreaDemoMantenimiento(archivo));
    const QFileInfo fi(archivo);
    ASSERT_TRUE(fi.isFile());
    EXPECT_EQ(fi.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), kPermisosPrivados)
        << std::hex << int(fi.permissions());
    const QByteArray antes = Contenido(archivo);

    RepDisponibilidad w;
    Conductor c(&w);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(w.xFecIni->dateTime(), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    EXPECT_EQ(w.xFecFin->dateTime(), QDateTime(QDate(2025, 1, 31), QTime(15, 0)));
    EXPECT_EQ(Entradas(w.Combo1), QStringList({"IMV", "TRANSVALLE"}));
    EXPECT_EQ(Entradas(w.Combo2), QStringList({"MONTACARGAS", "COMPRESORES", "TORNOS Y FRESADORAS"}));
    EXPECT_EQ(c.texto(QStringLiteral("Combo1")), "TODAS");
    EXPECT_EQ(c.texto(QStringLiteral("Combo2")), "TODAS");

    ASSERT_EQ(VistaReporteAbierta(), nullptr);
    EXPECT_TRUE(c.pulsa(QStringLiteral("xEjecuta")));
    // The calendar covers every stay and job: no day is missing from it.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    QPointer<QWidget> vista = VistaReporteAbierta();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(Conductor(vista).texto(QStringLiteral("Pagina")), QStringLiteral("Página 1 de 1"));
    ASSERT_NE(w.control()->ultimo(), nullptr);
    EXPECT_EQ(w.control()->ultimo()->encabezado,
              QStringList({QStringLiteral("Desde miércoles 01 enero 2025 hasta viernes 31 enero 2025"),
                           QStringLiteral("Impreso viernes 31 enero  2025")}));
    QList<QStringList> filas;
    for (const LineaReporte& l : w.control()->ultimo()->lineas)
        if (l.tipo == LineaReporte::Detalle) filas << l.celdas;
    // Programmed, first and last readings, hour meter, additional in and
    // before the period, hour meter before, workshop, deductible, workshop
    // hour meter, minor jobs. The compressor has been in the workshop since
    // yesterday at 14:00 (40 hours to the period's end, 3 of breaks) and
    // did two hours of minor work over a lunch break; MC-02's stay of 56
    // hours deducts 5 of breaks, its job inside the stay counts none and its
    // job over the evening break half an hour; the lathe is out of use.
    EXPECT_EQ(filas, QList<QStringList>({
                         {"CP-01", "COMPRESORES", "IMV", "682,00", "12.680,00", "13.268,00", "588,00", "4,00",
                          "0,00", "640,00", "40,00", "3,00", "0,00", "1,00"},
                         {"MC-01", "MONTACARGAS", "IMV", "310,00", "4.466,00", "4.706,00", "240,00", "5,50",
                          "2,00", "256,00", "0,00", "0,00", "0,00", "4,50"},
                         {"MC-02", "MONTACARGAS", "TRANSVALLE", "248,00", "2.067,50", "2.234,50", "167,00",
                          "0,00", "0,00", "192,00", "56,00", "5,00", "1,50", "0,50"},
                     }));
    // The run wrote nothing into the file: its own HORASTALLER, under the
    // saved query R_HorasTaller, is still empty.
    BaseMantenimiento otra(archivo);
    EXPECT_EQ(otra.db().valor(QStringLiteral("SELECT COUNT(*) FROM main.R_HorasTaller")).toInt(), 0);
    EXPECT_FALSE(otra.existeTabla(QStringLiteral("DISPONIBILIDAD")));
    EXPECT_EQ(Contenido(archivo), antes);
}

// A file already at the path is never touched, whatever it holds: a
// maintenance database of its own, an empty file, any other file.
TEST_F(DemoMantenimientoTest, UnArchivoExistenteNoSeToca) {
    BaseMantenimiento::crea(archivo);
    {
        BaseMantenimiento m(archivo);
        m.db().ejecuta(QStringLiteral("INSERT INTO \"Compañias\" (Descripcion) VALUES ('PROPIA')"));
    }
    const QString vacio = QDir(carpeta()).filePath(QStringLiteral("vacio.db"));
    const QString texto = QDir(carpeta()).filePath(QStringLiteral("notas.txt"));
    for (const auto& [ruta, datos] :
         {std::pair{vacio, QByteArray()}, std::pair{texto, QByteArray("notas\n")}}) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
    }
    for (const QString& ruta : {archivo, vacio, texto}) {
        SCOPED_TRACE(ruta.toStdString());
        const QByteArray antes = Contenido(ruta);
        const QDateTime modificado = QFileInfo(ruta).lastModified();
        EXPECT_FALSE(CreaDemoMantenimiento(ruta));
        EXPECT_EQ(Contenido(ruta), antes);
        EXPECT_EQ(QFileInfo(ruta).lastModified(), modificado);
    }
    BaseMantenimiento m(archivo);
    EXPECT_EQ(m.db().valor(QStringLiteral("SELECT group_concat(Descripcion) FROM \"Compañias\"")).toString(),
              QStringLiteral("PROPIA"));
    EXPECT_EQ(m.db().valor(QStringLiteral("SELECT COUNT(*) FROM Maquinas")).toInt(), 0);
}

// A file at [DATABASEM] that is no maintenance database: the window names
// the table (or column) it lacks, at its opening and at "Ejecuta", in words
// of its own, and runs once the file is mended.
TEST_F(DemoMantenimientoTest, UnaTablaQueFaltaSeNombra) {
    const QString ruta = QDir::toNativeSeparators(archivo);
    const auto sinTabla = [&](const QString& t) {
        return QStringLiteral("La base de datos del sistema de mantenimiento %1 no tiene la tabla %2")
            .arg(ruta, t);
    };
    struct Caso {
        QString cambio;  // what the file lacks; empty: an empty file
        QString mensaje;
    };
    const QList<Caso> casos = {
        {QString(), sinTabla(QString::fromUtf8("Compañias"))},
        {QString::fromUtf8("DROP TABLE \"Compañias\""), sinTabla(QString::fromUtf8("Compañias"))},
        {QStringLiteral("DROP TABLE ClasesEquipo"), sinTabla(QStringLiteral("ClasesEquipo"))},
        {QStringLiteral("DROP TABLE Horometros"), sinTabla(QStringLiteral("Horometros"))},
        {QStringLiteral("DROP TABLE HorasHtroTaller"), sinTabla(QStringLiteral("HorasHtroTaller"))},
        {QStringLiteral("DROP TABLE EntradaTaller"), sinTabla(QStringLiteral("EntradaTaller"))},
        {QStringLiteral("DROP TABLE TrabajosMenoresD"), sinTabla(QStringLiteral("TrabajosMenoresD"))},
        {QStringLiteral("DROP TABLE HorasDeducibles"), sinTabla(QStringLiteral("HorasDeducibles"))},
        {QStringLiteral("ALTER TABLE Maquinas DROP COLUMN Estado"),
         QStringLiteral("La tabla Maquinas de la base de datos del sistema de mantenimiento %1 no tiene la "
                        "columna Estado")
             .arg(ruta)},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensaje.toStdString());
        QFile::remove(archivo);
        if (k.cambio.isEmpty()) {
            QDir().mkpath(QFileInfo(archivo).absolutePath());
            QFile f(archivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        } else {
            ASSERT_TRUE(CreaDemoMantenimiento(archivo));
            BaseMantenimiento(archivo).db().ejecuta(k.cambio);
        }
        mensajes.limpia();
        RepDisponibilidad w;
        Conductor c(&w);
        ASSERT_EQ(mensajes.cuenta(), 1);
        EXPECT_EQ(mensajes.ultimo(), k.mensaje);
        EXPECT_EQ(mensajes.mostrados.value(0).titulo, QStringLiteral("Reporte de Disponibilidad"));
        EXPECT_EQ(w.Combo1->count(), 0);
        c.pulsa(QStringLiteral("xEjecuta"));
        ASSERT_EQ(mensajes.cuenta(), 2);
        EXPECT_EQ(mensajes.ultimo(), k.mensaje);
        EXPECT_EQ(w.control()->ultimo(), nullptr);
        EXPECT_TRUE(w.isVisible());
        // Mended, the same window runs.
        QFile::remove(archivo);
        ASSERT_TRUE(CreaDemoMantenimiento(archivo));
        EXPECT_TRUE(c.pulsa(QStringLiteral("xEjecuta")));
        EXPECT_EQ(mensajes.cuenta(), 2) << mensajes.ultimo().toStdString();
        EXPECT_EQ(Entradas(w.Combo1), QStringList({"IMV", "TRANSVALLE"}));
        EXPECT_NE(w.control()->ultimo(), nullptr);
        CierraVistasReporte();
    }
}

}  // namespace
