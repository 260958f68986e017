// "Reporte Consumo Por Horometros" on the demo as the demo load leaves it:
// the company and the maintenance system's demo database at [DATABASEM],
// with the period the window proposes; and a maintenance file that lacks a
// table or a column, named.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>

#include "app/Conexion.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/HorasDeducibles.h"
#include "issues/RepConsumoHtro.h"
#include "platform/Mantenimiento.h"
#include "platform/Reporte.h"
#include "support/BaseDatosPrueba.h"
#include "support/TextoPdf.h"
#include "support/VistasReporte.h"

using namespace korva;
using namespace korva::prueba;

namespace {

QString Cifra(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

class DemoConsumoHtroTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_THROW(CargaDemo(db()));
        DatabaseM = QStringLiteral("mant/mantenimiento.db");
        archivo = RutaDatabaseM();
        ASSERT_TRUE(CreaDemoMantenimiento(archivo));
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepConsumoACPM.Rpt"), RutaReporte));
    }
    void TearDown() override {
        CierraVistasReporte();
        PruebaBD::TearDown();
    }
    QString archivo;
};

// Both demos count their dates from the day of loading, today; the window
// proposes the open processing period, this month. The forklift MC-01
// (destination MQ001) reads 8 hours a day of 10 programmed, from the 2nd of
// the month on; it got 3 gallons of engine oil six days ago.
TEST_F(DemoConsumoHtroTest, ElAceiteDelMontacargasJuntoASusHoras) {
    const QDate hoy = QDate::currentDate();
    const QDate ini(hoy.year(), hoy.month(), 1);
    const QDate fin = ini.addMonths(1).addDays(-1);
    RepConsumoHtro w;
    Conductor c(&w);
    EXPECT_EQ(c.control<QDateEdit>(QStringLiteral("xFecIni"))->date(), ini);
    EXPECT_EQ(c.control<QDateEdit>(QStringLiteral("xFecFin"))->date(), fin);
    c.enfoca(QStringLiteral("Text1"));
    c.llena(QStringLiteral("Text1"), QStringLiteral("ace-15w40"));
    EXPECT_EQ(w.Label5->text(), QStringLiteral("ACEITE MOTOR DIESEL SAE 15W40"));
    ASSERT_EQ(VistaReporteAbierta(), nullptr);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    QPointer<QWidget> vista = VistaReporteAbierta();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->windowTitle(), QString::fromUtf8("Consumo por Horómetros"));

    // The machines in use with readings in the period, each with its class
    // and company; the lathe is out of use.
    const int dias = hoy.day() - 1;
    QStringList maquinas;
    for (const QVariantList& f : db().filas(QString::fromUtf8(
             "SELECT CodigoMaquina, Descripcion, Compañia FROM XXX ORDER BY CodigoMaquina")))
        maquinas << f.value(0).toString() + QLatin1Char('|') + f.value(1).toString() + QLatin1Char('|') +
                        f.value(2).toString();
    EXPECT_EQ(maquinas, dias > 0 ? QStringList({"CP-01|COMPRESORES|IMV", "MC-01|MONTACARGAS|IMV",
                                                "MC-02|MONTACARGAS|TRANSVALLE"})
                                 : QStringList());
    if (dias > 0) {
        EXPECT_DOUBLE_EQ(
            db().valor(QStringLiteral("SELECT HTroTotal FROM XXX WHERE CodigoMaquina = 'MC-01'")).toDouble(),
            8.0 * dias);
        EXPECT_DOUBLE_EQ(
            db().valor(QStringLiteral("SELECT ProgTotal FROM XXX WHERE CodigoMaquina = 'MC-01'")).toDouble(),
            10.0 * dias);
    }

    ASSERT_NE(oCr().ultimo(), nullptr);
    QList<QStringList> filas;
    QStringList avisos;
    for (const LineaReporte& l : oCr().ultimo()->lineas) {
        if (l.tipo == LineaReporte::Detalle) filas << l.celdas;
        if (l.tipo == LineaReporte::Aviso) avisos << l.texto;
    }
    if (hoy.addDays(-6) >= ini) {
        // Hours worked besides the meter: 2.5 six days ago, 3 thirteen days ago.
        const double adicionales = hoy.addDays(-13) >= ini ? 5.5 : 2.5;
        EXPECT_EQ(filas, QList<QStringList>({{"MQ001", "MONTACARGAS TOYOTA 2.5 TON", "MONTACARGAS", "3,00",
                                              "294.000,00", Cifra(8.0 * dias), Cifra(10.0 * dias),
                                              Cifra(adicionales), Cifra(3.0 / (8 * dias))}}));
    } else {
        // In the first days of a month the delivery lies in the month before.
        EXPECT_TRUE(filas.isEmpty());
        EXPECT_EQ(avisos, QStringList({QStringLiteral("No hay consumos del item en el periodo")}));
    }
}

// A maintenance file that lacks what the machine hours read: named, in the
// window's words, and nothing printed.
TEST_F(DemoConsumoHtroTest, UnaTablaQueFaltaSeNombra) {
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
        {QString(), sinTabla(QStringLiteral("ClasesEquipo"))},
        {QStringLiteral("DROP TABLE ClasesEquipo"), sinTabla(QStringLiteral("ClasesEquipo"))},
        {QStringLiteral("DROP TABLE Maquinas"), sinTabla(QStringLiteral("Maquinas"))},
        {QStringLiteral("DROP TABLE Horometros"), sinTabla(QStringLiteral("Horometros"))},
        {QStringLiteral("DROP TABLE HorasAdicionales"), sinTabla(QStringLiteral("HorasAdicionales"))},
        {QStringLiteral("ALTER TABLE HorasAdicionales DROP COLUMN HorasTrabajadas"),
         QStringLiteral("La tabla HorasAdicionales de la base de datos del sistema de mantenimiento %1 no "
                        "tiene la columna HorasTrabajadas")
             .arg(ruta)},
    };
    RepConsumoHtro w;
    Conductor c(&w);
    c.enfoca(QStringLiteral("Text1"));
    c.llena(QStringLiteral("Text1"), QStringLiteral("ACPM"));
    ASSERT_TRUE(c.habilitado(QStringLiteral("SSCommand1")));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensaje.toStdString());
        QFile::remove(archivo);
        if (k.cambio.isEmpty()) {
            QFile f(archivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        } else {
            ASSERT_TRUE(CreaDemoMantenimiento(archivo));
            BaseMantenimiento(archivo).db().ejecuta(k.cambio);
        }
        mensajes.limpia();
        EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        ASSERT_EQ(mensajes.cuenta(), 1);
        EXPECT_EQ(mensajes.ultimo(), k.mensaje);
        EXPECT_EQ(mensajes.mostrados.value(0).titulo, QStringLiteral("Reporte Consumo Por Horometros"));
        EXPECT_EQ(VistaReporteAbierta(), nullptr);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(c.habilitado(QStringLiteral("SSCommand1")));
    }
}

}  // namespace
