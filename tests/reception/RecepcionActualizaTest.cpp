// Posting, printing and announcing a received reception from the reception
// window, as the storekeeper does it: the reception found by order and
// invoice, "Actualizar" pressed, "Imprimir" pressed and the arrival notice
// answered; then the stored rows, the report's PDF and the mail checked.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "platform/Reloj.h"
#include "reception/ComprasRecepcion.h"
#include "reception/CorreoSetup.h"
#include "stock/Existencias.h"
#include "stock/Posteo.h"
#include "support/BaseDatosPrueba.h"
#include "support/Concurrencia.h"
#include "support/Conductor.h"
#include "support/Documentos.h"
#include "support/ServidorSmtp.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Drives the reception window through a Conductor, as a user would, and checks what posting and
// printing leave in the database, the PDF and the mail. SetUp fixes the clock and builds two
// profiles, two users, five items and order 1 with its received invoice F1. Abre logs in and opens
// the window, and Elige loads the reception and clears the messages shown so far.
// RecepcionImpresionTest adds the report template, a PDF output file and extra documents, and each
// print test writes the mail setup first. mensajes records every message the window shows and
// supplies the answers to its questions.
const QDateTime kLlegada(QDate(2026, 3, 2), QTime(8, 0));
// The arrival notice question; answering it Yes mails the requesters, No sends nothing.
const QString kPregunta = QStringLiteral("Confirme si desea enviar un correo de anuncio de llegada");

class RecepcionActualizaTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        // The clock is fixed after the base setup, so every time the window reads comes from this
        // value.
        FijaAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        Documentos doc(db());
        doc.Bodega(QStringLiteral("01"), QStringLiteral("CENTRAL"));
        // ALM posts; SIN has the window whole but not the posting right.
        doc.Perfil(QStringLiteral("ALM"), {QStringLiteral("Frm042"), QStringLiteral("PuedeVerRC")});
        doc.Perfil(QStringLiteral("SIN"), {QStringLiteral("Frm042")});
        doc.Usuario(QStringLiteral("ana"), QStringLiteral("ALM"), {QStringLiteral("01")});
        doc.Usuario(QStringLiteral("beto"), QStringLiteral("SIN"), {QStringLiteral("01")});
        ej(QStringLiteral("INSERT INTO Iva (CodigoIva, Porcentaje) VALUES ('16', 16)"));
        ej(QStringLiteral("INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('900', 'PROVEEDOR UNO')"));
        // Requisition 7 of luis, 8 of carla.
        ej(
            QStringLiteral("INSERT INTO Requisiciones (NumeroDoc, Usuario, Estado) VALUES (7, 'luis', 'AC'), "
                           "(8, 'carla', 'AC')"));
        // A1 holds 10 at 5.00 before the reception.
        for (const char* i : {"A1", "B2", "C3", "D4", "E5"}) {
            doc.Item(QString::fromLatin1(i));
            doc.Existencia(QString::fromLatin1(i), QStringLiteral("01"));
        }
        ej(QStringLiteral("INSERT INTO Ajustes (Numero, Estado, Fecha) VALUES (1, 'AC', ?)"),
           {QDateTime(QDate(2026, 1, 5), QTime(8, 0))});
        ej(QStringLiteral(
            "INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, Valor, "
            "ValorSegundaMoneda) VALUES (1, 0, 'D', 'A1', '01', 10, 5, 5)"));
        // Order 1: five lines, three of luis's requisition and two of carla's;
        // its reception F1 received all of them, A1 10 at 6.00 with a freight of 20 and other costs of 10.
        ej(
            QStringLiteral("INSERT INTO Compras (NumeroDoc, Proveedor, Estado, Autorizado, Compranacional) "
                           "VALUES (1, '900', 'RE', 1, 1)"));
        ej(QStringLiteral(
               "INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado, Usuario, "
               "ValorFleteProveedor, ValorFleteTerceros, Otros) VALUES (1, 'F1', ?, 'RE', 'ana', 20, 0, 10)"),
           {kLlegada});
        // Only A1 carries a value, so freight and other costs all fall on it; B2's 1234.5
        // reappears as 1.234,50 in the report and in carla's mail.
        const struct {
            const char* item;
            int requisicion;
            double q, v;
        } lineas[] = {
            {"A1", 7, 10, 6}, {"B2", 8, 1234.5, 0}, {"C3", 7, 2, 0}, {"D4", 8, 3, 0}, {"E5", 7, 4, 0}};
        int i = 0;
        for (const auto& l : lineas) {
            // Order and reception lines share IdxId, IdxIdCompra records it, and each order line
            // asks for 2000.
            ej(QStringLiteral(
                   "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Requisicion, "
                   "CantidadPedida, Descuentos, CodigoIva, Valor, Estado) "
                   "VALUES (1, ?, ?, '01', ?, 2000, 0, '16', ?, 'RE')"),
               {i, QString::fromLatin1(l.item), l.requisicion, l.v});
            ej(QStringLiteral(
                   "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
                   "Requisicion, CantidadPedida, CantidadRecibida, Descuentos, CodigoIva, Valor, Estado, "
                   "IdxIdCompra) VALUES (1, 'F1', ?, ?, '01', ?, 2000, ?, 0, '16', ?, 'RE', ?)"),
               {i, QString::fromLatin1(l.item), l.requisicion, l.q, l.v, i});
            ++i;
        }
    }
    // Windows are unloaded before the base teardown runs.
    void TearDown() override {
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    void ej(const QString& sql, const QVariantList& v = {}) { db().ejecuta(sql, v); }
    QString Valor(const QString& sql, const QVariantList& v = {}) {
        return db().valor(sql, v).toString().trimmed();
    }

    // Logs in as login and returns the window's instance.
    ComprasRecepcion* Abre(const QString& login = QStringLiteral("ana")) {
        EntraComo(login);
        return Ventanas::instancia<ComprasRecepcion>();
    }
    // The reception of order 1 and invoice F1 brought up as a user does.
    void Elige(Conductor& c) {
        // The order number goes into MemVar_1 and the invoice is typed into MemVar_2, which is
        // then left; the messages so far are cleared so the test counts only those that follow.
        c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
        c.enfoca(QStringLiteral("MemVar_2"));
        c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("F1"));
        c.sale(QStringLiteral("MemVar_2"));
        mensajes.limpia();
    }
    // A1 is line IdxId 0; its cost reads 0 until the reception is posted.
    double CostoA1() {
        return db()
            .valor(QStringLiteral(
                "SELECT CostoSegundaMoneda FROM RecepcionesDetalle WHERE Factura = 'F1' AND IdxId = 0"))
            .toDouble();
    }
    QString EstadoRecepcion() {
        return Valor(QStringLiteral("SELECT Estado FROM Recepciones WHERE Factura = 'F1'"));
    }
};

