#pragma once
// A small SMTP server on the loopback interface for mail tests: it takes
// every message it is given, except for the recipients it is told to refuse
// (550 to their RCPT TO), and keeps what it received. One connection at a
// time, on a thread of its own, on a port the system picks.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <thread>

namespace korva::prueba {

struct CorreoRecibido {
    QString de;                                       // MAIL FROM, without the angle brackets
    QStringList para;                                 // accepted RCPT TO
    QByteArray datos;                                 // the message as sent, dot-stuffing undone, CR LF kept
    QString encabezado(const QString& nombre) const;  // a header's value
    QString cuerpo() const;                           // what follows the headers
};

class ServidorSmtp {
  public:
    ServidorSmtp();
    ~ServidorSmtp();
    ServidorSmtp(const ServidorSmtp&) = delete;
    ServidorSmtp& operator=(const ServidorSmtp&) = delete;

    bool escuchando() const { return puerto_ > 0; }
    int puerto() const { return puerto_; }
    // "127.0.0.1:port", as the settings name a server.
    QString direccion() const;
    // Answers 550 to RCPT TO of this address (case ignored).
    void rechaza(const QString& direccion);
    QList<CorreoRecibido> recibidos() const;

  private:
    void atiende();
    void conversa(int s);

    int escucha_ = -1;
    int puerto_ = 0;
    std::atomic<bool> fin_{false};
    mutable QMutex m_;
    QSet<QString> rechazados_;
    QList<CorreoRecibido> recibidos_;
    std::thread hilo_;
};

}  // namespace korva::prueba
