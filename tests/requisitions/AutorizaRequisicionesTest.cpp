// The requisition authorisation tree as an authoriser uses it: the nodes of
// the lines waiting for him with their quotations, decisions on one line or
// on every line shown of a requisition, the header following its lines, and
// lines decided elsewhere meanwhile.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/Menu.h"
#include "compartidas/Anulaciones.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "platform/Clave.h"
#include "platform/Numero.h"
#include "requisitions/AutorizaRequisiciones.h"
#include "requisitions/AutorizaRequisicionesStore.h"
#include "support/BaseDatosPrueba.h"
#include "support/Concurrencia.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Prefix of the message shown when a line is no longer pending or was changed at another station;
// the tests append the requisition number and item, e.g. "45 A1".
const QString kCambiado = QStringLiteral(
    "La linea de la Requisicion ya no esta pendiente o fue modificada en otra estacion, Verifique ==> ");
// Expected when the line's detail row has been deleted after the tree was built, as in the long
// item code test.
const QString kSinDetalle = QStringLiteral("Error no encontro detalle de la Requisicion");

// One detail line for Rq. Quantity defaults to 1 and state to "IN", the state of a line still
// waiting; lines in "AU" or "AN" get no node.
struct Linea {
    const char* item;
    double cantidad = 1;
    const char* estado = "IN";
};

