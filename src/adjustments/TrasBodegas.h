#pragma once
// "Traslados entre Bodegas": transfers of items from an origin warehouse to a
// destination, in 50 rows. Entered "IN", posted with "Actualizar" (the
// destination's weighted average cost), annulled with "Borrar" while "IN".
// A member of the document window pattern; its statements are its store's
// and the posting engine's.

#include "adjustments/TrasladoStore.h"
#include "patterns/VentanaDocumento.h"

namespace korva {

class TrasBodegas : public VentanaDocumento {
    Q_OBJECT
  public:
    TrasBodegas();

    // Grid columns.
    enum Columna { kItem = 0, kExistencia = 1, kCantidad = 2, kValor = 3 };
    static constexpr int kUltimaLinea = 49;

    QComboBox* Combo1 = nullptr;        // "Bodega Origen"
    QComboBox* Combo2 = nullptr;        // "Bodega Destino"
    QPushButton* SSCommand3 = nullptr;  // "Actualizar"

    // "Actualizar".
    void Actualiza();

  protected:
    qint64 CreaDocumento() override;
    void AlMostrar(const DocumentoMostrado& d) override;
    void CampoLineaDejado(int f, int i) override;
    bool RevisaGrabar() override;
    void Imprime() override;
    void CompletaEncabezado(QVariantMap* valores) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // The item in the origin; its stock and cost there.
    std::optional<ItemBodega> BuscaItemFila(const QString& item) const override;
    void Figuras(int i) override;
    // "Foto" has no action here.
    void Foto() override {}

  private:
    TrasladoStore& traslados() const { return static_cast<TrasladoStore&>(store()); }
    QString origen() const;
    QString destino() const;
    // A pair of warehouses is two different ones (false with the hint).
    bool revisaPar(const QString& origen, const QString& destino);
    // The item of row i must be in the destination too.
    void revisaDestino(int i);
    void revisaCantidad(int i);
    // Up, Down and Enter through the header's last field and the two lists.
    bool teclaListas(QObject* o, int tecla);
};

}  // namespace korva
