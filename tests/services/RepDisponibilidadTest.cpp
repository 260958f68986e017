// Machine availability over a small maintenance file: the run's work tables
// (workshop stays, minor jobs, hour meters) case by case, the final table
// against its reference file, and the window as a user drives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPointer>

#include "ApoyoServicios.h"
#include "app/Aperturas.h"
#include "app/Menu.h"
#include "app/MenuTablas.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/HorasDeducibles.h"
#include "platform/Mantenimiento.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"
#include "services/Disponibilidad.h"
#include "services/RepDisponibilidad.h"
#include "support/TablaTrabajo.h"
#include "support/TextoPdf.h"
#include "support/VistasReporte.h"

using namespace korva;
using namespace korva::prueba;

namespace {

QDateTime M(int mes, int dia, int h = 0, int m = 0) { return QDateTime(QDate(2024, mes, dia), QTime(h, m)); }
// A time of day as the maintenance system stores it.
QDateTime Hora(int h, int m = 0) { return QDateTime(QDate(1899, 12, 30), QTime(h, m)); }

// March 2024, run on its last day at 15:00.
const QDateTime kS = M(3, 1);
const QDateTime kE = M(3, 31, 15);

// Machines: M1 (hour-meter edges), M2 (a stay open since February), M3 (no
// class, readings only the day after the end), T1 (a reading every day,
// stays and minor jobs), M4 out of use, M5 without readings in the period.
// The calendar deducts 12:00-13:00 and 18:00-19:00 of each day; the working
// days 9, 12, 14 and 19 March have their second period in the next
// morning instead (00:00-02:00, 00:00-03:00 on the 14th).
class RepDisponibilidadTest : public ServiciosBase {
  protected:
    void SetUp() override {
        ServiciosBase::SetUp();
        if (HasFatalFailure()) return;
        DatabaseM = QStringLiteral("mant/Mantenimiento.db");
        archivo = QDir(carpeta()).filePath(DatabaseM);
        BaseMantenimiento::crea(archivo);
        RutaReporteM = QDir(carpeta()).filePath(QStringLiteral("reportesm")) + QLatin1Char('/');
        QDir().mkpath(RutaReporteM);
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("Disponibilidad.rpt"), RutaReporteM));
        BaseMantenimiento m(archivo);
        Db& d = m.db();
        Transaccion t(d);
        d.ejecuta(
            QStringLiteral("INSERT INTO \"Compañias\" (Descripcion) VALUES ('MINERA'), ('TRANSPORTE')"));
        d.ejecuta(
            QStringLiteral("INSERT INTO ClasesEquipo (CodigoClase, Descripcion) VALUES ('C1', "
                           "'EXCAVADORAS'), ('C2', 'VOLQUETAS')"));
        d.ejecuta(
            QStringLiteral("INSERT INTO Maquinas (CoidigoMaquina, CodigoClase, Estado, \"Compañia\") VALUES "
                           "('M1', 'C1', 'U', 'MINERA'), ('M2', 'C2', 'U', 'TRANSPORTE'), "
                           "('M3', NULL, 'U', 'MINERA'), ('M4', 'C1', 'R', 'MINERA'), "
                           "('M5', 'C1', 'U', 'MINERA'), ('T1', 'C1', 'U', 'MINERA')"));
        auto lectura = [&](const char* maq, const QDateTime& f, double ant, double act,
                           const QVariant& prog) {
            d.ejecuta(QStringLiteral(
                          "INSERT INTO Horometros (CodigoMaquina, Fecha, LecturaAnterior, LecturaActual, "
                          "HorasProgramadas) VALUES (?, ?, ?, ?, ?)"),
                      {QString::fromLatin1(maq), f, ant, act, prog});
        };
        // Stored out of date order: first and last follow the dates.
        lectura("M1", M(3, 31), 118, 130, 16);
        lectura("M1", M(2, 29), 90, 100, 16);
        lectura("M1", M(3, 1), 100, 110, 16);  // dated S: totals, not the period's hours
        lectura("M1", M(4, 2), 135, 140, 16);
        lectura("M1", M(4, 1), 130, 135, 16);  // the day after E counts
        lectura("M1", M(3, 2), 110, 118, 16);
        lectura("M2", M(3, 1), 480, 500, 20);
        lectura("M2", M(3, 15), 500, 520, 20);
        lectura("M3", M(4, 1), 10, 15, 10);
        lectura("M4", M(3, 10), 0, 8, 16);
        lectura("M5", M(4, 3), 0, 8, 16);
        for (int i = 0; i <= 31; ++i) lectura("T1", kS.addDays(i), 10 * i, 10 * i + 10, 16);
        auto adicional = [&](const char* tabla, const char* columna, const char* maq, const QDateTime& f,
                             double h) {
            d.ejecuta(QStringLiteral("INSERT INTO %1 (CodigoMaquina, Fecha, %2) VALUES (?, ?, ?)")
                          .arg(QLatin1String(tabla), QLatin1String(columna)),
                      {QString::fromLatin1(maq), f, h});
        };
        adicional("HorasAdicionales", "HorasTrabajadas", "M1", M(2, 10), 1);
        adicional("HorasAdicionales", "HorasTrabajadas", "M1", M(3, 1), 2);
        adicional("HorasAdicionales", "HorasTrabajadas", "M1", M(3, 20), 3);
        adicional("HorasAdicionales", "HorasTrabajadas", "M2", M(4, 1), 4);
        adicional("HorasHtroTaller", "Horas", "M1", M(3, 1), 1.5);
        adicional("HorasHtroTaller", "Horas", "M1", M(3, 31), 2);
        adicional("HorasHtroTaller", "Horas", "M1", M(4, 1), 5);
        for (QDate dia(2024, 2, 25); dia <= QDate(2024, 4, 5); dia = dia.addDays(1)) {
            const QDateTime f(dia, QTime(0, 0));
            const int n = dia.month() == 3 ? dia.day() : 0;
            const bool noche = n == 9 || n == 12 || n == 14 || n == 19;
            d.ejecuta(
                QStringLiteral("INSERT INTO HorasDeducibles (Fecha, PHoraInicial, PHoraFinal, SHoraInicial, "
                               "SHoraFinal) VALUES (?, ?, ?, ?, ?)"),
                {f, f.addSecs(12 * 3600), f.addSecs(13 * 3600), noche ? f.addDays(1) : f.addSecs(18 * 3600),
                 noche ? f.addDays(1).addSecs((n == 14 ? 3 : 2) * 3600) : f.addSecs(19 * 3600)});
        }
        auto estadia = [&](const char* maq, const QDateTime& e, const QVariant& s) {
            d.ejecuta(
                QStringLiteral("INSERT INTO EntradaTaller (CodigoMaquina, FechaEntrada, FechaSalida) VALUES "
                               "(?, ?, ?)"),
                {QString::fromLatin1(maq), e, s});
        };
        estadia("M2", M(2, 28, 10), QVariant());       // still in the workshop
        estadia("T1", M(3, 10, 0, 30), M(3, 10, 13));  // entered at 00:30
        estadia("T1", M(3, 20, 1, 1), M(3, 20, 13));   // entered at 01:01
        estadia("T1", M(3, 5, 20), M(3, 7, 10));
        estadia("T1", M(2, 1), M(2, 27));       // long before the period
        estadia("T1", M(4, 2, 7), QVariant());  // after it
        int planilla = 1;
        auto trabajo = [&](const char* maq, const QDateTime& fecha, const QDateTime& ini,
                           const QDateTime& fin) {
            d.ejecuta(QStringLiteral("INSERT INTO TrabajosMenoresE (NumeroPlanilla, Fecha) VALUES (?, ?)"),
                      {planilla, fecha});
            d.ejecuta(
                QStringLiteral("INSERT INTO TrabajosMenoresD (NumeroPlanilla, CodigoMaquina, HoraInicio, "
                               "HoraFin) VALUES (?, ?, ?, ?)"),
                {planilla++, QString::fromLatin1(maq), ini, fin});
        };
        trabajo("T1", M(3, 5), Hora(22), Hora(2));   // inside the stay of 5-7 March
        trabajo("T1", M(3, 12), Hora(22), Hora(2));  // outside any stay
        trabajo("T1", M(3, 14), Hora(2), Hora(4));   // early morning of the 15th
        trabajo("T1", M(3, 25), Hora(12, 30), Hora(13, 30));
        trabajo("T1", M(4, 1), Hora(12), Hora(13));  // after E
        trabajo("M2", M(3, 31), Hora(8), Hora(9));   // inside the open stay
        t.commit();
        FijaAhora(kE);
    }
    // The work tables of a run on a connection of its own.
    std::unique_ptr<BaseMantenimiento> Corre(const std::optional<QString>& compania = {},
                                             const std::optional<QString>& clase = {}) {
        auto m = std::make_unique<BaseMantenimiento>(archivo);
        Disponibilidad(*m).Corre(kS, kE, compania, clase);
        return m;
    }
    static QStringList Filas(BaseMantenimiento& m, const QString& sql) {
        QStringList l;
        for (const QVariantList& f : m.db().filas(sql)) {
            QStringList celdas;
            for (const QVariant& v : f)
                celdas << (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
                                   v.typeId() == QMetaType::Int
                               ? QString::number(v.toDouble(), 'g', 8)
                               : v.toString());
            l << celdas.join(QLatin1Char('|'));
        }
        return l;
    }
    QString archivo;
};