// Each test runs on a fresh test database from PruebaBD. It holds a settings file, users, the
// authorising hierarchy, two destinations, a VAT code and one supplier, and is logged in as jefe.
class AutorizaRequisicionesTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // Stops here if the base setup already failed, so no insert runs against a database that
        // was never prepared.
        if (HasFatalFailure()) return;
        // The [AUTORIZARQ] section lists jefe and otro, which become the Combo1 entries. Tests
        // that need the section or the whole file missing rewrite or remove the file before
        // opening the window.
        EscribeSetup(
            QStringLiteral("[TIPOSREQ]\nNACIONAL\n[AUTORIZARQ]\njefe\notro\n[PRIORIDADES]\n1 ALTA\n"));
        // Only the requesters carry a NULL profile. Their descriptions are the requester node
        // texts.
        ej(QStringLiteral(
            "INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('jefe', 'JEFE', 'ADMIN'), "
            "('otro', 'OTRO', 'ADMIN'), ('ana', 'Ana Perez', NULL), ('luis', 'Luis Gomez', NULL)"));
        // jefe authorises ana and luis; otro authorises ana too.
        ej(QStringLiteral(
            "INSERT INTO UsuariosJerarquia (Usuarios, IdxId, Autoriza) VALUES ('jefe', 0, 'ana'), "
            "('jefe', 1, 'luis'), ('otro', 0, 'ana')"));
        // Destinations give the destination node texts, e.g. D7 shows as "D7  TALLER".
        ej(QStringLiteral(
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion) VALUES ('D7', 'TALLER'), ('D1', 'PLANTA')"));
        // Quotations refer to VAT code G. A quotation whose code has no row here gets no node.
        ej(QStringLiteral("INSERT INTO Iva (CodigoIva, Descripcion) VALUES ('G', 'GENERAL')"));
        // The only supplier with a row. Quotations from other NITs show with a blank name.
        ej(QStringLiteral("INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('900123', 'ACME')"));
        // The tree is built for this login, so it holds requisitions of the requesters
        // UsuariosJerarquia lists under jefe.
        EntraComo(QStringLiteral("jefe"));
    }
    // The conductor drives the window, so it is dropped before the windows are unloaded, and both
    // before the database goes.
    void TearDown() override {
        c.reset();
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    // Runs one statement on the test database, binding `v` to its '?' placeholders in order.
    void ej(const QString& sql, const QVariantList& v = {}) { db().ejecuta(sql, v); }

    // A requisition of `usuario` naming `autorizador`, its lines 0, 1, ...
    void Rq(qint64 n, const char* usuario, const char* destino, const char* autorizador,
            std::initializer_list<Linea> lineas, const char* estado = "IN") {
        // Every header gets the same process date and the observation 'URGENTE', which appear in
        // the requisition node text.
        ej(QStringLiteral("INSERT INTO Requisiciones (NumeroDoc, FechaProceso, Usuario, Estado, Autorizador, "
                          "Destino, Observaciones) VALUES (?, ?, ?, ?, ?, ?, 'URGENTE')"),
           {n, QDateTime(QDate(2026, 3, 5), QTime(0, 0)), QString::fromLatin1(usuario),
            QString::fromLatin1(estado), QString::fromLatin1(autorizador), QString::fromLatin1(destino)});
        // Lines are numbered from 0 as IdxId in the order given. Lineas reads the states back in
        // that order.
        int i = 0;
        for (const Linea& l : lineas) {
            const QString item = QString::fromLatin1(l.item);
            // The catalogue row is created only the first time an item appears, so an item used on
            // two lines or in two requisitions reuses it. Its description "DESC " + item shows in
            // the line node.
            if (!db().existe(QStringLiteral("SELECT 1 FROM Catalogo WHERE CodigoItem = ?"), {item}))
                ej(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES (?, ?)"),
                   {item, QStringLiteral("DESC ") + item});
            // Every line has stock 10 and 8 available, which the line node shows as "Existencias
            // 10, Disponibles 8".
            ej(QStringLiteral("INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, "
                              "Existencia, Disponibles, Estado) VALUES (?, ?, ?, ?, 10, 8, ?)"),
               {n, i++, item, l.cantidad, QString::fromLatin1(l.estado)});
        }
    }
    // Adds a quotation of `item` by supplier `nit` with a fixed quotation date. `limite` is what
    // the tests vary between today, yesterday and a later hour today.
    void Cotizacion(const char* item, const char* nit, double valor, const QDateTime& limite,
                    const char* numero = "C1", const char* iva = "G") {
        ej(QStringLiteral("INSERT INTO Cotizaciones (CodigoItem, Nit, NoCotizacion, ValorCotizado, Fecha, "
                          "CodigoIva, FechaLimite) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {QString::fromLatin1(item), QString::fromLatin1(nit), QString::fromLatin1(numero), valor,
            QDateTime(QDate(2026, 1, 2), QTime(0, 0)), QString::fromLatin1(iva), limite});
    }

    // Must run after the data is inserted: the tree is already built when the window loads, and
    // only "Refrescar" rebuilds it.
    void Abre() {
        w = Ventanas::instancia<AutorizaRequisiciones>();
        c = std::make_unique<Conductor>(w);
    }
    // Walks every node depth first and returns the first one whose key matches, or nullptr. Tests
    // use nullptr to show a decided line's node was removed.
    QTreeWidgetItem* Nodo(const QString& clave) const {
        for (QTreeWidgetItemIterator it(w->oCotiza); *it; ++it)
            if (VentanaAutorizacion::Clave(*it) == clave) return *it;
        return nullptr;
    }
    QTreeWidgetItem* Raiz() const { return w->oCotiza->topLevelItem(0); }
    // Keys come in pre-order, so an expected list fixes nesting and sibling order together. For
    // example, both destinations of one requester follow that requester, D1 before D7.
    QStringList Claves() const {
        QStringList k;
        for (QTreeWidgetItemIterator it(w->oCotiza); *it; ++it) k << VentanaAutorizacion::Clave(*it);
        return k;
    }
    // The node is scrolled into view first, because visualItemRect gives an empty rect for an item
    // outside the viewport and the click would miss. processEvents lets the click's handler run
    // and show the popup.
    void Clic(QTreeWidgetItem* n) {
        ASSERT_NE(n, nullptr);
        w->oCotiza->scrollToItem(n);
        QTest::mouseClick(w->oCotiza->viewport(), Qt::LeftButton, {}, w->oCotiza->visualItemRect(n).center());
        QApplication::processEvents();
    }
    // Clicks the node and chooses the popup entry; a rejection's log gets a
    // reason and is saved (its code is kept in `codigoLog`).
    void Elige(const QString& clave, const char* entrada) {
        // The popup only opens for line nodes, so a wrong key or a non-line node ends here with
        // the key in the failure.
        Clic(Nodo(clave));
        ASSERT_TRUE(w->omenu->isVisible()) << clave.toStdString();
        // The zero-delay timer fires once events are processed after the entry is chosen. It only
        // acts if an Anulaciones window is loaded then, so an authorisation leaves codigoLog
        // untouched. For a rejection it records e.g. "RQ:45", writes the reason, saves and closes.
        QTimer::singleShot(0, [this] {
            if (auto* a = Ventanas::cargada<Anulaciones>()) {
                Conductor log(a);
                codigoLog << log.texto(QStringLiteral("MemVar_1")) + QLatin1Char(':') +
                                 log.texto(QStringLiteral("MemVar_2")).trimmed();
                log.escribe(QStringLiteral("MemVar_4"), QStringLiteral("no hay presupuesto"));
                log.pulsa(QStringLiteral("Grabar"));
                log.pulsa(QStringLiteral("Salida"));
            }
        });
        // The entry is chosen by its action name, e.g. "mn2" or "mnr56", as listed in
        // TheWindowAsItLoads.
        c->pulsa(QString::fromLatin1(entrada));
    }
    // The column name is pasted into the SQL because a placeholder cannot stand for a column. NULL
    // or a missing row gives "", which the checks of an untouched "Autorizo" rely on.
    QString Encabezado(qint64 n, const char* columna = "Estado") {
        return db()
            .valor(QStringLiteral("SELECT %1 FROM Requisiciones WHERE NumeroDoc = ?")
                       .arg(QLatin1String(columna)),
                   {n})
            .toString()
            .trimmed();
    }
    QString Lineas(qint64 n) {
        QStringList e;
        Consulta rs = db().consulta(
            QStringLiteral("SELECT Estado FROM RequisicionesDetalle WHERE NumeroDoc = ? ORDER BY IdxId"),
            {n});
        while (rs.next()) e << rs.texto(QStringLiteral("Estado")).trimmed();
        return e.join(QLatin1Char(' '));
    }
    // Number of rejection log rows saved through Anulaciones.
    int Registros() { return db().valor(QStringLiteral("SELECT COUNT(*) FROM Anulaciones")).toInt(); }

    // Not owned by the fixture; it is unloaded through Ventanas.
    AutorizaRequisiciones* w = nullptr;
    std::unique_ptr<Conductor> c;
    // Grows with each rejection log filled by Elige. Tests that loop clear it per case.
    QStringList codigoLog;
};

