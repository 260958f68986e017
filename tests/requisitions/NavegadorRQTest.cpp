// The requisition browser as a user drives it: opened on a fixed day, filters
// typed or chosen, "Refrescar" and the tree clicked, lists printed; then the
// tree, the line list, the work table and the PDF read back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QMenu>
#include <QRadioButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"
#include "requisitions/NavegadorRQ.h"
#include "requisitions/Registro.h"
#include "support/BaseDatosPrueba.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Builds a time in 2026 at 09:00:00 unless told otherwise, so each test states only the parts that
// matter.
QDateTime Momento(int mes, int dia, int h = 9, int m = 0, int s = 0, int anio = 2026) {
    return QDateTime(QDate(anio, mes, dia), QTime(h, m, s));
}

class NavegadorRQTest : public PruebaBD {
  protected:
    // Every test sees "now" as 10 March 2026 14:30. It also gets a setup with two requisition
    // types and one priority, three users, destinations D7 TALLER and D8 PATIO, and four catalogue
    // items. The login "o'brien" puts a quote into the user list and into the filters.
    void SetUp() override {
        PruebaBD::SetUp();
        // Returns early if the base fixture's SetUp had a fatal failure, so no rows are inserted.
        if (HasFatalFailure()) return;
        FijaAhora(Momento(3, 10, 14, 30));
        EscribeSetup(QStringLiteral("[TIPOSREQ]\nNACIONAL\nIMPORTADA\n[PRIORIDADES]\n2 NORMAL\n"));
        for (const char* u : {"ana", "luis", "o'brien"})
            ej(QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion) VALUES (?, ?)"),
               {QString::fromLatin1(u), QString::fromLatin1(u).toUpper()});
        ej(
            QStringLiteral("INSERT INTO Destinos_T (CodigoDestino, Descripcion) VALUES ('D7', 'TALLER'), "
                           "('D8', 'PATIO')"));
        for (const char* i : {"TOR-12", "A1", "B2", "C3"})
            ej(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES (?, ?)"),
               {QString::fromLatin1(i), QStringLiteral("ITEM ") + QString::fromLatin1(i)});
    }
    void TearDown() override {
        // Undoes the fixed time set in SetUp before the base teardown runs.
        FijaAhora({});
        PruebaBD::TearDown();
    }
    void ej(const QString& sql, const QVariantList& v = {}) { db().ejecuta(sql, v); }
    // A requisition with lines "ITEM/CANTIDAD/ESTADO", in line order.
    void Rq(qint64 n, const QString& usuario, const QString& destino, const QDateTime& fecha,
            const QStringList& lineas, const QString& tipo = QStringLiteral("NACIONAL")) {
        // The header always gets state 'IN' and DocumentoDos "OT-" followed by the number; the
        // type goes into the Nacional column.
        ej(QStringLiteral("INSERT INTO Requisiciones (NumeroDoc, Usuario, Destino, FechaProceso, Nacional, "
                          "DocumentoDos, Estado) VALUES (?, ?, ?, ?, ?, ?, 'IN')"),
           {n, usuario, destino, fecha, tipo, QStringLiteral("OT-%1").arg(n)});
        // Each line's IdxId is its index and its Valor is 10.5 times (index + 1); a line with no
        // third part gets state IN. For example, "TOR-12/1234/IN" gives item TOR-12 with quantity
        // 1234.
        for (int i = 0; i < lineas.size(); ++i) {
            const QStringList p = lineas[i].split(QLatin1Char('/'));
            ej(QStringLiteral(
                   "INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, Valor, "
                   "Estado) VALUES (?, ?, ?, ?, ?, ?)"),
               {n, i, p[0], p[1].toDouble(), 10.5 * (i + 1), p.value(2, QStringLiteral("IN"))});
        }
    }
    NavegadorRQ* Abre() {
        // instancia gives the window, and the Conductor then drives its controls by object name.
        // The helpers below need Abre to have run first.
        w = Ventanas::instancia<NavegadorRQ>();
        c = std::make_unique<Conductor>(w);
        return w;
    }
    // The tree as indented "key | text" lines, in tree order.
    QStringList Arbol() const {
        QStringList out;
        // Walks every item in tree order, expanded or not, and indents two spaces per ancestor.
        // Keys carry their own prefixes: root " Ds", destination "A" plus the code, user "B" plus
        // the code and login, and document "C" plus the number and an item.
        for (QTreeWidgetItemIterator it(w->oOc); *it; ++it) {
            int nivel = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++nivel;
            out << QString(nivel * 2, QLatin1Char(' ')) + VentanaNavegador::Clave(*it) +
                       QStringLiteral(" | ") + (*it)->text(0);
        }
        return out;
    }
    // The numbers of the document nodes, in tree order.
    QList<qint64> Documentos() const {
        QList<qint64> out;
        // Document nodes are those whose key starts with C. Their number comes from Numero, not
        // from parsing the key.
        for (QTreeWidgetItemIterator it(w->oOc); *it; ++it)
            if (VentanaNavegador::Clave(*it).startsWith(QLatin1Char('C')))
                out << VentanaNavegador::Numero(*it);
        return out;
    }
    QTreeWidgetItem* Nodo(const QString& clave) const {
        for (QTreeWidgetItemIterator it(w->oOc); *it; ++it)
            if (VentanaNavegador::Clave(*it) == clave) return *it;
        return nullptr;
    }
    void Clic(const QString& clave) {
        QTreeWidgetItem* n = Nodo(clave);
        ASSERT_NE(n, nullptr) << clave.toStdString();
        // Scrolling first keeps the item's rectangle inside the viewport, so a click at its centre
        // lands on it. processEvents lets the window handle the click before the list is read.
        w->oOc->scrollToItem(n);
        QTest::mouseClick(w->oOc->viewport(), Qt::LeftButton, {}, w->oOc->visualItemRect(n).center());
        QApplication::processEvents();
    }
    // The line list as "code|description|quantity" rows.
    QStringList Lista() const {
        QStringList out;
        // Reads only the top-level rows, in the column order code, description, quantity.
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* f = w->ListView1->topLevelItem(i);
            out << f->text(0) + QLatin1Char('|') + f->text(1) + QLatin1Char('|') + f->text(2);
        }
        return out;
    }
    QComboBox* Combo(const char* nombre) const { return c->control<QComboBox>(QString::fromLatin1(nombre)); }

    // Set by Abre and null until then; the Conductor holds a pointer to this same window.
    NavegadorRQ* w = nullptr;
    std::unique_ptr<Conductor> c;
};

