#pragma once
// "Importaciones - General": the import orders. A member of the document
// window pattern without lines: one purchase order bought abroad with its
// exchange rate, payment form, customs agent, shipment dates, waybill and
// declaration. "Liquidar Pedido" shows while the import is in process; the
// "PEDIDO LIQUIDADO" mark and the dispatch lists once it is past it.

#include "imports/ImportacionesStore.h"
#include "patterns/VentanaDocumento.h"

class QLabel;
class QPushButton;

namespace korva {

class Importaciones : public VentanaDocumento {
    Q_OBJECT
  public:
    Importaciones();

    QPushButton* Command2 = nullptr;  // "Liquidar Pedido"
    QPushButton* Command3 = nullptr;  // "Lista de Despachos"
    QLabel* xPl = nullptr;            // "PEDIDO LIQUIDADO"

    // "Lista de Despachos": the dispatch lists of the import shown.
    void ListaDeDespachos();
    // "Liquidar Pedido": the import shown, as stored, liquidated at the rate
    // in its box (the payment requests' costs into its order).
    void Liquida();

  protected:
    qint64 CreaDocumento() override;
    void AlMostrar(const DocumentoMostrado& d) override;
    void CampoDejado(int i) override;
    void Imprime() override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    ImportacionesStore& importaciones() const { return static_cast<ImportacionesStore&>(store()); }
};

}  // namespace korva
