#pragma once
// The fixture of the quotation tests: items (one replaced by an old code),
// two suppliers, two VAT codes, a currency list, the clock stopped, and
// readers of the stored quotations and bands.

#include <QLocale>

#include "catalog/CatalogoPrueba.h"
#include "platform/Reloj.h"

namespace korva::prueba {

class CotizacionesPrueba : public CatalogoPrueba {
  protected:
    void SetUp() override {
        CatalogoPrueba::SetUp();
        if (HasFatalFailure()) return;
        EscribeSetup(QStringLiteral("[MONEDAS]\nPESOS\nDOLARES\n[OTRA]\nX\n"));
        Item(QStringLiteral("AB-1234"), QStringLiteral("G1"));
        Item(QStringLiteral("C3"), QStringLiteral("G1"));
        Equivalencia(QStringLiteral("C3"), 0, QStringLiteral("VIEJO-3"), true);
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('100', 'Ferreteria Central'), "
            "('200', 'Electricos del Sur');"
            "INSERT INTO Iva (CodigoIva, Descripcion) VALUES ('03', 'IVA GENERAL'), ('00', 'EXENTO');"));
        FijaAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
    }
    void TearDown() override {
        FijaAhora(QDateTime());
        CatalogoPrueba::TearDown();
    }
    // Item, supplier, number, value, currency, VAT, delivery, limit date.
    QStringList cotizaciones() {
        return Filas(db(), QStringLiteral(
                               "SELECT CodigoItem, Nit, NoCotizacion, ValorCotizado, Moneda, CodigoIva, "
                               "PeriododeEntrega FROM Cotizaciones ORDER BY CodigoItem, Nit, NoCotizacion"));
    }
    QStringList bandas() {
        return Filas(
            db(), QStringLiteral("SELECT CodigoItem, Nit, NoCotizacion, IdxId, Minimo, Maximo, Descuento "
                                 "FROM CotizacionesDetalle ORDER BY CodigoItem, Nit, NoCotizacion, IdxId"));
    }
    // A quotation with its bands (minimum, maximum, discount each).
    void Cotizacion(const QString& item, const QString& nit, const QString& numero, double valor,
                    const QList<QList<double>>& bandas = {}, bool autorizado = false) {
        db().ejecuta(
            QStringLiteral("INSERT INTO Cotizaciones (CodigoItem, Nit, NoCotizacion, ValorCotizado, Moneda, "
                           "Fecha, CodigoIva, FechaLimite, PeriododeEntrega, Autorizado) "
                           "VALUES (?, ?, ?, ?, 'PESOS', ?, '03', ?, 8, ?)"),
            {item, nit, numero, valor, Ahora(), Ahora().addDays(30), autorizado ? 1 : 0});
        for (int i = 0; i < bandas.size(); ++i)
            db().ejecuta(
                QStringLiteral("INSERT INTO CotizacionesDetalle (CodigoItem, Nit, NoCotizacion, IdxId, "
                               "Minimo, Maximo, Descuento) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {item, nit, numero, i, bandas[i][0], bandas[i][1], bandas[i][2]});
    }
    // Today's date as the number box writes it for an empty number.
    static QString NumeroDeHoy() { return QLocale().toString(Hoy(), QLocale::ShortFormat); }
};

}  // namespace korva::prueba
