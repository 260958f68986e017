// The adjustment authorisation tree as an authoriser uses it: the nodes the
// stored query gives, the ceiling at the click and again at the action,
// authorising and annulling from "IN" only.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "adjustments/AutorizaAjustes.h"
#include "compartidas/Anulaciones.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "support/BaseDatosPrueba.h"
#include "support/Concurrencia.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The text the window shows when a document's total is above the logged-in user's
// MontoMaximoCompras; tests compare the whole list of shown messages against it.
const QString kTope =
    QStringLiteral("El Valor de la Orden de Compra Sobrepasa el Valor Maximo para Usted Asignado, Verifique");

// Each test starts with jefe logged in, a ceiling of 900 and the window already built. Index i in
// the helpers means the i-th Ajuste call of SetUp, through numeros.
class AutorizaAjustesTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // A failed base setup leaves no usable database, so the inserts below are skipped.
        if (HasFatalFailure()) return;
        // 900 is the ceiling the tests probe: a total of 900 is within it, 901 is over it.
        db().ejecuta(
            QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion, MontoMaximoCompras) VALUES "
                           "('jefe', 'JEFE', 900)"));
        db().ejecuta(QStringLiteral(
            "INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES ('A1', 'TORNILLO'), ('B2', 'TUERCA')"));
        // Adjustments worth 900 (two lines of one item), 901 by ana, 50 by
        // luis; one already authorised stays out of the tree.
        numeros << Ajuste("ana", "IN", {{"A1", 2, 300}, {"A1", 1, 300}})
                << Ajuste("ana", "IN", {{"B2", 1, 901}}) << Ajuste("luis", "IN", {{"B2", 5, 10}})
                << Ajuste("luis", "AU", {{"A1", 1, 1}});
        EntraComo(QStringLiteral("jefe"));
        // The tree is already built when this returns: the first test reads it at once, and a
        // later change in the database does not show until "Refrescar".
        w = Ventanas::instancia<AutorizaAjustes>();
        c = std::make_unique<Conductor>(w);
    }
    void TearDown() override {
        // Drops the conductor before descargaTodas unloads the window it drives.
        c.reset();
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    struct Linea {
        const char* item;
        double cantidad;
        double valor;
    };
    // Inserts the header, takes its generated Numero, then one detail row per line. A node's total
    // is quantity times value summed: ana's first is 2×300 + 1×300 = 900, and luis's pending one
    // is 5×10 = 50.
    qint64 Ajuste(const char* usuario, const char* estado, std::initializer_list<Linea> lineas) {
        const qint64 n = db().insertaId(
            QStringLiteral(
                "INSERT INTO Ajustes (Usuario, Estado, FechaProceso, Tipo) VALUES (?, ?, ?, 'CORRECCION')"),
            {QString::fromLatin1(usuario), QString::fromLatin1(estado),
             QDateTime(QDate(2026, 3, 5), QTime(10, 0))},
            QStringLiteral("Numero"));
        // IdxId counts 0, 1, … within the document, so two lines of the same item still get
        // distinct keys.
        int i = 0;
        for (const Linea& l : lineas)
            db().ejecuta(
                QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, "
                               "Cantidad, Valor) VALUES (?, ?, 'D', ?, '01', ?, ?)"),
                {n, i++, QString::fromLatin1(l.item), l.cantidad, l.valor});
        return n;
    }
    // Walks the whole tree, matching only document nodes whose huella starts with the stored
    // number. nullptr means the window removed the node, and tests rely on that.
    QTreeWidgetItem* Nodo(int i) {
        for (QTreeWidgetItemIterator it(w->oTree); *it; ++it)
            if (w->EsDocumento(*it) && w->Documento(*it).huella.value(0).toLongLong() == numeros[i])
                return *it;
        return nullptr;
    }
    // The click lands at the centre of the item's rectangle. processEvents lets the popup or
    // message appear before the caller asserts. An ASSERT failure here leaves only Clic, not the
    // calling test.
    void Clic(QTreeWidgetItem* n) {
        ASSERT_NE(n, nullptr);
        QTest::mouseClick(w->oTree->viewport(), Qt::LeftButton, {}, w->oTree->visualItemRect(n).center());
        QApplication::processEvents();
    }
    // "a2" authorises and "a3" annuls. Visibility of a1 is required first, so an entry is never
    // pressed on a refused node.
    void Elige(int i, const char* entrada) {
        Clic(Nodo(i));
        ASSERT_TRUE(w->a1->isVisible());
        c->pulsa(QString::fromLatin1(entrada));
    }
    QString Estado(int i) {
        return db()
            .valor(QStringLiteral("SELECT Estado FROM Ajustes WHERE Numero = ?"), {numeros[i]})
            .toString();
    }
    // "Anula Ajuste" answered Yes; the log, preset, gets a reason and is saved.
    QString Anula(int i) {
        QString codigo;
        Clic(Nodo(i));
        // The queued call must run while "a3" is still being handled, since codigo is returned
        // right after pulsa. It drives the Anulaciones window loaded by that action and does
        // nothing if none is loaded.
        QTimer::singleShot(0, [&] {
            if (auto* a = Ventanas::cargada<Anulaciones>()) {
                Conductor log(a);
                // The preset transaction code, which AnulaConSuRegistro expects to be "AJ".
                codigo = log.texto(QStringLiteral("MemVar_1"));
                log.escribe(QStringLiteral("MemVar_4"), QStringLiteral("conteo repetido"));
                log.pulsa(QStringLiteral("Grabar"));
                log.pulsa(QStringLiteral("Salida"));
            }
        });
        c->pulsa(QStringLiteral("a3"));
        return codigo;
    }

    // Order of SetUp: 0 ana 900, 1 ana 901, 2 luis 50, 3 luis already "AU".
    QList<qint64> numeros;
    AutorizaAjustes* w = nullptr;
    std::unique_ptr<Conductor> c;
};

