// "Reporte Cotizaciones RQ OS" as a manager runs it: the period of the
// parameters, destination, supplier and requisition picked or typed, the
// work table IMP_COTOS compared with its reference files, and the print.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFile>

#include "ApoyoServicios.h"
#include "access/AyudaVentanas.h"
#include "comun/Estado.h"
#include "comun/Textos.h"
#include "services/RepCotOs.h"
#include "support/Conductor.h"
#include "support/TablaTrabajo.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class RepCotOsTest : public ServiciosBase {
  protected:
    // Seeds one reporting period, three suppliers, two requisitions, four service orders and four
    // quotations; every test reads this data through the window that abre() builds.
    void SetUp() override {
        ServiciosBase::SetUp();
        if (HasFatalFailure()) return;
        // An ASSERT inside SetUp only leaves SetUp, so the tests still run after a failed template
        // install and would fail on the missing print.
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepCotos.Rpt"), RutaReporte));
        ej(QStringLiteral("UPDATE Parametros SET FechaInicialProceso = ?, FechaFinalProceso = ?"),
           {QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 31), QTime(0, 0))});
        // The supplier code O'1 is written with a doubled quote in SQL; it feeds the case that
        // types "=O'1" to check how a quote in a filter value is handled.
        ej(QStringLiteral(
            "INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('100', 'FERRETERIA CENTRAL'), "
            "('200', 'ELECTRICOS DEL SUR'), ('O''1', 'OBRAS O''NEIL')"));
        Requisicion(QStringLiteral("ana"), QStringLiteral("AU"), QStringLiteral("CC01"),
                    QStringLiteral("MOTOR"), 11);
        Requisicion(QStringLiteral("ana"), QStringLiteral("AU"), QStringLiteral("CC02"),
                    QStringLiteral("TECHO"), 13);
        // 602 on the last day in the afternoon; 603 the next day at midnight.
        const struct {
            int numero;
            const char* proveedor;
            QDateTime fecha;
            int rq;
        } ordenes[] = {{601, "100", QDateTime(QDate(2026, 3, 5), QTime(9, 0)), 11},
                       {602, "200", QDateTime(QDate(2026, 3, 31), QTime(16, 0)), 13},
                       {603, "200", QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 11},
                       {604, "O'1", QDateTime(QDate(2026, 3, 20), QTime(7, 30)), 13}};
        // All four orders share value 1500, state AU and cost centre CC01, so they differ only in
        // number, supplier, date and requisition.
        for (const auto& o : ordenes)
            ej(QStringLiteral(
                   "INSERT INTO OT (NumeroDoc, Proveedor, FechaProceso, Valor, Referencia, Estado, norq, "
                   "CentroCosto) VALUES (?, ?, ?, 1500, 'TRABAJO', 'AU', ?, 'CC01')"),
               {o.numero, QString::fromLatin1(o.proveedor), o.fecha, o.rq});
        // Each requisition gets two quotations, one marked Escogida = 1 and one 0, from different
        // suppliers.
        ej(QStringLiteral(
            "INSERT INTO RQCotizacionesOS (NumeroRQOS, Proveedor, NoCotizacion, Escogida) VALUES "
            "(11, '100', 'Q-1', 1), (11, '200', 'Q-2', 0), (13, '200', 'Q-7', 1), (13, 'O''1', 'Q-8', 0)"));
    }
    // Builds a new window and a new conductor on each call; Elige and every control lookup go
    // through c, so abre() must run first.
    RepCotOs& abre() {
        w = std::make_unique<RepCotOs>();
        c = std::make_unique<Conductor>(w.get());
        return *w;
    }
    // Picks the entry of a filter list whose text begins with the code.
    void Elige(const QString& combo, const QString& codigo) {
        // Entries are a code padded with spaces before the description, so section(' ', 0, 0)
        // keeps only the code, e.g. "CC01       TALLER" gives "CC01".
        auto* cb = c->control<QComboBox>(combo);
        for (int i = 0; i < cb->count(); ++i)
            if (cb->itemText(i).section(QLatin1Char(' '), 0, 0) == codigo) {
                cb->setCurrentIndex(i);
                return;
            }
        // A missing code is a non-fatal failure; the list keeps its previous selection and the
        // case still runs.
        ADD_FAILURE() << "no entry " << codigo.toStdString();
    }
    QString Tabla() {
        return VolcadoTabla(db(), QStringLiteral("IMP_COTOS"), QStringLiteral("NumeroDoc, NoCotizacion"));
    }
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("cotos.pdf"))};
    std::unique_ptr<RepCotOs> w;
    // Declared after w, so it is destroyed first, while the window it was given still exists.
    std::unique_ptr<Conductor> c;
};

