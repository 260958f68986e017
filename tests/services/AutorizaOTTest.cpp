// The service order tree as an authoriser uses it: what it lists within his
// ceiling, the approval, and orders changed at another workstation meanwhile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "ApoyoOT.h"
#include "ArbolPrueba.h"
#include "app/Aperturas.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "platform/Reloj.h"
#include "services/AutorizaOT.h"
#include "services/AutorizaOTStore.h"
#include "support/Concurrencia.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixed clock moment set in SetUp. FechaAutorizo is compared with it after an authorisation.
const QDateTime kAhora(QDate(2026, 12, 10), QTime(15, 45, 12));

class AutorizaOTTest : public ServiciosBase {
  protected:
    void SetUp() override {
        ServiciosBase::SetUp();
        if (HasFatalFailure()) return;
        TablasOT(db());
        // jefe's ceiling of 5,000,000 decides which orders the tree lists and which authorisations
        // pass.
        ej(QStringLiteral("UPDATE Usuarios_T SET MontoMaximoSalidas = 5000000 WHERE Login = 'jefe'"));
        FijaAhora(kAhora);
    }
    // Logs in, then looks the window up by name and keeps a Conductor for it in c. w() reads the
    // window back through c, so Abre must run before any helper that uses w().
    AutorizaOT* Abre(const QString& login = QStringLiteral("jefe")) {
        EntraComo(login);
        auto* w = qobject_cast<AutorizaOT*>(VentanaPorNombre(QStringLiteral("AutorizaOT")));
        c = std::make_unique<Conductor>(w);
        return w;
    }
    AutorizaOT* w() { return qobject_cast<AutorizaOT*>(c->ventana()); }
    // Starts from FilaOT's defaults (date, supplier 900100200, concept MANT, supervisor sup) and
    // overrides only number, user, value, state and supplier.
    void Alta(qint64 n, const QString& usuario, const QVariant& valor,
              const QString& estado = QStringLiteral("IN"),
              const QString& proveedor = QStringLiteral("900100200")) {
        FilaOT o{n};
        o.usuario = usuario;
        o.valor = valor;
        o.estado = estado;
        o.proveedor = proveedor;
        EscribeOT(db(), o);
    }
    QVariant Columna(qint64 n, const char* columna) {
        return db().valor(QStringLiteral("SELECT %1 FROM OT WHERE NumeroDoc = ?").arg(QLatin1String(columna)),
                          {n});
    }
    QString EstadoOT(qint64 n) { return Columna(n, "Estado").toString().trimmed(); }
    QStringList Arbol() { return ArbolDe(w()); }
    QStringList Claves() { return ClavesDe(w()); }
    QTreeWidgetItem* Nodo(const QString& clave) { return NodoDe(w(), clave); }
    void Clic(QTreeWidgetItem* n) { ClicEn(w(), n); }
    // Clicks node T<n>, requires the menu a1 to be shown, then presses a2. An ASSERT failure here
    // ends only this helper, so the caller's checks still run.
    void Autoriza(qint64 n) {
        Clic(Nodo(QStringLiteral("T%1").arg(n)));
        ASSERT_TRUE(w()->a1->isVisible());
        c->pulsa(QStringLiteral("a2"));
    }
    std::unique_ptr<Conductor> c;
};

