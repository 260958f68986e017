// "Reporte Estado de pedidos" driven as a requester or buyer drives it: the
// requester and the kind of pending reception chosen, the work table compared
// with its reference files and the print read back from the PDF.

#include <QComboBox>
#include <QPushButton>
#include <cstring>

#include "AyudaSeguimiento.h"
#include "app/Aperturas.h"
#include "app/MenuTablas.h"
#include "requisitions/RepEstadoPedidos.h"
#include "requisitions/RepIndicadorOportunidad.h"
#include "requisitions/SeguimientoStore.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class RepEstadoPedidosTest : public PruebaSeguimiento {
  protected:
    void SetUp() override {
        PruebaSeguimiento::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepEstadoPedidos.Rpt"), RutaReporte));
        // Ten calendar days after requisition 100's authorisation at 10:00.
        FijaAhora(QDateTime(QDate(2024, 3, 14), QTime(8, 0)));
        // Requisition 100, authorised: A1 on two live orders with nothing
        // received, B2 with 4 of 10 received, C3 with 10 of 10 in two
        // receptions (its supplier missing from the supplier table), X9 not in
        // the catalogue.
        rq(100, "ana", "D7", "2024-03-01 00:00", "2024-03-04 10:00", {"A1", "B2", "C3", "X9"});
        orden(500, "N1", "2024-03-10 00:00");
        lineaOrden(500, 0, "A1", 100, 10);
        lineaOrden(500, 1, "B2", 100, 10);
        lineaOrden(500, 2, "X9", 100, 10, "IN", 80);
        recepcion(500, "F1", "2024-03-20 00:00", {{"B2", 4}});
        orden(501, "N9", "2024-03-11 00:00");
        lineaOrden(501, 0, "C3", 100, 10, "RE");
        recepcion(501, "F1", "2024-03-21 00:00", {{"C3", 6}});
        recepcion(501, "F2", "2024-03-22 00:00", {{"C3", 4}});
        orden(503, "N2", "2024-03-12 00:00");
        lineaOrden(503, 0, "A1", 100, 2, "IN", 1400);
        // Requisition 101, never authorised: A1's only order line annulled, B2
        // without an order line (an order line of B2 names another
        // requisition), C3 under a reception that received nothing.
        rq(101, "luis", "D8", "2024-03-05 00:00", "", {"A1", "B2", "C3"});
        orden(502, "N1", "2024-03-13 00:00");
        lineaOrden(502, 0, "A1", 101, 5, "AN");
        lineaOrden(502, 1, "C3", 101, 10);
        lineaOrden(502, 2, "B2", 999, 10);
        recepcion(502, "F7", "2024-03-23 00:00", {{"A1", 0}, {"C3", 0}});
        // A requester whose login holds a quote.
        rq(102, "o'neil", "D7", "2024-03-06 00:00", "2024-03-07 23:00", {"A1"});
        orden(505, "N2", "2024-03-14 00:00");
        lineaOrden(505, 0, "A1", 102, 1);
    }
    QString volcado() {
        return VolcadoTabla(db(), QStringLiteral("Consulta_Estado_Pedidos"),
                            QStringLiteral("REQNUM, CodigoItem, NumeroDoc"));
    }
};

TEST_F(RepEstadoPedidosTest, AbreConTodosEnAmbasListas) {
    RepEstadoPedidos w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Reporte Estado de pedidos"));
    auto* usuarios = c.control<QComboBox>(QStringLiteral("Combo2"));
    ASSERT_NE(usuarios, nullptr);
    EXPECT_TRUE(usuarios->isEditable());
    EXPECT_EQ(usuarios->currentText(), QStringLiteral("TODOS"));
    // Every login, as the database gives them.
    QStringList logins, esperados;
    for (int i = 1; i < usuarios->count(); ++i) logins << usuarios->itemText(i);
    Consulta rs = db().consulta(QStringLiteral("SELECT Login FROM Usuarios"));
    while (rs.next()) esperados << rs.texto(QStringLiteral("Login"));
    EXPECT_EQ(logins, esperados);
    EXPECT_TRUE(logins.contains(QStringLiteral("o'neil")));
    auto* tipo = c.control<QComboBox>(QStringLiteral("Combo1"));
    ASSERT_NE(tipo, nullptr);
    EXPECT_TRUE(tipo->isEditable());
    EXPECT_EQ(tipo->currentText(), QStringLiteral("TODOS"));
    ASSERT_EQ(tipo->count(), 3);
    EXPECT_EQ(tipo->itemText(1), QStringLiteral("PARCIALES"));
    EXPECT_EQ(tipo->itemText(2), QStringLiteral("TOTALES"));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand1")), QStringLiteral("Ejecutar"));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand2")), QStringLiteral("Salir"));
    // No dates and no warehouses in this report.
    EXPECT_FALSE(c.existe(QStringLiteral("oFecIni")));
    EXPECT_FALSE(c.existe(QStringLiteral("ListView1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(RepEstadoPedidosTest, SolicitanteYTipoDeRecepcion) {
    struct Caso {
        const char* combo2;
        const char* combo1;
        const char* referencia;
    } const casos[] = {
        // Order lines not yet fully received: nothing, part or a reception of nothing.
        {"TODOS", "TODOS", "estado_todos.txt"},
        {"TODOS", "TOTALES", "estado_totales.txt"},      // no reception at all
        {"TODOS", "PARCIALES", "estado_parciales.txt"},  // a reception and something pending
        // Any other text, "todos" in lower case too, keeps the fully received lines.
        {"TODOS", "otro", "estado_cualquiera.txt"},
        {"TODOS", "todos", "estado_cualquiera.txt"},
        {"luis", "TODOS", "estado_luis.txt"},
        {"LUIS", "TODOS", "estado_luis.txt"},  // as the database compares logins
        {"o'neil", "TODOS", "estado_oneil.txt"},
        {"todos", "TODOS", "estado_vacio.txt"},  // a requester named "todos"
    };
    RepEstadoPedidos w;
    Conductor c(&w);
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.combo2) + " / " + k.combo1);
        c.fija(QStringLiteral("Combo2"), QString::fromUtf8(k.combo2));
        c.fija(QStringLiteral("Combo1"), QString::fromUtf8(k.combo1));
        EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        const QString tabla = volcado();
        EXPECT_EQ(tabla.toStdString(), Referencia(QLatin1String(k.referencia), tabla).toStdString());
        mensajes.limpia();
    }
}