TEST_F(AutorizaAjustesTest, ElArbolDeLosIngresados) {
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Autorización Ajustes al Inventario"));
    QTreeWidgetItem* raiz = w->oTree->topLevelItem(0);
    ASSERT_NE(raiz, nullptr);
    EXPECT_EQ(raiz->text(0), "Usuarios");
    // One child per user with "IN" documents, ana before luis.
    ASSERT_EQ(raiz->childCount(), 2);
    EXPECT_EQ(raiz->child(0)->text(0), "ana");
    EXPECT_EQ(raiz->child(1)->text(0), "luis");
    EXPECT_EQ(raiz->child(0)->childCount(), 2);
    EXPECT_EQ(raiz->child(1)->childCount(), 1);  // the "AU" one is not pending
    QTreeWidgetItem* n = Nodo(0);
    ASSERT_NE(n, nullptr);
    // The number is zero-padded to seven digits, so 42 would read "0000042 Fecha Colocado 05 ".
    EXPECT_TRUE(n->text(0).startsWith(
        QStringLiteral("%1 Fecha Colocado 05 ").arg(numeros[0], 7, 10, QLatin1Char('0'))))
        << n->text(0).toStdString();
    EXPECT_TRUE(n->text(0).endsWith(QStringLiteral(" Valor Total==>900"))) << n->text(0).toStdString();
    EXPECT_EQ(VentanaAutorizacion::Imagen(n), 3);
    // Two lines of one item: two nodes, keys that never repeat.
    ASSERT_EQ(n->childCount(), 2);
    EXPECT_EQ(n->child(0)->text(0), "A1 TORNILLO ==> 2");
    EXPECT_NE(VentanaAutorizacion::Clave(n->child(0)), VentanaAutorizacion::Clave(n->child(1)));
    EXPECT_EQ(VentanaAutorizacion::Imagen(n->child(0)), 7);
    // A user node or a line node: no menu, no message.
    Clic(raiz->child(0));
    Clic(n->child(0));
    EXPECT_FALSE(w->a1->isVisible());
    EXPECT_EQ(mensajes.cuenta(), 0);
}

// The Menu key and Shift+F10 open the popup of the current adjustment, the
// ceiling checked as for a click.
TEST_F(AutorizaAjustesTest, ElMenuDesdeElTeclado) {
    // Runs the same checks for the Menu key and for Shift+F10. SCOPED_TRACE labels a failure with
    // the key code.
    for (const auto& [tecla, mods] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                      std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        SCOPED_TRACE(tecla);
        // Clears the messages so each pass expects exactly one ceiling message.
        mensajes.limpia();
        c->teclaEnNodo(QStringLiteral("oTree"), Nodo(0), tecla, mods);
        EXPECT_TRUE(w->a1->isVisible());
        // "a5" closes the popup without acting.
        c->pulsa(QStringLiteral("a5"));
        EXPECT_FALSE(w->a1->isVisible());
        c->teclaEnNodo(QStringLiteral("oTree"), Nodo(1), tecla, mods);  // over the ceiling
        EXPECT_FALSE(w->a1->isVisible());
        EXPECT_EQ(mensajes.textos(), QStringList({kTope}));
    }
}

TEST_F(AutorizaAjustesTest, ElTopeAlClic) {
    Clic(Nodo(1));  // 901 against 900
    EXPECT_FALSE(w->a1->isVisible());
    EXPECT_EQ(mensajes.textos(), QStringList({kTope}));
    // 900 is not above 900. The count staying at 1 shows the second click adds no message.
    Clic(Nodo(0));  // equal to the ceiling: within it
    EXPECT_TRUE(w->a1->isVisible());
    EXPECT_EQ(mensajes.cuenta(), 1);
}

