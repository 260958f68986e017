#pragma once
// "Autorizaciones Salidas de Almacén": the authoriser's tree of his
// requesters' "IN" vouchers within his issue ceiling. Approving a voucher
// releases it to the warehouse at once, cutting the lines the stock cannot
// serve; for a login of level 0 those shortages are listed below the tree,
// where they can be taken off their voucher ("Borra Item") or become
// purchase requisitions for the requester ("Crear Requisición"). The model
// member of the authorisation-tree pattern; its statements are the
// LiberacionVale's.

#include "issues/LiberacionVale.h"
#include "patterns/VentanaAutorizacion.h"

class QTreeWidget;

namespace korva {

class Autoriza : public VentanaAutorizacion {
    Q_OBJECT
  public:
    Autoriza();
    ~Autoriza() override;

    // The shortage list's columns.
    enum Columna { kCodigo = 0, kDescripcion, kCantidad, kNumeroDoc, kOtrasRequisiciones, kEnCompras };

    QWidget* Faltantes = nullptr;  // the lower part, out of sight until a shortage is listed
    QTreeWidget* ListView1 = nullptr;
    QGroupBox* SSFrame2 = nullptr;
    QPushButton* Osalidar = nullptr;
    QPushButton* oborraitem = nullptr;
    QPushButton* oreq = nullptr;

  protected:
    Consulta Pendientes() override;
    Desenlace Aprueba(const DocumentoNodo& d) override;
    bool Pendiente(const DocumentoNodo& d) override;
    Desenlace Anula(const DocumentoNodo& d) override;

  private:
    void listaFaltantes(const QList<Faltante>& faltantes);
    Faltante fila(int i) const;
    void borraItem();
    void creaRequisicion();

    LiberacionVale liberacion_;
};

}  // namespace korva
