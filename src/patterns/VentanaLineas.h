#pragma once
// The line-grid window: a header that shows one key of a header table and a
// few of its columns, over a grid of numbered rows, one per line of a line
// table (key column, IdxId, line columns). A member declares its tables,
// fields, n and permission key in a `DefinicionLineas`; the base builds the
// window, loads and saves the lines without gaps (header and lines in one
// transaction), checks blank rows, inserts and deletes rows, scrolls, looks
// up related codes and runs the record toolbar.

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolBar;

namespace korva {

class Consulta;

// Answers `nUltimo` when no filled row follows a blank row (a grid with every
// row filled included), otherwise the index before the first filled row that
// follows a blank one. A row is blank when its text is exactly empty. Callers
// save only when the answer is `nUltimo`.
int BuscaLineaBlanco(const QStringList& textos, int nUltimo);
// The same over the controls of a grid's first row field (line edits).
int BuscaLineaBlanco(const QList<QWidget*>& oMatriz, int nUltimo);

// One field of the header. The first header field is the key.
struct CampoEncabezado {
    enum class Tipo { Texto, Clave, Numero, Combo, Marca };
    QString nombre;    // control name, "MemVar_1"
    QString columna;   // column of the header table; empty: the member handles it
    QString etiqueta;  // caption beside the field
    Tipo tipo = Tipo::Texto;
    int largo = 0;         // typing limit (0: none)
    int ancho = 120;       // width in pixels
    bool graba = true;     // written by the header save (the key never is, except into a new row)
    bool enCadena = true;  // part of the Up/Down/Enter chain of the header
};

// One field of a grid row: element i of the control array `nombre`.
// The first row field decides whether a row is blank.
struct CampoLinea {
    enum class Tipo { Texto, Numero, Marca };
    QString nombre;   // control array, "MemVar_6"
    QString columna;  // column of the line table, "Bodega"
    QString titulo;   // column heading over the grid
    Tipo tipo = Tipo::Texto;
    int largo = 0;    // typing limit (0: none)
    int ancho = 90;   // width in pixels
    QString mascara;  // input mask of a masked text field
    // Related table whose code the field must hold (empty: none); its name
    // column shows in the label array `etiqueta` beside the field.
    QString tablaRelacionada, claveRelacionada, nombreRelacionado;
    QString etiqueta;  // label array, "SubLabel6"
    int anchoEtiqueta = 220;
    QString tituloEtiqueta;  // heading over the labels
    QString browse;          // table the lookup opens from this field (F4/"Browse"); empty: none
    QString avisoRelacion;   // hint for a code its related table lacks; empty: the common one

