#pragma once
// "Catálago ": the item master, one item at a time (a code-table window).
// Beside the fields it lists the item's stock per warehouse and its
// equivalent codes; a double click on the code pops up the stock of the
// equivalent items, from which the user jumps to one of them.

#include "patterns/VentanaTablaCodigos.h"

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace korva {

struct CodigoDescripcion;

class Catalogo : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    Catalogo();

    // Fills ListView1 (stock per warehouse) and ListView2 (equivalent codes)
    // for the code in MemVar_1. A query that fails is shown; its list stays empty.
    void CargaExistencias();
    void CargaEquivalencias();
    // The pop-up of equivalent codes with their stock, at the mouse.
    void MuestraPopup();
    // A line of the pop-up chosen: its code is typed into MemVar_1.
    void EligeEquivalencia(QAction* linea);

    bool BuscaClave() override;

    QTreeWidget* ListView1 = nullptr;
    QTreeWidget* ListView2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;  // "Equivalencias"
    QPushButton* Command2 = nullptr;  // "Ubicación"
    QLabel* Label4 = nullptr;         // Usuario
    QLabel* Label6 = nullptr;         // HoraUsuario
    QLabel* Label19 = nullptr;        // "CÓDIGO NO LOCALIZADO"
    QMenu* ePop = nullptr;

  protected:
    void PrimeraActivacion() override;
    void AlMostrar(const QSqlRecord& fila) override;
    bool PreparaGrabacion(QVariantMap& valores) override;
    void GrabaDetalle(const QVariantList& clave) override;
    void BorraDetalle(const QVariantList& clave) override;
    void CampoDejado(int i) override;
    QString FiltroNavegacion() const override;
    QVariantList ValoresFiltro() const override;
    void AlNavegar() override;
    void Foto() override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    QComboBox* actividades() const;
    void llena(QComboBox* lista, QList<CodigoDescripcion> (*fuente)(), int ancho, const QString& separador);
    QString codigoActividad() const;
    void cargaListas();
    void filtra(int entrada);

    QString filtro_;  // the accounting group of the filter; "" all
};

}  // namespace korva