// ------------------------------------------------------------ posting

TEST_F(RecepcionActualizaTest, PostsTheReceptionAndClosesTheOrder) {
    auto* w = Abre();
    Conductor c(w);
    Elige(c);
    // Once loaded, the panel shows the reception as received and ana's profile sees the posting
    // button SSCommand1.
    EXPECT_EQ(w->panel(QStringLiteral("Estado"))->text(), QStringLiteral("ESTADO: Recepcionado"));
    ASSERT_TRUE(w->SSCommand1->isVisible());
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    // A successful posting shows no message at all.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    // 10 at 5.00 and 10 at 6.00 with freight 20 and other costs 10 over a total of 60.
    EXPECT_NEAR(CostoA1(), 7.0, 1e-5);
    EXPECT_EQ(EstadoRecepcion(), QStringLiteral("AC"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT UsuarioAutorizo FROM Recepciones WHERE Factura = 'F1'")),
              QStringLiteral("ana"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Compras WHERE NumeroDoc = 1")), QStringLiteral("AC"));
    // All five order lines go 'AC', since each has a line in this reception.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ComprasDetalle WHERE Estado = 'AC'")),
              QStringLiteral("5"));
    // Shown as posted: the button hidden, nothing to save or delete.
    EXPECT_EQ(w->panel(QStringLiteral("Estado"))->text(), QStringLiteral("ESTADO: Actualizado"));
    EXPECT_TRUE(w->panel(QStringLiteral("Autorizo"))->text().startsWith(QStringLiteral("AUTORIZO: ana")));
    EXPECT_FALSE(w->SSCommand1->isVisible());
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Imprimir")));
    // The goods count from their arrival on.
    EXPECT_DOUBLE_EQ(ExistenciaFecha(db(), QStringLiteral("A1"), QStringLiteral("01"), kLlegada.addSecs(-1)),
                     10);
    EXPECT_DOUBLE_EQ(ExistenciaFecha(db(), QStringLiteral("A1"), QStringLiteral("01"), kLlegada), 20);
    // B2 had no stock, so at arrival it holds exactly the 1234.5 received.
    EXPECT_DOUBLE_EQ(ExistenciaFecha(db(), QStringLiteral("B2"), QStringLiteral("01"), kLlegada), 1234.5);
}

// The posting costs the saved reception: changed boxes or grid rows are refused.
TEST_F(RecepcionActualizaTest, RefusesChangesNotSaved) {
    struct Cambio {
        const char* caja;
        const char* texto;
    };
    // Each pass changes one thing after loading and before pressing: two boxes and the grid cell
    // MemVar_10(2).
    for (const Cambio k : {Cambio{"MemVar_5", "30"}, Cambio{"MemVar_11", "0"}, Cambio{"MemVar_10(2)", "1"}}) {
        SCOPED_TRACE(k.caja);
        auto* w = Abre();
        Conductor c(w);
        Elige(c);
        c.llena(QString::fromLatin1(k.caja), QString::fromLatin1(k.texto));
        mensajes.limpia();
        ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        // The unsaved change brings kCambiosSinGrabar and nothing is posted: state 'RE', cost 0,
        // button still shown.
        EXPECT_EQ(mensajes.ultimo(), textos::kCambiosSinGrabar);
        EXPECT_EQ(EstadoRecepcion(), QStringLiteral("RE"));
        EXPECT_DOUBLE_EQ(CostoA1(), 0);
        EXPECT_TRUE(w->SSCommand1->isVisible());
    }
}

// The right is asked where the posting runs: a profile without it is
// refused even when the button is reached.
TEST_F(RecepcionActualizaTest, WithoutTheRightNothingIsPosted) {
    auto* w = Abre(QStringLiteral("beto"));
    Conductor c(w);
    Elige(c);
    // beto's profile hides the button, but click() still reaches it, so the refusal with
    // kSinDerecho must come from the posting itself.
    EXPECT_FALSE(w->SSCommand1->isVisible());
    w->SSCommand1->click();
    EXPECT_EQ(mensajes.ultimo(), QString::fromUtf8(kSinDerecho));
    EXPECT_EQ(EstadoRecepcion(), QStringLiteral("RE"));
    EXPECT_DOUBLE_EQ(CostoA1(), 0);
}

// A VAT rate missing: its message, nothing posted, the reception still "RE".
TEST_F(RecepcionActualizaTest, AMissingRateStopsThePostingWhole) {
    // Line IdxId 3 is D4, and code '19' has no row in Iva.
    ej(QStringLiteral("UPDATE RecepcionesDetalle SET CodigoIva = '19' WHERE IdxId = 3"));
    auto* w = Abre();
    Conductor c(w);
    Elige(c);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    // Exactly one message, the missing rate under the program's title, while the window still
    // shows the reception as received.
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados[0].texto,
              QStringLiteral("No se localizo el IVA ==> 19 Para Calculo de Fletes"));
    EXPECT_EQ(mensajes.mostrados[0].titulo, QString::fromLatin1(kTituloPrograma));
    EXPECT_EQ(EstadoRecepcion(), QStringLiteral("RE"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RecepcionesDetalle WHERE Estado = 'AC'")),
              QStringLiteral("0"));
    EXPECT_EQ(w->panel(QStringLiteral("Estado"))->text(), QStringLiteral("ESTADO: Recepcionado"));
    EXPECT_TRUE(w->SSCommand1->isVisible());
}

// Another workstation posted the reception while it was shown here: the
// posting is refused and the window shows it as posted; its costs stay.
TEST_F(RecepcionActualizaTest, APostingByAnotherWorkstationIsNotRepeated) {
    auto* w = Abre();
    Conductor c(w);
    Elige(c);
    // A second workstation posts the same reception as beto in its own transaction, and the
    // barrier waits for it, while the window still shows 'RE'.
    Concurrencia otra(1, db());
    otra.paso(0, QStringLiteral("otra"), [](Db& d) {
        enTransaccion(d, [&] {
            Posteo(d, Posteo::Recepciones()).postea(1, QStringLiteral("F1"), QStringLiteral("beto"), Ahora());
        });
    });
    otra.barrera();
    // An empty error text means the other posting succeeded.
    ASSERT_TRUE(otra.error(QStringLiteral("otra")).isEmpty())
        << otra.error(QStringLiteral("otra")).toStdString();
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    // The window's press is refused with a message titled kErrorDatos; beto stays the authoriser
    // and A1's cost stays 7.00.
    EXPECT_EQ(mensajes.mostrados.value(0).titulo, textos::kErrorDatos);
    EXPECT_EQ(Valor(QStringLiteral("SELECT UsuarioAutorizo FROM Recepciones WHERE Factura = 'F1'")),
              QStringLiteral("beto"));
    EXPECT_NEAR(CostoA1(), 7.0, 1e-5);
    // After the refusal the window shows the reception as posted and hides the button.
    EXPECT_EQ(w->panel(QStringLiteral("Estado"))->text(), QStringLiteral("ESTADO: Actualizado"));
    EXPECT_FALSE(w->SSCommand1->isVisible());
}

// ------------------------------------------------------------ print and notice

class RecepcionImpresionTest : public RecepcionActualizaTest {
  protected:
    void SetUp() override {
        RecepcionActualizaTest::SetUp();
        if (HasFatalFailure()) return;
        // The report template must install into RutaReporte, or the print tests stop here.
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRecepcion.Rpt"), RutaReporte));
        // Every print of these tests goes to this file.
        pdf = std::make_unique<SalidaPdf>(QDir(carpeta()).filePath(QStringLiteral("recepcion.pdf")));
        // Another order carries an invoice of the same number: none of it is printed or mailed.
        ej(QStringLiteral("INSERT INTO Requisiciones (NumeroDoc, Usuario, Estado) VALUES (9, 'otro', 'AC')"));
        // Requisition 9 belongs to 'otro', so a mail to otro or a 99,00 line in the report would
        // come from order 2.
        ej(QStringLiteral(
            "INSERT INTO Compras (NumeroDoc, Proveedor, Estado, Autorizado) VALUES (2, '900', 'RE', 1)"));
        ej(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado) VALUES (2, "
                          "'F1', ?, 'RE')"),
           {kLlegada});
        ej(QStringLiteral(
            "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, Requisicion, "
            "CantidadRecibida, Estado) VALUES (2, 'F1', 0, 'A1', '01', 9, 99, 'RE')"));
        // An earlier invoice of order 1 received 5 of A1.
        ej(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado) VALUES (1, "
                          "'F0', ?, 'AC')"),
           {kLlegada.addDays(-1)});
        // F0's 5 plus F1's 10 make the 15,00 the report shows as received so far for A1.
        ej(QStringLiteral(
            "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, Requisicion, "
            "CantidadRecibida, Estado) VALUES (1, 'F0', 0, 'A1', '01', 7, 5, 'AC')"));
    }
    void TearDown() override {
        // The PDF output is released before the base teardown.
        pdf.reset();
        RecepcionActualizaTest::TearDown();
    }
    // Writes the mail setup with a [SERVIDORCORREO] and a [DOMINIOCORREO] section, each header
    // followed by its value on the next line; a section whose value is empty is left out.
    void EscribeCorreo(const QString& servidor, const QString& dominio = QStringLiteral("empresa.com")) {
        QString t;
        if (!servidor.isEmpty()) t += QStringLiteral("[SERVIDORCORREO]\n") + servidor + QLatin1Char('\n');
        if (!dominio.isEmpty()) t += QStringLiteral("[DOMINIOCORREO]\n") + dominio + QLatin1Char('\n');
        EscribeSetup(t);
    }
    // Prints the shown reception, answering the notice's question with `respuesta`.
    void Imprime(Conductor& c, QMessageBox::StandardButton respuesta = QMessageBox::Yes) {
        // The answer is set before the press because the question is asked during it.
        mensajes.responde(respuesta);
        ASSERT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
    }

    std::unique_ptr<SalidaPdf> pdf;
};

