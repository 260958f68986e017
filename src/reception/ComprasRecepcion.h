#pragma once
// "Recepción Orden de Compra ": the warehouse records what arrives against an
// authorised purchase order under the supplier's invoice. The navigation keys
// walk the orders; the invoice typed under the order brings up its stored
// reception, or the order's lines with what is pending for a new one. The
// save writes the reception, its lines and marks the order received.

#include <QPushButton>

#include "patterns/VentanaDocumento.h"
#include "reception/RecepcionStore.h"

namespace korva {

class ComprasRecepcion : public VentanaDocumento {
    Q_OBJECT
  public:
    ComprasRecepcion();

    // Header fields (index in the declaration) and grid columns.
    enum Encabezado {
        kFactura = 0,
        kProveedor,
        kLlegada,
        kFleteProveedor,
        kTercero,
        kFleteTercero,
        kOtros,
        kObs
    };
    enum ColumnaGrilla { kItem = 0, kBodega = 1, kPedido = 2, kRecibido = 3, kEste = 4 };
    static constexpr int kUltimaLinea = 100;

    RecepcionStore& recepciones() const { return static_cast<RecepcionStore&>(store()); }
    // Whether the window stands on a new reception (no stored row yet).
    bool RecepcionNueva() const;

    QPushButton* SSCommand1 = nullptr;  // "Actualizar"
    QPushButton* SSCommand2 = nullptr;  // "Equivalencias"

  protected:
    void LoadValores() override;
    void MuestraInicial() override;
    void AlMostrar(const DocumentoMostrado& d) override;
    void CampoDejado(int i) override;
    void CampoLineaDejado(int f, int i) override;
    bool RevisaNumero(const QString& texto) override;
    bool RevisaGrabar() override;
    bool Grabable() const override;
    void DescartaCambios() override;
    std::optional<ItemBodega> BuscaItemFila(const QString& item) const override;
    QVariant ValorOculto(int fila, const QString& columna) const override;
    QString FuenteBrowse(int i, int* tipo) const override;

    void Graba() override;
    void Borra() override;
    void Navega(const QString& clave) override;
    void Foto() override;
    void Imprime() override;

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    qint64 numeroOrden() const;
    // The order number box left: another order that may be received (an
    // empty box is order 0) asks first about the edits of the reception
    // shown; the order shown, or one missing or refused, asks nothing and
    // keeps them; either way the order is checked.
    void dejaOrden();
    // Whether the order number typed is the one shown; otherwise it is
    // settled as leaving its box does (true: the caller stops).
    bool AsientaOrden();
    // The invoice box left: the stored reception of order and invoice, or a new one.
    void dejaFactura();
    // Whether the order and invoice typed are the reception shown; otherwise
    // they are settled as leaving their boxes does (false: the caller stops).
    bool Asentado();
    void MuestraRechazo(const RechazoRecepcion& r);
    // Whether row `i` receives more than the grid shows pending for it.
    bool ExcedePendiente(int i) const;
    // A save refused for the quantities of some rows: what was typed stays
    // (rows typed by hand, quantities, the header); the order lines' rows
    // show what the order's other invoices hold now, a quantity the window
    // proposed becomes what is pending now; every row concerned is marked
    // with the refusal, the hint and the focus at the first.
    void MuestraCantidadRechazada(const RechazoRecepcion& r);
    // The refusal beside row `i`'s "Este Pedido" (its tool tip, in red), or
    // none; every row's mark goes when the grid is filled again.
    void MarcaRechazo(int i, const QString& texto);
    void QuitaMarcas();
    void AjustaTercero();
    // "Actualizar": posts the reception shown, stored as shown.
    void Actualiza();
    // Whether the freight and other-cost boxes hold what is stored (the
    // posting spreads the stored amounts).
    bool MontosComoGuardados();
    // The arrival notice of the printed lines to their requesters.
    void AnunciaLlegada();
    void RevisaTrm();
    // The arrival date proposed as this moment: no edit of the user's.
    void ProponeLlegada();
    // "Grabar" back as the reception shown has it, once the invoice box
    // that disabled it is left on that reception.
    void grabarComoMostrado();

    // A navigation key moves the focus itself: the invoice box it leaves
    // is not the user's to check (the order shown has no invoice yet).
    bool navegando_ = false;
    // The order number box's leaving runs: the focus moves it makes are not
    // the user's.
    bool dejandoOrden_ = false;
};

}  // namespace korva
