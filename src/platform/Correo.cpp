/*
 * Builds each outgoing message as RFC 5322 text and delivers it by SMTP through libcurl or, when
 * no server is set, as a file in the outbox folder. envia composes every message with one shared
 * timestamp and collects one result per message, empty on success. Compone is static, and its only
 * shared state is a process-wide counter that keeps Message-IDs apart.
 */
#include "platform/Correo.h"

#include <curl/curl.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/Reloj.h"

namespace korva {

namespace {

std::atomic<int> contador{0};

bool EsAscii(const QString& t) {
    for (const QChar ch : t)
        if (ch.unicode() > 126 || ch.unicode() < 32) return false;
    return true;
}

// A header value: as it is when plain ASCII, else one encoded word.
QByteArray Encabezado(const QString& valor) {
    if (EsAscii(valor)) return valor.toLatin1();
    return "=?UTF-8?B?" + valor.toUtf8().toBase64() + "?=";
}

// Every line end as CR LF, whatever the caller wrote.
QByteArray LineasCrLf(const QString& texto) {
    QString t = texto;
    // The order matters. CR LF first becomes LF, then a lone CR becomes LF, and only then does
    // every LF become CR LF, so a\r\nb\rc yields a, b and c as three lines with no blank ones.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (!t.endsWith(QStringLiteral("\r\n"))) t += QStringLiteral("\r\n");
    return t.toUtf8();
}

QString Dominio(const QString& direccion) {
    const int k = direccion.lastIndexOf(QLatin1Char('@'));
    return k >= 0 ? direccion.mid(k + 1) : QStringLiteral("localhost");
}

// What libcurl reads as the message, piece by piece.
struct Lectura {
    const QByteArray* datos;
    qsizetype hecho = 0;
};

// libcurl's read callback copies at most tam*n bytes, starting where the last call stopped.
// Returning 0 once everything has been given tells libcurl the upload is over.
size_t Lee(char* destino, size_t tam, size_t n, void* usuario) {
    auto* l = static_cast<Lectura*>(usuario);
    const qsizetype resta = l->datos->size() - l->hecho;
    const qsizetype cuanto = std::min<qsizetype>(resta, qsizetype(tam * n));
    if (cuanto <= 0) return 0;
    std::memcpy(destino, l->datos->constData() + l->hecho, size_t(cuanto));
    l->hecho += cuanto;
    return size_t(cuanto);
}

struct Global {
    // Instantiated only as a function static in enviaSmtp, so libcurl's global setup runs on the
    // first SMTP send and never on the outbox path.
    Global() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

Correo::Correo(AjustesCorreo ajustes) : ajustes_(std::move(ajustes)) {}

QByteArray Correo::Compone(const QString& remitente, const MensajeCorreo& m, const QDateTime& fecha) {
    QByteArray r;
    // The day's English name too, as mail programs write it.
    r += "Date: " + QLocale::c().toString(fecha.date(), QStringLiteral("ddd")).toLatin1() + ", " +
         fecha.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    r += "From: <" + remitente.toUtf8() + ">\r\n";
    r += "To: <" + m.para.toUtf8() + ">\r\n";
    r += "Subject: " + Encabezado(m.asunto) + "\r\n";
    // Since envia passes the same time for every message, the running count alone keeps their IDs
    // distinct. An address with no @ uses localhost as its domain.
    r += "Message-ID: <" + QByteArray::number(fecha.toMSecsSinceEpoch()) + '.' +
         QByteArray::number(++contador) + '@' + Dominio(remitente).toUtf8() + ">\r\n";
    r += "MIME-Version: 1.0\r\n";
    r += "Content-Type: text/plain; charset=UTF-8\r\n";
    r += "Content-Transfer-Encoding: 8bit\r\n";
    r += "\r\n";
    r += LineasCrLf(m.texto);
    return r;
}

QStringList Correo::envia(const QList<MensajeCorreo>& mensajes) {
    QStringList errores;
    const QDateTime ahora = Ahora();
    for (int k = 0; k < mensajes.size(); ++k) {
        const QByteArray datos = Compone(ajustes_.remitente, mensajes[k], ahora);
        // The server setting is trimmed for each message, so a value of spaces alone chooses the
        // outbox. k numbers the files.
        errores << (ajustes_.servidor.trimmed().isEmpty() ? escribeEml(mensajes[k], datos, k)
                                                          : enviaSmtp(mensajes[k], datos));
    }
    return errores;
}

QString Correo::escribeEml(const MensajeCorreo& m, const QByteArray& datos, int n) {
    QDir buzon(ajustes_.buzon);
    if (!buzon.exists() && !QDir().mkpath(buzon.absolutePath()))
        return QStringLiteral("No se pudo crear la carpeta %1")
            .arg(QDir::toNativeSeparators(buzon.absolutePath()));
    // One file per message, never over another's.
    QString usuario = m.para.section(QLatin1Char('@'), 0, 0);
    // Keeps the part of the address before @ and turns every character other than letters, digits,
    // dot, underscore and hyphen into _, so the name stays inside the folder.
    usuario.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    const QString base = Ahora().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                         QStringLiteral("-%1-%2").arg(n + 1, 3, 10, QLatin1Char('0')).arg(usuario);
    QString ruta = buzon.filePath(base + QStringLiteral(".eml"));
    // When the name is taken, the suffixes -2, -3 and so on are tried until one is free.
    for (int i = 2; QFile::exists(ruta); ++i) ruta = buzon.filePath(base + QStringLiteral("-%1.eml").arg(i));
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("No se pudo escribir %1: %2")
            .arg(QDir::toNativeSeparators(ruta), f.errorString());
    // QSaveFile shows the file under its name only when commit succeeds, so a failed write leaves
    // no partial message under that name.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(datos);
    if (!f.commit())
        return QStringLiteral("No se pudo escribir %1: %2")
            .arg(QDir::toNativeSeparators(ruta), f.errorString());
    return {};
}

QString Correo::enviaSmtp(const MensajeCorreo& m, const QByteArray& datos) {
    static Global global;
    CURL* curl = curl_easy_init();
    if (!curl) return QStringLiteral("No se pudo iniciar el envío de correo");
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray url = "smtp://" + ajustes_.servidor.trimmed().toUtf8();
    const QByteArray de = "<" + ajustes_.remitente.toUtf8() + ">";
    const QByteArray para = "<" + m.para.toUtf8() + ">";
    curl_slist* destinos = curl_slist_append(nullptr, para.constData());
    // lectura and datos must outlive curl_easy_perform, because libcurl reads the message through
    // this pointer.
    Lectura lectura{&datos};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, destinos);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, Lee);
    curl_easy_setopt(curl, CURLOPT_READDATA, &lectura);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(datos.size()));
    // A login only from the user's ~/.netrc; TLS whenever the server offers it.
    curl_easy_setopt(curl, CURLOPT_NETRC, long(CURL_NETRC_OPTIONAL));
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode r = curl_easy_perform(curl);
    QString texto;
    // The error buffer's detail is preferred. When libcurl leaves it empty, the generic text for
    // the code is used.
    if (r != CURLE_OK) texto = QString::fromUtf8(error[0] ? error : curl_easy_strerror(r)).trimmed();
    curl_slist_free_all(destinos);
    curl_easy_cleanup(curl);
    return texto;
}

}  // namespace korva
