#pragma once
// "Contrato Compras Por Demanda": the purchase-by-demand contracts. A
// contract names a supplier, a warehouse and a period, and in 50 rows the
// items the supplier delivers under it with a ceiling quantity and a unit
// value; vouchers of type "CD" draw on it once it is authorised. Entered in
// state 0, authorised to 1 with "Autorizar Contrato" by a holder of
// "PuedeActOCD"; an entered contract may be deleted. A member of the document
// window pattern; its statements are the ContratosStore's.

#include "patterns/VentanaDocumento.h"
#include "purchasing/ContratosStore.h"

class QGroupBox;
class QRadioButton;

namespace korva {

class ComprasPorDemanda : public VentanaDocumento {
    Q_OBJECT
  public:
    ComprasPorDemanda();

    // Header fields after the number.
    enum Encabezado {
        kFecha = 0,
        kBodega = 1,
        kProveedor = 2,
        kNumeroInterno = 3,
        kInicio = 4,
        kFin = 5,
        kObservaciones = 6
    };
    // Grid columns.
    enum Columna { kItem = 0, kCantidad = 1, kValor = 2 };
    static constexpr int kUltimaLinea = 49;

    QGroupBox* Frame1 = nullptr;        // "Tipo de Demanda"
    QRadioButton* Option1 = nullptr;    // "Por Todo el Contrato"
    QRadioButton* Option2 = nullptr;    // "Mensual"
    QPushButton* SSCommand3 = nullptr;  // "Autorizar Contrato"
    QLabel* SubLabel8 = nullptr;        // the supplier's name

  protected:
    qint64 CreaDocumento() override;
    void AlMostrar(const DocumentoMostrado& d) override;
    void CampoDejado(int i) override;
    void CampoLineaDejado(int f, int i) override;
    bool RevisaGrabar() override;
    void CompletaEncabezado(QVariantMap* valores) override;
    bool RevisaNumero(const QString& texto) override;
    std::optional<ItemBodega> BuscaItemFila(const QString& item) const override;
    void DespuesDeAnular(const DocumentoMostrado& d) override;
    void Imprime() override;

  private:
    ContratosStore& contratos() const { return static_cast<ContratosStore&>(store()); }
    void ponBodega(const QString& codigo);
};

}  // namespace korva
