#pragma once
// "Cotizaciones": a supplier's quotation of one item (price, currency, VAT,
// dates, delivery days) with up to six quantity discount bands, keyed by
// item, supplier and the supplier's quotation number; a line-grid window
// whose header key the user types. "Cargar Cotización" loads a supplier's
// quotation file for many items at once.

#include <QString>

#include "patterns/VentanaLineas.h"

class QComboBox;
class QPushButton;

namespace korva {

class Cotizaciones : public VentanaLineas {
    Q_OBJECT
  public:
    Cotizaciones();

    // What the placement window reads back once the quotation window closed:
    // the supplier and the quotation number the boxes held.
    struct Devolucion {
        QString nit;
        QString numero;
    };
    // The placement window's call: the window modal, pre-filled with the item
    // (kept as given), the supplier and the number; returns when it closes.
    static Devolucion DesdeColocacion(const QString& item, const QString& nit, const QString& numero);

    QComboBox* Combo2 = nullptr;      // filter: "TODAS", "AUTORIZADAS", "SIN AUTORIZAR"
    QPushButton* Command1 = nullptr;  // "Cargar Cotización"

    void EjecutaAccion(const QString& clave) override;

  protected:
    void PrimeraActivacion() override;
    void preparaClave() override;
    void alEntrar(int c) override;
    void alDejar(int c) override;
    bool claveNoEncontrada() override;
    bool revisaGrabar() override;
    void BorraRegistro() override;
    Filtro filtroNavegacion() const override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void CargaCotizacion();
    void permiteGrabar();
    QLineEdit* caja(const char* nombre) const;

    QString filtro_;
    Devolucion* devolucion_ = nullptr;
};

}  // namespace korva