    // A text field and a check box field, as members declare them.
    static CampoLinea texto(const QString& nombre, const QString& columna, const QString& titulo, int largo,
                            int ancho) {
        CampoLinea c;
        c.nombre = nombre;
        c.columna = columna;
        c.titulo = titulo;
        c.largo = largo;
        c.ancho = ancho;
        return c;
    }
    static CampoLinea marca(const QString& nombre, const QString& columna, const QString& titulo,
                            int ancho = 50) {
        CampoLinea c = texto(nombre, columna, titulo, 0, ancho);
        c.tipo = Tipo::Marca;
        return c;
    }
    // The related table whose code the field holds, with the label array of its names.
    CampoLinea& relacion(const QString& tabla, const QString& clave, const QString& nombreColumna,
                         const QString& arregloEtiqueta, const QString& tituloArreglo, int anchoArreglo) {
        tablaRelacionada = tabla;
        claveRelacionada = clave;
        nombreRelacionado = nombreColumna;
        etiqueta = arregloEtiqueta;
        tituloEtiqueta = tituloArreglo;
        anchoEtiqueta = anchoArreglo;
        return *this;
    }
};

struct DefinicionLineas {
    QString nombre;                     // window name, "UsuariosBodegas"
    QString titulo;                     // caption, "Usuarios Bodegas"
    QString tablaEncabezado;            // "Usuarios_T"
    QString claveEncabezado;            // "Login"
    QList<CampoEncabezado> encabezado;  // [0] is the key field
    QString browseEncabezado;           // source the lookup opens from the key field
    int tipoBrowse = 1;                 // its x_Tipo: 1 search, 2 fixed list
    bool browseModal = false;           // the lookup from the key field waits until it closes
    QString tablaLineas;                // "UsuariosBodegas"
    QString claveLineas;                // "Usuario"
    QList<CampoLinea> campos;           // [0] decides blank rows
    QString tituloGrilla;               // caption over the grid
    int n = 19;                         // index of the last row
    int visibles = 11;                  // rows shown at once
    int paso = 10;                      // scroll step (small and large change)
    QString permiso;                    // program key of the toolbar check
    // Whether the save adds a header row for a key that has none; a member
    // that does not is refused with `avisoSinEncabezado` beside the key.
    bool creaEncabezado = false;
    QString avisoSinEncabezado = QStringLiteral("Se requiere valor existente, en tabla relacionada");
    bool sellos = false;         // the header save writes Usuario and HoraUsuario
    bool segundoIntento = true;  // "Proximo"/"Previo" ask again with >= / <= when nothing follows
    QString filtroExtremos;      // fixed condition added to "Top"/"Bottom" (no typed text)
    bool revisaBlancos = true;
    // The save looks every related code of the filled rows up again; the
    // first unknown one gets the related-value hint and the focus, and
    // nothing is written.
    bool revisaRelacionadosAlGrabar = false;
    // ---- lines found by a column of their own instead of their number
    // The column that identifies a line of the key ("Bodega"), one of the
    // row fields; empty: lines are numbered by IdxId without gaps. Lines so
    // identified are read in that column's order, added or updated by it,
    // and never deleted by a save (a cleared row leaves its line alone).
    QString lineaPor;
    // Lines beyond the grid's last row (IdxId above n) are neither read nor
    // deleted by a save.
    bool soloLineasDeGrilla = false;
    // Last row the blank-row check of the save looks at; -1: row n.
    int ultimaRevisada = -1;
    QString textoErrorBorrar = QStringLiteral(
        "Error al borrar el registro, existen relaciones con otros archivos las cuales \r\n"
        "             no permiten que se borre este registro, verifique");
};

class VentanaLineas : public QMainWindow {
    Q_OBJECT
  public:
    explicit VentanaLineas(DefinicionLineas def, QWidget* parent = nullptr);
    ~VentanaLineas() override;

    // Clears the grid and shows the lines of the key in the header key field.
    void LoadValores();
    // Writes the grid into the line table for the key in the header key field
    // (inside the caller's transaction, if any).
    void SaveValores();

    // The toolbar dispatcher: "Grabar", "Browse", "Borrar", "Imprimir", "Top",
    // "Previo", "Proximo", "Bottom", "Foto", "Salida".
    virtual void EjecutaAccion(const QString& clave);

    // Shows the window with `clave` in the key field, as a caller presets it
    // before showing; a window already open loads that key at once.
    void Presenta(const QString& clave);

    const DefinicionLineas& definicion() const { return def_; }
    int nUltimaLinea() const { return def_.n; }
    bool bNuevo() const { return bNuevo_; }

    // Controls, by their names.
    QToolBar* Tbar = nullptr;
    QFrame* oMarco = nullptr;
    QScrollBar* oMove = nullptr;
    QLabel* okNew = nullptr;
    QLabel* okFind = nullptr;
    QWidget* campoEncabezado(int i) const { return encabezado_.value(i); }
    QWidget* campoEncabezado(const QString& nombre) const;
    QLineEdit* claveEdit() const;
    // Row i's control of row field f (0 = the first row field).
    QWidget* campo(int f, int i) const;
    QLabel* etiqueta(int f, int i) const;

  protected:
    // ---- the steps of the pattern, under their names
    void CreaLineas();
    void MuestraRegistro(Consulta& rs);  // rs stands before its row; no row: new state
    void LimpiaLinea(int i);
    void InsertaLinea(int i);
    void BorraLinea(int i);
    void AjustaBarra();
    void UbicaLineas();
    void AvanzaBarra(int i);
    void RetrocedeBarra(int i);
    void SeleccionaTexto(QWidget* control);
    void MuestraAviso(QWidget* junto, const QString& texto);

