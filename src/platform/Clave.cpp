/*
 * Hashes and checks passwords as libsodium password-hash strings, and initialises the library once
 * per process before either call.
 */
#include "platform/Clave.h"

#include <sodium.h>

#include <stdexcept>

namespace korva {

namespace {
void iniciaSodium() {
    // sodium_init runs once, when the static is first initialised. A failure is remembered and
    // thrown again on every later call.
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium could not be initialised");
}
}  // namespace

QString hashClave(const QString& clave) {
    iniciaSodium();
    const QByteArray c = clave.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: a login check stays well under a second.
    if (crypto_pwhash_str(out, c.constData(), c.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool verificaClave(const QString& clave, const QString& hash) {
    iniciaSodium();
    const QByteArray h = hash.trimmed().toLatin1();
    // An empty value, or one too long to fit a hash string with its terminator, fails before
    // libsodium sees it.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES) return false;
    const QByteArray c = clave.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), c.constData(), c.size()) == 0;
}

}  // namespace korva
