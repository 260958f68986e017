#pragma once
// "Exportar Requisiciones": a read-only tree of the requisitions of the
// workstation's local database (`RutaBaseLocal`), by user, destination and
// requisition, with each line's quotations. It writes nothing; its three
// buttons have no action.

#include <QHash>
#include <QIcon>
#include <QList>
#include <QWidget>
#include <memory>

class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace korva {

class BaseLocal;

class ExportaReq : public QWidget {
    Q_OBJECT
  public:
    explicit ExportaReq(QWidget* padre = nullptr);
    ~ExportaReq() override;

    // Builds the tree again from the local database opened at loading; the
    // root alone when it could not be opened or read.
    void ArmaCotizaciones();

    // Key and picture index of a node.
    static QString Clave(const QTreeWidgetItem* nodo);
    static int Imagen(const QTreeWidgetItem* nodo);

    QTreeWidget* oCotiza = nullptr;
    QList<QIcon> ImageList1;
    QGroupBox* SSFrame1 = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QPushButton* SSCommand2 = nullptr;
    QPushButton* SSCommand3 = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    // Opens the database and its objects, then builds the tree.
    void Carga();
    // A node under the node of key `padre`. A key already in the tree, or a
    // parent that is not, adds nothing: the build goes on with the next row.
    void agrega(const QString& padre, const QString& clave, const QString& texto, int imagen);
    void nodo(QTreeWidgetItem* padre, const QString& clave, const QString& texto, int imagen);
    void limpia();

    std::unique_ptr<BaseLocal> base_;
    QHash<QString, QTreeWidgetItem*> nodos_;
    bool cargada_ = false;
};

}  // namespace korva
