// "Colocaciones" as a buyer uses it: the quotation comparison tree with its
// texts, keys, pictures and filters, the popup a node click brings up, the
// marks for the request for quotation and its print, the load from the
// settings file, and the buttons that open other windows or close it.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "PruebaColocaciones.h"
#include "app/Menu.h"
#include "catalog/Catalogo.h"
#include "catalog/ConsultaExistencias.h"
#include "catalog/Equivalencias.h"
#include "comun/ControlReporte.h"
#include "platform/Clave.h"
#include "platform/Reporte.h"
#include "purchasing/Cotizaciones.h"
#include "requisitions/Requisiciones.h"
#include "suppliers/Proveedores.h"
#include "support/Concurrencia.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The short month names the tree shows, as the program's language writes them.
QString Fecha(const QDate& d) { return QLocale(QLocale::Spanish).toString(d, QStringLiteral("dd-MMM-yyyy")); }

// Fixture for the placement window's tree tests. It inherits all seeding, opening and lookup
// helpers from PruebaColocaciones and adds only a requisition-key filter.
class ColocacionesTest : public PruebaColocaciones {
  protected:
    // Keeps only the keys that begin with "AA", in tree order. These are the requisition nodes.
    // Filter tests can compare them without the root, user, destination, item and quotation keys
    // around them.
    QStringList requisiciones() const {
        QStringList k;
        for (const QString& c : claves())
            if (c.startsWith(QLatin1String("AA"))) k << c;
        return k;
    }
};