// Every action of the tree asks the profile's right to this key when it runs.
TEST_F(AutorizaRequisicionesTest, LasAccionesPreguntanElDerechoDeLaVentana) {
    Abre();
    // The permission key read from the window's configuration.
    EXPECT_EQ(w->config().permiso, QStringLiteral("AutorizaRequisiciones"));
}

TEST_F(AutorizaRequisicionesTest, TheWindowAsItLoads) {
    Abre();
    EXPECT_EQ(w->windowTitle(), "Autoriza Requisiciones");
    EXPECT_EQ(c->texto(QStringLiteral("Combo1")), "TODOS");
    QStringList lista;
    for (int i = 0; i < w->Combo1->count(); ++i) lista << w->Combo1->itemText(i);
    EXPECT_EQ(lista, QStringList({"jefe", "otro"}));  // no entry "TODOS"
    EXPECT_EQ(c->texto(QStringLiteral("Command1")), "Refrescar");
    EXPECT_EQ(c->control(QStringLiteral("Command1"))->toolTip(), "Presione Click para Actualizar los datos");
    EXPECT_EQ(c->texto(QStringLiteral("Command2")), "Salida");
    QStringList menu;
    // Separators are listed as "-", so the expected list fixes both the order and the place of
    // each separator.
    for (QAction* a : w->omenu->actions())
        menu << a->objectName() + QLatin1Char('=') + (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(menu, QStringList({"mn2=Autorizar Requisicion", "mn3=Rechazar Requisicion", "rm76=-",
                                 "mnr3=Autorizar Toda la Requisicion", "mnr56=Rechazar Toda la Requisicon",
                                 "mn4=-", "mn5=Salida"}));
    // Typed characters never reach the authoriser's text.
    c->escribe(QStringLiteral("Combo1"), QStringLiteral("ana"));
    // Typing into the combo changes nothing and raises no message.
    EXPECT_EQ(c->texto(QStringLiteral("Combo1")), "TODOS");
    EXPECT_EQ(mensajes.cuenta(), 0);
}

TEST_F(AutorizaRequisicionesTest, WithoutTheSettingsListTheWindowSaysSoAndWorks) {
    EscribeSetup(QStringLiteral("[TIPOSREQ]\nNACIONAL\n"));
    Rq(45, "ana", "D7", "jefe", {{"TOR-12"}});
    Abre();
    EXPECT_EQ(mensajes.textos(),
              QStringList({QStringLiteral("Error al Cargar Archivo de setup AUTORIZARQ\nFalta la sección "
                                          "[AUTORIZARQ] en el archivo de configuración %1")
                               .arg(QDir(carpeta()).filePath(QStringLiteral("KORVA.TXT")))}));
    EXPECT_EQ(w->Combo1->count(), 0);
    EXPECT_EQ(c->texto(QStringLiteral("Combo1")), "TODOS");
    EXPECT_NE(Nodo(QStringLiteral("BB45TOR-12")), nullptr);
}

// No settings file at all: the message names every place that was looked in.
TEST_F(AutorizaRequisicionesTest, WithoutAnySettingsFileTheMessageSaysWhereItLooked) {
    // With the file gone, the message lists the searched path. The tree is still built.
    QFile::remove(QDir(carpeta()).filePath(QStringLiteral("KORVA.TXT")));
    Rq(45, "ana", "D7", "jefe", {{"TOR-12"}});
    Abre();
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(),
              QStringLiteral("Error al Cargar Archivo de setup AUTORIZARQ\nNo se encontró el "
                             "archivo de configuración KORVA.TXT. Se buscó en:\n%1")
                  .arg(QDir(carpeta()).filePath(QStringLiteral("KORVA.TXT"))));
    EXPECT_NE(Nodo(QStringLiteral("BB45TOR-12")), nullptr);
}

