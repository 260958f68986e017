#pragma once
// "Traslado de Códigos": moves everything recorded under an obsolete item code
// to the right one, optionally leaving the old code as a replacing equivalent
// of the new one. The work is PasaMovStore's; the window asks and confirms.

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korva {

class PasaMov : public QWidget {
    Q_OBJECT
  public:
    PasaMov();

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;  // the source code
    QLabel* Label3 = nullptr;    // the source's description
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;  // the destination code
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;  // "Ejecutar"
    QPushButton* Command2 = nullptr;  // "Salir"

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void SaleFuente();
    void SaleDestino();
    void Ejecutar();
};

}  // namespace korva
