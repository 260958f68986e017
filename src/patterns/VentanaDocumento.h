#pragma once
// The numbered document window: one document at a time, a header row with its
// line rows, numbered by the engine and moved through its states by the
// toolbar. A member declares its header fields, grid columns, state words,
// owner filter and see-all right, permission key, cancellation code, photo
// kind and filter words in a `ConfigDocumento`, hands over its store, and
// overrides the hooks below only for the rules that are truly its own:
//
//   Pedidos::Pedidos()
//       : VentanaDocumento({.ventana = "Pedidos", .titulo = "Pedidos", .permiso = "Frm050",
//                           .derechoVerTodos = "PuedeVerPD", .codigoAnulacion = "PD", .tipoFoto = "PD",
//                           .encabezado = {{.columna = "Fecha", .titulo = "Fecha",
//                                           .control = TipoControl::FechaSel, .nombre = "MemVar_2"}},
//                           .lineas = {{.columna = "CodigoItem", .titulo = "Item", .nombre = "MemVar_5"}},
//                           .filtros = {.entradas = {"TODOS", "SIN AUTORIZAR"}, .condiciones = {"", "Estado =
//                           'IN'"}}},
//                          std::make_unique<PedidosStore>(Conexion())) {}
//
// The window never writes SQL: the store reads, creates, saves (header and
// lines in one transaction) and changes states, refusing a document another
// workstation changed since it was shown ("Error de Datos"; the document is
// then shown again as stored).

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "patterns/Campo.h"
#include "patterns/DocumentoStore.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/GrillaLineas.h"
#include "stock/ItemBodega.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

