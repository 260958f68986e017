#pragma once
// "Requisición Órdenes de Servicio": a requester asks for an outside service
// (what, for which destination, who supervises it, which kind of supplier).
// A member of the document window pattern without lines; a holder of the
// right "AutorizaRQOS" authorises an entered requisition here, a superior in
// the tree `AutorizaRQOS`. Its statements are the ReqOsStore's.

#include "services/ReqOsStore.h"
#include "services/VentanaServicio.h"

namespace korva {

class ReqOs : public VentanaServicio {
    Q_OBJECT
  public:
    ReqOs();
    ~ReqOs() override;

    QPushButton* Command1 = nullptr;    // "Nuevo"
    QPushButton* SSCommand3 = nullptr;  // "Autorizar RQ OS"
    QComboBox* Combo1 = nullptr;        // "Tipo de Proveedor": each entry keeps its whole code as data
    QComboBox* Combo3 = nullptr;        // the state filter
    QLabel* Label6 = nullptr;           // "ANULADO"; a click shows the rejection's remark
    QLabel* xOs = nullptr;              // the service order that took the requisition

  protected:
    void AlMostrar(const DocumentoMostrado& d) override;
    void CampoDejado(int i) override;
    bool RevisaGrabar() override;
    void CompletaEncabezado(QVariantMap* valores) override;
    void Imprime() override;
    void Borra() override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    ReqOsStore& requisiciones() const { return static_cast<ReqOsStore&>(store()); }
    void muestraObservacion();
};

}  // namespace korva
