/*
 * Supplies the SELECT and FROM text that REPOTDET is built from: every OT row, LEFT JOINed to its
 * supplier, payment concept, destination, creating user, supervisor, VAT percentage and the
 * supplier's city.
 */
#include "services/RepOtDetalladaStore.h"

namespace korva {

// Iva_Pagos joins through PC.Codigo, so an order with no concept row gets an empty percentage, and
// one whose concept has several Iva_Pagos rows appears once per row.
QString RepOtDetalladaStore::Seleccion() {
    return QStringLiteral(
        "SELECT OT.NumeroDoc, OT.FechaProceso, OT.Referencia, OT.Proveedor, OT.Valor, OT.Trm AS TRM, "
        "OT.Interventor, OT.CentroCosto, OT.Concepto, OT.DocumentoDos, OT.Usuario, OT.HoraUsuario, "
        "OT.Estado, OT.Descripcion, OT.Autorizo, OT.FechaAutorizo, "
        "P.RazonSocial, P.Direccion, P.Telefono1, P.Telefono2, C.Descripcion AS DesCiudad, "
        "PC.Descripcion AS ConcDes, D.Descripcion AS CCDes, U.Descripcion AS UsuDes, U.Cargo, "
        "OT.Tipoot AS TipoOT, I.Descripcion AS IntDesc, I.Cargo AS DescCarInt, IV.Porcentaje "
        "FROM OT "
        "LEFT JOIN Proveedores_T P ON OT.Proveedor = P.Nit "
        "LEFT JOIN PagosCuentas PC ON OT.Concepto = PC.Codigo "
        "LEFT JOIN Destinos_T D ON OT.CentroCosto = D.CodigoDestino "
        "LEFT JOIN Usuarios_T U ON OT.Usuario = U.Login "
        "LEFT JOIN Usuarios_T I ON OT.Interventor = I.Login "
        "LEFT JOIN Iva_Pagos IV ON PC.Codigo = IV.Codigo "
        "LEFT JOIN Ciudades C ON P.Ciudad = C.Codigo");
}

}  // namespace korva