// The requisition's only lines are in states IN and CO, so no line reaches the tree. A quotation
// for A1 exists but does not bring one in. The tree is left with its "Usuarios" root alone,
// showing picture 10. No message may come up.
TEST_F(ColocacionesTest, SinLineasAutorizadasSoloLaRaiz) {
    rq({.numero = 45, .lineas = {{"A1", 2, "IN"}, {"B2", 3, "CO"}}});
    cotizacion("A1", "N1", "Q-1", 100, 3);
    abre();
    // claves() lists every node key in tree order. A single entry proves nothing was hung under
    // the root.
    EXPECT_EQ(claves(), QStringList{QStringLiteral("Usuarios")});
    QTreeWidgetItem* raiz = w()->oCotiza->topLevelItem(0);
    EXPECT_EQ(raiz->text(0), QStringLiteral("Usuarios"));
    EXPECT_EQ(ImagenNodo(raiz), 10);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// Seeds three requisitions for two users and two quotations for A1. It then checks each node's
// key, text and picture, the marks, and the values stored beside the texts.
TEST_F(ColocacionesTest, TextosClavesEImagenesDeCadaNivel) {
    // The line for C3 is in state IN, so BB45C3 must be absent from the expected keys. The AU line
    // and the line with no state both appear. "PARA YA" is the line's note and shows as the last
    // field of the item text.
    rq({.numero = 45, .lineas = {{"A1", 1234.5, "AU", "PARA YA"}, {"B2", 10}, {"C3", 4, "IN"}}});
    rq({.numero = 44,
        .fecha = QDateTime(hoy().addDays(-1), QTime(0, 0)),
        .observaciones = "",
        .lineas = {{"C3", 3}}});
    // A second user and destination give a second "DD" branch. Its type IMPORTACION shows in the
    // requisition text instead of NACIONAL.
    rq({.numero = 50, .usuario = "luis", .destino = "M1", .tipo = "IMPORTACION", .lineas = {{"A1", 7}}});
    // The quotation valid until today (offset 0) stays live. The one with offset -1 expired
    // yesterday. This difference drives the marks and pictures checked below: 1 for live, 2 for
    // expired.
    cotizacion("A1", "N1", "Q-1", 1234.6, 0, {5});
    cotizacion("A1", "N2", "Q-9", 800, -1, {12});
    abre();

    // Keys encode the path. "DD" + user + destination, "AA" + number, "BB" + number + item, and
    // "CC" + number + item + NIT. Under ana, requisition 44 comes before 45. Each item lists one
    // child per supplier, with N1 before N2.
    EXPECT_EQ(claves(), (QStringList{"Usuarios", "ana", "DDanaD7", "AA44", "BB44C3", "AA45", "BB45A1",
                                     "CC45A1N1", "CC45A1N2", "BB45B2", "luis", "DDluisM1", "AA50", "BB50A1",
                                     "CC50A1N1", "CC50A1N2"}));
    struct Caso {
        const char* clave;
        QString texto;
        int imagen;
    };
    // The validity date of each quotation closes its text. Offset 0 gives today and offset -1
    // gives yesterday, both written with Fecha's Spanish short months.
    const QString vence = Fecha(hoy());
    const QString vencio = Fecha(hoy().addDays(-1));
    // Worked texts follow. The number is zero-padded to ten digits (45 → "0000000045"). The
    // quantity 1234.5 is written "1.234,50" and the quote price 1234.6 rounds to "$1.235". The
    // quote count "02" counts both suppliers. Requisition 44 has empty observations, so its text
    // ends in ", " and takes picture 6. The URGENTE one takes picture 5.
    const Caso casos[] = {
        {"ana", QStringLiteral("ANA PEREZ"), 3},
        {"DDanaD7", QStringLiteral("D7          TALLER"), 4},
        {"AA45", QStringLiteral("0000000045, ") + Fecha(hoy()) + QStringLiteral(", NACIONAL, URGENTE"), 5},
        {"AA44", QStringLiteral("0000000044, ") + Fecha(hoy().addDays(-1)) + QStringLiteral(", NACIONAL, "),
         6},
        {"BB45A1",
         QStringLiteral("A1          , FILTRO, Pedidos ==>1.234,50, No Cotizaciones => 02, , , PARA YA"), 8},
        {"BB44C3", QStringLiteral("C3          , PERNO, Pedidos ==>3,00, No Cotizaciones => 00, , , "), 8},
        {"CC45A1N1", QStringLiteral("N1             , Q-1            , ACME LTDA, $1.235, Dcto 5%, ") + vence,
         1},
        {"CC45A1N2", QStringLiteral("N2             , Q-9            , BETA SA, $800, Dcto 12%, ") + vencio,
         2},
        {"DDluisM1", QStringLiteral("M1          VOLQUETA"), 4},
        {"AA50", QStringLiteral("0000000050, ") + Fecha(hoy()) + QStringLiteral(", IMPORTACION, URGENTE"), 5},
    };
    // SCOPED_TRACE tags each failure with the key. ASSERT_NE stops just this case when a node is
    // missing, before it is dereferenced.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.clave);
        QTreeWidgetItem* n = nodo(QString::fromLatin1(k.clave));
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->text(0), k.texto);
        EXPECT_EQ(ImagenNodo(n), k.imagen);
    }
    // Marks: items unmarked, quotations live or not; values kept beside the texts.
    EXPECT_FALSE(marca(nodo(QStringLiteral("BB45A1"))));
    // A quotation node's mark reflects whether it is still live, not a user choice. The live N1 is
    // marked and the expired N2 is not.
    EXPECT_TRUE(marca(nodo(QStringLiteral("CC45A1N1"))));
    EXPECT_FALSE(marca(nodo(QStringLiteral("CC45A1N2"))));
    QTreeWidgetItem* q = nodo(QStringLiteral("CC45A1N2"));
    // Each node keeps the requisition number, item, NIT, quotation number and quantity under
    // Colocaciones' custom data roles. Later actions read these instead of parsing the display
    // text.
    EXPECT_EQ(q->data(0, Colocaciones::kRolNumero).toLongLong(), 45);
    EXPECT_EQ(q->data(0, Colocaciones::kRolItem).toString(), QStringLiteral("A1"));
    EXPECT_EQ(q->data(0, Colocaciones::kRolNit).toString(), QStringLiteral("N2"));
    EXPECT_EQ(q->data(0, Colocaciones::kRolCotizacion).toString(), QStringLiteral("Q-9"));
    // The quantity is stored as the raw double 1234.5, not the formatted "1.234,50" shown in the
    // text.
    EXPECT_DOUBLE_EQ(nodo(QStringLiteral("BB45A1"))->data(0, Colocaciones::kRolCantidad).toDouble(), 1234.5);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// Recent while fewer than 720 minutes lie between the process moment and
// today's midnight.
TEST_F(ColocacionesTest, ImagenDeLaRequisicionPorSuFecha) {
    // Each case pairs a requisition date with the picture expected under the 720-minute rule.
    struct Caso {
        QDateTime fecha;
        int imagen;
    };
    // Worked boundaries, with today's midnight as reference. Today 00:00 and 09:00 give 0 minutes
    // or less, so picture 5. Yesterday 12:01 is 719 minutes before, so still 5. Yesterday 12:00 is
    // exactly 720, so 6. Yesterday 00:00 and 40 days back are well past, so 6.
    const Caso casos[] = {
        {QDateTime(hoy(), QTime(0, 0)), 5},
        {QDateTime(hoy(), QTime(9, 0)), 5},
        {QDateTime(hoy().addDays(-1), QTime(12, 1)), 5},
        {QDateTime(hoy().addDays(-1), QTime(12, 0)), 6},
        {QDateTime(hoy().addDays(-1), QTime(0, 0)), 6},
        {QDateTime(hoy().addDays(-40), QTime(0, 0)), 6},
    };
    // Numbers run from 60 in the same order as the cases. The second loop rebuilds each key as
    // "AA" + n to find the matching node.
    qint64 n = 60;
    for (const Caso& k : casos) rq({.numero = n++, .fecha = k.fecha, .lineas = {{"A1"}}});
    abre();
    n = 60;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.fecha.toString(Qt::ISODate).toStdString());
        QTreeWidgetItem* r = nodo(QStringLiteral("AA%1").arg(n++));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(ImagenNodo(r), k.imagen);
    }
}

