#pragma once
// The receiving voucher of the outside ledger: the posted receptions of one
// month as the accounting interface file "ALW01.TXT" (one record per
// accounting line of each order: inventory, VAT, withholdings, third-party
// freight, the supplier's payable), and the receptions it holds marked as
// processed. Also the all-months work table of its report and the replay of
// the item transactions onto the catalogue.
//
// Amounts are fixed-point (ten-thousandths) and every written amount is a
// whole cent, so each order's debits equal its credits in the file as the
// ledger reads it.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace korva {

class Db;

// The parameters the voucher reads. A flag left empty is neither set nor
// clear; an empty rate counts as 0.
struct ParametrosIR {
    QDateTime fechaFinalProceso;
    QVariant numeroComprobante;
    double porcentajeIvaFlete = 0;
    std::optional<bool> esGranContribuyente = false;
    double valorMinimoRet = 0;
    double porcentajeRetCompras = 0;
};

// One row of the work table CON_IR_FINAL: a reception's amounts on one pair
// of accounts, with the supplier's tax data.
struct FilaIR {
    int numeroDoc = 0;
    QString proveedor;
    QString razonSocial;
    QString tipoRegimen;
    QString codigoCuenta;
    QString ciudad;
    double milaje = 0;
    QDateTime fechaLlegada;
    double fletePro = 0;
    QString nitTercero;
    QString ctaFleteTer;
    double fleteTer = 0;
    double valor = 0;
    QString ctaContable;
    double iva = 0;
    QString cuentaContable;
    double otros = 0;
    std::optional<bool> autoRetenedor = false;
    std::optional<bool> granContribuyente = false;
    double porReteIva = 0;
    QString factura;
};

// One record of the file: the 37 fields (index 0 unused) and its type.
struct RegistroIR {
    QVariantList campos;
    QString tipo;
};

// The records of one order (its rows consecutive in the work table), fields
// of the whole run carried in `campos` from record to record. Throws
// ErrorInterfaz naming the order and the field that cannot be written.
QList<RegistroIR> RegistrosOrden(const QList<FilaIR>& filas, const ParametrosIR& p, const QDate& hoy,
                                 QVariantList& campos);

class ComprobanteIRStore {
  public:
    explicit ComprobanteIRStore(Db& db) : db_(db) {}

    // The parameters row (defaults when there is none).
    ParametrosIR Parametros();

    // CON_IR_FINAL for the month and year of `fecha`, the receptions of one
    // order together, in one order on both engines.
    void ArmaTrabajo(const QDate& fecha);
    // CON_IR_FINAL of every month, without the other costs, for the report.
    void ArmaTrabajoReporte();
    // The rows of the voucher's work table, in its order.
    QList<FilaIR> Filas();

    struct Resultado {
        int registros = 0;
        int ordenes = 0;
        int recepciones = 0;  // marked as processed
    };
    // The whole run: the work table, the file written whole at `archivo`
    // and, with `cerrar`, the receptions it holds and the orders left with
    // nothing to take marked processed, in one transaction with the file.
    // No rows: nothing written, nullopt. Throws ErrorInterfaz (a record, the
    // file, a reception processed meanwhile) or DbError; then the old file
    // and every flag stay as they were.
    std::optional<Resultado> Procesa(const QDate& fecha, const QString& archivo, bool cerrar);

    // Applies every item's transactions of Catalogo_Tran (by Id) to its NE
    // and NV, adding to what they hold, in one transaction.
    void ReplayTransacciones();

  private:
    Db& db_;
};

}  // namespace korva
