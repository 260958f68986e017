#pragma once
// What the import order and the payment request windows share as documents:
// every user's documents under the state filter `Combo2`, "Nuevo" as
// `Command1` adding a document each time, "Borrar" deleting it, the status
// bar `Bar1` with its panels "Estado" and "Usuario", and a number that finds
// nothing left on screen to be mended.

#include <QDateTime>

#include "comun/Estado.h"
#include "patterns/VentanaDocumento.h"
#include "platform/Reloj.h"

namespace korva {

// `liquidadas` is the filter's word for the liquidated ones.
inline ConfigDocumento ConfigImportacion(const QString& ventana, const QString& titulo,
                                         const QString& permiso, const QString& liquidadas) {
    ConfigDocumento c;
    c.ventana = ventana;
    c.titulo = titulo;
    c.permiso = permiso;
    c.porUsuario = false;
    c.reusaBlanco = false;
    c.filtros = {
        .nombre = QStringLiteral("Combo2"),
        .entradas = {QStringLiteral("TODAS"), QStringLiteral("EN PROCESO"), liquidadas},
        .condiciones = {QString(), QStringLiteral("Estado = 'IN'"), QStringLiteral("Estado = 'AC'")}};
    c.estadoImprime = QString();
    c.anulacion = false;
    c.borraDocumento = true;
    c.conservaSiNoExiste = true;
    c.vacioComoCero = true;
    c.avisoNoExiste = QStringLiteral("El Documento no se encuentra Registrado, Verifique");
    c.columnaAutorizo = QString();
    c.columnaEntrega = QString();
    c.panelCreador = QStringLiteral("Usuario");
    c.nombreNuevo = QStringLiteral("Command1");
    c.nombreBarraEstado = QStringLiteral("Bar1");
    return c;
}

// A date picker of the header.
inline Campo CampoFecha(const char* nombre, const char* columna, const char* titulo) {
    return {.columna = QString::fromLatin1(columna),
            .titulo = QString::fromUtf8(titulo),
            .control = TipoControl::FechaSel,
            .dato = TipoDato::Fecha,
            .nombre = QString::fromLatin1(nombre),
            .ancho = 120};
}

// A new document of the login: its date (no time), the login and the moment.
inline qint64 CreaConFecha(DocumentoStore& store) {
    const QDateTime ahora = Ahora();
    return store.crea({{QStringLiteral("Fecha"), QDateTime(ahora.date(), QTime(0, 0))},
                       {QStringLiteral("Usuario"), Login},
                       {QStringLiteral("HoraUsuario"), ahora}});
}

}  // namespace korva
