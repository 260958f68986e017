#pragma once
// The one field vocabulary of the window patterns. A header field of a
// code-table, line-grid or document window and a column of a grid are the
// same `Campo`, declared with designated initializers:
//
//   {.columna = "Porcentaje", .titulo = "Porcentaje", .largo = 15,
//    .control = TipoControl::Mascara, .dato = TipoDato::Numero, .minimo = 0, .maximo = 100}
//
// The pattern builds the control from it, shows a stored value in it, reads
// the value back for the save (LeeValorCampo: the number rule, ranges, dates)
// and looks its related code up. Only the options a field needs are named.

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QComboBox;
class QWidget;

#include "comun/Textos.h"
#include "patterns/ValidaCampo.h"
#include "platform/Numero.h"

namespace korva {

// The control a field is typed in.
enum class TipoControl {
    Texto,     // text box; F4 opens the lookup
    Mascara,   // masked edit box used without a mask; F4 does nothing
    Memo,      // multi-line text box; Up, Down and Enter edit as usual
    Lista,     // combo box with its entries (editable in a code table)
    FechaSel,  // date and time picker
    Marca,     // check box captioned with `titulo` (no label of its own); 1 ticked, 0 not;
               // reached with the mouse or Tab only, unless it declares `navega`
    Clave,     // password box: shows nothing stored; a typed text is saved as a salted hash
};

// What the column holds; decides how the text is shown and saved.
enum class TipoDato {
    Texto,   // the text as typed
    Numero,  // a number in the program's one number rule (Numero.h)
    Fecha,   // a date (and time) shown in `formato`
};

// A move of the cursor in a grid: to column `columna` of the row `fila`
// rows away (0 the same row, 1 the next, -1 the previous one).
struct Salto {
    int columna = 0;
    int fila = 0;
};

// What the keys do in one grid column. Unset moves keep the grid's own:
// Enter to the next column (from the last, the next row's first), Down and Up
// to the same column of the next or previous row.
struct TeclasColumna {
    std::optional<Salto> enter = {};
    std::optional<Salto> abajo = {};
    std::optional<Salto> arriba = {};
    bool escape = false;  // Escape goes back to the window's first box (the document number)
    bool grabar = false;  // Ctrl+G saves as "Grabar" would (refused where it is disabled), then Escape
};

struct Campo {
    QString columna = {};  // the table's column; empty: the member handles the field
    QString titulo = {};   // caption (label `LabelN`; heading of a grid column)
    int largo = 0;         // most characters typed; 0 no limit
    TipoControl control = TipoControl::Texto;
    TipoDato dato = TipoDato::Texto;
    int tipo = kCampoTexto;  // ValidaCampo type code
    QString formato = {};    // dates: "yyyy/MM/dd" when empty; numbers: a display format ("$#,##0")
    QString nombre = {};     // control name; "MemVar_N" when empty (grids: the control array)
    QStringList lista = {};  // entries of a Lista
    QString tooltip = {};
    int ancho = 0;  // width in pixels; 0 from `largo`
    // A value that must exist in another table; `SubLabelN` (a grid: the
    // label array `etiqueta`) shows its description.
    QString tablaRelacionada = {};
    QString claveRelacionada = {};
    QString descripcionRelacionada = {};
    // Source of the lookup (F4, "Browse") from this field; the key field
    // always has one (the table, or the window's `browse`).
    QString browse = {};
    // Whether Up, Down and Enter move between fields (and save in the last
    // one); unset: every control but Memo and Marca.
    std::optional<bool> navega = {};
    bool soloLectura = false;  // shown, never typed nor saved
    bool mayusculas = false;   // the text is upper-cased when left, and saved so
    // Numbers: the least and the greatest value accepted, and whether only
    // whole numbers are (then within 32 bits). A number outside is refused as
    // one that is none; so is one its column cannot hold (LimitesColumna).
    std::optional<double> minimo = {};
    std::optional<double> maximo = {};
    bool entero = false;
    // ---- further options
    ClaseNumero clase = ClaseNumero::Simple;  // how a number shows out of editing
    QString etiqueta = {};                    // grids: the label array of the related names ("SubLabel6")
    int anchoEtiqueta = 220;
    QString tituloEtiqueta = {};  // heading over that label array
    QString mascara = {};         // input mask of a masked text box
    bool graba = true;            // written by the save (shown only when false)
    // Entries of a Lista read from a table's column ("NombrePerfiles.CodigoPerfil"),
    // in its order, or from a section of the settings file.
    QString listaTabla = {};
    QString listaSeccion = {};
    // Documents: the message (with the section named) when that section of
    // the settings file cannot be read as the window opens; none when empty.
    // And whether the list's first entry stands chosen then.
    QString errorListaSeccion = {};
    bool listaPrimero = false;
    int tipoBrowse = 1;  // the lookup's x_Tipo from this field: 1 search, 2 fixed list
    // A key not found clears this field; the other fields stay as the
    // template of the new row.
    bool vaciaSiNueva = false;
    QString avisoRelacionado = {};  // hint for a code its related table lacks; empty: the common one
    // Grids: the column's own key moves. Document headers: `arriba` names
    // the header field (its index, `columna`) Up goes to.
    TeclasColumna teclas = {};
    // Documents: the save is refused with this hint (and the focus here)
    // while the field is empty or its related code is not found.
    QString requerido = {};
    // Grids: a column never shown nor reached, whose value moves with its row
    // (Ctrl+I, Ctrl+D) and is read back with it: what the row stood for when loaded.
    bool oculto = false;
};
// The hint for a related code that is not found.
inline QString AvisoRelacionado(const Campo& c) {
    return c.avisoRelacionado.isEmpty() ? textos::kRequiereRelacionado : c.avisoRelacionado;
}

// The panel "Usuario" of a window's status bar `Bar1`: who saved the row
// shown and when, as `prefijo` + user + " " + time (in `formatoHora`, or the
// workstation's short form when empty).
struct PanelSello {
    QString prefijo = {};  // empty: no panel
    QString columnaUsuario = QStringLiteral("Usuario");
    QString columnaHora = QStringLiteral("HoraUsuario");
    QString formatoHora = {};
    bool activo() const { return !prefijo.isEmpty(); }
};
QString TextoPanelSello(const PanelSello& p, const QSqlRecord& fila);

// A list that filters a window's navigation: each entry with its fixed SQL
// condition (never typed text; "" filters nothing).
struct ListaFiltro {
    QString nombre = {};  // control name ("Combo1"); empty: no list
    QStringList entradas = {};
    QStringList condiciones = {};
    QString inicial = {};         // the entry shown at opening; none when empty
    QString marcador = {};        // text shown while no entry is chosen
    bool muestraPrimero = false;  // a choice shows the first row at once
};

// Fills a list field's box with its entries: `lista`, then the values of
// `listaTabla`, then the items of the section `listaSeccion` of the settings
// file. A source that cannot be read adds nothing.
bool LlenaLista(const Campo& c, QComboBox* cb);

// The value a field's text stands for, as the save writes it. No value and
// `ok` false when the text is not valid for the field: a number outside the
// rule or its range, or a date that is none. An empty number is 0, an empty
// date or related code is Null.
QVariant LeeValorCampo(const Campo& c, const QString& texto, bool* ok);
// A stored value as the field's box shows it.
QString TextoValorCampo(const Campo& c, const QVariant& v);
// A box that shows a stored value in a shorter form (a rate stored with four
// decimals shown as an amount with two) stands for that value while its text
// stays as shown: the save writes the stored value, never the text read back.
// Call once the box shows `texto`.
void RecuerdaValorCampo(QWidget* caja, const QVariant& valor, const QString& texto);
// The box no longer stands for a stored value (a text put there by the program).
void OlvidaValorCampo(QWidget* caja);
// `hasta` stands for what `desde` stands for (a grid row moved).
void CopiaValorCampo(const QWidget* desde, QWidget* hasta);
// The value of a field's box for the save: the value it was shown with while
// `texto` (what it holds now) is still the text shown; otherwise the text read
// by the field's rule (LeeValorCampo).
QVariant ValorCajaCampo(const Campo& c, const QWidget* caja, const QString& texto, bool* ok);
// That stored value alone; none once the text changed (and for text fields,
// which hold what they show).
std::optional<QVariant> ValorGuardadoCampo(const Campo& c, const QWidget* caja, const QString& texto);
// The hint of a refused value: "Fecha no valida" for dates,
// "Valor para ese campo no valido" otherwise.
QString AvisoCampo(const Campo& c);

}  // namespace korva
