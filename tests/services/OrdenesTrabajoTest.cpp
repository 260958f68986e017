// The service order window as a buyer uses it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "ApoyoOrdenes.h"
#include "app/Aperturas.h"
#include "comun/BrowseCatalogo.h"
#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "services/OrdenesTrabajo.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// These are the exact texts the window shows. The leading blank in kDesierta and the \r\n in
// kCambio must match character for character.
const QString kNoRegistrado = QStringLiteral("El Documento no se encuentra Registrado, Verifique");
const QString kDesierta = QString::fromUtf8(" La Cotización esta Desierta, Verifique");
const QString kOferentes =
    QStringLiteral("El numero de OFERENTES es inferior a lo exigido por la actividad, Verifique");
const QString kCambio = QString::fromUtf8(
    "Esta seguro de Cambiar la Requisicion de Orden de Servicio \r\nLa RQ OS Anterior será liberada, "
    "Confirme");

// The fixture drives the service order window through a Conductor `c`, which is rebuilt at each
// Abre.
class OrdenesTrabajoTest : public OrdenesBase {
  protected:
    // Abre logs in as `login`, finds the open window by its object name and wraps it in a new
    // Conductor, replacing any earlier one. The other helpers use `c`, so they need Abre first.
    OrdenesTrabajo* Abre(const QString& login = QStringLiteral("ana")) {
        EntraComo(login);
        auto* w = qobject_cast<OrdenesTrabajo*>(VentanaPorNombre(QStringLiteral("OrdenesTrabajo")));
        c = std::make_unique<Conductor>(w);
        return w;
    }
    OrdenesTrabajo* w() { return qobject_cast<OrdenesTrabajo*>(c->ventana()); }
    // Typing a number into MemVar_1 makes the window show that order.
    void Muestra(qint64 n) { c->llena(QStringLiteral("MemVar_1"), QString::number(n)); }
    qint64 Numero() { return c->texto(QStringLiteral("MemVar_1")).toLongLong(); }
    QString Foco() {
        QWidget* f = c->foco();
        return f ? f->objectName() : QString();
    }
    // The result is empty when the window has no MsgC or when it is hidden, so a closed hint reads
    // as "no hint".
    QString Aviso() {
        MsgC* m = AvisoDe(w());
        return m && m->isVisible() ? m->MsgText->text() : QString();
    }
    // Clicks the entry of a list that keeps `clave`, as a user chooses it.
    void Elige(const QString& lista, const QVariant& clave) {
        auto* cb = c->control<QComboBox>(lista);
        int k = -1;
        // The loop stops at the first match. An entry matches when its data equals the key, or
        // when the first item of its string-list data does; supplier entries keep the Nit there.
        for (int i = 0; i < cb->count() && k < 0; ++i) {
            const QVariant d = cb->itemData(i);
            if (d == clave || d.toStringList().value(0) == clave.toString()) k = i;
        }
        // A missing key fails the test and returns from Elige before the list is touched.
        ASSERT_GE(k, 0) << "no entry for " << clave.toString().toStdString();
        c->enfoca(lista);
        c->fija(lista, k);
        // fija only moves the index. Emitting `activated` runs the window's choice handler as a
        // user's click would, and processEvents lets queued work finish.
        emit cb->activated(k);
        QApplication::processEvents();
    }
    void EligeRq(qint64 n) { Elige(QStringLiteral("Combo2"), n); }
    void EligeProveedor(const QString& nit) { Elige(QStringLiteral("MemVar_2"), nit); }
    QStringList Entradas(const QString& lista) {
        QStringList t;
        auto* cb = c->control<QComboBox>(lista);
        for (int i = 0; i < cb->count(); ++i) t << cb->itemText(i);
        return t;
    }
    // A new order of the login with requisition `rq` and supplier `nit` chosen, ready to save.
    qint64 Prepara(qint64 rq, const QString& nit) {
        // oNuevo inserts the new row, and its number is read before the requisition, supplier and
        // concept SER are chosen.
        c->pulsa(QStringLiteral("oNuevo"));
        const qint64 n = Numero();
        EligeRq(rq);
        EligeProveedor(nit);
        c->llena(QStringLiteral("MemVar_7"), QStringLiteral("SER"));
        return n;
    }
    std::unique_ptr<Conductor> c;
};