TEST_F(AutorizaAjustesTest, AutorizaDeINaAU) {
    Elige(0, "a2");
    EXPECT_EQ(Estado(0), "AU");
    EXPECT_EQ(db().valor(QStringLiteral("SELECT UsuarioAutorizo FROM Ajustes WHERE Numero = ?"), {numeros[0]})
                  .toString()
                  .trimmed(),
              "jefe");
    EXPECT_FALSE(
        db().valor(QStringLiteral("SELECT FechaAutorizo FROM Ajustes WHERE Numero = ?"), {numeros[0]})
            .isNull());
    // Authorising removes the document node at once.
    EXPECT_EQ(Nodo(0), nullptr);
    EXPECT_EQ(mensajes.cuenta(), 0);
    // The user node stays until "Refrescar".
    ASSERT_EQ(w->oTree->topLevelItem(0)->childCount(), 2);
    // Authorises luis's only pending adjustment; his user node lingers, empty, until Command1
    // rebuilds the tree with ana alone.
    Elige(2, "a2");
    EXPECT_EQ(w->oTree->topLevelItem(0)->childCount(), 2);
    c->pulsa(QStringLiteral("Command1"));
    EXPECT_EQ(w->oTree->topLevelItem(0)->childCount(), 1);
}

TEST_F(AutorizaAjustesTest, AnulaConSuRegistro) {
    // Answering No to the confirmation leaves the state and the node untouched.
    mensajes.responde(QMessageBox::No);
    Elige(0, "a3");
    EXPECT_EQ(Estado(0), "IN");
    EXPECT_NE(Nodo(0), nullptr);
    EXPECT_EQ(mensajes.mostrados[0].titulo, "Borrado de Registro");
    // The tree's own wording, accents and commas as the window writes them.
    EXPECT_EQ(mensajes.mostrados[0].texto,
              QString::fromUtf8(
                  "Está seguro de Borrar el Registro \r\nLas relaciones, si las hay, serán borradas"));
    EXPECT_EQ(mensajes.mostrados[0].botones, QMessageBox::Yes | QMessageBox::No);
    // Anula answers Yes and fills the log. The state becomes "AN", the reason is stored under
    // 'AJ', and UsuarioAutorizo records who annulled.
    EXPECT_EQ(Anula(0), "AJ");
    EXPECT_EQ(Estado(0), "AN");
    EXPECT_EQ(Nodo(0), nullptr);
    EXPECT_EQ(
        db().valor(QStringLiteral(
                       "SELECT Observacion FROM Anulaciones WHERE Transaccion = 'AJ' AND NumeroDoc = ?"),
                   {numeros[0]})
            .toString()
            .trimmed(),
        "conteo repetido");
    EXPECT_EQ(db().valor(QStringLiteral("SELECT UsuarioAutorizo FROM Ajustes WHERE Numero = ?"), {numeros[0]})
                  .toString()
                  .trimmed(),
              "jefe");
}

TEST_F(AutorizaAjustesTest, OtraEstacionLoCambioEntretanto) {
    const QString cambiado = QStringLiteral(
        "El documento ya no esta pendiente o fue modificado en otra estacion, Verifique ==> %1");
    // A second connection whose steps change rows after the tree was built; barrera waits until
    // they are done.
    Concurrencia otra(1, db());
    // Authorised elsewhere: authorising again is refused, the node goes.
    otra.paso(0, "autoriza", [&](Db& d) {
        d.ejecuta(QStringLiteral("UPDATE Ajustes SET Estado = 'AU' WHERE Numero = ?"), {numeros[0]});
    });
    otra.paso(0, "anula", [&](Db& d) {
        d.ejecuta(QStringLiteral("UPDATE Ajustes SET Estado = 'AN' WHERE Numero = ?"), {numeros[2]});
    });
    otra.barrera();
    // The action rechecks the stored state. Already "AU", it is refused with the number in the
    // message and the node is dropped.
    Elige(0, "a2");
    EXPECT_EQ(Estado(0), "AU");
    EXPECT_EQ(Nodo(0), nullptr);
    EXPECT_EQ(mensajes.ultimo(), cambiado.arg(numeros[0]));
    // Annulled elsewhere: no log, nothing written, the node goes.
    Elige(2, "a3");
    EXPECT_EQ(Estado(2), "AN");
    EXPECT_EQ(Nodo(2), nullptr);
    EXPECT_EQ(mensajes.ultimo(), cambiado.arg(numeros[2]));
    // Nothing is logged and UsuarioAutorizo stays null, so the refusal happens before the annul
    // log opens.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Anulaciones")).toInt(), 0);
    EXPECT_TRUE(
        db().valor(QStringLiteral("SELECT UsuarioAutorizo FROM Ajustes WHERE Numero = ?"), {numeros[2]})
            .isNull());
}

TEST_F(AutorizaAjustesTest, ElTopeSeRevisaContraElTotalGuardado) {
    // A line added elsewhere after the tree was built lifts the total above
    // the ceiling: the node still shows 900, the action is refused.
    Concurrencia otra(1, db());
    // Adds 1×1, making the stored total 901 while the node still shows 900.
    otra.paso(0, "linea", [&](Db& d) {
        d.ejecuta(
            QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, "
                           "Valor) VALUES (?, 2, 'D', 'B2', '01', 1, 1)"),
            {numeros[0]});
    });
    otra.barrera();
    Elige(0, "a2");
    // The ceiling is checked again against the stored total at the action: refused, still "IN",
    // and the node removed.
    EXPECT_EQ(Estado(0), "IN");
    EXPECT_EQ(Nodo(0), nullptr);
    EXPECT_EQ(mensajes.ultimo(), kTope);
}

}  // namespace
