#pragma once
// The code-table window pattern: one row at a time of one table whose key the
// user types. A member declares its table, key, fields and permission key;
// the base builds the window (toolbar `Tbar`, fields `MemVar_N` with their
// captions `LabelN`, related descriptions `SubLabelN`, the icons `okNew` and
// `okFind`), the key search on leaving the key field, navigation, save,
// delete, the typed-value check and the toolbar's permission check.
//
// A member is a short file:
//
//   Perfiles::Perfiles()
//       : VentanaTablaCodigos({.ventana = "Perfiles", .titulo = "Nombre Perfiles",
//                              .tabla = "NombrePerfiles", .claves = {"CodigoPerfil"},
//                              .permiso = "Perfiles", .sellos = Sellos::Ninguno,
//                              .campos = {{.columna = "CodigoPerfil", .titulo = "Código", .largo = 15},
//                                         {.columna = "Descripcion", .titulo = "Descripción", .largo = 50}}})
//                                         {}
//
// and overrides the hooks below only where it differs.

#include <QHash>
#include <QMainWindow>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>
#include <optional>

#include "patterns/Campo.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/RegistroTabla.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace korva {

class BarraRegistro;

// The fields of a code table are the patterns' one field type.
using CampoTabla = Campo;

enum class Sellos {
    Ninguno,      // no stamp
    Usuario,      // `Usuario` := Login
    UsuarioHora,  // `Usuario` := Login and `HoraUsuario` := now
};

// Rows of another table that belong to a code-table row (the activities of a
// supplier): the table and its column holding the row's key.
struct DetalleTabla {
    QString tabla = {};
    QString clave = {};
    // Its column a navigation filter compares with the value the member
    // chooses (`FiltraPorDetalle`); "" no filter.
    QString filtro = {};
    bool seBorra = false;  // its rows under the key go with the row, in the delete's transaction
    // The combo box `combo`, under the fields, the filter value is chosen
    // in: `todas` first (no filter), then per row of the table `lista` its
    // `listaClave`, two blanks and its `listaDescripcion`. Choosing an
    // entry filters and runs "Top".
    QString combo = {};
    QString todas = {};
    QString lista = {};
    QString listaClave = {};
    QString listaDescripcion = {};
};

struct ConfigTablaCodigos {
    QString ventana = {};     // window name (class and objectName)
    QString titulo = {};      // caption
    QString tabla = {};       // table (or updatable view) maintained
    QStringList claves = {};  // key columns, held by the first fields in order
    QString permiso = {};     // program key of the toolbar check; "" none
    Sellos sellos = Sellos::UsuarioHora;
    QVector<CampoTabla> campos = {};  // key fields first
    Navegacion navegacion = Navegacion::Reabre;
    bool validaTipos = false;  // the checking ValidaCampo; otherwise always valid
    // One-row table (the parameters): the key field is a plain field, the
    // save writes the one row, no key search, no delete.
    bool unaFila = false;
    bool puedeBorrar = true;
    QString errorBorrado = {};  // delete error text; the common one when empty
    QString browse = {};        // source of the key lookup; the table when empty
    bool browseModal = false;   // the lookup waits (in modal windows)
    QStringList barra = {};     // toolbar keys; the common ones when empty
    // Fixed SQL condition (no typed text) that "Top" and "Bottom" add, such as
    // skipping a row kept under the key "*".
    QString condicionExtremos = {};
    int campoInicial = 0;            // the field with the cursor at opening, first in the tab order
    bool buscaSoloSiCambia = false;  // leaving the key field searches only when the key was changed
    bool grabarVuelveAClave = true;  // Enter in the last field saves, then the cursor goes to the key
    // The save writes the key field into a stored row too: the key as typed,
    // which differs from the stored one at most in case and trailing blanks.
    bool grabaClave = false;
    // The column the save's time stamp goes to.
    QString columnaHora = QStringLiteral("HoraUsuario");
    // Who saved the row shown, in the status bar.
    PanelSello panelSello = {};
    // A list under the fields that filters the navigation.
    ListaFiltro listaFiltro = {};
    // The save looks every related code up again: an unknown one gets the
    // related-value hint and the cursor, and nothing is written.
    bool revisaRelacionadosAlGrabar = false;
    // Captions and descriptions take the number of their field `MemVar_N`
    // (Label5, SubLabel5) instead of its place in the declaration.
    bool etiquetasDelCampo = false;
    // A save of a new record whose key is stored updates that row instead of
    // adding it again (the card left on screen by a "Proximo" or "Previo"
    // that found nothing beyond).
    bool actualizaSiExiste = false;
    // The question before a delete; the common one when empty.
    QString preguntaBorrado = {};
    QVector<DetalleTabla> detalles = {};
};

