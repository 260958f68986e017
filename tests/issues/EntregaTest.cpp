// The delivery queue as a dispatcher uses it: the tree of released vouchers,
// the warehouse filter, the beep of the timer's ticks, the popup on a
// voucher's node, the hand-over to the delivery window and the picking list.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstring>

#include "Apoyo.h"
#include "ApoyoEntrega.h"
#include "app/Aperturas.h"
#include "app/Menu.h"
#include "app/MenuTablas.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "issues/Entrega.h"
#include "issues/EntregaVale.h"
#include "patterns/GrillaLineas.h"
#include "platform/Clave.h"
#include "platform/SistemaOperativo.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The node texts below pad their fields with runs of blanks built here.
QString Blancos(int n) { return QString(n, QLatin1Char(' ')); }

// A1's location is set to E-4 in every warehouse row, and LineaA1 ends with it. The beep hook
// counts beeps instead of sounding them. TearDown removes the hook so that nothing calls into a
// fixture that is gone.
class EntregaTest : public EntregaBase {
  protected:
    void SetUp() override {
        EntregaBase::SetUp();
        if (HasFatalFailure()) return;
        ej(QStringLiteral("UPDATE Existencias SET Ubicacion = 'E-4' WHERE CodigoItem = 'A1'"));
        fijaGanchoPitido([this] { ++pitidos; });
    }
    void TearDown() override {
        fijaGanchoPitido({});
        EntregaBase::TearDown();
    }
    // The queue as the main window opens it; the test ticks its timer.
    Entrega* Abre() {
        // The window opens by name, as the main window does. The Conductor is kept in c, which w()
        // and the other helpers read, so Abre must come first in each test.
        auto* w = qobject_cast<Entrega*>(VentanaPorNombre(QStringLiteral("Entrega")));
        c = std::make_unique<Conductor>(w);
        EXPECT_TRUE(w->Timer1->isActive());
        return w;
    }
    Entrega* w() { return qobject_cast<Entrega*>(c->ventana()); }
    // Every node, "key|text|picture", indented by level.
    QStringList Arbol() {
        QStringList l;
        std::function<void(QTreeWidgetItem*, int)> recorre = [&](QTreeWidgetItem* n, int nivel) {
            l << QString(nivel, QLatin1Char(' ')) + Entrega::Clave(n) + QLatin1Char('|') + n->text(0) +
                     QLatin1Char('|') + QString::number(Entrega::Imagen(n));
            for (int i = 0; i < n->childCount(); ++i) recorre(n->child(i), nivel + 1);
        };
        for (int i = 0; i < w()->oentrega->topLevelItemCount(); ++i)
            recorre(w()->oentrega->topLevelItem(i), 0);
        return l;
    }
    // The walk is in the same preorder as Arbol, keeping only the keys, so order matters in every
    // comparison.
    QStringList Claves() {
        QStringList l;
        for (QTreeWidgetItemIterator it(w()->oentrega); *it; ++it) l << Entrega::Clave(*it);
        return l;
    }
    // A click on the node, as the mouse does it.
    void Clic(const QString& clave) {
        QTreeWidgetItem* n = w()->Nodo(clave);
        ASSERT_NE(n, nullptr) << clave.toStdString();
        w()->oentrega->scrollToItem(n);
        QTest::mouseClick(w()->oentrega->viewport(), Qt::LeftButton, {},
                          w()->oentrega->visualItemRect(n).center());
        QApplication::processEvents();
    }
    // The timer is stopped so it cannot fire on its own. The slot is then called directly, which
    // makes each tick happen exactly where the test places it.
    void Tick() {
        w()->Timer1->stop();
        w()->Timer1_Timer();
    }
    // The number is padded with zeros to 10 digits, so 42 becomes "0000000042". The date text,
    // type and destination follow it, as the node shows them.
    QString TextoVale(qint64 n, const char* tipo, const char* destino) {
        return QStringLiteral("%1 05-mar-2026 %2 %3")
            .arg(n, 10, 10, QLatin1Char('0'))
            .arg(QLatin1String(tipo), QLatin1String(destino));
    }
    // The item code is followed by 13 blanks. "ITEM A1" has 7 characters and takes 16 blanks,
    // matching 30 - 2 × 7. The line ends with two spaces and the location.
    QString LineaA1(const char* cantidad) {
        return QLatin1String(cantidad) + QStringLiteral(" ==> A1") + Blancos(13) +
               QStringLiteral(" ITEM A1") + Blancos(16) + QStringLiteral("  E-4");
    }

