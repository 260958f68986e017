#pragma once
// The logged-in user replaces his own password: typed twice, stored as a
// salted hash.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace korva {

class CambioClave : public QWidget {
    Q_OBJECT
  public:
    CambioClave();

    QLineEdit* Text1 = nullptr;       // "Clave Nueva"
    QLineEdit* Text2 = nullptr;       // "Confirmación", 8 characters
    QPushButton* Command1 = nullptr;  // "Ejecutar"
    QPushButton* Command2 = nullptr;  // "Salida"

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void ejecuta();
};

}  // namespace korva
