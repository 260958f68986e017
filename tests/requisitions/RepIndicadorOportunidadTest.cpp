// "Reporte Indicador de Oportunidad" driven as a user drives it: the period,
// the requester and the stage chosen, the work table compared with its
// reference files, the heading formulas and the print read back from the PDF.

#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>

#include "AyudaSeguimiento.h"
#include "requisitions/RepIndicadorOportunidad.h"
#include "requisitions/SeguimientoStore.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class RepIndicadorOportunidadTest : public PruebaSeguimiento {
  protected:
    void SetUp() override {
        PruebaSeguimiento::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepIndiceOportunidad.Rpt"), RutaReporte));
        periodo("2024-03-01 00:00", "2024-03-31 00:00");
        // Where nothing arrived, the last count runs to this moment.
        FijaAhora(QDateTime(QDate(2024, 4, 2), QTime(23, 30)));
        // Requisition 200: A1 authorised, placed and arrived (3, 6, 10, 19
        // days); B2 arrived in two receptions; C3 received above the ordered
        // quantity, which is not joined.
        rq(200, "ana", "D7", "2024-03-01 00:00", "2024-03-04 16:30", {"A1", "B2", "C3"});
        orden(600, "N1", "2024-03-10 09:00");
        lineaOrden(600, 0, "A1", 200, 10);
        lineaOrden(600, 1, "B2", 200, 10);
        lineaOrden(600, 2, "C3", 200, 10);
        recepcion(600, "F1", "2024-03-20 08:00", {{"A1", 10}, {"B2", 4}});
        recepcion(600, "F2", "2024-03-25 11:00", {{"B2", 6}});
        recepcion(600, "F3", "2024-03-22 00:00", {{"C3", 12}});
        // Never authorised; its annulled line counts except for the first stage.
        rq(201, "luis", "D8", "2024-03-05 00:00", "", {"A1", "B2:AN"});
        // On the last day of the period: at 00:00 in, at 10:00 out; before it: out.
        rq(202, "ana", "D7", "2024-03-31 00:00", "2024-03-31 00:00", {"C3"});
        rq(203, "ana", "D7", "2024-03-31 10:00", "", {"A1"});
        rq(204, "ana", "D7", "2024-02-29 00:00", "", {"A1"});
        // An order not placed yet, and a placed order line annulled.
        rq(205, "luis", "D8", "2024-03-15 00:00", "2024-03-16 00:00", {"A1", "B2"});
        orden(601, "N1", "");
        lineaOrden(601, 0, "A1", 205, 5);
        orden(602, "N2", "2024-03-18 00:00");
        lineaOrden(602, 0, "B2", 205, 5, "AN");
        // Authorised two days before its own date.
        rq(206, "ana", "D7", "2024-03-10 00:00", "2024-03-08 00:00", {"A1"});
        rq(207, "o'neil", "D7", "2024-03-12 00:00", "", {"C3"});
        // Rejected in the authorisation tree: the rejection's date counts as
        // its authorisation.
        rq(208, "ana", "D7", "2024-03-18 00:00", "2024-03-21 12:00", {"B2:AN"});
        db().ejecuta(QStringLiteral("UPDATE Requisiciones SET Estado = 'AN' WHERE NumeroDoc = 208"));
    }
    QString volcado() {
        return VolcadoTabla(db(), QStringLiteral("REP_INDOPO"),
                            QStringLiteral("NoRq, CodigoItem, FechaRecCO"));
    }
};

