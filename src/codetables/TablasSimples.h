#pragma once
// The two-column code tables (a code the user types and a description):
// warehouses, units and the three inventory groups share one layout and
// differ only in what this declaration names.

#include "patterns/VentanaTablaCodigos.h"

namespace korva {

struct TablaSimple {
    QString ventana;
    QString titulo;
    QString tabla;
    QString clave;
    int largoClave;
    QString descripcion;
    int largoDescripcion;
    Sellos sellos;
    QString etiquetaClave = QStringLiteral("Código");
    bool descripcionPrimero = true;  // the cursor starts in the description
    bool browseModal = false;
    QString errorBorrado = {};
    bool grabaClave = true;  // a save writes the code into a stored row too
};

ConfigTablaCodigos ConfigTablaSimple(const TablaSimple& t);

}  // namespace korva