// Checks which quotations become "CC" nodes: one per requisition, item and supplier. Quotations
// without a discount band or with an unknown VAT code are left out.
TEST_F(ColocacionesTest, CotizacionesQueElArbolMuestraYLasQueNo) {
    rq({.numero = 45, .lineas = {{"A1"}, {"B2"}, {"C3"}}});
    rq({.numero = 46, .lineas = {{"A1"}}});
    cotizacion("A1", "N1", "Q-1", 100, 5, {5, 10});   // two bands: one node, the first band's discount
    cotizacion("A1", "N1", "Q-2", 90, 5, {7});        // a second number of the same supplier: no second node
    cotizacion("B2", "N2", "Q-3", 50, 5, {});         // no band: not shown
    cotizacion("B2", "N1", "Q-4", 50, 5, {1}, "XX");  // VAT code without row: not shown
    cotizacion("C3", "N9", "Q-5", 20, 5, {0});        // supplier not on file: empty name
    abre();
    QStringList cc;
    for (const QString& k : claves())
        if (k.startsWith(QLatin1String("CC"))) cc << k;
    // Only three quotation nodes appear. CC45A1N1 merges Q-1 and Q-2 and shows Q-1. CC45C3N9
    // stands for the unknown supplier. CC46A1N1 shows that the same A1 quotation is repeated under
    // every requisition that asks for A1.
    EXPECT_EQ(cc, (QStringList{"CC45A1N1", "CC45C3N9", "CC46A1N1"}));
    EXPECT_TRUE(nodo(QStringLiteral("CC45A1N1"))
                    ->text(0)
                    .contains(QStringLiteral(", Q-1            , ACME LTDA, $100, Dcto 5%, ")));
    // The second number of the same supplier adds no child node under the first.
    EXPECT_EQ(nodo(QStringLiteral("CC45A1N1"))->childCount(), 0);
    EXPECT_TRUE(nodo(QStringLiteral("CC45C3N9"))
                    ->text(0)
                    .startsWith(QStringLiteral("N9             , Q-5            , , $20, Dcto 0%, ")));
    // With both B2 quotations excluded, the item node has no children at all.
    EXPECT_EQ(nodo(QStringLiteral("BB45B2"))->childCount(), 0);
}

// Filters are read only on refresh. Each case sets one combo, checks the tree is unchanged,
// refreshes, and compares the remaining requisition keys.
TEST_F(ColocacionesTest, LosFiltrosActuanAlRefrescar) {
    rq({.numero = 45, .usuario = "ana", .prioridad = 1, .tipo = "NACIONAL", .lineas = {{"A1"}}});
    rq({.numero = 46,
        .usuario = "luis",
        .destino = "M1",
        .prioridad = 2,
        .tipo = "IMPORTACION",
        .lineas = {{"B2"}}});
    rq({.numero = 48, .usuario = "luis", .prioridad = 0, .tipo = "NACIONAL", .lineas = {{"C3"}}});
    rq({.numero = 49, .usuario = "o'brien", .lineas = {{"C3"}}});
    abre();
    // Tree order groups by user and then destination. ana (45), luis under the default destination
    // (48), luis under M1 (46), then o'brien (49).
    const QStringList todas{"AA45", "AA48", "AA46", "AA49"};
    ASSERT_EQ(requisiciones(), todas);

    struct Caso {
        const char* combo;
        QString texto;
        QStringList esperadas;
    };
    const Caso casos[] = {
        {"Combo1", QStringLiteral("REPUESTOS"), {"AA45", "AA48", "AA49"}},
        {"Combo2", QStringLiteral("luis"), {"AA48", "AA46"}},
        {"Combo4", QStringLiteral("2 - Alta"), {"AA46"}},
        {"Combo4", QStringLiteral("Urgente"), {"AA48"}},
        {"Combo5", QStringLiteral("IMPORTACION"), {"AA46"}},
        {"Combo2", QStringLiteral("todos"), {}},
        {"Combo2", QStringLiteral("o'brien"), {"AA49"}},
        {"Combo1", QStringLiteral("O'RING"), {}},
        {"Combo1", QStringLiteral("TODOS"), todas},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        for (const char* f : {"Combo1", "Combo2", "Combo4", "Combo5"})
            c().control<QComboBox>(QString::fromLatin1(f))->setEditText(QStringLiteral("TODOS"));
        c().control<QComboBox>(QString::fromLatin1(k.combo))->setEditText(k.texto);
        // Nothing changes until "Refrescar".
        EXPECT_EQ(requisiciones(), todas);
        // The refresh rebuilds the tree from the database with the current filter texts.
        refresca();
        EXPECT_EQ(requisiciones(), k.esperadas);
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        refresca();
        // Resetting the combos and refreshing again leaves the next case starting from the full
        // tree.
        for (const char* f : {"Combo1", "Combo2", "Combo4", "Combo5"})
            c().control<QComboBox>(QString::fromLatin1(f))->setEditText(QStringLiteral("TODOS"));
        refresca();
    }
}

