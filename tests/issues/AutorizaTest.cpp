// The voucher authorisation tree as an authoriser uses it.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "Apoyo.h"
#include "ApoyoAutoriza.h"
#include "app/Aperturas.h"
#include "app/Menu.h"
#include "compartidas/Anulaciones.h"
#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "issues/Autoriza.h"
#include "platform/Clave.h"
#include "platform/Numero.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The title expected on the message of a failed write.
const QString kErrorAct = QStringLiteral("Error de Actualización");

class AutorizaTest : public AutorizaBase {
  protected:
    // The window as the main window opens it for `login`.
    Autoriza* Abre(const QString& login = QStringLiteral("jefe")) {
        // Signs in first so the window is built for that user, then opens it by name as the main
        // window does; the Conductor drives clicks and keys on it.
        EntraComo(login);
        auto* w = qobject_cast<Autoriza*>(VentanaPorNombre(QStringLiteral("Autoriza")));
        c = std::make_unique<Conductor>(w);
        return w;
    }
    // Read through the conductor, so it always refers to the window that the latest Abre opened.
    Autoriza* w() { return qobject_cast<Autoriza*>(c->ventana()); }
    // Every node, "key|text|picture|tag", indented by level.
    QStringList Arbol() {
        // A preorder walk with one blank per level, so a whole tree compares as one list, parents
        // before their children.
        QStringList l;
        std::function<void(QTreeWidgetItem*, int)> recorre = [&](QTreeWidgetItem* n, int nivel) {
            l << QString(nivel, QLatin1Char(' ')) + VentanaAutorizacion::Clave(n) + QLatin1Char('|') +
                     n->text(0) + QLatin1Char('|') + QString::number(VentanaAutorizacion::Imagen(n)) +
                     QLatin1Char('|') + VentanaAutorizacion::Etiqueta(n);
            for (int i = 0; i < n->childCount(); ++i) recorre(n->child(i), nivel + 1);
        };
        for (int i = 0; i < w()->oTree->topLevelItemCount(); ++i) recorre(w()->oTree->topLevelItem(i), 0);
        return l;
    }
    QStringList Claves() {
        QStringList l;
        // QTreeWidgetItemIterator visits every item in preorder.
        for (QTreeWidgetItemIterator it(w()->oTree); *it; ++it) l << VentanaAutorizacion::Clave(*it);
        return l;
    }
    // On a missing key, this records a test failure and returns null.
    QTreeWidgetItem* Nodo(const QString& clave) {
        for (QTreeWidgetItemIterator it(w()->oTree); *it; ++it)
            if (VentanaAutorizacion::Clave(*it) == clave) return *it;
        ADD_FAILURE() << "no node " << clave.toStdString();
        return nullptr;
    }
    // A click on the node, as the mouse does it.
    void Clic(QTreeWidgetItem* n) {
        // Scrolling first keeps the node's rectangle inside the viewport so the click lands on it;
        // processEvents lets the click's handlers, such as the popup, run before returning.
        w()->oTree->scrollToItem(n);
        QTest::mouseClick(w()->oTree->viewport(), Qt::LeftButton, {}, w()->oTree->visualItemRect(n).center());
        QApplication::processEvents();
    }
    // Clicks the voucher's node and chooses a popup entry.
    void Elige(qint64 vale, const QString& tipo, const char* entrada) {
        // A voucher node's key is "T", the voucher type and its number, such as "TVS12".
        Clic(Nodo(QStringLiteral("T") + tipo + QString::number(vale)));
        ASSERT_TRUE(w()->a1->isVisible());
        c->pulsa(QString::fromLatin1(entrada));
        EXPECT_FALSE(w()->a1->isVisible());
    }
    // Rows of the shortage list, six columns joined by "|".
    QStringList Filas() {
        QStringList l;
        for (int i = 0; i < w()->ListView1->topLevelItemCount(); ++i) {
            QStringList celdas;
            for (int k = 0; k < 6; ++k) celdas << w()->ListView1->topLevelItem(i)->text(k);
            l << celdas.join(QLatin1Char('|'));
        }
        return l;
    }
    // The expected text of a voucher node: type, number padded with zeros to ten digits, today's
    // date as the field shows it, two blanks, the destination and the total value.
    QString Texto(qint64 n, const char* tipo, const char* destino, const char* valor) {
        return QStringLiteral("%1 %2 %3  %4 Valor Total %5")
            .arg(QLatin1String(tipo))
            .arg(n, 10, 10, QLatin1Char('0'))
            .arg(TextoFechaCampo(QDateTime::currentDateTime()), QLatin1String(destino), QLatin1String(valor));
    }

