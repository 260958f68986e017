#pragma once
// "Vales en  Lotes": vouchers (and, on request, purchase requisitions) from a
// batch file of material requests. The file is read whole and checked before
// anything is written; rejected records are named and left out, and the
// accepted ones become documents in one transaction once the user confirms.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace korva {

class ValesBack : public QDialog {
    Q_OBJECT
  public:
    explicit ValesBack(QWidget* padre = nullptr);

    QGroupBox* Frame1 = nullptr;  // "Archivo Plano"
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // "Buscar"
    QPushButton* Command4 = nullptr;  // "Vista Previa"
    QComboBox* Combo1 = nullptr;      // voucher type
    QComboBox* Combo2 = nullptr;      // warehouse
    QCheckBox* Check1 = nullptr;      // "Crear Requisición"
    QComboBox* Combo3 = nullptr;      // requisition destination
    QProgressBar* Prog1 = nullptr;
    QPushButton* Command3 = nullptr;  // "Procesar"
    QPushButton* Command2 = nullptr;  // "Salir"

    void Buscar();
    void VistaPrevia();
    void Procesar();

  private:
    void carga();
};

}  // namespace korva