TEST_F(RepIndicadorOportunidadTest, AbreConElPeriodoYSinOpcion) {
    RepIndicadorOportunidad w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Reporte Indicador de Oportunidad"));
    EXPECT_EQ(c.control<QDateEdit>(QStringLiteral("xFecIni"))->date(), QDate(2024, 3, 1));
    EXPECT_EQ(c.control<QDateEdit>(QStringLiteral("xFecFin"))->date(), QDate(2024, 3, 31));
    auto* usuarios = c.control<QComboBox>(QStringLiteral("Combo2"));
    ASSERT_NE(usuarios, nullptr);
    EXPECT_TRUE(usuarios->isEditable());
    EXPECT_EQ(usuarios->currentText(), QStringLiteral("TODOS"));
    EXPECT_EQ(usuarios->count(), 1 + db().valor(QStringLiteral("SELECT COUNT(*) FROM Usuarios")).toInt());
    EXPECT_EQ(usuarios->itemText(0), QStringLiteral("TODOS"));
    EXPECT_EQ(usuarios->toolTip(), QStringLiteral("Se debe colocar \"TODOS\" para mostrar todas las REQ"));
    const struct {
        const char* nombre;
        const char* texto;
    } opciones[] = {
        {"Option1", "Requisiciones Sin Autorizar"},
        {"Option2", "Requisiciones Autorizadas y Sin Compras"},
        {"Option3", "Requisiciones Compradas y sin Recepcionar"},
        {"Option4", "Todas"},
        {"Option5", "Requisiciones Compradas y Recepcionadas"},
    };
    for (const auto& o : opciones) {
        auto* r = c.control<QRadioButton>(QLatin1String(o.nombre));
        ASSERT_NE(r, nullptr) << o.nombre;
        EXPECT_EQ(r->text(), QLatin1String(o.texto));
        EXPECT_FALSE(r->isChecked()) << o.nombre;
    }
    EXPECT_EQ(w.etapa(), SeguimientoStore::Etapa::Todas);
    // One group: choosing one clears the other.
    c.fija(QStringLiteral("Option2"), true);
    c.fija(QStringLiteral("Option5"), true);
    EXPECT_FALSE(w.Option2->isChecked());
    EXPECT_EQ(w.etapa(), SeguimientoStore::Etapa::Recepcionadas);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(RepIndicadorOportunidadTest, TresSeisDiezDiecinueve) {
    RepIndicadorOportunidad w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    Consulta rs =
        db().consulta(QStringLiteral("SELECT DiasAutRQ, DiasAutRQCO, DiasAutCORE, DiasAutRQRE FROM REP_INDOPO"
                                     " WHERE NoRq = 200 AND CodigoItem = 'A1'"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.entero(QStringLiteral("DiasAutRQ")), 3);
    EXPECT_EQ(rs.entero(QStringLiteral("DiasAutRQCO")), 6);
    EXPECT_EQ(rs.entero(QStringLiteral("DiasAutCORE")), 10);  // 09:00 to 08:00 ten days later
    EXPECT_EQ(rs.entero(QStringLiteral("DiasAutRQRE")), 19);
    EXPECT_FALSE(rs.next());
}

TEST_F(RepIndicadorOportunidadTest, EtapaSolicitanteYPeriodo) {
    struct Caso {
        const char* opcion;  // "" none chosen
        const char* combo2;
        QDate ini, fin;
        const char* referencia;
    } const casos[] = {
        {"", "TODOS", {2024, 3, 1}, {2024, 3, 31}, "indopo_todas.txt"},
        {"Option4", "TODOS", {2024, 3, 1}, {2024, 3, 31}, "indopo_todas.txt"},
        {"Option1", "TODOS", {2024, 3, 1}, {2024, 3, 31}, "indopo_sin_autorizar.txt"},
        {"Option2", "TODOS", {2024, 3, 1}, {2024, 3, 31}, "indopo_sin_compras.txt"},
        {"Option3", "TODOS", {2024, 3, 1}, {2024, 3, 31}, "indopo_sin_recepcion.txt"},
        {"Option5", "TODOS", {2024, 3, 1}, {2024, 3, 31}, "indopo_recepcionadas.txt"},
        {"", "luis", {2024, 3, 1}, {2024, 3, 31}, "indopo_luis.txt"},
        {"", "LUIS", {2024, 3, 1}, {2024, 3, 31}, "indopo_luis.txt"},
        {"Option1", "o'neil", {2024, 3, 1}, {2024, 3, 31}, "indopo_oneil.txt"},
        {"", "todos", {2024, 3, 1}, {2024, 3, 31}, "indopo_vacio.txt"},
        // Both ends of the range count.
        {"", "TODOS", {2024, 3, 10}, {2024, 3, 15}, "indopo_10_15.txt"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.referencia);
        // Opened afresh: once chosen, an option of the group stays chosen.
        RepIndicadorOportunidad w;
        Conductor c(&w);
        if (*k.opcion) c.fija(QLatin1String(k.opcion), true);
        c.fija(QStringLiteral("Combo2"), QString::fromUtf8(k.combo2));
        c.fija(QStringLiteral("xFecIni"), k.ini);
        c.fija(QStringLiteral("xFecFin"), k.fin);
        EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        const QString tabla = volcado();
        EXPECT_EQ(tabla.toStdString(), Referencia(QLatin1String(k.referencia), tabla).toStdString());
        mensajes.limpia();
    }
}

// The statement without the window, at the moment it is given whatever the
// clock says: midnights crossed, negative when the second moment is the
// earlier, none when one is missing, to that moment while nothing arrived.
TEST_F(RepIndicadorOportunidadTest, CuentasAUnMomentoFijo) {
    FijaAhora({});
    SeguimientoStore::IndicadorOportunidad(
        {QStringLiteral("Requisiciones.FechaProceso >= ? AND Requisiciones.FechaProceso <= ?"),
         {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDateTime(QDate(2024, 3, 31), QTime(0, 0))}},
        SeguimientoStore::Etapa::Todas, QDateTime(QDate(2024, 4, 2), QTime(23, 30)));
    const QString tabla =
        VolcadoTabla(db(), QStringLiteral("REP_INDOPO"), QStringLiteral("NoRq, CodigoItem, FechaRecCO"));
    EXPECT_EQ(tabla.toStdString(), Referencia(QStringLiteral("indopo_todas.txt"), tabla).toStdString());
}

TEST_F(RepIndicadorOportunidadTest, FormulasEImpreso) {
    RepIndicadorOportunidad w;
    Conductor c(&w);
    for (const char* usuario : {"TODOS", "luis", "o'neil"}) {
        SCOPED_TRACE(usuario);
        c.fija(QStringLiteral("Combo2"), QString::fromLatin1(usuario));
        EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        ASSERT_NE(oCr().ultimo(), nullptr);
        EXPECT_EQ(oCr().ultimo()->encabezado,
                  (QStringList{QStringLiteral("Requisiciones desde 01 marzo 2024 hasta 31 marzo 2024"),
                               QStringLiteral("Usuario ") + QLatin1String(usuario)}));
        EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLRepIndiceOportunidad.Rpt"));
        // Cleared after the run, up to index 3.
        for (int i = 0; i <= 3; ++i) EXPECT_TRUE(oCr().formula(i).isEmpty()) << i;
    }
    c.fija(QStringLiteral("Combo2"), QStringLiteral("TODOS"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    const QString t = salida.texto();
    for (const char* s : {"Indicador de Oportunidad", "Requisiciones desde 01 marzo 2024 hasta 31 marzo 2024",
                          "Usuario TODOS", "20/03/2024", "25/03/2024", "Total General"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    EXPECT_TRUE(tabular().endsWith(QStringLiteral("\t12\n")) || tabular().endsWith(QStringLiteral("\t12")))
        << tabular().toStdString();
}

}  // namespace
