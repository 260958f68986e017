#pragma once
// The statements of the stock reports: the item statement (REPEXT, CONEXT),
// receivables (INF_CXC), voucher movements (INF_SAL), the inventory balance
// (INF_BAL_* and INFBALFINAL_T), the monthly variations (CATCONMES) and the
// items without movement (SINMOVI). Every work table is a temporary table of
// the connection, made afresh in one transaction; every chosen value is bound.
// Stock and cost are those of the stock rule (SaldoItem, CostoItem and the
// monthly balances SaldoItem reads). Database errors reach the caller as
// DbError.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace korva {

class Db;

// One filter of a report: none, or the value compared (an empty text too).
using FiltroTexto = std::optional<QString>;

struct FiltrosMovimientos {
    bool porProceso = false;  // the range applies to FechaProceso, not FechaEntrega
    QDate ini, fin;           // whole days
    QString estado = QStringLiteral("AC");
    FiltroTexto transaccion, usuario, destino, grupoContable, grupoM, grupoS, grupoD, item, documentoDos;
    std::optional<QStringList> bodegas;  // none: every warehouse
};

struct FiltrosSinMovimiento {
    QStringList bodegas;
    FiltroTexto grupoContable, grupoM, grupoS, grupoD;
    QDateTime ahora;  // "now": the days and the stock figures are counted to it
};

enum class FormaCxC { Detalle, Resumen, Facturar };

class ReportesStockStore {
  public:
    explicit ReportesStockStore(Db& db) : db_(db) {}

    // Whether `item` is a catalogue item.
    bool ExisteItem(const QString& item);

    // REPEXT: the item's whole posted history in `bodega`, six kinds of
    // line; CONEXT: its rows from `ini` to `fin` with the item's name and the
    // running balance SALDOVA (rows of one moment share the balance after
    // them). Answers the opening balance: the stock just before `ini`.
    double Extracto(const QString& item, const QString& bodega, const QDateTime& ini, const QDateTime& fin);

    // The receivables cost centre of the parameters ("" when none).
    QString CentroCuentasPorCobrar();
    // INF_CXC: posted voucher lines delivered on the days `ini` to `fin` to
    // destinations split to cost centre `centro`, in the form asked.
    void CuentasPorCobrar(const QString& centro, const QDate& ini, const QDate& fin, FormaCxC forma);

    // INF_SAL: the voucher lines the filters keep.
    void Movimientos(const FiltrosMovimientos& f);

    // The ten movement tables INF_BAL_VS .. INF_BAL_BE and INFBALFINAL_T for
    // the days `ini` to `fin` (none given: every warehouse), and the stock
    // history tables CG_REPEXT and C_REPEXT at the end of the day before.
    void Balance(const QDate& ini, const QDate& fin, const std::optional<QStringList>& bodegas);

    // The twelve month ends from `ini`'s month.
    static QList<QDate> FinesDeMes(const QDate& ini);
    // F1='ENE' .. F12: the months' three-letter Spanish abbreviations in capitals.
    static QStringList FormulasMeses(const QDate& ini);
    // CATCONMES: per catalogue row of `bodegas`, the stock value at each of
    // the twelve month ends (a month not begun by `hoy`: 0).
    void ResumenInventario(const QDate& ini, const QStringList& bodegas, const QDate& hoy);

    // SINMOVI: per catalogue row of the chosen warehouses and groups, the
    // last posted reception and delivery, the stock and unit cost in the
    // row's warehouse, the days without movement and the warehouse.
    void SinMovimiento(const FiltrosSinMovimiento& f);

  private:
    Db& db_;
};

}  // namespace korva
