// The service requisition tree as a superior uses it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "ApoyoServicios.h"
#include "ArbolPrueba.h"
#include "app/Aperturas.h"
#include "compartidas/Anulaciones.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "services/AutorizaRQOS.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class AutorizaRQOSTest : public ServiciosBase {
  protected:
    // Logs in and opens the window by name, keeping its Conductor in c; w() and the tree helpers
    // read the window through c.
    AutorizaRQOS* Abre(const QString& login = QStringLiteral("jefe")) {
        EntraComo(login);
        auto* w = qobject_cast<AutorizaRQOS*>(VentanaPorNombre(QStringLiteral("AutorizaRQOS")));
        c = std::make_unique<Conductor>(w);
        return w;
    }
    AutorizaRQOS* w() { return qobject_cast<AutorizaRQOS*>(c->ventana()); }
    QStringList Arbol() { return ArbolDe(w()); }
    QStringList Claves() { return ClavesDe(w()); }
    QTreeWidgetItem* Nodo(const QString& clave) { return NodoDe(w(), clave); }
    void Clic(QTreeWidgetItem* n) { ClicEn(w(), n); }
    // Clicks node T<n>, requires the menu a1 to be shown, then presses the named entry.
    void Elige(qint64 n, const char* entrada) {
        Clic(Nodo(QStringLiteral("T%1").arg(n)));
        ASSERT_TRUE(w()->a1->isVisible());
        c->pulsa(QString::fromLatin1(entrada));
    }
    // The cancellation log, answered when it opens (set it just before the
    // entry is chosen): a reason typed and stored, or closed without one.
    void Anotara(const QString& razon, bool* abierto) {
        // The zero-delay timer fires once the event loop runs again, after the log has opened. If
        // no Anulaciones window is loaded, nothing is touched and *abierto keeps its value. With
        // an empty reason, the log closes without Grabar.
        QTimer::singleShot(0, [this, razon, abierto] {
            auto* a = Ventanas::cargada<Anulaciones>();
            if (!a) return;
            Conductor log(a);
            *abierto = log.texto(QStringLiteral("MemVar_1")) == QLatin1String("RO");
            if (!razon.isEmpty()) {
                log.escribe(QStringLiteral("MemVar_4"), razon);
                log.pulsa(QStringLiteral("Grabar"));
            }
            log.pulsa(QStringLiteral("Salida"));
        });
    }
    QString Fecha() const {
        // Formats kFecha with the Spanish month abbreviation, the same text the tree shows for
        // each requisition date.
        return QLocale(QLocale::Spanish).toString(kFecha.date(), QStringLiteral("dd-MMM-yyyy"));
    }
    std::unique_ptr<Conductor> c;
};

// 55's reference is longer than 50 characters and shows cut to its first 50. 61, already AU, and
// 62 of otro are left out, and the duplicate jefe/ana row does not duplicate 55 and 56.
TEST_F(AutorizaRQOSTest, ElArbolDeLasRequisicionesPendientes) {
    const QString larga =
        QStringLiteral("CAMBIO DE RODAMIENTOS DEL MOTOR PRINCIPAL DE LA BANDA 3 Y ALINEACION");
    Requisicion(QStringLiteral("ana"), QStringLiteral("IN"), QStringLiteral("CC01"), larga, 55);
    Requisicion(QStringLiteral("ana"), QStringLiteral("IN"), QStringLiteral("CC02"),
                QStringLiteral("PINTURA"), 56);
    Requisicion(QStringLiteral("luis"), QStringLiteral("IN"), QStringLiteral("CC01"),
                QStringLiteral("BALANZA"), 60);
    Requisicion(QStringLiteral("luis"), QStringLiteral("AU"), QStringLiteral("CC01"), QStringLiteral("HECHA"),
                61);
    Requisicion(QStringLiteral("otro"), QStringLiteral("IN"), QStringLiteral("CC01"), QStringLiteral("AJENA"),
                62);
    // A pair entered twice in the hierarchy shows its requisitions once.
    ej(QStringLiteral("INSERT INTO UsuariosJerarquia (Usuarios, IdxId, Autoriza) VALUES ('jefe', 2, 'ana')"));
    Abre();
    EXPECT_EQ(w()->windowTitle(), QString::fromUtf8("Autorización Requisición Orden de Servicio"));
    EXPECT_EQ(Arbol(), QStringList({
                           "Usuarios|Usuarios|9",
                           " Aana|USUARIO ANA|3",
                           QStringLiteral("  T55|0000000055 CC01 %1 %2|7").arg(Fecha(), larga.left(50)),
                           QStringLiteral("  T56|0000000056 CC02 %1 PINTURA|7").arg(Fecha()),
                           " Aluis|USUARIO LUIS|3",
                           QStringLiteral("  T60|0000000060 CC01 %1 BALANZA|7").arg(Fecha()),
                       }));
    EXPECT_EQ(c->texto(QStringLiteral("Command1")), "Refrescar");
    EXPECT_EQ(c->texto(QStringLiteral("osale")), "Salir");
    EXPECT_EQ(w()->SSFrame1->title(), "Controles");
    // Clicks on the root and on a user node open nothing.
    for (const char* k : {"Usuarios", "Aana"}) {
        Clic(Nodo(QString::fromLatin1(k)));
        EXPECT_FALSE(w()->a1->isVisible()) << k;
    }
    Clic(Nodo(QStringLiteral("T55")));
    EXPECT_TRUE(w()->a1->isVisible());
    QStringList entradas;
    // Every action is collected here, visible or not.
    for (QAction* a : w()->a1->actions()) entradas << a->objectName() + QLatin1Char('=') + a->text();
    EXPECT_EQ(entradas, QStringList({"a2=Autorizar", "a3=Rechazar", "a4=", "a5=Salir"}));
    c->pulsa(QStringLiteral("a5"));  // does nothing
    EXPECT_EQ(Estado(55), "IN");
    EXPECT_TRUE(Claves().contains(QStringLiteral("T55")));
}

