// Outgoing mail: through an SMTP server (a loopback test server here), or
// as .eml files into an outbox folder when no server is named.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/Correo.h"
#include "platform/Reloj.h"
#include "support/ServidorSmtp.h"

using namespace korva;
using korva::prueba::ServidorSmtp;

namespace {

// Sender for every message in these tests; the SMTP test expects the server to see it as the
// envelope sender of the first message.
const QString kDe = QStringLiteral("almacen@empresa.com");

// Two messages in a fixed order that the tests index by 0 and 1: the first has a plain ASCII
// subject and text already in CR LF lines; the second has a non-ASCII subject, bare LF lines and a
// line starting with a point, so it exercises header encoding, line-ending conversion and point
// handling.
QList<MensajeCorreo> Dos() {
    return {
        {.para = QStringLiteral("ana@empresa.com"),
         .asunto = QStringLiteral("Informe Recepcion OC 42"),
         .texto = QStringLiteral("Aviso de Recepcion Orden de Compra ==>42\r\n1.234,50  A1 TORNILLO\r\n")},
        {.para = QStringLiteral("beto@empresa.com"),
         .asunto = QStringLiteral("Recepción ñandú"),
         .texto = QStringLiteral("Línea uno\n.punto al inicio\n")}};
}

class CorreoTest : public ::testing::Test {
  protected:
    // Fixes the clock so Ahora() returns the same instant throughout a test, which the Date header
    // check and the recomposing of each outbox file depend on.
    void SetUp() override { FijaAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30), Qt::UTC)); }
    // Sets an empty QDateTime as the counterpart of SetUp, so the fixed instant does not carry
    // into other tests.
    void TearDown() override { FijaAhora({}); }
};

TEST_F(CorreoTest, ComposesOneRfc5322MessageWithCrLfLines) {
    const QByteArray m = Correo::Compone(kDe, Dos()[1], Ahora());
    EXPECT_TRUE(m.startsWith("Date: Tue, 10 Mar 2026 09:30:00 +0000\r\n")) << m.toStdString();
    EXPECT_TRUE(m.contains("From: <almacen@empresa.com>\r\nTo: <beto@empresa.com>\r\n"));
    // A non-ASCII subject is expected as one encoded word: UTF-8 bytes of the whole subject in
    // Base64 between =?UTF-8?B? and ?=.
    EXPECT_TRUE(
        m.contains("Subject: =?UTF-8?B?" + QStringLiteral("Recepción ñandú").toUtf8().toBase64() + "?=\r\n"));
    // Only the presence of the Message-ID and its ending in the sender's domain are checked, since
    // its local part differs per message.
    EXPECT_TRUE(m.contains("Message-ID: <"));
    EXPECT_TRUE(m.contains("@empresa.com>\r\n"));
    EXPECT_TRUE(
        m.contains("MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
                   "Content-Transfer-Encoding: 8bit\r\n\r\n"));
    // The text as UTF-8, every line ended by CR LF; no bare LF anywhere.
    EXPECT_TRUE(m.endsWith(QStringLiteral("\r\n\r\nLínea uno\r\n.punto al inicio\r\n").toUtf8()));
    // Counting every LF and every CR LF: equal counts mean no LF stands without a CR before it.
    EXPECT_EQ(m.count("\n"), m.count("\r\n"));
    // An ASCII subject is expected as written, with no encoded word.
    EXPECT_TRUE(Correo::Compone(kDe, Dos()[0], Ahora()).contains("Subject: Informe Recepcion OC 42\r\n"));
}

