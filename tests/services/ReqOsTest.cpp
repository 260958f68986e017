// The service requisition window as a requester uses it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QTest>

#include "ApoyoServicios.h"
#include "app/Aperturas.h"
#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Ventanas.h"
#include "platform/Db.h"
#include "platform/Reloj.h"
#include "services/ReqOs.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// kNoRegistrado is the hint shown when a typed number is not a requisition this user may see.
const QString kNoRegistrado = QStringLiteral("El Documento no se encuentra Registrado, Verifique");

// Tests call Abre first. It creates the Conductor that w(), Muestra, Numero, Aviso, EligeTipo and
// Llena all go through.
class ReqOsTest : public ServiciosBase {
  protected:
    // Abre logs in, finds the window named ReqOs, and replaces any earlier Conductor. qobject_cast
    // returns null if the window found is not a ReqOs.
    ReqOs* Abre(const QString& login = QStringLiteral("ana")) {
        EntraComo(login);
        auto* w = qobject_cast<ReqOs*>(VentanaPorNombre(QStringLiteral("ReqOs")));
        c = std::make_unique<Conductor>(w);
        return w;
    }
    ReqOs* w() { return qobject_cast<ReqOs*>(c->ventana()); }
    // Types a number and leaves the box, as a user reaches a requisition.
    void Muestra(qint64 n) { c->llena(QStringLiteral("MemVar_1"), QString::number(n)); }
    QString Numero() { return c->texto(QStringLiteral("MemVar_1")); }
    // The hint shown now, "" when none.
    QString Aviso() {
        // AvisoDe may return null, and a hint that exists but is hidden counts as none.
        MsgC* m = AvisoDe(w());
        return m && m->isVisible() ? m->MsgText->text() : QString();
    }
    // Chooses the kind of supplier whose entry begins with `codigo` and a blank.
    void EligeTipo(const QString& codigo) {
        // The loop does not stop at the first match, so the last matching entry wins.
        // leftJustified pads but never cuts. For example, "MEC" gives "MEC " and "ELEC" gives
        // "ELEC ".
        auto* combo = c->control<QComboBox>(QStringLiteral("Combo1"));
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(codigo.leftJustified(3) + QLatin1Char(' ')))
                combo->setCurrentIndex(i);
    }
    // Llena enters the three short boxes by typing and leaving each one. It replaces the
    // description through the keyboard, so no earlier text survives.
    void Llena(const QString& solicitante, const QString& destino, const QString& referencia,
               const QString& descripcion) {
        c->llena(QStringLiteral("MemVar_5"), solicitante);
        c->llena(QStringLiteral("MemVar_6"), destino);
        c->llena(QStringLiteral("MemVar_7"), referencia);
        // An emptied description: everything selected and deleted, as a user does.
        c->tecla(QStringLiteral("MemVar_3"), Qt::Key_A, Qt::ControlModifier);
        c->tecla(QStringLiteral("MemVar_3"), Qt::Key_Delete);
        c->escribe(QStringLiteral("MemVar_3"), descripcion);
    }
    std::unique_ptr<Conductor> c;
};