class VentanaTablaCodigos : public QMainWindow {
    Q_OBJECT
  public:
    explicit VentanaTablaCodigos(ConfigTablaCodigos config, QWidget* padre = nullptr);
    ~VentanaTablaCodigos() override;

    const ConfigTablaCodigos& config() const { return cfg_; }

    // The delete error texts of the pattern.
    static QString ErrorBorradoComun();
    static QString PreguntaBorrado();

    // ---- the pattern's operations, by the system's names
    // Runs a toolbar key (exact, case-sensitive); any other key does nothing.
    void EjecutaAccion(const QString& clave);
    // Shows `fila` (a stored row) or, when it is empty, the new-record state;
    // then the toolbar's permission check.
    void MuestraRegistro(const QSqlRecord& fila);
    // Saves the fields; false when nothing was saved.
    bool GrabaRegistro();
    // Looks the typed key up: true when found (the row is shown), false when
    // not (new-record state, the fields keep their text) or on an error.
    // A member that turns the typed key into another first overrides it.
    virtual bool BuscaClave();
    // The check of a field's text with its type code, with its hint.
    bool ValidaCampo(int i);
    void SeleccionaTexto(QWidget* control);
    void MuestraAviso(QWidget* dForm, QWidget* dControl, const QString& sMsg, int TypeOfButton = 0);
    // Shows the window modal and waits until it closes.
    void MuestraModal();
    // Limits the navigation to the keys whose detail rows hold `valor` in the
    // detail's filter column; a null value shows every row again. The key
    // search, the save and the delete stay on the whole table.
    void FiltraPorDetalle(const QVariant& valor);

    // ---- fields (i from 0, in the declared order)
    int numCampos() const { return int(cfg_.campos.size()); }
    int indice(const QString& columna) const;  // -1 when not a field
    QWidget* campo(int i) const;
    QWidget* campo(const QString& columna) const { return campo(indice(columna)); }
    QLabel* subLabel(int i) const;
    QString texto(int i) const;
    void ponTexto(int i, const QString& t);
    // The field's value as the save would write it; `ok` false when the text
    // is not valid for its kind (a number or a date that is none).
    QVariant valor(int i, bool* ok = nullptr) const;
    void ponValor(int i, const QVariant& v);

    // ---- state
    bool NuevoRegistro() const { return estado_.nuevo; }
    bool HayRegistro() const { return estado_.hayFila; }
    QVariantList ClaveMostrada() const { return estado_.claveFila; }
    const QSqlRecord& FilaMostrada() const { return estado_.fila; }
    const EstadoRegistro& Estado() const { return estado_; }
    // The store of the window's table.
    RegistroTabla Tabla() const;

    BarraRegistro* Tbar = nullptr;
    QLabel* okNew = nullptr;
    QLabel* okFind = nullptr;

