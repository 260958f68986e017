// The service order and service requisition browsers as anyone drives them:
// opened on a fixed day, the state, check box and grouping chosen,
// "Refrescar", a document clicked and its row read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "ApoyoServicios.h"
#include "platform/Reloj.h"
#include "services/NavegadorOS.h"
#include "services/NavegadorRqOs.h"
#include "support/Conductor.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Every browser shows this message when a refresh or a click finds no rows, and the tests compare
// message texts against it.
const QString kSinDatos = QStringLiteral("No hay Datos Para Mostrar");

// Parses the "yyyy-MM-dd HH:mm:ss" format shared by the fixed now, the stored dates and the
// expected values, so they compare exactly. A string in any other shape yields an invalid
// QDateTime.
QDateTime Momento(const char* t) {
    return QDateTime::fromString(QString::fromLatin1(t), "yyyy-MM-dd HH:mm:ss");
}

// Holds one browser at a time in w, driven through c. The helpers below read its tree (oOc) and
// its detail list (ListView1) as plain strings, so expectations are written as text.
class NavegadoresServicioTest : public ServiciosBase {
  protected:
    void SetUp() override {
        ServiciosBase::SetUp();
        if (HasFatalFailure()) return;
        // Now is fixed at noon on 10 December 2026. The browsers then propose 2026-01-01 00:00:00
        // up to 2026-12-10 23:59:59, so a document stamped 23:59:30 today is in and one stamped
        // 2025-12-31 23:59:59 is out.
        FijaAhora(Momento("2026-12-10 12:00:00"));
        // A third destination named as the first, and a pair whose joined
        // codes read as another's ("CC0" + "1100" against "CC01" + "100").
        ej(QStringLiteral(
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('CC03', 'TALLER', "
            "'CC'), ('CC0', 'BODEGA', 'CC')"));
        // Supplier '1100' paired with destination 'CC0' joins to "CC01100", just as 'CC01' with
        // '100' does. The tree must still keep them as two separate nodes.
        ej(QStringLiteral(
            "INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('100', 'FERRETERIA CENTRAL'), "
            "('200', 'ELECTRICOS DEL SUR'), ('1100', 'TORNOS')"));
    }
    // The window is destroyed before the base teardown runs, and the fixed moment is cleared with
    // a null QDateTime.
    void TearDown() override {
        w.reset();
        FijaAhora(QDateTime());
        ServiciosBase::TearDown();
    }
    // One OT row to insert. Its strings go through fromLatin1, and fecha must be in Momento's
    // format.
    struct Orden {
        int numero;
        const char* destino;
        const char* proveedor;
        const char* fecha;
        const char* referencia;
        const char* estado;
    };
    // Every order gets Valor 1000, Interventor 'sup' and norq 11. These are the "sup|1.000|...|11"
    // cells that Lista later reads back unless a test updates them.
    void Ordenes(std::initializer_list<Orden> ordenes) {
        for (const Orden& o : ordenes)
            ej(QStringLiteral(
                   "INSERT INTO OT (NumeroDoc, CentroCosto, Proveedor, FechaProceso, Referencia, Estado, "
                   "Valor, Interventor, norq) VALUES (?, ?, ?, ?, ?, ?, 1000, 'sup', 11)"),
               {o.numero, QString::fromLatin1(o.destino), QString::fromLatin1(o.proveedor), Momento(o.fecha),
                QString::fromLatin1(o.referencia), QString::fromLatin1(o.estado)});
    }
    // Replaces any open browser and its Conductor with new ones, and returns the window as its
    // concrete type T.
    template <class T>
    T& abre() {
        w = std::make_unique<T>();
        c = std::make_unique<Conductor>(w.get());
        return static_cast<T&>(*w);
    }
    // The tree, a line per node: indent by level, key, text.
    QStringList Arbol() const {
        QStringList out;
        for (QTreeWidgetItemIterator it(w->oOc); *it; ++it) {
            QString sangria;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) sangria += QStringLiteral("  ");
            out << sangria + VentanaNavegador::Clave(*it) + QStringLiteral(" | ") + (*it)->text(0);
        }
        return out;
    }
    // Finds the first node in tree order whose key matches. When keys repeat, as "BCC01100" does,
    // the first one under ACC0 is the one clicked. All nodes are expanded so the target has a
    // visible rect, it is scrolled into view and clicked at its centre. processEvents then lets
    // the click's handlers finish before the caller asserts.
    void Clic(const QString& clave) {
        QTreeWidgetItem* n = nullptr;
        for (QTreeWidgetItemIterator it(w->oOc); *it && !n; ++it)
            if (VentanaNavegador::Clave(*it) == clave) n = *it;
        ASSERT_NE(n, nullptr) << clave.toStdString();
        w->oOc->expandAll();
        w->oOc->scrollToItem(n);
        QTest::mouseClick(w->oOc->viewport(), Qt::LeftButton, {}, w->oOc->visualItemRect(n).center());
        QApplication::processEvents();
    }
    // One string per top-level row with cells joined by '|'. Empty cells keep their place, so
    // "sup|1.000|02/may/2026|||" has three empty trailing cells.
    QStringList Lista() const {
        QStringList out;
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i) {
            QStringList celdas;
            for (int k = 0; k < w->ListView1->columnCount(); ++k)
                celdas << w->ListView1->topLevelItem(i)->text(k);
            out << celdas.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList Titulos() const {
        QStringList t;
        for (int k = 0; k < w->ListView1->columnCount(); ++k) t << w->ListView1->headerItem()->text(k);
        return t;
    }
    // SSCommand1 is the refresh button; the assertion requires the press to be accepted.
    void Refresca() { ASSERT_TRUE(c->pulsa(QStringLiteral("SSCommand1"))); }

    // Typed as the common VentanaNavegador, so the helpers reach oOc, ListView1 and the date boxes
    // of either browser.
    std::unique_ptr<VentanaNavegador> w;
    std::unique_ptr<Conductor> c;
};

// ------------------------------------------------------------ service orders

class NavegadorOSTest : public NavegadoresServicioTest {
  protected:
    void SetUp() override {
        NavegadoresServicioTest::SetUp();
        if (HasFatalFailure()) return;
        // 505 lies just before the default range. 506's supplier 999 has no Proveedores_T row, and
        // neither order appears in any expected tree. 507 is the CC0/1100 pair. The states cover
        // AU, IN, AC and AN.
        Ordenes({{501, "CC01", "100", "2026-03-05 09:00:00", "ARREGLO", "AU"},
                 {502, "CC01", "200", "2026-12-10 23:59:30", "PINTURA", "IN"},
                 {503, "CC02", "100", "2026-04-01 08:00:00", "TECHO", "AC"},
                 {504, "CC03", "100", "2026-02-01 08:00:00", "CERCA", "AN"},
                 {505, "CC01", "100", "2025-12-31 23:59:59", "VIEJA", "AU"},
                 {506, "CC01", "999", "2026-05-01 08:00:00", "SIN PROVEEDOR", "AU"},
                 {507, "CC0", "1100", "2026-05-05 08:00:00", "TORNEADO", "IN"}});
        // A value of 1234567.6 is shown rounded with dot separators as "1.234.568". The
        // authorization date appears as "06/mar/2026".
        ej(QStringLiteral(
               "UPDATE OT SET Valor = 1234567.6, Autorizo = 'jefe', FechaAutorizo = ? WHERE NumeroDoc = "
               "501"),
           {Momento("2026-03-06 10:00:00")});
        // 503 gets a close date and loses its requisition number, so its row shows "02/may/2026"
        // with an empty "No RQ" cell. It is the only order the "Cerradas" case finds.
        ej(QStringLiteral("UPDATE OT SET FechaCierre = ?, norq = NULL WHERE NumeroDoc = 503"),
           {Momento("2026-05-02 15:00:00")});
    }
};

TEST_F(NavegadorOSTest, AbrePorDestinoConTodasHastaElFinDeHoy) {
    abre<NavegadorOS>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Navegador Ordenes de Servicio"));
    EXPECT_EQ(c->control<QGroupBox>(QStringLiteral("SSFrame1"))->title(), QStringLiteral("Filtos"));
    EXPECT_EQ(c->control(QStringLiteral("SSCommand1"))->toolTip(),
              QStringLiteral("Pulse click para actualizar los datos"));
    EXPECT_FALSE(c->visible(QStringLiteral("SSCommand2")));
    EXPECT_FALSE(c->visible(QStringLiteral("Check1")));
    EXPECT_EQ(w->xFecIni->dateTime(), Momento("2026-01-01 00:00:00"));
    EXPECT_EQ(w->xFecFin->dateTime(), Momento("2026-12-10 23:59:59"));
    EXPECT_EQ(Titulos(),
              QStringList({"Interventor", "Valor", "Fecha Cierre", "No RQ", "Autorizo", "Fecha Autorizado"}));
    // Every state, annulled too; today's order of 23:59:30 is in; one node
    // per destination although two share a description, and per pair of
    // codes although two pairs join to the same text.
    EXPECT_EQ(Arbol(),
              QStringList({" Ds | Destinos", "  ACC0 | BODEGA", "    BCC01100 | TORNOS",
                           "      C507 | 00000507  05 may 2026 TORNEADO", "  ACC02 | PLANTA",
                           "    BCC02100 | FERRETERIA CENTRAL", "      C503 | 00000503  01 abr 2026 TECHO",
                           "  ACC01 | TALLER", "    BCC01100 | FERRETERIA CENTRAL",
                           "      C501 | 00000501  05 mar 2026 ARREGLO", "    BCC01200 | ELECTRICOS DEL SUR",
                           "      C502 | 00000502  10 dic 2026 PINTURA", "  ACC03 | TALLER",
                           "    BCC03100 | FERRETERIA CENTRAL", "      C504 | 00000504  01 feb 2026 CERCA"}));
    // Opening with data must raise no message.
    EXPECT_EQ(mensajes.cuenta(), 0);
}

TEST_F(NavegadorOSTest, ElClicListaLaOrdenYSoloElDeUnaOrden) {
    abre<NavegadorOS>();
    Clic(QStringLiteral("C501"));
    // Clicking a grouping node leaves the list as it was, since only an order click fills it.
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("sup|1.234.568||11|jefe|06/mar/2026")});
    Clic(QStringLiteral("ACC01"));
    Clic(QStringLiteral("BCC01100"));
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("sup|1.234.568||11|jefe|06/mar/2026")});
    Clic(QStringLiteral("C503"));
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("sup|1.000|02/may/2026|||")});
    // An order gone since the tree was built: said, the list as it was.
    ej(QStringLiteral("DELETE FROM OT WHERE NumeroDoc = 501"));
    Clic(QStringLiteral("C501"));
    EXPECT_EQ(mensajes.textos(), QStringList{kSinDatos});
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("sup|1.000|02/may/2026|||")});
}

