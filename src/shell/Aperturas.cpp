#include "shell/Aperturas.h"

#include <QWidget>
#include <utility>
#include <vector>

#include "shell/Ventanas.h"

// One include per window the table opens.
#include "access/CambioClave.h"
#include "access/ControlAccesos.h"
#include "access/UsuariosBodegas.h"
#include "access/UsuariosJerarquia.h"
#include "access/Perfiles.h"
#include "shell/Anulaciones.h"
#include "shell/Parametros.h"
#include "shell/Querys.h"

namespace korva {

namespace {

template <class T>
QWidget* abre() {
    return Ventanas::instancia<T>();
}

using Creador = QWidget* (*)();

// Window name -> its single instance. Keep one line per window.
const std::vector<std::pair<const char*, Creador>>& tabla() {
    static const std::vector<std::pair<const char*, Creador>> t = {
        // {"Bodegas", &abre<Bodegas>},
        {"UsuariosBodegas", &abre<UsuariosBodegas>},
        {"UsuariosJerarquia", &abre<UsuariosJerarquia>},
        {"ControlAccesos", &abre<ControlAccesos>},
        {"CambioClave", &abre<CambioClave>},
        {"Perfiles", &abre<Perfiles>},
        {"Parametros", &abre<Parametros>},
        {"Querys", &abre<Querys>},
        {"Anulaciones", &abre<Anulaciones>},
    };
    return t;
}

}  // namespace

QWidget* VentanaPorNombre(const QString& nombre) {
    for (const auto& [n, crea] : tabla())
        if (nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return crea();
    return nullptr;
}

bool ExisteVentana(const QString& nombre) {
    for (const auto& e : tabla())
        if (nombre.compare(QLatin1String(e.first), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList NombresVentanas() {
    QStringList out;
    for (const auto& e : tabla()) out << QString::fromLatin1(e.first);
    return out;
}

}  // namespace korva
