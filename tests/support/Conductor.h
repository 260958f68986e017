#pragma once
// Drives a real window as a user does: finds controls by their names, types,
// presses keys and toolbar buttons, reads texts and states; answers and
// records the messages and dialogs the window opens.

#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QQueue>
#include <QStringList>
#include <QWidget>

class QTreeWidgetItem;

#include "platform/Mensajes.h"

namespace korva::prueba {

// Records every message; answers a text given a fixed answer with it, else
// with the queued answers, then the question about unsaved edits with No,
// any other with Yes when offered, else OK.
class Mensajes {
public:
    void instala();
    void quita();
    // Real message boxes instead of the hook: each box is shown, modal over
    // the window, and answered from inside its own loop by the same rules,
    // so the activation and the focus around it are what a user meets.
    void conCajas();
    void responde(QMessageBox::StandardButton b) { respuestas.enqueue(b); }
    // Every message with this text gets this answer, queue or not.
    void respondeSiempre(const QString& texto, QMessageBox::StandardButton b) { fijas.insert(texto, b); }
    QStringList textos() const;
    QString ultimo() const;
    bool contiene(const QString& texto) const;
    int cuenta() const { return int(mostrados.size()); }
    void limpia() { mostrados.clear(); }
    QList<MensajeMostrado> mostrados;
    QQueue<QMessageBox::StandardButton> respuestas;
    QHash<QString, QMessageBox::StandardButton> fijas;

  private:
    QMessageBox::StandardButton responde(const MensajeMostrado& m);
    QObject* cajas_ = nullptr;
};

// Records file and printer dialogs; answers with the queued paths ("" is a
// cancelled dialog), then with "" (cancel).
class Dialogos {
public:
    void instala();
    void quita();
    void responde(const QString& ruta) { respuestas.enqueue(ruta); }
    QList<DialogoMostrado> mostrados;
    QQueue<QString> respuestas;
};

class Conductor {
public:
    // Shows the window (when hidden) and makes it the active one.
    explicit Conductor(QWidget* ventana, bool mostrar = true);

    QWidget* ventana() const { return w_; }
    // A control by object name (array members as "Name(3)"); fails the test
    // when missing.
    QObject* objeto(const QString& nombre) const;
    template <class T = QWidget>
    T* control(const QString& nombre) const {
        return qobject_cast<T*>(objeto(nombre));
    }
    bool existe(const QString& nombre) const;

    // Puts the focus on the control (as a click would do).
    void enfoca(const QString& nombre);
    // Focuses, selects what is there and types the text, as a user does.
    void escribe(const QString& nombre, const QString& texto);
    // Sets a value directly: combo text or index, date, check state.
    void fija(const QString& nombre, const QVariant& valor);
    void tecla(const QString& nombre, int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // Leaves the control: the focus moves on, its lost-focus handling runs.
    void sale(const QString& nombre);
    // Types and leaves.
    void llena(const QString& nombre, const QString& texto) {
        escribe(nombre, texto);
        sale(nombre);
    }
    // Clicks a button or triggers a toolbar key or menu item. A disabled one
    // does nothing (as for a user); the answer says whether it acted.
    bool pulsa(const QString& nombre);
    // Clicks a button with the mouse: the button takes the focus first, so
    // the box left runs its lost-focus handling, as under a user's click.
    void clic(const QString& nombre);
    // Clicks the row of a list or tree (by its text in the first column) with
    // the mouse, holding the given keys (Ctrl adds a row to a selection).
    void clicFila(const QString& nombre, const QString& fila, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // Moves the tree's current node to `nodo` (as the arrow keys do) and
    // presses a key there.
    void teclaEnNodo(const QString& arbol, QTreeWidgetItem* nodo, int tecla,
                     Qt::KeyboardModifiers mods = Qt::NoModifier);

    QString texto(const QString& nombre) const;
    bool habilitado(const QString& nombre) const;
    bool visible(const QString& nombre) const;
    QWidget* foco() const;

  private:
    QWidget* w_;
};

}  // namespace korva::prueba
