/*
 * Maps a window's name to a function that returns that window. All three functions walk the same
 * table, built once. Lookups ignore case and stop at the first match, so VentanaPorNombre and
 * ExisteVentana always agree on a name.
 */
#include "shell/Aperturas.h"

#include <QWidget>
#include <utility>
#include <vector>

#include "shell/Ventanas.h"

// One include per window the table opens.
#include "access/Perfiles.h"
#include "codetables/Bodegas.h"
#include "codetables/Unidades.h"
#include "codetables/GrupoMayor.h"
#include "codetables/GrupoSecundario.h"
#include "codetables/GrupoDetalle.h"
#include "codetables/GrupoContabe.h"
#include "codetables/TipoActividad.h"
#include "codetables/Iva.h"
#include "codetables/Retefuente.h"

namespace korva {

namespace {

// Each instantiation yields a plain function pointer whose result is whatever
// Ventanas::instancia<T> gives.
template <class T>
QWidget* abre() {
    return Ventanas::instancia<T>();
}

using Creador = QWidget* (*)();

// Window name -> its single instance. Keep one line per window.
const std::vector<std::pair<const char*, Creador>>& tabla() {
    // Built on the first call and reused afterwards.
    static const std::vector<std::pair<const char*, Creador>> t = {
        // {"Bodegas", &abre<Bodegas>},
        {"Bodegas", &abre<Bodegas>},
        {"Unidades", &abre<Unidades>},
        {"GrupoMayor", &abre<GrupoMayor>},
        {"GrupoSecundario", &abre<GrupoSecundario>},
        {"GrupoDetalle", &abre<GrupoDetalle>},
        {"GrupoContabe", &abre<GrupoContabe>},
        {"TipoActividad", &abre<TipoActividad>},
        {"Iva", &abre<Iva>},
        {"Retefuente", &abre<Retefuente>},
        {"Perfiles", &abre<Perfiles>},
    };
    return t;
}

}  // namespace

QWidget* VentanaPorNombre(const QString& nombre) {
    for (const auto& [n, crea] : tabla())
        if (nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return crea();
    // An unknown name gives null, and no window is created.
    return nullptr;
}

bool ExisteVentana(const QString& nombre) {
    for (const auto& e : tabla())
        if (nombre.compare(QLatin1String(e.first), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList NombresVentanas() {
    QStringList out;
    // Names come in table order, spelled as written there.
    for (const auto& e : tabla()) out << QString::fromLatin1(e.first);
    return out;
}

}  // namespace korva
