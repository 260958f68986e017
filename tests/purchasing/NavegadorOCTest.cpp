// The purchase-order browser as anyone drives it: opened on a fixed day, the
// grouping, state, pending and kind options chosen, "Refrescar", an order
// clicked and its lines and values read, the list printed.

#include <QApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "AyudaCompras.h"
#include "purchasing/NavegadorOC.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class NavegadorOCTest : public PruebaCompras {
  protected:
    void SetUp() override {
        PruebaCompras::SetUp();
        // Seeding is skipped when the base fixture already failed fatally.
        if (HasFatalFailure()) return;
        // The template is installed here because only the print test reads it, but every test
        // shares this setup.
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLInformeNavCom.Rpt"), RutaReporte));
        // The clock is fixed at noon on 10 Jun 2024; the first test shows the default range then
        // runs from 1 Jan 2024 00:00 to 23:59:59 of that day.
        FijaAhora(QDateTime(QDate(2024, 6, 10), QTime(12, 0)));
        // 800: A1 10 x 1000 less 10 % with 19 % VAT, B2 2 x 500 without VAT;
        // A1 received 4 and the order posted.
        orden({.numero = 800, .proveedor = "N1", .destino = "D7", .colocado = "2024-03-05 09:00"});
        // Worked value, as the list shows it: 10 x 1000 = 10000, less 10 % = 9000, plus 19 % VAT =
        // 10710. B2 adds 2 x 500 = 1000, so the total is 11710.
        linea(800, 0, "A1", 10, 1000, 10, "I19", 0, 45);
        linea(800, 1, "B2", 2, 500, 0, "I0", 0, 45);
        recepcion(800, "F1", "2024-03-09 10:00", {{0, "A1", 4}});
        // 801: posted, nothing received yet; an import.
        orden({.numero = 801,
               .proveedor = "N2",
               .destino = "M1",
               .colocado = "2024-04-01 09:00",
               .nacional = 0});
        // With .nacional = 0, this is the only order the "Importados" kind selects.
        linea(801, 0, "C3", 5, 10, 0, "I0");
        // 802: still entered, placed at 23:59:30 on the last day of the range.
        orden({.numero = 802,
               .proveedor = "N1",
               .destino = "M1",
               .colocado = "2024-06-10 23:59:30",
               .estado = "IN"});
        // Priced at zero, so its value cells come out empty when clicked.
        linea(802, 0, "A1", 1, 0, 0, "I19");
        // 803: annulled; 804: without lines; 805: placed last year.
        orden({.numero = 803,
               .proveedor = "N2",
               .destino = "D7",
               .colocado = "2024-02-01 09:00",
               .estado = "AN"});
        linea(803, 0, "A1", 1, 7, 0, "I0");
        // Has no lines and never appears in the tree or in COMPAR.
        orden({.numero = 804,
               .proveedor = "N2",
               .destino = "D7",
               .colocado = "2024-02-02 09:00",
               .estado = "IN"});
        // Placed one second before the range starts, so it is excluded.
        orden({.numero = 805,
               .proveedor = "N2",
               .destino = "D7",
               .colocado = "2023-12-31 23:59:59",
               .estado = "IN"});
        linea(805, 0, "A1", 1, 7, 0, "I0");
    }
    // The tree is built on opening, so tests that seed extra orders call this only after seeding.
    NavegadorOC& abre() {
        w = std::make_unique<NavegadorOC>();
        c = std::make_unique<Conductor>(w.get());
        return *w;
    }
    // Walks the tree depth first. Each line is two spaces per ancestor, then the key, the column-0
    // text and the image index. The root is at level 0 and gets no indent, so its " Ds" is the key
    // itself.
    QStringList arbol() const {
        QStringList out;
        for (QTreeWidgetItemIterator it(w->oOc); *it; ++it) {
            int nivel = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++nivel;
            out << QString(nivel * 2, QLatin1Char(' ')) + VentanaNavegador::Clave(*it) +
                       QStringLiteral(" | ") + (*it)->text(0) + QStringLiteral(" | ") +
                       QString::number(VentanaNavegador::Imagen(*it));
        }
        return out;
    }
    // Only order nodes, whose keys begin with 'C', in tree order; grouping by destination gives
    // 800, 803, 802, 801.
    QList<qint64> ordenes() const {
        QList<qint64> out;
        for (QTreeWidgetItemIterator it(w->oOc); *it; ++it)
            if (VentanaNavegador::Clave(*it).startsWith(QLatin1Char('C')))
                out << VentanaNavegador::Numero(*it);
        return out;
    }
    // Returns the first node with that key, or nullptr.
    QTreeWidgetItem* nodo(const QString& clave) const {
        for (QTreeWidgetItemIterator it(w->oOc); *it; ++it)
            if (VentanaNavegador::Clave(*it) == clave) return *it;
        return nullptr;
    }
    // Expanding and scrolling first gives the node an on-screen rectangle to click. processEvents
    // lets the click's handling fill the list before it is read. A failed ASSERT only leaves this
    // helper.
    void clic(const QString& clave) {
        QTreeWidgetItem* n = nodo(clave);
        ASSERT_NE(n, nullptr) << clave.toStdString();
        w->oOc->expandAll();
        w->oOc->scrollToItem(n);
        QTest::mouseClick(w->oOc->viewport(), Qt::LeftButton, {}, w->oOc->visualItemRect(n).center());
        QApplication::processEvents();
    }
    // Each top-level row as its first seven columns joined by '|'.
    QStringList lista() const {
        QStringList out;
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i) {
            QStringList celdas;
            for (int k = 0; k < 7; ++k) celdas << w->ListView1->topLevelItem(i)->text(k);
            out << celdas.join(QLatin1Char('|'));
        }
        return out;
    }
    // SSCommand1 is the refresh the header calls "Refrescar"; the test fails if it cannot be
    // pressed.
    void refresca() { EXPECT_TRUE(c->pulsa(QStringLiteral("SSCommand1"))); }

    std::unique_ptr<NavegadorOC> w;
    std::unique_ptr<Conductor> c;
};

