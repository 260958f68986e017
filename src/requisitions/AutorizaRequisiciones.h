#pragma once
// "Autoriza Requisiciones": the requisition lines waiting for the logged-in
// authoriser, as a tree of requesters, destinations, requisitions and lines,
// with the quotations held for each line's item (live or expired). A line,
// or every line shown of its requisition, is authorised ("AU") or rejected
// ("AN", reason logged under "RQ") from the popup of a line node. The
// authoriser list narrows the tree to the requisitions naming one
// authoriser; the main window's reminder sets it to the login in upper case.

#include "comun/AutorizaPendientes.h"
#include "patterns/VentanaAutorizacion.h"
#include "requisitions/AutorizaRequisicionesStore.h"

class QComboBox;

namespace korva {

class AutorizaRequisiciones : public VentanaAutorizacion, public AutorizaPendientes {
    Q_OBJECT
  public:
    AutorizaRequisiciones();
    ~AutorizaRequisiciones() override;

    // Names `autorizador` in `Combo1` and rebuilds the tree for him.
    void MuestraPendientesDe(const QString& autorizador) override;

    QComboBox* Combo1 = nullptr;      // the authoriser filter, "TODOS" for none
    QTreeWidget* oCotiza = nullptr;   // the tree
    QMenu* omenu = nullptr;           // the popup of a line node
    QPushButton* Command1 = nullptr;  // "Refrescar" (the pattern's exit button is "Command2" here)

  public slots:
    // Rebuilds the whole tree from the text of `Combo1`.
    void ArmaCotizaciones();

  protected:
    Consulta Pendientes() override;
    Consulta Subnodos() override;
    Desenlace Aprueba(const DocumentoNodo& d) override;
    bool Pendiente(const DocumentoNodo& d) override;
    Desenlace Anula(const DocumentoNodo& d) override;
    QList<Desenlace> ApruebaGrupo(const QList<DocumentoNodo>& ds) override;
    QList<Desenlace> AnulaGrupo(const QList<DocumentoNodo>& ds) override;

  private:
    // One decision on lines of one requisition, its messages shown.
    QList<Desenlace> decide(const QList<DocumentoNodo>& ds, const QString& estado);

    AutorizaRequisicionesStore store_;
    QString filtro_;  // the authoriser of the build under way
};

}  // namespace korva