// Carla's requisition 8 lines, B2 and D4, with '.' for thousands, ',' for decimals, two decimals,
// two spaces before the item code and CRLF line ends.
const QString kCarla = QStringLiteral(
    "Aviso de Recepcion Orden de Compra ==>1\r\n"
    "1.234,50  B2 ITEM B2\r\n"
    "3,00  D4 ITEM D4\r\n");
// Luis's requisition 7 lines A1, C3 and E5; A1 shows the 10 of this invoice, not the 15 received
// so far.
const QString kLuis = QStringLiteral(
    "Aviso de Recepcion Orden de Compra ==>1\r\n"
    "10,00  A1 ITEM A1\r\n"
    "2,00  C3 ITEM C3\r\n"
    "4,00  E5 ITEM E5\r\n");

TEST_F(RecepcionImpresionTest, PrintsAndNotifiesEachRequesterThroughTheServer) {
    ServidorSmtp smtp;
    // The local server must be listening before its address goes into the setup.
    ASSERT_TRUE(smtp.escuchando());
    EscribeCorreo(smtp.direccion());
    Conductor c(Abre());
    Elige(c);
    Imprime(c);
    // The only message is the notice question, whose title ends in a space.
    ASSERT_EQ(mensajes.cuenta(), 1) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mensajes.mostrados[0].texto, kPregunta);
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("E-mail llegada "));
    // The report: order, supplier, invoice and arrival, each line with what
    // was ordered, received now and received so far.
    const QString texto = pdf->texto();
    for (const char* t : {"Orden de Compra 1", "PROVEEDOR UNO", "Factura F1", "Llegada 02/03/2026", "ITEM A1",
                          "1.234,50", "15,00", "Usuario ana", "Estado RE"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // A 99,00 would mean order 2's F1 line was printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("99,00"))) << texto.toStdString();
    // One message per requester, in login order.
    const auto r = smtp.recibidos();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].para, QStringList{QStringLiteral("carla@empresa.com")});
    EXPECT_EQ(r[1].para, QStringList{QStringLiteral("luis@empresa.com")});
    // The sender is the logged-in ana at the setup's domain, and each recipient is a requester's
    // login at that domain.
    EXPECT_EQ(r[0].de, QStringLiteral("ana@empresa.com"));
    EXPECT_EQ(r[0].encabezado(QStringLiteral("Subject")), QStringLiteral("Informe Recepcion OC 1"));
    EXPECT_EQ(r[0].cuerpo(), kCarla);
    EXPECT_EQ(r[1].cuerpo(), kLuis);
}