TEST_F(OrdenesTrabajoTest, NuevoYLasRevisionesDeGrabar) {
    const qint64 rq = Requisicion(QStringLiteral("ana"), QStringLiteral("AU"));
    Cotizacion(rq, QStringLiteral("900"), QStringLiteral("C-1"), 1000, 10, 10);
    Cotizacion(rq, QStringLiteral("800"), QStringLiteral("C-7"), 1200);
    Abre();
    EXPECT_EQ(w()->windowTitle(), "Orden de Servicio");
    EXPECT_EQ(w()->SSFrame1->title(), "OS ==> TODOS");
    EXPECT_EQ(c->texto(QStringLiteral("Combo3")), "TODAS");
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_FALSE(c->visible(QStringLiteral("MemVar_10")));  // creation mode
    ASSERT_TRUE(c->pulsa(QStringLiteral("oNuevo")));
    const qint64 n = Numero();
    ASSERT_GT(n, 0);
    // "Nuevo" stays disabled while the new order is unsaved.
    EXPECT_FALSE(c->habilitado(QStringLiteral("oNuevo")));
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("Estado")).toString(), "IN");
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("Tipoot")).toString(), "INTERNA");
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("Usuario")).toString(), "ana");
    EXPECT_EQ(c->texto(QStringLiteral("xEst")), "Ingresada");
    EXPECT_EQ(c->texto(QStringLiteral("Estado")), "ESTADO: Ingresada");
    EXPECT_EQ(c->texto(QStringLiteral("Combo1")), "INTERNA");

    struct Caso {
        std::function<void()> cambia;
        const char* mensaje;
        const char* foco;
    };
    // The cases are cumulative and run in order. Each change fixes the previous refusal and leaves
    // or makes the next one; for example, the fourth chooses supplier 900 but types value 0.
    const Caso casos[] = {
        {[] {}, "Debe escojer una Cotizacion de Orden de Servicio, Verifique", "Combo2"},
        {[&] { EligeRq(rq); }, "Debe escoger un Concepto para la Orden de Servicio, Verifique", "MemVar_7"},
        {[&] {
             c->llena(QStringLiteral("MemVar_7"), QStringLiteral("SER"));
             // Index -1 clears the supplier that choosing the requisition had selected.
             c->fija(QStringLiteral("MemVar_2"), -1);
         },
         "Debe tener un Proveedor, Verifique", "MemVar_2"},
        {[&] {
             EligeProveedor(QStringLiteral("900"));
             c->llena(QStringLiteral("MemVar_4"), QStringLiteral("0"));
         },
         "Debe tener Valor mayor que Cero, Verifique", "MemVar_4"},
        {[&] {
             c->llena(QStringLiteral("MemVar_4"), QStringLiteral("900"));
             c->llena(QStringLiteral("MemVar_5"), QString());
         },
         "Debe colocar un Solicitante, Verifique", "MemVar_5"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensaje);
        k.cambia();
        // The messages are cleared just before the save, so a count of 1 means this refusal alone.
        mensajes.limpia();
        c->pulsa(QStringLiteral("Grabar"));
        ASSERT_EQ(mensajes.cuenta(), 1) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(mensajes.ultimo(), QString::fromUtf8(k.mensaje));
        EXPECT_EQ(Foco(), QString::fromLatin1(k.foco));
        // None of the refusals links the order, takes the requisition or writes compared
        // quotations.
        EXPECT_TRUE(ColumnaOT(n, QStringLiteral("norq")).isNull());
        EXPECT_EQ(Estado(rq), "AU");
        EXPECT_TRUE(Comparadas(rq).isEmpty());
    }
    // The supervisor again: the save writes order, link and compared quotations.
    c->llena(QStringLiteral("MemVar_5"), QStringLiteral("sup"));
    mensajes.limpia();
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("norq")).toLongLong(), rq);
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("Proveedor")).toString(), "900");
    // The value saved is the 900 typed in the last case, not the quotation's 1000.
    EXPECT_DOUBLE_EQ(ColumnaOT(n, QStringLiteral("Valor")).toDouble(), 900);
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("Concepto")).toString(), "SER");
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("Interventor")).toString(), "sup");
    // Cost centre and reference are written from the chosen requisition; nothing here typed them.
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("CentroCosto")).toString(), "CC01");
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("Referencia")).toString(), "REPARAR MOTOR");
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("Estado")).toString(), "IN");  // creation keeps the state
    EXPECT_TRUE(ColumnaOT(n, QStringLiteral("FechaCierre")).isNull());
    EXPECT_EQ(Estado(rq), "AC");
    EXPECT_EQ(Columna(rq, QStringLiteral("NoOS")).toLongLong(), n);
    // Both quotations are written as nit/quotation/flag, and only the chosen supplier 900 carries
    // flag 1.
    EXPECT_EQ(Comparadas(rq), (QStringList{"800/C-7/0", "900/C-1/1"}));
    EXPECT_EQ(c->texto(QStringLiteral("Label10")), "SUPERVISOR TALLER");
    EXPECT_EQ(c->texto(QStringLiteral("Label11")), "TALLER");
    EXPECT_EQ(c->texto(QStringLiteral("Label12")), "SERVICIOS TECNICOS");
    // The requisition list shows the number padded to 10 characters, and the supplier list shows
    // the Nit padded to 15 and then a blank.
    EXPECT_TRUE(c->texto(QStringLiteral("Combo2")).startsWith(QString::number(rq).leftJustified(10)));
    EXPECT_TRUE(
        c->texto(QStringLiteral("MemVar_2")).startsWith(QStringLiteral("900").leftJustified(15) + " "));
    // Saved, "Nuevo" works again and adds another row.
    ASSERT_TRUE(c->pulsa(QStringLiteral("oNuevo")));
    EXPECT_GT(Numero(), n);
}

