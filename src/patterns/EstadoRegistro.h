#pragma once
// The record state every pattern keeps (new or found, the key last searched,
// the row and lines as shown), the toolbar dispatch shared by all of them,
// and the guard that keeps a failing hook from escaping into the event loop.
//
// A pattern holds one EstadoRegistro; its display calls muestra(), its key
// search that finds nothing nuevoRegistro(); before a save or a delete it
// asks claveCambiada() and searches the typed key first. Its saves hand
// `fila` / `lineas` to the store as what was shown.

#include <QList>
#include <QPointer>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <exception>
#include <functional>
#include <optional>

#include "patterns/LineasTabla.h"

class QCloseEvent;
class QWidget;

namespace korva {

// Texts compare as the database compares them: without case, trailing blanks ignored.
bool MismoTextoClave(const QString& a, const QString& b);

// What the boxes of a record showed when it was shown or last saved. An
// edit is a box whose text now differs; a number box whose new text reads as
// the same number (an amount shown grouped, then edited plain) is not one.
class CambiosPendientes {
  public:
    // The boxes' texts now stand for the record as stored.
    void toma(const QList<QWidget*>& cajas);
    void olvida() { textos_.clear(); }
    // The program sets box `w` (`fija`): a value it proposes is no edit, so
    // an untouched box stands for the record with it; one the user edited
    // stays an edit.
    void propone(QWidget* w, const std::function<void()>& fija);
    // The boxes show again what they stood for: the user's edits dropped.
    void repone() const;
    // Whether a box was edited since.
    bool hay() const;

  private:
    QList<QPair<QPointer<QWidget>, QString>> textos_;
};

// Asks before unsaved edits of the record shown are lost (closing the window,
// moving to another record): Yes saves (`graba` answers whether it did), No
// discards, Cancel stays. True when the caller may go on.
bool ConfirmaCambios(QWidget* ventana, const CambiosPendientes& cambios, const std::function<bool()>& graba);
// The question asked.
extern const QString kPreguntaCambios;
// A window being closed asks about its unsaved edits first (`confirma`
// answers whether it may go on): the close is ignored when the user stays,
// else the edits are forgotten. True when the window closes.
bool CierraConCambios(QWidget* ventana, QCloseEvent* e, CambiosPendientes& cambios,
                      const std::function<bool()>& confirma);

struct EstadoRegistro {
    bool nuevo = false;            // the next save adds a row
    bool hayFila = false;          // a stored row is shown
    QVariantList claveFila;        // the key of the row shown
    QStringList claveBuscada;      // the key texts at the last search or display
    QSqlRecord fila;               // the row as shown: what a save compares with
    std::optional<Lineas> lineas;  // the lines as shown (line grids)
    CambiosPendientes cambios;     // the boxes as shown: what an edit differs from

    // A stored row is shown: found, not new.
    void muestra(const QSqlRecord& r, const QStringList& columnasClave, const QStringList& textos);
    // The key typed has no row: new, nothing shown from the table.
    void nuevoRegistro(const QStringList& textos);
    // The key texts differ from those last searched or shown.
    bool claveCambiada(const QStringList& textos) const;
};

// The toolbar keys of the record patterns, dispatched in one place by exact,
// case-sensitive comparison; any other key does nothing.
class AccionesRegistro {
  public:
    virtual ~AccionesRegistro() = default;
    virtual void Graba() = 0;
    virtual void Browse() = 0;
    virtual void Borra() = 0;
    virtual void Navega(const QString& clave) = 0;  // "Top", "Bottom", "Proximo", "Previo"
    virtual void Imprime() {}
    virtual void Foto() {}
    virtual void Salida() = 0;
};
void DespachaAccion(const QString& clave, AccionesRegistro& a);

// The toolbar keys as functions, for a pattern that dispatches its own
// private steps; a key without a function does nothing.
struct AccionesFunciones : AccionesRegistro {
    std::function<void()> graba, browse, borra;
    std::function<void(const QString&)> navega;
    std::function<void()> imprime, foto, salida;
    void Graba() override { llama(graba); }
    void Browse() override { llama(browse); }
    void Borra() override { llama(borra); }
    void Navega(const QString& k) override {
        if (navega) navega(k);
    }
    void Imprime() override { llama(imprime); }
    void Foto() override { llama(foto); }
    void Salida() override { llama(salida); }

  private:
    static void llama(const std::function<void()>& f) {
        if (f) f();
    }
};

// Shows a failure of a window's handler under "Error de Datos" (or the
// title given), after the normal pointer is back.
void MuestraFalla(QWidget* ventana, const std::exception& e, const QString& titulo = {});

// Shows a window application-modal and returns once it is closed (deleted or
// hidden), as a modal form's Show does.
void MuestraModal(QWidget* ventana);

// Runs a handler of a window: whatever it throws is shown (under `titulo`
// when given), never escapes.
template <class F>
bool Protege(QWidget* ventana, F&& f, const QString& titulo = {}) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        MuestraFalla(ventana, e, titulo);
    } catch (...) {
        MuestraFalla(ventana, std::runtime_error("Error inesperado"), titulo);
    }
    return false;
}

}  // namespace korva