TEST_F(NavegadorOCTest, AbrePorDestinoConTodasYElDiaHastaElSegundo) {
    abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Navegador O.C."));
    EXPECT_EQ(w->xFecIni->dateTime(), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    EXPECT_EQ(w->xFecFin->dateTime(), QDateTime(QDate(2024, 6, 10), QTime(23, 59, 59)));
    EXPECT_TRUE(c->control<QRadioButton>(QStringLiteral("Option1"))->isChecked());
    EXPECT_TRUE(c->control<QRadioButton>(QStringLiteral("SSOption1"))->isChecked());
    EXPECT_FALSE(c->control<QRadioButton>(QStringLiteral("Option3"))->isChecked());
    EXPECT_FALSE(c->control<QRadioButton>(QStringLiteral("Option4"))->isChecked());
    EXPECT_FALSE(c->visible(QStringLiteral("SSFrame6")));
    EXPECT_EQ(c->texto(QStringLiteral("Option2")), QStringLiteral("Por Proveedor"));
    EXPECT_EQ(c->texto(QStringLiteral("SSOption3")), QStringLiteral("Sin Recepcionar"));
    EXPECT_EQ(c->texto(QStringLiteral("Option6")), QStringLiteral("Parciales"));
    EXPECT_EQ(c->texto(QStringLiteral("Option4")), QStringLiteral("Importados"));
    // Opening must raise no message; the last one is printed if it does.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Every state, the annulled order too and the one placed at 23:59:30 of
    // today; never an order without lines nor one of last year.
    EXPECT_EQ(arbol(), (QStringList{
                           QStringLiteral(" Ds | Destinos | 8"),
                           QStringLiteral("  AD7 | TALLER | 2"),
                           QStringLiteral("    BD7N1 | ACME LTDA | 3"),
                           QStringLiteral("      C800 | 00000800  05 mar 2024 | 3"),
                           QStringLiteral("    BD7N2 | BETA SA | 3"),
                           QStringLiteral("      C803 | 00000803  01 feb 2024 | 3"),
                           QStringLiteral("  AM1 | VOLQUETA | 1"),
                           QStringLiteral("    BM1N1 | ACME LTDA | 3"),
                           QStringLiteral("      C802 | 00000802  10 jun 2024 | 3"),
                           QStringLiteral("    BM1N2 | BETA SA | 3"),
                           QStringLiteral("      C801 | 00000801  01 abr 2024 | 3"),
                       }))
        << arbol().join(QLatin1Char('\n')).toStdString();
}

TEST_F(NavegadorOCTest, LasLineasConSuValorYElTotal) {
    abre();
    clic(QStringLiteral("C800"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Values use '.' as thousands separator, and a dash row comes before the total of 10710 +
    // 1000.
    EXPECT_EQ(lista(), (QStringList{
                           QStringLiteral("A1|FILTRO|10|4|1.000|10.710|45"),
                           QStringLiteral("B2|ACEITE|2|0|500|1.000|45"),
                           QStringLiteral("|||||__________|"),
                           QStringLiteral("|||||11.710|"),
                       }))
        << lista().join(QLatin1Char('\n')).toStdString();
    // COMPAR holds one row per order with lines, so 804 is absent.
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT NumeroDoc, Recibidas FROM COMPAR ORDER BY NumeroDoc")),
              (QStringList{QStringLiteral("800:8"), QStringLiteral("801:0"), QStringLiteral("802:0"),
                           QStringLiteral("803:0"), QStringLiteral("805:0")}));
    // A group node leaves the list as it was; a priced-at-zero order shows empty values.
    clic(QStringLiteral("AD7"));
    EXPECT_EQ(lista().size(), 4);
    clic(QStringLiteral("C802"));
    // Both the value cells and the total row are blank for a zero-priced order.
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("A1|FILTRO|1|0|||0"), QStringLiteral("|||||__________|"),
                                    QStringLiteral("||||||")}));
}