// Cases accumulate: nothing is deleted between them, so earlier data must also stay out of the
// tree. Each case unloads the window so Abre builds a fresh one.
TEST_F(AutorizaRequisicionesTest, NothingWaitingLeavesTheRootAlone) {
    const struct {
        const char* caso;
        std::function<void()> datos;
    } casos[] = {
        {"no requisition", [] {}},
        {"a requester jefe does not authorise", [&] { Rq(50, "otro", "D7", "jefe", {{"A1"}}); }},
        {"every line decided already",
         [&] {
             // Both lines are already decided, so the requisition has nothing waiting and no node.
             Rq(51, "ana", "D7", "jefe", {{"A1", 1, "AU"}, {"B2", 1, "AN"}});
         }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        k.datos();
        Abre();
        ASSERT_EQ(w->oCotiza->topLevelItemCount(), 1);
        EXPECT_EQ(Raiz()->text(0), "Usuarios");
        EXPECT_EQ(VentanaAutorizacion::Clave(Raiz()), "Usuarios");
        EXPECT_EQ(VentanaAutorizacion::Imagen(Raiz()), 12);
        EXPECT_EQ(Raiz()->childCount(), 0);
        c.reset();
        Ventanas::descargaTodas();
    }
}

TEST_F(AutorizaRequisicionesTest, NodeKeysTextsAndPictures) {
    Rq(45, "ana", "D7", "jefe", {{"TOR-12", 1234.5}, {"B2", 3}});
    Rq(46, "ana", "D1", "otro", {{"C3", 2}});
    Rq(47, "luis", "D7", "jefe", {{"TOR-12", 1}});
    ej(
        QStringLiteral("UPDATE RequisicionesDetalle SET Observaciones = 'caja', EnRQ = 'RQ 47==> 1' "
                       "WHERE NumeroDoc = 45 AND IdxId = 0"));
    // A NULL header observation leaves an empty slot in the text: ", ,".
    ej(QStringLiteral("UPDATE Requisiciones SET Observaciones = NULL WHERE NumeroDoc = 47"));
    Abre();
    EXPECT_EQ(Claves(), QStringList({"Usuarios", "Aana", "DDanaD1", "AA46", "BB46C3", "DDanaD7", "AA45",
                                     "BB45TOR-12", "BB45B2", "Aluis", "DDluisD7", "AA47", "BB47TOR-12"}));
    const struct {
        const char* clave;
        const char* texto;
        int imagen;
    } nodos[] = {
        {"Aana", "Ana Perez", 7},
        {"DDanaD7", "D7  TALLER", 4},
        {"AA45", "0000000045 05-mar-2026, URGENTE,  Autorizador ==> JEFE", 9},
        {"BB45TOR-12",
         "TOR-12          DESC TOR-12 ==> 1.234,50, caja, Existencias 10, Disponibles 8 RQ 47==> 1, ", 11},
        {"BB45B2", "B2              DESC B2 ==> 3,00, , Existencias 10, Disponibles 8 , ", 11},
        {"AA46", "0000000046 05-mar-2026, URGENTE,  Autorizador ==> OTRO", 9},
        {"AA47", "0000000047 05-mar-2026, ,  Autorizador ==> JEFE", 9},
    };
    for (const auto& n : nodos) {
        SCOPED_TRACE(n.clave);
        QTreeWidgetItem* x = Nodo(QString::fromLatin1(n.clave));
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->text(0), QString::fromLatin1(n.texto));
        EXPECT_EQ(VentanaAutorizacion::Imagen(x), n.imagen);
    }
    // Only a line node opens the popup.
    for (const char* clave : {"Usuarios", "Aana", "DDanaD7", "AA45"}) {
        Clic(Nodo(QString::fromLatin1(clave)));
        EXPECT_FALSE(w->omenu->isVisible()) << clave;
    }
    Clic(Nodo(QStringLiteral("BB45B2")));
    EXPECT_TRUE(w->omenu->isVisible());
    // "Salida" closes the popup without writing; the lines stay "IN IN" below.
    c->pulsa(QStringLiteral("mn5"));  // "Salida": nothing else
    // The same popup from the keyboard: the Menu key or Shift+F10 on the current node.
    c->teclaEnNodo(QStringLiteral("oCotiza"), Nodo(QStringLiteral("Aana")), Qt::Key_Menu);
    EXPECT_FALSE(w->omenu->isVisible());
    c->teclaEnNodo(QStringLiteral("oCotiza"), Nodo(QStringLiteral("BB45B2")), Qt::Key_Menu);
    EXPECT_TRUE(w->omenu->isVisible());
    c->pulsa(QStringLiteral("mn5"));
    c->teclaEnNodo(QStringLiteral("oCotiza"), Nodo(QStringLiteral("BB45B2")), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(w->omenu->isVisible());
    c->pulsa(QStringLiteral("mn5"));
    EXPECT_FALSE(w->omenu->isVisible());
    EXPECT_EQ(Lineas(45), "IN IN");
    EXPECT_NE(Nodo(QStringLiteral("BB45B2")), nullptr);
    EXPECT_EQ(mensajes.cuenta(), 0);
}

TEST_F(AutorizaRequisicionesTest, QuotationsLiveAndExpired) {
    Rq(45, "ana", "D7", "jefe", {{"TOR-12"}, {"B2"}});
    const QDate hoy = QDate::currentDate();
    Cotizacion("TOR-12", "900123", 1234, QDateTime(hoy, QTime(0, 0)));
    // Its limit date is yesterday, which gives it a different picture from the quotation limited
    // to today.
    Cotizacion("B2", "900123", 5.5, QDateTime(hoy.addDays(-1), QTime(0, 0)));
    // A supplier without a row, twice for one item: his newest quotation shows.
    Cotizacion("B2", "800777", 8, QDateTime(hoy, QTime(0, 0)), "C2");
    // Of the two 800777 quotations for B2, only this later one, valued 7, gets a node.
    Cotizacion("B2", "800777", 7, QDateTime(hoy, QTime(18, 30)));
    // The unknown VAT code keeps this quotation off the tree: TOR-12 has one child below.
    Cotizacion("TOR-12", "700555", 9, QDateTime(hoy, QTime(0, 0)), "C1", "X");  // no such VAT code
    Abre();
    const struct {
        const char* clave;
        QString texto;
        int imagen;
    } casos[] = {
        {"CC45TOR-12900123",
         QStringLiteral("900123          ACME $1.234,00 ") + TextoFechaCampo(QDateTime(hoy, {})), 6},
        {"CC45B2900123",
         QStringLiteral("900123          ACME $5,50 ") + TextoFechaCampo(QDateTime(hoy.addDays(-1), {})), 5},
        {"CC45B2800777",
         QStringLiteral("800777") + QString(9, QLatin1Char(' ')) + QStringLiteral("  $7,00 ") +
             TextoFechaCampo(QDateTime(hoy, QTime(18, 30)), true),
         6},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.clave);
        QTreeWidgetItem* x = Nodo(QString::fromLatin1(k.clave));
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->text(0), k.texto);
        EXPECT_EQ(VentanaAutorizacion::Imagen(x), k.imagen);
    }
    EXPECT_EQ(Nodo(QStringLiteral("BB45TOR-12"))->childCount(), 1);
    EXPECT_EQ(Nodo(QStringLiteral("BB45B2"))->childCount(), 2);
    // A quotation node opens nothing; deciding the line takes its quotations along.
    Clic(Nodo(QStringLiteral("CC45B2900123")));
    EXPECT_FALSE(w->omenu->isVisible());
    // Authorising B2 removes its node together with its quotation nodes. TOR-12's quotation stays.
    Elige(QStringLiteral("BB45B2"), "mn2");
    EXPECT_EQ(Nodo(QStringLiteral("CC45B2900123")), nullptr);
    EXPECT_NE(Nodo(QStringLiteral("CC45TOR-12900123")), nullptr);
}