    std::unique_ptr<Conductor> c;
};

TEST_F(AutorizaTest, ElArbolMuestraLosValesPendientesDeSusSolicitantes) {
    // A ceiling of 1000 at level 0. It admits `vs` (10 × 100 + 2.5 × 0 = 1000) and `dv` (1 ×
    // 1000), but not `grande` (1001). The TS voucher has no value, so it shows an empty total, and
    // its type reads "TR".
    Limites(QStringLiteral("jefe"), 1000, 0);
    const qint64 vs =
        Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/10/100"), QStringLiteral("A1/01/2.5/0")});
    const qint64 grande = Vale(QStringLiteral("VS"), {QStringLiteral("B2/01/1/1001")});
    const qint64 dv = Vale(QStringLiteral("DV"), {QStringLiteral("B2/01/1/1000")}, QStringLiteral("luis"));
    const qint64 ts = Vale(QStringLiteral("TS"), {QStringLiteral("C3/01/3")}, QStringLiteral("luis"));
    // Destination "NO" shows as an empty destination in the node text.
    ej(QStringLiteral("UPDATE MovimientoEncabezado SET Destino = 'NO' WHERE NumeroDoc = ?"), {ts});
    Vale(QStringLiteral("VS"), {}, QStringLiteral("luis"));                                 // no lines
    Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/1")}, QStringLiteral("luis"), "EN");  // not pending
    Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/1")}, QStringLiteral("otro"));  // not his requester
    // A pair that stands twice in the hierarchy shows its vouchers once.
    ej(QStringLiteral(
        "INSERT INTO UsuariosJerarquia (Usuarios, IdxId, Autoriza) VALUES ('jefe', 2, 'luis')"));
    Abre();
    EXPECT_EQ(w()->windowTitle(), QString::fromUtf8("Autorizaciones Salidas de Almacén"));
    // Pictures: 9 for the root, 3 for a user, 4, 7 and 8 for the VS, DV and TS types, and 2 for a
    // line. A voucher's tag is its state and a line's tag is its warehouse. Two lines of one item
    // share one key.
    EXPECT_EQ(Arbol(), QStringList({
                           "Usuarios|Usuarios|9|",
                           " Aana|USUARIO ANA|3|",
                           QStringLiteral("  TVS%1|%2|4|IN").arg(vs).arg(Texto(vs, "VS", "TALLER", "1.000")),
                           QStringLiteral("   BB%1A1| ITEM A1 ==> 10|2|01").arg(vs),
                           QStringLiteral("   BB%1A1| ITEM A1 ==> 2.5|2|01").arg(vs),
                           " Aluis|USUARIO LUIS|3|",
                           QStringLiteral("  TDV%1|%2|7|IN").arg(dv).arg(Texto(dv, "DV", "TALLER", "1.000")),
                           QStringLiteral("   BB%1B2| ITEM B2 ==> 1|2|01").arg(dv),
                           QStringLiteral("  TTS%1|%2|8|IN").arg(ts).arg(Texto(ts, "TR", "", "")),
                           QStringLiteral("   BB%1C3| ITEM C3 ==> 3|2|01").arg(ts),
                       }));
    EXPECT_FALSE(Claves().contains(QStringLiteral("TVS%1").arg(grande)));
    // One ceiling lower: the voucher of 1000 goes, its requester stays.
    Limites(QStringLiteral("jefe"), 999, 0);
    // Signs in again before refreshing with Command2, so the lowered ceiling is the one in force.
    // `vs` and `dv`, both worth 1000, then drop out, while their requesters stay with no children.
    EntraComo(QStringLiteral("jefe"));
    c->pulsa(QStringLiteral("Command2"));
    EXPECT_EQ(Claves(), QStringList({"Usuarios", "Aana", "Aluis", QStringLiteral("TTS%1").arg(ts),
                                     QStringLiteral("BB%1C3").arg(ts)}));
    // A login that authorises nobody sees the root alone.
    Ventanas::descargaTodas();
    Abre(QStringLiteral("luis"));
    EXPECT_EQ(Claves(), QStringList({"Usuarios"}));
}

