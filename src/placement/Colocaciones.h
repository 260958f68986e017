#pragma once
// "Colocaciones": where a buyer turns authorised requisition lines and the
// supplier quotations collected for them into purchase orders. Three tabs:
// "Cotizaciones" compares the quotations of every authorised line (a tree
// by requester, destination, requisition and line, filtered at "Refrescar"),
// marks lines for a printed request for quotation and opens the catalogue,
// supplier, stock and equivalence windows; "Colocaciones " lists the
// accepted lines for ordering; "Orden de Compra" holds the order being
// assembled.

#include <QIcon>
#include <QList>
#include <QMainWindow>

#include "patterns/NodoArbol.h"
#include "placement/ColocacionesStore.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace korva {

class Colocaciones : public QMainWindow {
    Q_OBJECT
  public:
    Colocaciones();
    ~Colocaciones() override;

    // What a node of the quotation tree keeps beside its text (the texts are
    // for display only).
    static constexpr int kRolMarca = kRolPropioNodo;  // item: marked for quotation; quotation: live
    static constexpr int kRolNumero = kRolPropioNodo + 1;
    static constexpr int kRolItem = kRolPropioNodo + 2;
    static constexpr int kRolNit = kRolPropioNodo + 3;
    static constexpr int kRolCotizacion = kRolPropioNodo + 4;
    static constexpr int kRolCantidad = kRolPropioNodo + 5;

    QTabWidget* SSTab1 = nullptr;

    // First tab.
    QToolBar* CoolBar1 = nullptr;
    QComboBox* Combo2 = nullptr;  // "Usuarios"
    QComboBox* Combo5 = nullptr;  // "Tipo RQ "
    QComboBox* Combo4 = nullptr;  // "Prioridad"
    QComboBox* Combo1 = nullptr;  // "Grupo "
    QTreeWidget* oCotiza = nullptr;
    QList<QIcon> ImageList2;
    QPushButton* oactreq = nullptr;     // "Refrescar"
    QPushButton* SSCommand1 = nullptr;  // "Cotización"
    QPushButton* Command1 = nullptr;    // "Equivalencias"
    QPushButton* Command3 = nullptr;    // "Proveedores"
    QPushButton* Command5 = nullptr;    // "Catalogo"
    QPushButton* Command6 = nullptr;    // "Consulta Existencias"
    QPushButton* Command4 = nullptr;    // "Salir"
    QLineEdit* oPasaNit = nullptr;      // hidden hand-over boxes
    QLineEdit* oPasaCot = nullptr;

    // Second tab.
    QTreeWidget* oCompras = nullptr;
    QList<QIcon> ImageList1;
    QPushButton* oactcom = nullptr;   // "Refrescar"
    QPushButton* Command2 = nullptr;  // "Salir"

    // Third tab.
    QLineEdit* oNcotizacion = nullptr;
    QLineEdit* oFechaCotizacion = nullptr;
    QLineEdit* oFormaPago = nullptr;
    QLineEdit* oTrm = nullptr;
    QLineEdit* oFecreq = nullptr;
    QLineEdit* oFlete = nullptr;
    QLineEdit* oFleteTercero = nullptr;
    QLineEdit* oNitTercero = nullptr;
    QLineEdit* oRete = nullptr;
    QComboBox* Combo3 = nullptr;  // "Tipo Compra"
    QLineEdit* oObservaciones = nullptr;
    QLabel* ototal = nullptr;
    QLabel* Label2 = nullptr;   // supplier's Nit
    QLabel* Label3 = nullptr;   // supplier's name
    QLabel* Label10 = nullptr;  // withholding code's description
    QLabel* Label11 = nullptr;  // freight third party's name
    QFrame* SSPanel1 = nullptr;
    QTableWidget* oOrdenes = nullptr;
    QPushButton* oProcesa = nullptr;    // "Procesar"
    QPushButton* SSCommand2 = nullptr;  // "Salida"

    // Popups, never in a menu bar.
    QMenu* omenu = nullptr;
    QList<QAction*> ocot;  // ocot[i] is the item of index i, 1..7 (0 unused)
    QMenu* ocom = nullptr;
    QList<QAction*> ocomp;  // 1..6
    QMenu* f1 = nullptr;

    // Order in assembly (the third tab).
    bool OrdenIniciada = false;
    double TotalOrden = 0;
    QString DestinoOrden;

  public slots:
    // Rebuilds the quotation tree from the filter lists' texts; every mark is
    // cleared.
    void ArmaCotizaciones();
    // Rebuilds the tree of accepted lines.
    void ArmaCompras();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void construye();
    QWidget* pestanaCotizaciones();
    QWidget* pestanaColocaciones();
    QWidget* pestanaOrden();
    void carga();
    FiltrosColocacion filtros() const;
    void alClicCotiza(QTreeWidgetItem* nodo, const QPoint& donde);
    void alClicCompras(QTreeWidgetItem* nodo, const QPoint& donde);
    // Places an accepted line into the order list (the description `ancho`
    // characters of its item's text); false when refused, with the message.
    bool colocaLinea(QTreeWidgetItem* linea, int ancho);
    void colocaUna();
    void colocaTodas();
    void reversa();
    void procesa();
    // Whether the requisition line is in the order list already.
    bool enLista(qint64 requisicion, const QString& item) const;
    // "Cotizar Item" on the selected item or quotation node: the quotation
    // window pre-filled; the quotation it hands back shown in the tree and
    // its date put on the requisition.
    void cotizaItem();
    // "Aceptar Solo esta" on the selected quotation node.
    void aceptaCotizacion();
    // "Anular Item en Cotizacion" on the selected item node.
    void anulaItem();
    // A line's refusal or absence, told as the user knows the line.
    void muestraResultado(ResultadoColocacion r, qint64 requisicion, const QString& item, const QString& nit);
    // "Pasar a Cotizar Todos" (true) and "Desmarcar Toda la Cotizacion" (false).
    void marcaRequisicion(bool marca);
    void imprimeCotizacion();
    void ponImagen(QTreeWidgetItem* nodo, int imagen);

    ColocacionesStore store_;
};

}  // namespace korva