TEST_F(CorreoTest, WithoutServerEachMessageIsOneEmlFileInTheOutbox) {
    QTemporaryDir dir;
    const QString buzon = dir.filePath(QStringLiteral("correo/salida"));  // made when missing
    const QStringList errores = Correo({.buzon = buzon, .remitente = kDe}).envia(Dos());
    // envia returns one entry per message in order; an empty string means that message went out.
    EXPECT_EQ(errores, (QStringList{QString(), QString()}));
    // Sorted by name so the loop can pair the files in sending order with Dos(), using para.size()
    // as the index.
    const QStringList archivos = QDir(buzon).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
    ASSERT_EQ(archivos.size(), 2) << archivos.join(QLatin1Char(',')).toStdString();
    QStringList para;
    for (const QString& a : archivos) {
        QFile f(QDir(buzon).filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        // The file is the message as composed (its Message-ID is its own).
        const QByteArray esperado = Correo::Compone(kDe, Dos()[para.size()], Ahora());
        // Removes from "Message-ID:" up to, not including, the CR LF that ends it, so two
        // compositions of the same message compare equal.
        const auto sinId = [](QByteArray m) {
            const int k = m.indexOf("Message-ID:");
            return m.remove(k, m.indexOf("\r\n", k) - k);
        };
        EXPECT_EQ(sinId(b), sinId(esperado));
        // Takes the address between "To: <" and ">\r\nSubject"; 5 is the length of "To: <".
        para << QString::fromUtf8(
            b.mid(b.indexOf("To: <") + 5, b.indexOf(">\r\nSubject") - b.indexOf("To: <") - 5));
        // Neither group nor others may read a written message.
        EXPECT_EQ(QFileInfo(f).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    }
    EXPECT_EQ(para, (QStringList{QStringLiteral("ana@empresa.com"), QStringLiteral("beto@empresa.com")}));
    // A second run writes beside the first, never over it.
    Correo({.buzon = buzon, .remitente = kDe}).envia(Dos());
    // Four files after the second run: its names must not collide with the first run's.
    EXPECT_EQ(QDir(buzon).entryList({QStringLiteral("*.eml")}, QDir::Files).size(), 4);
}

TEST_F(CorreoTest, AnOutboxThatCannotBeMadeIsReportedForEveryMessage) {
    QTemporaryDir dir;
    // A plain file where the outbox's parent folder would have to be, so "ocupado/correo" cannot
    // be made.
    QFile archivo(dir.filePath(QStringLiteral("ocupado")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    const QStringList errores =
        Correo({.buzon = dir.filePath(QStringLiteral("ocupado/correo")), .remitente = kDe}).envia(Dos());
    // Even when nothing can be written there is still one error per message.
    ASSERT_EQ(errores.size(), 2);
    for (const QString& e : errores)
        EXPECT_TRUE(e.startsWith(QStringLiteral("No se pudo crear"))) << e.toStdString();
}

TEST_F(CorreoTest, ThroughTheServerEachMessageIsDeliveredAsComposed) {
    ServidorSmtp smtp;
    // Stops here if the loopback server could not listen, instead of failing in the delivery
    // checks.
    ASSERT_TRUE(smtp.escuchando());
    const QStringList errores = Correo({.servidor = smtp.direccion(), .remitente = kDe}).envia(Dos());
    EXPECT_EQ(errores, (QStringList{QString(), QString()}));
    const auto r = smtp.recibidos();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].de, kDe);
    EXPECT_EQ(r[0].para, QStringList{QStringLiteral("ana@empresa.com")});
    EXPECT_EQ(r[0].encabezado(QStringLiteral("Subject")), QStringLiteral("Informe Recepcion OC 42"));
    EXPECT_EQ(r[0].cuerpo(),
              QStringLiteral("Aviso de Recepcion Orden de Compra ==>42\r\n1.234,50  A1 TORNILLO\r\n"));
    EXPECT_EQ(r[1].para, QStringList{QStringLiteral("beto@empresa.com")});
    // A line that begins with a point arrives as written.
    EXPECT_EQ(r[1].cuerpo(), QStringLiteral("Línea uno\r\n.punto al inicio\r\n"));
}

TEST_F(CorreoTest, ARefusedRecipientIsReportedAndTheOthersDelivered) {
    ServidorSmtp smtp;
    // The server refuses only this recipient; the error for that message is expected to carry the
    // SMTP reply code 550.
    smtp.rechaza(QStringLiteral("ana@empresa.com"));
    const QStringList errores = Correo({.servidor = smtp.direccion(), .remitente = kDe}).envia(Dos());
    ASSERT_EQ(errores.size(), 2);
    EXPECT_TRUE(errores[0].contains(QStringLiteral("550"))) << errores[0].toStdString();
    // The refusal of the first message does not stop the second.
    EXPECT_TRUE(errores[1].isEmpty()) << errores[1].toStdString();
    const auto r = smtp.recibidos();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].para, QStringList{QStringLiteral("beto@empresa.com")});
}

TEST_F(CorreoTest, AServerThatDoesNotAnswerIsReported) {
    // A port nobody listens on: taken, then given back.
    int puerto = 0;
    {
        ServidorSmtp cerrado;
        puerto = cerrado.puerto();
    }
    const QStringList errores =
        Correo({.servidor = QStringLiteral("127.0.0.1:%1").arg(puerto), .remitente = kDe}).envia(Dos());
    ASSERT_EQ(errores.size(), 2);
    // Only the presence of an error per message is checked; its wording depends on how the
    // connection fails.
    for (const QString& e : errores) EXPECT_FALSE(e.isEmpty());
}

}  // namespace
