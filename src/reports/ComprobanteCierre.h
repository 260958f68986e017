#pragma once
// "Comprobante Cierre": writes the closing voucher of a chosen period,
// "ALS01.TXT" in the report folder (ComprobanteCierreStore).

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace korva {

struct CuentasCierre;

class ComprobanteCierre : public QDialog {
    Q_OBJECT
  public:
    explicit ComprobanteCierre(QWidget* padre = nullptr);

    QDateEdit* xFecIni = nullptr;     // "Fecha Inicial"
    QDateEdit* xFecFin = nullptr;     // "Fecha Final"
    QLineEdit* xNumCom = nullptr;     // "Número Comprobante", shown only
    QPushButton* Command1 = nullptr;  // "Procesar "
    QPushButton* Command2 = nullptr;  // "Salir"

    // "Procesar ": answers whether a file was written.
    bool Procesa();

    // The ledger data of the installation: the settings file's sections
    // "[CODIGOEMPRESA]", "[CENTROCUENTAFIJA]" and "[CUENTAFIJA]", each one
    // when present, otherwise the usual values.
    static CuentasCierre CuentasInstalacion();

  private:
    void carga();
};

}  // namespace korva
