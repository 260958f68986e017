/*
 * Checks that a cost-centre split adds up to 100 percent.
 */
#include "codetables/RepartoDestino.h"

#include <cmath>

namespace korva {

bool SumaRepartoCorrecta(const QList<LineaReparto>& filas) {
    double suma = 0;
    bool alguna = false;
    for (const auto& f : filas) {
        if (f.centroCosto.isEmpty()) continue;
        alguna = true;
        suma += f.porcentaje;
    }
    // For example, 60 + 39.996 misses 100 by 0.004, which passes.
    return !alguna || std::fabs(suma - 100.0) <= 0.005;
}

}  // namespace korva