  protected:
    // ---- hooks for members
    // The first showing: the table's first row (the cancellation log looks
    // its preset key up instead).
    virtual void PrimeraActivacion();
    // After a stored row is shown in the fields.
    virtual void AlMostrar(const QSqlRecord& fila) {}
    // Before the write, with the columns and values about to be written;
    // false stops the save (the member has told the user why).
    virtual bool PreparaGrabacion(QVariantMap& valores) { return true; }
    // In the save's transaction, after the row is written (detail rows).
    virtual void GrabaDetalle(const QVariantList& clave) {}
    // After a save that wrote the row (committed, and shown as stored).
    virtual void AlGrabar() {}
    // In the delete's transaction, before the row is deleted.
    virtual void BorraDetalle(const QVariantList& clave) {}
    // After a field was left and found valid (related lookups done).
    virtual void CampoDejado(int i) {}
    // The text of key field i as the key search takes it, when it is left (a
    // member resolves a code typed in place of another); the field shows it.
    virtual QString ClaveTecleada(int i, const QString& texto) const { return texto; }
    // The focus goes back into field i once the move that left it is over.
    void devuelveFoco(int i);
    // A key pressed in field i, before the pattern's own handling; true when
    // the member handled it.
    virtual bool TeclaCampo(int i, int tecla, Qt::KeyboardModifiers mods) { return false; }
    // Fixed SQL condition (no typed text) of the four navigation steps, such
    // as a filter the member offers; the key search and the lookup ignore it.
    // The default: the condition of the entry chosen in `listaFiltro`.
    virtual QString FiltroNavegacion() const { return filtroLista_; }
    // The values bound to the "?" of FiltroNavegacion, in their order.
    virtual QVariantList ValoresFiltro() const { return {}; }
    // After a navigation step ("Top", "Bottom", "Proximo", "Previo") showed
    // its row, or the new-record state.
    virtual void AlNavegar() {}
    // Whether a navigation key acts from the key the fields show now
    // (default: always).
    virtual bool Navegable(const QString& clave) const { return true; }
    // The list of `listaFiltro` and the status bar panel, when declared.
    QComboBox* listaFiltro() const { return listaFiltro_; }
    QLabel* panelSello() const { return panelSello_; }
    // The save of the keyboard: runs where the toolbar's "Grabar" would, then
    // puts the focus in the key field.
    void GrabaPorTeclado();
    virtual void Imprimir() {}
    virtual void Foto() {}

    // Where a member adds widgets of its own, under the fields.
    QVBoxLayout* Contenido() const { return contenido_; }

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    bool filtra(QObject* o, QEvent* e);
    void construye();
    void construyeFiltro(const DetalleTabla& d);
    // The navigation filter: the member's fixed condition and the detail
    // filter with the value it binds.
    Filtro filtroNavegacion() const;
    void navega(const QString& clave);
    void borra();
    void dejaCampo(int i);
    void buscaRelacionado(int i);
    bool descripcionRelacionada(int i, QString* descripcion);
    void estadoNuevo();
    // Before the row shown is left (closing, moving, a stored key typed):
    // with edits, asks whether to save them. True when the caller may go on.
    bool confirmaSalida();
    bool confirmaOtraClave();
    QList<QWidget*> cajasEditables() const;
    void enfoca(int i);
    void ajustaBorrar();
    bool claveCambiada() const;
    QStringList textosClave() const;
    QVariantList valoresClave(bool* ok) const;
    bool navegaCampo(int i) const;
    int siguienteCampo(int i) const;
    bool conFormato(int i) const;  // a number field shown in its format without the cursor
    bool revisaRelacionados();

    ConfigTablaCodigos cfg_;
    QVector<QWidget*> campos_;
    QVector<QLabel*> etiquetas_;
    QVector<QLabel*> subLabels_;
    QGridLayout* rejilla_ = nullptr;
    QVBoxLayout* contenido_ = nullptr;
    EstadoRegistro estado_;
    bool activado_ = false;
    bool borrarNegado_ = false;
    QComboBox* listaFiltro_ = nullptr;
    QString filtroLista_;
    QVariant filtroDetalle_;  // the value of the detail filter; null none
    QLabel* panelSello_ = nullptr;
    QHash<int, QString> crudos_;  // formatted number fields: the number as typed
};

}  // namespace korva
