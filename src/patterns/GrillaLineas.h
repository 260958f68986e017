#pragma once
// The grid of the line-grid and document windows: n + 1 numbered rows of real
// controls, one control array per column, named with their row ("MemVar_6(3)"),
// eleven rows shown at a time under the scroll bar `oMove`. The frame itself
// is `oMarco`.
//
// A pattern makes one GrillaLineas from its columns (`Campo`s: the first one
// decides whether a row is blank) and n (5 to 100: 6 to 101 rows), calls
// CreaLineas() at its first activation, fills it with ponLineas() from the
// line store, and hands lineas() back to the store on "Grabar" once
// BuscaLineaBlanco() answers n. The grid handles its own keys (Enter, Down,
// Up with the scroll steps, Ctrl+I / Ctrl+D, F4 to the column's lookup) and
// checks a field when it is left (a related code must exist, a number must be
// one); a column's own key moves are declared on its `Campo` (`teclas`); a
// pattern adds its own rules through `campoDejado` and `teclaPropia`.
// In read-only mode nothing can be typed, inserted or deleted.

#include <QFrame>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "patterns/Campo.h"
#include "patterns/LineasTabla.h"

class QLabel;
class QScrollBar;

namespace korva {

// Answers `nUltimo` when no filled row follows a blank row (a grid with every
// row filled included), otherwise the index before the first filled row that
// follows a blank one. A row is blank when its text is exactly empty. Callers
// save only when the answer is `nUltimo`.
int BuscaLineaBlanco(const QStringList& textos, int nUltimo);
// The same over the controls of a grid's first row field.
int BuscaLineaBlanco(const QList<QWidget*>& oMatriz, int nUltimo);

// What a grid does with an item (a first-column code) an earlier row holds.
enum class Duplicado {
    Admite,       // nothing: the code may stand on several rows
    VaAlPrimero,  // the later row is emptied and the cursor goes to the earlier one
    // The same for a code just typed, compared as typed (before the
    // equivalence and the upper case), an empty one too: leaving an item
    // emptied with an earlier row empty goes to that row. Only the item is
    // emptied; a row passed through unchanged is left alone (a document may
    // hold one item on several lines).
    ComoEscrito
};

class GrillaLineas : public QFrame {
    Q_OBJECT
  public:
    enum class Modo { Edicion, Lectura };

    GrillaLineas(QList<Campo> columnas, int n, QWidget* padre, int visibles = 11, int paso = 10);

    QScrollBar* oMove = nullptr;

    const QList<Campo>& columnas() const { return columnas_; }
    // The heading over column f (a member may word it by the document's kind).
    QLabel* titulo(int f) const { return titulos_.value(f); }
    int n() const { return n_; }
    int visibles() const { return visibles_; }
    int paso() const { return paso_; }
    Modo modo() const { return modo_; }
    void ponModo(Modo m);

    // Rows 1 to n (row 0 exists from the start), in the tab order after `previo`.
    void CreaLineas(QWidget* previo = nullptr);
    int filasCreadas() const;

    QWidget* campo(int f, int i) const;
    QLabel* etiqueta(int f, int i) const;
    // The control array of a column.
    QList<QWidget*> arreglo(int f) const { return filas_.value(f); }
    // The row of one of the grid's controls (its column in `f`), -1 when none.
    int ubicacion(const QObject* o, int* f = nullptr) const;

    // The text of a cell (check boxes "1"/"0") and the value the save writes.
    QString texto(int f, int i) const;
    QVariant valor(int f, int i, bool* ok = nullptr) const;
    // A stored value into a cell, as its column shows it.
    void fija(int f, int i, const QVariant& v);
    void fijaTexto(int f, int i, const QString& t);
    bool lineaLlena(int i) const { return !texto(0, i).isEmpty(); }

