/*
 * Lists the four shared windows with their instance makers for the main window's table, and hands
 * the pattern services the calls that log a cancellation and attach a document's photo.
 */
#include "compartidas/Registro.h"

#include "compartidas/Anulaciones.h"
#include "compartidas/Imagenes.h"
#include "compartidas/Parametros.h"
#include "compartidas/Querys.h"
#include "patterns/Servicios.h"

namespace korva {

// Each entry pairs a window's name with the function that makes its instance.
std::vector<EntradaVentana> VentanasComun() {
    return {
        {"Imagenes", &InstanciaVentana<Imagenes>},
        {"Parametros", &InstanciaVentana<Parametros>},
        {"Querys", &InstanciaVentana<Querys>},
        {"Anulaciones", &InstanciaVentana<Anulaciones>},
    };
}

void InstalaServiciosCompartidos() {
    Servicios().registraAnulacion = &Anulaciones::Registra;
    // The photo call forwards all three arguments to AdjuntaFoto unchanged.
    Servicios().adjuntaFoto = [](const QString& tipoDoc, const QString& numeroDoc, QWidget* padre) {
        AdjuntaFoto(tipoDoc, numeroDoc, padre);
    };
}

}  // namespace korva