namespace korva {

class BarraRegistro;
class BaseMantenimiento;

// The stock row of a document's grid: which columns (by their index in
// `lineas`; -1 for one the document lacks) hold the item, the warehouse, the
// quantity, the value and the figures. With an item column the pattern checks
// every row as it is left (`RevisaItemFila`, `RevisaBodegaFila`), fills the
// figures, names item and warehouse when a document is shown, and answers
// the equivalence pop-up, before the member's own rules run.
struct FilaStock {
    int item = -1;
    int bodega = -1;  // -1: the document names its warehouses elsewhere
    int cantidad = -1;
    int valor = -1;        // the current cost is proposed here once the warehouse passes
    int existencias = -1;  // the stock now
    int disponibles = -1;  // the stock plus what is committed
    Duplicado duplicado = Duplicado::Admite;
    // A row's item takes no typing once its quantity holds something.
    bool itemFijoConCantidad = false;
    // The refusals, as the window words them.
    QString textoNoExiste = textos::kRequiereRelacionado;
    QString textoDesactivado = textos::kItemDesactivado;
    QString textoNoAutorizado = textos::kBodegaNoAutorizadaVale;
    QString textoSinItem = textos::kItemSinBodega;
};

// A button that authorises the shown document through the store's
// `autoriza`: shown only in `estado` and to a profile with `derecho`.
struct BotonAutoriza {
    QString nombre = {};  // control name ("SSCommand3"); no button when empty
    QString texto = {};
    QString derecho = {};
    QString estado = QStringLiteral("IN");
};

struct ConfigDocumento {
    QString ventana = {};          // window name (class and objectName), "Vales"
    QString titulo = {};           // caption, "Movimientos Almacén"
    QString permiso = {};          // program key of the toolbar check, "Frm039"
    QString derechoVerTodos = {};  // right to see every user's documents, "PuedeVerVS"
    QString codigoAnulacion = {};  // code of the cancellation log, "VS"
    QString tipoFoto = {};         // photo kind, "VS"; none: "Foto" does nothing
    QString tooltipNumero = {};    // of the number box `MemVar_1`
    // Hint at the first line when "Nuevo" finds the login's blank document.
    QString avisoReuso = {};
    QVector<Campo> encabezado = {};  // header fields after the number, in tab order (each names its control)
    QList<Campo> lineas = {};        // grid columns; the first decides blank rows
    int n = 100;                     // index of the last grid row
    // The words of the state filter `Combo5` with their fixed conditions;
    // the first is the initial one, and a choice shows the first document.
    ListaFiltro filtros = {.entradas = {QStringLiteral("TODOS")}, .condiciones = {QString()}};
    QString estadoImprime = QStringLiteral("AC");  // "Imprimir" only in this state; empty: in any
    // Whether the navigation shows only the login's documents (unless the
    // profile has `derechoVerTodos`), and whether "Nuevo" offers the login's
    // blank document before making another.
    bool porUsuario = true;
    bool reusaBlanco = true;
    // A window that only works on documents handed to it: without "Nuevo",
    // without navigation (no keys, no state filter; the first activation
    // shows the number already in the number box, silently when there is
    // none) and without annulment.
    bool nuevo = true;
    bool navegacion = true;
    bool anulacion = true;
    // The question "Borrar" asks before the annulment (default: the delete question of every window).
    QString preguntaAnulacion = {};
    // Title of a failure while the first activation loads the document (default "Error de Datos").
    QString tituloErrorApertura = {};
    // Hint at the number box for a typed number no document has (none when empty).
    QString avisoNoExiste = QStringLiteral("Para Crear un Nuevo Documento, Presione Boton NUEVO");
    // Status panels: the columns of the creator, approver and dispatcher and of their moments.
    QString columnaCreador = QStringLiteral("Usuario");
    QString columnaHoraCreador = QStringLiteral("HoraUsuario");
    QString columnaAutorizo = QStringLiteral("Autorizo");
    QString columnaFechaAutorizo = QStringLiteral("FechaAutorizo");
    QString columnaEntrega = QStringLiteral("UsuarioEntrega");
    QString columnaFechaEntrega = QStringLiteral("FechaEntrega");
    // Key of the creator's panel; the approver's and dispatcher's panels are
    // not shown when their user column is empty.
    QString panelCreador = QStringLiteral("Propietario");
    // Whether a typed number that names no document leaves the window on the
    // document it showed (otherwise it empties the grid and shows `okNew`).
    bool conservaSiNoExiste = false;
    // Whether leaving an empty number box looks up number 0, which no
    // document has: the answer to a number not found, the focus kept in the
    // box. Otherwise an empty box is left without a word. Either way a box
    // left empty for "Nuevo" while no document is shown says nothing: the
    // new document's number is about to fill it.
    bool vacioComoCero = false;
    // Title of the pop-up `ePop` of the equivalent codes of the first grid
    // column (a double click on a row's code); none when empty.
    QString menuEquivalencias = {};
    // Its object name, as the window calls it.
    QString nombreMenuEquivalencias = QStringLiteral("ePop");
    FilaStock filaStock = {};
    BotonAutoriza autoriza = {};
    // Ctrl+I or Ctrl+D that would move or remove a locked grid row (a stored
    // line another step owns) is refused with this hint; empty: they move it.
    QString avisoFilaFija = {};
    // Hint at the number box when "Grabar" or "Borrar" meets a document
    // this login may not change (`PuedeCambiar`).
    QString avisoNoPuedeCambiar = {};
    // Whether the document works with the maintenance system's database
    // when the system is associated with it (`Asociada`, `Mantenimiento`).
    bool mantenimiento = false;
    // With the maintenance system: the check box `xLista2` under this
    // caption shows the material lists in `Combo2`, and a list chosen there
    // fills the grid (`CopiaLista`). None when empty.
    QString listaMaestra = {};
    // Whether a save shows the document again as stored; otherwise the
    // screen stays as typed and only the document the next save compares
    // with is read again (`Grabado`).
    bool muestraTrasGrabar = true;
    // Name of the status bar, the words before the approver in its panel,
    // the key a choice of the state filter shows, and the grid's rows shown
    // at a time with its scroll step.
    QString nombreBarraEstado = QStringLiteral("oBar");
    QString prefijoAutorizo = QStringLiteral("AUTORIZADO: ");
    QString navegaAlFiltrar = QStringLiteral("Top");
    int visibles = 11;
    int paso = 10;
    // ---- windows whose "Borrar" deletes and whose save keeps what is not typed
    QString nombreNuevo = {};  // object name of the "Nuevo" button (default "oNuevo")
    bool nuevoUnaVez = false;  // "Nuevo" works once per opening of the window
    // "Nuevo" stays disabled from a creation until the next "Grabar" runs
    // the save (whatever it writes), also while the new document is shown.
    bool nuevoHastaGrabar = false;
    QString prefijoCreador = QStringLiteral("USUARIO: ");  // before the creator in its panel
    // "Borrar" deletes the shown document with its lines (no cancellation
    // log) while it is in one of `estadosBorrar` (any state when empty).
    bool borraDocumento = false;
    QStringList estadosBorrar = {};
    // The save writes only the header boxes that hold something: an emptied
    // box leaves the stored value as it was (date pickers then start blank,
    // and a Null date shows blank).
    bool vaciosConservan = false;
    // Down or Enter in the last header field saves as the keyboard's "Grabar"
    // (refused where the toolbar's button is disabled), then goes to the number.
    bool grabaAlFinal = false;
    // Header fields whose hint for a related code not found leaves the focus
    // where the user put it.
    QStringList avisoSinFoco = {};
    // The save refuses a blank grid row before a filled one (otherwise the
    // filled rows are stored in order and the blank ones left out).
    bool revisaBlancos = true;
    // Shown in a message box when "Nuevo" could not create the document
    // (default: a hint at the number box).
    QString mensajeCreacion = {};
};

class VentanaDocumento : public QMainWindow, protected AccionesRegistro {
    Q_OBJECT
  public:
    VentanaDocumento(ConfigDocumento config, std::unique_ptr<DocumentoStore> store, QWidget* padre = nullptr);
    ~VentanaDocumento() override;

