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
          .descripcionPrimero = false,
          .errorBorrado = QStringLiteral(
              "Error al borrar el registro, existen relaciones con otros archivos las cuales \r\n"
              "             no permiten que se borre este registro, verifique"),
          .grabaClave = false,
      })) {}

}  // namespace korva
