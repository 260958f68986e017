// Accepting a quotation and annulling a line from the comparison tree's
// popup, as a buyer does: the messages, the nodes that go and the rows written.
#include <QTimer>
#include <functional>

#include "PruebaColocaciones.h"
#include "compartidas/Anulaciones.h"
#include "comun/Derechos.h"
#include "purchasing/Cotizaciones.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class AceptacionTest : public PruebaColocaciones {
  protected:
    void SetUp() override {
        PruebaColocaciones::SetUp();
        if (HasFatalFailure()) return;
        db().ejecutaScript(
            QStringLiteral("INSERT INTO TipoActividad (TipoActividad, Descripcion, NumeroOferentes) VALUES "
                           "('FER', 'FERRETERIA', 2);"
                           "UPDATE Catalogo SET TipoActividad = 'FER' WHERE CodigoItem = 'A1';"));
        rq({.numero = 45, .lineas = {{"A1", 6}, {"B2", 2}}});
        cotizacion("A1", "N1", "Q-1", 100, 0);
        cotizacion("A1", "N2", "Q-2", 95.5, 3);
        cotizacion("B2", "N1", "Q-3", 40, 3);
    }
    QString estado(const char* item) {
        return db()
            .valor(QStringLiteral(
                       "SELECT Estado FROM RequisicionesDetalle WHERE NumeroDoc = 45 AND CodigoItem = ?"),
                   {QString::fromLatin1(item)})
            .toString();
    }
    int comparadas() { return db().valor(QStringLiteral("SELECT COUNT(*) FROM RQCotizaciones")).toInt(); }
};

TEST_F(AceptacionTest, AceptarQuitaLasCotizacionesDeLaLinea) {
    abre();
    elige(QStringLiteral("CC45A1N2"), 2);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(estado("A1"), QStringLiteral("CO"));
    EXPECT_EQ(comparadas(), 2);
    ASSERT_NE(nodo(QStringLiteral("BB45A1")), nullptr);
    EXPECT_EQ(nodo(QStringLiteral("BB45A1"))->childCount(), 0);
    EXPECT_NE(nodo(QStringLiteral("CC45B2N1")), nullptr);
}

TEST_F(AceptacionTest, LaReglaDeOferentesRechaza) {
    db().ejecuta(QStringLiteral("UPDATE TipoActividad SET NumeroOferentes = 3"));
    abre();
    elige(QStringLiteral("CC45A1N1"), 2);
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("No Cumple con el numero de Ofertas Necesarias, Verifique"));
    EXPECT_EQ(estado("A1"), QStringLiteral("AU"));
    EXPECT_EQ(comparadas(), 0);
    EXPECT_EQ(nodo(QStringLiteral("BB45A1"))->childCount(), 2);
}

TEST_F(AceptacionTest, UnaLineaMovidaEnOtraEstacionSeVa) {
    abre();
    db().ejecuta(QStringLiteral("UPDATE RequisicionesDetalle SET Estado = 'AN' WHERE CodigoItem = 'A1'"));
    elige(QStringLiteral("CC45A1N1"), 2);
    EXPECT_EQ(mensajes.ultimo(),
              QStringLiteral("La linea de la Requisicion ya no esta Autorizada, Verifique ==> "
                             "0000000045 Item ==> A1"));
    EXPECT_EQ(estado("A1"), QStringLiteral("AN"));
    EXPECT_EQ(comparadas(), 0);
    EXPECT_EQ(nodo(QStringLiteral("BB45A1")), nullptr);
}

TEST_F(AceptacionTest, AnularLaLineaConSuMotivo) {
    abre();
    // Answered No: nothing happens.
    mensajes.responde(QMessageBox::No);
    elige(QStringLiteral("BB45B2"), 4);
    EXPECT_EQ(estado("B2"), QStringLiteral("AU"));
    ASSERT_NE(nodo(QStringLiteral("BB45B2")), nullptr);
    // Yes: the log opens with "RQ" and the requisition; closed without a
    // reason, the line is annulled all the same.
    clic(QStringLiteral("BB45B2"));
    ASSERT_TRUE(w()->omenu->isVisible());
    QString log;
    QTimer::singleShot(0, [&] {
        if (auto* a = Ventanas::cargada<Anulaciones>()) {
            Conductor c(a);
            log = c.texto(QStringLiteral("MemVar_1")) + QLatin1Char(':') +
                  c.texto(QStringLiteral("MemVar_2")).trimmed();
            a->close();
        }
    });
    ASSERT_TRUE(c().pulsa(QStringLiteral("ocot(4)")));
    EXPECT_EQ(log, QStringLiteral("RQ:45"));
    EXPECT_EQ(estado("B2"), QStringLiteral("AN"));
    EXPECT_EQ(nodo(QStringLiteral("BB45B2")), nullptr);
    // Offered on item nodes only.
    clic(QStringLiteral("CC45A1N1"));
    EXPECT_FALSE(w()->ocot[4]->isVisible());
}