TEST_F(AutorizaTest, ElMenuDesdeElTeclado) {
    const qint64 vs = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/1")});
    Abre();
    // The Menu key and Shift+F10 both open the popup, but only on a voucher node. "a7" closes it
    // without changing the voucher.
    for (const auto& [tecla, mods] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                      std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        SCOPED_TRACE(tecla);
        c->teclaEnNodo(QStringLiteral("oTree"), Nodo(QStringLiteral("Aana")), tecla, mods);
        EXPECT_FALSE(w()->a1->isVisible());
        c->teclaEnNodo(QStringLiteral("oTree"), Nodo(QStringLiteral("TVS%1").arg(vs)), tecla, mods);
        EXPECT_TRUE(w()->a1->isVisible());
        c->pulsa(QStringLiteral("a7"));
        EXPECT_FALSE(w()->a1->isVisible());
    }
    EXPECT_EQ(Estado(vs), "IN");
}

TEST_F(AutorizaTest, ElMenuSoloSeAbreSobreUnVale) {
    const qint64 vs = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/1")});
    Abre();
    for (const QString& clave :
         {QStringLiteral("Usuarios"), QStringLiteral("Aana"), QStringLiteral("BB%1A1").arg(vs)}) {
        SCOPED_TRACE(clave.toStdString());
        Clic(Nodo(clave));
        EXPECT_FALSE(w()->a1->isVisible());
    }
    Clic(Nodo(QStringLiteral("TVS%1").arg(vs)));
    EXPECT_TRUE(w()->a1->isVisible());
    QStringList entradas;
    for (QAction* a : w()->a1->actions()) entradas << a->objectName() + QLatin1Char('=') + a->text();
    // "a4" and "a6" have no text; they separate the entries.
    EXPECT_EQ(entradas, QStringList({QString::fromUtf8("a2=Autoriza sólo Esta"), "a3=Anula Salida",
                                     "a4=", "a5=Autoriza Todas", "a6=", "a7=Salida"}));
    c->pulsa(QStringLiteral("a7"));  // does nothing but close the popup
    EXPECT_FALSE(w()->a1->isVisible());
    EXPECT_EQ(Estado(vs), "IN");
    EXPECT_EQ(mensajes.cuenta(), 0);
    for (const char* oculto : {"oautoriza", "Command1", "Oborra"}) {
        EXPECT_FALSE(c->visible(QString::fromLatin1(oculto)));
        EXPECT_FALSE(c->habilitado(QString::fromLatin1(oculto)));
    }
    EXPECT_TRUE(c->visible(QStringLiteral("Command2")));
    EXPECT_TRUE(c->visible(QStringLiteral("osale")));
}

// Level 0 shows the shortage list and level 1 does not. Each round deletes all movements first, so
// stock and commitments start again at 6 and 2.
TEST_F(AutorizaTest, AprobarUnoSegunElNivel) {
    struct Caso {
        int nivel;
        bool veFaltantes;
    };
    for (const Caso& k : {Caso{0, true}, Caso{1, false}}) {
        SCOPED_TRACE(k.nivel);
        ej(QStringLiteral("DELETE FROM MovimientoDetalle"));
        ej(QStringLiteral("DELETE FROM MovimientoEncabezado"));
        Limites(QStringLiteral("jefe"), 100000, k.nivel);
        Existencia(QStringLiteral("A1"), 6);
        Comprometido(QStringLiteral("A1"), 2);
        // 6 in stock less 2 committed leaves 4 available. The line of 10 is cut to 4, and its
        // shortage of 10 − 4 = 6 goes to the list. The B2 line of 0 stays 0 and adds no row.
        const qint64 vs = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/10"), QStringLiteral("B2/01/0")});
        const qint64 otro = Vale(QStringLiteral("VS"), {QStringLiteral("B2/01/0")});
        Abre();
        EXPECT_FALSE(c->visible(QStringLiteral("ListView1")));
        Elige(vs, QStringLiteral("VS"), "a2");
        EXPECT_EQ(Estado(vs), "EN");
        EXPECT_EQ(Lineas(vs), QStringList({"0:A1/4", "1:B2/0"}));
        EXPECT_EQ(ColumnaVale(db(), vs, QStringLiteral("Autorizo")).toString(), "jefe");
        EXPECT_FALSE(Claves().contains(QStringLiteral("TVS%1").arg(vs)));
        EXPECT_TRUE(Claves().contains(QStringLiteral("TVS%1").arg(otro)));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join('|').toStdString();
        EXPECT_EQ(c->visible(QStringLiteral("ListView1")), k.veFaltantes);
        // With the shortage list showing, the window grows taller than 6400 / 15 = 426 pixels.
        EXPECT_EQ(w()->height() > 6400 / 15, k.veFaltantes);
        EXPECT_EQ(c->visible(QStringLiteral("oreq")), k.veFaltantes);
        EXPECT_EQ(c->visible(QStringLiteral("oborraitem")), k.veFaltantes);
        if (k.veFaltantes) {
            EXPECT_EQ(Filas(), QStringList({QStringLiteral("A1|ITEM A1|6|%1||").arg(vs)}));
            // "Refrescar" keeps the list.
            c->pulsa(QStringLiteral("Command2"));
            EXPECT_EQ(Filas().size(), 1);
        }
        // Unloading the window lets the next round's Abre build a new window at the new level.
        Ventanas::descargaTodas();
    }
}