TEST_F(ReqOsTest, NuevoYLasRevisionesDeGrabar) {
    Abre();
    EXPECT_EQ(w()->windowTitle(), QString::fromUtf8("Requisición Órdenes de Servicio"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));  // no requisition of hers yet
    EXPECT_EQ(c->texto(QStringLiteral("Combo3")), "TODAS");
    // Command1 is Nuevo. It adds a row in state IN that belongs to the logged-in user and has no
    // order linked (NoOS 0).
    ASSERT_TRUE(c->pulsa(QStringLiteral("Command1")));
    const qint64 n = Numero().toLongLong();
    ASSERT_GT(n, 0);
    EXPECT_EQ(Estado(n), "IN");
    EXPECT_EQ(Columna(n, QStringLiteral("Usuario")).toString(), "ana");
    EXPECT_EQ(Columna(n, QStringLiteral("NoOS")).toInt(), 0);

    // A null mensaje means the save must succeed. The foco field names the box that must hold the
    // focus after a refusal.
    struct Caso {
        const char* solicitante;
        const char* destino;
        const char* referencia;
        const char* descripcion;
        const char* mensaje;  // nullptr: stored
        const char* foco;
    };
    // Each refused case breaks one field. An empty solicitant and one with no row ("nadie") give
    // the same message. A blank reference and a blank description both send the focus to the
    // reference box.
    const Caso casos[] = {
        {"", "CC01", "MOTOR", "CAMBIO DE RODAMIENTOS", "Debe colocar un Solicitante, Verifique", "MemVar_5"},
        {"nadie", "CC01", "MOTOR", "CAMBIO DE RODAMIENTOS", "Debe colocar un Solicitante, Verifique",
         "MemVar_5"},
        {"sup", "XX", "MOTOR", "CAMBIO DE RODAMIENTOS", "Debe colocar un Destino, Verifique", "MemVar_6"},
        {"sup", "CC01", "", "CAMBIO DE RODAMIENTOS",
         "La Referencia y/o Descripción no pueden estar en Blanco, Verifique", "MemVar_7"},
        {"sup", "CC01", "MOTOR", "", "La Referencia y/o Descripción no pueden estar en Blanco, Verifique",
         "MemVar_7"},
        {"sup", "CC01", "MOTOR", "CAMBIO DE RODAMIENTOS", nullptr, nullptr},
    };
    // All cases run on the same window and row. Llena rewrites every field each time, so what a
    // case tests does not depend on the case before it.
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.solicitante) + "/" + k.destino + "/" + k.referencia + "/" + k.descripcion);
        Llena(QString::fromUtf8(k.solicitante), QString::fromUtf8(k.destino), QString::fromUtf8(k.referencia),
              QString::fromUtf8(k.descripcion));
        // Messages are cleared so that the count covers this save alone.
        mensajes.limpia();
        c->pulsa(QStringLiteral("Grabar"));
        if (k.mensaje) {
            ASSERT_GE(mensajes.cuenta(), 1);
            EXPECT_EQ(mensajes.ultimo(), QString::fromUtf8(k.mensaje));
            EXPECT_EQ(c->foco()->objectName(), QString::fromLatin1(k.foco));
            // Reference is still null after each refusal, so a refused save writes nothing into
            // the row.
            EXPECT_TRUE(Columna(n, QStringLiteral("Referencia")).isNull());
        } else {
            EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        }
    }
    EXPECT_EQ(Columna(n, QStringLiteral("Solicitante")).toString(), "sup");
    EXPECT_EQ(Columna(n, QStringLiteral("Destino")).toString(), "CC01");
    EXPECT_EQ(Columna(n, QStringLiteral("Referencia")).toString(), "MOTOR");
    EXPECT_EQ(Columna(n, QStringLiteral("Descripcion")).toString(), "CAMBIO DE RODAMIENTOS");
    EXPECT_EQ(Columna(n, QStringLiteral("Estado")).toString(), "IN");
    // The labels show the names behind the codes: Label10 for solicitant "sup" and Label11 for
    // destination CC01.
    EXPECT_EQ(c->texto(QStringLiteral("Label10")), "SUPERVISOR TALLER");
    EXPECT_EQ(c->texto(QStringLiteral("Label11")), "TALLER");
    // With no order linked, the text is just "O.S. 0" with no state after it, unlike "O.S. 7 AC"
    // in LoQueMuestraCadaRequisicion.
    EXPECT_EQ(c->texto(QStringLiteral("xOs")), "O.S. 0");
    EXPECT_EQ(c->texto(QStringLiteral("Estado")), "ESTADO: O.S. 0");
    EXPECT_TRUE(c->texto(QStringLiteral("Usuario")).startsWith(QStringLiteral("USUARIO: ana ")));

    // A second "Nuevo" adds a row and shows it empty; "Grabar" right after
    // writes nothing of the requisition shown before into it.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Command1")));
    // The second row gets a higher number than the first.
    const qint64 m = Numero().toLongLong();
    EXPECT_GT(m, n);
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_5")), QString());
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_7")), QString());
    EXPECT_EQ(c->texto(QStringLiteral("Label10")), QString());
    // All boxes are blank, so this save leaves row m empty, and row n keeps what the earlier save
    // stored.
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_TRUE(Columna(m, QStringLiteral("Referencia")).isNull());
    EXPECT_TRUE(Columna(m, QStringLiteral("Solicitante")).isNull());
    EXPECT_EQ(Columna(n, QStringLiteral("Referencia")).toString(), "MOTOR");
}