TEST_F(NavegadorRQTest, AbreDelPrimeroDeEneroAHoyConLoSinAutorizarYaArmado) {
    Rq(45, QStringLiteral("ana"), QStringLiteral("D7"), Momento(3, 10, 8), {"TOR-12/3", "A1/1"});
    Rq(123, QStringLiteral("ana"), QStringLiteral("D7"), Momento(2, 1), {"B2/1"});
    Abre();
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(c->texto(QStringLiteral("NavegadorRQ")), QStringLiteral("Navegador Requisiciones"));
    EXPECT_EQ(w->xFecIni->dateTime(), Momento(1, 1, 0, 0, 0));
    EXPECT_EQ(w->xFecFin->dateTime(), Momento(3, 10, 23, 59, 59));
    struct Opcion {
        const char* control;
        const char* texto;
        bool elegida;
    } opciones[] = {{"SSOption3", "Sin Autorizar", true},
                    {"SSOption1", "Autorizadas", false},
                    {"SSOption2", "En Compras", false}};
    // Of the three state options, only the unauthorized one is checked on opening.
    for (const Opcion& o : opciones) {
        auto* b = c->control<QRadioButton>(QString::fromLatin1(o.control));
        ASSERT_NE(b, nullptr) << o.control;
        EXPECT_EQ(b->text(), QString::fromLatin1(o.texto));
        EXPECT_EQ(b->isChecked(), o.elegida) << o.control;
    }
    EXPECT_EQ(c->texto(QStringLiteral("SSCommand1")), QStringLiteral("Refrescar"));
    EXPECT_EQ(c->control(QStringLiteral("SSCommand1"))->toolTip(),
              QStringLiteral("Pulse click para actualizar los datos"));
    EXPECT_EQ(c->texto(QStringLiteral("SSCommand2")), QStringLiteral("Imprimir"));
    EXPECT_EQ(w->oOc->toolTip(), QStringLiteral("Pulse Doble click para desplegar la lista"));
    EXPECT_EQ(c->texto(QStringLiteral("r1")), QStringLiteral("Por Destinio"));
    EXPECT_EQ(c->texto(QStringLiteral("r2")), QStringLiteral("Por Requisicion"));
    EXPECT_EQ(w->omenu->title(), QStringLiteral("menu"));
    ASSERT_EQ(w->ListView1->columnCount(), 3);
    EXPECT_EQ(w->ListView1->headerItem()->text(0), QStringLiteral("Codigo Item"));
    EXPECT_EQ(w->ListView1->headerItem()->text(1), QStringLiteral("Descripcion"));
    EXPECT_EQ(w->ListView1->headerItem()->text(2), QStringLiteral("Cantidad"));

    // The lists: every login, every destination filled to ten, the types.
    EXPECT_EQ(c->texto(QStringLiteral("Combo1")), QStringLiteral("TODOS"));
    EXPECT_GE(Combo("Combo1")->findText(QStringLiteral("luis")), 0);
    EXPECT_GE(Combo("Combo1")->findText(QStringLiteral("o'brien")), 0);
    EXPECT_EQ(c->texto(QStringLiteral("Combo2")), QStringLiteral("TODOS"));
    ASSERT_EQ(Combo("Combo2")->count(), 2);
    // The code and eight blanks make ten, then one blank and the description.
    EXPECT_EQ(Combo("Combo2")->itemText(0),
              QStringLiteral("D7") + QString(8, QLatin1Char(' ')) + QStringLiteral(" TALLER"));
    EXPECT_EQ(Combo("Combo2")->itemText(1), QStringLiteral("D8         PATIO"));
    EXPECT_EQ(c->texto(QStringLiteral("Combo3")), QStringLiteral("NACIONAL"));
    ASSERT_EQ(Combo("Combo3")->count(), 2);
    EXPECT_EQ(Combo("Combo3")->itemText(1), QStringLiteral("IMPORTADA"));

    // Requisition 45's first line is TOR-12; 123 fills to eight digits.
    EXPECT_EQ(Arbol(), QStringList({QStringLiteral(" Ds | Destinos"), QStringLiteral("  AD7 | TALLER"),
                                    QStringLiteral("    BD7ana | ana"),
                                    QStringLiteral("      C00000045TOR-12 | 00000045  10 mar 2026"),
                                    QStringLiteral("      C00000123B2 | 00000123  01 feb 2026")}));
    // Numero reads 45 back from the node, even though its key holds the padded "00000045".
    EXPECT_EQ(VentanaNavegador::Numero(Nodo(QStringLiteral("C00000045TOR-12"))), 45);
    struct Imagen {
        const char* clave;
        int imagen;
    } imagenes[] = {{" Ds", 8}, {"AD7", 1}, {"BD7ana", 3}, {"C00000045TOR-12", 3}};
    // Checks the image index stored on each level of node, one node per level.
    for (const Imagen& i : imagenes)
        EXPECT_EQ(VentanaNavegador::Imagen(Nodo(QString::fromLatin1(i.clave))), i.imagen) << i.clave;
    // The window builds nothing else: no node expanded or selected by it.
    EXPECT_EQ(w->oOc->selectedItems().size(), 0);
}