TEST_F(AutorizaTest, SinDerechoNadaSeAutorizaNiAnula) {
    Existencia(QStringLiteral("A1"), 8);
    const qint64 vs = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/1")});
    Abre();
    // The right is checked when an entry is chosen, not only when the window opens, so both
    // entries are refused after the profile changes.
    EXPECT_EQ(w()->config().permiso, QStringLiteral("Autoriza"));
    // The profile lost the right while the tree was open.
    Perfil = QStringLiteral("NADIE");
    for (const char* entrada : {"a2", "a3"}) {
        mensajes.limpia();
        Elige(vs, QStringLiteral("VS"), entrada);
        EXPECT_EQ(mensajes.textos(), QStringList({QString::fromUtf8(kSinDerecho)})) << entrada;
        EXPECT_EQ(Estado(vs), "IN");
    }
}

TEST_F(AutorizaTest, AutorizaTodasTomaLosValesDelSolicitanteCliqueado) {
    // Two requesters with one display name: only the clicked one's vouchers go.
    ej(QStringLiteral("UPDATE Usuarios_T SET Descripcion = 'MISMO NOMBRE' WHERE Login IN ('ana', 'luis')"));
    Existencia(QStringLiteral("A1"), 8);
    const qint64 v1 = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/5")});
    const qint64 v2 = Vale(QStringLiteral("TS"), {QStringLiteral("A1/01/5")});
    const qint64 dv = Vale(QStringLiteral("DV"), {QStringLiteral("A1/01/4")});
    const qint64 deLuis = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/1")}, QStringLiteral("luis"));
    Abre();
    // The first answer is No, so nothing is approved; only the second choice goes ahead.
    mensajes.responde(QMessageBox::No);
    Elige(v2, QStringLiteral("TS"), "a5");
    EXPECT_EQ(Estado(v1), "IN");
    EXPECT_EQ(mensajes.ultimo(), "Esta seguro de aprobar todas las socitudes de suministro");
    EXPECT_EQ(mensajes.mostrados.last().titulo, "Aprobacion Masiva");
    Elige(v2, QStringLiteral("TS"), "a5");
    for (qint64 n : {v1, v2, dv}) EXPECT_EQ(Estado(n), "EN") << n;
    EXPECT_EQ(Lineas(v1), QStringList({"0:A1/5"}));
    // Approved in order, `v1` takes 5 of the 8 in stock. `v2` is cut to the remaining 3, with a
    // shortage of 2. The DV line keeps its 4.
    EXPECT_EQ(Lineas(v2), QStringList({"0:A1/3"}));  // the first one's five count as committed
    EXPECT_EQ(Lineas(dv), QStringList({"0:A1/4"}));
    EXPECT_EQ(Estado(deLuis), "IN");
    // Ana's node stays, with no vouchers under it.
    EXPECT_EQ(Claves(), QStringList({"Usuarios", "Aana", "Aluis", QStringLiteral("TVS%1").arg(deLuis),
                                     QStringLiteral("BB%1A1").arg(deLuis)}));
    EXPECT_EQ(Filas(), QStringList({QStringLiteral("A1|ITEM A1|2|%1||").arg(v2)}));
}