TEST_F(RepDisponibilidadTest, EstadiasEnTaller) {
    auto m = Corre();
    EXPECT_EQ(
        Filas(*m, QStringLiteral("SELECT CodigoMaquina, FechaEntrada, FechaSalida, TotalHoras, "
                                 "HorasDeducibles FROM HORASTALLER ORDER BY CodigoMaquina, FechaEntrada")),
        QStringList({
            // Open since February: from 06:00 of the 1st to 06:00 of 1 April,
            // the whole calendar of the month in between.
            "M2|2024-02-28 10:00:00|2024-04-01 06:00:00|744|67",
            "T1|2024-03-05 20:00:00|2024-03-07 10:00:00|38|2",
            // Entered at 00:30: the previous working day's night period.
            "T1|2024-03-10 00:30:00|2024-03-10 13:00:00|12.5|1.5",
            // At 01:01: its own day.
            "T1|2024-03-20 01:01:00|2024-03-20 13:00:00|11.983333|1",
        }));
}

TEST_F(RepDisponibilidadTest, TrabajosMenores) {
    auto m = Corre();
    EXPECT_EQ(Filas(*m, QStringLiteral("SELECT CodigoMaquina, Fecha, Deducibles, Cruce FROM TRABAJOSVARIOS_1 "
                                       "ORDER BY CodigoMaquina, Fecha")),
              QStringList({
                  "M2|2024-03-31 00:00:00|0|1",
                  "T1|2024-03-05 00:00:00|0|4",  // 22:00-02:00 inside a stay
                  "T1|2024-03-12 00:00:00|2|0",  // 22:00-02:00 outside: the night period counts
                  "T1|2024-03-14 00:00:00|1|0",  // 02:00-04:00 of the 15th, the 14th's calendar
                  "T1|2024-03-25 00:00:00|0.5|0",
              }));
    // Gross hours over the true spans: 4 + 4 + 2 + 1.
    EXPECT_EQ(Filas(*m, QStringLiteral("SELECT CodigoMaquina, HorasBrutas, Deducibles, Cruce, Horas "
                                       "FROM TRABAJOSVARIOS ORDER BY CodigoMaquina")),
              QStringList({"M2|1|0|1|0", "T1|11|3.5|4|3.5"}));
}

