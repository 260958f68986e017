#pragma once
// The dispatcher's queue: every voucher released to the warehouse and not
// yet delivered, as a tree grouped by requester with each voucher's lines,
// quantities and bin locations. It rebuilds itself every 60 seconds and
// beeps when the number of queued vouchers changed. A voucher's node opens
// the delivery window for it, or prints its picking list.

#include <QIcon>
#include <QList>
#include <QMainWindow>

#include "issues/EntregaStore.h"

class QAction;
class QComboBox;
class QGroupBox;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace korva {

class Entrega : public QMainWindow {
    Q_OBJECT
  public:
    Entrega();
    ~Entrega() override;

    // Rebuilds the tree and the queue count from the database.
    void ArmaEntrega();
    // A tick of `Timer1`: rebuild, and one beep when the count changed.
    void Timer1_Timer();
    // The number of vouchers the last rebuild that found any counted.
    int Cuenta() const { return cuenta_; }

    // Key and picture index of a node.
    static QString Clave(const QTreeWidgetItem* nodo);
    static int Imagen(const QTreeWidgetItem* nodo);
    // The node of a key; none when the tree has no such node.
    QTreeWidgetItem* Nodo(const QString& clave) const;

    QGroupBox* Frame1 = nullptr;  // "Bodegas Autorizadas"
    QComboBox* Combo1 = nullptr;
    QTreeWidget* oentrega = nullptr;
    QList<QIcon> ImageList1;
    QPushButton* Oactualiza = nullptr;  // "Refrescar"
    QPushButton* osalida = nullptr;     // "Salir"
    QTimer* Timer1 = nullptr;
    QMenu* oent1 = nullptr;  // "Entrega": the tree's popup, never in a menu bar
    QAction* oent2 = nullptr;
    QAction* ml1 = nullptr;
    QAction* oent3 = nullptr;
    QAction* sa = nullptr;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void construye();
    void carga();
    void alClic(QTreeWidgetItem* nodo, const QPoint& donde);
    // The voucher number of the selected voucher node; 0 when none is.
    qint64 numeroSeleccionado() const;
    void entregaVale();
    void preDespacho();
    // Runs a popup entry's action with the timer off; it starts afresh after.
    template <class F>
    void conTimerParado(F&& accion);
    QTreeWidgetItem* nodo(QTreeWidgetItem* padre, const QString& clave, const QString& texto, int imagen);

    EntregaStore store_;
    int cuenta_ = 0;
    bool enAccion_ = false;
};

}  // namespace korva