TEST_F(AutorizaRequisicionesTest, AuthorisingTheWholeRequisitionFromItsThirdLine) {
    Rq(45, "ana", "D7", "jefe", {{"A1"}, {"B2"}, {"C3"}, {"D4"}, {"E5"}});
    Abre();
    // Chosen on the third line, the whole-requisition entry authorises all five lines. The header
    // gets AU, the authoriser and a date, no log row is written, and the requisition node keeps no
    // children.
    Elige(QStringLiteral("BB45C3"), "mnr3");
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Encabezado(45), "AU");
    EXPECT_EQ(Lineas(45), "AU AU AU AU AU");
    EXPECT_EQ(Encabezado(45, "Autorizo"), "jefe");
    EXPECT_FALSE(Encabezado(45, "FechaAutorizo").isEmpty());
    EXPECT_EQ(Registros(), 0);
    ASSERT_NE(Nodo(QStringLiteral("AA45")), nullptr);
    EXPECT_EQ(Nodo(QStringLiteral("AA45"))->childCount(), 0);
}

TEST_F(AutorizaRequisicionesTest, OneLineDecidedTheHeaderFollowsItsLines) {
    const struct {
        const char* caso;
        std::initializer_list<Linea> lineas;
        const char* entrada;
        const char* lineasDespues;
        const char* encabezado;
    } casos[] = {
        {"rejecting one line of two open ones", {{"A1"}, {"B2"}}, "mn3", "AN IN", "IN"},
        {"rejecting the only line", {{"A1"}}, "mn3", "AN", "AN"},
        {"rejecting while another line is authorised", {{"A1"}, {"B2", 1, "AU"}}, "mn3", "AN AU", "AU"},
        {"rejecting while another line is in purchasing", {{"A1"}, {"B2", 1, "CO"}}, "mn3", "AN CO", "AU"},
        {"rejecting the last open line", {{"A1"}, {"B2", 1, "AN"}}, "mn3", "AN AN", "AN"},
        {"authorising one line of two", {{"A1"}, {"B2"}}, "mn2", "AU IN", "AU"},
    };
    // Each case gets a new number from 61 up. Earlier requisitions stay in the database and the
    // tree, but are never touched.
    qint64 n = 60;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        ++n;
        Rq(n, "ana", "D7", "jefe", k.lineas);
        codigoLog.clear();
        mensajes.limpia();
        Abre();
        const bool rechazo = QByteArray(k.entrada) == "mn3";
        Elige(QStringLiteral("BB%1A1").arg(n), k.entrada);
        EXPECT_EQ(Lineas(n), k.lineasDespues);
        EXPECT_EQ(Encabezado(n), k.encabezado);
        EXPECT_EQ(Encabezado(n, "Autorizo"), "jefe");
        EXPECT_EQ(Nodo(QStringLiteral("BB%1A1").arg(n)), nullptr);
        EXPECT_NE(Nodo(QStringLiteral("AA%1").arg(n)), nullptr);
        if (rechazo) {
            ASSERT_EQ(mensajes.cuenta(), 1);
            // A rejection first asks this confirmation. The log then carries code "RQ:<number>"
            // and the reason typed by Elige.
            EXPECT_EQ(mensajes.mostrados[0].texto,
                      "Esta seguro de Borrar el Registro \r\nLas relaciones si las hay seran borradas");
            EXPECT_EQ(mensajes.mostrados[0].titulo, "Borrado de Registro");
            EXPECT_EQ(codigoLog, QStringList{QStringLiteral("RQ:%1").arg(n)});
            EXPECT_EQ(
                db().valor(QStringLiteral("SELECT Observacion FROM Anulaciones WHERE Transaccion = 'RQ' "
                                          "AND NumeroDoc = ?"),
                           {n})
                    .toString()
                    .trimmed(),
                "no hay presupuesto");
        } else {
            EXPECT_EQ(mensajes.cuenta(), 0);
            EXPECT_TRUE(codigoLog.isEmpty());
        }
        c.reset();
        Ventanas::descargaTodas();
    }
}