TEST_F(RecepcionImpresionTest, WithoutServerTheMessagesGoToTheOutbox) {
    // An empty server leaves only the domain section in the setup.
    EscribeCorreo(QString());
    Conductor c(Abre());
    Elige(c);
    Imprime(c);
    EXPECT_EQ(mensajes.cuenta(), 1) << mensajes.ultimo().toStdString();
    // Without a server, the messages go as .eml files into 'correo' under RutaReporte; sorted by
    // name they must come in carla, luis order.
    const QDir buzon(RutaReporte + QStringLiteral("correo"));
    const QStringList archivos = buzon.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
    ASSERT_EQ(archivos.size(), 2);
    QStringList cuerpos;
    for (const QString& a : archivos) {
        QFile f(buzon.filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        EXPECT_TRUE(b.contains("Content-Transfer-Encoding: 8bit\r\n")) << a.toStdString();
        // The body is everything after the first CRLF CRLF, the empty line that ends the headers.
        cuerpos << QString::fromUtf8(b.mid(b.indexOf("\r\n\r\n") + 4));
    }
    EXPECT_EQ(cuerpos, (QStringList{kCarla, kLuis}));
}

TEST_F(RecepcionImpresionTest, ARefusedRecipientIsNamedAndTheOtherNotified) {
    ServidorSmtp smtp;
    // The server refuses carla's address, and its refusal reply is expected to carry 550.
    smtp.rechaza(QStringLiteral("carla@empresa.com"));
    EscribeCorreo(smtp.direccion());
    Conductor c(Abre());
    Elige(c);
    Imprime(c);
    // Two messages: the question, then a notice naming carla, her address and the server's reply
    // but not luis, who still gets his mail.
    ASSERT_EQ(mensajes.cuenta(), 2);
    const QString aviso = mensajes.mostrados[1].texto;
    EXPECT_TRUE(
        aviso.startsWith(QStringLiteral("No se envio el anuncio de llegada a:\ncarla (carla@empresa.com): ")))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("550"))) << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(QStringLiteral("luis")));
    const auto r = smtp.recibidos();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].para, QStringList{QStringLiteral("luis@empresa.com")});
}