// The window's menu key and the named right "PuedeComprar" grant access and
// no full right: the acceptance asks both accesses, the annulment and
// "Cotizar Item" the window's, each read where the action runs. A missing
// access refuses and writes nothing, whatever full right the profile holds,
// also when it is withdrawn while the window is open; access alone acts.
TEST_F(AceptacionTest, LosDerechosSePidenAlActuar) {
    db().ejecutaScript(QStringLiteral(
        "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('SOLO', 'Solo comprar'),"
        " ('SIN', 'Total sin acceso'), ('NOCOMPRA', 'Sin comprar'), ('RET', 'Acceso retirado'),"
        " ('VER', 'Acceso sin total');"
        "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES"
        " ('SOLO', 0, 'PuedeComprar', 1, 1),"
        " ('SIN', 0, 'Colocaciones', 0, 1), ('SIN', 1, 'PuedeComprar', 1, 1),"
        " ('NOCOMPRA', 0, 'Colocaciones', 1, 1), ('NOCOMPRA', 1, 'PuedeComprar', 0, 1),"
        " ('RET', 0, 'Colocaciones', 1, 1), ('RET', 1, 'PuedeComprar', 1, 1),"
        " ('VER', 0, 'Colocaciones', 1, 0), ('VER', 1, 'PuedeComprar', 1, 0);"));
    abre();
    struct Caso {
        const char* perfil;
        const char* clave;
        int opcion;
        const char* retirado;  // the key whose access is withdrawn with the popup open
    } casos[] = {{"SOLO", "CC45A1N1", 2, nullptr},       {"SOLO", "BB45B2", 4, nullptr},
                 {"SOLO", "BB45B2", 1, nullptr},         {"NADIE", "CC45A1N1", 2, nullptr},
                 {"SIN", "CC45A1N1", 2, nullptr},        {"SIN", "BB45B2", 4, nullptr},
                 {"SIN", "BB45B2", 1, nullptr},          {"NOCOMPRA", "CC45A1N1", 2, nullptr},
                 {"RET", "CC45A1N1", 2, "PuedeComprar"}, {"RET", "CC45A1N1", 2, "Colocaciones"},
                 {"RET", "BB45B2", 4, "Colocaciones"},   {"RET", "BB45B2", 1, "Colocaciones"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(k.perfil), QLatin1String(k.clave))
                         .arg(k.opcion)
                         .toStdString());
        db().ejecuta(QStringLiteral("UPDATE Acceso SET Acceso = 1 WHERE Usuario = 'RET'"));
        // The popup as a profile that may use every item offers it.
        Perfil = QStringLiteral("ADMIN");
        clic(QString::fromLatin1(k.clave));
        ASSERT_TRUE(w()->omenu->isVisible());
        Perfil = QString::fromLatin1(k.perfil);
        if (k.retirado)
            db().ejecuta(
                QStringLiteral("UPDATE Acceso SET Acceso = 0 WHERE Usuario = 'RET' AND Programa = ?"),
                {QString::fromLatin1(k.retirado)});
        mensajes.limpia();
        ASSERT_TRUE(c().pulsa(QStringLiteral("ocot(%1)").arg(k.opcion)));
        w()->omenu->hide();
        EXPECT_EQ(mensajes.textos(), QStringList{QString::fromUtf8(kSinDerecho)});
        EXPECT_EQ(estado("A1"), QStringLiteral("AU"));
        EXPECT_EQ(estado("B2"), QStringLiteral("AU"));
        EXPECT_EQ(comparadas(), 0);
        EXPECT_NE(nodo(QString::fromLatin1(k.clave)), nullptr);
    }

    // Access without the full right annuls a line and accepts a quotation.
    Perfil = QStringLiteral("VER");
    mensajes.limpia();
    clic(QStringLiteral("BB45B2"));
    ASSERT_TRUE(w()->omenu->isVisible());
    // The cancellation log opens; closed without a reason.
    QTimer::singleShot(0, [] {
        if (auto* a = Ventanas::cargada<Anulaciones>()) a->close();
    });
    ASSERT_TRUE(c().pulsa(QStringLiteral("ocot(4)")));
    w()->omenu->hide();
    EXPECT_EQ(estado("B2"), QStringLiteral("AN"));
    EXPECT_EQ(nodo(QStringLiteral("BB45B2")), nullptr);
    elige(QStringLiteral("CC45A1N2"), 2);
    EXPECT_FALSE(mensajes.contiene(QString::fromUtf8(kSinDerecho)))
        << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(estado("A1"), QStringLiteral("CO"));
    EXPECT_EQ(comparadas(), 2);
}

