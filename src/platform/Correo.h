#pragma once
// Outgoing mail: plain-text messages sent through an SMTP server (libcurl),
// or, without a server, each written as one RFC 5322 file (.eml, UTF-8,
// 8bit, CR LF) into an outbox folder for the mail program to pick up. A login
// the server asks for comes from the user's ~/.netrc, never from the program's
// settings. Callers send only after their database work has committed.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace korva {

struct MensajeCorreo {
    QString para = {};  // one address
    QString asunto = {};
    QString texto = {};  // lines ended by CR LF
};

struct AjustesCorreo {
    QString servidor = {};   // "host" or "host:port" (port 25 by default); empty: the outbox
    QString buzon = {};      // the outbox folder, made when missing
    QString remitente = {};  // the sender's address
};

class Correo {
  public:
    explicit Correo(AjustesCorreo ajustes);

    // Sends every message, each on its own: one entry per message, empty when
    // it left (or was written), else why it did not.
    QStringList envia(const QList<MensajeCorreo>& mensajes);

    // The message as RFC 5322 text: headers (non-ASCII subject and names
    // encoded), a blank line, the text; every line ended by CR LF.
    static QByteArray Compone(const QString& remitente, const MensajeCorreo& m, const QDateTime& fecha);

  private:
    QString enviaSmtp(const MensajeCorreo& m, const QByteArray& datos);
    QString escribeEml(const MensajeCorreo& m, const QByteArray& datos, int n);

    AjustesCorreo ajustes_;
};

}  // namespace korva
