#pragma once
// "Traslados por Entradas": entries of items into warehouses without a
// purchase order (kind TE), typed or imported from a transfer-out voucher,
// in 50 rows. Entered "IN", posted with "Actualizar Entrada" at weighted
// average cost, annulled with "Borrar" while "IN". A member of the document
// window pattern; its statements are its store's and the posting engine's.

#include "adjustments/TrasladoStore.h"
#include "patterns/VentanaDocumento.h"

namespace korva {

class TrasladosEntrada : public VentanaDocumento {
    Q_OBJECT
  public:
    TrasladosEntrada();

    // Grid columns.
    enum Columna { kItem = 0, kBodega = 1, kCantidad = 2, kValor = 3 };
    static constexpr int kUltimaLinea = 49;

    QPushButton* SSCommand1 = nullptr;  // "ImportarTRS"
    QPushButton* SSCommand3 = nullptr;  // "Actualizar Entrada"

    // "Actualizar Entrada".
    void ActualizaEntrada();
    // "ImportarTRS": a delivered transfer-out voucher chosen in the lookup
    // fills the first rows (item, warehouse, quantity, value).
    void ImportaVale();

  protected:
    qint64 CreaDocumento() override;
    void AlMostrar(const DocumentoMostrado& d) override;
    bool RevisaGrabar() override;
    void Imprime() override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    TrasladoStore& entradas() const { return static_cast<TrasladoStore&>(store()); }
};

}  // namespace korva
