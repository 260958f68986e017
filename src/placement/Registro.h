#pragma once
// The windows of this folder, for the main window's table.

#include <vector>

#include "comun/Ventanas.h"

namespace korva {

std::vector<EntradaVentana> VentanasColocacion();

}  // namespace korva
