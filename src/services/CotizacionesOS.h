#pragma once
// "Cotizaciones Orden de Servicio": the quotations suppliers give for a
// service requisition (value, currency, VAT, dates, delivery days) with up to
// six quantity bands and their discounts, keyed by requisition, supplier and
// the supplier's quotation number. A line-grid window whose key is typed;
// the service order window reads what it stores.

#include <QString>

#include "patterns/VentanaLineas.h"

class QToolButton;

namespace korva {

class CotizacionesOS : public VentanaLineas {
    Q_OBJECT
  public:
    CotizacionesOS();

    QToolButton* Image1 = nullptr;  // the requisition's quotations

    void EjecutaAccion(const QString& clave) override;

  protected:
    void PrimeraActivacion() override;
    void preparaClave() override;
    void alEntrar(int c) override;
    void alDejar(int c) override;
    void AlMostrar(const QSqlRecord& fila) override;
    bool claveNoEncontrada() override;
    void BorraRegistro() override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    // The checks of leaving the requisition field; false (hint shown, cursor
    // back) when the requisition may not be quoted.
    bool revisaRequisicion(bool avisaNoHallada);
    // What leaving the key and VAT fields does, run by "Grabar" for a field
    // edited and not left; false when the save must wait.
    bool asientaCampos();
    void Grabar(bool habilitado);
    void navegaSiHay(const QString& clave);
    void ListaCotizaciones();
    QLineEdit* caja(const char* nombre) const;

    bool ivaPendiente_ = false;  // the VAT code was edited since it was last checked
};

}  // namespace korva
