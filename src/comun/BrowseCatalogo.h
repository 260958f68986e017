#pragma once
// The one lookup window ("Buscar"). A caller names the source (`xtabla`: a
// table, a view or a complete SELECT), the mode (`x_Tipo` 1 search, 2 fixed
// list) and the box that receives the key (`dControl`), and shows it.
// Whatever closes the window, the key box's text goes into `dControl`, which
// gets the focus; only Escape cancels: the box keeps what it held and gets
// the focus back, untouched.

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace korva {

class Consulta;

class BrowseCatalogo : public QDialog {
    Q_OBJECT
  public:
    BrowseCatalogo();

    int x_Tipo = 1;
    QString xtabla;
    // The values bound to the placeholders of a SELECT given as `xtabla`.
    QVariantList xvalores;
    QPointer<QWidget> dControl;

    // The usual call: the single instance, set and shown (modal waits until
    // it closes). An empty source shows "No Hay Datos Que Mostrar " and
    // closes at once, leaving `dControl` empty.
    static void Abre(int x_Tipo, const QString& xtabla, QWidget* dControl, bool modal = false,
                     const QVariantList& xvalores = {});

    // Loads the source with the variables set, then shows the window (waits
    // when modal). Used by Abre; a caller that set the variables itself calls
    // this instead of show(). Between lookups the instance stays, hidden.
    void Mostrar(bool modal = false);

    // Refills the list from the rows of `rs`, at most kFilasLista of them.
    void Muestra(Consulta& rs);

    static constexpr int kFilasLista = 301;  // first listing
    static constexpr int kFilasBusqueda = 200;

    QLabel* Label3 = nullptr;
    QComboBox* oIndices = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* ollave = nullptr;
    QPushButton* osale = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QLabel* otabla = nullptr;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    bool carga();
    void busca();
    void cierre();
    // Closes without handing anything back (Escape).
    void cancela();
    void eligeFila(QTreeWidgetItem* it);
    bool cargada_ = false;
    bool desdeLista_ = false;  // the key box is set from the list: no search
    bool cerrada_ = false;
    bool cancelada_ = false;  // closed by Escape: the caller's box is left as it was
    QStringList campos_;     // every field of the source, in order
    QStringList buscables_;  // fields offered in oIndices, as the engine names them
    QStringList enteros_;    // offered integer fields
};

}  // namespace korva