// The live quotations against the activity's least number of bidders (2 for ELEC).
TEST_F(OrdenesTrabajoTest, OferentesYCotizacionDesierta) {
    struct Caso {
        QList<int> dias;  // one quotation per entry, valid for that many days
        const char* mensaje;
        int listadas;
        bool proveedor;  // a supplier stands chosen after the choice
    };
    // Case one has three quotations with one expired (-10), so two are live, which meets ELEC's
    // two: no message, two entries, a supplier chosen. One live quotation gives the bidders
    // message. Only expired quotations, or none at all, give the deserted message with an empty
    // list.
    const Caso casos[] = {
        {{10, 10, -10}, nullptr, 2, true},
        {{10}, "El numero de OFERENTES es inferior a lo exigido por la actividad, Verifique", 1, false},
        {{-10}, " La Cotización esta Desierta, Verifique", 0, false},
        {{}, " La Cotización esta Desierta, Verifique", 0, false},
    };
    const QStringList nits = {QStringLiteral("900"), QStringLiteral("800"), QStringLiteral("700")};
    QList<qint64> rqs;
    for (const Caso& k : casos) {
        const qint64 rq = Requisicion(QStringLiteral("ana"), QStringLiteral("AU"));
        // Each requisition is switched to activity ELEC, so the minimum of two bidders applies.
        ej(QStringLiteral("UPDATE RqOs SET TipoActividad = 'ELEC' WHERE NumeroDoc = ?"), {rq});
        for (int i = 0; i < k.dias.size(); ++i)
            Cotizacion(rq, nits[i], QStringLiteral("Q%1").arg(i), 100 * (i + 1), k.dias[i]);
        rqs << rq;
    }
    Abre();
    c->pulsa(QStringLiteral("oNuevo"));
    for (int i = 0; i < rqs.size(); ++i) {
        const Caso& k = casos[i];
        SCOPED_TRACE(i);
        mensajes.limpia();
        // Every requisition is chosen in turn on the same new order, so each choice must rebuild
        // the supplier list.
        EligeRq(rqs[i]);
        if (k.mensaje) {
            ASSERT_EQ(mensajes.cuenta(), 1);
            EXPECT_EQ(mensajes.ultimo(), QString::fromUtf8(k.mensaje));
            EXPECT_EQ(Foco(), "Combo2");
        } else {
            EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        }
        EXPECT_EQ(Entradas(QStringLiteral("MemVar_2")).size(), k.listadas);
        EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")).isEmpty(), !k.proveedor);
    }
    // An entry: Nit to 15, a blank, the name to 30, a blank, the quotation number.
    EligeRq(rqs[0]);
    // For the first requisition the first entry belongs to 800 with Q1, not to 900 with Q0.
    EXPECT_EQ(Entradas(QStringLiteral("MemVar_2")).value(0),
              QStringLiteral("800").leftJustified(15) + " " +
                  QStringLiteral("SERVICIOS ANDINOS").leftJustified(30) + " Q1");
}

TEST_F(OrdenesTrabajoTest, ValorPropuestoPorLaCotizacion) {
    const qint64 rq = Requisicion(QStringLiteral("ana"), QStringLiteral("AU"));
    // The three quotations differ in their last arguments. 900 (1000, 10, 10) proposes 900, and
    // 800 (1000, 10, none) proposes its 1000.
    Cotizacion(rq, QStringLiteral("900"), QStringLiteral("A"), 1000, 10, 10);
    Cotizacion(rq, QStringLiteral("800"), QStringLiteral("B"), 1000, 10, QVariant());
    // Choosing 700 leaves the box at the 1.000 set by the previous choice, not at its own 5000.
    Cotizacion(rq, QStringLiteral("700"), QStringLiteral("C"), 5000, 10, 0, false);
    Abre();
    c->pulsa(QStringLiteral("oNuevo"));
    EligeRq(rq);
    // The 77 typed here is overwritten by the first supplier's proposal.
    c->escribe(QStringLiteral("MemVar_4"), QStringLiteral("77"));
    for (const auto& [nit, valor] :
         {std::pair{"900", "900"}, std::pair{"800", "1.000"}, std::pair{"700", "1.000"}}) {
        SCOPED_TRACE(nit);
        EligeProveedor(QString::fromLatin1(nit));
        // The proposal is shown with a dot between thousands, as in 1.000.
        EXPECT_EQ(c->texto(QStringLiteral("MemVar_4")), QString::fromLatin1(valor));
        EXPECT_EQ(Foco(), "MemVar_7");
    }
}

