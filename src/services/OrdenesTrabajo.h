#pragma once
// "Orden de Servicio": a buyer orders an outside service on an authorised
// service requisition from the supplier whose live quotation wins; the order
// is then authorised ("Autorizar OS"), and closed ("Cerrar O.S.", with its
// associated document) or rejected ("Rechazar") by the next "Grabar". A
// member of the document window pattern without lines; its statements are
// the OrdenesTrabajoStore's.
//
// The program-wide `ModoOT` says how a save treats the order: 1 (the main
// menu) or 0 creation, 2 close, 3 reject. Close and reject hold only for the
// order on which their button was pressed: the mode goes back to what it was
// after that order's save, when another order is shown and when the window
// closes.

#include "services/OrdenesTrabajoStore.h"
#include "services/VentanaServicio.h"

class QGroupBox;
class QRadioButton;
class QTreeWidget;

namespace korva {

class OrdenesTrabajo : public VentanaServicio {
    Q_OBJECT
  public:
    OrdenesTrabajo();
    ~OrdenesTrabajo() override;

    QPushButton* SSCommand3 = nullptr;  // "Autorizar OS"
    QPushButton* Command1 = nullptr;    // "Cerrar O.S."
    QPushButton* Command2 = nullptr;    // "Rechazar"
    QComboBox* Combo1 = nullptr;        // order type, from the settings section [OT]
    QComboBox* Combo2 = nullptr;        // "Req. O.S.": each entry keeps its requisition number as data
    QComboBox* MemVar_2 = nullptr;      // "Proveedor": each entry keeps its supplier and quotation as data
    QComboBox* Combo3 = nullptr;        // the state filter
    QGroupBox* SSFrame1 = nullptr;
    QRadioButton* SSOption1 = nullptr;  // "Todas"
    QRadioButton* SSOption2 = nullptr;  // "Abiertas"
    QRadioButton* SSOption3 = nullptr;  // "Cerradas"
    QRadioButton* SSOption4 = nullptr;  // "Autorizadas"
    QTreeWidget* ListView1 = nullptr;
    QLabel* xEst = nullptr;   // the state word
    QMenu* omenut = nullptr;  // "OT Interna", "OT Externa"

    // Refills the order list under the option chosen and the visibility filter.
    void ListaOrdenes();
    // Proposes the order's value from the chosen supplier's quotation.
    void DetalleCotizacion();

  protected:
    void MuestraInicial() override;
    qint64 CreaDocumento() override;
    void AlMostrar(const DocumentoMostrado& d) override;
    void CampoDejado(int i) override;
    bool RevisaGrabar() override;
    void CompletaEncabezado(QVariantMap* valores) override;
    void Graba() override;
    void Borra() override;
    void Imprime() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    OrdenesTrabajoStore& ordenes() const { return static_cast<OrdenesTrabajoStore&>(store()); }
    // Whether a close or a rejection is pending for the shown order.
    bool ModoPendiente() const;
    void RestauraModo();
    void PreparaCierre(int modo);
    void CargaRequisiciones(const DocumentoMostrado& d);
    void EligeRequisicion();
    // Copies a requisition's destination, reference, description and supervisor into the order.
    void CopiaRequisicion(const RequisicionOS& r);
    // Puts requisition `n` back into the requisition list's text (added when missing).
    void PonRequisicion(qint64 n);
    // The supplier list with the live quotations of requisition `n`; their count.
    QList<CotizacionViva> LlenaProveedores(qint64 n);
    void PonProveedor(const QString& nit);
    qint64 RequisicionElegida() const;
    QString NitElegido() const;
    void NombreRelacionado(int i);
    void ImprimeOrden(int i);

    qint64 elegida_ = 0;           // the requisition the fields were last filled from
    qint64 preguntada_ = 0;        // the new requisition whose change was confirmed
    qint64 ordenModo_ = 0;         // the order a close or a rejection was prepared on
    qint32 modoPrevio_ = 0;        // the mode before it
    bool nuevoPendiente_ = false;  // "Nuevo" made an order not yet saved
    qint64 porMostrar_ = 0;        // the order "Nuevo" just made
};

}  // namespace korva