TEST_F(NavegadorOSTest, EstadosCerradasYPorProveedor) {
    abre<NavegadorOS>();
    // Check1 appears only after SSOption2 is chosen, labelled "Cerradas".
    ASSERT_TRUE(c->pulsa(QStringLiteral("SSOption2")));
    EXPECT_TRUE(c->visible(QStringLiteral("Check1")));
    EXPECT_EQ(c->texto(QStringLiteral("Check1")), QStringLiteral("Cerradas"));
    struct Caso {
        const char* estado;
        bool cerradas;
        bool porProveedor;
        QStringList ordenes;
    } const casos[] = {
        {"SSOption2", false, false, {"C501"}},
        {"SSOption2", true, false, {"C503"}},
        {"SSOption3", true, false, {"C507", "C502"}},  // "Cerradas" counts only with "Autorizadas"
        {"SSOption2", true, true, {"C503"}},           // by supplier too
        {"SSOption1", false, true, {"C501", "C503", "C504", "C507", "C502"}},
    };
    // Each case sets state, check box and grouping (Option1 by destination, Option2 by supplier),
    // then refreshes. Only lines whose trimmed key starts with 'C' are collected, so order keys
    // come in tree order and the 'A' and 'B' grouping nodes are skipped.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.estado);
        c->pulsa(QString::fromLatin1(k.estado));
        c->fija(QStringLiteral("Check1"), k.cerradas);
        c->pulsa(QString::fromLatin1(k.porProveedor ? "Option2" : "Option1"));
        Refresca();
        QStringList ordenes;
        for (const QString& l : Arbol())
            if (l.trimmed().startsWith(QLatin1Char('C')))
                ordenes << l.trimmed().section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(ordenes, k.ordenes);
    }
    // By supplier: supplier, then destination; the dates apply.
    EXPECT_EQ(
        Arbol(),
        QStringList({" Ds | Proveedores", "  A100 | FERRETERIA CENTRAL", "    BCC01100 | TALLER",
                     "      C501 | 00000501  05 mar 2026 ARREGLO", "    BCC02100 | PLANTA",
                     "      C503 | 00000503  01 abr 2026 TECHO", "    BCC03100 | TALLER",
                     "      C504 | 00000504  01 feb 2026 CERCA", "  A1100 | TORNOS", "    BCC01100 | BODEGA",
                     "      C507 | 00000507  05 may 2026 TORNEADO", "  A200 | ELECTRICOS DEL SUR",
                     "    BCC01200 | TALLER", "      C502 | 00000502  10 dic 2026 PINTURA"}));
}