    const ConfigDocumento& config() const { return cfg_; }
    DocumentoStore& store() const { return *store_; }

    // The toolbar dispatcher: "Grabar", "Browse", "Borrar", "Imprimir",
    // "Top", "Previo", "Proximo", "Bottom", "Foto", "Salida".
    void EjecutaAccion(const QString& clave);
    // The shown document's lines into the grid (emptied first).
    virtual void LoadValores();
    // Header fields and grid of the shown document, in one transaction.
    bool SaveValores();
    // "Nuevo".
    void Nuevo();
    // The authorise button (`autoriza`): the shown document through the store.
    void Autoriza();
    // `ePop` filled with the equivalent codes of row i's item and shown at the pointer.
    void MuestraMenuEquivalencias(int i);
    // Shows a stored document, or (none) the no-document state.
    void MuestraDocumento(const std::optional<DocumentoMostrado>& d);

    // ---- state
    bool SinDocumento() const { return !mostrado_.has_value(); }
    const std::optional<DocumentoMostrado>& Mostrado() const { return mostrado_; }
    Filtro xFiltroUsuario() const { return filtroUsuario_; }
    Filtro xFiltroEstado() const { return filtroEstado_; }

    // ---- controls, by their names
    QLineEdit* MemVar_1 = nullptr;
    BarraRegistro* Tbar = nullptr;
    QPushButton* oNuevo = nullptr;
    QLabel* okNew = nullptr;
    QLabel* okFind = nullptr;
    QComboBox* Combo5 = nullptr;
    QStatusBar* oBar = nullptr;
    QLabel* Label10 = nullptr;
    QMenu* ePop = nullptr;                 // equivalent codes, entries "eq(i)" (with `menuEquivalencias`)
    QPushButton* botonAutoriza = nullptr;  // with `autoriza`
    QCheckBox* xLista2 = nullptr;          // with `listaMaestra`
    QComboBox* Combo2 = nullptr;           // its material lists
    GrillaLineas* grilla() const { return grilla_; }
    QWidget* campo(int i) const { return campos_.value(i); }
    QWidget* campo(const QString& nombre) const;
    QLabel* subLabel(int i) const { return subLabels_.value(i); }
    QLabel* panel(const QString& clave) const;

