#pragma once
// Passwords are kept as salted hashes (libsodium's crypto_pwhash_str), never
// as text.

#include <QString>

namespace korva {

// The administrator's password on a new database; the README tells it.
inline constexpr const char* kClaveInicialAdmin = "admin";

QString hashClave(const QString& clave);
// Whether `clave` matches the stored hash. A stored value that is not a hash
// never matches.
bool verificaClave(const QString& clave, const QString& hash);

}  // namespace korva
