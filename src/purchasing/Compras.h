#pragma once
// "Compras": where a buyer works on the purchase orders placement created.
// A member of the document window pattern without "Nuevo": it browses the
// orders under a state filter, shows each order's state as worked out from
// its ordered and received quantities, and saves corrections of the header
// and the 101-row grid of an order not fully received. A received line keeps
// its place and item: its item box takes no typing and no row insertion or
// removal moves it.

#include "patterns/VentanaDocumento.h"
#include "purchasing/ComprasStore.h"

class QRadioButton;

namespace korva {

class Compras : public VentanaDocumento {
    Q_OBJECT
  public:
    Compras();

    // Grid columns.
    enum Columna { kItem = 0, kRequisicion, kCantidad, kDescuento, kIva, kValor, kOrigen };
    static constexpr int kUltimaLinea = ComprasStore::kUltimaLinea;
    static const QString kMasLineas;

    QRadioButton* Option1 = nullptr;  // "Nacional"
    QRadioButton* Option2 = nullptr;  // "Importado"
    QLabel* Picture1 = nullptr;       // authorised
    QLabel* Picture2 = nullptr;       // not authorised
    QLabel* Label15 = nullptr;        // beside the number: the cancellation reason
    QPushButton* Command1 = nullptr;  // "Cancelar O.C."

    // "Cancelar O.C.": each line still pending is offered for the
    // cancellation of its rest, one confirmed line at a time.
    void CancelaPendiente();
    // A click on `Label15`: the annulment's reason.
    void MuestraObservacion();

  protected:
    void AlMostrar(const DocumentoMostrado& d) override;
    void DespuesDeAnular(const DocumentoMostrado& d) override;
    void Imprime() override;
    void LineasCreadas() override;
    bool RevisaGrabar() override;
    void CompletaEncabezado(QVariantMap* valores) override;
    void Grabado(const DocumentoMostrado& d) override;
    std::optional<ItemBodega> BuscaItemFila(const QString& item) const override;
    void Graba() override;
    void Browse() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    ComprasStore& cs() const { return static_cast<ComprasStore&>(store()); }
    bool teclaLinea(int f, int i, int tecla, Qt::KeyboardModifiers mods);
    // Whether grid row i holds a received line (it never moves).
    bool recibida(int i) const { return recibidas_.contains(i); }

    QSet<int> recibidas_;
};

}  // namespace korva
