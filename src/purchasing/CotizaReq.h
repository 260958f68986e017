#pragma once
// "Cotiza Requisiciones": the suppliers asked to quote for a requisition. The
// grid shows the requisition's stored list, or (nothing stored yet) a
// proposal of the active suppliers serving its items' activities; "Grabar"
// stores it (never removing a supplier taken off the grid) and "Imprimir"
// prints one request per ticked stored supplier. A member of the line-grid
// pattern whose lines are identified by supplier.

#include "patterns/VentanaLineas.h"
#include "purchasing/CotizaReqStore.h"

class QLabel;

namespace korva {

class CotizaReq : public VentanaLineas {
    Q_OBJECT
  public:
    CotizaReq();

    QLabel* SubLabel2 = nullptr;  // the destination's description

    void EjecutaAccion(const QString& clave) override;

  protected:
    void PrimeraActivacion() override;
    void AlMostrar(const QSqlRecord& fila) override;
    bool claveNoEncontrada() override;
    std::optional<Lineas> propuesta() override;
    void BorraRegistro() override;
    void despuesDeBorrar() override;
    void Imprime() override;

  private:
    std::optional<qint64> requisicion() const;
    CotizaReqStore store_;
};

}  // namespace korva
