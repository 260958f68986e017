/*
 * Lists each window name of the voucher module with the function that builds it, so a caller can
 * open a window by its name.
 */
#include "issues/Registro.h"

#include "issues/Autoriza.h"
#include "issues/Entrega.h"
#include "issues/EntregaVale.h"
#include "issues/RepConsumoDes.h"
#include "issues/RepConsumoHtro.h"
#include "issues/RepConsumosPonderados.h"
#include "issues/RepReimpVale.h"
#include "issues/Vales.h"
#include "issues/ValesBack.h"

namespace korva {

// Every entry but "Vales" is built through the generic InstanciaVentana. "Vales" goes through
// AbreVales, which reuses a window already loaded and switches it back to the voucher type.
std::vector<EntradaVentana> VentanasVales() {
    return {
        {"Vales", &AbreVales},
        {"Autoriza", &InstanciaVentana<Autoriza>},
        {"Entrega", &InstanciaVentana<Entrega>},
        {"EntregaVale", &InstanciaVentana<EntregaVale>},
        {"RepConsumosPonderados", &InstanciaVentana<RepConsumosPonderados>},
        {"RepConsumoDes", &InstanciaVentana<RepConsumoDes>},
        {"RepConsumoHtro", &InstanciaVentana<RepConsumoHtro>},
        {"ValesBack", &InstanciaVentana<ValesBack>},
        {"RepReimpVale", &InstanciaVentana<RepReimpVale>},
    };
}

}  // namespace korva
