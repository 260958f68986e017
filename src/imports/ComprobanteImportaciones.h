#pragma once
// "Comprobante Importaciones": writes the import payment voucher file
// "ALR01.TXT" into the report folder from the pending payment requests, and
// with "Cerrar Documentos" ticked marks those written as processed.

#include <QMainWindow>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace korva {

class ComprobanteImportaciones : public QMainWindow {
    Q_OBJECT
  public:
    ComprobanteImportaciones();

    QDateEdit* xFecPro = nullptr;     // "Fecha Comprobante"
    QLineEdit* xNumCom = nullptr;     // "Número Comprobante", shown only
    QCheckBox* irClose = nullptr;     // "Cerrar Documentos"
    QPushButton* Command1 = nullptr;  // "Procesar"
    QPushButton* Command2 = nullptr;  // "Salir"

    void Procesar();

  protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace korva
