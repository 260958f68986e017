#include "app/Aperturas.h"

#include <QWidget>
#include <utility>
#include <vector>

#include "comun/Ventanas.h"

// One include per window the table opens.
#include "access/CambioClave.h"
#include "access/ControlAccesos.h"
#include "access/UsuariosBodegas.h"
#include "access/UsuariosJerarquia.h"
#include "codetables/CentroCosto.h"
#include "codetables/CentroCostosDestinos.h"
#include "codetables/Destinos.h"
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
#include "comun/Imagenes.h"
#include "comun/Anulaciones.h"
#include "comun/Parametros.h"
#include "comun/Querys.h"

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
        {"Bodegas", &abre<Bodegas>},
        {"Unidades", &abre<Unidades>},
        {"GrupoMayor", &abre<GrupoMayor>},
        {"GrupoSecundario", &abre<GrupoSecundario>},
        {"GrupoDetalle", &abre<GrupoDetalle>},
        {"GrupoContabe", &abre<GrupoContabe>},
        {"TipoActividad", &abre<TipoActividad>},
        {"Iva", &abre<Iva>},
        {"Retefuente", &abre<Retefuente>},
        {"UsuariosBodegas", &abre<UsuariosBodegas>},
        {"UsuariosJerarquia", &abre<UsuariosJerarquia>},
        {"ControlAccesos", &abre<ControlAccesos>},
        {"CambioClave", &abre<CambioClave>},
        {"Destinos", &abre<Destinos>},
        {"CentroCosto", &abre<CentroCosto>},
        {"CentroCostosDestinos", &abre<CentroCostosDestinos>},
        {"Perfiles", &abre<Perfiles>},
        {"Imagenes", &abre<Imagenes>},
        {"Parametros", &abre<Parametros>},
        {"Querys", &abre<Querys>},
        {"Anulaciones", &abre<Anulaciones>},
    };
    return t;
}

std::vector<std::pair<QString, std::function<QWidget*()>>>& registradas() {
    static std::vector<std::pair<QString, std::function<QWidget*()>>> r;
    return r;
}

const std::function<QWidget*()>* registrada(const QString& nombre) {
    for (const auto& [n, crea] : registradas())
        if (nombre.compare(n, Qt::CaseInsensitive) == 0) return &crea;
    return nullptr;
}

}  // namespace

void RegistraVentana(const QString& nombre, std::function<QWidget*()> crea) {
    auto& r = registradas();
    std::erase_if(r, [&](const auto& e) { return nombre.compare(e.first, Qt::CaseInsensitive) == 0; });
    if (crea) r.emplace_back(nombre, std::move(crea));
}

QWidget* VentanaPorNombre(const QString& nombre) {
    if (const auto* crea = registrada(nombre)) return (*crea)();
    for (const auto& [n, crea] : tabla())
        if (nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return crea();
    return nullptr;
}

bool ExisteVentana(const QString& nombre) {
    if (registrada(nombre)) return true;
    for (const auto& e : tabla())
        if (nombre.compare(QLatin1String(e.first), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList NombresVentanas() {
    QStringList out;
    for (const auto& e : registradas()) out << e.first;
    for (const auto& e : tabla()) out << QString::fromLatin1(e.first);
    return out;
}

}  // namespace korva