TEST_F(AutorizaRequisicionesTest, ARejectionAnsweredNoChangesNothing) {
    Rq(45, "ana", "D7", "jefe", {{"A1"}, {"B2"}});
    Abre();
    for (const char* entrada : {"mn3", "mnr56"}) {
        SCOPED_TRACE(entrada);
        // Answering No to the confirmation leaves every line and the header as they were. No log
        // window opens and no Anulaciones row is written, for one line or the whole requisition.
        mensajes.responde(QMessageBox::No);
        Elige(QStringLiteral("BB45A1"), entrada);
        EXPECT_EQ(Lineas(45), "IN IN");
        EXPECT_EQ(Encabezado(45), "IN");
        EXPECT_EQ(Encabezado(45, "Autorizo"), "");
        EXPECT_NE(Nodo(QStringLiteral("BB45A1")), nullptr);
        EXPECT_TRUE(codigoLog.isEmpty());
        EXPECT_EQ(Registros(), 0);
    }
}

TEST_F(AutorizaRequisicionesTest, RejectingTheWholeRequisitionLogsItOnce) {
    Rq(45, "ana", "D7", "jefe", {{"A1"}, {"B2"}, {"C3"}});
    Abre();
    // One confirmation and one log for the whole requisition, not one per line; all three lines
    // end AN.
    Elige(QStringLiteral("BB45B2"), "mnr56");
    EXPECT_EQ(codigoLog, QStringList{"RQ:45"});
    EXPECT_EQ(mensajes.cuenta(), 1);  // the question
    EXPECT_EQ(Lineas(45), "AN AN AN");
    EXPECT_EQ(Encabezado(45), "AN");
    EXPECT_EQ(Registros(), 1);
    EXPECT_EQ(Nodo(QStringLiteral("AA45"))->childCount(), 0);
}

TEST_F(AutorizaRequisicionesTest, ALineDecidedElsewhereMeanwhileIsReportedAndItsNodeGoes) {
    Rq(45, "ana", "D7", "jefe", {{"A1"}, {"B2"}, {"C3", 2}});
    Rq(46, "ana", "D7", "jefe", {{"A1"}});
    Abre();
    // A second connection changes the rows after the tree was built. It authorises line A1,
    // changes C3's quantity from 2 to 5, and annuls requisition 46. The checks below rely on these
    // updates being committed once barrera returns.
    Concurrencia otra(1, db());
    otra.paso(0, "decidida", [](Db& d) {
        d.ejecuta(QStringLiteral(
            "UPDATE RequisicionesDetalle SET Estado = 'AU' WHERE NumeroDoc = 45 AND IdxId = 0"));
        d.ejecuta(QStringLiteral(
            "UPDATE RequisicionesDetalle SET Cantidad = 5 WHERE NumeroDoc = 45 AND IdxId = 2"));
        d.ejecuta(QStringLiteral("UPDATE RequisicionesDetalle SET Estado = 'AN' WHERE NumeroDoc = 46"));
    });
    otra.barrera();
    // Authorised elsewhere: rejecting it writes nothing and logs nothing.
    Elige(QStringLiteral("BB45A1"), "mn3");
    EXPECT_EQ(mensajes.ultimo(), kCambiado + QStringLiteral("45 A1"));
    EXPECT_EQ(Nodo(QStringLiteral("BB45A1")), nullptr);
    EXPECT_TRUE(codigoLog.isEmpty());
    EXPECT_EQ(Lineas(45), "AU IN IN");
    EXPECT_EQ(Encabezado(45, "Autorizo"), "");
    // The whole requisition: the line changed elsewhere (its quantity) is
    // reported and left alone, the other one is authorised.
    mensajes.limpia();
    // Only B2 is authorised. C3 is reported because its quantity no longer matches the node, and
    // it stays IN; its node is removed too.
    Elige(QStringLiteral("BB45B2"), "mnr3");
    EXPECT_EQ(mensajes.textos(), QStringList{kCambiado + QStringLiteral("45 C3")});
    EXPECT_EQ(Lineas(45), "AU AU IN");
    EXPECT_EQ(Encabezado(45), "AU");
    EXPECT_EQ(Nodo(QStringLiteral("AA45"))->childCount(), 0);
    // Annulled elsewhere: authorising it is refused.
    mensajes.limpia();
    Elige(QStringLiteral("BB46A1"), "mn2");
    EXPECT_EQ(mensajes.textos(), QStringList{kCambiado + QStringLiteral("46 A1")});
    EXPECT_EQ(Lineas(46), "AN");
    // The refusal leaves the header as it was; it is not recomputed.
    EXPECT_EQ(Encabezado(46), "IN");
    EXPECT_EQ(Nodo(QStringLiteral("BB46A1")), nullptr);
}

