#pragma once
// The work table of the detailed service order report: one row per service
// order of the chosen range and filters, with the names of its supplier,
// city, concept, destination, creator and supervisor beside it. Every order
// is listed: a related row that is missing leaves its columns empty.

#include <QString>

namespace korva {

class RepOtDetalladaStore {
  public:
    static inline const QString kTabla = QStringLiteral("REPOTDET");
    // The SELECT list and FROM clause of REPOTDET; the columns, in order:
    // NumeroDoc, FechaProceso, Referencia, Proveedor, Valor, TRM, Interventor,
    // CentroCosto, Concepto, DocumentoDos, Usuario, HoraUsuario, Estado,
    // Descripcion, Autorizo, FechaAutorizo, RazonSocial, Direccion, Telefono1,
    // Telefono2, DesCiudad, ConcDes, CCDes, UsuDes, Cargo, TipoOT, IntDesc,
    // DescCarInt, Porcentaje.
    static QString Seleccion();
    static QString Orden() { return QStringLiteral("ORDER BY OT.NumeroDoc"); }
};

}  // namespace korva