TEST_F(AutorizaTest, AnularUnTrasladoLoRegistraComoVS) {
    const qint64 ts = Vale(QStringLiteral("TS"), {QStringLiteral("A1/01/2")});
    Abre();
    // Answering No to the confirmation leaves the transfer pending and in the tree.
    mensajes.responde(QMessageBox::No);
    Elige(ts, QStringLiteral("TS"), "a3");
    EXPECT_EQ(Estado(ts), "IN");
    EXPECT_TRUE(Claves().contains(QStringLiteral("TTS%1").arg(ts)));
    bool registro = false;
    Clic(Nodo(QStringLiteral("TTS%1").arg(ts)));
    // Runs once the event loop turns while "a3" is being handled, so it finds the annulment window
    // open. It checks that a transfer is logged as type VS under its own number, then closes that
    // window.
    QTimer::singleShot(0, [&] {
        if (auto* a = Ventanas::cargada<Anulaciones>()) {
            Conductor r(a);
            registro = r.texto(QStringLiteral("MemVar_1")) == QLatin1String("VS") &&
                       r.texto(QStringLiteral("MemVar_2")) == QString::number(ts);
            r.pulsa(QStringLiteral("Salida"));  // closed without a reason
        }
    });
    c->pulsa(QStringLiteral("a3"));
    EXPECT_TRUE(registro);
    // The confirmation from the first attempt, which was declined.
    EXPECT_EQ(mensajes.mostrados.first().texto,
              QStringLiteral("Esta seguro de Borrar el Registro \r\nLas relaciones "
                             "si las hay seran borradas"));
    EXPECT_EQ(mensajes.mostrados.first().titulo, "Borrado de Registro");
    EXPECT_EQ(Estado(ts), "AN");
    EXPECT_EQ(ColumnaVale(db(), ts, QStringLiteral("Autorizo")).toString(), "jefe");
    EXPECT_FALSE(Claves().contains(QStringLiteral("TTS%1").arg(ts)));
}

// A failed write shows its numbered text; the voucher stays "IN" and in the tree.
TEST_F(AutorizaTest, UnaEscrituraFallidaDejaElValeEnElArbol) {
    // The header write fails after the line has been cut from 5 to the 1 in stock. The test
    // expects the cut undone, no shortage list, and the node kept.
    FallaAlLiberar();
    Existencia(QStringLiteral("A1"), 1);
    const qint64 vs = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/5")});
    Abre();
    Elige(vs, QStringLiteral("VS"), "a2");
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().startsWith(
        QStringLiteral("-1 Se produjo un error al intentar Actualizar encabezado, Vales ==>%1\r\n").arg(vs)))
        << mensajes.ultimo().toStdString();
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("sin liberar")));
    EXPECT_EQ(mensajes.mostrados[0].titulo, kErrorAct);
    EXPECT_EQ(Estado(vs), "IN");
    EXPECT_EQ(Lineas(vs), QStringList({"0:A1/5"}));
    EXPECT_FALSE(c->visible(QStringLiteral("ListView1")));
    EXPECT_TRUE(Claves().contains(QStringLiteral("TVS%1").arg(vs)));
}

TEST_F(AutorizaTest, UnValeAnuladoPorOtraEstacionNoSeToca) {
    Limites(QStringLiteral("jefe"), 100, 0);
    const qint64 a = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/2")});
    const qint64 b = Vale(QStringLiteral("VS"), {QStringLiteral("B2/01/2")});
    const qint64 crece = Vale(QStringLiteral("VS"), {QStringLiteral("C3/01/2/10")});
    Abre();
    // A second connection stands for another workstation; it is dropped before the window acts.
    auto otra = OtraConexion(db());
    for (qint64 n : {a, b})
        otra->ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET Estado = 'AN' WHERE NumeroDoc = ?"),
                      {n});
    // 11 × 10 = 110 is now above the ceiling of 100, although the tree was built when the value
    // was 20.
    otra->ejecuta(QStringLiteral("UPDATE MovimientoDetalle SET Cantidad = 11 WHERE NumeroDoc = ?"), {crece});
    otra.reset();
    // Grown above the ceiling since the tree was built: refused, left "IN".
    Elige(crece, QStringLiteral("VS"), "a2");
    EXPECT_EQ(mensajes.ultimo(),
              "El Valor del Vale Sobrepasa el Valor Maximo para Usted Asignado, Verifique");
    EXPECT_EQ(Estado(crece), "IN");
    EXPECT_EQ(Lineas(crece), QStringList({"0:C3/11"}));
    EXPECT_FALSE(Claves().contains(QStringLiteral("TVS%1").arg(crece)));
    Elige(a, QStringLiteral("VS"), "a2");
    EXPECT_EQ(Estado(a), "AN");
    // An annulled voucher is neither approved nor marked with an authoriser; its node is still
    // removed.
    EXPECT_TRUE(ColumnaVale(db(), a, QStringLiteral("Autorizo")).toString().isEmpty());
    EXPECT_EQ(
        mensajes.ultimo(),
        QStringLiteral("El Vale ya no esta pendiente o fue modificado en otra estacion, Verifique ==>%1")
            .arg(a));
    EXPECT_FALSE(Claves().contains(QStringLiteral("TVS%1").arg(a)));
    // Nor annulled again: no question of the log, no log row.
    mensajes.limpia();
    // Annulling a voucher already annulled opens no log window and writes no log row.
    Elige(b, QStringLiteral("VS"), "a3");
    EXPECT_EQ(Ventanas::cargada<Anulaciones>(), nullptr);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Anulaciones")).toInt(), 0);
    EXPECT_FALSE(Claves().contains(QStringLiteral("TVS%1").arg(b)));
}