// A query failure during refresh must clear the tree back to its root. It must show the reason
// instead of leaving stale nodes.
TEST_F(ColocacionesTest, UnaConsultaQueFallaMuestraLaRazonYDejaLaRaiz) {
    rq({.numero = 45, .lineas = {{"A1"}}});
    abre();
    ASSERT_NE(nodo(QStringLiteral("BB45A1")), nullptr);
    // Dropping the view the tree reads makes the next refresh's query fail on purpose.
    db().ejecuta(QStringLiteral("DROP VIEW CREQUISICIONES"));
    refresca();
    EXPECT_EQ(claves(), QStringList{QStringLiteral("Usuarios")});
    ASSERT_EQ(mensajes.cuenta(), 1);
    // Exactly one message comes up, titled "Error de Datos". Its text names the requisitions,
    // matched case-insensitively.
    EXPECT_EQ(mensajes.mostrados.first().titulo, QStringLiteral("Error de Datos"));
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("requisiciones"), Qt::CaseInsensitive))
        << mensajes.ultimo().toStdString();
}

// A popup comes up only for item ("BB") and quotation ("CC") nodes. Which entries it shows depends
// on the node and on the profile's PuedeComprar right.
TEST_F(ColocacionesTest, ElPopupSegunElNodoYElDerecho) {
    rq({.numero = 45, .lineas = {{"A1"}}});
    cotizacion("A1", "N1", "Q-1", 100, 0);
    cotizacion("A1", "N2", "Q-2", 100, -1);
    // Profile SIN has no Acceso row at all. Profile NO has a row with Acceso 0. Both must be
    // denied "accept" just as a missing right would be.
    db().ejecutaScript(QStringLiteral(
        "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('SIN', 'Sin fila'), ('NO', 'Negado');"
        "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('NO', 0, 'PuedeComprar', 0, "
        "1);"));
    abre();
    struct Caso {
        const char* perfil;
        const char* clave;
        bool popup;
        bool cotizar;
        bool aceptar;
    };
    // Worked cases. A live quotation (offset 0) offers accept (ocot[2]) only to ADMIN, never
    // quote. An expired one (offset -1) and an item node offer quote (ocot[1]) and not accept.
    // Requisition, destination, user and root nodes bring no popup.
    const Caso casos[] = {
        {"ADMIN", "CC45A1N1", true, false, true},   {"SIN", "CC45A1N1", true, false, false},
        {"NO", "CC45A1N1", true, false, false},     {"ADMIN", "CC45A1N2", true, true, false},
        {"ADMIN", "BB45A1", true, true, false},     {"ADMIN", "AA45", false, false, false},
        {"ADMIN", "DDanaD7", false, false, false},  {"ADMIN", "ana", false, false, false},
        {"ADMIN", "Usuarios", false, false, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.perfil) + " " + k.clave);
        Perfil = QString::fromLatin1(k.perfil);
        clic(QString::fromLatin1(k.clave));
        EXPECT_EQ(w()->omenu->isVisible(), k.popup);
        if (k.popup) {
            // Entries 3, 5, 6 and 7 appear in every popup whatever the node or profile.
            EXPECT_EQ(w()->ocot[1]->isVisible(), k.cotizar);
            EXPECT_EQ(w()->ocot[2]->isVisible(), k.aceptar);
            for (int i : {3, 5, 6, 7}) EXPECT_TRUE(w()->ocot[i]->isVisible()) << i;
            // The annulment is offered on item nodes only.
            EXPECT_EQ(w()->ocot[4]->isVisible(), QLatin1String(k.clave).startsWith(QLatin1String("BB")));
        }
        // The popup is hidden by hand so the next case's visibility check starts from a closed
        // popup.
        w()->omenu->hide();
    }
}

