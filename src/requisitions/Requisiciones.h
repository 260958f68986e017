#pragma once
// "Requisiciones": where a requester asks for purchases. A member of the
// document window pattern with a 101-row grid that shows beside each line
// the main warehouse's stock and available quantity, the item's other open
// requisitions and orders and the line's status. Lines that left "IN" belong
// to authorisation and purchasing: their rows take no typing and do not
// move. An authorised requisition leaves as a pair of exchange files
// ("Exportar") and another comes in from one ("Importar").

#include <memory>

#include "patterns/VentanaDocumento.h"
#include "requisitions/RequisicionesStore.h"

class QCheckBox;
class QMenu;

namespace korva {

class BaseMantenimiento;

class Requisiciones : public VentanaDocumento {
    Q_OBJECT
  public:
    Requisiciones();
    ~Requisiciones() override;

    // Grid columns.
    enum Columna {
        kItem = 0,
        kExistencia = 1,
        kCantidad = 2,
        kEnRQ = 3,
        kEnCO = 4,
        kEstadoRq = 5,
        kObservacion = 6
    };
    static constexpr int kUltimaLinea = RequisicionesStore::kUltimaLinea;

    QLabel* Label8 = nullptr;           // the requisition's user
    QLabel* Label9 = nullptr;           // the work order's description
    QLabel* Label12 = nullptr;          // "ANULADO"
    QPushButton* SSCommand2 = nullptr;  // "Importar"
    QPushButton* SSCommand3 = nullptr;  // "Exportar"

    // The quantity of a grid row, as leaving its field checks it.
    void RevisaCantidad(int i);
    void Exportar();
    void Importar();
    // Whether the header or the grid differ from the requisition as stored.
    bool HayCambios();

  protected:
    qint64 CreaDocumento() override;
    void AlMostrar(const DocumentoMostrado& d) override;
    void CampoDejado(int i) override;
    void CampoLineaDejado(int f, int i) override;
    bool RevisaGrabar() override;
    void LineasCreadas() override;
    // The catalogue's item; its stock, and what other requisitions and
    // orders hold of it.
    std::optional<ItemBodega> BuscaItemFila(const QString& item) const override;
    void Figuras(int i) override;
    void LimpiaFiguras(int i) override;
    void Imprime() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void Graba() override;
    void Browse() override;
    // The shown requisition may be changed by this login: its owner or a
    // holder of "PuedeVerRQ".
    bool PuedeCambiar() const override;

  private:
    // Header fields, in tab order.
    enum Encabezado {
        kPrioridad = 0,
        kFecha = 1,
        kDestino = 2,
        kTipoDocumento = 3,
        kDocumentoDos = 4,
        kTipoRq = 5,
        kAutoriza = 6,
        kObservaciones = 7
    };
    RequisicionesStore& rqs() const { return static_cast<RequisicionesStore&>(store()); }
    void revisaDestino();
    void revisaSegundoDocumento();
    void muestraAnulacion();

    QString MaquinaDestino;
};

}  // namespace korva
