#pragma once
// The statements of the physical count card and of the adjustment folder's
// reports (count, entries, posted adjustment lines). The windows call these;
// none of them assembles SQL.

#include <QDateTime>
#include <QString>

#include "patterns/ReporteStore.h"
#include "platform/Reloj.h"

namespace korva {

namespace FisicoStore {

// What the books say of an item now: the catalogue's description, the posted
// stock over all its warehouses, its bin location in the main warehouse "01"
// and its unit cost there. One query answers all of it (kLibros in the .cpp),
// so the figures the count proposes and the report prints come from one place.
struct Libros {
    bool existe = false;  // the item is in the catalogue
    QString descripcion;
    double existencia = 0;
    QString ubicacion;
    double valorPromedio = 0;
};
Libros LibrosItem(const QString& codigo, const QDateTime& momento = Ahora());

// REPFISICO: every catalogue item whose location lies between `estanteIni` and
// `estanteFin` (text order, both ends included; an item without a location
// counts as the empty text), with its count when it has one.
void CreaRepFisico(const QString& estanteIni, const QString& estanteFin, const QDateTime& momento = Ahora());

// The select list and joins of REPAJUSTE: posted adjustment lines whose item
// has a row for the line's warehouse. The report window adds its conditions.
QString SeleccionRepAjuste();
inline constexpr const char* kCondicionRepAjuste = "Ajustes.Estado = 'AC'";
// The direction chosen for REPAJUSTE: "" none, "DEBITO" the lines that bring
// stock in, any other text the lines that take it out.
void AgregaDireccion(CondicionReporte& c, const QString& direccion);

}  // namespace FisicoStore

}  // namespace korva
