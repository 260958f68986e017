#pragma once
// The profile's right to an action, asked where the action runs: a disabled
// menu item or button is not enough, since a window opened before, or a key
// that reaches the action another way, would still run it.

#include <QString>
#include <optional>

namespace korva {

// Shown when the logged-in profile lacks the right to an action.
inline constexpr const char* kSinDerecho = "El usuario no tiene permiso para realizar esta operación";

// The logged-in profile's row for program key `programa`: its access and its
// full access; none when the profile has no row. A database error is thrown.
struct Derecho {
    bool acceso = false;
    bool total = false;
};
std::optional<Derecho> LeeDerecho(const QString& programa);

// Whether the logged-in profile (`Perfil`) has access to program key
// `programa` (`total`: full access, the right to save and annul). A database
// that cannot answer grants nothing.
bool TieneDerecho(const QString& programa, bool total = false);

}  // namespace korva