TEST_F(NavegadorOSTest, SinDatosLoDiceYElArbolQuedaVacio) {
    abre<NavegadorOS>();
    // Messages are cleared each round, so each grouping must produce exactly one "no data" message
    // from its own refresh. A start date after the end leaves nothing to show.
    for (const char* agrupacion : {"Option1", "Option2"}) {
        SCOPED_TRACE(agrupacion);
        mensajes.limpia();
        c->pulsa(QString::fromLatin1(agrupacion));
        w->xFecIni->setDateTime(Momento("2027-01-01 00:00:00"));
        Refresca();
        EXPECT_EQ(mensajes.textos(), QStringList{kSinDatos});
        EXPECT_EQ(w->oOc->topLevelItemCount(), 0);
    }
}

// ------------------------------------------------------------ service requisitions

class NavegadorRqOsTest : public NavegadoresServicioTest {
  protected:
    void SetUp() override {
        NavegadoresServicioTest::SetUp();
        if (HasFatalFailure()) return;
        // 26's destination CC09 has no Destinos_T row, and 27 is moved to 2025. Neither appears in
        // the expected tree.
        Requisicion(QStringLiteral("ana"), QStringLiteral("AU"), QStringLiteral("CC01"),
                    QStringLiteral("MOTOR"), 21);
        Requisicion(QStringLiteral("luis"), QStringLiteral("IN"), QStringLiteral("CC01"),
                    QStringLiteral("BOMBA"), 22);
        Requisicion(QStringLiteral("luis"), QStringLiteral("AN"), QStringLiteral("CC02"),
                    QStringLiteral("TECHO"), 23);
        Requisicion(QStringLiteral("ana"), QStringLiteral("AU"), QStringLiteral("CC02"),
                    QStringLiteral("PINTURA"), 24);
        Requisicion(QStringLiteral("luis"), QStringLiteral("AU"), QStringLiteral("CC01"),
                    QStringLiteral("CERCA"), 25);
        Requisicion(QStringLiteral("ana"), QStringLiteral("AU"), QStringLiteral("CC09"),
                    QStringLiteral("SIN DESTINO"), 26);
        Requisicion(QStringLiteral("ana"), QStringLiteral("AU"), QStringLiteral("CC03"),
                    QStringLiteral("VIEJA"), 27);
        // 24 is the only requisition with an order number and an authorizer. 21 and 25, authorized
        // but without NoOS, are the "Sin Colocar" ones.
        ej(QStringLiteral(
               "UPDATE RqOs SET NoOS = 500, Autorizo = 'jefe', HoraAutorizo = ? WHERE NumeroDoc = 24"),
           {Momento("2026-12-06 10:00:00")});
        // 25 is moved to 23:59:30 today to check that the range end includes the whole current
        // day.
        ej(QStringLiteral("UPDATE RqOs SET Fecha = ? WHERE NumeroDoc = 25"),
           {Momento("2026-12-10 23:59:30")});
        ej(QStringLiteral("UPDATE RqOs SET Fecha = ? WHERE NumeroDoc = 27"),
           {Momento("2025-12-31 23:59:59")});
    }
};