TEST_F(AutorizaRQOSTest, QuienNoAutorizaANadieVeSoloLaRaiz) {
    Requisicion(QStringLiteral("ana"));
    Abre(QStringLiteral("ana"));
    EXPECT_EQ(Claves(), QStringList({"Usuarios"}));
}

TEST_F(AutorizaRQOSTest, AutorizarYRechazar) {
    const qint64 a = Requisicion(QStringLiteral("ana"));
    const qint64 b = Requisicion(QStringLiteral("ana"));
    const qint64 d = Requisicion(QStringLiteral("luis"));
    Abre();
    Elige(a, "a2");
    EXPECT_EQ(Estado(a), "AU");
    EXPECT_EQ(Columna(a, QStringLiteral("Autorizo")).toString(), "jefe");
    EXPECT_FALSE(Columna(a, QStringLiteral("HoraAutorizo")).isNull());
    EXPECT_FALSE(Claves().contains(QStringLiteral("T%1").arg(a)));
    EXPECT_TRUE(Claves().contains(QStringLiteral("Aana")));  // the user node stays until "Refrescar"

    // "No" to the question changes nothing.
    mensajes.responde(QMessageBox::No);
    Elige(b, "a3");
    EXPECT_EQ(Estado(b), "IN");
    EXPECT_TRUE(Claves().contains(QStringLiteral("T%1").arg(b)));

    // With a reason and without one: annulled, the rejecter stored.
    for (const auto& [n, razon] :
         {std::pair{b, QStringLiteral("NO HAY PRESUPUESTO")}, std::pair{d, QString()}}) {
        SCOPED_TRACE(n);
        mensajes.limpia();
        // Reset for each case, so a log that fails to open in the second case is not hidden by the
        // first.
        bool abierto = false;
        Clic(Nodo(QStringLiteral("T%1").arg(n)));
        ASSERT_TRUE(w()->a1->isVisible());
        // Set just before a3 is pressed, so the timer fires while the log opened by that press is
        // up.
        Anotara(razon, &abierto);
        c->pulsa(QStringLiteral("a3"));
        EXPECT_TRUE(abierto);
        EXPECT_EQ(mensajes.mostrados.value(0).texto, textos::kPreguntaBorrado);
        EXPECT_EQ(mensajes.mostrados.value(0).titulo, textos::kTituloBorrado);
        EXPECT_EQ(Estado(n), "AN");
        EXPECT_EQ(Columna(n, QStringLiteral("Autorizo")).toString(), "jefe");
        // The log is read by its type "RO" and the requisition number. A reason left empty is
        // stored as "Sin Observaciones".
        EXPECT_EQ(ObservacionAnulacion(QStringLiteral("RO"), n),
                  razon.isEmpty() ? QStringLiteral("Sin Observaciones") : razon);
        EXPECT_FALSE(Claves().contains(QStringLiteral("T%1").arg(n)));
    }
    c->pulsa(QStringLiteral("Command1"));
    // All three requisitions were decided, so after Refrescar only the root is left.
    EXPECT_EQ(Claves(), QStringList({"Usuarios"}));
}

// A requisition decided by another workstation after the tree was built is
// left as that one left it; its node goes with a message.
TEST_F(AutorizaRQOSTest, DecididaEnOtraEstacion) {
    const qint64 a = Requisicion(QStringLiteral("ana"));
    const qint64 b = Requisicion(QStringLiteral("ana"));
    Abre();
    // What another workstation wrote meanwhile.
    ej(QStringLiteral("UPDATE RqOs SET Estado = 'AN', Autorizo = 'otro' WHERE NumeroDoc = ?"), {a});
    ej(QStringLiteral("UPDATE RqOs SET Estado = 'AC', NoOS = 9 WHERE NumeroDoc = ?"), {b});
    Elige(a, "a2");
    EXPECT_EQ(Estado(a), "AN");
    EXPECT_EQ(Columna(a, QStringLiteral("Autorizo")).toString(), "otro");
    // The message ends with the number of the requisition, e.g. "==> 1" for a first requisition
    // numbered 1.
    EXPECT_EQ(mensajes.ultimo(),
              QStringLiteral(
                  "La Requisicion ya no esta pendiente o fue modificada en otra estacion, Verifique ==> %1")
                  .arg(a));
    EXPECT_FALSE(Claves().contains(QStringLiteral("T%1").arg(a)));
    // Nor rejected: no log opens, nothing written.
    Elige(b, "a3");
    // Rejecting b opens no cancellation log. b stays AC with no Autorizo, and its node still goes.
    EXPECT_EQ(Ventanas::cargada<Anulaciones>(), nullptr);
    EXPECT_EQ(Estado(b), "AC");
    EXPECT_TRUE(Columna(b, QStringLiteral("Autorizo")).isNull());
    EXPECT_FALSE(Claves().contains(QStringLiteral("T%1").arg(b)));
}

}  // namespace