// Authorise, close without and with an associated document, and a later
// save of another order that stays as it was.
TEST_F(OrdenesTrabajoTest, AutorizarYCerrar) {
    const qint64 rq = Requisicion(QStringLiteral("ana"), QStringLiteral("AU"));
    Cotizacion(rq, QStringLiteral("900"), QStringLiteral("C-1"), 1000);
    // Another order, already authorised and linked to a taken requisition, is used at the end to
    // show that a later save in creation mode does not close it.
    const qint64 rqOtra = Requisicion(QStringLiteral("ana"), QStringLiteral("AC"));
    const qint64 otra = Orden(QStringLiteral("ana"), QStringLiteral("AU"), rqOtra);
    ej(QStringLiteral("UPDATE RqOs SET NoOS = ? WHERE NumeroDoc = ?"), {otra, rqOtra});
    Abre();
    const qint64 n = Prepara(rq, QStringLiteral("900"));
    c->pulsa(QStringLiteral("Grabar"));
    ASSERT_EQ(ColumnaOT(n, QStringLiteral("norq")).toLongLong(), rq);
    ASSERT_TRUE(c->visible(QStringLiteral("SSCommand3")));
    EXPECT_EQ(c->texto(QStringLiteral("SSCommand3")), "Autorizar OS");
    EXPECT_FALSE(c->visible(QStringLiteral("Command1")));
    // Authorising sets state AU and Autorizo to the login, and swaps the authorise key for the
    // close and reject keys.
    c->pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("Estado")).toString(), "AU");
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("Autorizo")).toString(), "ana");
    EXPECT_FALSE(c->visible(QStringLiteral("SSCommand3")));
    EXPECT_TRUE(c->visible(QStringLiteral("Command1")));
    EXPECT_TRUE(c->visible(QStringLiteral("Command2")));
    EXPECT_EQ(c->texto(QStringLiteral("xEst")), "Autorizada");
    EXPECT_TRUE(c->texto(QStringLiteral("Autorizo")).startsWith(QStringLiteral("AUTORIZO: ana ")));

    // Without an associated document: the message, the value box disabled, the mode as it was.
    mensajes.limpia();
    c->pulsa(QStringLiteral("Command1"));
    EXPECT_EQ(mensajes.ultimo(), "Debe digitar un documento asociado para el Cierre, Verifique");
    EXPECT_EQ(Foco(), "MemVar_19");
    EXPECT_FALSE(c->habilitado(QStringLiteral("MemVar_4")));
    // The refused close leaves the global mode at 1 (creation).
    EXPECT_EQ(ModoOT, 1);
    c->escribe(QStringLiteral("MemVar_19"), QStringLiteral("FAC-12"));
    c->pulsa(QStringLiteral("Command1"));
    // With a document given, the close key puts the window in mode 2, which shows the closing date
    // MemVar_10.
    EXPECT_EQ(ModoOT, 2);
    ASSERT_TRUE(c->visible(QStringLiteral("MemVar_10")));
    c->fija(QStringLiteral("MemVar_10"), QDateTime(QDate(2026, 12, 20), QTime(0, 0)));
    mensajes.limpia();
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // In mode 2 the save closes the order: state AC, the associated document and the chosen
    // closing date.
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("Estado")).toString(), "AC");
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("DocumentoDos")).toString(), "FAC-12");
    EXPECT_EQ(leeFecha(ColumnaOT(n, QStringLiteral("FechaCierre"))).date(), QDate(2026, 12, 20));
    EXPECT_EQ(c->texto(QStringLiteral("xEst")), "Actualizada");
    // Back to creation: the next save of another order leaves it authorised.
    EXPECT_EQ(ModoOT, 1);
    EXPECT_TRUE(c->habilitado(QStringLiteral("MemVar_4")));
    EXPECT_FALSE(c->visible(QStringLiteral("MemVar_10")));
    // The mode is back to 1, so saving `otra` keeps it AU with no closing date.
    Muestra(otra);
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(ColumnaOT(otra, QStringLiteral("Estado")).toString(), "AU");
    EXPECT_TRUE(ColumnaOT(otra, QStringLiteral("FechaCierre")).isNull());
    EXPECT_EQ(Estado(rqOtra), "AC");
}

// "Rechazar" holds for its order only: showing another order, or closing the
// window, gives the creation mode back.
TEST_F(OrdenesTrabajoTest, RechazarSoloLaOrdenDelBoton) {
    const qint64 rq1 = Requisicion(QStringLiteral("ana"), QStringLiteral("AC"));
    const qint64 rq2 = Requisicion(QStringLiteral("ana"), QStringLiteral("AC"));
    const qint64 a = Orden(QStringLiteral("ana"), QStringLiteral("AU"), rq1);
    const qint64 b = Orden(QStringLiteral("ana"), QStringLiteral("AU"), rq2);
    ej(QStringLiteral("UPDATE RqOs SET NoOS = ? WHERE NumeroDoc = ?"), {a, rq1});
    ej(QStringLiteral("UPDATE RqOs SET NoOS = ? WHERE NumeroDoc = ?"), {b, rq2});
    Abre();
    Muestra(a);
    // The reject key sets mode 3 for the order shown.
    c->pulsa(QStringLiteral("Command2"));
    EXPECT_EQ(ModoOT, 3);
    Muestra(b);
    // Showing another order drops the mode back to 1, so the save of `b` below rejects nothing.
    EXPECT_EQ(ModoOT, 1);
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(ColumnaOT(b, QStringLiteral("Estado")).toString(), "AU");
    EXPECT_EQ(ColumnaOT(a, QStringLiteral("Estado")).toString(), "AU");
    // Pressed again on the order, it rejects it at the save.
    Muestra(a);
    c->pulsa(QStringLiteral("Command2"));
    mensajes.limpia();
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // In mode 3 the save writes AN and a closing date, then returns the mode to 1.
    EXPECT_EQ(ColumnaOT(a, QStringLiteral("Estado")).toString(), "AN");
    EXPECT_FALSE(ColumnaOT(a, QStringLiteral("FechaCierre")).isNull());
    EXPECT_EQ(Estado(rq1), "AC");  // a rejected order's requisition stays taken
    EXPECT_EQ(ModoOT, 1);
    // Closing the window with a rejection prepared gives the mode back too.
    Muestra(b);
    c->pulsa(QStringLiteral("Command2"));
    EXPECT_EQ(ModoOT, 3);
    // Closing the window with mode 3 pending also restores mode 1.
    w()->close();
    EXPECT_EQ(ModoOT, 1);
}

