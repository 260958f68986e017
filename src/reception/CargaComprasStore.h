#pragma once
// The legacy loader: purchase orders and stock issues of the older database
// written as finished documents, and the stock and average value of the
// main warehouse's item rows moved as each line goes in, signs included (a
// return lowers the stock, a credit the value); also every adjustment line
// applied to those rows. Each load is one transaction: a
// failure leaves nothing of it. The notices a load gives (an item without a
// row in "01", an issue that leaves stock below zero) come back in order for
// the window to show.

#include <QList>
#include <QPair>
#include <QString>

#include "reception/ArchivoBaseAnterior.h"

namespace korva {

class Db;

class CargaComprasStore {
  public:
    explicit CargaComprasStore(Db& db) : db_(db) {}

    // Verification: whether an item has a row in any warehouse, a supplier
    // is on file, a destination exists.
    bool ExisteItem(const QString& codigo);
    bool ExisteProveedor(const QString& nit);
    bool ExisteDestino(const QString& destino);

    struct Resultado {
        QStringList avisos;                        // messages, in order
        QList<QPair<QString, QString>> negativos;  // (source number, item): stock below zero
        QList<int> documentos;                     // the numbers the engine gave
    };
    // Each run of consecutive rows with one number is one order ("AC",
    // destination "023", every line received, requisition 3, VAT "03").
    Resultado CargaCompras(const QList<FilaCompraAnterior>& filas);
    // Each run of consecutive rows with one number is one posted "VS" voucher.
    Resultado CargaSalidas(const QList<FilaSalidaAnterior>& filas);
    // Every adjustment line onto its item's row in "01": "C" takes out,
    // anything else brings in.
    Resultado CargaAjustes();

    // The stock after a line: E + Q in, E − Q out, sign included and with no
    // lower bound. Figures that cancel but for the binary rounding of their
    // decimals (0.1 + 0.2 − 0.3) leave exactly 0.
    static double Existencia(double e, double q, bool salida);
    // The average value after a line: (E × P ± Q × V) / (E ± Q), sign
    // included. When the stock after the line is 0 there is nothing left to
    // average: 0, as the stock's value E × P then is.
    static double Promedio(double e, double p, double q, double v, bool salida);

  private:
    // The item's row in "01", locked for the load: stock and average value;
    // false when there is none.
    bool leeFila01(const QString& codigo, double& e, double& p);
    // Writes the row; a figure no double holds (an overflow: an infinity or
    // no number) is a DbError naming the item and leaves the load undone.
    void escribeFila01(const QString& codigo, double e, double p);
    Db& db_;
};

}  // namespace korva
