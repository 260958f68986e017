#pragma once
// The system's own texts used in more than one place, each spelled as the
// system spells it (trailing blanks and line breaks included).

#include <QString>

namespace korva::textos {

inline const QString kErrorDatos = QStringLiteral("Error de Datos");
inline const QString kRequiereRelacionado =
    QStringLiteral("Se requiere valor existente, en tabla relacionada");
inline const QString kValorNoValido = QStringLiteral("Valor para ese campo no valido");
inline const QString kFechaNoValida = QStringLiteral("Fecha no valida");
inline const QString kTituloBorrado = QStringLiteral("Borrado de Registro");
inline const QString kPreguntaBorrado =
    QStringLiteral("Esta seguro de Borrar el Registro \r\nLas relaciones si las hay seran borradas");
// The delete refusals: "existe" (the common one) and "existen" (warehouses, the user-warehouse grid).
inline const QString kErrorBorrado = QStringLiteral(
    "Error al borrar el registro, existe relaciones con otros archivos las cuales \r\n"
    "             no permiten que se borre este registro, verifique");
inline const QString kErrorBorradoExisten = QStringLiteral(
    "Error al borrar el registro, existen relaciones con otros archivos las cuales \r\n"
    "             no permiten que se borre este registro, verifique");
inline const QString kLineaEnBlanco = QStringLiteral(
    "Se encontro una linea en Blanco, por favor Borrar con CTRL + D, de lo contrario los registros "
    "siguientes no se grabaran, Verifique");
inline const QString kCambiosSinGrabar = QStringLiteral("Existen cambios sin Grabar, Verifique");
inline const QString kNoHayDatos = QStringLiteral("No Hay Datos Que Mostrar ");
// A stored line another step owns (received, ordered, annulled) cannot move or go.
inline const QString kLineaNoPendiente = QStringLiteral("La linea ya no esta pendiente, Verifique");

// The refusals of a stock document's grid row, as each window words them.
inline const QString kItemDesactivado =
    QStringLiteral("Este Item se encuentra Desactivado, Vefirique con Almacen");
inline const QString kItemDesactivadoTraslado =
    QStringLiteral("Este Item se Encuentra Desactivado, Vefirique con Almacen");
inline const QString kBodegaNoExiste = QStringLiteral("La Bodega No Existe, Por Favor Verifique");
inline const QString kBodegaNoAutorizadaVale =
    QStringLiteral("Usuario no autorizado para Bodega, Por Favor Verifique");
inline const QString kBodegaNoAutorizadaAjuste =
    QStringLiteral("Usuario no autorizado para la Bodega, Por Favor Verifique");
inline const QString kBodegaNoAutorizadaEntrada =
    QStringLiteral("Usuario no Autorizado para La Bodega, Por Favor Verifique");
inline const QString kItemSinBodega =
    QStringLiteral("El Item en la Bodega especificada no existe, Verifique");
inline const QString kItemSinOrigen = QStringLiteral("El Item No se Localizo en La Bodega Origen");
inline const QString kItemSinDestino = QStringLiteral("El Item No se Localizo en La Bodega Destino");
inline const QString kRequiereDestino =
    QStringLiteral("Se requiere que el Documento tenga un Destino, Verifique");
inline const QString kOTCerrada = QStringLiteral("Esta OT ya esta Cerrada, Verifique");
inline const QString kOTOtraMaquina = QStringLiteral("Esta OT no Corresponde a esta Maquina , Verifique");

}  // namespace korva::textos