TEST_F(OrdenesTrabajoTest, CambioDeRequisicion) {
    const qint64 rq1 = Requisicion(QStringLiteral("ana"), QStringLiteral("AU"), QStringLiteral("CC01"),
                                   QStringLiteral("PRIMERA"));
    const qint64 rq2 = Requisicion(QStringLiteral("ana"), QStringLiteral("AU"), QStringLiteral("CC02"),
                                   QStringLiteral("SEGUNDA"));
    Cotizacion(rq1, QStringLiteral("900"), QStringLiteral("A"), 1000);
    Cotizacion(rq2, QStringLiteral("800"), QStringLiteral("B"), 2000);
    Abre();
    const qint64 n = Prepara(rq1, QStringLiteral("900"));
    c->pulsa(QStringLiteral("Grabar"));
    ASSERT_EQ(Estado(rq1), "AC");

    // "No": the former requisition stays, its fields and quotations shown again.
    mensajes.responde(QMessageBox::No);
    mensajes.limpia();
    // Choosing another requisition on an order that already holds one asks for confirmation under
    // the deletion title.
    EligeRq(rq2);
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(), kCambio);
    EXPECT_EQ(mensajes.mostrados[0].titulo, textos::kTituloBorrado);
    EXPECT_TRUE(c->texto(QStringLiteral("Combo2")).startsWith(QString::number(rq1).leftJustified(10)));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_8")), "PRIMERA");
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_6")), "CC01");
    EXPECT_EQ(Entradas(QStringLiteral("MemVar_2")).size(), 1);
    EXPECT_TRUE(c->texto(QStringLiteral("MemVar_2")).startsWith(QStringLiteral("900")));
    EXPECT_EQ(Estado(rq1), "AC");
    EXPECT_EQ(Estado(rq2), "AU");
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("norq")).toLongLong(), rq1);
    // After the refused change the save rewrites compared quotations for rq1 only.
    EXPECT_EQ(Comparadas(rq1), QStringList{"900/A/1"});
    EXPECT_TRUE(Comparadas(rq2).isEmpty());

    // "Yes" asks once; nothing changes until the save, which moves the link.
    mensajes.limpia();
    EligeRq(rq2);
    // The change to rq2 is kept this time, and the question was asked once.
    EXPECT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_8")), "SEGUNDA");
    EXPECT_EQ(Estado(rq1), "AC");
    EXPECT_EQ(Estado(rq2), "AU");
    EligeProveedor(QStringLiteral("800"));
    c->pulsa(QStringLiteral("Grabar"));
    // The count stays 1, so the save itself asks nothing more.
    EXPECT_EQ(mensajes.cuenta(), 1) << mensajes.ultimo().toStdString();
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("norq")).toLongLong(), rq2);
    EXPECT_EQ(Estado(rq2), "AC");
    EXPECT_EQ(Columna(rq2, QStringLiteral("NoOS")).toLongLong(), n);
    EXPECT_EQ(Estado(rq1), "AU");
    EXPECT_EQ(Columna(rq1, QStringLiteral("NoOS")).toLongLong(), n);  // keeps the order that freed it
    EXPECT_EQ(Comparadas(rq2), QStringList{"800/B/1"});
}

// Another order took the requisition after it was chosen here: refused, nothing written.
TEST_F(OrdenesTrabajoTest, RequisicionTomadaPorOtraOrden) {
    const qint64 rq = Requisicion(QStringLiteral("ana"), QStringLiteral("AU"));
    Cotizacion(rq, QStringLiteral("900"), QStringLiteral("A"), 1000);
    const qint64 otra = Orden(QStringLiteral("luis"), QStringLiteral("IN"), rq);
    Abre();
    const qint64 n = Prepara(rq, QStringLiteral("900"));
    // The requisition is taken in the database by another order between the choice here and the
    // save.
    ej(QStringLiteral("UPDATE RqOs SET Estado = 'AC', NoOS = ? WHERE NumeroDoc = ?"), {otra, rq});
    mensajes.limpia();
    c->pulsa(QStringLiteral("Grabar"));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(), OrdenesTrabajoStore::kRequisicionTomada);
    // The refusal shows under the data-error title.
    EXPECT_EQ(mensajes.mostrados[0].titulo, textos::kErrorDatos);
    EXPECT_TRUE(ColumnaOT(n, QStringLiteral("norq")).isNull());
    // The supplier stays null too, so no part of the order was written.
    EXPECT_TRUE(ColumnaOT(n, QStringLiteral("Proveedor")).isNull());
    EXPECT_EQ(Columna(rq, QStringLiteral("NoOS")).toLongLong(), otra);
    EXPECT_TRUE(Comparadas(rq).isEmpty());
}