TEST_F(RepDisponibilidadTest, LecturasDelPeriodo) {
    auto m = Corre();
    // A reading dated S counts in the totals up to S, not in the period's
    // hours; the day after E counts in the period's hours, not in the
    // programmed ones.
    EXPECT_EQ(
        Filas(*m, QStringLiteral("SELECT CodigoMaquina, HorasProgramadas FROM HOR_0 WHERE CodigoMaquina "
                                 "IN ('M1', 'M2') ORDER BY 1")),
        QStringList({"M1|48", "M2|40"}));
    EXPECT_EQ(Filas(*m, QStringLiteral("SELECT CodigoMaquina, HorasHorometro FROM HOR_1 ORDER BY 1")),
              QStringList({"M1|25", "M2|20", "M3|5", "M4|8", "T1|310"}));
    EXPECT_EQ(Filas(*m, QStringLiteral("SELECT * FROM HOROMETROTOTALES ORDER BY 1")),
              QStringList({"M1|20", "M2|20", "T1|10"}));
    // The first reading of the earliest day, the last of the latest.
    EXPECT_EQ(Filas(*m, QStringLiteral("SELECT * FROM HOROMETROSINICIALES WHERE CodigoMaquina = 'M1'")),
              QStringList({"M1|110|135"}));
    const QString tabla = VolcadoTabla(m->db(), Disponibilidad::kTabla, QStringLiteral("CodigoMaquina"));
    EXPECT_EQ(tabla.toStdString(),
              ReferenciaEn(QStringLiteral("services"), QStringLiteral("disponibilidad_marzo.txt"), tabla)
                  .toStdString());
}