    std::unique_ptr<Conductor> c;
    int pitidos = 0;
};

TEST_F(EntregaTest, ElArbolDeLosValesLiberados) {
    const qint64 v1 = Liberado(QStringLiteral("VS"), {"A1/01/5", "B2/01/1234.5"});
    const qint64 v2 = Liberado(QStringLiteral("TS"), {"C3/01/2"});
    // Destination 'NO' shows an empty destination in the voucher's text.
    ej(QStringLiteral("UPDATE MovimientoEncabezado SET Destino = 'NO' WHERE NumeroDoc = ?"), {v2});
    // The voucher of type DV is raised by a second requester, and v4 has no lines at all.
    const qint64 v3 = Liberado(QStringLiteral("DV"), {"A1/01/1"}, {}, QStringLiteral("luis"));
    const qint64 v4 = Liberado(QStringLiteral("VS"), {}, {}, QStringLiteral("luis"));
    // A requester without a user row still has his voucher delivered.
    const qint64 v5 = Liberado(QStringLiteral("VS"), {"A1/01/1"}, {}, QStringLiteral("fantasma"));
    // Another type in "EN" is counted, never shown.
    Liberado(QStringLiteral("XX"), {"A1/01/1"}, {}, QStringLiteral("otro"));
    // Vouchers in IN and in AC are neither shown nor counted.
    Vale(QStringLiteral("VS"), {"A1/01/9"}, QStringLiteral("ana"), QStringLiteral("IN"));
    Vale(QStringLiteral("VS"), {"A1/01/9"}, QStringLiteral("ana"), QStringLiteral("AC"));
    Abre();
    EXPECT_EQ(w()->windowTitle(), "Despachador pepe");
    QStringList bodegas;
    for (int i = 0; i < w()->Combo1->count(); ++i) bodegas << w()->Combo1->itemText(i);
    // The list starts with TODAS, followed by each warehouse as code and description.
    EXPECT_EQ(bodegas, QStringList({"TODAS", "01 CENTRAL", "02 NORTE"}));
    EXPECT_EQ(c->texto("Combo1"), "TODAS");
    EXPECT_EQ(c->texto("Frame1"), QString());
    // 1234.5 shows as "1.234,5", with a dot between thousands, a comma before the one decimal, and
    // no location.
    const QString b2 = QStringLiteral("1.234,5 ==> B2") + Blancos(13) + QStringLiteral(" ITEM B2") +
                       Blancos(16) + QStringLiteral("  ");
    const QString c3 = QStringLiteral("2,0 ==> C3") + Blancos(13) + QStringLiteral(" ITEM C3") + Blancos(16) +
                       QStringLiteral("  ");
    // Each voucher type has its own picture in this tree: VS 4, TS 8, DV 7. Lines have picture 2
    // and requesters 3. The TS voucher's text reads "TR". A voucher with no lines has no children,
    // and the requester of the XX voucher has none.
    EXPECT_EQ(Arbol(), QStringList({
                           "Usuarios|Usuarios|9",
                           " AUSUARIO ANA|USUARIO ANA|3",
                           QStringLiteral("  VS%1|%2|4").arg(v1).arg(TextoVale(v1, "VS", "TALLER")),
                           QStringLiteral("   BB%1A1|%2|2").arg(v1).arg(LineaA1("5,0")),
                           QStringLiteral("   BB%1B2|%2|2").arg(v1).arg(b2),
                           QStringLiteral("  TS%1|%2|8").arg(v2).arg(TextoVale(v2, "TR", "")),
                           QStringLiteral("   BB%1C3|%2|2").arg(v2).arg(c3),
                           " Afantasma|fantasma|3",
                           QStringLiteral("  VS%1|%2|4").arg(v5).arg(TextoVale(v5, "VS", "TALLER")),
                           QStringLiteral("   BB%1A1|%2|2").arg(v5).arg(LineaA1("1,0")),
                           " AUSUARIO LUIS|USUARIO LUIS|3",
                           QStringLiteral("  DV%1|%2|7").arg(v3).arg(TextoVale(v3, "DV", "TALLER")),
                           QStringLiteral("   BB%1A1|%2|2").arg(v3).arg(LineaA1("1,0")),
                           QStringLiteral("  VS%1|%2|4").arg(v4).arg(TextoVale(v4, "VS", "TALLER")),
                           " AUSUARIO OTRO|USUARIO OTRO|3",
                       }));
    // Six vouchers are counted: the five shown plus the XX one.
    EXPECT_EQ(w()->Cuenta(), 6);
    EXPECT_EQ(pitidos, 0);
    EXPECT_EQ(mensajes.cuenta(), 0);
}