  protected:
    // ---- hooks of the members
    // The member's own owner condition (the document kind), added to the
    // login's condition unless the profile has the see-all right.
    virtual Filtro FiltroPropio() const { return {}; }
    // Creates a document and answers its number (default: the store's
    // creation stamped with the login and the moment).
    virtual qint64 CreaDocumento();
    // At the first activation, once the grid's rows exist (before the
    // newest document is shown): the member's own wiring of the rows.
    virtual void LineasCreadas() {}
    // After a stored document was shown (fields, labels, lines, toolbar).
    virtual void AlMostrar(const DocumentoMostrado& d) {}
    // A header field was left (its value already checked by the pattern).
    virtual void CampoDejado(int i) {}
    // A grid field was left and passed the grid's checks.
    virtual void CampoLineaDejado(int f, int i) {}
    // The member's own checks before a save; false refuses it (the member
    // says why).
    virtual bool RevisaGrabar() { return true; }
    // Header columns the member writes at every save besides its fields.
    virtual void CompletaEncabezado(QVariantMap* valores) {}
    // An entry of `ePop` chosen for row i: the equivalent code and the
    // warehouse it names (default: both into the stock row, checked, and
    // the cursor to the quantity).
    virtual void EligeEquivalencia(int i, const QString& item, const QString& bodega);
    // The item of a stock row as the document knows it (default: in any
    // warehouse's stock).
    virtual std::optional<ItemBodega> BuscaItemFila(const QString& item) const;
    // The figures of stock row i once its item (a row without warehouse) or
    // its warehouse passed (default: stock and available in that warehouse),
    // and their emptying.
    virtual void Figuras(int i);
    virtual void LimpiaFiguras(int i);
    // After the annulment was stored.
    virtual void DespuesDeAnular(const DocumentoMostrado& d) {}
    // After a save that does not show the document again: `d` as stored now.
    virtual void Grabado(const DocumentoMostrado& d) {}
    // A typed number, before it is looked up: false stops there (the member
    // has said why and kept the focus).
    virtual bool RevisaNumero(const QString& texto) { return true; }
    // The member's print ("Imprimir"); none by default.
    void Imprime() override {}
    // Source of the lookup from header field i (default: the field's `browse`).
    virtual QString FuenteBrowse(int i, int* tipo) const;
    // Whether this login may change the shown document (default: yes);
    // "Grabar" and "Borrar" refuse otherwise with `avisoNoPuedeCambiar`.
    virtual bool PuedeCambiar() const { return true; }

    // At the first activation once the grid exists: the document shown
    // first (default: the newest under the filters, or the number given).
    virtual void MuestraInicial();
    // The value of a line column no grid column carries, for row `fila`
    // (default: Null).
    virtual QVariant ValorOculto(int fila, const QString& columna) const { return {}; }
    // Whether the shown document may still be saved, so that its edits are
    // worth a question (default: "Grabar" is enabled).
    virtual bool Grabable() const;
    // Edits the user declined to save leave the screen: the document shown
    // again as stored (default), or none when it is no longer stored.
    virtual void DescartaCambios();

    // ---- services for the members
    // The document the window works on, without showing it (a new document
    // of two keys, proposed from what the boxes show).
    void FijaMostrado(const std::optional<DocumentoMostrado>& d) { mostrado_ = d; }
    // The owner filter again (after the member's kind changed) and the newest document.
    void ReiniciaFiltro();
    // Runs the number-box rule when its text is not the number shown; true
    // when it had to (the caller then stops: nothing is written into a
    // document typed but not shown).
    bool AsientaNumero();
    // The shown document as stored now, or the no-document state.
    void MuestraDeNuevo();
    // The status panels as the shown document is stored now (after a posting
    // or another change of its state), its fields and grid left as they are.
    void RefrescaEstado();
    // Header field values for the save, keyed by column; false (with the
    // hint at the field) when one is not valid.
    bool ValoresEncabezado(QVariantMap* valores);
    void MuestraAviso(QWidget* junto, const QString& texto);
    void SeleccionaTexto(QWidget* control);
    int indiceCampo(const QString& nombre) const;
    QString textoCampo(int i) const;
    void fijaTextoCampo(int i, const QString& t);
    // Where a member adds widgets of its own beside the header.
    QVBoxLayout* Contenido() const { return contenido_; }
    // A label and a button of the member's own there, under their names; the
    // button's action runs guarded (what it throws is shown).
    QLabel* AgregaEtiqueta(const QString& nombre, const QString& texto = {});
    QPushButton* AgregaBoton(const QString& nombre, const QString& texto, std::function<void()> accion);
    // The boxes now stand for the document as stored (after a member filled
    // them from the store itself): an edit is what differs from them.
    void TomaMostrado();
    // Whether the shown document has edits a save would write.
    bool HayCambios() const;
    // Before the shown document is left (closing, moving, "Nuevo"): with
    // edits, asks whether to save them. True when the caller may go on;
    // `descartados` tells whether the user dropped them.
    bool ConfirmaSalida(bool* descartados = nullptr);
    // The program sets header box `w` (`fija`) with a value it proposes:
    // no edit of the user's while the box was untouched.
    void ProponeCampo(QWidget* w, const std::function<void()>& fija) { cambios_.propone(w, fija); }
    // The boxes show again what the document shown stood for, the user's
    // edits dropped.
    void ReponeMostrado() { cambios_.repone(); }
    // Shows an error of a change under "Error de Datos"; a refused change
    // shows the document again as stored.
    void MuestraErrorCambio(const DbError& e);
    // The grid's filled rows as the store's lines (columns the grid lacks are Null).
    bool LineasGrilla(Lineas* lineas);
    // A posting of the shown document from state `desde`: refused ("Existen
    // cambios sin Grabar, Verifique") while the grid differs from the stored
    // lines it would cost; `postea` runs the store's posting, whose error is
    // shown under "Error de Datos"; the document is shown again after it.
    // True when it posted.
    bool PosteaMostrado(const QString& desde, const std::function<void()>& postea);
    // Whether the grid holds the document's stored lines (a posting costs
    // those); otherwise says "Existen cambios sin Grabar" and answers false.
    bool GrillaComoGuardada();
    // With `mantenimiento`: whether the system works with the maintenance
    // system, and its database (null when not, or when it failed to open).
    bool Asociada() const { return asociada_; }
    BaseMantenimiento* Mantenimiento() const { return mantenimiento_.get(); }
    // The work order typed in header field `i` for `maquina`: one the
    // maintenance system has (else `noLocalizada`), open (else
    // `textos::kOTCerrada`, a hint only) and of that machine (else
    // `textos::kOTOtraMaquina`); each refusal gets the hint and the focus.
    // Its description when it is the machine's.
    std::optional<QString> RevisaOrdenTrabajo(int i, const QString& maquina, const QString& noLocalizada);
    // A material list of the maintenance system into the grid from its
    // first row, each item checked as typed, the rows after it emptied;
    // refused while a row is locked.
    void CopiaLista(const QString& lista);