// The total keeps every unit: single precision would lose them.
TEST_F(NavegadorOCTest, ElTotalNoPierdeUnidades) {
    // 16777217 is 2^24 + 1, which single precision cannot hold. The expected total 16777217 + 1 =
    // 16777218 would come out off by a unit in float.
    orden({.numero = 806, .proveedor = "N1", .destino = "D7", .colocado = "2024-05-05 09:00"});
    linea(806, 0, "A1", 1, 16777217, 0, "I0");
    linea(806, 1, "B2", 1, 1, 0, "I0");
    abre();
    clic(QStringLiteral("C806"));
    EXPECT_EQ(lista().last(), QStringLiteral("|||||16.777.218|"));
}

// Grouping by supplier puts suppliers at level 1 and destinations under them. The level-2 keys
// stay "B" + destination + supplier, as in the destination grouping.
TEST_F(NavegadorOCTest, PorProveedorConLaImagenDeSuPrimerDestino) {
    abre();
    c->pulsa(QStringLiteral("Option2"));
    refresca();
    EXPECT_EQ(arbol(), (QStringList{
                           QStringLiteral(" Ds | Proveedores | 8"),
                           QStringLiteral("  AN1 | ACME LTDA | 2"),
                           QStringLiteral("    BD7N1 | TALLER | 3"),
                           QStringLiteral("      C800 | 00000800  05 mar 2024 | 3"),
                           QStringLiteral("    BM1N1 | VOLQUETA | 3"),
                           QStringLiteral("      C802 | 00000802  10 jun 2024 | 3"),
                           QStringLiteral("  AN2 | BETA SA | 2"),
                           QStringLiteral("    BD7N2 | TALLER | 3"),
                           QStringLiteral("      C803 | 00000803  01 feb 2024 | 3"),
                           QStringLiteral("    BM1N2 | VOLQUETA | 3"),
                           QStringLiteral("      C801 | 00000801  01 abr 2024 | 3"),
                       }))
        << arbol().join(QLatin1Char('\n')).toStdString();
}

TEST_F(NavegadorOCTest, EstadosPendientesYClases) {
    abre();
    // The rows run in order on one window, so earlier choices stay set. An empty pending or kind
    // string presses nothing.
    const struct {
        const char* estado;
        const char* pendiente;  // "" leaves the frame alone
        const char* clase;      // "" none chosen
        QList<qint64> ordenes;
    } casos[] = {
        {"SSOption3", "", "", {802}},
        {"SSOption2", "", "", {800, 801}},            // "Totales" chosen with it
        {"SSOption2", "Option6", "", {800}},          // something pending after a reception
        {"SSOption1", "", "", {800, 803, 802, 801}},  // the frame's choice no longer counts
        {"SSOption1", "", "Option4", {801}},
        {"SSOption1", "", "Option3", {800, 803, 802}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.estado) + k.pendiente + k.clase);
        c->pulsa(QString::fromLatin1(k.estado));
        // Each empty string is tested by its first character being the terminator.
        if (*k.pendiente) c->pulsa(QString::fromLatin1(k.pendiente));
        if (*k.clase) c->pulsa(QString::fromLatin1(k.clase));
        refresca();
        EXPECT_EQ(ordenes(), k.ordenes);
    }
    // Showing the frame again checks Option5, even though Option6 was pressed during the loop.
    c->pulsa(QStringLiteral("SSOption2"));
    EXPECT_TRUE(c->visible(QStringLiteral("SSFrame6")));
    EXPECT_TRUE(c->control<QRadioButton>(QStringLiteral("Option5"))->isChecked());
    c->pulsa(QStringLiteral("SSOption3"));
    EXPECT_FALSE(c->visible(QStringLiteral("SSFrame6")));
}