TEST_F(AutorizaTest, BorraItemQuitaLasLineasDelItem) {
    // A1 has no stock, so both A1 lines are cut to 0, with shortages 3 and 4. B2 gets 1 of its 5,
    // a shortage of 4. C3 asks 0 and adds no row.
    Existencia(QStringLiteral("B2"), 1);
    const qint64 vs = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/3"), QStringLiteral("B2/01/5"),
                                                  QStringLiteral("A1/01/4"), QStringLiteral("C3/01/0")});
    Abre();
    c->pulsa(QStringLiteral("Command2"));
    Elige(vs, QStringLiteral("VS"), "a2");
    ASSERT_EQ(Filas(), QStringList({QStringLiteral("A1|ITEM A1|3|%1||").arg(vs),
                                    QStringLiteral("B2|ITEM B2|4|%1||").arg(vs),
                                    QStringLiteral("A1|ITEM A1|4|%1||").arg(vs)}));
    // Choosing the third row, an A1 shortage, removes every A1 line from the voucher and every A1
    // row from the list. The remaining lines are numbered again from 0.
    w()->ListView1->setCurrentItem(w()->ListView1->topLevelItem(2));
    c->pulsa(QStringLiteral("oborraitem"));
    EXPECT_EQ(Lineas(vs), QStringList({"0:B2/1", "1:C3/0"}));
    EXPECT_EQ(Filas(), QStringList({QStringLiteral("B2|ITEM B2|4|%1||").arg(vs)}));
    EXPECT_EQ(Estado(vs), "EN");
    // Making the requisitions hides the list.
    c->pulsa(QStringLiteral("oreq"));
    EXPECT_FALSE(c->visible(QStringLiteral("ListView1")));
    // Nothing left to delete.
    c->pulsa(QStringLiteral("oborraitem"));
    EXPECT_EQ(mensajes.ultimo(), "No hay Items para Borrar");
}