// Without the [TIPOSREQ] section, the window shows one message naming the file in carpeta() and
// the missing section, leaves the type list empty and builds no tree. Typing a type and pressing
// Refrescar is then enough to list requisition 45, and no second message appears.
TEST_F(NavegadorRQTest, SinSeccionDeTiposAvisaYElArbolQuedaVacioHastaEscribirUnTipo) {
    EscribeSetup(QStringLiteral("[PRIORIDADES]\n2 NORMAL\n"));
    Rq(45, QStringLiteral("ana"), QStringLiteral("D7"), Momento(3, 1), {"TOR-12/3"});
    Abre();
    ASSERT_EQ(mensajes.cuenta(), 1);
    // The system's text, then the file and the section it lacks.
    EXPECT_EQ(mensajes.ultimo(),
              QStringLiteral("Error al Cargar Archivo de setup\nFalta la sección [TIPOSREQ] en el archivo de "
                             "configuración %1")
                  .arg(QDir(carpeta()).filePath(QStringLiteral("KORVA.TXT"))));
    EXPECT_EQ(Combo("Combo3")->count(), 0);
    EXPECT_EQ(w->oOc->topLevelItemCount(), 0);  // no root, no message
    c->escribe(QStringLiteral("Combo3"), QStringLiteral("NACIONAL"));
    c->pulsa(QStringLiteral("SSCommand1"));
    EXPECT_EQ(Documentos(), QList<qint64>({45}));
    EXPECT_EQ(mensajes.cuenta(), 1);
}