// The description part of a line: its first 25 characters, followed by
// blanks up to 30 less its whole length.
TEST_F(EntregaTest, TextoDeLaLineaPorLargoDeDescripcion) {
    struct Caso {
        const char* descripcion;
        QString parte;
    };
    // The blanks come to 30 - 2 × length, and none once that is not positive. CODO has 4
    // characters and 22 blanks; "CODO 1/2 X" has 10 and 10 blanks. A 30-character description is
    // cut to 25 characters with no blanks.
    const Caso casos[] = {
        {"CODO", QStringLiteral("CODO") + Blancos(22)},
        {"CODO 1/2 X", QStringLiteral("CODO 1/2 X") + Blancos(10)},
        {"VALVULA DE BOLA", QStringLiteral("VALVULA DE BOLA")},
        {"DESCRIPCION MUY LARGA DEL ITEM", QStringLiteral("DESCRIPCION MUY LARGA DEL")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.descripcion);
        ej(QStringLiteral("UPDATE Catalogo SET Descripcion = ? WHERE CodigoItem = 'C3'"),
           {QString::fromLatin1(k.descripcion)});
        ej(QStringLiteral("DELETE FROM MovimientoDetalle"));
        ej(QStringLiteral("DELETE FROM MovimientoEncabezado"));
        // The voucher is rebuilt and the window reopened so that the node is built from the new
        // description.
        const qint64 n = Liberado(QStringLiteral("VS"), {"C3/01/3"});
        Ventanas::descargaTodas();
        Abre();
        QTreeWidgetItem* linea = w()->Nodo(QStringLiteral("BB%1C3").arg(n));
        ASSERT_NE(linea, nullptr);
        EXPECT_EQ(linea->text(0), QStringLiteral("3,0 ==> C3") + Blancos(13) + QLatin1Char(' ') + k.parte +
                                      QStringLiteral("  "));
    }
}

