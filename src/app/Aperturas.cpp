/*
 * Turns a window name into a new widget. Windows registered at run time are looked up first, then
 * a table built once from every folder's list; all names are compared ignoring case. Registering a
 * name replaces any earlier registration of it, and registering an empty creator removes it. The
 * name list gives registered names first, then the table's.
 */
#include "app/Aperturas.h"

#include <QWidget>
#include <utility>
#include <vector>

#include "comun/Ventanas.h"

// Each folder lists its own windows.
#include "access/Registro.h"
#include "adjustments/Registro.h"
#include "catalog/Registro.h"
#include "codetables/Registro.h"
#include "compartidas/Registro.h"
#include "imports/Registro.h"
#include "issues/Registro.h"
#include "placement/Registro.h"
#include "purchasing/Registro.h"
#include "reception/Registro.h"
#include "reports/Registro.h"
#include "requisitions/Registro.h"
#include "services/Registro.h"
#include "suppliers/Registro.h"

namespace korva {

namespace {

// Window name -> its single instance, joined from every folder's list.
const std::vector<EntradaVentana>& tabla() {
    // Built on first use and kept for the program's life. The lists are joined in this order, and
    // lookups take the first match, so with a duplicated name the earlier list's entry wins.
    static const std::vector<EntradaVentana> t = [] {
        std::vector<EntradaVentana> todas;
        for (auto&& lista : {VentanasTablasCodigos(), VentanasAcceso(), VentanasComun(), VentanasCatalogo(),
                             VentanasProveedores(), VentanasVales(), VentanasAjustes(), VentanasRequisiciones(),
                             VentanasCompras(), VentanasColocacion(), VentanasRecepcion(), VentanasImportaciones(),
                             VentanasServicios(), VentanasReportes()})
            todas.insert(todas.end(), lista.begin(), lista.end());
        return todas;
    }();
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

// Registering "Foo" after "FOO" replaces it, because the earlier entry is erased regardless of
// case. An empty `crea` only erases.
void RegistraVentana(const QString& nombre, std::function<QWidget*()> crea) {
    auto& r = registradas();
    std::erase_if(r, [&](const auto& e) { return nombre.compare(e.first, Qt::CaseInsensitive) == 0; });
    if (crea) r.emplace_back(nombre, std::move(crea));
}

QWidget* VentanaPorNombre(const QString& nombre) {
    // A registered creator takes precedence over a table entry with the same name.
    if (const auto* crea = registrada(nombre)) return (*crea)();
    for (const auto& e : tabla())
        if (nombre.compare(QLatin1String(e.nombre), Qt::CaseInsensitive) == 0) return e.crea();
    return nullptr;
}

bool ExisteVentana(const QString& nombre) {
    if (registrada(nombre)) return true;
    for (const auto& e : tabla())
        if (nombre.compare(QLatin1String(e.nombre), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A name both registered and in the table appears twice, once from each source.
QStringList NombresVentanas() {
    QStringList out;
    for (const auto& e : registradas()) out << e.first;
    for (const auto& e : tabla()) out << QString::fromLatin1(e.nombre);
    return out;
}

}  // namespace korva