TEST_F(RecepcionImpresionTest, NoSendsNothingAndAMissingDomainIsNamed) {
    ServidorSmtp smtp;
    EscribeCorreo(smtp.direccion());
    Conductor c(Abre());
    Elige(c);
    // Answering No leaves the question as the only message and sends nothing.
    Imprime(c, QMessageBox::No);
    EXPECT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(smtp.recibidos().isEmpty());

    // A second print on the same window without the domain section: after the question comes
    // TextoSinDominio's text, which names [DOMINIOCORREO], and still no mail is sent.
    EscribeCorreo(smtp.direccion(), QString());
    mensajes.limpia();
    Imprime(c);
    ASSERT_EQ(mensajes.cuenta(), 2);
    EXPECT_EQ(mensajes.mostrados[1].texto, TextoSinDominio());
    EXPECT_TRUE(mensajes.mostrados[1].texto.contains(QStringLiteral("[DOMINIOCORREO]")));
    EXPECT_TRUE(smtp.recibidos().isEmpty());
}

// A work table that cannot be made stops the print with the reason.
TEST_F(RecepcionImpresionTest, AFailedWorkTableStopsThePrint) {
    ServidorSmtp smtp;
    EscribeCorreo(smtp.direccion());
    // Without the stored query 'Recepcion' the work table cannot be built.
    ej(QStringLiteral("DELETE FROM Query WHERE CodigoQuery = 'Recepcion'"));
    Conductor c(Abre());
    Elige(c);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
    // One message only, so the notice question is never asked; it starts with a space and names
    // the query followed by a quote, and no PDF or mail follows.
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(
        mensajes.ultimo().startsWith(QStringLiteral(" se presento un error en el Query de Recepcion\n")))
        << mensajes.ultimo().toStdString();
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("Recepcion\"")));
    EXPECT_FALSE(QFile::exists(pdf->ruta));
    EXPECT_TRUE(smtp.recibidos().isEmpty());
}