// A warehouse chosen shows the vouchers with a line there, and only those
// lines; "TODAS" every released voucher, of any warehouse.
TEST_F(EntregaTest, FiltroPorBodega) {
    // One voucher has lines in two warehouses, one has a line only in 02, one has no lines, and
    // one has a line in 09.
    const qint64 ambas = Liberado(QStringLiteral("VS"), {"A1/01/1", "B2/02/2"});
    const qint64 norte = Liberado(QStringLiteral("VS"), {"B2/02/3"});
    const qint64 vacio = Liberado(QStringLiteral("VS"), {});
    ej(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('09', 'AJENA')"));
    ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('C3', '09')"));
    const qint64 ajena = Liberado(QStringLiteral("VS"), {"C3/09/1"});
    Abre();
    struct Caso {
        const char* bodega;
        QStringList claves;
    };
    const Caso casos[] = {
        {"02 NORTE",
         {"Usuarios", "AUSUARIO ANA", QStringLiteral("VS%1").arg(ambas), QStringLiteral("BB%1B2").arg(ambas),
          QStringLiteral("VS%1").arg(norte), QStringLiteral("BB%1B2").arg(norte)}},
        {"01 CENTRAL",
         {"Usuarios", "AUSUARIO ANA", QStringLiteral("VS%1").arg(ambas),
          QStringLiteral("BB%1A1").arg(ambas)}},
        {"TODAS",
         {"Usuarios", "AUSUARIO ANA", QStringLiteral("VS%1").arg(ambas), QStringLiteral("BB%1A1").arg(ambas),
          QStringLiteral("BB%1B2").arg(ambas), QStringLiteral("VS%1").arg(norte),
          QStringLiteral("BB%1B2").arg(norte), QStringLiteral("VS%1").arg(vacio),
          QStringLiteral("VS%1").arg(ajena), QStringLiteral("BB%1C3").arg(ajena)}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.bodega);
        const int i = w()->Combo1->findText(QString::fromLatin1(k.bodega));
        ASSERT_GE(i, 0);
        w()->Combo1->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, and activated is what rebuilds the tree,
        // so the test emits it.
        emit w()->Combo1->activated(i);
        EXPECT_EQ(Claves(), k.claves);
    }
    // Typing into the list chooses nothing.
    c->tecla(QStringLiteral("Combo1"), Qt::Key_Down);
    c->tecla(QStringLiteral("Combo1"), Qt::Key_0);
    EXPECT_EQ(c->texto("Combo1"), "TODAS");
    // A warehouse without released lines: no tree at all, the count as it was.
    ej(QStringLiteral("UPDATE MovimientoEncabezado SET Estado = 'AN' WHERE NumeroDoc IN (?, ?)"),
       {ambas, norte});
    w()->Combo1->setCurrentIndex(2);
    emit w()->Combo1->activated(2);
    EXPECT_EQ(w()->oentrega->topLevelItemCount(), 0);
    EXPECT_EQ(w()->Cuenta(), 4);
    EXPECT_EQ(pitidos, 0);
}

// The timer's tick beeps once when the number of queued vouchers changed; an
// empty queue keeps the count; rebuilds by hand never beep.
TEST_F(EntregaTest, PitidoSegunLaCuenta) {
    const qint64 a = Liberado(QStringLiteral("VS"), {"A1/01/1"});
    const qint64 b = Liberado(QStringLiteral("VS"), {"A1/01/1"});
    Abre();
    ASSERT_EQ(w()->Cuenta(), 2);
    struct Paso {
        const char* que;
        std::function<void()> cambio;
        bool tick;  // a timer tick; otherwise "Refrescar"
        int cuenta, pitidos;
    };
    qint64 c1 = 0;
    const auto estado = [&](qint64 n, const char* e) {
        ej(QStringLiteral("UPDATE MovimientoEncabezado SET Estado = ? WHERE NumeroDoc = ?"),
           {QString::fromLatin1(e), n});
    };
    // The count starts at 2. A refresh by hand counts the new DV voucher as 3 without a beep, and
    // the next tick finds 3 again. Delivering one brings it to 2 and beeps once. An empty queue
    // keeps 2, so restoring two vouchers matches it and stays silent. The third one gives 3 and
    // the second beep.
    const Paso pasos[] = {
        {"nothing changed", [] {}, true, 2, 0},
        {"one more, refreshed by hand", [&] { c1 = Liberado(QStringLiteral("DV"), {"A1/01/1"}); }, false, 3,
         0},
        {"the tick after the refresh", [] {}, true, 3, 0},
        {"one delivered elsewhere", [&] { estado(a, "AC"); }, true, 2, 1},
        {"the queue emptied",
         [&] {
             // With a already in AC, annulling these two leaves no voucher in EN.
             estado(b, "AN");
             estado(c1, "AN");
         },
         true, 2, 1},
        {"as many as before it emptied",
         [&] {
             // Back to EN, these two make 2, the count kept while the queue was empty.
             estado(b, "EN");
             estado(c1, "EN");
         },
         true, 2, 1},
        {"a different number", [&] { estado(a, "EN"); }, true, 3, 2},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.que);
        p.cambio();
        if (p.tick)
            Tick();
        else
            c->pulsa(QStringLiteral("Oactualiza"));
        EXPECT_EQ(w()->Cuenta(), p.cuenta);
        EXPECT_EQ(pitidos, p.pitidos);
    }
}

