#pragma once
// "Destinos": what issues are charged to, cost centres and machines, one at a
// time (a code-table window). When the system works with the maintenance
// system, a machine's code is checked against that system's machines.

#include <memory>

#include "patterns/VentanaTablaCodigos.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;

namespace korva {

class BaseMantenimiento;

class Destinos : public VentanaTablaCodigos {
    Q_OBJECT
  public:
    Destinos();
    ~Destinos() override;

    QComboBox* Combo2 = nullptr;
    QGroupBox* SSFrame1 = nullptr;  // "KORVA MP": the machine
    QLineEdit* xCodKORVA = nullptr;
    QLabel* Label4 = nullptr;  // the machine's description
    QLabel* Label5 = nullptr;
    QMenu* m = nullptr;  // the print menu: "TODOS", "CC", "MQ"

    bool asociada() const { return asociada_; }

  protected:
    void PrimeraActivacion() override;
    void AlMostrar(const QSqlRecord& fila) override;
    bool PreparaGrabacion(QVariantMap& valores) override;
    bool TeclaCampo(int i, int tecla, Qt::KeyboardModifiers mods) override;
    void Imprimir() override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    // Shows the machine's description; false (with the hint and the focus in
    // the machine box) for a code the maintenance system does not have.
    bool revisaMaquina();
    void imprime(const QString& tipo);

    bool asociada_ = false;
    std::unique_ptr<BaseMantenimiento> mantenimiento_;
};

}  // namespace korva