// The stored query is the print's own only as far as the read-only role
// reads: a text that comments out the rest keeps the order's condition, and
// what it would take for the session (a sequence's number, the schema's
// lock) does not happen or does not stay.
TEST_F(RecepcionImpresionTest, AStoredQueryEndingInACommentOnlyReads) {
    // imprime says whether the case is expected to produce the PDF.
    struct Caso {
        const char* nombre;
        const char* columna;  // put first in the query's select list
        bool imprime;
    };
    const Caso casos[] = {
        {"a comment at the end", "", true},
        {"a sequence's number", "nextval('recepciones_secuencia') AS n, ", false},
        {"the schema's lock",
         "CAST(pg_advisory_lock(hashtext('korva_esquema:' || current_schema())) AS text) AS n, ", true},
    };
    // The stored text before any change; every case rebuilds from it.
    const QString original = Valor(QStringLiteral("SELECT Texto FROM Query WHERE CodigoQuery = 'Recepcion'"));
    // On PostgreSQL this reads the sequence's last_value and is_called as one string, elsewhere an
    // empty one, so a nextval that stayed would show as a change.
    auto secuencia = [&] {
        return db().esPostgres() ? Valor(QStringLiteral("SELECT last_value || ' ' || is_called FROM "
                                                        "recepciones_secuencia"))
                                 : QString();
    };
    const QString antes = secuencia();
    Conductor c(Abre());
    Elige(c);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Cases that add a column call PostgreSQL functions, so other databases run only the first
        // case.
        if (!db().esPostgres() && *caso.columna) continue;
        // mid(7) drops the original's leading "SELECT " of seven characters so the case's column
        // can go first, and the trailing " --" comments out the rest of its line.
        ej(QStringLiteral("UPDATE Query SET Texto = ? WHERE CodigoQuery = 'Recepcion'"),
           {QStringLiteral("SELECT ") + QString::fromUtf8(caso.columna) + original.mid(7) +
            QStringLiteral(" --")});
        // The PDF is removed first, so whether it exists afterwards reflects this case alone.
        QFile::remove(pdf->ruta);
        mensajes.limpia();
        Imprime(c, QMessageBox::No);
        EXPECT_EQ(QFile::exists(pdf->ruta), caso.imprime)
            << mensajes.textos().join(QLatin1Char('|')).toStdString();
        // The table read here must hold rows, all of them from order 1.
        if (caso.imprime) {
            // Order 1's invoice F1 alone, not order 2's invoice of the same number.
            EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IMP_ORDENCOMPRA WHERE NumeroDoc <> 1")),
                      QStringLiteral("0"));
            EXPECT_NE(Valor(QStringLiteral("SELECT count(*) FROM IMP_ORDENCOMPRA")), QStringLiteral("0"));
        } else {
            // The sequence case fails with the query error instead of printing.
            EXPECT_TRUE(mensajes.ultimo().startsWith(
                QStringLiteral(" se presento un error en el Query de Recepcion\n")))
                << mensajes.ultimo().toStdString();
        }
        // After every case the sequence reads as before, and on PostgreSQL this session holds no
        // advisory lock, even after the lock case printed.
        EXPECT_EQ(secuencia(), antes);
        if (db().esPostgres()) {
            EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND "
                                           "pid = pg_backend_pid()")),
                      QStringLiteral("0"));
        }
    }
}

}  // namespace
