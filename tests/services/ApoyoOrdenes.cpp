/*
 * Fixture for the service order tests, built on ServiciosBase. SetUp adds the order types of the
 * settings file, three suppliers and the payment concept SER, then sets ModoOT. Cotizacion writes
 * a quotation with an optional detail row, and Orden inserts an order and returns the NumeroDoc
 * the engine gives it. ColumnaOT reads one column of an order, and Comparadas lists the compared
 * quotations of a requisition. Every helper writes through the same test database, so each must
 * run after SetUp.
 */
#include "ApoyoOrdenes.h"

#include <QStringList>

#include "comun/Estado.h"

namespace korva::prueba {

void OrdenesBase::SetUp() {
    ServiciosBase::SetUp();
    if (HasFatalFailure()) return;
    // Orden writes Tipoot 'INTERNA', one of the two types listed here under [OT].
    EscribeSetup(QStringLiteral("[OT]\nINTERNA\nEXTERNA\n"));
    ej(
        QStringLiteral("INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('900', 'TALLERES UNIDOS'), "
                       "('800', 'SERVICIOS ANDINOS'), ('700', 'MONTAJES DEL SUR')"));
    ej(QStringLiteral("INSERT INTO PagosCuentas (Codigo, Descripcion) VALUES ('SER', 'SERVICIOS TECNICOS')"));
    ModoOT = 1;
}

// Fecha is the fixed kFecha, but FechaLimite counts from the clock at insert time. With dias = -3,
// the quotation expired three days before the test ran. The detail row always has IdxId 0 and
// quantity range 1 to 10.
void OrdenesBase::Cotizacion(qint64 rq, const QString& nit, const QString& numero, double valor, int dias,
                             const QVariant& descuento, bool detalle) {
    ej(QStringLiteral("INSERT INTO CotizacionesOS (NoCotizacion, NumeroRQOS, Nit, ValorCotizado, Fecha, "
                      "FechaLimite) VALUES (?, ?, ?, ?, ?, ?)"),
       {numero, rq, nit, valor, kFecha, QDateTime::currentDateTime().addDays(dias)});
    if (detalle)
        ej(QStringLiteral("INSERT INTO CotizacionesDetalleOS (NumeroRQOS, Nit, NoCotizacion, IdxId, Minimo, "
                          "Maximo, Descuento) VALUES (?, ?, ?, 0, 1, 10, ?)"),
           {rq, nit, numero, descuento});
}

// NumeroDoc comes back from insertaId. A norq of 0 or less is bound as an empty QVariant, so the
// column is NULL. Referencia for login "ana" is "ORDEN DE ana".
qint64 OrdenesBase::Orden(const QString& login, const QString& estado, qint64 norq, double valor) {
    return db().insertaId(
        QStringLiteral("INSERT INTO OT (Proveedor, FechaProceso, Valor, Interventor, CentroCosto, Concepto, "
                       "Tipoot, Referencia, norq, Estado, Usuario, HoraUsuario) "
                       "VALUES ('900', ?, ?, 'sup', 'CC01', 'SER', 'INTERNA', ?, ?, ?, ?, ?)"),
        {kFecha, valor, QStringLiteral("ORDEN DE ") + login, norq > 0 ? QVariant(norq) : QVariant(), estado,
         login, kFecha},
        QStringLiteral("NumeroDoc"));
}

// The column name is spliced into the SQL text and only the number is bound, so columna must be a
// plain column name.
QVariant OrdenesBase::ColumnaOT(qint64 numero, const QString& columna) {
    return db().valor(QStringLiteral("SELECT %1 FROM OT WHERE NumeroDoc = ?").arg(columna), {numero});
}

// Both text fields are trimmed and Escogida goes through toInt. Supplier '900', quotation 'C1 '
// and Escogida 1 give "900/C1/1"; a NULL Escogida gives 0.
QStringList OrdenesBase::Comparadas(qint64 rq) {
    QStringList filas;
    for (const QVariantList& f :
         db().filas(QStringLiteral("SELECT Proveedor, NoCotizacion, Escogida FROM RQCotizacionesOS "
                                   "WHERE NumeroRQOS = ? ORDER BY Proveedor"),
                    {rq}))
        filas << f.value(0).toString().trimmed() + QLatin1Char('/') + f.value(1).toString().trimmed() +
                     QLatin1Char('/') + QString::number(f.value(2).toInt());
    return filas;
}

}  // namespace korva::prueba
