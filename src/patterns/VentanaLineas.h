#pragma once
// The line-grid window: a header that shows one key of a header table and a
// few of its columns, over a grid of numbered rows (`GrillaLineas`), one per
// line of a line table (key column, IdxId, line columns). A member declares
// its tables, fields, n and permission key in a `DefinicionLineas`; the base
// builds the window on the record core: the header through `RegistroTabla`,
// the lines through `LineasTabla`, one `EstadoRegistro`. A save runs in one
// transaction that checks the header's existence and the related codes,
// and refuses a header or lines another workstation changed since they were
// shown ("Error de Datos", the stored rows shown again).

#include <QList>
#include <QMainWindow>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "comun/Textos.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/GrillaLineas.h"
#include "patterns/LineasTabla.h"
#include "patterns/RegistroTabla.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolBar;

namespace korva {

struct DefinicionLineas {
    QString nombre;           // window name, "UsuariosBodegas"
    QString titulo;           // caption, "Usuarios Bodegas"
    QString tablaEncabezado;  // "Usuarios_T"
    QString claveEncabezado;  // "Login"
    // The header, [0] the key field: `nombre`, `columna`, `titulo`, `control`
    // (Clave for a password), `dato` (Numero shows as `clase`), `graba`,
    // `navega` (false: outside the chain), `listaTabla` for a list read from a table.
    QList<Campo> encabezado;
    // A header keyed by several columns: the first fields of the header, in
    // this order ("CodigoItem", "Nit", "NoCotizacion"); the key is searched
    // when the last of them is left. Empty: `claveEncabezado` alone.
    QStringList clavesEncabezado;
    QString browseEncabezado;  // source the lookup opens from the key field
    int tipoBrowse = 1;        // its x_Tipo: 1 search, 2 fixed list
    bool browseModal = false;  // the lookup from the key field waits until it closes
    QString tablaLineas;       // "UsuariosBodegas"
    QString claveLineas;       // "Usuario"
    QStringList clavesLineas;  // the owner columns of a key of several; empty: `claveLineas`
    QList<Campo> columnas;     // the grid's columns; [0] decides blank rows
    QString tituloGrilla;      // caption over the grid
    int n = 19;                // index of the last row
    int visibles = 11;         // rows shown at once
    int paso = 10;             // scroll step (small and large change)
    QString permiso;           // program key of the toolbar check
    // Whether the save adds a header row for a key that has none; a member
    // that does not is refused with `avisoSinEncabezado` beside the key.
    bool creaEncabezado = false;
    QString avisoSinEncabezado = textos::kRequiereRelacionado;
    bool sellos = false;         // the header save writes Usuario and HoraUsuario
    PanelSello panelSello;       // who saved the header shown, in the status bar
    bool segundoIntento = true;  // "Proximo"/"Previo" ask again with >= / <= when nothing follows
    QString filtroExtremos;      // fixed condition added to "Top"/"Bottom" (no typed text)
    // Navigation goes by the first `navegaPor` key columns only (0: the whole
    // key); of several rows with those values it reaches the first.
    int navegaPor = 0;
    // A save whose key was typed but not searched yet writes what the boxes
    // hold under that key (adding the row or updating the stored one) instead
    // of first showing the stored row.
    bool grabaLoTecleado = false;
    bool revisaBlancos = true;
    // The save looks every related code of the filled rows up again; the
    // first unknown one gets the related-value hint and the focus, and
    // nothing is written.
    bool revisaRelacionadosAlGrabar = false;
    // The lookup from a grid field (F4, "Browse") only while the toolbar's
    // "Grabar" is enabled: a profile that cannot save picks no code.
    bool browseLineasConGrabar = false;
    QString textoErrorBorrar = textos::kErrorBorradoExisten;
    // ---- lines found by a column of their own, and lines the grid does not show
    // The column (one of the grid's) that identifies a line of the key
    // ("Bodega"); empty: lines numbered by IdxId without gaps.
    QString lineaPor;
    // A save deletes no line the grid does not show: lines beyond the grid's
    // last row, and lines by `lineaPor` whose row was cleared or removed.
    bool conservaNoMostradas = false;
    // Last row the blank-row check of the save looks at; -1: row n.
    int ultimaRevisada = -1;
    // A line the save adds (lines by `lineaPor`) records who added it and
    // when, in its columns Usuario and FechaUsuario; a stored line keeps them.
    bool sellosLineas = false;
    // The key is a whole number: any other text (an empty one too) is a key
    // not found, without asking the database.
    bool claveEntera = false;
};

class VentanaLineas : public QMainWindow {
    Q_OBJECT
  public:
    explicit VentanaLineas(DefinicionLineas def, QWidget* parent = nullptr);
    ~VentanaLineas() override;

