#pragma once
// "Form1": the one-off loader of the older database's purchase orders and
// stock issues, and of the adjustment lines onto the main warehouse's stock.
// Each load first checks every source row's codes (what is missing goes to
// the two lists) and asks before it writes. No menu opens it; it is in the
// window table for whoever needs it. The work is CargaComprasStore's.

#include <QWidget>
#include <functional>
#include <memory>

#include "reception/CargaComprasStore.h"

class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace korva {

class CargaCompras : public QWidget {
    Q_OBJECT
  public:
    CargaCompras();
    ~CargaCompras() override;

    QPushButton* Command1 = nullptr;   // "Carga Compras"
    QPushButton* Command4 = nullptr;   // "Salidas"
    QPushButton* Command3 = nullptr;   // "Carga Ajustes"
    QPushButton* Command2 = nullptr;   // "Salida"
    QTreeWidget* ListView1 = nullptr;  // items not found
    QTreeWidget* ListView2 = nullptr;  // suppliers or destinations not found; stock below zero
    QProgressBar* oP1 = nullptr;

  private:
    void AbreFuente();
    // Verifies (the refused fields' message, if any, comes back in its
    // argument), asks, loads; then the notices and "Proceso Terminado".
    void Carga(const std::function<bool(QString&)>& verifica,
               const std::function<CargaComprasStore::Resultado()>& carga);
    // A code not found, as the next entry of list 1 (items) or 2.
    void Falta(int lista, const QString& codigo);
    void CargaComprasClick();
    void SalidasClick();
    void CargaAjustesClick();
    void Agrega(QTreeWidget* lista, const QString& primera, const QString& segunda);
    bool Confirma(const QString& texto);
    void Muestra(const QStringList& avisos);
    std::unique_ptr<ArchivoBaseAnterior> fuente_;
};

}  // namespace korva