TEST_F(OrdenesTrabajoTest, BorrarLiberaLaRequisicion) {
    const qint64 rq = Requisicion(QStringLiteral("ana"), QStringLiteral("AU"));
    Cotizacion(rq, QStringLiteral("900"), QStringLiteral("A"), 1000);
    Abre();
    const qint64 n = Prepara(rq, QStringLiteral("900"));
    c->pulsa(QStringLiteral("Grabar"));
    ASSERT_EQ(Estado(rq), "AC");
    // Answering No to the deletion question keeps the row.
    mensajes.responde(QMessageBox::No);
    c->pulsa(QStringLiteral("Borrar"));
    EXPECT_FALSE(ColumnaOT(n, QStringLiteral("NumeroDoc")).isNull());
    mensajes.limpia();
    // The second deletion is not answered No, so it removes the row, returns the requisition to AU
    // with NoOS 0 and drops its compared quotations.
    c->pulsa(QStringLiteral("Borrar"));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(), textos::kPreguntaBorrado);
    EXPECT_EQ(mensajes.mostrados[0].titulo, textos::kTituloBorrado);
    EXPECT_TRUE(ColumnaOT(n, QStringLiteral("NumeroDoc")).isNull());
    EXPECT_EQ(Estado(rq), "AU");
    EXPECT_EQ(Columna(rq, QStringLiteral("NoOS")).toLongLong(), 0);
    EXPECT_TRUE(Comparadas(rq).isEmpty());
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    mensajes.limpia();
    c->pulsa(QStringLiteral("Grabar"));  // nothing to write into
    EXPECT_EQ(mensajes.cuenta(), 0);
}

TEST_F(OrdenesTrabajoTest, LasOpcionesDeLaLista) {
    // o1 carries value 1234567 and must be number 1 on a fresh table.
    const qint64 o1 = Orden(QStringLiteral("ana"), QStringLiteral("IN"), 0, 1234567);
    const qint64 o2 = Orden(QStringLiteral("ana"), QStringLiteral("AU"), 0);
    const qint64 o3 = Orden(QStringLiteral("luis"), QStringLiteral("AC"), 0);
    const qint64 o4 = Orden(QStringLiteral("ana"), QStringLiteral("AN"), 0);
    ASSERT_EQ(o1, 1);
    // o3 (AC) and o4 (AN) get a closing date, and o1 and o2 do not.
    ej(QStringLiteral("UPDATE OT SET FechaCierre = ? WHERE NumeroDoc IN (?, ?)"), {kFecha, o3, o4});
    Abre();
    const auto filas = [&] {
        QStringList t;
        for (int i = 0; i < w()->ListView1->topLevelItemCount(); ++i)
            t << w()->ListView1->topLevelItem(i)->text(0);
        return t;
    };
    const auto n = [](qint64 v) { return QString::number(v); };
    struct Caso {
        const char* opcion;
        QStringList numeros;
    };
    // The rows come in descending number. Option 1 lists all but the IN order, option 2 those
    // without a closing date, option 3 those with one, and option 4 only the AU order.
    for (const Caso& k : {Caso{"SSOption1", {n(o4), n(o3), n(o2)}}, Caso{"SSOption2", {n(o2), n(o1)}},
                          Caso{"SSOption3", {n(o4), n(o3)}}, Caso{"SSOption4", {n(o2)}}}) {
        SCOPED_TRACE(k.opcion);
        c->pulsa(QString::fromLatin1(k.opcion));
        EXPECT_EQ(filas(), k.numeros);
    }
    c->pulsa(QStringLiteral("SSOption2"));
    const QTreeWidgetItem* uno = w()->ListView1->topLevelItem(1);
    // Under option 2, row 1 is o1: its value has dots between thousands, its date reads
    // year/month/day and column 6 holds the user.
    EXPECT_EQ(uno->text(3), "1.234.567");
    EXPECT_EQ(uno->text(1), "2026/12/05");
    EXPECT_EQ(uno->text(6), "ana");
    // A double click opens the order.
    Muestra(o2);
    // Double-clicking row 1 shows o1 even though o2 was on screen.
    emit w()->ListView1->itemDoubleClicked(w()->ListView1->topLevelItem(1), 0);
    EXPECT_EQ(Numero(), o1);
    EXPECT_EQ(c->texto(QStringLiteral("xEst")), "Ingresada");
    // The state filter walks the authorised orders only.
    c->fija(QStringLiteral("Combo3"), QStringLiteral("AUTORIZADAS"));
    // The AUTORIZADAS filter moves to o2, and "Proximo" stays there because o2 is the only AU
    // order.
    EXPECT_EQ(Numero(), o2);
    c->pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(Numero(), o2);
}