// A click on an item node toggles its mark and shows the popup. Picture 11 means marked and 8
// means unmarked.
TEST_F(ColocacionesTest, ElClicMarcaYDesmarcaElItem) {
    rq({.numero = 45, .lineas = {{"A1"}}});
    abre();
    const QString bb = QStringLiteral("BB45A1");
    clic(bb);
    EXPECT_TRUE(marca(nodo(bb)));
    EXPECT_EQ(ImagenNodo(nodo(bb)), 11);
    // The popup dismissed with "Salir": the mark stays.
    ASSERT_TRUE(c().pulsa(QStringLiteral("ocot(7)")));
    EXPECT_TRUE(marca(nodo(bb)));
    // A second click on the same item takes the mark off and restores picture 8.
    clic(bb);
    EXPECT_FALSE(marca(nodo(bb)));
    EXPECT_EQ(ImagenNodo(nodo(bb)), 8);
}

// Entry 3 of the popup marks every item of the clicked node's requisition, and entry 5 unmarks
// them. Other requisitions are left alone.
TEST_F(ColocacionesTest, MarcarYDesmarcarTodaLaRequisicion) {
    rq({.numero = 45, .lineas = {{"A1"}, {"B2"}, {"C3"}}});
    rq({.numero = 46, .lineas = {{"A1"}}});
    cotizacion("A1", "N1", "Q-1", 100, 3);
    abre();
    const QStringList de45{"BB45A1", "BB45B2", "BB45C3"};
    // Clicking BB45B2 and choosing entry 3 marks A1, B2 and C3 of requisition 45. Marked this way
    // they show picture 5, not the single-click 11.
    elige(QStringLiteral("BB45B2"), 3);
    for (const QString& k : de45) {
        EXPECT_TRUE(marca(nodo(k))) << k.toStdString();
        EXPECT_EQ(ImagenNodo(nodo(k)), 5) << k.toStdString();
    }
    EXPECT_FALSE(marca(nodo(QStringLiteral("BB46A1"))));
    EXPECT_EQ(ImagenNodo(nodo(QStringLiteral("BB46A1"))), 8);
    // From a quotation node: its own requisition.
    elige(QStringLiteral("CC46A1N1"), 3);
    EXPECT_TRUE(marca(nodo(QStringLiteral("BB46A1"))));
    // Entry 5 from a quotation under 45 unmarks all of 45 but leaves BB46A1 marked.
    elige(QStringLiteral("CC45A1N1"), 5);
    for (const QString& k : de45) {
        EXPECT_FALSE(marca(nodo(k))) << k.toStdString();
        EXPECT_EQ(ImagenNodo(nodo(k)), 8) << k.toStdString();
    }
    EXPECT_TRUE(marca(nodo(QStringLiteral("BB46A1"))));
    EXPECT_TRUE(marca(nodo(QStringLiteral("CC45A1N1"))));  // a quotation's liveness is no mark
    // Every refresh clears the marks.
    refresca();
    EXPECT_FALSE(marca(nodo(QStringLiteral("BB46A1"))));
    EXPECT_EQ(ImagenNodo(nodo(QStringLiteral("BB46A1"))), 8);
}

// Fixture for the print button. It adds a report template and a PDF capture on top of the tree
// fixture.
class ImpresionTest : public ColocacionesTest {
  protected:
    void SetUp() override {
        ColocacionesTest::SetUp();
        // HasFatalFailure stops SetUp when the base fixture's setup already failed, so nothing is
        // built on a half-made fixture.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLFormatoCotizacion.Rpt"), RutaReporte));
        // The report's output is captured in a PDF inside the test folder, and its text is read
        // back for checks.
        salida = std::make_unique<SalidaPdf>(carpeta() + QStringLiteral("/cotizacion.pdf"));
    }
    // The PDF capture is released before the base fixture tears down.
    void TearDown() override {
        salida.reset();
        ColocacionesTest::TearDown();
    }
    // Reads the print list table as "item:quantity:requisition" strings, sorted by item, for
    // direct comparison.
    QStringList formato() {
        QStringList out;
        Consulta rs = db().consulta(QStringLiteral(
            "SELECT CodigoItem, Cantidad, Requisicion FROM FormatoPedido ORDER BY CodigoItem"));
        while (rs.next())
            out << QStringLiteral("%1:%2:%3")
                       .arg(rs.texto(QStringLiteral("CodigoItem")).trimmed(),
                            TextoNumero(rs.numero(QStringLiteral("Cantidad"))), rs.value(2).toString());
        return out;
    }
    // Owns the PDF capture for the test's duration.
    std::unique_ptr<SalidaPdf> salida;
};