// Both ends of the range are included, to the second. With the default end of 23:59:59, cases 2 to
// 5 pass. After the end is set to 23:59:00 and the tree refreshed, only cases 2 and 3 pass,
// because 23:59:30 and 23:59:59 fall after it.
TEST_F(NavegadorRQTest, ElRangoIncluyeSusDosExtremosAlSegundo) {
    struct Caso {
        qint64 numero;
        QDateTime fecha;
        bool porDefecto;  // inside 1 January 00:00:00 .. 10 March 23:59:59
        bool hasta2359;   // inside when the end reads 10 March 23:59:00
    } casos[] = {
        {1, Momento(12, 31, 23, 59, 59, 2025), false, false},
        {2, Momento(1, 1, 0, 0, 0), true, true},
        {3, Momento(3, 10, 23, 59, 0), true, true},
        {4, Momento(3, 10, 23, 59, 30), true, false},  // was cut off at 23:59
        {5, Momento(3, 10, 23, 59, 59), true, false},
        {6, Momento(3, 11, 0, 0, 0), false, false},
    };
    for (const Caso& k : casos) Rq(k.numero, QStringLiteral("ana"), QStringLiteral("D7"), k.fecha, {"A1/1"});
    Abre();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.numero);
        EXPECT_EQ(Documentos().contains(k.numero), k.porDefecto);
    }
    c->fija(QStringLiteral("xFecFin"), Momento(3, 10, 23, 59, 0));
    c->pulsa(QStringLiteral("SSCommand1"));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.numero);
        EXPECT_EQ(Documentos().contains(k.numero), k.hasta2359);
    }
}

