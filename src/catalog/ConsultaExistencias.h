#pragma once
// "Consultas Existencias": for one item in one warehouse, the stock now and
// what of it is free, where it lies, what is ordered, requested and promised,
// its equivalent codes and its latest posted movements. It only reads.

#include <QWidget>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace korva {

class Consulta;

class ConsultaExistencias : public QWidget {
    Q_OBJECT
  public:
    ConsultaExistencias();

    QTabWidget* SSTab1 = nullptr;
    QGroupBox* SSFrame1 = nullptr;
    QGroupBox* SSFrame2 = nullptr;     // "Equivalencias"
    QLineEdit* Text1 = nullptr;        // item code
    QLabel* Label6 = nullptr;          // item description
    QLabel* Label2 = nullptr;          // "NO EXISTE"
    QLineEdit* Text8 = nullptr;        // warehouse code
    QLabel* Label5 = nullptr;          // warehouse description
    QLineEdit* Text2 = nullptr;        // "Descripción"
    QLineEdit* Text3 = nullptr;        // "Existencias"
    QLineEdit* Text4 = nullptr;        // "Disponibles"
    QLineEdit* Text5 = nullptr;        // "Ubicación"
    QLineEdit* Text6 = nullptr;        // "En Compras"
    QLineEdit* Text7 = nullptr;        // "En Requisiciones"
    QLabel* xApartados = nullptr;      // vouchers holding the item in the warehouse
    QTreeWidget* ListView6 = nullptr;  // equivalences
    QTreeWidget* ListView1 = nullptr;  // issues and returns
    QTreeWidget* ListView2 = nullptr;  // entries without purchase order
    QTreeWidget* ListView3 = nullptr;  // receptions ("ListView3(0)")
    QTreeWidget* ListView4 = nullptr;  // adjustments
    QTreeWidget* ListView5 = nullptr;  // warehouse transfers
    QLabel* Label7 = nullptr;          // item description on tabs 1 to 5
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QPushButton* SSCommand2 = nullptr;  // "Ejecutar"
    QPushButton* SSCommand1 = nullptr;  // "Salir"
    QMenu* ePop = nullptr;              // equivalents with their stock, entries "eQ(i)"

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void EntradaItem();
    void ConsultaBodega();
    void MuestraPopup();
    void EligeEquivalente(QAction* a);
    // Empties figures, lists and (with `bodega`) the warehouse name, and shows
    // "NO EXISTE".
    void NoExiste(bool bodega);
    void LimpiaFiguras();
    void MuestraDescripcion(const QString& texto);
    void MuestraError(const QString& texto);

    bool ocupado_ = false;  // a handler is running: focus changes it makes run nothing
};

}  // namespace korva