// Marks A1 in requisitions 45 and 49. The print list must merge them into one row carrying the
// summed quantity and the first requisition number.
TEST_F(ImpresionTest, UnItemEnDosRequisicionesEsUnaFila) {
    rq({.numero = 45, .lineas = {{"A1", 1234.5}, {"B2", 3}}});
    rq({.numero = 49, .lineas = {{"A1", 10}}});
    cotizacion("A1", "N1", "Q-1", 100, 3);
    abre();
    // Each click marks one item node. The CC45A1N1 assertion only confirms the quotation behind it
    // is live.
    clic(QStringLiteral("BB45A1"));
    clic(QStringLiteral("BB49A1"));
    ASSERT_TRUE(marca(nodo(QStringLiteral("CC45A1N1"))));
    ASSERT_TRUE(c().pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Worked: 1234.5 + 10 = 1244.5 on a single A1 row, tagged with requisition 45.
    EXPECT_EQ(formato(), QStringList{QStringLiteral("A1:1244.5:45")});
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLFormatoCotizacion.Rpt"));
    const QString pdf = salida->texto();
    EXPECT_TRUE(pdf.contains(QStringLiteral("FILTRO"))) << pdf.toStdString();
    // The PDF prints the sum as "1.244,50" in the program's number format. B2 (ACEITE) was never
    // marked and must not appear.
    EXPECT_TRUE(pdf.contains(QStringLiteral("1.244,50"))) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("ACEITE"))) << pdf.toStdString();

    // A second print empties the list first: only what is marked now.
    clic(QStringLiteral("BB45A1"));
    // The click before this unmarked BB45A1, so only 49's A1 remains. The table is emptied before
    // filling, so the old row from 45 must be gone.
    ASSERT_TRUE(c().pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(formato(), QStringList{QStringLiteral("A1:10:49")});
}

