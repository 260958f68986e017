#pragma once
// "Solicitud de Pago": the payment requests that charge an import's costs,
// each line an amount under a payment concept. A member of the document
// window pattern with a grid of 21 rows; "Borrar" deletes a request with its
// lines while the profile's rights allow it, whatever its state.

#include "imports/PagosStore.h"
#include "patterns/VentanaDocumento.h"

class QComboBox;

namespace korva {

class Pagos : public VentanaDocumento {
    Q_OBJECT
  public:
    Pagos();

    QComboBox* Combo1 = nullptr;  // "Tipo de Pago", from the settings list "[TIPOSPAGOS]"

  protected:
    qint64 CreaDocumento() override;
    void AlMostrar(const DocumentoMostrado& d) override;
    void CampoDejado(int i) override;
    void CompletaEncabezado(QVariantMap* valores) override;
    void Imprime() override;

  private:
    PagosStore& pagos() const { return static_cast<PagosStore&>(store()); }
};

}  // namespace korva
