#include "requisitions/Registro.h"

namespace korva {

std::vector<EntradaVentana> VentanasRequisiciones() { return {}; }

}  // namespace korva