// The Menu key and Shift+F10 on the current node open the same popup as a
// click, and only on a voucher.
TEST_F(EntregaTest, ElMenuEmergenteDesdeElTeclado) {
    const qint64 n = Liberado(QStringLiteral("VS"), {"A1/01/1"});
    Abre();
    const struct {
        int tecla;
        Qt::KeyboardModifiers mods;
    } teclas[] = {{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& t : teclas) {
        SCOPED_TRACE(t.tecla);
        // On a requester node neither key opens the popup.
        c->teclaEnNodo(QStringLiteral("oentrega"), w()->Nodo(QStringLiteral("AUSUARIO ANA")), t.tecla,
                       t.mods);
        EXPECT_FALSE(w()->oent1->isVisible());
        c->teclaEnNodo(QStringLiteral("oentrega"), w()->Nodo(QStringLiteral("VS%1").arg(n)), t.tecla, t.mods);
        EXPECT_TRUE(w()->oent1->isVisible());
        // The timer stays off while the popup is open. Choosing "sa" closes the popup.
        EXPECT_FALSE(w()->Timer1->isActive());
        c->pulsa(QStringLiteral("sa"));
        QApplication::processEvents();
        EXPECT_FALSE(w()->oent1->isVisible());
    }
    // F10 alone is no popup key.
    c->teclaEnNodo(QStringLiteral("oentrega"), w()->Nodo(QStringLiteral("VS%1").arg(n)), Qt::Key_F10);
    EXPECT_FALSE(w()->oent1->isVisible());
}

TEST_F(EntregaTest, ElMenuEmergenteSoloSobreUnVale) {
    const qint64 n = Liberado(QStringLiteral("VS"), {"A1/01/1"});
    Abre();
    for (const QString& clave :
         {QStringLiteral("Usuarios"), QStringLiteral("AUSUARIO ANA"), QStringLiteral("BB%1A1").arg(n)}) {
        SCOPED_TRACE(clave.toStdString());
        Clic(clave);
        EXPECT_FALSE(w()->oent1->isVisible());
        EXPECT_TRUE(w()->Timer1->isActive());
    }
    Clic(QStringLiteral("VS%1").arg(n));
    EXPECT_TRUE(w()->oent1->isVisible());
    EXPECT_FALSE(w()->Timer1->isActive());  // no rebuild under an open popup
    QStringList entradas;
    for (QAction* a : w()->oent1->actions()) entradas << a->objectName() + QLatin1Char('=') + a->text();
    // Separators show as entries with no name and no text, "=".
    EXPECT_EQ(entradas, QStringList({"oent2=Entrega del Vale", "ml1=Imprime Pre-Despacho", "=",
                                     "oent3=Cancelacion de Entrega", "=", "sa=Salida"}));
    // Cancelling the delivery or leaving closes the popup and restarts the timer. The voucher
    // stays queued in EN.
    for (const char* nada : {"oent3", "sa"}) {
        SCOPED_TRACE(nada);
        Clic(QStringLiteral("VS%1").arg(n));
        c->pulsa(QString::fromLatin1(nada));
        QApplication::processEvents();
        EXPECT_FALSE(w()->oent1->isVisible());
        EXPECT_TRUE(w()->Timer1->isActive());
        EXPECT_TRUE(Claves().contains(QStringLiteral("VS%1").arg(n)));
    }
    EXPECT_EQ(Estado(n), "EN");
    EXPECT_EQ(mensajes.cuenta(), 0);
}

// "Entrega del Vale" hands the voucher to the delivery window, shown modal
// with the timer off; when it closes the node goes, delivered or not.
TEST_F(EntregaTest, EntregaDelValeYQuitaElNodo) {
    Existencia(QStringLiteral("A1"), 10);
    const qint64 entregado = Liberado(QStringLiteral("TS"), {"A1/01/4"});
    const qint64 cerrado = Liberado(QStringLiteral("VS"), {"A1/01/2"});
    Abre();
    ASSERT_EQ(w()->Cuenta(), 2);
    struct Visto {
        bool abierta = false, modal = false, timer = true;
        QString numero, transaccion, titulo;
    };
    // The single shot runs inside the modal window's event loop, which opens when oent2 is
    // pressed. pulsa returns only after that window closes, so v is complete when returned. If the
    // window is not loaded and visible, v.abierta stays false. With no quantity, the window is
    // closed without saving.
    const auto entrega = [&](qint64 n, const char* tipo, const char* cantidad) {
        Visto v;
        Clic(QString::fromLatin1(tipo) + QString::number(n));
        QTimer::singleShot(0, [&, cantidad] {
            auto* e = Ventanas::cargada<EntregaVale>();
            if (!e || !e->isVisible()) return;
            v.abierta = true;
            v.modal = e->windowModality() == Qt::ApplicationModal;
            v.timer = w()->Timer1->isActive();
            v.numero = e->MemVar_1->text();
            v.transaccion = TransaccionEntrega;
            Conductor r(e);
            v.titulo = r.texto(QStringLiteral("Label7"));
            if (cantidad) {
                r.escribe(QStringLiteral("MemVar_5(0)"), QString::fromLatin1(cantidad));
                r.tecla(QStringLiteral("MemVar_5(0)"), Qt::Key_Return);
                r.pulsa(QStringLiteral("Grabar"));
            }
            r.pulsa(QStringLiteral("Salida"));
        });
        c->pulsa(QStringLiteral("oent2"));
        return v;
    };
    const Visto t = entrega(entregado, "TS", "3");
    EXPECT_TRUE(t.abierta);
    EXPECT_TRUE(t.modal);
    EXPECT_FALSE(t.timer);
    EXPECT_EQ(t.numero, QString::number(entregado));
    EXPECT_EQ(t.transaccion, "TS");
    EXPECT_EQ(t.titulo, "Traslado de Almacen");
    // Delivering 3 of the 4 puts the voucher in AC with one saved line, and its node is gone
    // without a rebuild.
    EXPECT_EQ(Estado(entregado), "AC");
    EXPECT_EQ(LineasGuardadas(db(), entregado).size(), 1);
    EXPECT_FALSE(Claves().contains(QStringLiteral("TS%1").arg(entregado)));
    EXPECT_TRUE(w()->Timer1->isActive());
    EXPECT_EQ(Ventanas::cargada<EntregaVale>(), nullptr);
    // Closed without delivering: the node goes too, until the next rebuild.
    const Visto v = entrega(cerrado, "VS", nullptr);
    EXPECT_TRUE(v.abierta);
    EXPECT_EQ(v.transaccion, "VS");
    EXPECT_EQ(Estado(cerrado), "EN");
    EXPECT_EQ(Claves(), QStringList({"Usuarios", "AUSUARIO ANA"}));
    // The next tick finds one voucher fewer than it counted, and beeps.
    Tick();
    EXPECT_EQ(Claves(), QStringList({"Usuarios", "AUSUARIO ANA", QStringLiteral("VS%1").arg(cerrado),
                                     QStringLiteral("BB%1A1").arg(cerrado)}));
    EXPECT_EQ(w()->Cuenta(), 1);
    EXPECT_EQ(pitidos, 1);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// A voucher number of ten digits is read back whole from the node's text.
TEST_F(EntregaTest, UnNumeroDeDiezCifras) {
    const qint64 n = Liberado(QStringLiteral("VS"), {});
    // This number already has ten digits, so the padding adds nothing. The node text and the
    // delivery window both carry it whole.
    const qint64 grande = 2000000001;
    ej(QStringLiteral("UPDATE MovimientoEncabezado SET NumeroDoc = ? WHERE NumeroDoc = ?"), {grande, n});
    ej(QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad) "
                      "VALUES (?, 0, 'A1', '01', 2)"),
       {grande});
    Abre();
    ASSERT_NE(w()->Nodo(QStringLiteral("VS%1").arg(grande)), nullptr);
    EXPECT_TRUE(
        w()->Nodo(QStringLiteral("VS%1").arg(grande))->text(0).startsWith(QStringLiteral("2000000001 ")));
    Clic(QStringLiteral("VS%1").arg(grande));
    QString numero, item;
    QTimer::singleShot(0, [&] {
        if (auto* e = Ventanas::cargada<EntregaVale>()) {
            numero = e->MemVar_1->text();
            // Row 0 of the delivery window's grid holds the voucher's A1 line.
            item = e->grilla()->texto(EntregaVale::kItem, 0);
            e->close();
        }
    });
    c->pulsa(QStringLiteral("oent2"));
    EXPECT_EQ(numero, "2000000001");
    EXPECT_EQ(item, "A1");
}