    void LimpiaLinea(int i);
    // Shifts rows i .. n - 1 down and empties row i; refused (false, with the
    // hint) while row n is filled, whose content would be lost.
    bool InsertaLinea(int i);
    // Shifts rows i + 1 .. n up; row n is emptied.
    void BorraLinea(int i);
    void AjustaBarra();
    void UbicaLineas();
    void AvanzaBarra(int i);
    void RetrocedeBarra(int i);
    // Brings row i into view.
    void muestraFila(int i);
    void enfoca(int f, int i);
    // An earlier row whose column f holds row i's text: row i is emptied and
    // the cursor goes to that row (true), silently.
    // `soloCampo`: only that field of row i is emptied, the rest stays.
    bool SaltaADuplicado(int f, int i, bool soloCampo = false);
    int BuscaLineaBlanco() const { return korva::BuscaLineaBlanco(filas_.value(0), n_); }

    // The whole grid from stored lines (values in column order): rows
    // emptied first, the scroll bar back to 0, related names looked up.
    void ponLineas(const Lineas& lineas);
    // The filled rows as lines. False (with the hint at the field and the
    // focus in it) when a value is not valid for its column.
    bool lineas(Lineas* salida);
    // Fills a related column's name label; whether the code was found.
    bool buscaRelacionado(int f, int i);
    // Every related code of the filled rows exists; the first that does not
    // gets the hint and the focus.
    bool revisaRelacionados();
    // "Browse" with the focus in a grid field: opens the column's lookup.
    // False when the control is not the grid's or has no lookup.
    bool Browse(QWidget* activo);
    void MuestraAviso(QWidget* junto, const QString& texto);

    // Rows locked one by one (a stored line another step owns now): their
    // fields take no typing whatever the mode; the mark moves with the row
    // and an emptied row loses it.
    void ponFilaLectura(int i, bool lectura);
    bool filaLectura(int i) const { return filasLectura_.contains(i); }
    bool hayFilaLectura() const { return !filasLectura_.isEmpty(); }
    // With a text: Ctrl+I or Ctrl+D that would move or remove a locked row
    // is refused with it as the hint.
    QString avisoFilaFija;

    // A cell closed alone (a quantity nothing is left to take): it takes no
    // typing; the mark moves with the row and an emptied row loses it.
    void ponCeldaCerrada(int f, int i, bool cerrada);
    bool celdaCerrada(int f, int i) const { return celdasCerradas_.contains({f, i}); }
    // Values a row carries unseen (what its line stands for): they move
    // with the row on Ctrl+I / Ctrl+D and an emptied row loses them.
    QVariantMap oculto(int i) const { return ocultos_.value(i); }
    void fijaOculto(int i, const QVariantMap& valores);

    // The move of a column's key map from row i.
    void Salta(int i, const Salto& s);

    // A key in a row field before the grid's own handling; true: handled.
    std::function<bool(int f, int i, int tecla, Qt::KeyboardModifiers mods)> teclaPropia;
    // What a column's Escape and Ctrl+G do in the window around the grid
    // (see `TeclasColumna`): leave the grid, and the window's keyboard save.
    std::function<void()> sale;
    std::function<void()> grabaTeclado;

  signals:
    // A row field was left and passed the grid's checks.
    void campoDejado(int f, int i);

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    QWidget* creaCampo(int f, int i);
    void copiaLinea(int desde, int hasta);
    bool teclaLinea(int f, int i, int tecla, Qt::KeyboardModifiers mods);
    void dejaCampo(int f, int i);
    int x(int f) const;

    QList<Campo> columnas_;
    int n_;
    int visibles_;
    int paso_;
    Modo modo_ = Modo::Edicion;
    QList<QLabel*> titulos_;           // [column]
    QList<QList<QWidget*>> filas_;     // [column][row]
    QList<QList<QLabel*>> etiquetas_;  // [column][row]; empty for columns without labels
    QSet<int> filasLectura_;
    QSet<QPair<int, int>> celdasCerradas_;  // {column, row}
    QHash<int, QVariantMap> ocultos_;       // [row]
    bool ocupada_ = false;                  // a handler runs: focus moves it makes are not "leaving"
};

}  // namespace korva