    // Clears the grid and shows the lines of the key in the header key field.
    void LoadValores();
    // Writes the grid into the line table for the key in the header key field
    // (inside the caller's transaction, if any), refusing lines another
    // workstation changed since they were shown.
    void SaveValores();

    // The toolbar dispatcher: "Grabar", "Browse", "Borrar", "Imprimir", "Top",
    // "Previo", "Proximo", "Bottom", "Foto", "Salida".
    virtual void EjecutaAccion(const QString& clave);

    // The key an opener gives: put in the key field and shown now, or at the
    // first showing when the window has not been shown yet.
    void MuestraClave(const QString& clave);

    // Shows the window with `clave` in the key field, as a caller presets it
    // before showing; a window already open loads that key at once.
    void Presenta(const QString& clave);

    const DefinicionLineas& definicion() const { return def_; }
    int nUltimaLinea() const { return def_.n; }
    bool bNuevo() const { return estado_.nuevo; }
    const EstadoRegistro& Estado() const { return estado_; }

    // Controls, by their names.
    QToolBar* Tbar = nullptr;
    QFrame* oMarco = nullptr;
    QScrollBar* oMove = nullptr;
    QLabel* okNew = nullptr;
    QLabel* okFind = nullptr;
    QLabel* panelSello = nullptr;  // the status bar panel "Usuario", when declared
    GrillaLineas* grilla() const { return grilla_; }
    QWidget* campoEncabezado(int i) const { return encabezado_.value(i); }
    QWidget* campoEncabezado(const QString& nombre) const;
    QLineEdit* claveEdit() const;
    // Row i's control of row field f (0 = the first row field).
    QWidget* campo(int f, int i) const { return grilla_->campo(f, i); }
    QLabel* etiqueta(int f, int i) const { return grilla_->etiqueta(f, i); }

  protected:
    // ---- the steps of the pattern, under their names
    void CreaLineas();
    // Shows a stored header row (empty: the new state, what shows stays).
    void MuestraRegistro(const QSqlRecord& fila);
    void LimpiaLinea(int i) { grilla_->LimpiaLinea(i); }
    void InsertaLinea(int i) { grilla_->InsertaLinea(i); }
    void BorraLinea(int i) { grilla_->BorraLinea(i); }
    void AjustaBarra() { grilla_->AjustaBarra(); }
    void UbicaLineas() { grilla_->UbicaLineas(); }
    void AvanzaBarra(int i) { grilla_->AvanzaBarra(i); }
    void RetrocedeBarra(int i) { grilla_->RetrocedeBarra(i); }
    void SeleccionaTexto(QWidget* control);
    void MuestraAviso(QWidget* junto, const QString& texto);

    // ---- hooks of the members
    // The header's own save; the default writes every header field with a
    // column and `graba` (refusing a row changed since shown), adding the row
    // when the member creates rows. Runs inside the save's transaction;
    // throws DbError to stop it.
    virtual void GrabaEncabezado(bool existe);
    // After the header fields were filled from a stored row (the name the
    // code-table pattern gives the same hook).
    virtual void AlMostrar(const QSqlRecord& fila) {}
    // The member's own checks of a save, after the blank-row and related-code
    // checks and before anything is written; answer false to refuse the save
    // (the member shows why).
    virtual bool revisaGrabar() { return true; }
    // After a save committed.
    virtual void despuesDeGrabar() {}
    // After "Borrar" committed; the default shows the first header row.
    virtual void despuesDeBorrar() { muestraPrimero(); }
    // A key typed that has no header row. The default: new state, grid
    // emptied. Answer false to keep the focus in the key field.
    virtual bool claveNoEncontrada();
    // "Borrar" on the shown key, inside its transaction; the default deletes
    // the header row.
    virtual void BorraRegistro();
    // "Imprimir"; the default does nothing.
    virtual void Imprime() {}
    // A key in a header field the member handles itself (true: handled).
    virtual bool teclaEncabezado(int campo, int tecla, Qt::KeyboardModifiers mods) { return false; }
    // The first showing: the key a caller preset in the key field when it is
    // stored, otherwise the first header row.
    virtual void PrimeraActivacion();
    // Before the key in the key field is searched: a member may rewrite it.
    virtual void preparaClave() {}
    // Header field c is entered / about to be left (before the pattern's
    // checks of that field): a member's defaults and rewrites.
    virtual void alEntrar(int c) {}
    virtual void alDejar(int c) {}
    // The condition of every navigation step (a member's filter list).
    virtual Filtro filtroNavegacion() const { return {}; }
    // Lines the grid proposes for a key that has none stored (nothing: an
    // empty grid). A proposal shows `okNew` and is stored only by a save.
    virtual std::optional<Lineas> propuesta() { return std::nullopt; }
    // The key field holds a key the header table may have (see `claveEntera`).
    bool claveValida() const;
    bool conDerecho();