// "Imprime Pre-Despacho": every line of the voucher by bin location, whatever
// warehouse the list shows; a line without a catalogue row keeps its place
// with an empty location.
TEST_F(EntregaTest, ListaDePreDespacho) {
    ej(QStringLiteral("UPDATE Existencias SET Ubicacion = 'A-2' WHERE CodigoItem = 'C3' AND Bodega = '01'"));
    // Z9 has no catalogue row, and B2 lies in warehouse 02 while the list shows 01.
    const qint64 n = Liberado(QStringLiteral("VS"), {"A1/01/5", "Z9/01/1", "B2/02/2", "C3/01/7"});
    const QString pdf = QDir(carpeta()).filePath(QStringLiteral("predespacho.pdf"));
    SalidaPdf salida(pdf);
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLPreDespacho.rpt"), RutaReporte));
    Abre();
    w()->Combo1->setCurrentIndex(1);
    emit w()->Combo1->activated(1);
    Clic(QStringLiteral("VS%1").arg(n));
    c->pulsa(QStringLiteral("ml1"));
    QApplication::processEvents();
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_TRUE(w()->Timer1->isActive());
    EXPECT_TRUE(Claves().contains(QStringLiteral("VS%1").arg(n)));  // printing keeps the node
    QStringList filas;
    Consulta rs =
        db().consulta(QStringLiteral("SELECT CodigoItem, Descripcion, Cantidad, Ubicacion, Bodega, DesBod "
                                     "FROM IMPLOC ORDER BY Ubicacion, IdxId"));
    while (rs.next())
        filas << QStringList{rs.texto("CodigoItem"),
                             rs.texto("Descripcion"),
                             QString::number(rs.numero("Cantidad")),
                             rs.texto("Ubicacion"),
                             rs.texto("Bodega"),
                             rs.texto("DesBod")}
                     .join(QLatin1Char('|'));
    // Rows are sorted by location, then IdxId. Z9's empty location comes before A-2, E-4 and N-7,
    // so Z9 is first.
    EXPECT_EQ(filas, QStringList({"Z9||1||01|CENTRAL", "C3|ITEM C3|7|A-2|01|CENTRAL",
                                  "A1|ITEM A1|5|E-4|01|CENTRAL", "B2|ITEM B2|2|N-7|02|NORTE"}));
    // The work table is this workstation's own: another connection has none.
    EXPECT_THROW(OtraConexion(db())->valor(QStringLiteral("SELECT COUNT(*) FROM IMPLOC")), DbError);
    const QString texto = salida.texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("Pre-Despacho"))) << texto.toStdString();
    qsizetype antes = -1;
    for (const char* item : {"Z9", "C3", "A1", "B2"}) {
        // \b matches the item codes only as whole words. Each code must appear after the one
        // before it, in the same order as the work table.
        const qsizetype en =
            texto.indexOf(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(item))));
        EXPECT_GT(en, antes) << item;
        antes = en;
    }
}