TEST_F(RepDisponibilidadTest, CompaniaYClase) {
    struct Caso {
        std::optional<QString> compania, clase;
        QStringList maquinas;
    };
    const Caso casos[] = {
        {std::nullopt, std::nullopt, {"M1", "M2", "M3", "T1"}},
        {QStringLiteral("MINERA"), std::nullopt, {"M1", "M3", "T1"}},
        {std::nullopt, QStringLiteral("VOLQUETAS"), {"M2"}},
        // A machine without class drops out once a class is chosen.
        {QStringLiteral("MINERA"), QStringLiteral("EXCAVADORAS"), {"M1", "T1"}},
        {QStringLiteral("OTRA"), std::nullopt, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE((k.compania.value_or(QStringLiteral("-")) + QLatin1Char('/') +
                      k.clase.value_or(QStringLiteral("-")))
                         .toStdString());
        auto m = Corre(k.compania, k.clase);
        EXPECT_EQ(Filas(*m, QStringLiteral("SELECT CodigoMaquina FROM DISPONIBILIDAD ORDER BY 1")),
                  k.maquinas);
    }
}

// Two workstations run at once on one file: each reads its own work tables,
// and the file itself gets none.
TEST_F(RepDisponibilidadTest, CadaEstacionConSusTablas) {
    auto a = Corre();
    auto b = std::make_unique<BaseMantenimiento>(archivo);
    Disponibilidad(*b).Corre(M(3, 1), M(3, 20, 12), QStringLiteral("TRANSPORTE"));
    EXPECT_EQ(Filas(*a, QStringLiteral("SELECT CodigoMaquina FROM DISPONIBILIDAD ORDER BY 1")),
              QStringList({"M1", "M2", "M3", "T1"}));
    EXPECT_EQ(Filas(*b, QStringLiteral("SELECT CodigoMaquina, TOTALHORAS FROM DISPONIBILIDAD")),
              QStringList({"M2|480"}));
    BaseMantenimiento tercera(archivo);
    for (const char* t : {"HOR_0", "HORASTALLER", "TRABAJOSVARIOS", "DISPONIBILIDAD", "R_HorasTaller"})
        EXPECT_FALSE(tercera.existeTabla(QString::fromLatin1(t))) << t;
    EXPECT_EQ(Filas(tercera, QStringLiteral("SELECT COUNT(*) FROM EntradaTaller WHERE FechaSalida IS NULL")),
              QStringList({"2"}));
}

class RepDisponibilidadVentanaTest : public RepDisponibilidadTest {
  protected:
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("disponibilidad.pdf"))};
};