    // ---- services for the members
    QGridLayout* zonaEncabezado() const { return zona_; }
    QString claveTexto() const;
    // The texts of every key field, in key order.
    QStringList clavesTexto() const;
    int nClaves() const { return int(columnasClave().size()); }
    QStringList columnasClave() const;
    // The stores of the header and of the lines.
    RegistroTabla tablaEncabezado() const;
    LineasTabla tablaLineas() const;
    // The value a header field shows, as the column stores it; `ok` false
    // when it is not valid for the field (a number that is none).
    QVariant valorEncabezado(int i, bool* ok = nullptr) const;
    void fijaEncabezado(int i, const QVariant& valor);
    // Shows the first header row by key ("Top").
    void muestraPrimero();
    // Runs the key search of the key field now (as leaving it does); answers
    // whether the key has a header row.
    bool buscaClave(bool pregunta = true);
    // What was shown counts as not searched: the next save takes the key in
    // the boxes afresh (after the member itself wrote rows of that key).
    void olvidaClave() { estado_.claveBuscada.clear(); }
    // Whether a header row exists for that key.
    bool existeEncabezado(const QString& clave) const;
    bool existeEncabezado(const QStringList& claves) const;
    // Fills the label beside header field c from its related table; whether
    // the code was found.
    bool buscaRelacionadoEncabezado(int c);
    // The number a text holds in the one number rule; 0 when none.
    static double valorNumerico(const QString& texto);
    // The text of row i's field f (check boxes "1"/"0").
    QString textoCampo(int f, int i) const { return grilla_->texto(f, i); }
    // The number row i's field f holds, as the save stores it (no number: 0).
    double numeroCampo(int f, int i) const;
    void fijaCampo(int f, int i, const QVariant& valor) { grilla_->fija(f, i, valor); }
    // Row i of the grid has its first field filled.
    bool lineaLlena(int i) const { return grilla_->lineaLlena(i); }
    // Fills the name label of row i's field f from its related table; answers
    // whether the code was found.
    bool buscaRelacionado(int f, int i) { return grilla_->buscaRelacionado(f, i); }

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void construye();
    void alSalirClave();
    bool teclaEnCabecera(int c, int tecla, Qt::KeyboardModifiers mods);
    void navega(const QString& clave);
    bool graba();
    void borra();
    // The boxes now stand for the record shown; before it is left, edits are asked about.
    void tomaMostrado();
    bool confirmaSalida();
    // claveNoEncontrada(), then the boxes as it left them stand for the new key.
    bool nuevaClave();
    void abreBrowse(QWidget* control, const QString& tabla);
    bool browseLineasPermitido() const;
    void leeLineasMostradas();
    void adoptaClave();

    DefinicionLineas def_;
    QList<Campo> cabecera_;  // the header in the one vocabulary
    QList<QWidget*> encabezado_;
    QList<QLabel*> subEtiquetas_;  // beside each header field with a related table, else null
    GrillaLineas* grilla_ = nullptr;
    QGridLayout* zona_ = nullptr;
    bool activada_ = false;
    EstadoRegistro estado_;
    bool ocupada_ = false;  // a handler is running: focus moves it makes are not "leaving"
};

}  // namespace korva