// A new requisition is dated by the program clock, on screen and as saved.
// Opened with no requisition, the number box left for "Nuevo" (clicked, as a
// user does) says nothing: the new requisition's number comes up with no hint.
TEST_F(ReqOsTest, NuevoSinRequisicionMostradaNoDiceNada) {
    Abre();
    ASSERT_TRUE(c->visible(QStringLiteral("okNew")));
    // Focus is put in the number box first, so the click on Command1 takes the focus out of it.
    c->enfoca(QStringLiteral("MemVar_1"));
    c->clic(QStringLiteral("Command1"));
    EXPECT_GT(Numero().toLongLong(), 0);
    EXPECT_EQ(Aviso(), QString());
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(ReqOsTest, LaNuevaLlevaLaFechaDelReloj) {
    const QDateTime ahora(QDate(2031, 5, 6), QTime(10, 20));
    FijaAhora(ahora);
    Abre();
    ASSERT_TRUE(c->pulsa(QStringLiteral("Command1")));
    const qint64 n = Numero().toLongLong();
    ASSERT_GT(n, 0);
    // The date picker holds only the day of the clock's moment.
    EXPECT_EQ(c->control<QDateTimeEdit>(QStringLiteral("MemVar_2"))->date(), ahora.date());
    Llena(QStringLiteral("sup"), QStringLiteral("CC01"), QStringLiteral("MOTOR"),
          QStringLiteral("RODAMIENTOS"));
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // As made: the date picker shows the day, the column keeps the moment.
    EXPECT_EQ(leeFecha(Columna(n, QStringLiteral("Fecha"))), ahora);
    FijaAhora({});
}

// The whole activity code is stored, whatever its length, and shown back as its entry.
TEST_F(ReqOsTest, ElTipoDeProveedorGuardaElCodigoEntero) {
    // Requisicion adds one requisition with its defaults and returns its number.
    const qint64 n = Requisicion();
    Abre();
    const auto* combo = c->control<QComboBox>(QStringLiteral("Combo1"));
    // Each entry is the code padded to three characters, a blank, then the name. ELEC is longer
    // than three and shows unpadded.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "ELEC ELECTRICIDAD");
    EXPECT_EQ(combo->itemText(1), "MEC MECANICA");
    // For each code, the test saves it and then shows the row again. This checks that the whole
    // code was stored and that the entry chosen on screen comes back from the stored value.
    for (const char* tipo : {"ELEC", "MEC"}) {
        SCOPED_TRACE(tipo);
        Muestra(n);
        EligeTipo(QString::fromLatin1(tipo));
        c->pulsa(QStringLiteral("Grabar"));
        EXPECT_EQ(Columna(n, QStringLiteral("TipoActividad")).toString(), QString::fromLatin1(tipo));
        Muestra(n);
        EXPECT_TRUE(
            c->texto(QStringLiteral("Combo1")).startsWith(QString::fromLatin1(tipo).leftJustified(3) + " "));
    }
    // Typing into the list changes nothing.
    c->tecla(QStringLiteral("Combo1"), Qt::Key_X);
    // MEC was the last code chosen, so typing X leaves its entry in place.
    EXPECT_EQ(c->texto(QStringLiteral("Combo1")), "MEC MECANICA");
}

// Without "PuedeVerRQOS": only one's own requisitions, and past "IN" neither
// save nor delete; the other keys stay.
TEST_F(ReqOsTest, SinElDerechoDeVerTodas) {
    // Three rows are made: one of ana's in IN, one of luis's already authorised (AU), and one of
    // luis's in IN, created last.
    const qint64 ajena = Requisicion(QStringLiteral("ana"));
    const qint64 autorizada = Requisicion(QStringLiteral("luis"), QStringLiteral("AU"));
    const qint64 propia = Requisicion(QStringLiteral("luis"));
    Abre(QStringLiteral("luis"));
    // The window opens on propia, the same requisition Bottom reaches below.
    EXPECT_EQ(Numero(), QString::number(propia));
    EXPECT_FALSE(c->visible(QStringLiteral("SSCommand3")));  // no right to authorise here
    Muestra(ajena);
    // Typing ana's number shows the hint, keeps propia on screen and puts the focus back in the
    // number box.
    EXPECT_EQ(Aviso(), kNoRegistrado);
    EXPECT_EQ(w()->Mostrado()->numero, propia);
    EXPECT_EQ(c->foco()->objectName(), "MemVar_1");
    // Saving now writes nothing into either requisition.
    c->pulsa(QStringLiteral("Grabar"));
    // "REPARAR MOTOR" is the default reference Requisicion gives a row. Here it shows that ana's
    // row was untouched.
    EXPECT_EQ(Columna(ajena, QStringLiteral("Referencia")).toString(), "REPARAR MOTOR");
    Muestra(autorizada);
    EXPECT_EQ(w()->Mostrado()->numero, autorizada);
    // On his own AU requisition, Grabar and Borrar are disabled, and every other key stays
    // enabled.
    for (const char* k : {"Grabar", "Borrar"}) EXPECT_FALSE(c->habilitado(QString::fromLatin1(k))) << k;
    for (const char* k : {"Salida", "Top", "Previo", "Proximo", "Bottom", "Imprimir", "Foto", "Browse"})
        EXPECT_TRUE(c->habilitado(QString::fromLatin1(k))) << k;
    // The key reaches the action another way: refused there too.
    c->escribe(QStringLiteral("MemVar_7"), QStringLiteral("OTRA"));
    // EjecutaAccion runs the action without going through the disabled button. Both actions answer
    // with kSinDerecho and change nothing.
    w()->EjecutaAccion(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.ultimo(), QString::fromUtf8(kSinDerecho));
    w()->EjecutaAccion(QStringLiteral("Borrar"));
    EXPECT_EQ(mensajes.ultimo(), QString::fromUtf8(kSinDerecho));
    EXPECT_EQ(Columna(autorizada, QStringLiteral("Referencia")).toString(), "REPARAR MOTOR");
    Muestra(propia);
    // Back on his own IN requisition, both keys are enabled again.
    for (const char* k : {"Grabar", "Borrar"}) EXPECT_TRUE(c->habilitado(QString::fromLatin1(k))) << k;
    // Navigation never reaches another's requisition.
    c->pulsa(QStringLiteral("Top"));
    // Top skips ana's row, which was created first, and lands on luis's AU row.
    EXPECT_EQ(Numero(), QString::number(autorizada));
    c->pulsa(QStringLiteral("Bottom"));
    EXPECT_EQ(Numero(), QString::number(propia));
}

// "Top" and "Bottom" begin at number 2; typing 1, or "Previo" from 2, reaches 1.
TEST_F(ReqOsTest, TopNoMuestraLaRequisicionUno) {
    // The rows are numbered explicitly 1, 2 and 3 and referenced R1 to R3, so the positions below
    // are known.
    for (qint64 n : {1, 2, 3})
        Requisicion(QStringLiteral("ana"), QStringLiteral("IN"), QStringLiteral("CC01"),
                    QStringLiteral("R%1").arg(n), n);
    Abre();
    c->pulsa(QStringLiteral("Top"));
    EXPECT_EQ(Numero(), "2");
    // Previo from 2 reaches 1, and a second Previo stays on 1. In the same way, Proximo from 3
    // stays on 3.
    c->pulsa(QStringLiteral("Previo"));
    EXPECT_EQ(Numero(), "1");
    c->pulsa(QStringLiteral("Previo"));
    EXPECT_EQ(Numero(), "1");
    c->pulsa(QStringLiteral("Bottom"));
    EXPECT_EQ(Numero(), "3");
    c->pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(Numero(), "3");
    Muestra(1);
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_7")), "R1");
    // The state filter: "SIN AUTORIZAR" with nothing entered holds no requisition.
    ej(QStringLiteral("UPDATE RqOs SET Estado = 'AU'"));
    c->fija(QStringLiteral("Combo3"), QStringLiteral("SIN AUTORIZAR"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_7")), "R1");  // the boxes keep their text
    c->fija(QStringLiteral("Combo3"), QStringLiteral("AUTORIZADAS"));
    // Under AUTORIZADAS, the first requisition shown is again 2, the same as Top.
    EXPECT_EQ(Numero(), "2");
}

// The order link, the state words, the names beside the codes.
TEST_F(ReqOsTest, LoQueMuestraCadaRequisicion) {
    // Row a is closed (AC) and linked to order 7. Row c3 points at a destination (ZZ) and a
    // solicitant (nadie) that have no rows.
    const qint64 a = Requisicion(QStringLiteral("ana"), QStringLiteral("AC"), QStringLiteral("CC01"));
    ej(QStringLiteral("UPDATE RqOs SET NoOS = 7, Solicitante = 'ana' WHERE NumeroDoc = ?"), {a});
    const qint64 b = Requisicion(QStringLiteral("ana"), QStringLiteral("IN"), QStringLiteral("CC02"));
    const qint64 c3 = Requisicion(QStringLiteral("ana"), QStringLiteral("IN"), QStringLiteral("ZZ"));
    ej(QStringLiteral("UPDATE RqOs SET Solicitante = 'nadie' WHERE NumeroDoc = ?"), {c3});
    Abre();
    struct Caso {
        qint64 n;
        const char* xOs;
        const char* label10;
        const char* label11;
    };
    // Showing a again after c3 checks that the labels fill back in after being blank.
    for (const Caso& k : {Caso{a, "O.S. 7 AC", "ANA INTERVENTORA", "TALLER"},
                          Caso{b, "O.S. 0", "SUPERVISOR TALLER", "PLANTA"}, Caso{c3, "O.S. 0", "", ""},
                          Caso{a, "O.S. 7 AC", "ANA INTERVENTORA", "TALLER"}}) {
        SCOPED_TRACE(k.n);
        Muestra(k.n);
        EXPECT_EQ(c->texto(QStringLiteral("xOs")), QString::fromLatin1(k.xOs));
        EXPECT_EQ(c->texto(QStringLiteral("Label10")), QString::fromLatin1(k.label10));
        EXPECT_EQ(c->texto(QStringLiteral("Label11")), QString::fromLatin1(k.label11));
        // Label6 stays hidden for these states; AnuladoMuestraLaObservacion shows it for AN.
        EXPECT_FALSE(c->visible(QStringLiteral("Label6")));
    }
}

TEST_F(ReqOsTest, AnuladoMuestraLaObservacion) {
    const qint64 con = Requisicion(QStringLiteral("ana"), QStringLiteral("AN"));
    const qint64 sin = Requisicion(QStringLiteral("ana"), QStringLiteral("AN"));
    // Only con gets an annulment row, so sin has no observation.
    ej(QStringLiteral("INSERT INTO Anulaciones (Transaccion, NumeroDoc, Fecha, Observacion, Usuario) "
                      "VALUES ('RO', ?, ?, 'SIN PRESUPUESTO', 'jefe')"),
       {con, kFecha});
    Abre();
    for (const auto& [n, texto] : {std::pair{con, QStringLiteral("SIN PRESUPUESTO")},
                                   std::pair{sin, QStringLiteral("Sin Observaciones")}}) {
        SCOPED_TRACE(n);
        Muestra(n);
        ASSERT_TRUE(c->visible(QStringLiteral("Label6")));
        EXPECT_EQ(c->texto(QStringLiteral("Label6")), "ANULADO");
        // Messages are cleared so that the last message is the one the click on the label
        // produced.
        mensajes.limpia();
        // Clicking ANULADO shows the stored observation, or "Sin Observaciones" when the row has
        // none.
        QTest::mouseClick(c->control(QStringLiteral("Label6")), Qt::LeftButton);
        EXPECT_EQ(mensajes.ultimo(), texto);
    }
}

TEST_F(ReqOsTest, AutorizarEnLaVentana) {
    const qint64 n = Requisicion(QStringLiteral("ana"));
    const qint64 m = Requisicion(QStringLiteral("ana"));
    Abre();
    Muestra(n);
    ASSERT_TRUE(c->visible(QStringLiteral("SSCommand3")));
    EXPECT_EQ(c->texto(QStringLiteral("SSCommand3")), "Autorizar RQ OS");
    c->pulsa(QStringLiteral("SSCommand3"));
    // Authorising writes the state AU, the user and the time, then hides the button.
    EXPECT_EQ(Estado(n), "AU");
    EXPECT_EQ(Columna(n, QStringLiteral("Autorizo")).toString(), "ana");
    EXPECT_FALSE(Columna(n, QStringLiteral("HoraAutorizo")).isNull());
    EXPECT_FALSE(c->visible(QStringLiteral("SSCommand3")));
    EXPECT_TRUE(c->texto(QStringLiteral("Autorizo")).startsWith(QStringLiteral("AUTORIZO: ana ")));
    // Decided elsewhere after it was shown: left alone, with a message.
    Muestra(m);
    // The row is changed in the base after it was shown, so the window still holds the old state.
    ej(QStringLiteral("UPDATE RqOs SET Estado = 'AN', Autorizo = 'jefe' WHERE NumeroDoc = ?"), {m});
    mensajes.limpia();
    c->pulsa(QStringLiteral("SSCommand3"));
    // The single message is titled "Error de Datos", and the row keeps what was written in the
    // base.
    EXPECT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.value(0).titulo, "Error de Datos");
    EXPECT_EQ(Estado(m), "AN");
    EXPECT_EQ(Columna(m, QStringLiteral("Autorizo")).toString(), "jefe");
    EXPECT_TRUE(c->visible(QStringLiteral("Label6")));  // shown again as stored
}

TEST_F(ReqOsTest, BorrarSoloSinOrdenNiCotizacion) {
    // The three rows cover the three cases: cotizada has a quote, ordenada has an order pointing
    // at it (norq), and libre has neither.
    const qint64 cotizada = Requisicion(QStringLiteral("ana"), QStringLiteral("AU"));
    const qint64 ordenada = Requisicion(QStringLiteral("ana"), QStringLiteral("AC"));
    const qint64 libre = Requisicion(QStringLiteral("ana"), QStringLiteral("IN"));
    ej(QStringLiteral("INSERT INTO CotizacionesOS (NoCotizacion, NumeroRQOS, Nit, ValorCotizado) VALUES "
                      "('C1', ?, '900', 10)"),
       {cotizada});
    ej(QStringLiteral("INSERT INTO OT (Proveedor, norq, Estado) VALUES ('900', ?, 'IN')"), {ordenada});
    Abre();
    for (qint64 n : {cotizada, ordenada}) {
        SCOPED_TRACE(n);
        Muestra(n);
        mensajes.limpia();
        c->pulsa(QStringLiteral("Borrar"));
        // Two messages appear, the delete question and then the error. The row stays and stays on
        // screen.
        ASSERT_EQ(mensajes.cuenta(), 2);
        EXPECT_EQ(mensajes.mostrados[0].texto, textos::kPreguntaBorrado);
        EXPECT_EQ(mensajes.mostrados[0].titulo, textos::kTituloBorrado);
        EXPECT_EQ(mensajes.mostrados[1].texto, textos::kErrorBorrado);
        EXPECT_FALSE(Columna(n, QStringLiteral("NumeroDoc")).isNull());
        EXPECT_EQ(Numero(), QString::number(n));
    }
    // "No" keeps it; "Yes" deletes it and the window holds none.
    Muestra(libre);
    // After a No the row stays. The next Borrar, with no answer set, deletes it and leaves the
    // window empty.
    mensajes.responde(QMessageBox::No);
    c->pulsa(QStringLiteral("Borrar"));
    EXPECT_FALSE(Columna(libre, QStringLiteral("NumeroDoc")).isNull());
    c->pulsa(QStringLiteral("Borrar"));
    EXPECT_TRUE(Columna(libre, QStringLiteral("NumeroDoc")).isNull());
    // With the window empty, okNew shows and okFind is hidden.
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_FALSE(c->visible(QStringLiteral("okFind")));
    mensajes.limpia();
    // With nothing shown, a save writes nothing and shows no message.
    c->pulsa(QStringLiteral("Grabar"));  // nothing to write into
    EXPECT_EQ(mensajes.cuenta(), 0);
}

// The print lists an "IN" requisition too: no authoriser, a creator or a
// destination without a row.
TEST_F(ReqOsTest, ImprimeLaRequisicionMostrada) {
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRQOS.Rpt"), RutaReporte));
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("rqos.pdf"))};
    // Row n's destination SINFILA has no row. The second requisition, referenced OTRA, must not
    // appear in the print.
    const qint64 n = Requisicion(QStringLiteral("ana"), QStringLiteral("IN"), QStringLiteral("SINFILA"),
                                 QStringLiteral("CALIBRAR BALANZA"));
    Requisicion(QStringLiteral("ana"), QStringLiteral("IN"), QStringLiteral("CC01"), QStringLiteral("OTRA"));
    Abre();
    Muestra(n);
    ASSERT_TRUE(c->pulsa(QStringLiteral("Imprimir")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // IMPRQOS gets one row for the shown requisition. The authoriser field is null because the row
    // is still IN, and the destination name is null because SINFILA has no row.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM IMPRQOS")).toInt(), 1);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT UsuarioDes FROM IMPRQOS")).toString(), "USUARIO ANA");
    EXPECT_TRUE(db().valor(QStringLiteral("SELECT AutorizoDes FROM IMPRQOS")).isNull());
    EXPECT_TRUE(db().valor(QStringLiteral("SELECT DesDescri FROM IMPRQOS")).isNull());
    const QString texto = salida.texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("CALIBRAR BALANZA"))) << texto.toStdString();
    // Only the shown requisition is printed, so OTRA must be absent from the text.
    EXPECT_FALSE(texto.contains(QStringLiteral("OTRA")));
}

}  // namespace
