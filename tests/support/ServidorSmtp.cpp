/*
 * Runs a loopback SMTP listener whose constructor binds port 0, reads back the port the system
 * chose and starts atiende on a thread. Each accepted connection is served by conversa to its end
 * before the next one, reading CR LF lines and building one message at a time. The refusal set and
 * the received list are shared with the test thread under m_.
 */
#include "support/ServidorSmtp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QMutexLocker>

namespace korva::prueba {

namespace {

// Appends CR LF and loops over partial sends; MSG_NOSIGNAL keeps a closed peer from raising
// SIGPIPE, and an error drops the rest.
void Envia(int s, const char* texto) {
    const QByteArray b = QByteArray(texto) + "\r\n";
    qsizetype hecho = 0;
    while (hecho < b.size()) {
        const ssize_t n = ::send(s, b.constData() + hecho, size_t(b.size() - hecho), MSG_NOSIGNAL);
        if (n <= 0) return;
        hecho += n;
    }
}

// The address inside "<...>" of a MAIL FROM or RCPT TO line.
QString Direccion(const QByteArray& linea) {
    const int a = linea.indexOf('<'), b = linea.lastIndexOf('>');
    // Without brackets, as in "MAIL FROM: a@b", the text after the colon is taken, trimmed.
    if (a < 0 || b < a) return QString::fromUtf8(linea.mid(linea.indexOf(':') + 1)).trimmed();
    return QString::fromUtf8(linea.mid(a + 1, b - a - 1));
}

}  // namespace

QString CorreoRecibido::encabezado(const QString& nombre) const {
    // Names match case-insensitively: "Subject" becomes the prefix "subject:".
    const QByteArray prefijo = nombre.toLatin1().toLower() + ':';
    for (const QByteArray& l : datos.split('\n')) {
        // A blank line ends the headers, so body lines never match; the CR each split line keeps
        // trims away.
        if (l.trimmed().isEmpty()) break;
        if (l.toLower().startsWith(prefijo)) return QString::fromUtf8(l.mid(prefijo.size())).trimmed();
    }
    return {};
}

QString CorreoRecibido::cuerpo() const {
    // With no CR LF CR LF separator, the body is empty.
    const int k = datos.indexOf("\r\n\r\n");
    return k < 0 ? QString() : QString::fromUtf8(datos.mid(k + 4));
}

ServidorSmtp::ServidorSmtp() {
    escucha_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (escucha_ < 0) return;
    int si = 1;
    ::setsockopt(escucha_, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t largo = sizeof a;
    if (::bind(escucha_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(escucha_, 8) != 0 ||
        ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&a), &largo) != 0)
        return;
    puerto_ = ntohs(a.sin_port);
    hilo_ = std::thread([this] { atiende(); });
}

ServidorSmtp::~ServidorSmtp() {
    // Both poll loops check this flag every 50 ms, so the join returns even mid-conversation.
    fin_ = true;
    if (hilo_.joinable()) hilo_.join();
    if (escucha_ >= 0) ::close(escucha_);
}

QString ServidorSmtp::direccion() const { return QStringLiteral("127.0.0.1:%1").arg(puerto_); }

void ServidorSmtp::rechaza(const QString& direccion) {
    QMutexLocker l(&m_);
    rechazados_.insert(direccion.toLower());
}

QList<CorreoRecibido> ServidorSmtp::recibidos() const {
    QMutexLocker l(&m_);
    return recibidos_;
}

void ServidorSmtp::atiende() {
    while (!fin_) {
        pollfd p{escucha_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int s = ::accept(escucha_, nullptr, nullptr);
        if (s < 0) continue;
        conversa(s);
        ::close(s);
    }
}

void ServidorSmtp::conversa(int s) {
    QByteArray entrada;
    // The next line the client sent, without its CR LF; false when it left.
    const auto linea = [&](QByteArray& l) {
        for (;;) {
            const int k = entrada.indexOf("\r\n");
            if (k >= 0) {
                l = entrada.left(k);
                // Bytes after the line stay in entrada, since one recv may carry several commands.
                entrada.remove(0, k + 2);
                return true;
            }
            if (fin_) return false;
            pollfd p{s, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char b[4096];
            const ssize_t n = ::recv(s, b, sizeof b, 0);
            if (n <= 0) return false;
            entrada.append(b, n);
        }
    };
    Envia(s, "220 localhost ESMTP prueba");
    CorreoRecibido actual;
    QByteArray l;
    while (linea(l)) {
        // Commands are recognised by their first four letters, case ignored.
        const QByteArray orden = l.left(4).toUpper();
        if (orden == "EHLO" || orden == "HELO") {
            Envia(s, "250 localhost");
        } else if (orden == "MAIL") {
            // A new MAIL drops the recipients of any earlier message.
            actual = CorreoRecibido{};
            actual.de = Direccion(l);
            Envia(s, "250 OK");
        } else if (orden == "RCPT") {
            const QString para = Direccion(l);
            bool rechazado = false;
            {
                QMutexLocker m(&m_);
                rechazado = rechazados_.contains(para.toLower());
            }
            if (rechazado) {
                Envia(s, "550 5.1.1 Buzon inexistente");
            } else {
                actual.para << para;
                Envia(s, "250 OK");
            }
        } else if (orden == "DATA") {
            if (actual.para.isEmpty()) {
                Envia(s, "554 Sin destinatarios");
                continue;
            }
            Envia(s, "354 Fin con <CRLF>.<CRLF>");
            QByteArray d;
            bool completo = false;
            while (linea(d)) {
                if (d == ".") {
                    completo = true;
                    break;
                }
                // Undoes dot-stuffing: the client sends "..end" for a line ".end".
                if (d.startsWith('.')) d.remove(0, 1);
                actual.datos += d + "\r\n";
            }
            // A client leaving or the server stopping before the final dot discards the partial
            // message.
            if (!completo) return;
            {
                QMutexLocker m(&m_);
                // Stored before the 250 reply, so a client that saw success finds it in
                // recibidos().
                recibidos_ << actual;
            }
            Envia(s, "250 OK recibido");
        } else if (orden == "RSET") {
            actual = CorreoRecibido{};
            Envia(s, "250 OK");
        } else if (orden == "QUIT") {
            Envia(s, "221 Adios");
            return;
        } else if (orden == "NOOP") {
            Envia(s, "250 OK");
        } else {
            Envia(s, "502 No implementado");
        }
    }
}

}  // namespace korva::prueba
