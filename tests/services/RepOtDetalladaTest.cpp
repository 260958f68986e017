// "Reporte Ordenes de Trabajo" driven as a user drives it: the period and the
// five filters, the work table compared with its reference file, and both
// layouts read back from the PDF.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>

#include "ApoyoOT.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"
#include "services/RepOtDetallada.h"
#include "support/TablaTrabajo.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// En builds a moment in December 2026 on the given day, at midnight unless an hour and minute are
// given. For example, En(10, 17, 30) is 17:30 on the tenth, which is the end day of the period the
// window opens with.
QDateTime En(int dia, int h = 0, int m = 0) { return QDateTime(QDate(2026, 12, dia), QTime(h, m)); }

// Every test starts from a fresh base with the order tables, a clock fixed at 10 December 2026
// 09:00, a settings file with two order types, both report templates installed, and orders 201 to
// 206. These orders sit on and beyond the range ends, or point at related rows that do not exist.
class RepOtDetalladaTest : public ServiciosBase {
  protected:
    void SetUp() override {
        ServiciosBase::SetUp();
        // A fatal failure in the base fixture leaves nothing to write the orders into, so setup
        // stops here.
        if (HasFatalFailure()) return;
        TablasOT(db());
        // This moment matches the period the window opens with in AbreConElMesYCerradas, 1 to 10
        // December.
        FijaAhora(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        // The [OT] section supplies NORMAL and URGENTE, the entries of Combo5. SinTiposEnElSetup
        // rewrites this file without that section.
        EscribeSetup(QStringLiteral("[SERVER]\nSQLITE\n[OT]\nNORMAL\nURGENTE\n[MONEDAS]\nPESOS\n"));
        // The streamed name tells which template failed to install. The ASSERT ends SetUp, so no
        // orders are written after a failure.
        for (const char* p : {"SQLRepOTDetallado.Rpt", "SQLOTRES.Rpt"})
            ASSERT_TRUE(InstalaPlantilla(QString::fromLatin1(p), RutaReporte)) << p;
        // Order 201 is closed (AC) on day 1, the first day of the range, so it is in the window's
        // default result.
        Orden(201, QStringLiteral("ana"), QStringLiteral("AC"), En(1),
              [](FilaOT& o) { o.valor = 1500000.0; });
        // A seven-character Nit, another destination, a concept without VAT.
        Orden(202, QStringLiteral("luis"), QStringLiteral("AC"), En(5), [](FilaOT& o) {
            o.proveedor = QStringLiteral("8001234");
            o.destino = QStringLiteral("CC02");
            o.concepto = QStringLiteral("ASEO");
            o.tipo = QStringLiteral("URGENTE");
            o.referencia = QStringLiteral("LIMPIEZA TANQUES");
        });
        // On the end day, with a time of day.
        Orden(203, QStringLiteral("ana"), QStringLiteral("IN"), En(10, 17, 30), [](FilaOT&) {});
        // Supplier, concept, destination and supervisor missing from their tables.
        Orden(204, QStringLiteral("ana"), QStringLiteral("AU"), En(3), [](FilaOT& o) {
            o.proveedor = QStringLiteral("NOEXISTE");
            o.concepto = QStringLiteral("XX");
            o.destino = QStringLiteral("CC99");
            o.interventor = QStringLiteral("nadie");
        });
        // Outside the range.
        Orden(205, QStringLiteral("ana"), QStringLiteral("AC"), QDateTime(QDate(2026, 11, 30), QTime(23, 59)),
              [](FilaOT&) {});
        // Order 206 is closed but dated the eleventh, a day past the end day, so no case below
        // lists it.
        Orden(206, QStringLiteral("ana"), QStringLiteral("AC"), En(11), [](FilaOT&) {});
    }
    // Orden fills number, user, state and date, then lets the caller's lambda change the other
    // fields before writing the row. Fields the lambda leaves alone keep FilaOT's defaults.
    template <class F>
    void Orden(qint64 n, const QString& usuario, const QString& estado, const QDateTime& fecha, F cambia) {
        FilaOT o{n};
        o.usuario = usuario;
        o.estado = estado;
        o.fecha = fecha;
        cambia(o);
        EscribeOT(db(), o);
    }
    // Numeros gives the document numbers of the last run's REPOTDET rows as sorted strings. It
    // returns an empty list when the run wrote none.
    QStringList Numeros() {
        QStringList l;
        for (const QVariantList& f :
             db().filas(QStringLiteral("SELECT NumeroDoc FROM REPOTDET ORDER BY NumeroDoc")))
            l << f.value(0).toString();
        return l;
    }
    // Elige picks an entry by its exact text. A missing entry fails the current case here, and the
    // ASSERT returns only from Elige, so the caller goes on.
    static void Elige(Conductor& c, const char* combo, const QString& entrada) {
        auto* cb = c.control<QComboBox>(QString::fromLatin1(combo));
        const int i = cb->findText(entrada);
        ASSERT_GE(i, 0) << entrada.toStdString();
        cb->setCurrentIndex(i);
    }
    // Both runs in DetalladoYResumido print to this file, and salida.texto() reads back the latest
    // one.
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("ot.pdf"))};
};