TEST_F(RepCotOsTest, LosFiltrosContraSusReferencias) {
    abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Reporte Cotizaciones RQ OS"));
    EXPECT_EQ(w->oFecIni->date(), QDate(2026, 3, 1));
    EXPECT_EQ(w->oFecFin->date(), QDate(2026, 3, 31));
    EXPECT_EQ(w->ListView1, nullptr);
    auto* destinos = c->control<QComboBox>(QStringLiteral("Combo1"));
    EXPECT_EQ(destinos->currentText(), QStringLiteral("TODOS"));
    EXPECT_EQ(destinos->itemText(1), QStringLiteral("CC01       TALLER"));
    EXPECT_EQ(c->control<QComboBox>(QStringLiteral("Combo2"))->itemText(1),
              QStringLiteral("100              FERRETERIA CENTRAL"));
    EXPECT_EQ(c->texto(QStringLiteral("Text1")), QStringLiteral("TODOS"));
    struct Caso {
        const char* destino;  // picked by its code, or typed when it starts with '='
        const char* proveedor;
        const char* numero;
        const char* referencia;
    } const casos[] = {
        {"TODOS", "TODOS", "TODOS", "cotos_todos.txt"},
        {"CC01", "TODOS", "TODOS", "cotos_destino_cc01.txt"},
        {"=CC02", "TODOS", "TODOS", "cotos_destino_cc02.txt"},
        {"TODOS", "100", "TODOS", "cotos_proveedor_100.txt"},
        {"TODOS", "TODOS", "13", "cotos_rq_13.txt"},
        {"TODOS", "=O'1", "TODOS", "cotos_comilla.txt"},
        {"=todos", "TODOS", "TODOS", "cotos_vacio.txt"},
    };
    // Every case sets both lists and Text1 again, so no filter carries over from the previous
    // case.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.referencia);
        for (const auto& [combo, valor] :
             {std::pair{"Combo1", k.destino}, std::pair{"Combo2", k.proveedor}}) {
            const QString v = QString::fromLatin1(valor);
            if (v.startsWith(QLatin1Char('=')) || v == QLatin1String("TODOS"))
                c->escribe(QString::fromLatin1(combo), v.startsWith(QLatin1Char('=')) ? v.mid(1) : v);
            else
                Elige(QString::fromLatin1(combo), v);
        }
        c->escribe(QStringLiteral("Text1"), QString::fromLatin1(k.numero));
        // Removing the PDF first means the existence check below can only pass if this run wrote
        // it.
        QFile::remove(salida.ruta);
        ASSERT_TRUE(c->pulsa(QStringLiteral("SSCommand1")));
        // The count is expected to stay 0 through all cases; the last message is printed to help
        // when it does not.
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        const QString tabla = Tabla();
        EXPECT_EQ(
            tabla.toStdString(),
            ReferenciaEn(QStringLiteral("services"), QString::fromLatin1(k.referencia), tabla).toStdString());
        EXPECT_TRUE(QFile::exists(salida.ruta));
    }
    // Read after the loop, so only the last case's PDF is checked, the one whose reference is
    // cotos_vacio.txt.
    const QString pdf = salida.texto();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Auditoria Ordenes de Servicio"))) << pdf.toStdString();
}

// A requisition number that is neither "TODOS" nor a whole number stops the
// run before anything is built or printed.
TEST_F(RepCotOsTest, UnNumeroQueNoEsEnteroNoCorre) {
    abre();
    // A first run with the defaults builds the table that every rejected number must leave as it
    // is.
    ASSERT_TRUE(c->pulsa(QStringLiteral("SSCommand1")));
    const QString antes = Tabla();
    for (const char* numero : {"abc", "todos", "", "13.5"}) {
        SCOPED_TRACE(numero);
        QFile::remove(salida.ruta);
        c->escribe(QStringLiteral("Text1"), QString::fromLatin1(numero));
        ASSERT_TRUE(c->pulsa(QStringLiteral("SSCommand1")));
        EXPECT_EQ(AvisoVisible(w.get()), textos::kValorNoValido);
        EXPECT_FALSE(QFile::exists(salida.ruta));
        EXPECT_EQ(Tabla(), antes);
    }
}

TEST_F(RepCotOsTest, SinLaConsultaCotosLoDice) {
    // Deletes the stored query row named Cotos before the window opens.
    ej(QStringLiteral("DELETE FROM Query WHERE CodigoQuery = 'Cotos'"));
    abre();
    QFile::remove(salida.ruta);
    ASSERT_TRUE(c->pulsa(QStringLiteral("SSCommand1")));
    // Fatal here, so ultimo() below is read only when exactly one message was shown.
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("\"Cotos\""))) << mensajes.ultimo().toStdString();
    EXPECT_FALSE(QFile::exists(salida.ruta));
}

}  // namespace