TEST_F(AutorizaRequisicionesTest, LongItemCodesAreDecidedByTheNodesOwnData) {
    const QString largo = QStringLiteral("HERR-ABCDEFGHIJK-20");  // 19 characters
    // The second code is a prefix of the first, so each decision must match the full code carried
    // by its node.
    Rq(45, "ana", "D7", "jefe", {{"HERR-ABCDEFGHIJK-20"}, {"HERR-ABCDEFGHIJK-2"}});
    Abre();
    QTreeWidgetItem* n = Nodo(QStringLiteral("BB45") + largo);
    ASSERT_NE(n, nullptr);
    // The 19-character code is followed directly by " DESC ", with no padding left.
    EXPECT_TRUE(n->text(0).startsWith(largo + QStringLiteral(" DESC "))) << n->text(0).toStdString();
    Elige(QStringLiteral("BB45") + largo, "mn2");
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Lineas(45), "AU IN");
    // A line taken off the requisition elsewhere is not found.
    ej(QStringLiteral("DELETE FROM RequisicionesDetalle WHERE NumeroDoc = 45 AND IdxId = 1"));
    // The deleted line gives kSinDetalle, and its node is removed. The header keeps the AU from
    // the first decision.
    Elige(QStringLiteral("BB45HERR-ABCDEFGHIJK-2"), "mn2");
    EXPECT_EQ(mensajes.textos(), QStringList{kSinDetalle});
    EXPECT_EQ(Nodo(QStringLiteral("BB45HERR-ABCDEFGHIJK-2")), nullptr);
    EXPECT_EQ(Lineas(45), "AU");
    EXPECT_EQ(Encabezado(45), "AU");  // as the first decision left it
}

// One item on two lines: one node, for the first line; the other shows
// after "Refrescar".
TEST_F(AutorizaRequisicionesTest, AnItemOnTwoLinesShowsOnceAndIsDecidedLineByLine) {
    Rq(45, "ana", "D7", "jefe", {{"A1", 2}, {"A1", 3}});
    Abre();
    EXPECT_EQ(Claves(), QStringList({"Usuarios", "Aana", "DDanaD7", "AA45", "BB45A1"}));
    EXPECT_TRUE(Nodo(QStringLiteral("BB45A1"))->text(0).contains(QStringLiteral(" ==> 2,00, ")));
    Elige(QStringLiteral("BB45A1"), "mn2");
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Lineas(45), "AU IN");
    c->pulsa(QStringLiteral("Command1"));
    ASSERT_NE(Nodo(QStringLiteral("BB45A1")), nullptr);
    EXPECT_TRUE(Nodo(QStringLiteral("BB45A1"))->text(0).contains(QStringLiteral(" ==> 3,00, ")));
}

TEST_F(AutorizaRequisicionesTest, AMissingHeaderIsReportedAndTheLineStillDecided) {
    Rq(45, "ana", "D7", "jefe", {{"A1"}});
    Abre();
    // The header is deleted after the tree was built. The line is still authorised and its node
    // removed; only one message reports the missing header.
    ej(QStringLiteral("DELETE FROM Requisiciones WHERE NumeroDoc = 45"));
    Elige(QStringLiteral("BB45A1"), "mn2");
    EXPECT_EQ(mensajes.textos(), QStringList{"Error no encontro la Requisicion"});
    EXPECT_EQ(Lineas(45), "AU");
    EXPECT_EQ(Nodo(QStringLiteral("BB45A1")), nullptr);
}

TEST_F(AutorizaRequisicionesTest, AFailedWriteLeavesEveryLineAsItWas) {
    Rq(45, "ana", "D7", "jefe", {{"A1"}, {"B2"}, {"C3"}});
    Abre();
    // PostgreSQL needs a trigger function; SQLite raises from the trigger body. Either way every
    // update of the header fails with "cabecera bloqueada".
    if (db().esPostgres()) {
        ej(
            QStringLiteral("CREATE FUNCTION korva_falla() RETURNS trigger AS $$ BEGIN "
                           "RAISE EXCEPTION 'cabecera bloqueada'; END $$ LANGUAGE plpgsql"));
        ej(
            QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON Requisiciones FOR EACH ROW "
                           "EXECUTE FUNCTION korva_falla()"));
    } else {
        ej(
            QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON Requisiciones "
                           "BEGIN SELECT RAISE(ABORT, 'cabecera bloqueada'); END"));
    }
    // The header failure also undoes the line updates: all three stay IN and keep their nodes. The
    // one error message has the number and the database's text.
    Elige(QStringLiteral("BB45B2"), "mnr3");
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados[0].titulo, QString::fromUtf8("Error de Actualización"));
    EXPECT_TRUE(mensajes.ultimo().startsWith(
        QStringLiteral("-1 Se produjo un error al intentar Actualizar Detalle, Requisicion ==>45\r\n")))
        << mensajes.ultimo().toStdString();
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("cabecera bloqueada")));
    EXPECT_EQ(Lineas(45), "IN IN IN");
    EXPECT_EQ(Nodo(QStringLiteral("AA45"))->childCount(), 3);
}

TEST_F(AutorizaRequisicionesTest, AFailingBuildIsShownAndThePointerComesBack) {
    Rq(45, "ana", "D7", "jefe", {{"A1"}});
    Abre();
    // Without the view the rebuild fails: one message, the override cursor removed again, and a
    // tree of the root alone.
    ej(QStringLiteral("DROP VIEW CREQUISICIONES2"));
    c->pulsa(QStringLiteral("Command1"));
    EXPECT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(w->oCotiza->topLevelItemCount(), 1);
    EXPECT_EQ(Raiz()->childCount(), 0);
}