TEST_F(AutorizaTest, CrearRequisicionUnaPorVale) {
    ej(QStringLiteral("UPDATE MovimientoEncabezado SET Destino = 'D1'"));
    const qint64 v12 = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/6"), QStringLiteral("B2/01/2")});
    const qint64 v15 = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/3")}, QStringLiteral("luis"));
    const qint64 v20 = Vale(QStringLiteral("VS"), {QStringLiteral("C3/01/1")}, QStringLiteral("luis"));
    Abre();
    // Without stock, every line is cut to 0 and becomes a shortage: two for `v12` and one each for
    // `v15` and `v20`.
    for (qint64 n : {v12, v15, v20}) Elige(n, QStringLiteral("VS"), "a2");
    ASSERT_EQ(Filas().size(), 4);
    // The third voucher's header is gone before the requisitions are made.
    ej(QStringLiteral("DELETE FROM MovimientoDetalle WHERE NumeroDoc = ?"), {v20});
    ej(QStringLiteral("DELETE FROM MovimientoEncabezado WHERE NumeroDoc = ?"), {v20});
    // A voucher whose header cannot be found gets no requisition, and its rows stay listed.
    c->pulsa(QStringLiteral("oreq"));
    EXPECT_EQ(mensajes.ultimo(),
              QStringLiteral("No se encontro el Vale ==>%1, sus faltantes quedan en la lista").arg(v20));
    EXPECT_EQ(Filas(), QStringList({QStringLiteral("C3|ITEM C3|1|%1||").arg(v20)}));
    EXPECT_TRUE(c->visible(QStringLiteral("ListView1")));
    QStringList rq;
    Consulta rs = db().consulta(QStringLiteral(
        "SELECT R.Usuario, R.Autorizo, R.DocumentoDos, R.TipoDocumento, D.IdxId, D.CodigoItem, D.Cantidad "
        "FROM Requisiciones R INNER JOIN RequisicionesDetalle D ON D.NumeroDoc = R.NumeroDoc "
        "ORDER BY R.NumeroDoc, D.IdxId"));
    while (rs.next()) {
        QStringList f;
        for (const char* k :
             {"Usuario", "Autorizo", "DocumentoDos", "TipoDocumento", "IdxId", "CodigoItem", "Cantidad"})
            f << rs.texto(QLatin1String(k)).trimmed();
        rq << f.join(QLatin1Char('/'));
    }
    // One requisition per voucher, under the requester and the authoriser, pointing back to the
    // voucher through DocumentoDos and TipoDocumento. Its lines are numbered from 0.
    EXPECT_EQ(rq, QStringList({QStringLiteral("ana/jefe/%1/VS/0/A1/6").arg(v12),
                               QStringLiteral("ana/jefe/%1/VS/1/B2/2").arg(v12),
                               QStringLiteral("luis/jefe/%1/VS/0/A1/3").arg(v15)}));
    // Again: the stored ones are not made twice.
    c->pulsa(QStringLiteral("oreq"));
    // Pressing again does not make the two stored requisitions a second time; only the row of the
    // missing voucher is left.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Requisiciones")).toInt(), 2);
}

TEST_F(AutorizaTest, UnaConsultaFallidaMuestraLaRazon) {
    const qint64 vs = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/1")});
    Abre();
    ASSERT_TRUE(Claves().contains(QStringLiteral("TVS%1").arg(vs)));
    // PostgreSQL refuses to drop a view that other objects depend on unless CASCADE is given.
    ej(db().esPostgres() ? QStringLiteral("DROP VIEW Usuarios CASCADE")
                         : QStringLiteral("DROP VIEW Usuarios"));
    c->pulsa(QStringLiteral("Command2"));
    // A failed query leaves only the root and shows one "Error de Datos" message that names the
    // missing view.
    EXPECT_EQ(Claves(), QStringList({"Usuarios"}));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados[0].titulo, "Error de Datos");
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("usuarios"), Qt::CaseInsensitive))
        << mensajes.ultimo().toStdString();
}

TEST_F(AutorizaTest, ElMenuPrincipalLoAbre) {
    const qint64 vs = Vale(QStringLiteral("VS"), {QStringLiteral("A1/01/1")}, QStringLiteral("admin"));
    ej(QStringLiteral(
        "INSERT INTO UsuariosJerarquia (Usuarios, IdxId, Autoriza) VALUES ('admin', 0, 'admin')"));
    // The initial password signs in without asking for a new one.
    ej(QStringLiteral("UPDATE Usuarios_T SET CambiarClave = 0 WHERE Login = 'admin'"));
    // Signs in through the menu with the initial password; both entries must open the same
    // non-modal window.
    Conductor m(Ventanas::instancia<Menu>());
    m.escribe(QStringLiteral("oUsuario"), QStringLiteral("admin"));
    m.tecla(QStringLiteral("oUsuario"), Qt::Key_Return);
    m.escribe(QStringLiteral("oClave"), QString::fromLatin1(kClaveInicialAdmin));
    m.tecla(QStringLiteral("oClave"), Qt::Key_Return);
    for (const char* entrada : {"au2", "AutVales"}) {
        SCOPED_TRACE(entrada);
        ASSERT_TRUE(m.pulsa(QString::fromLatin1(entrada)));
        auto* a = Ventanas::cargada<Autoriza>();
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(a->windowModality(), Qt::NonModal);
        c = std::make_unique<Conductor>(a, false);
        EXPECT_TRUE(Claves().contains(QStringLiteral("TVS%1").arg(vs)));
        c.reset();
        a->close();
        // Processes deferred deletions, so anything queued for deletion by closing the window goes
        // before the next entry opens it again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