// A login without "PuedeVerOS": his own orders only, and past "IN" no save
// nor delete (the other keys stay); no authorisation without "AutorizaOT".
TEST_F(OrdenesTrabajoTest, SinElDerechoDeVerTodas) {
    const qint64 rq = Requisicion(QStringLiteral("ana"), QStringLiteral("AC"));
    const qint64 ajena = Orden(QStringLiteral("ana"), QStringLiteral("IN"), 0);
    const qint64 autorizada = Orden(QStringLiteral("luis"), QStringLiteral("AU"), rq);
    const qint64 propia = Orden(QStringLiteral("luis"), QStringLiteral("IN"), 0);
    Abre(QStringLiteral("luis"));
    EXPECT_EQ(w()->SSFrame1->title(), "OS ==> luis");
    // The window opens on propia, the highest-numbered of luis's orders, and the list holds only
    // his two.
    EXPECT_EQ(Numero(), propia);
    EXPECT_FALSE(c->visible(QStringLiteral("SSCommand3")));
    EXPECT_EQ(w()->ListView1->topLevelItemCount(), 2);
    Muestra(ajena);
    // Ana's order is refused as unregistered, and the window stays on propia.
    EXPECT_EQ(Aviso(), kNoRegistrado);
    EXPECT_EQ(w()->Mostrado()->numero, propia);
    Muestra(autorizada);
    EXPECT_TRUE(Entradas(QStringLiteral("Combo2")).size() <= 1);  // only its own, shown as held
    for (const char* k : {"Grabar", "Borrar"}) EXPECT_FALSE(c->habilitado(QString::fromLatin1(k))) << k;
    for (const char* k : {"Salida", "Top", "Previo", "Proximo", "Bottom", "Imprimir", "Foto", "Browse"})
        EXPECT_TRUE(c->habilitado(QString::fromLatin1(k))) << k;
    // Reached another way, the keys are refused where they run.
    w()->EjecutaAccion(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.ultimo(), QString::fromUtf8(kSinDerecho));
    mensajes.limpia();
    w()->EjecutaAccion(QStringLiteral("Borrar"));
    EXPECT_EQ(mensajes.ultimo(), QString::fromUtf8(kSinDerecho));
    // The refused deletion left the row in place.
    EXPECT_FALSE(ColumnaOT(autorizada, QStringLiteral("NumeroDoc")).isNull());
    Muestra(propia);
    for (const char* k : {"Grabar", "Borrar"}) EXPECT_TRUE(c->habilitado(QString::fromLatin1(k))) << k;
    c->pulsa(QStringLiteral("Top"));
    // "Top" goes to autorizada, the lowest of his own orders.
    EXPECT_EQ(Numero(), autorizada);
}

// A reference that begins with a number outside -32768..32767 gets a hint.
TEST_F(OrdenesTrabajoTest, ReferenciaNumerica) {
    Orden(QStringLiteral("ana"), QStringLiteral("IN"), 0);
    Abre();
    // 40000 lies outside -32768..32767 and gets the hint with focus kept on the field. 32767 is
    // inside the range, and a number that does not start the text is not checked.
    for (const auto& [texto, aviso] : {std::pair{"40000 BOMBAS", true}, std::pair{"32767 BOMBAS", false},
                                       std::pair{"BOMBAS 40000", false}}) {
        SCOPED_TRACE(texto);
        // Any earlier hint is closed so that Aviso reflects this entry only.
        if (MsgC* m = AvisoDe(w())) m->close();
        c->llena(QStringLiteral("MemVar_8"), QString::fromLatin1(texto));
        EXPECT_EQ(Aviso(), aviso ? textos::kValorNoValido : QString());
        EXPECT_EQ(Foco() == QLatin1String("MemVar_8"), aviso);
    }
}