TEST_F(RepDisponibilidadVentanaTest, AbreYConservaLoElegido) {
    RepDisponibilidad w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Reporte de Disponibilidad"));
    EXPECT_EQ(w.SSFrame1->title(), QStringLiteral("Condicionales Reporte"));
    EXPECT_EQ(c.texto(QStringLiteral("xEjecuta")), "Ejecuta");
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand1")), "Salida");
    EXPECT_EQ(w.xFecFin->dateTime(), kE);
    EXPECT_EQ(w.xFecIni->dateTime(), kS);
    auto entradas = [](QComboBox* cb) {
        QStringList l;
        for (int i = 0; i < cb->count(); ++i) l << cb->itemText(i);
        return l;
    };
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_EQ(entradas(w.Combo1), QStringList({"MINERA", "TRANSPORTE"}));
        EXPECT_EQ(entradas(w.Combo2), QStringList({"EXCAVADORAS", "VOLQUETAS"}));
        if (vez == 0) {
            EXPECT_EQ(c.texto(QStringLiteral("Combo1")), "TODAS");
            EXPECT_EQ(c.texto(QStringLiteral("Combo2")), "TODAS");
            c.fija(QStringLiteral("Combo1"), QStringLiteral("MINERA"));
            w.xFecIni->setDateTime(M(3, 2));
            // Another window comes to the front, then this one again.
            QWidget otra;
            otra.show();
            otra.activateWindow();
            QApplication::processEvents();
            w.hide();
            w.show();
            w.activateWindow();
            QApplication::processEvents();
        } else {
            EXPECT_EQ(c.texto(QStringLiteral("Combo1")), "MINERA");
            EXPECT_EQ(w.xFecIni->dateTime(), M(3, 2));
            EXPECT_EQ(w.xFecFin->dateTime(), kE);
        }
    }
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(RepDisponibilidadVentanaTest, EjecutaEImprime) {
    RepDisponibilidad w;
    Conductor c(&w);
    c.fija(QStringLiteral("Combo2"), QStringLiteral("EXCAVADORAS"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("xEjecuta")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    ASSERT_NE(w.control(), nullptr);
    ASSERT_NE(w.control()->ultimo(), nullptr);
    EXPECT_EQ(w.control()->reportFileName(), RutaReporteM + QStringLiteral("Disponibilidad.rpt"));
    EXPECT_EQ(w.control()->ultimo()->encabezado,
              QStringList({QStringLiteral("Desde viernes 01 marzo 2024 hasta domingo 31 marzo 2024"),
                           QStringLiteral("Impreso domingo 31 marzo  2024")}));
    for (int i = 0; i <= 2; ++i) EXPECT_TRUE(w.control()->formula(i).isEmpty()) << i;
    const QString t = salida.texto();
    for (const char* s : {"Reporte de Disponibilidad", "M1", "T1", "EXCAVADORAS", "MINERA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("VOLQUETAS"))) << t.toStdString();
    EXPECT_FALSE(ExisteTablaM(QStringLiteral("DISPONIBILIDAD")));
}

// Opened as the menu opens it, "Ejecuta" shows the run in the preview
// window; from there "Guardar PDF" writes the figures each machine has.
class RepDisponibilidadPantallaTest : public RepDisponibilidadTest {
  protected:
    void TearDown() override {
        CierraVistasReporte();
        RepDisponibilidadTest::TearDown();
    }
};

TEST_F(RepDisponibilidadPantallaTest, EjecutaMuestraLaVistaPreviaYSuPdf) {
    const menu::EntradaMenu* item = nullptr;
    for (const menu::EntradaMenu& e : menu::Arbol())
        if (QLatin1String(e.nombre) == QLatin1String("dsp1")) item = &e;
    ASSERT_NE(item, nullptr);
    Menu::MuestraVentana(VentanaPorNombre(QString::fromLatin1(item->ventana)), item->modal);
    auto* w = qobject_cast<RepDisponibilidad*>(VentanaPorNombre(QStringLiteral("RepDisponibilidad")));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    Conductor c(w);
    c.fija(QStringLiteral("Combo2"), QStringLiteral("EXCAVADORAS"));
    ASSERT_EQ(VistaReporteAbierta(), nullptr);
    EXPECT_TRUE(c.pulsa(QStringLiteral("xEjecuta")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    QPointer<QWidget> vista = VistaReporteAbierta();
    ASSERT_NE(vista, nullptr);
    Conductor v(vista);
    EXPECT_EQ(vista->windowTitle(), QStringLiteral("Reporte de Disponibilidad"));
    EXPECT_EQ(v.texto(QStringLiteral("Pagina")), QStringLiteral("Página 1 de 1"));
    // What the preview paints: the run's figures, machine by machine, in the
    // template's columns (programmed, first and last readings, hour-meter,
    // additional in and before the period, hour-meter before, workshop,
    // deductible, workshop hour-meter and minor-job hours).
    const QStringList kM1 = {"M1",   "EXCAVADORAS", "MINERA", "48,00", "110,00", "135,00", "25,00",
                             "3,00", "3,00",        "20,00",  "0,00",  "0,00",   "3,50",   "0,00"};
    const QStringList kT1 = {"T1",   "EXCAVADORAS", "MINERA", "496,00", "10,00", "320,00", "310,00",
                             "0,00", "0,00",        "10,00",  "62,48",  "4,50",  "0,00",   "3,50"};
    ASSERT_NE(w->control()->ultimo(), nullptr);
    QList<QStringList> pintadas;
    for (const LineaReporte& l : w->control()->ultimo()->lineas)
        if (l.tipo == LineaReporte::Detalle) pintadas << l.celdas;
    EXPECT_EQ(pintadas, QList<QStringList>({kM1, kT1}));

    const QString guardado = QDir(carpeta()).filePath(QStringLiteral("disponibilidad"));
    dialogos.responde(guardado);
    EXPECT_TRUE(v.pulsa(QStringLiteral("GuardarPdf")));
    ASSERT_EQ(dialogos.mostrados.size(), 1);
    EXPECT_EQ(QFileInfo(dialogos.mostrados[0].carpeta).fileName(), QStringLiteral("Disponibilidad.pdf"));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().startsWith(QStringLiteral("El reporte se guardó en")))
        << mensajes.ultimo().toStdString();
    const QString t = TextoPdf(guardado + QStringLiteral(".pdf"));
    QList<QStringList> impresas;
    for (const QString& linea : t.split(QLatin1Char('\n'))) {
        const QStringList celdas = linea.simplified().split(QLatin1Char(' '));
        if (celdas.first() == QLatin1String("M1") || celdas.first() == QLatin1String("T1"))
            impresas << celdas;
    }
    EXPECT_EQ(impresas, QList<QStringList>({kM1, kT1})) << t.toStdString();
    for (const char* s :
         {"Reporte de Disponibilidad", "Desde viernes 01 marzo 2024 hasta domingo 31 marzo 2024"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("VOLQUETAS"))) << t.toStdString();
}

// A file that cannot be opened is named; the window stays, and runs once
// the file is there.
TEST_F(RepDisponibilidadVentanaTest, ArchivoQueNoAbre) {
    DatabaseM = QStringLiteral("otra/Mantenimiento.db");
    RepDisponibilidad w;
    Conductor c(&w);
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("Mantenimiento.db")))
        << mensajes.ultimo().toStdString();
    EXPECT_EQ(mensajes.mostrados.value(0).titulo, QStringLiteral("Reporte de Disponibilidad"));
    c.pulsa(QStringLiteral("xEjecuta"));
    EXPECT_EQ(w.control()->ultimo(), nullptr);
    EXPECT_EQ(mensajes.cuenta(), 2);
    EXPECT_TRUE(w.isVisible());
    DatabaseM = QStringLiteral("mant/Mantenimiento.db");
    EXPECT_TRUE(c.pulsa(QStringLiteral("xEjecuta")));
    EXPECT_EQ(mensajes.cuenta(), 2) << mensajes.ultimo().toStdString();
    EXPECT_EQ(w.Combo1->count(), 2);
    ASSERT_NE(w.control()->ultimo(), nullptr);
}

// Without the maintenance database, or with one that is not there, the
// message names the section and the settings file that give it: the
// smallest settings file of the README has no [DATABASEM].
TEST_F(RepDisponibilidadVentanaTest, SinBaseDeMantenimientoDiceDondeIndicarla) {
    const QString kMinimo =
        QStringLiteral(
            "[SERVER],SQLITE\n[DATABASE],korva.db\n[RUTAREPORTE],\"%1/\"\n[CONCEPTOIVA],IVA\n[TIPOSAJUSTES]\n"
            "AJUSTE POR INVENTARIO\n[AUTORIZARQ]\nadmin\n[TIPOSREQ]\nNORMAL\n[PRIORIDADES]\nMEDIA\n"
            "[TIPOSDOCUMENTOS]\nOT\nCD\n[MONEDAS]\nPESOS\n[TIPOS]\nNACIONAL\n[OT]\nPREVENTIVA\n[TIPOSPAGOS]\n"
            "ANTICIPO\n")
            .arg(carpeta());
    const QString setup = QDir(carpeta()).filePath(QStringLiteral("KORVA.TXT"));
    const QString falta = QDir(carpeta()).filePath(QStringLiteral("otra/Mantenimiento.db"));
    const struct {
        QString archivo;
        QString databaseM;
        QString mensaje;
    } casos[] = {
        {kMinimo, QString(),
         QStringLiteral("No se ha indicado la base de datos del sistema de mantenimiento\nFalta la sección "
                        "[DATABASEM] en el archivo de configuración ") +
             setup},
        {kMinimo + QStringLiteral("[DATABASEM],\n"), QString(),
         QStringLiteral(
             "No se ha indicado la base de datos del sistema de mantenimiento\nLa sección [DATABASEM] "
             "del archivo de configuración %1 no tiene valor")
             .arg(setup)},
        {kMinimo + QStringLiteral("[DATABASEM],otra/Mantenimiento.db\n"),
         QStringLiteral("otra/Mantenimiento.db"),
         QStringLiteral(
             "No existe la base de datos del sistema de mantenimiento: %1\nSe indica en la sección "
             "[DATABASEM] del archivo de configuración %2")
             .arg(falta, setup)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mensaje.toStdString());
        EscribeSetup(caso.archivo);
        DatabaseM = caso.databaseM;
        mensajes.limpia();
        RepDisponibilidad w;
        Conductor c(&w);
        ASSERT_EQ(mensajes.cuenta(), 1);
        EXPECT_EQ(mensajes.ultimo(), caso.mensaje);
        EXPECT_EQ(mensajes.mostrados.value(0).titulo, QStringLiteral("Reporte de Disponibilidad"));
    }
}

// "Reporte de Disponibilidad" under "Adicionales" of the reports menu, by its
// own program key, opens this window.
TEST_F(RepDisponibilidadTest, ElMenuLaAbre) {
    QString padre, item;
    for (const menu::EntradaMenu& e : menu::Arbol()) {
        if (e.nivel == 1 && e.accion == menu::Accion::Menu) padre = QString::fromUtf8(e.nombre);
        if (e.ventana && QLatin1String(e.ventana) == QLatin1String("RepDisponibilidad")) {
            item = QString::fromUtf8(e.nombre);
            EXPECT_EQ(QString::fromUtf8(e.texto), QStringLiteral("Reporte de Disponibilidad"));
            EXPECT_EQ(padre, QStringLiteral("adc1"));
        }
    }
    EXPECT_EQ(item, QStringLiteral("dsp1"));
    QString clave;
    for (const menu::PaseMenu& p : menu::PasesMenu())
        if (QLatin1String(p.item) == QLatin1String("dsp1")) clave = QString::fromLatin1(p.clave);
    EXPECT_EQ(clave, QStringLiteral("RepDisponibilidad"));
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM Programas WHERE Programa = ?"), {clave}));
    EXPECT_NE(qobject_cast<RepDisponibilidad*>(VentanaPorNombre(QStringLiteral("RepDisponibilidad"))),
              nullptr);
}

}  // namespace
