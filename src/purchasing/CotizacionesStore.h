#pragma once
// The rules of supplier quotations that are not the window's display: the
// checks of the codes a quotation names and the import of a supplier's
// quotation file. A quotation is keyed by item, supplier and the supplier's
// quotation number; its discount bands (rows 0 to 5) by the same key and
// their row number.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/Db.h"
#include "purchasing/ArchivoCotizacion.h"

namespace korva {

// What the window's boxes give every imported quotation.
struct EncabezadoImportado {
    QString nit = {};
    QString numero = {};  // the quotation number the rows are found and added under
    QString moneda = {};  // written into the rows the import adds
    QDateTime fecha = {};
    QString codigoIva = {};
    QDateTime fechaLimite = {};
    double entrega = 0;  // delivery days
};

struct ResultadoImportacion {
    int escritos = 0;      // quotations added or updated
    QStringList omitidos;  // the messages of records whose item the catalogue lacks, in file order
};

class CotizacionesStore {
  public:
    explicit CotizacionesStore(Db& db) : db_(db) {}

    bool ExisteItem(const QString& codigo) const;
    bool ExisteProveedor(const QString& nit) const;

    // The item a record's code field names: its code (ExtraeCodigo over the
    // catalogue), then the item a replacing equivalent stands for.
    QString ItemDeCodigo(const QString& campo) const;

    // Every record becomes, or updates, the supplier's quotation of its item
    // under the number given, with band row 0 (1 to 99, the record's
    // discount); records of unknown items are skipped and listed. One
    // transaction: all of it or nothing (DbError).
    ResultadoImportacion Importa(const EncabezadoImportado& e,
                                 const QList<RegistroCotizacion>& registros) const;

  private:
    Db& db_;
};

}  // namespace korva
