#pragma once
// What the service order tests share beside the requisitions: suppliers, a
// payment concept, the order types of the settings file, quotations valid
// for some days (or expired some days ago) and orders written row by row.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "ApoyoServicios.h"

namespace korva::prueba {

class OrdenesBase : public ServiciosBase {
  protected:
    void SetUp() override;

    // A quotation of requisition `rq` valid `dias` days from now (negative:
    // expired), with one detail row of that discount (none when `detalle` is false).
    void Cotizacion(qint64 rq, const QString& nit, const QString& numero, double valor, int dias = 10,
                    const QVariant& descuento = 0, bool detalle = true);
    // An order of `login` in `estado` holding requisition `norq` (none when 0),
    // supplier 900, supervisor "sup", concept "SER".
    qint64 Orden(const QString& login, const QString& estado, qint64 norq, double valor = 500);
    QVariant ColumnaOT(qint64 numero, const QString& columna);
    // The quotation rows of a requisition: "supplier/quotation/chosen", by supplier.
    QStringList Comparadas(qint64 rq);
};

}  // namespace korva::prueba
