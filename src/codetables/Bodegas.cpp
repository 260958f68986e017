#include "codetables/Bodegas.h"

#include "codetables/TablasSimples.h"

namespace korva {

Bodegas::Bodegas()
    : VentanaTablaCodigos(ConfigTablaSimple({
          .ventana = QStringLiteral("Bodegas"),
          .titulo = QStringLiteral("Bodegas"),
          .tabla = QStringLiteral("Bodegas"),
          .clave = QStringLiteral("CodigoBodega"),
          .largoClave = 10,
          .descripcion = QStringLiteral("Descripcion"),
          .largoDescripcion = 50,
          .sellos = Sellos::UsuarioHora,
          .referencias = {QStringLiteral("Existencias.Bodega"), QStringLiteral("UsuariosBodegas.Bodega"),
                          QStringLiteral("MovimientoDetalle.Bodega"), QStringLiteral("AjustesDetalle.Bodega"),
                          QStringLiteral("TrasladosDetalle.Bodega"),
                          QStringLiteral("TrasBodega.BodegaOrigen"),
                          QStringLiteral("TrasBodega.BodegaDestino"), QStringLiteral("ComprasDetalle.Bodega"),
                          QStringLiteral("ComprasPorDemanda.Bodega"),
                          QStringLiteral("RecepcionesDetalle.Bodega")},
          .descripcionPrimero = false,
          .errorBorrado = QStringLiteral(
              "Error al borrar el registro, existen relaciones con otros archivos las cuales \r\n"
              "             no permiten que se borre este registro, verifique"),
          .grabaClave = false,
      })) {}

}  // namespace korva