// A requisition pair node is keyed by destination alone ("BCC02"). Its text is the user of the
// first requisition under it: luis for 23, although 24 belongs to ana.
TEST_F(NavegadorRqOsTest, UnNodoPorDestinoConElUsuarioDeSuPrimera) {
    abre<NavegadorRqOs>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Navegador Requisicion Ordenes de Servicio"));
    EXPECT_EQ(c->control<QGroupBox>(QStringLiteral("SSFrame1"))->title(), QStringLiteral("Filtos"));
    EXPECT_FALSE(c->habilitado(QStringLiteral("Option2")));
    EXPECT_FALSE(c->visible(QStringLiteral("SSCommand2")));
    EXPECT_EQ(w->xFecFin->dateTime(), Momento("2026-12-10 23:59:59"));
    EXPECT_EQ(Titulos(),
              QStringList({"Usuario", "Descripcion", "Fecha", "NoOS", "Autorizo", "Fecha Autorizado"}));
    // Today's requisition of 23:59:30 is in; the annulled one too; under one
    // node per destination named by its first requisition's user.
    EXPECT_EQ(
        Arbol(),
        QStringList({" Ds | Destinos", "  ACC02 | PLANTA", "    BCC02 | luis",
                     "      C23 | 00000023  05 dic 2026 TECHO", "      C24 | 00000024  05 dic 2026 PINTURA",
                     "  ACC01 | TALLER", "    BCC01 | ana", "      C21 | 00000021  05 dic 2026 MOTOR",
                     "      C22 | 00000022  05 dic 2026 BOMBA", "      C25 | 00000025  10 dic 2026 CERCA"}));
    Clic(QStringLiteral("C24"));
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("ana|DETALLE PINTURA|05/dic/2026|500|jefe|06/dic/2026")});
    // Clicking the grouping node leaves exactly the single row from the earlier click.
    Clic(QStringLiteral("BCC02"));
    EXPECT_EQ(Lista().size(), 1);
    Clic(QStringLiteral("C22"));
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("luis|DETALLE BOMBA|05/dic/2026|0||")});
}

