#pragma once
// The workstation's local database of requisitions and quotations: an SQLite
// file whose tables and saved queries (views) keep their own names. Read
// only: the connection refuses every write.
//
// What the file holds, the columns read:
//   Usuarios (table)               Login, Descripcion
//   cRequisiciones3 (table/view)   Usuario, Destino, nombredestino, NumeroDoc,
//                                  FechaProceso, CodigoItem, nombreitem, Cantidad
//                                  (one row per requisition line)
//   Ccotizaciones3 (table/view)    NumeroDoc, CodigoItem, Nit, Razonsocial,
//                                  ValorCotizado, FechaLimite
//                                  (one row per quotation of a line's item)
//   Requisiciones, RequisicionesDetalle (tables, each with its index
//   "PrimaryKey", named "Requisiciones.PrimaryKey" in the file), Cotizaciones,
//   CotizacionesDetalle (tables).
// Rows come in the object's own order: a table's as stored, a view's as it
// says.

#include <QString>
#include <memory>

#include "platform/Db.h"

namespace korva {

class BaseLocal {
  public:
    // Opens an existing file; DbError naming it when there is no path, no
    // such file, or a file that is no database.
    explicit BaseLocal(const QString& archivo);
    ~BaseLocal();
    BaseLocal(const BaseLocal&) = delete;
    BaseLocal& operator=(const BaseLocal&) = delete;

    QString archivo() const { return archivo_; }

    // DbError naming the first object of the list above that the file lacks.
    void verifica();

    Consulta Usuarios();
    Consulta cRequisiciones3();
    Consulta Ccotizaciones3();

  private:
    // Whether `nombre` is a table (or, with `vista`, also a view) of the file;
    // its own spelling in `propio`.
    bool tiene(const QString& nombre, bool vista, QString* propio = nullptr);
    Consulta lee(const QString& objeto, const QString& columnas);
    QString archivo_;
    std::unique_ptr<Db> db_;
};

}  // namespace korva