// "Refrescar" makes the pending quantities again: a reception recorded since
// the opening counts.
TEST_F(NavegadorOCTest, UnaRecepcionTrasAbrirCuentaAlRefrescar) {
    abre();
    c->pulsa(QStringLiteral("SSOption2"));
    c->pulsa(QStringLiteral("Option6"));
    refresca();
    EXPECT_EQ(ordenes(), QList<qint64>{800});
    // This reception is recorded after the window opened. Only the next refresh counts it, and it
    // rewrites 801's row in COMPAR.
    recepcion(801, "F9", "2024-06-01 10:00", {{0, "C3", 2}});
    refresca();
    EXPECT_EQ(ordenes(), (QList<qint64>{800, 801}));
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Recibidas FROM COMPAR WHERE NumeroDoc = 801")),
              QStringList{QStringLiteral("3")});
}

TEST_F(NavegadorOCTest, SinDatosLoDiceYPorProveedorDejaLaRaiz) {
    abre();
    // No order was placed in this 2020 range.
    c->control<QDateTimeEdit>(QStringLiteral("xFecIni"))
        ->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    c->control<QDateTimeEdit>(QStringLiteral("xFecFin"))
        ->setDateTime(QDateTime(QDate(2020, 1, 2), QTime(0, 0)));
    // Cleared so that only the refresh's message is compared.
    mensajes.limpia();
    refresca();
    EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("No hay Datos Para Mostrar")});
    // Grouped by destination the tree is left empty; grouped by supplier the root alone stays.
    EXPECT_TRUE(arbol().isEmpty());
    c->pulsa(QStringLiteral("Option2"));
    refresca();
    EXPECT_EQ(arbol(), QStringList{QStringLiteral(" Ds | Proveedores | 8")});
    // The busy cursor must not be left on after an empty refresh.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Two destinations with one description: a node each, by description then code.
TEST_F(NavegadorOCTest, DosDestinosConLaMismaDescripcion) {
    // D9 shares the description TALLER with D7. D7 sorts first by code, and inside D7N1, C808
    // follows C800 by placement date.
    db().ejecuta(QStringLiteral(
        "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('D9', 'TALLER', 'MQ')"));
    orden({.numero = 807, .proveedor = "N1", .destino = "D9", .colocado = "2024-03-04 09:00"});
    linea(807, 0, "A1", 1, 1, 0, "I0");
    orden({.numero = 808, .proveedor = "N1", .destino = "D7", .colocado = "2024-03-06 09:00"});
    linea(808, 0, "A1", 1, 1, 0, "I0");
    abre();
    // Only the first nine lines are compared, enough to show D9 as a node of its own.
    EXPECT_EQ(arbol().mid(0, 9), (QStringList{
                                     QStringLiteral(" Ds | Destinos | 8"),
                                     QStringLiteral("  AD7 | TALLER | 2"),
                                     QStringLiteral("    BD7N1 | ACME LTDA | 3"),
                                     QStringLiteral("      C800 | 00000800  05 mar 2024 | 3"),
                                     QStringLiteral("      C808 | 00000808  06 mar 2024 | 3"),
                                     QStringLiteral("    BD7N2 | BETA SA | 3"),
                                     QStringLiteral("      C803 | 00000803  01 feb 2024 | 3"),
                                     QStringLiteral("  AD9 | TALLER | 1"),
                                     QStringLiteral("    BD9N1 | ACME LTDA | 3"),
                                 }))
        << arbol().join(QLatin1Char('\n')).toStdString();
}

TEST_F(NavegadorOCTest, ImprimeEnCualquierAgrupacion) {
    abre();
    // Both groupings print with the same state option, and both dump INFNAVCOM against the same
    // reference file. So the table contents must not depend on the grouping.
    for (const char* agrupacion : {"Option1", "Option2"}) {
        SCOPED_TRACE(agrupacion);
        c->pulsa(QString::fromLatin1(agrupacion));
        c->pulsa(QStringLiteral("SSOption3"));
        EXPECT_TRUE(c->pulsa(QStringLiteral("SSCommand2")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        const QString t = VolcadoTabla(db(), QStringLiteral("INFNAVCOM"), QStringLiteral("NumeroDoc"));
        EXPECT_EQ(t.toStdString(), Referencia(QStringLiteral("infnavcom.txt"), t).toStdString());
        EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLInformeNavCom.Rpt"));
        const QString pdf = salida.texto();
        // The range line is the default range written with its month names in full.
        for (const char* s : {"Ordenes de Compra", "Colocadas desde 01 enero 2024 hasta 10 junio 2024", "802",
                              "ACME LTDA", "VOLQUETA"})
            EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s << "\n" << pdf.toStdString();
    }
}

}  // namespace