// Orders 101 (exactly 5,000,000) and 105 (7) are listed; 102, one unit over the ceiling, is not.
// Also left out: 103 with an unknown supplier, 104 already AU, 106 with a NULL value, and 120 of
// otro, who is not under jefe.
TEST_F(AutorizaOTTest, LasOrdenesDentroDelTope) {
    Alta(101, QStringLiteral("ana"), 5000000.0);  // exactly the ceiling: listed
    Alta(102, QStringLiteral("ana"), 5000001.0);  // a unit more: not
    Alta(103, QStringLiteral("ana"), 1000.0, QStringLiteral("IN"),
         QStringLiteral("NOEXISTE"));  // no supplier
    Alta(104, QStringLiteral("ana"), 1000.0, QStringLiteral("AU"));
    Alta(105, QStringLiteral("ana"), 7.0);
    Alta(106, QStringLiteral("ana"), QVariant());  // no value
    Alta(110, QStringLiteral("luis"), 1500.0);
    Alta(120, QStringLiteral("otro"), 1000.0);  // nobody's to authorise here
    // A pair entered twice in the hierarchy shows its orders once.
    ej(QStringLiteral("INSERT INTO UsuariosJerarquia (Usuarios, IdxId, Autoriza) VALUES ('jefe', 2, 'ana')"));
    Abre();
    EXPECT_EQ(w()->windowTitle(), QString::fromUtf8("Autorización de Ordenes de Servicio"));
    // Node texts are the number padded to ten digits, the date, the value with dots for thousands
    // (7 shows as "07") and the reference. Pictures are 9 for the root, 3 for a user and 7 for an
    // order.
    EXPECT_EQ(Arbol(), QStringList({
                           "Usuarios|Usuarios|9",
                           " Aana|USUARIO ANA|3",
                           "  T101|0000000101 05-dic-2026  5.000.000 REPARACION BOMBA|7",
                           "  T105|0000000105 05-dic-2026  07 REPARACION BOMBA|7",
                           " Aluis|USUARIO LUIS|3",
                           "  T110|0000000110 05-dic-2026  1.500 REPARACION BOMBA|7",
                       }));
    EXPECT_EQ(VentanaAutorizacion::Etiqueta(Nodo(QStringLiteral("T101"))), "IN");
    EXPECT_EQ(c->texto(QStringLiteral("Command1")), "Refrescar");
    EXPECT_EQ(c->texto(QStringLiteral("osale")), "Salir");
    EXPECT_EQ(w()->SSFrame1->title(), "Controles");
    for (const char* b : {"oautoriza", "Oborra"}) {
        EXPECT_FALSE(c->visible(QString::fromLatin1(b))) << b;
        EXPECT_FALSE(c->habilitado(QString::fromLatin1(b))) << b;
    }
    EXPECT_EQ(c->texto(QStringLiteral("Oborra")), "Rechazar ");
    // Clicks on the root and on a user node open nothing.
    for (const char* k : {"Usuarios", "Aana"}) {
        Clic(Nodo(QString::fromLatin1(k)));
        EXPECT_FALSE(w()->a1->isVisible()) << k;
    }
    Clic(Nodo(QStringLiteral("T101")));
    ASSERT_TRUE(w()->a1->isVisible());
    EXPECT_EQ(w()->a1->title(), "Autoriza ");
    QStringList entradas;
    for (QAction* a : w()->a1->actions())
        if (a->isVisible()) entradas << a->objectName() + QLatin1Char('=') + a->text();
    // Only visible actions are collected. a4 has an empty text and a5 leaves the menu without
    // writing.
    EXPECT_EQ(entradas, QStringList({QString::fromUtf8("a2=Autorizar sólo Esta"), "a4=", "a5=Salida"}));
    c->pulsa(QStringLiteral("a5"));  // does nothing
    EXPECT_FALSE(w()->a1->isVisible());
    EXPECT_EQ(EstadoOT(101), "IN");
    EXPECT_TRUE(Claves().contains(QStringLiteral("T101")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// ana has no hierarchy row as superior, so the tree holds the root alone.
TEST_F(AutorizaOTTest, QuienNoAutorizaANadieVeSoloLaRaiz) {
    Alta(101, QStringLiteral("ana"), 1000.0);
    Abre(QStringLiteral("ana"));
    EXPECT_EQ(Claves(), QStringList({"Usuarios"}));
}

TEST_F(AutorizaOTTest, AutorizarUna) {
    Alta(101, QStringLiteral("ana"), 5000000.0);
    Alta(102, QStringLiteral("luis"), 2000.0);
    Abre();
    Autoriza(101);
    EXPECT_EQ(EstadoOT(101), "AU");
    EXPECT_EQ(Columna(101, "Autorizo").toString(), "jefe");
    // FechaAutorizo is read back through leeFecha and must equal the clock set by FijaAhora, not
    // the real time.
    EXPECT_EQ(leeFecha(Columna(101, "FechaAutorizo")), kAhora);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // The order's node goes, its user node stays until "Refrescar".
    EXPECT_EQ(Claves(), QStringList({"Usuarios", "Aana", "Aluis", "T102"}));
    EXPECT_EQ(EstadoOT(102), "IN");
    c->pulsa(QStringLiteral("Command1"));
    // Refrescar rebuilds the tree: ana has no pending order left, so her node goes.
    EXPECT_EQ(Claves(), QStringList({"Usuarios", "Aluis", "T102"}));
}

// What other workstations did after the tree was built: the order is left
// as they left it, and its node goes.
TEST_F(AutorizaOTTest, CambiadaEnOtraEstacion) {
    Alta(101, QStringLiteral("ana"), 4000000.0);
    Alta(102, QStringLiteral("ana"), 1000.0);
    Alta(103, QStringLiteral("luis"), 1000.0);
    Alta(104, QStringLiteral("luis"), 1000.0);
    Abre();
    // One more connection changes the orders after the tree was built. The barrier waits until it
    // has finished, and an empty error confirms every statement ran.
    Concurrencia otra(1, db());
    otra.paso(0, QStringLiteral("raise"), [](Db& d) {
        d.ejecuta(QStringLiteral("UPDATE OT SET Valor = 5000001 WHERE NumeroDoc = 101"));
        d.ejecuta(QStringLiteral("UPDATE OT SET Estado = 'AU', Autorizo = 'otro' WHERE NumeroDoc = 102"));
        d.ejecuta(QStringLiteral("DELETE FROM OT WHERE NumeroDoc = 103"));
        d.ejecuta(QStringLiteral("UPDATE OT SET Valor = NULL WHERE NumeroDoc = 104"));
    });
    otra.barrera();
    ASSERT_EQ(otra.error(QStringLiteral("raise")), QString());

    const QString sobreTope = QStringLiteral(
        "El Valor de la Orden de Servicio Sobrepasa el Valor Maximo para Usted Asignado, Verifique");
    struct Caso {
        qint64 n;
        const char* estado;  // as left, or "" when gone
        QString mensaje;     // "" none
    };
    // 101 is now above the ceiling and 104 has a NULL value: both stay IN with the ceiling
    // message. 102 was authorised elsewhere, so the message names it. 103 was deleted: no message,
    // and EstadoOT reads "" from the missing row. In every case the node goes.
    const Caso casos[] = {
        {101, "IN", sobreTope},
        {102, "AU",
         QStringLiteral("La Orden de Servicio ya no esta pendiente o fue modificada en otra estacion, "
                        "Verifique ==> 102")},
        {103, "", QString()},
        {104, "IN", sobreTope},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.n);
        mensajes.limpia();
        Autoriza(k.n);
        EXPECT_EQ(EstadoOT(k.n), QLatin1String(k.estado));
        // 102's Autorizo was written by the other connection and is checked after the loop.
        if (k.n != 102) {
            EXPECT_TRUE(Columna(k.n, "Autorizo").isNull());
        }
        EXPECT_EQ(mensajes.textos(), k.mensaje.isEmpty() ? QStringList() : QStringList(k.mensaje));
        EXPECT_FALSE(Claves().contains(QStringLiteral("T%1").arg(k.n)));
    }
    EXPECT_EQ(Columna(102, "Autorizo").toString(), "otro");
}

// Without the right to authorise (the profile lost it after the window
// opened) nothing is written.
TEST_F(AutorizaOTTest, SinDerechoNoAutoriza) {
    Alta(101, QStringLiteral("ana"), 1000.0);
    Abre();
    // The right is removed only after the window opened. The check therefore happens at
    // authorisation time: one message, the order stays IN and its node stays.
    ej(QStringLiteral("DELETE FROM Acceso WHERE Usuario = 'ADMIN' AND Programa = 'AutorizaOT'"));
    Autoriza(101);
    EXPECT_EQ(EstadoOT(101), "IN");
    EXPECT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(Claves().contains(QStringLiteral("T101")));
}

// A value raised and an authorisation at the same moment on two
// connections: the result is one of the two serial orders, never an order
// authorised at a value above the ceiling.
TEST_F(AutorizaOTTest, SubidaDeValorYAutorizacionALaVez) {
    // The race needs two writers at once, which only PostgreSQL gives here.
    if (!db().esPostgres()) GTEST_SKIP() << "SQLite has one writer at a time";
    Concurrencia cc(2, db());
    QString desenlace;
    // The last argument is the ceiling passed to the store. desenlace is captured by reference and
    // read in the check; an outcome other than Hecho or SobreTope becomes "Otro" and fails.
    const Lado autoriza{QStringLiteral("authorisation"), [&](Db& d) {
                            const Desenlace r =
                                AutorizaOTStore(d).Autoriza(101, QStringLiteral("jefe"), kAhora, 5000000.0);
                            desenlace = r == Desenlace::Hecho       ? QStringLiteral("Hecho")
                                        : r == Desenlace::SobreTope ? QStringLiteral("SobreTope")
                                                                    : QStringLiteral("Otro");
                        }};
    const Lado sube{QStringLiteral("raise"), [](Db& d) {
                        d.ejecuta(QStringLiteral("UPDATE OT SET Valor = 6000000 WHERE NumeroDoc = 101"));
                    }};
    // Before each round, the setup lambda resets OT to order 101 at 4,000,000. The check learns
    // the side that went first from aPrimero. If the authorisation went first, it passed at
    // 4,000,000 and the raise followed (AU, Hecho). Otherwise it saw 6,000,000 > 5,000,000 (IN,
    // SobreTope). Either way the value ends at 6,000,000.
    DosOrdenes(
        cc, autoriza, sube, Aislamiento::LecturaConfirmada,
        [&] {
            ej(QStringLiteral("DELETE FROM OT"));
            Alta(101, QStringLiteral("ana"), 4000000.0);
        },
        [&](const Orden& o) {
            EXPECT_EQ(o.errorA, QString());
            EXPECT_EQ(o.errorB, QString());
            EXPECT_EQ(Columna(101, "Valor").toDouble(), 6000000.0);
            EXPECT_EQ(EstadoOT(101), o.aPrimero ? "AU" : "IN");
            EXPECT_EQ(desenlace, o.aPrimero ? "Hecho" : "SobreTope");
        });
}

}  // namespace
