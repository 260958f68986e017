#pragma once
// "Movimientos Almacén": the voucher window, where a requester enters an
// issue ("VS"), return ("DV") or transfer-out ("TS") voucher with its lines,
// and a holder of the right "Autoriza" releases it to the warehouse. A member
// of the document window pattern; its statements are the ValesStore's.

#include <QPointer>
#include <memory>

#include "issues/ValesStore.h"
#include "patterns/VentanaDocumento.h"
#include "stock/ContratoVale.h"

class QCheckBox;
class QMenu;

namespace korva {

class BaseMantenimiento;

class Vales : public VentanaDocumento {
    Q_OBJECT
  public:
    Vales();
    ~Vales() override;

    // The voucher type the window works with ("VS", "DV", "TS"): the
    // navigation filter, the title, the carrier button and "Nuevo".
    QString Transaccion() const { return tipo_; }
    // Chosen again from the menu with another type: the window takes it.
    void TomaTipo(const QString& tipo);

    // Grid columns.
    enum Columna { kItem = 0, kBodega = 1, kExistencias = 2, kDisponibles = 3, kCantidad = 4 };
    static constexpr int kUltimaLinea = 100;

    QLabel* Label7 = nullptr;           // title of the voucher type
    QLabel* Label9 = nullptr;           // the work order's description or the contract's remark
    QPushButton* SSCommand3 = nullptr;  // "Autorizar Salida"
    QPushButton* SSCommand1 = nullptr;  // "Datos del Transportador"

    // The quantity of a grid row, as leaving its field checks it.
    void RevisaCantidad(int i);

  protected:
    Filtro FiltroPropio() const override;
    qint64 CreaDocumento() override;
    void AlMostrar(const DocumentoMostrado& d) override;
    void CampoDejado(int i) override;
    void CampoLineaDejado(int f, int i) override;
    bool RevisaGrabar() override;
    void DespuesDeAnular(const DocumentoMostrado& d) override;
    void Imprime() override;
    QString FuenteBrowse(int i, int* tipo) const override;
    // Stock and available figures of a row from its item and warehouse (a
    // contract voucher: contracted and remaining).
    void Figuras(int i) override;

  private:
    ValesStore& vales() const { return static_cast<ValesStore&>(store()); }
    void revisaFecha();
    void revisaDestino();
    void revisaSegundoDocumento();
    double disponible(int i) const;
    QString tipoMostrado() const;
    void revisaContrato(int i);
    void ponTitulo(const QString& tipo);
    // ---- a voucher drawn on a purchase-by-demand contract
    std::optional<ContratoVale> contrato() const;
    // What the item of row i has drawn from the contract, the voucher counted
    // as it will stand once saved (its grid's other rows of the item).
    double consumoContrato(const ContratoVale& c, int i) const;
    void datosTransportador();

    QString tipo_;
    QString xMaquinaDestino;
    bool OTRequerida = false;
};

// The voucher window as the menu opens it: made with `TransaccionVale`, or,
// when it is open already, taking that type now.
QWidget* AbreVales();

}  // namespace korva