TEST_F(NavegadorRqOsTest, AutorizadasSinColocarYSinAutorizar) {
    abre<NavegadorRqOs>();
    // Check1 stays hidden until SSOption2 is chosen, and is then labelled "Sin Colocar".
    EXPECT_FALSE(c->visible(QStringLiteral("Check1")));
    ASSERT_TRUE(c->pulsa(QStringLiteral("SSOption2")));
    EXPECT_EQ(c->texto(QStringLiteral("Check1")), QStringLiteral("Sin Colocar"));
    struct Caso {
        const char* estado;
        bool sinColocar;
        QStringList requisiciones;
    } const casos[] = {
        {"SSOption2", true, {"C21", "C25"}},
        {"SSOption2", false, {"C24"}},
        {"SSOption3", true, {"C22"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.estado);
        // Each case sets state and check box, then refreshes, and compares the requisition keys in
        // tree order.
        c->pulsa(QString::fromLatin1(k.estado));
        c->fija(QStringLiteral("Check1"), k.sinColocar);
        Refresca();
        QStringList r;
        for (const QString& l : Arbol())
            if (l.trimmed().startsWith(QLatin1Char('C'))) r << l.trimmed().section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(r, k.requisiciones);
    }
    mensajes.limpia();
    // An end date before every stored requisition leaves nothing to show. The message is raised
    // and the tree is left with no top-level node.
    w->xFecFin->setDateTime(Momento("2026-01-05 00:00:00"));
    Refresca();
    EXPECT_EQ(mensajes.textos(), QStringList{kSinDatos});
    EXPECT_EQ(w->oOc->topLevelItemCount(), 0);
}

}  // namespace
