#pragma once
// "Comprobante IR": the month's posted receptions written as the receiving
// voucher file "ALW01.TXT" of the outside ledger, optionally marking them
// processed. Its hidden third button replays the item transactions onto the
// catalogue. The work is ComprobanteIRStore's; the window gathers the choice
// and shows the outcome.

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace korva {

class ComprobanteIR : public QWidget {
    Q_OBJECT
  public:
    ComprobanteIR();

    QGroupBox* SSFrame1 = nullptr;
    QLineEdit* xNumCom = nullptr;
    QDateEdit* xFecPro = nullptr;
    QCheckBox* irClose = nullptr;
    QPushButton* Command1 = nullptr;  // "Procesar IR"
    QPushButton* Command2 = nullptr;  // "Salir"
    QPushButton* Command3 = nullptr;  // hidden: the item transaction replay

    // The file the voucher writes: the report folder's "ALW01.TXT".
    static QString Archivo();

  private:
    void Carga();
    void ProcesarIR();
    void Replay();
};

}  // namespace korva