    // ---- hooks of the members
    // The header's own save; the default writes every header field with a
    // column and `graba`, adding the row when the member creates rows.
    // Runs inside the save's transaction; throws DbError to stop it.
    virtual void GrabaEncabezado(bool existe);
    // After the header fields were filled from a stored row.
    virtual void muestraExtras(Consulta& rs) {}
    // The member's own checks of a save, after the blank-row and related-code
    // checks and before anything is written; answer false to refuse the save
    // (the member shows why).
    virtual bool revisaGrabar() { return true; }
    // After a save committed.
    virtual void despuesDeGrabar() {}
    // A key typed that has no header row. The default: new state, grid
    // emptied. Answer false to keep the focus in the key field.
    virtual bool claveNoEncontrada();
    // "Borrar" on the shown key; the default deletes the header row.
    virtual void BorraRegistro();
    // "Imprimir"; the default does nothing.
    virtual void Imprime() {}
    // A key in a header field the member handles itself (true: handled).
    virtual bool teclaEncabezado(int campo, int tecla, Qt::KeyboardModifiers mods) { return false; }
    // A key in row i's field f the member handles itself (true: handled).
    virtual bool teclaFila(int f, int i, int tecla, Qt::KeyboardModifiers mods) { return false; }
    // The first showing: the key a caller preset in the key field when it is
    // stored, otherwise the first header row.
    virtual void PrimeraActivacion();
    // Before the key in the key field is searched: a member may rewrite it.
    virtual void preparaClave() {}
    // After row i's field f was left (its related code checked).
    virtual void campoLineaDejado(int f, int i) {}

    // ---- services for the members
    QGridLayout* zonaEncabezado() const { return zona_; }
    QString claveTexto() const;
    // The value a header field shows, as the column stores it.
    QVariant valorEncabezado(int i) const;
    void fijaEncabezado(int i, const QVariant& valor);
    // Shows the first header row by key ("Top").
    void muestraPrimero();
    // Runs the key search of the key field now (as leaving it does); answers
    // whether the key has a header row.
    bool buscaClave();
    // Whether a header row exists for that key.
    bool existeEncabezado(const QString& clave) const;
    // Numeric value of a text as far as it forms a number ("." decimal,
    // thousands commas ignored); 0 when none.
    static double valorNumerico(const QString& texto);
    // The text of row i's field f (check boxes "1"/"0").
    QString textoCampo(int f, int i) const;
    // The number row i's field f holds, as the save stores it ("16,5" and
    // "16.5" alike; no number: 0).
    double numeroCampo(int f, int i) const;
    void fijaCampo(int f, int i, const QVariant& valor);
    // Row i of the grid has its first field filled.
    bool lineaLlena(int i) const { return !textoCampo(0, i).isEmpty(); }
    // Fills the name label of row i's field f from its related table; answers
    // whether the code was found.
    bool buscaRelacionado(int f, int i);
    bool activada() const { return activada_; }
    // The key text at the last search or display.
    QString claveBuscada() const { return claveBuscada_; }
    int filasCreadas() const { return int(filas_.value(0).size()); }

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void construye();
    QWidget* creaCampoLinea(int f, int i);
    void alSalirClave();
    void alSalirCampoLinea(int f, int i);
    bool revisaRelacionados();
    bool teclaLinea(int f, int i, int tecla, Qt::KeyboardModifiers mods);
    bool teclaEnCabecera(int c, int tecla, Qt::KeyboardModifiers mods);
    void enfocaCampo(int f, int i);
    void navega(const QString& clave);
    void graba();
    void borra();
    void abreBrowse(QWidget* control, const QString& tabla);
    void copiaLinea(int desde, int hasta);
    int ubicacion(QObject* o, int* f) const;  // row of a grid control, -1 when none

    DefinicionLineas def_;
    QList<QWidget*> encabezado_;
    QList<QList<QWidget*>> filas_;     // [field][row]
    QList<QList<QLabel*>> etiquetas_;  // [field][row], empty lists for fields without label
    QGridLayout* zona_ = nullptr;
    bool activada_ = false;
    bool bNuevo_ = false;
    bool hayRegistro_ = false;  // a stored header row is shown
    QString claveBuscada_;      // the key text at the last search or display
    bool ocupada_ = false;      // a handler is running: focus moves it makes are not "leaving"
};

}  // namespace korva