TEST_F(EntregaTest, ElMenuAbreLaCola) {
    const menu::EntradaMenu* entrada = nullptr;
    for (const menu::EntradaMenu& e : menu::Arbol())
        if (e.nombre && std::strcmp(e.nombre, "em3") == 0) entrada = &e;
    ASSERT_NE(entrada, nullptr);
    EXPECT_STREQ(entrada->texto, "Entrega Suministros");
    EXPECT_STREQ(entrada->ventana, "Entrega");
    EXPECT_FALSE(entrada->modal);
    ej(QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('DES', 'Despacho')"));
    ej(QStringLiteral(
        "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('DES', 0, 'Entrega', 1, 1)"));
    // The password is stored through hashClave so that the menu's login accepts "clave". The
    // profile DES has access to the program "Entrega", which enables em3.
    ej(QStringLiteral("UPDATE Usuarios_T SET Password = ?, Perfil = 'DES' WHERE Login = 'pepe'"),
       {hashClave(QStringLiteral("clave"))});
    Conductor m(Ventanas::instancia<Menu>());
    m.escribe(QStringLiteral("oUsuario"), QStringLiteral("pepe"));
    // Return in each field moves the login forward, first the user, then the password.
    m.tecla(QStringLiteral("oUsuario"), Qt::Key_Return);
    m.escribe(QStringLiteral("oClave"), QStringLiteral("clave"));
    m.tecla(QStringLiteral("oClave"), Qt::Key_Return);
    ASSERT_TRUE(m.habilitado(QStringLiteral("em3")));
    ASSERT_TRUE(m.pulsa(QStringLiteral("em3")));
    auto* cola = Ventanas::cargada<Entrega>();
    ASSERT_NE(cola, nullptr);
    EXPECT_TRUE(cola->isVisible());
    // The queue opens from the menu as a window that is not modal, titled with the dispatcher's
    // login.
    EXPECT_EQ(cola->windowModality(), Qt::NonModal);
    EXPECT_EQ(cola->windowTitle(), "Despachador pepe");
}

}  // namespace