    // The item typed in stock row `i`: replaced by its equivalent,
    // upper-cased; with the duplicate policy, an item an earlier row holds
    // empties this row and sends the cursor there (false); otherwise looked
    // up (`BuscaItemFila`) and described in the row's label. An unknown item
    // gets `textoNoExiste`, its warehouse box and figures emptied and the
    // focus (false); a deactivated one gets `textoDesactivado` as a hint
    // only. An empty box clears the label (false).
    bool RevisaItemFila(int i);
    // The warehouse typed in stock row `i`: it must exist, the login must
    // operate it (else `textoNoAutorizado`, box emptied) and the row's item
    // must be stocked there (`textoSinItem`); each refusal gets its hint and
    // the focus. True when all hold; then the row's value is proposed from
    // the current cost and its figures filled.
    bool RevisaBodegaFila(int i);
    // The keyboard's "Grabar" (Ctrl+G in a grid column that declares it):
    // refused exactly where the toolbar's button is disabled.
    void GrabaPorTeclado();

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // The toolbar keys.
    void Graba() override { SaveValores(); }
    void Browse() override;
    void Borra() override;
    // "Borrar" of a window that deletes its documents (`borraDocumento`).
    void BorraDocumento();
    void Navega(const QString& clave) override;
    void Foto() override;
    void Salida() override { close(); }

  private:
    void construye();
    void PrimeraActivacion();
    void alSalirNumero();
    void dejaCampo(int i);
    void enfocaSiguiente(int i);
    void enfocaAnterior(int i);
    bool teclaEncabezado(int i, QKeyEvent* k);
    void estadoSinDocumento();
    // No document: the grid's rows blank too.
    void sinDocumento();
    void lineaDejada(int f, int i);
    void muestraFilasStock();
    void ajustaBarra(const QString& estado);
    void ponPaneles(const DocumentoMostrado& d);
    void muestraListas(bool ver);
    void nuevoGrabado();
    QList<QWidget*> cajasEditables() const;

    ConfigDocumento cfg_;
    std::unique_ptr<DocumentoStore> store_;
    QVector<QWidget*> campos_;
    QVector<QLabel*> subLabels_;
    QVBoxLayout* contenido_ = nullptr;
    GrillaLineas* grilla_ = nullptr;
    std::optional<DocumentoMostrado> mostrado_;
    Filtro filtroUsuario_;
    Filtro filtroEstado_;
    bool activado_ = false;
    CambiosPendientes cambios_;    // the boxes as the shown document stands stored
    bool nuevoUsado_ = false;      // "Nuevo" ran since the window opened
    bool nuevoSinGrabar_ = false;  // "Nuevo" made a document and no save has run since
    bool ocupada_ = false;  // a handler runs: focus moves it makes are not "leaving"
    int filaEquivalencia_ = -1;
    bool asociada_ = false;
    std::unique_ptr<BaseMantenimiento> mantenimiento_;
};

}  // namespace korva
