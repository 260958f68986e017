#pragma once
// The work tables of the consumption reports: what the warehouse handed out,
// from the posted vouchers only (state AC). An issue (VS) adds its delivered
// quantity, a return (DV) takes it off; transfers out (TS) are not
// consumption. Each table is a temporary table of this connection, made afresh
// in one transaction; every filter reaches SQL as a bound value.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace korva {

class BaseMantenimiento;

// The choices common to the monthly and the destination reports; an empty
// text or 0 is "no filter".
struct FiltrosConsumo {
    QString destino;
    int columna = 0;  // a column of the warehouse-report design: drops grupo, item and descripcion
    QString grupo;
    QString item;
    QString descripcion;  // a piece of the item description, any case
    QStringList bodegas;  // the warehouses counted (at least one)
};

class ConsumosStore {
  public:
    // The six calendar months from `ini`'s month: first day of each.
    static QList<QDate> Meses(const QDate& ini);
    // Abbreviated Spanish month name ("nov", "dic", "ene").
    static QString NombreMes(int mes);

    // INF_CON_CPP: per item, the net delivered quantity of each of the six
    // months (MES1..MES6, Null without a counted line), deliveries from the
    // start of `ini` to the end of `fin`; `bodega` fills the Bodega column.
    static void ConsumosMensuales(const FiltrosConsumo& f, const QDate& ini, const QDate& fin,
                                  const QString& bodega);

    // INF_CON_SAL: per equipment class, destination and item, the net
    // delivered quantity and value (CanDespachada × Valor, signed alike).
    static void ConsumosDestinos(const FiltrosConsumo& f, const QDate& ini, const QDate& fin);

    // INF_CON_SAL_RES: per item, the net delivered quantity of the calendar
    // years `anio`, `anio` − 1, ... `anio` − 5 (AÑO1..AÑO6).
    static void ConsumosAnuales(const FiltrosConsumo& f, int anio);

    // YYYY: per destination, the net delivered quantity and value of one item
    // from the start of `ini` to the end of `fin`; `bodega` "" for all.
    static void ConsumoItem(const QString& item, const QString& bodega, const QDate& ini, const QDate& fin);

    // XXX and ZZZZ from the maintenance file: per machine in use, the hour-meter
    // hours and scheduled hours read from the day after `ini` to the day after
    // `fin`, with its class; and the additional hours worked from `ini` to the
    // day after `fin`.
    static void HorasMaquinas(BaseMantenimiento& m, const QDate& ini, const QDate& fin);

    // The description of a catalogue item; false when the code has no row.
    static bool DescripcionItem(const QString& item, QString* descripcion);
};

}  // namespace korva