TEST_F(AutorizaRequisicionesTest, TheAuthoriserFilterActsAtRefrescar) {
    Rq(45, "ana", "D7", "jefe", {{"A1"}});
    Rq(46, "ana", "D7", "otro", {{"B2"}});
    Abre();
    EXPECT_NE(Nodo(QStringLiteral("AA45")), nullptr);
    EXPECT_NE(Nodo(QStringLiteral("AA46")), nullptr);
    // Picking "otro" alone rebuilds nothing. "Refrescar" then leaves only requisition 46, which
    // names otro.
    w->Combo1->setCurrentIndex(w->Combo1->findText(QStringLiteral("otro")));
    EXPECT_EQ(c->texto(QStringLiteral("Combo1")), "otro");
    EXPECT_NE(Nodo(QStringLiteral("AA45")), nullptr);  // choosing alone rebuilds nothing
    c->pulsa(QStringLiteral("Command1"));
    EXPECT_EQ(Nodo(QStringLiteral("AA45")), nullptr);
    EXPECT_NE(Nodo(QStringLiteral("AA46")), nullptr);
    // "Salida" unloads the window: the next one starts on "TODOS".
    c->pulsa(QStringLiteral("Command2"));
    QApplication::processEvents();
    EXPECT_EQ(Ventanas::cargada<AutorizaRequisiciones>(), nullptr);
    Abre();
    EXPECT_EQ(c->texto(QStringLiteral("Combo1")), "TODOS");
    EXPECT_NE(Nodo(QStringLiteral("AA45")), nullptr);
}

// Two authorisers each reject the other open line of one requisition at the
// same time: whichever commits second sees the first one's line, so the
// header ends annulled.
TEST_F(AutorizaRequisicionesTest, TwoDecisionsOnOneRequisitionAtOnceLeaveTheHeaderByItsLines) {
    Concurrencia c2(2, db());
    // Builds one step: the store's Decide rejecting a single line of requisition 45 as jefe, on
    // that step's own connection.
    const auto rechaza = [](int idx, const char* item) {
        return [idx, item](Db& d) {
            AutorizaRequisicionesStore(d).Decide(
                45, {{.numero = 45, .idx = idx, .item = QString::fromLatin1(item), .cantidad = 1}},
                QStringLiteral("AN"), QStringLiteral("jefe"), QDateTime::currentDateTime());
        };
    };
    // The setup lambda empties both tables and re-creates requisition 45 with two open lines. The
    // check expects neither decision to fail and every line and the header to be AN, under
    // read-committed isolation.
    DosOrdenes(
        c2, {QStringLiteral("rechaza A1"), rechaza(0, "A1")},
        {QStringLiteral("rechaza B2"), rechaza(1, "B2")}, Aislamiento::LecturaConfirmada,
        [&] {
            ej(QStringLiteral("DELETE FROM RequisicionesDetalle"));
            ej(QStringLiteral("DELETE FROM Requisiciones"));
            Rq(45, "ana", "D7", "jefe", {{"A1"}, {"B2"}});
        },
        [&](const Orden& o) {
            EXPECT_EQ(o.errorA, QString());
            EXPECT_EQ(o.errorB, QString());
            EXPECT_EQ(Lineas(45), "AN AN");
            EXPECT_EQ(Encabezado(45), "AN");
        });
}

// The main window's reminder, answered Yes, opens the tree for the login in
// upper case: only the requisitions naming him.
TEST_F(AutorizaRequisicionesTest, TheRemindersPathOpensTheTreeForTheLogin) {
    // Clears CambiarClave for every user; the assertion below requires the login to go through.
    ej(QStringLiteral("UPDATE Usuarios_T SET CambiarClave = 0"));
    // admin authorises the requester. Requisition 45 names admin and 46 names otro, so only 45 may
    // show.
    ej(QStringLiteral(
        "INSERT INTO UsuariosJerarquia (Usuarios, IdxId, Autoriza) VALUES ('admin', 0, 'ana')"));
    Rq(45, "ana", "D7", "admin", {{"A1"}, {"B2"}});
    Rq(46, "ana", "D7", "otro", {{"C3"}});
    Menu* m = Ventanas::instancia<Menu>();
    {
        Conductor cm(m);
        // Logs in through the main window, entering user and password with Return.
        cm.escribe(QStringLiteral("oUsuario"), QStringLiteral("admin"));
        cm.tecla(QStringLiteral("oUsuario"), Qt::Key_Return);
        cm.escribe(QStringLiteral("oClave"), QString::fromLatin1(kClaveInicialAdmin));
        cm.tecla(QStringLiteral("oClave"), Qt::Key_Return);
    }
    ASSERT_TRUE(m->Ingresado()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    // The timer is stopped so the reminder runs only from the direct call below, answered Yes.
    m->Timer1->stop();
    mensajes.limpia();
    mensajes.responde(QMessageBox::Yes);
    m->Timer1_Timer();
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().startsWith(QStringLiteral("Tiene -"))) << mensajes.ultimo().toStdString();
    w = Ventanas::cargada<AutorizaRequisiciones>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The combo shows the login in upper case, and the tree holds only the requisition naming that
    // login.
    EXPECT_EQ(w->Combo1->currentText(), "ADMIN");
    EXPECT_EQ(Claves(), QStringList({"Usuarios", "Aana", "DDanaD7", "AA45", "BB45A1", "BB45B2"}));
    // The login's own decision from there.
    c = std::make_unique<Conductor>(w);
    // The decision stores the login as entered, "admin", in the header's "Autorizo".
    Elige(QStringLiteral("BB45B2"), "mnr3");
    EXPECT_EQ(Lineas(45), "AU AU");
    EXPECT_EQ(Encabezado(45, "Autorizo"), "admin");
}

}  // namespace
