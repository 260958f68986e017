#pragma once
// The record toolbar `Tbar` of the code-table, line-grid and document
// windows: one action per key ("Grabar", "Browse", "Borrar", "Imprimir",
// "Top", "Previo", "Proximo", "Bottom", "Foto", "Salida"), each named by its
// key, with the system's tool tips. A click hands the key to ButtonClick.
// Disabling the whole bar (the permission check of a profile without a row
// for the window) disables every action, so no key acts from anywhere.

#include <QStringList>
#include <QToolBar>
#include <functional>

class QActionGroup;
class QMainWindow;

namespace korva {

class BarraRegistro : public QToolBar {
    Q_OBJECT
  public:
    // The keys of the common toolbar, in their order.
    static QStringList ClavesComunes();
    // The system's tool tip of a key ("" for a key it does not know).
    static QString TooltipDe(const QString& clave);

    // A bar with `claves` (the common ones when empty); a key unknown to the
    // common bar gets `clave` as its text and no tool tip unless given later.
    explicit BarraRegistro(QWidget* padre, const QStringList& claves = {});
    // The bar of a record window, at its top: each key runs `accion`, and
    // what it throws is shown (never left to the event loop).
    static BarraRegistro* Instala(QMainWindow* ventana, std::function<void(const QString&)> accion,
                                  const QStringList& claves = {});

    QAction* boton(const QString& clave) const;
    // Whether a click on the key would act now (its button and the bar
    // enabled): a keyboard route to the key's action asks this first.
    bool permite(const QString& clave) const;
    // Adds a key of a member's own after the others (or before `antes`).
    QAction* agrega(const QString& clave, const QString& tooltip, const QString& antes = {});

  signals:
    void ButtonClick(const QString& clave);

  protected:
    void changeEvent(QEvent* e) override;

  private:
    QActionGroup* grupo_;
};

}  // namespace korva