TEST_F(RepOtDetalladaTest, AbreConElMesYCerradas) {
    RepOtDetallada w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Reporte Ordenes de Trabajo"));
    EXPECT_EQ(c.control<QDateTimeEdit>(QStringLiteral("xFecIni"))->date(), QDate(2026, 12, 1));
    EXPECT_EQ(c.control<QDateTimeEdit>(QStringLiteral("xFecFin"))->date(), QDate(2026, 12, 10));
    auto entradas = [&](const char* combo) {
        auto* cb = c.control<QComboBox>(QString::fromLatin1(combo));
        QStringList l;
        for (int i = 0; i < cb->count(); ++i) l << cb->itemText(i);
        return l;
    };
    // The state filter opens on AC. With no other filter, only 201 and 202 come out, because 206
    // falls after the end day.
    EXPECT_EQ(c.texto(QStringLiteral("Combo3")), "AC");
    EXPECT_EQ(entradas("Combo3"), QStringList({"AC", "IN", "TODOS", "AU"}));
    for (const char* combo : {"Combo1", "Combo2", "Combo4", "Combo5"})
        EXPECT_EQ(c.texto(QString::fromLatin1(combo)), "TODOS") << combo;
    // Each destination entry is its code padded to a fixed width, then the name. For example,
    // "CC01" is followed by seven blanks before "TALLER".
    EXPECT_EQ(entradas("Combo1"), QStringList({"TODOS", "CC01       TALLER", "CC02       PLANTA"}));
    EXPECT_EQ(entradas("Combo2"),
              QStringList({"TODOS", "8001234  SERVICIOS CORTOS", "900100200  TALLERES UNIDOS"}));
    EXPECT_EQ(entradas("Combo4"), QStringList({"TODOS", "admin", "ana", "jefe", "luis", "otro", "sup"}));
    EXPECT_EQ(entradas("Combo5"), QStringList({"TODOS", "NORMAL", "URGENTE"}));
    EXPECT_FALSE(c.control<QCheckBox>(QStringLiteral("Check1"))->isChecked());
    EXPECT_EQ(c.texto(QStringLiteral("Check1")), "Resumido");
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand2")), "Ejecutar");
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand1")), "Salir");
    // Opening must show no message. The last message, if any, is printed to explain a failure.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// Each filter keeps its orders; every order of the range prints, whatever
// related row is missing.
TEST_F(RepOtDetalladaTest, FiltrosYReferencia) {
    // The que field labels the case in the trace, elige sets the filters on a fresh window, and
    // numeros is the expected REPOTDET content.
    struct Caso {
        const char* que;
        std::function<void(Conductor&)> elige;
        QStringList numeros;
    };
    // texto sets a combo's text as typed and touches nothing else. For combos other than Combo3,
    // the state stays at AC. That is why "a destination typed" with CC01 yields only 201, not 201
    // and 204.
    auto texto = [](const char* combo, const QString& t) {
        return [=](Conductor& c) { c.fija(QString::fromLatin1(combo), t); };
    };
    auto entrada = [](const char* combo, const QString& t) {
        return [=](Conductor& c) {
            c.fija(QStringLiteral("Combo3"), QStringLiteral("TODOS"));
            Elige(c, combo, t);
        };
    };
    const Caso casos[] = {
        {"as it opens: closed orders", [](Conductor&) {}, {"201", "202"}},
        {"every state", texto("Combo3", QStringLiteral("TODOS")), {"201", "202", "203", "204"}},
        {"entered: the end day's order with its time", texto("Combo3", QStringLiteral("IN")), {"203"}},
        {"authorised", texto("Combo3", QStringLiteral("AU")), {"204"}},
        {"lower-case todos is a state of its own", texto("Combo3", QStringLiteral("todos")), {}},
        {"a supplier chosen, seven-character Nit",
         entrada("Combo2", QStringLiteral("8001234  SERVICIOS CORTOS")),
         {"202"}},
        {"a supplier typed", texto("Combo2", QStringLiteral("8001234")), {"202"}},
        {"a destination chosen", entrada("Combo1", QStringLiteral("CC02       PLANTA")), {"202"}},
        {"a destination typed", texto("Combo1", QStringLiteral("CC01")), {"201"}},
        {"a type", texto("Combo5", QStringLiteral("URGENTE")), {"202"}},
        {"a user", entrada("Combo4", QStringLiteral("luis")), {"202"}},
    };
    // Each case gets its own window, so no filter carries over from the previous case.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        RepOtDetallada w;
        Conductor c(&w);
        k.elige(c);
        EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
        EXPECT_EQ(Numeros(), k.numeros);
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    }
    RepOtDetallada w;
    Conductor c(&w);
    c.fija(QStringLiteral("Combo3"), QStringLiteral("TODOS"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    // The full dump, taken with every state in range, is compared against the stored reference
    // text.
    const QString tabla = VolcadoTabla(db(), QStringLiteral("REPOTDET"), QStringLiteral("NumeroDoc"));
    EXPECT_EQ(
        tabla.toStdString(),
        ReferenciaEn(QStringLiteral("services"), QStringLiteral("repotdet_todos.txt"), tabla).toStdString());
    // The range ends with the last second of the end day.
    c.control<QDateTimeEdit>(QStringLiteral("xFecFin"))->setDate(QDate(2026, 12, 9));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(Numeros(), QStringList({"201", "202", "204"}));
}

TEST_F(RepOtDetalladaTest, DetalladoYResumido) {
    RepOtDetallada w;
    Conductor c(&w);
    c.fija(QStringLiteral("Combo3"), QStringLiteral("TODOS"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    // ultimo() describes the last report run; a null here means Ejecutar started none.
    ASSERT_NE(oCr().ultimo(), nullptr);
    // With Check1 unchecked, the detailed template is the one used.
    EXPECT_EQ(QFileInfo(oCr().ultimo()->plantilla.archivo).fileName(), "SQLRepOTDetallado.Rpt");
    const QString tabular = oCr().ultimo()->textoTabular();
    EXPECT_EQ(tabular.toStdString(),
              ReferenciaEn(QStringLiteral("services"), QStringLiteral("sqlrepotdetallado.txt"), tabular)
                  .toStdString());
    for (int i = 0; i <= 2; ++i) EXPECT_TRUE(oCr().formula(i).isEmpty()) << i;
    QString t = salida.texto();
    // Order 204's supplier has no row, so its code NOEXISTE is expected in the printed text.
    for (const char* s : {"Ordenes de Servicio Detalladas", "Desde 01 diciembre 2026 hasta 10 diciembre 2026",
                          "TALLERES UNIDOS", "SUPERVISOR TALLER", "NOEXISTE", "Total General"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();

    c.fija(QStringLiteral("Check1"), true);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(QFileInfo(oCr().ultimo()->plantilla.archivo).fileName(), "SQLOTRES.Rpt");
    EXPECT_EQ(Numeros(), QStringList({"201", "202", "203", "204"}));
    t = salida.texto();
    for (const char* s : {"Ordenes de Servicio", "LIMPIEZA TANQUES", "SERVICIOS CORTOS", "PLANTA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// A settings file without the order types: one message on opening; a typed
// type still filters.
TEST_F(RepOtDetalladaTest, SinTiposEnElSetup) {
    // The settings file is rewritten before the window is built, so the window never sees the [OT]
    // section.
    EscribeSetup(QStringLiteral("[SERVER]\nSQLITE\n"));
    RepOtDetallada w;
    Conductor c(&w);
    // Exactly one message is expected: the load error, on opening.
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().startsWith(QStringLiteral("Error al Cargar Archivo de setup\n")))
        << mensajes.ultimo().toStdString();
    // With no types loaded, the list holds one entry.
    EXPECT_EQ(c.control<QComboBox>(QStringLiteral("Combo5"))->count(), 1);
    // The state is still the default AC, so the typed URGENTE leaves only 202.
    c.fija(QStringLiteral("Combo5"), QStringLiteral("URGENTE"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_EQ(Numeros(), QStringList({"202"}));
}

}  // namespace