// Requisition 45 has one line in each of the states IN, AU and CO, and 46 has one AN line. Options
// 3, 1 and 2 select IN, AU and CO in turn. Each time, 45 appears under a key built from its first
// line in that state, and 46 never appears. Quantities are right-aligned and use a thousands dot
// (1234 shows as 1.234), and 0 shows as empty.
TEST_F(NavegadorRQTest, CadaOpcionMuestraLaRequisicionConSusLineasEnEseEstado) {
    Rq(45, QStringLiteral("ana"), QStringLiteral("D7"), Momento(3, 2),
       {"TOR-12/1234/IN", "A1/0/AU", "B2/5/CO"});
    Rq(46, QStringLiteral("ana"), QStringLiteral("D7"), Momento(3, 3), {"C3/2/AN"});
    Abre();
    struct Caso {
        const char* opcion;
        const char* clave;
        QStringList lista;
    } casos[] = {
        {"SSOption3", "C00000045TOR-12", {QStringLiteral("TOR-12|ITEM TOR-12|1.234")}},
        {"SSOption1", "C00000045A1", {QStringLiteral("A1|ITEM A1|")}},  // a quantity of 0 shows nothing
        {"SSOption2", "C00000045B2", {QStringLiteral("B2|ITEM B2|5")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.opcion);
        c->fija(QString::fromLatin1(k.opcion), true);
        c->pulsa(QStringLiteral("SSCommand1"));
        // The requisition once, keyed by its first line in that state; 46 has none.
        EXPECT_EQ(Documentos(), QList<qint64>({45}));
        ASSERT_NE(Nodo(QString::fromLatin1(k.clave)), nullptr);
        Clic(QString::fromLatin1(k.clave));
        EXPECT_EQ(Lista(), k.lista);
        EXPECT_EQ(w->ListView1->topLevelItem(0)->textAlignment(2) & Qt::AlignRight, Qt::AlignRight);
    }
    // A click lists the lines in the state chosen now, even before "Refrescar".
    c->fija(QStringLiteral("SSOption3"), true);
    // The tree still has the CO-keyed node from the last refresh. Clicking it now lists the IN
    // line, because the click reads whichever option is checked at that moment.
    EXPECT_NE(Nodo(QStringLiteral("C00000045B2")), nullptr);
    Clic(QStringLiteral("C00000045B2"));
    EXPECT_EQ(Lista(), QStringList({QStringLiteral("TOR-12|ITEM TOR-12|1.234")}));
    // A requisition no longer with lines in the state: the list is left empty.
    ej(QStringLiteral("UPDATE RequisicionesDetalle SET Estado = 'AU' WHERE NumeroDoc = 45 AND IdxId = 0"));
    Clic(QStringLiteral("C00000045B2"));
    EXPECT_TRUE(Lista().isEmpty());
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// Four requisitions cover two users, two destinations and two types. Opening shows the three
// NACIONAL ones grouped by destination description, so 48 under PATIO comes before 45 and 46 under
// TALLER, with ana ahead of luis.
TEST_F(NavegadorRQTest, LosFiltrosActuanSoloAlRefrescarYSonTextoTalCual) {
    Rq(45, QStringLiteral("ana"), QStringLiteral("D7"), Momento(3, 1), {"TOR-12/1"});
    Rq(46, QStringLiteral("luis"), QStringLiteral("D7"), Momento(3, 2), {"A1/1"});
    Rq(47, QStringLiteral("ana"), QStringLiteral("D8"), Momento(3, 3), {"B2/1"}, QStringLiteral("IMPORTADA"));
    Rq(48, QStringLiteral("o'brien"), QStringLiteral("D8"), Momento(3, 4), {"C3/1"});
    Abre();
    EXPECT_EQ(Documentos(), QList<qint64>({48, 45, 46}));  // PATIO before TALLER

    // Changing a filter leaves the tree as it is until "Refrescar".
    c->escribe(QStringLiteral("Combo1"), QStringLiteral("luis"));
    EXPECT_EQ(Documentos(), QList<qint64>({48, 45, 46}));
    // Only pressing Refrescar applies the user typed before it.
    c->pulsa(QStringLiteral("SSCommand1"));
    EXPECT_EQ(Documentos(), QList<qint64>({46}));

    struct Caso {
        const char* usuario;
        QVariant destino;  // an index chosen from the list, or a typed text
        const char* tipo;
        QList<qint64> documentos;
    } casos[] = {
        {"TODOS", QStringLiteral("TODOS"), "NACIONAL", {48, 45, 46}},
        {"o'brien", QStringLiteral("TODOS"), "NACIONAL", {48}},  // a quote is just a character
        {"TODOS", 0, "NACIONAL", {45, 46}},  // "D7" + 9 blanks + "TALLER" sends "D7" and 8 blanks
        {"TODOS", QStringLiteral("D8"), "NACIONAL", {48}},
        {"ana", 1, "IMPORTADA", {47}},
        {"todos", QStringLiteral("TODOS"), "NACIONAL", {}},  // only "TODOS" itself means no filter
        {"TODOS", QStringLiteral("D7' OR '1'='1"), "NACIONAL", {}},
        {"TODOS", QStringLiteral("TODOS"), "OTRO", {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.usuario) + " / " + k.destino.toString().toStdString() + " / " + k.tipo);
        c->escribe(QStringLiteral("Combo1"), QString::fromLatin1(k.usuario));
        // An Int picks a list entry by its index; any other value is typed as text into the combo.
        if (k.destino.typeId() == QMetaType::Int)
            c->fija(QStringLiteral("Combo2"), k.destino.toInt());
        else
            c->escribe(QStringLiteral("Combo2"), k.destino.toString());
        c->escribe(QStringLiteral("Combo3"), QString::fromLatin1(k.tipo));
        c->pulsa(QStringLiteral("SSCommand1"));
        EXPECT_EQ(Documentos(), k.documentos);
        // Nothing passes: no root either.
        EXPECT_EQ(w->oOc->topLevelItemCount(), k.documentos.isEmpty() ? 0 : 1);
    }
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// D7 and D9 share the description TALLER, yet each gets its own destination node. The expected
// tree keeps all of D7's requisitions together before D9's, with each login appearing once per
// destination and ana ahead of luis under D9.
TEST_F(NavegadorRQTest, UnNodoPorDestinoYPorUsuarioAunqueDosDestinosSeLlamenIgual) {
    ej(QStringLiteral("INSERT INTO Destinos_T (CodigoDestino, Descripcion) VALUES ('D9', 'TALLER')"));
    // Ordered by description alone, D7's and D9's rows would interleave.
    Rq(1, QStringLiteral("ana"), QStringLiteral("D7"), Momento(3, 1), {"A1/1"});
    Rq(2, QStringLiteral("ana"), QStringLiteral("D9"), Momento(3, 1), {"B2/1"});
    Rq(3, QStringLiteral("ana"), QStringLiteral("D7"), Momento(3, 1), {"C3/1"});
    Rq(4, QStringLiteral("luis"), QStringLiteral("D9"), Momento(3, 1), {"A1/1"});
    Rq(5, QStringLiteral("ana"), QStringLiteral("D8"), Momento(3, 1), {"A1/1"});
    Abre();
    EXPECT_EQ(Arbol(), QStringList({QStringLiteral(" Ds | Destinos"), QStringLiteral("  AD8 | PATIO"),
                                    QStringLiteral("    BD8ana | ana"),
                                    QStringLiteral("      C00000005A1 | 00000005  01 mar 2026"),
                                    QStringLiteral("  AD7 | TALLER"), QStringLiteral("    BD7ana | ana"),
                                    QStringLiteral("      C00000001A1 | 00000001  01 mar 2026"),
                                    QStringLiteral("      C00000003C3 | 00000003  01 mar 2026"),
                                    QStringLiteral("  AD9 | TALLER"), QStringLiteral("    BD9ana | ana"),
                                    QStringLiteral("      C00000002B2 | 00000002  01 mar 2026"),
                                    QStringLiteral("    BD9luis | luis"),
                                    QStringLiteral("      C00000004A1 | 00000004  01 mar 2026")}));
}

// Only document nodes load the list. Clicking the root, destination or user node keeps the two
// lines shown, and Refrescar rebuilds the tree without clearing them.
TEST_F(NavegadorRQTest, ElClicFueraDeUnDocumentoDejaLaListaComoEstaba) {
    Rq(45, QStringLiteral("ana"), QStringLiteral("D7"), Momento(3, 1), {"TOR-12/2", "A1/3"});
    Abre();
    Clic(QStringLiteral("C00000045TOR-12"));
    const QStringList lista = {QStringLiteral("TOR-12|ITEM TOR-12|2"), QStringLiteral("A1|ITEM A1|3")};
    EXPECT_EQ(Lista(), lista);
    for (const char* clave : {" Ds", "AD7", "BD7ana"}) {
        Clic(QString::fromLatin1(clave));
        EXPECT_EQ(Lista(), lista) << clave;
    }
    // "Refrescar" rebuilds the tree; the list keeps what it shows.
    c->pulsa(QStringLiteral("SSCommand1"));
    EXPECT_EQ(Lista(), lista);
}

// SalidaPdf sends the printed report to navrq.pdf, and both report templates are installed under
// RutaReporte. Requisition 46 gets an authorizer and two dates so that those columns have values.
TEST_F(NavegadorRQTest, ImprimeAmbasListasDesdeLaTablaDeTrabajo) {
    const QString pdf = QDir(carpeta()).filePath(QStringLiteral("navrq.pdf"));
    SalidaPdf salida(pdf);
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLInformeReq.Rpt"), RutaReporte));
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLInformeReq2.Rpt"), RutaReporte));
    // In requisition 45 only TOR-12 is IN. A1 is AU and must not print under the default option.
    Rq(45, QStringLiteral("ana"), QStringLiteral("D7"), Momento(3, 2), {"TOR-12/1234/IN", "A1/1/AU"});
    Rq(46, QStringLiteral("luis"), QStringLiteral("D8"), Momento(3, 4), {"C3/2/IN"});
    ej(QStringLiteral("UPDATE Requisiciones SET Autorizo = 'jefe', FechaAutorizo = ?, FechaCotizada = ? "
                      "WHERE NumeroDoc = 46"),
       {Momento(3, 5), Momento(3, 6)});
    Abre();

    struct Caso {
        const char* entrada;
        QStringList textos;
    } casos[] = {
        {"r1",
         {QStringLiteral("Requisiciones por Destino"),
          QStringLiteral("Desde 01 enero 2026 hasta 10 marzo 2026"), QStringLiteral("Destino D7 TALLER"),
          QStringLiteral("Destino D8 PATIO"), QStringLiteral("TOR-12"), QStringLiteral("1.234,00"),
          QStringLiteral("C3"), QStringLiteral("jefe"), QStringLiteral("05/03/2026")}},
        {"r2",
         {QStringLiteral("Requisiciones"), QStringLiteral("Desde 01 enero 2026 hasta 10 marzo 2026"),
          QStringLiteral("Requisición 45"), QStringLiteral("Requisición 46"), QStringLiteral("Usuario luis"),
          QStringLiteral("Documento OT-46"), QStringLiteral("ITEM C3"), QStringLiteral("06/03/2026")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.entrada);
        QFile::remove(pdf);
        // Imprimir opens the menu; entry r1 prints the list by destination and r2 prints it by
        // requisition. The menu is hidden by hand after each entry.
        c->pulsa(QStringLiteral("SSCommand2"));
        EXPECT_TRUE(w->omenu->isVisible());
        c->pulsa(QString::fromLatin1(k.entrada));
        w->omenu->hide();
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        // The extracted PDF text must contain every expected string, such as 1234 printed as
        // 1.234,00 and dates in dd/MM/yyyy form.
        const QString t = TextoPdf(pdf);
        for (const QString& s : k.textos)
            EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("ITEM A1"))) << "an AU line under \"Sin Autorizar\"";
        // Report control formulas 0 and 1 are left empty after each print.
        for (int i = 0; i <= 1; ++i) EXPECT_TRUE(oCr().formula(i).isEmpty()) << i;
    }

    // The work table: one row per line that passes, its columns in order.
    Consulta rs = db().consulta(QStringLiteral("SELECT * FROM INFREQ ORDER BY NumeroDoc"));
    // INFREQ has these 14 columns in this order. Names are compared in lower case, so that
    // fechaAutorizo, for example, matches whatever case the table uses.
    const QStringList columnas = {"Destino", "NombreDes", "NumeroDoc",     "DocumentoDos", "FechaProceso",
                                  "Usuario", "Estado",    "CodigoItem",    "Descripcion",  "Cantidad",
                                  "Valor",   "Autorizo",  "fechaAutorizo", "FechaCotizada"};
    ASSERT_EQ(rs.record().count(), columnas.size());
    for (int i = 0; i < columnas.size(); ++i)
        EXPECT_EQ(rs.record().fieldName(i).toLower(), columnas[i].toLower()) << i;
    QStringList filas;
    // Texts are trimmed and dates written as yyyy-MM-dd, so padding and times do not affect the
    // comparison; a null date gives an empty field.
    while (rs.next())
        filas << QStringList{rs.texto(QStringLiteral("Destino")).trimmed(),
                             rs.texto(QStringLiteral("NombreDes")).trimmed(),
                             QString::number(rs.entero(QStringLiteral("NumeroDoc"))),
                             rs.texto(QStringLiteral("DocumentoDos")).trimmed(),
                             rs.fecha(QStringLiteral("FechaProceso")).toString(QStringLiteral("yyyy-MM-dd")),
                             rs.texto(QStringLiteral("Usuario")).trimmed(),
                             rs.texto(QStringLiteral("Estado")).trimmed(),
                             rs.texto(QStringLiteral("CodigoItem")).trimmed(),
                             rs.texto(QStringLiteral("Descripcion")).trimmed(),
                             QString::number(rs.numero(QStringLiteral("Cantidad"))),
                             QString::number(rs.numero(QStringLiteral("Valor"))),
                             rs.texto(QStringLiteral("Autorizo")).trimmed(),
                             rs.fecha(QStringLiteral("fechaAutorizo")).toString(QStringLiteral("yyyy-MM-dd")),
                             rs.fecha(QStringLiteral("FechaCotizada")).toString(QStringLiteral("yyyy-MM-dd"))}
                     .join(QLatin1Char('|'));
    // The table has one row per line that passes: TOR-12 for 45 and C3 for 46. Each is the first
    // line of its requisition, hence a Valor of 10.5. Requisition 45 has no authorizer, so its
    // last three fields are empty.
    EXPECT_EQ(
        filas,
        QStringList({QStringLiteral("D7|TALLER|45|OT-45|2026-03-02|ana|IN|TOR-12|ITEM TOR-12|1234|10.5|||"),
                     QStringLiteral("D8|PATIO|46|OT-46|2026-03-04|luis|IN|C3|ITEM C3|2|10.5|jefe|2026-03-05|"
                                    "2026-03-06")}));

    // The next run drops the table and makes it again with the filters of now.
    c->escribe(QStringLiteral("Combo1"), QStringLiteral("luis"));
    // Printing rebuilds INFREQ with the filters as they stand now, without a Refrescar; with user
    // luis, only 46's row is left.
    c->pulsa(QStringLiteral("SSCommand2"));
    c->pulsa(QStringLiteral("r1"));
    w->omenu->hide();
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM INFREQ")).toInt(), 1);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT NumeroDoc FROM INFREQ")).toInt(), 46);

    // Nothing passes: the list is still made, and prints empty.
    QFile::remove(pdf);
    // With a user nobody has, INFREQ ends up empty. The report still prints, showing its no-data
    // text, and no message appears.
    c->escribe(QStringLiteral("Combo1"), QStringLiteral("nadie"));
    c->pulsa(QStringLiteral("SSCommand2"));
    c->pulsa(QStringLiteral("r2"));
    w->omenu->hide();
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM INFREQ")).toInt(), 0);
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("No hay requisiciones en el rango escogido")));
}