// With nothing marked the print still runs without a message. The table is empty and the report
// prints its empty-list line.
TEST_F(ImpresionTest, SinMarcasElReporteSaleVacio) {
    rq({.numero = 45, .lineas = {{"A1", 2}}});
    cotizacion("A1", "N1", "Q-1", 100, 3);
    abre();
    ASSERT_TRUE(c().pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_TRUE(formato().isEmpty());
    EXPECT_TRUE(salida->texto().contains(QStringLiteral("No hay items marcados para cotizar")));
}

// Two buyers printing at once each print their own list.
TEST_F(ImpresionTest, CadaConexionTieneSuPropiaLista) {
    // Two database connections run steps in parallel. Each fills FormatoPedido through its own
    // store and then reads the table back.
    Concurrencia con(2, db());
    // Builds a step that fills one row, for requisition 45, with the given item and quantity on
    // the connection it runs on.
    const auto llena = [](const char* item, double cantidad) {
        return [=](Db& d) {
            ColocacionesStore(d).LlenaFormatoPedido({{QString::fromLatin1(item), cantidad, 45}});
        };
    };
    con.paso(0, QStringLiteral("llena A"), llena("A1", 2));
    con.paso(1, QStringLiteral("llena B"), llena("B2", 3));
    // The barrier waits until both fills have finished before either connection reads. Each read
    // therefore happens after the other connection has written.
    con.barrera();
    // Each step writes only its own slot, so the two reads never touch the same list.
    QStringList vistas[2];
    for (int i = 0; i < 2; ++i)
        con.paso(i, QStringLiteral("lee %1").arg(i), [&vistas, i](Db& d) {
            for (const QVariantList& f :
                 d.filas(QStringLiteral("SELECT CodigoItem, Cantidad FROM FormatoPedido")))
                vistas[i] << f.value(0).toString().trimmed() + QLatin1Char(':') +
                                 TextoNumero(f.value(1).toDouble());
        });
    con.barrera();
    EXPECT_TRUE(con.error(QStringLiteral("llena A")).isEmpty())
        << con.error(QStringLiteral("llena A")).toStdString();
    EXPECT_TRUE(con.error(QStringLiteral("llena B")).isEmpty())
        << con.error(QStringLiteral("llena B")).toStdString();
    // Each connection sees only the row it wrote (A1:2 on the first, B2:3 on the second), so the
    // table's contents are per connection.
    EXPECT_EQ(vistas[0], QStringList{QStringLiteral("A1:2")});
    EXPECT_EQ(vistas[1], QStringList{QStringLiteral("B2:3")});
}

// Opening the window fills the filter and type combos from the settings file. It also sets default
// dates, payment term and exchange rate, and builds the tabs and the order table.
TEST_F(ColocacionesTest, LaCargaLeeLasListasDelSetup) {
    rq({.numero = 45, .lineas = {{"A1"}}});
    abre();
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    const auto entradas = [this](const char* nombre) {
        QStringList e;
        auto* combo = c().control<QComboBox>(QString::fromLatin1(nombre));
        for (int i = 0; i < combo->count(); ++i) e << combo->itemText(i);
        return e;
    };
    // Combo entries are checked in the file's order. Combo4's entries carry both priority number
    // and name.
    EXPECT_EQ(entradas("Combo1"), (QStringList{"REPUESTOS", "LUBRICANTES"}));
    EXPECT_EQ(entradas("Combo2"), (QStringList{"admin", "ana", "luis"}));
    EXPECT_EQ(entradas("Combo5"), (QStringList{"NACIONAL", "IMPORTACION"}));
    EXPECT_EQ(entradas("Combo4"), (QStringList{"1 - Baja", "2 - Alta"}));
    EXPECT_EQ(entradas("Combo3"), (QStringList{"NACIONAL", "IMPORTADA"}));
    for (const char* f : {"Combo1", "Combo2", "Combo4", "Combo5"})
        EXPECT_EQ(c().control<QComboBox>(QString::fromLatin1(f))->currentText(), QStringLiteral("TODOS"))
            << f;
    EXPECT_EQ(c().control<QComboBox>(QStringLiteral("Combo3"))->currentText(), QStringLiteral("NACIONAL"));
    const QString hoyTexto = TextoFechaCampo(QDateTime(hoy(), QTime(0, 0)));
    EXPECT_EQ(c().texto(QStringLiteral("oFecreq")), hoyTexto);
    EXPECT_EQ(c().texto(QStringLiteral("oFechaCotizacion")), hoyTexto);
    EXPECT_EQ(c().texto(QStringLiteral("oFormaPago")), QStringLiteral("CREDITO"));
    EXPECT_EQ(c().texto(QStringLiteral("oTrm")), QStringLiteral("0"));
    // oPasaNit's text equals its own name, and both carrier boxes are hidden.
    EXPECT_EQ(c().texto(QStringLiteral("oPasaNit")), QStringLiteral("oPasaNit"));
    EXPECT_FALSE(c().visible(QStringLiteral("oPasaNit")));
    EXPECT_FALSE(c().visible(QStringLiteral("oPasaCot")));
    // The three tab captions are checked exactly, including the trailing space of "Colocaciones ".
    auto* tabs = c().control<QTabWidget>(QStringLiteral("SSTab1"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Cotizaciones"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Colocaciones "));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Orden de Compra"));
    EXPECT_EQ(w()->oOrdenes->columnCount(), 7);
    EXPECT_FALSE(w()->OrdenIniciada);
    // The third tab puts the cursor in "Fecha Requerida".
    tabs->setCurrentIndex(2);
    // Focus moves only after the event loop runs the tab-change handling, so the events are
    // flushed before checking.
    QApplication::processEvents();
    EXPECT_EQ(c().foco(), c().control(QStringLiteral("oFecreq")));
}

// Each setup section the window needs and the file lacks raises its own "Error al Cargar Archivo
// de setup" message.
TEST_F(ColocacionesTest, CadaSeccionQueFaltaUnMensaje) {
    struct Caso {
        QString setup;
        int mensajes;
    };
    // A file with two sections gives 1 message. A file with only an unrelated section gives 3, one
    // per missing section.
    const Caso casos[] = {
        {QStringLiteral("[TIPOSREQ]\nNACIONAL\n[TIPOS]\nNACIONAL\n"), 1},
        {QStringLiteral("[OTRA]\nX\n"), 3},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.setup.toStdString());
        // The settings file is rewritten before every open, so each case loads only its own text.
        EscribeSetup(k.setup);
        mensajes.limpia();
        abre();
        EXPECT_EQ(mensajes.cuenta(), k.mensajes);
        for (const QString& t : mensajes.textos())
            EXPECT_TRUE(t.startsWith(QStringLiteral("Error al Cargar Archivo de setup"))) << t.toStdString();
        // Unloading all windows and flushing deferred deletes makes the next case open a fresh
        // window that reads the settings again.
        Ventanas::descargaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Each command button opens another window. Only "Equivalencias" is modal.
TEST_F(ColocacionesTest, LosBotonesAbrenLasOtrasVentanas) {
    abre();
    ASSERT_TRUE(c().pulsa(QStringLiteral("Command5")));
    ASSERT_NE(Ventanas::cargada<Catalogo>(), nullptr);
    EXPECT_TRUE(Ventanas::cargada<Catalogo>()->isVisible());
    ASSERT_TRUE(c().pulsa(QStringLiteral("Command3")));
    ASSERT_NE(Ventanas::cargada<Proveedores>(), nullptr);
    EXPECT_TRUE(Ventanas::cargada<Proveedores>()->isVisible());
    ASSERT_TRUE(c().pulsa(QStringLiteral("Command6")));
    ASSERT_NE(Ventanas::cargada<ConsultaExistencias>(), nullptr);
    EXPECT_TRUE(Ventanas::cargada<ConsultaExistencias>()->isVisible());
    // "ConsultaExistencias" must open non-modal so the placement window stays usable behind it.
    EXPECT_EQ(Ventanas::cargada<ConsultaExistencias>()->windowModality(), Qt::NonModal);
    // "Equivalencias" is modal: the click returns once it is closed.
    Qt::WindowModality modo = Qt::NonModal;
    // The zero-delay timer fires inside the modal loop that the button starts. It records the
    // window's modality and closes the window so the press can return. Without it the test would
    // block.
    QTimer::singleShot(0, [&] {
        if (auto* e = Ventanas::cargada<Equivalencias>()) {
            modo = e->windowModality();
            e->close();
        }
    });
    // The press returns only after the timer has closed the modal window.
    ASSERT_TRUE(c().pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(modo, Qt::ApplicationModal);
}

// Each of the three exit buttons must close the window with no confirmation message.
TEST_F(ColocacionesTest, LosTresBotonesDeSalidaCierranSinPreguntar) {
    // The window is reopened for each button, since the previous one destroyed it.
    for (const char* boton : {"Command4", "Command2", "SSCommand2"}) {
        SCOPED_TRACE(boton);
        abre();
        ASSERT_TRUE(c().pulsa(QString::fromLatin1(boton)));
        // The window is deleted later, so deferred deletes are flushed before checking it is no
        // longer loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Ventanas::cargada<Colocaciones>(), nullptr);
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    }
}

// Another window asking a right, or the quotation window closing, never
// loads the placement window behind the user's back.
TEST_F(ColocacionesTest, OtraVentanaNoCargaColocaciones) {
    {
        // Opens and closes the quotations window inside its own scope, flushing deferred deletes
        // so its close handling has run.
        Conductor cot(Ventanas::instancia<Cotizaciones>());
        cot.ventana()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    {
        // The same with the requisitions window.
        Conductor req(Ventanas::instancia<Requisiciones>());
        req.ventana()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Neither window's opening or closing may have loaded the placement window.
    EXPECT_EQ(Ventanas::cargada<Colocaciones>(), nullptr);
}

// A user whose profile has access to Colocaciones logs into the menu. Both the menu entry and the
// toolbar button must open the window non-modal with its title.
TEST_F(ColocacionesTest, ElMenuYLaBarraLaAbrenSinModo) {
    // Profile COM gets access 1 and total 1 on Colocaciones, enough for both controls to be
    // enabled.
    db().ejecutaScript(
        QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('COM', 'Compras');"
                       "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('COM', 0, "
                       "'Colocaciones', 1, 1);"));
    // luis gets profile COM and the password "clave", stored as hashClave's hash.
    db().ejecuta(QStringLiteral("UPDATE Usuarios_T SET Perfil = 'COM', Password = ? WHERE Login = 'luis'"),
                 {hashClave(QStringLiteral("clave"))});
    // Enter after the user and after the password drives the login, as a user would.
    Conductor m(Ventanas::instancia<Menu>());
    m.escribe(QStringLiteral("oUsuario"), QStringLiteral("luis"));
    m.tecla(QStringLiteral("oUsuario"), Qt::Key_Return);
    m.escribe(QStringLiteral("oClave"), QStringLiteral("clave"));
    m.tecla(QStringLiteral("oClave"), Qt::Key_Return);
    // Both controls open the same window. It is closed and its deletion flushed before the next
    // control is tried.
    for (const char* control : {"co98", "Colocaciones"}) {
        SCOPED_TRACE(control);
        ASSERT_TRUE(m.habilitado(QString::fromLatin1(control)));
        ASSERT_TRUE(m.pulsa(QString::fromLatin1(control)));
        auto* v = Ventanas::cargada<Colocaciones>();
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(v->windowModality(), Qt::NonModal);
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Colocaciones"));
        v->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