TEST_F(RepEstadoPedidosTest, TablaDeTrabajoConSusColumnas) {
    RepEstadoPedidos w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    Consulta rs = db().consulta(QStringLiteral("SELECT * FROM Consulta_Estado_Pedidos"));
    QStringList columnas;
    for (int i = 0; i < rs.record().count(); ++i) columnas << rs.record().fieldName(i).toLower();
    EXPECT_EQ(
        columnas.join(QLatin1Char(' ')),
        QStringLiteral("desdes usudes reqnum codigoitem catdes estado prioridad fechaproceso fechaautorizo"
                       " mesproceso diastramite numerodoc cantidadpedida valor comestado razonsocial"
                       " recibidas numero"));
}

// The statement without the window counts the days since authorisation to
// the moment it is given, whatever the clock says: calendar days, the times
// of day ignored (10:00 on the 4th to 08:00 on the 14th is 10).
TEST_F(RepEstadoPedidosTest, DiasDeTramiteEnDiasDeCalendario) {
    FijaAhora({});
    SeguimientoStore::EstadoPedidos({QStringLiteral("1=1"), {}}, QStringLiteral("TODOS"),
                                    QDateTime(QDate(2024, 3, 14), QTime(8, 0)));
    const QString tabla = VolcadoTabla(db(), QStringLiteral("Consulta_Estado_Pedidos"),
                                       QStringLiteral("REQNUM, CodigoItem, NumeroDoc"));
    EXPECT_EQ(tabla.toStdString(), Referencia(QStringLiteral("estado_todos.txt"), tabla).toStdString());
}

TEST_F(RepEstadoPedidosTest, ImpresoPorDestinoYSolicitante) {
    RepEstadoPedidos w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    ASSERT_NE(oCr().ultimo(), nullptr);
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLRepEstadoPedidos.Rpt"));
    EXPECT_TRUE(oCr().ultimo()->encabezado.isEmpty());
    for (int i = 0; i <= 3; ++i) EXPECT_TRUE(oCr().formula(i).isEmpty()) << i;
    const QString t = salida.texto();
    for (const char* s : {"Estado de Pedidos", "Destino MINA", "Destino TALLER", "Solicitante ANA PEREZ",
                          "Solicitante LUIS GOMEZ", "Solicitante ROSA O'NEIL", "FILTRO", "CORREA",
                          "ACME LTDA", "BETA SA", "Total Destino TALLER", "Total General"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // Six order lines listed: MINA one, TALLER five.
    const QStringList lineas = tabular().split(QLatin1Char('\n'));
    EXPECT_TRUE(lineas.contains(QStringLiteral("T\tTotal General\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t6")))
        << tabular().toStdString();
}

TEST_F(RepEstadoPedidosTest, LosMenusAbrenAmbosReportes) {
    const struct {
        const char* item;
        const char* texto;
        const char* ventana;
        const char* titulo;
    } casos[] = {
        {"es456", "Estado Pedidos", "RepEstadoPedidos", "Reporte Estado de pedidos"},
        {"ind", "Indicador de Oportunidad", "RepIndicadorOportunidad", "Reporte Indicador de Oportunidad"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.item);
        const menu::EntradaMenu* entrada = nullptr;
        for (const menu::EntradaMenu& e : menu::Arbol())
            if (e.nombre && std::strcmp(e.nombre, k.item) == 0) entrada = &e;
        ASSERT_NE(entrada, nullptr);
        EXPECT_STREQ(entrada->texto, k.texto);
        ASSERT_NE(entrada->ventana, nullptr);
        EXPECT_STREQ(entrada->ventana, k.ventana);
        EXPECT_FALSE(entrada->modal);
        // Enabled without a permission test.
        for (const menu::PaseMenu& p : menu::PasesMenu()) EXPECT_STRNE(p.item, k.item);
        ASSERT_TRUE(ExisteVentana(QString::fromLatin1(k.ventana)));
        QWidget* v = VentanaPorNombre(QString::fromLatin1(k.ventana));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->objectName(), QString::fromLatin1(k.ventana));
        EXPECT_EQ(v->windowTitle(), QString::fromUtf8(k.titulo));
        v->close();
    }
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

}  // namespace