// 123456789 has nine digits, more than the eight-digit padding, and is shown and keyed in full.
// mid(3) skips the root, destination and user lines. Clicking the node lists A1, so the full
// number is read back from the node.
TEST_F(NavegadorRQTest, UnNumeroDeMasDeOchoCifrasSeMuestraEnteroYSeLeeDelNodo) {
    Rq(123456789, QStringLiteral("ana"), QStringLiteral("D7"), Momento(3, 1), {"A1/7"});
    Rq(12345678, QStringLiteral("ana"), QStringLiteral("D7"), Momento(3, 1), {"B2/8"});
    Abre();
    EXPECT_EQ(Arbol().mid(3), QStringList({QStringLiteral("      C12345678B2 | 12345678  01 mar 2026"),
                                           QStringLiteral("      C123456789A1 | 123456789  01 mar 2026")}));
    Clic(QStringLiteral("C123456789A1"));
    EXPECT_EQ(Lista(), QStringList({QStringLiteral("A1|ITEM A1|7")}));
}

TEST_F(NavegadorRQTest, ElMenuLoAbreComoVentanaUnica) {
    QWidget* (*crea)() = nullptr;
    // Looks up the NavegadorRQ entry in the table of requisition windows to get its factory
    // function.
    for (const EntradaVentana& e : VentanasRequisiciones())
        if (QString::fromLatin1(e.nombre) == QStringLiteral("NavegadorRQ")) crea = e.crea;
    ASSERT_NE(crea, nullptr);
    QWidget* v = crea();
    EXPECT_EQ(v->objectName(), QStringLiteral("NavegadorRQ"));
    // A second call returns the same widget, so the menu keeps a single window of this kind.
    EXPECT_EQ(crea(), v);
    EXPECT_NE(qobject_cast<NavegadorRQ*>(v), nullptr);
}

}  // namespace
