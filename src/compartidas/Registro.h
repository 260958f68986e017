#pragma once
// The shared windows that are pattern members themselves (cancellation log,
// parameters, stored queries, photos), for the main window's table.

#include <vector>

#include "comun/Ventanas.h"

namespace korva {

std::vector<EntradaVentana> VentanasComun();

// Gives the patterns their calls of these windows (patterns/Servicios.h): the
// cancellation log and the photo of a document. The program calls it at
// start-up, the test programs before their tests.
void InstalaServiciosCompartidos();

}  // namespace korva