// "Cotizar Item": the quotation window opens pre-filled; the quotation it
// hands back is shown in the tree and dates the requisition.
TEST_F(AceptacionTest, CotizarItemMuestraLaCotizacionDevuelta) {
    rq({.numero = 46, .lineas = {{"A1", 1}, {"C3", 1}}});
    abre();
    refresca();
    struct Pedido {
        QString item, nit, numero;
    };
    // Runs "Cotizar Item" on `clave`; the quotation window, once open, is
    // read and then closed with the supplier and number given.
    const auto cotiza = [&](const QString& clave, const QString& nit, const QString& numero) {
        Pedido visto;
        clic(clave);
        EXPECT_TRUE(w()->omenu->isVisible());
        EXPECT_TRUE(w()->ocot[1]->isVisible());
        // Once the modal quotation window is up: read it, then close it
        // holding the supplier and number given.
        std::function<void()> cierra = [&] {
            auto* q = Ventanas::cargada<Cotizaciones>();
            if (!q || !q->isVisible()) {
                QTimer::singleShot(10, cierra);
                return;
            }
            Conductor cq(q, false);
            visto = {cq.texto(QStringLiteral("MemVar_1")), cq.texto(QStringLiteral("MemVar_2")),
                     cq.texto(QStringLiteral("xNoCot"))};
            cq.escribe(QStringLiteral("MemVar_2"), nit);
            cq.escribe(QStringLiteral("xNoCot"), numero);
            q->close();
        };
        QTimer::singleShot(0, cierra);
        EXPECT_TRUE(c().pulsa(QStringLiteral("ocot(1)")));
        w()->omenu->hide();
        return visto;
    };
    const auto fechaCotizada = [&](int rq) {
        return leeFecha(
            db().valor(QStringLiteral("SELECT FechaCotizada FROM Requisiciones WHERE NumeroDoc = ?"), {rq}));
    };

    // An item without quotations: only its code goes; closed without a
    // stored quotation, nothing changes.
    Pedido p = cotiza(QStringLiteral("BB46C3"), QString(), QString());
    EXPECT_EQ(p.item, QStringLiteral("C3"));
    EXPECT_EQ(p.nit, QString());
    EXPECT_EQ(nodo(QStringLiteral("BB46C3"))->childCount(), 0);
    EXPECT_FALSE(fechaCotizada(46).isValid());

    // A quotation stored meanwhile comes back live as the item's first child.
    cotizacion("C3", "N2", "Q-9", 1234, 0, {7.5});
    p = cotiza(QStringLiteral("BB46C3"), QStringLiteral("N2"), QStringLiteral("Q-9"));
    QTreeWidgetItem* nuevo = nodo(QStringLiteral("CC46C3N2"));
    ASSERT_NE(nuevo, nullptr);
    EXPECT_EQ(nuevo->parent(), nodo(QStringLiteral("BB46C3")));
    EXPECT_EQ(ImagenNodo(nuevo), 1);
    EXPECT_TRUE(marca(nuevo));
    EXPECT_FALSE(marca(nodo(QStringLiteral("BB46C3"))));
    EXPECT_TRUE(nuevo->text(0).contains(QStringLiteral(" Dcto 8%"))) << nuevo->text(0).toStdString();
    EXPECT_TRUE(nuevo->text(0).startsWith(QStringLiteral("N2             , Q-9            , BETA SA, ")))
        << nuevo->text(0).toStdString();
    EXPECT_EQ(fechaCotizada(46).date(), hoy().addDays(-10));

    // A supplier with a node under both requisitions: from the item node,
    // both are rewritten, none added; the proposal is its first quotation.
    db().ejecuta(QStringLiteral("UPDATE Cotizaciones SET FechaLimite = ? WHERE NoCotizacion = 'Q-1'"),
                 {QDateTime(hoy().addDays(-1), QTime(0, 0))});
    p = cotiza(QStringLiteral("BB45A1"), QStringLiteral("N1"), QStringLiteral("Q-1"));
    EXPECT_EQ(p.item, QStringLiteral("A1"));
    EXPECT_EQ(p.nit, QStringLiteral("N1"));
    EXPECT_EQ(p.numero, QStringLiteral("Q-1"));
    for (const char* clave : {"CC45A1N1", "CC46A1N1"}) {
        SCOPED_TRACE(clave);
        QTreeWidgetItem* n = nodo(QString::fromLatin1(clave));
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(ImagenNodo(n), 2);
        EXPECT_FALSE(marca(n));
        EXPECT_TRUE(n->text(0).contains(QStringLiteral(" Dcto "))) << n->text(0).toStdString();
    }
    EXPECT_EQ(nodo(QStringLiteral("BB45A1"))->childCount(), 2);
    EXPECT_EQ(nodo(QStringLiteral("BB46A1"))->childCount(), 2);

    // From an expired quotation node: that node alone is rewritten.
    clic(QStringLiteral("CC46A1N1"));
    EXPECT_TRUE(w()->ocot[1]->isVisible());
    w()->omenu->hide();
    db().ejecuta(QStringLiteral("UPDATE Cotizaciones SET FechaLimite = ? WHERE NoCotizacion = 'Q-1'"),
                 {QDateTime(hoy(), QTime(0, 0))});
    p = cotiza(QStringLiteral("CC46A1N1"), QStringLiteral("N1"), QStringLiteral("Q-1"));
    EXPECT_EQ(p.nit, QStringLiteral("N1"));
    EXPECT_EQ(ImagenNodo(nodo(QStringLiteral("CC46A1N1"))), 1);
    EXPECT_EQ(ImagenNodo(nodo(QStringLiteral("CC45A1N1"))), 2);
}

}  // namespace
