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

#include "patterns/ValidaCampo.h"

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace korva {

class BarraRegistro;

// The control a field is typed in.
enum class TipoControl {
    Texto,     // text box; F4 opens the lookup
    Mascara,   // masked edit box used without a mask; F4 does nothing
    Memo,      // multi-line text box; Up, Down and Enter edit as usual
    Lista,     // editable combo box with its entries
    FechaSel,  // date and time picker
    Marca,     // check box captioned with `titulo` (no label of its own); 1 ticked, 0 not;
               // reached with the mouse or Tab only
};

// What the column holds; decides how the text is shown and saved.
enum class TipoDato {
    Texto,   // the text as typed
    Numero,  // a number; "16,5" and "16.5" are both sixteen and a half
    Fecha,   // a date (and time) shown in `formato`
};

struct CampoTabla {
    QString columna = {};  // the table's column
    QString titulo = {};   // caption (label `LabelN`)
    int largo = 0;         // most characters typed; 0 no limit
    TipoControl control = TipoControl::Texto;
    TipoDato dato = TipoDato::Texto;
    int tipo = kCampoTexto;  // ValidaCampo type code
    QString formato = {};    // dates: "yyyy/MM/dd" when empty
    QString nombre = {};     // control name; "MemVar_N" when empty
    QStringList lista = {};  // entries of a Lista
    QString tooltip = {};
    int ancho = 0;  // width in pixels; 0 from `largo`
    // A value that must exist in another table; `SubLabelN` shows its description.
    QString tablaRelacionada = {};
    QString claveRelacionada = {};
    QString descripcionRelacionada = {};
    // Source of the lookup (F4, "Browse") from this field; the key field
    // always has one (the table, or the window's `browse`).
    QString browse = {};
    // Whether Up, Down and Enter move between fields (and save in the last
    // one); unset: every control but Memo.
    std::optional<bool> navega = {};
    bool soloLectura = false;  // shown, never typed nor saved
    bool mayusculas = false;   // the text is upper-cased when left, and saved so
    // Numbers: the least and the greatest value accepted, and whether only
    // whole numbers are. A number outside is refused as one that is none.
    // A number field's `formato` ("$#,##0;($#,##0)") is how it shows while
    // it lacks the cursor; with the cursor it shows the number as typed.
    std::optional<double> minimo = {};
    std::optional<double> maximo = {};
    bool entero = false;
};

enum class Sellos {
    Ninguno,      // no stamp
    Usuario,      // `Usuario` := Login
    UsuarioHora,  // `Usuario` := Login and `HoraUsuario` := now
};

enum class Navegacion {
    Reabre,              // "Proximo"/"Previo" on the next key, else the inclusive one: stays at the ends
    SinSegundaConsulta,  // past either end the window shows a new record
    EnTabla,             // past either end the last or the first row; nothing on an empty table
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
    // The save looks every related code up again: an unknown one gets the
    // related-value hint and the cursor, and nothing is written.
    bool revisaRelacionadosAlGrabar = false;
    // Captions and descriptions take the number of their field `MemVar_N`
    // (Label5, SubLabel5) instead of its place in the declaration.
    bool etiquetasDelCampo = false;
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
    bool NuevoRegistro() const { return nuevo_; }
    bool HayRegistro() const { return hayFila_; }
    QVariantList ClaveMostrada() const { return claveFila_; }
    const QSqlRecord& FilaMostrada() const { return fila_; }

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
    // In the delete's transaction, before the row is deleted.
    virtual void BorraDetalle(const QVariantList& clave) {}
    // After a field was left and found valid (related lookups done).
    virtual void CampoDejado(int i) {}
    // A key pressed in field i, before the pattern's own handling; true when
    // the member handled it.
    virtual bool TeclaCampo(int i, int tecla, Qt::KeyboardModifiers mods) { return false; }
    // Fixed SQL condition (no typed text) of the four navigation steps, such
    // as a filter the member offers; the key search and the lookup ignore it.
    virtual QString FiltroNavegacion() const { return {}; }
    // The values bound to the "?" of FiltroNavegacion, in their order.
    virtual QVariantList ValoresFiltro() const { return {}; }
    // After a navigation step ("Top", "Bottom", "Proximo", "Previo") showed
    // its row, or the new-record state.
    virtual void AlNavegar() {}
    // The save of the keyboard: runs where the toolbar's "Grabar" would, then
    // puts the focus in the key field.
    void GrabaPorTeclado();
    virtual void Imprimir() {}
    virtual void Foto() {}

    // Where a member adds widgets of its own, under the fields.
    QVBoxLayout* Contenido() const { return contenido_; }

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void construye();
    void navega(const QString& clave);
    void borra();
    void dejaCampo(int i);
    void buscaRelacionado(int i);
    bool descripcionRelacionada(int i, QString* descripcion);
    void estadoNuevo();
    void devuelveFoco(int i);
    void enfoca(int i);
    void ajustaBorrar();
    bool claveCambiada() const;
    QStringList textosClave() const;
    QVariantList valoresClave(bool* ok) const;
    QSqlRecord leeFila(const QString& condicionOrden, const QVariantList& valores);
    QString condicionClave() const;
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
    QSqlRecord fila_;
    QVariantList claveFila_;
    QStringList claveBuscada_;
    bool nuevo_ = false;
    bool hayFila_ = false;
    bool activado_ = false;
    bool borrarNegado_ = false;
    QHash<int, QString> crudos_;  // formatted number fields: the number as typed
};

}  // namespace korva