TEST_F(OrdenesTrabajoTest, ImprimeInternaYExterna) {
    // Both report templates are installed before printing: one for otm(1), one for otm(2).
    for (const char* p : {"SQLOT2.Rpt", "SQLOT.Rpt"})
        ASSERT_TRUE(InstalaPlantilla(QString::fromLatin1(p), RutaReporte));
    const qint64 rq = Requisicion(QStringLiteral("ana"), QStringLiteral("AC"));
    const qint64 n = Orden(QStringLiteral("ana"), QStringLiteral("AU"), rq);
    ej(QStringLiteral("UPDATE OT SET Referencia = 'CAMBIO DE BANDAS' WHERE NumeroDoc = ?"), {n});
    // A second order exists so the check at the end can show that only the shown order is printed.
    Orden(QStringLiteral("ana"), QStringLiteral("IN"), 0);
    Abre();
    Muestra(n);
    struct Caso {
        const char* opcion;
        const char* titulo;
    };
    for (const Caso& k : {Caso{"otm(1)", "Orden de Servicio Interna"}, Caso{"otm(2)", "Orden de Servicio"}}) {
        SCOPED_TRACE(k.opcion);
        // Each option's PDF goes to its own file under the test folder, and its text is read back.
        SalidaPdf salida{QDir(carpeta()).filePath(QString::fromLatin1(k.opcion) + QStringLiteral(".pdf"))};
        ASSERT_TRUE(c->pulsa(QStringLiteral("Imprimir")));
        ASSERT_TRUE(c->pulsa(QString::fromLatin1(k.opcion)));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        // IMPOT holds exactly one row after each print, the second print included.
        EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM IMPOT")).toInt(), 1);
        const QString texto = salida.texto();
        EXPECT_TRUE(texto.contains(QString::fromLatin1(k.titulo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("CAMBIO DE BANDAS")));
        EXPECT_TRUE(texto.contains(QStringLiteral("TALLERES UNIDOS"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Estado AU")));
        EXPECT_FALSE(texto.contains(QStringLiteral("ORDEN DE ana")));  // the other order is not printed
    }
}

// Without the section [OT] the window says so at opening and at each "Nuevo",
// and a new order has no type. Opened from the toolbar before the menu ever
// set a mode (0), the closing date shows while there is no order, and a save
// changes no state.
TEST_F(OrdenesTrabajoTest, SinTiposYModoCero) {
    // The setup file has no [OT] section, so the order types cannot be loaded.
    EscribeSetup(QStringLiteral("[OTRA]\nX\n"));
    // Mode 0 stands for a window opened before any menu set a mode.
    ModoOT = 0;
    const qint64 rq = Requisicion(QStringLiteral("ana"), QStringLiteral("AU"));
    Cotizacion(rq, QStringLiteral("900"), QStringLiteral("A"), 1000);
    Abre();
    ASSERT_GE(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.mostrados[0].texto.startsWith(QStringLiteral("Error al Cargar Archivo de Setup")));
    // With mode 0 and no order shown yet, the closing date is visible.
    EXPECT_TRUE(c->visible(QStringLiteral("MemVar_10")));
    mensajes.limpia();
    const qint64 n = Prepara(rq, QStringLiteral("900"));
    ASSERT_GE(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.mostrados[0].texto.startsWith(QStringLiteral("Error al Cargar Archivo de Setup")));
    // Without types, the new order is saved with an empty Tipoot.
    EXPECT_TRUE(ColumnaOT(n, QStringLiteral("Tipoot")).toString().isEmpty());
    EXPECT_FALSE(c->visible(QStringLiteral("MemVar_10")));
    mensajes.limpia();
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // A save in mode 0 links the requisition but keeps state IN and leaves the mode at 0.
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("Estado")).toString(), "IN");
    EXPECT_EQ(ColumnaOT(n, QStringLiteral("norq")).toLongLong(), rq);
    EXPECT_EQ(ModoOT, 0);
}

// The fields' own key moves.
TEST_F(OrdenesTrabajoTest, TeclasDeLosCampos) {
    Orden(QStringLiteral("ana"), QStringLiteral("IN"), 0);
    Abre();
    struct Caso {
        const char* campo;
        int tecla;
        const char* foco;
    };
    // Each case presses one key in one field and expects focus on another. For example, Return in
    // Combo2 moves to the supplier list MemVar_2.
    const Caso casos[] = {
        {"Combo2", Qt::Key_Up, "MemVar_1"},        {"Combo2", Qt::Key_Return, "MemVar_2"},
        {"MemVar_3", Qt::Key_Down, "MemVar_4"},    {"MemVar_4", Qt::Key_Down, "xTrm"},
        {"xTrm", Qt::Key_Down, "MemVar_5"},        {"MemVar_5", Qt::Key_Up, "xTrm"},
        {"MemVar_7", Qt::Key_Down, "MemVar_19"},   {"MemVar_19", Qt::Key_Up, "MemVar_5"},
        {"MemVar_19", Qt::Key_Return, "MemVar_8"}, {"MemVar_8", Qt::Key_Up, "MemVar_7"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.campo) + " " + std::to_string(k.tecla));
        c->tecla(QString::fromLatin1(k.campo), k.tecla);
        EXPECT_EQ(Foco(), QString::fromLatin1(k.foco));
    }
    // Leaving the VAT base goes on to the supervisor.
    c->enfoca(QStringLiteral("Menvar_11"));
    c->enfoca(QStringLiteral("MemVar_9"));
    EXPECT_EQ(Foco(), "MemVar_5");
}

// F4 in the supplier list looks suppliers up; the one chosen selects its
// quotation's entry, one without a quotation for the requisition leaves the list empty.
TEST_F(OrdenesTrabajoTest, ProveedorDesdeLaBusqueda) {
    const qint64 rq = Requisicion(QStringLiteral("ana"), QStringLiteral("AU"));
    Cotizacion(rq, QStringLiteral("900"), QStringLiteral("A"), 1000);
    Cotizacion(rq, QStringLiteral("800"), QStringLiteral("B"), 2000);
    Abre();
    c->pulsa(QStringLiteral("oNuevo"));
    EligeRq(rq);
    for (const auto& [nit, elegido] :
         {std::pair{"800", "800"}, std::pair{"900", "900"}, std::pair{"555", ""}}) {
        SCOPED_TRACE(nit);
        // The lookup waits for its answer: the user types the supplier and closes it.
        QWidget* destino = nullptr;
        const QString tecleado = QString::fromLatin1(nit);
        // The F4 lookup blocks until it closes, so this answer is queued beforehand. It re-arms
        // itself every 10 ms until the lookup is visible, then records the lookup's target, types
        // the Nit and closes it.
        std::function<void()> responde = [&] {
            auto* b = Ventanas::cargada<BrowseCatalogo>();
            if (!b || !b->isVisible()) {
                QTimer::singleShot(10, responde);
                return;
            }
            destino = b->dControl.data();
            b->ollave->setText(tecleado);
            b->close();
        };
        c->enfoca(QStringLiteral("MemVar_2"));
        QTimer::singleShot(0, responde);
        c->tecla(QStringLiteral("MemVar_2"), Qt::Key_F4);
        // The lookup must aim at the supplier list itself.
        EXPECT_EQ(destino, c->control(QStringLiteral("MemVar_2")));
        // Pending events run so that the chosen supplier reaches the list.
        QApplication::processEvents();
        // A supplier with a quotation selects its entry. 555 has none for this requisition, so no
        // entry is current and the Nit reads empty.
        EXPECT_EQ(c->control<QComboBox>(QStringLiteral("MemVar_2"))->currentData().toStringList().value(0),
                  QString::fromLatin1(elegido));
    }
}

}  // namespace
