/*
 * Answers the platform's message and dialog hooks for tests, and drives a real window through its
 * named controls. `Mensajes::responde` records each message and picks its answer. `instala` routes
 * the platform hook to it, while `conCajas` clears the hook and installs an application-wide event
 * filter that answers real boxes from inside their own loops. `Conductor` finds controls under its
 * window by object name and acts on them through QTest or direct calls. Each action ends with
 * `processEvents`, so queued handlers have run before the test reads state. A missing control is
 * reported with `ADD_FAILURE`, which does not stop the test, so every action returns early on a
 * null control.
 */
#include "support/Conductor.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "patterns/EstadoRegistro.h"

namespace korva::prueba {

// ---------------------------------------------------------------- Mensajes

QMessageBox::StandardButton Mensajes::responde(const MensajeMostrado& m) {
    // The message is recorded before its answer is chosen, whatever the source of that answer. A
    // fixed answer wins over the queue and leaves the queue untouched: with `fijas` {"X": No} and
    // a queued Yes, "X" gets No and the Yes waits for the next message.
    mostrados << m;
    if (fijas.contains(m.texto)) return fijas.value(m.texto);
    if (!respuestas.isEmpty()) return respuestas.dequeue();
    // Unsaved edits are discarded unless a test answers otherwise: a
    // window closed at a test's end never saves what the test left typed.
    if (m.texto == kPreguntaCambios) return QMessageBox::No;
    // `botones` is a flag set, so this tests whether Yes is among the offered buttons. When it is
    // not, Ok is returned even if the box does not offer Ok.
    if (m.botones & QMessageBox::Yes) return QMessageBox::Yes;
    return QMessageBox::Ok;
}

void Mensajes::instala() {
    // The hook captures `this`, so `quita` must run before this object is destroyed.
    fijaGanchoMensajes([this](const MensajeMostrado& m) { return responde(m); });
}

namespace {

// Answers every message box as it is shown, once its own loop runs.
class RespondeCajas : public QObject {
  public:
    RespondeCajas(std::function<QMessageBox::StandardButton(const MensajeMostrado&)> r, QObject* padre)
        : QObject(padre), responde_(std::move(r)) {}
    // At Show the box's modal loop has not started yet, so the answer is queued and runs from
    // inside that loop. The QPointer skips the answer if the box was deleted meanwhile. If the box
    // does not offer the chosen button, nothing is clicked and the box stays open.
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* caja = qobject_cast<QMessageBox*>(o);
        if (caja && e->type() == QEvent::Show) {
            QPointer<QMessageBox> p(caja);
            QMetaObject::invokeMethod(
                this,
                [this, p] {
                    if (!p) return;
                    const auto b = responde_({p->text(), p->windowTitle(), p->standardButtons(), p->icon()});
                    if (QAbstractButton* boton = p->button(b)) boton->click();
                },
                Qt::QueuedConnection);
        }
        // Returning false lets the Show event reach the box as usual.
        return false;
    }

  private:
    std::function<QMessageBox::StandardButton(const MensajeMostrado&)> responde_;
};

}  // namespace

// Clearing the hook makes the platform show real boxes. A second call keeps the filter already
// installed. The filter is parented to qApp, so it goes with the application if `quita` is never
// called.
void Mensajes::conCajas() {
    fijaGanchoMensajes({});
    if (cajas_) return;
    cajas_ = new RespondeCajas([this](const MensajeMostrado& m) { return responde(m); }, qApp);
    qApp->installEventFilter(cajas_);
}

// Also undoes `conCajas`; deleting a null filter does nothing.
void Mensajes::quita() {
    fijaGanchoMensajes({});
    delete cajas_;
    cajas_ = nullptr;
}

QStringList Mensajes::textos() const {
    QStringList t;
    for (const auto& m : mostrados) t << m.texto;
    return t;
}

// With no message shown this is a null QString.
QString Mensajes::ultimo() const { return mostrados.isEmpty() ? QString() : mostrados.last().texto; }

// Substring match: "guardar" is found in "¿Desea guardar los cambios?".
bool Mensajes::contiene(const QString& texto) const {
    for (const auto& m : mostrados)
        if (m.texto.contains(texto)) return true;
    return false;
}

void Dialogos::instala() {
    fijaGanchoDialogos([this](const DialogoMostrado& d) {
        mostrados << d;
        // Once the queue is empty, the answer is a null QString, which callers take as a cancelled
        // dialog.
        return respuestas.isEmpty() ? QString() : respuestas.dequeue();
    });
}

void Dialogos::quita() { fijaGanchoDialogos({}); }

// ---------------------------------------------------------------- Conductor

Conductor::Conductor(QWidget* ventana, bool mostrar) : w_(ventana) {
    // With `mostrar` false a hidden window stays hidden and is not activated. Processing events
    // lets the show and activation events arrive before the first action.
    if (mostrar && !w_->isVisible()) w_->show();
    if (w_->isVisible()) {
        QApplication::setActiveWindow(w_);
        w_->activateWindow();
        w_->raise();
    }
    QApplication::processEvents();
}

bool Conductor::existe(const QString& nombre) const {
    if (w_->objectName() == nombre) return true;
    // The check that does not fail the test when the name is absent.
    if (w_->findChild<QObject*>(nombre)) return true;
    for (QAction* a : w_->findChildren<QAction*>())
        if (a->objectName() == nombre) return true;
    return false;
}

QObject* Conductor::objeto(const QString& nombre) const {
    if (w_->objectName() == nombre) return w_;
    if (QObject* o = w_->findChild<QObject*>(nombre)) return o;
    // A non-fatal failure; the caller receives null and must tolerate it.
    ADD_FAILURE() << "no control named " << nombre.toStdString() << " in " << w_->objectName().toStdString();
    return nullptr;
}

void Conductor::enfoca(const QString& nombre) {
    auto* c = control(nombre);
    if (!c) return;
    // The focus is set only on a visible window; on a hidden one only the events are processed.
    if (w_->isVisible()) {
        QApplication::setActiveWindow(w_->window());
        c->setFocus(Qt::MouseFocusReason);
    }
    QApplication::processEvents();
}

void Conductor::escribe(const QString& nombre, const QString& texto) {
    QWidget* c = control(nombre);
    if (!c) return;
    enfoca(nombre);
    // Selecting everything first makes typing replace the old text. An empty text types nothing,
    // so Delete clears the selection: "12" followed by escribe("") leaves "".
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
        e->selectAll();
        if (texto.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
    } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
        if (cb->isEditable()) {
            cb->lineEdit()->selectAll();
            if (texto.isEmpty()) QTest::keyClick(cb->lineEdit(), Qt::Key_Delete);
            QTest::keyClicks(cb->lineEdit(), texto);
        } else {
            // A non-editable combo is not typed into; its entry is chosen by exact text.
            const int i = cb->findText(texto);
            if (i >= 0) cb->setCurrentIndex(i);
            else ADD_FAILURE() << "no entry " << texto.toStdString() << " in " << nombre.toStdString();
        }
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(c)) {
        p->selectAll();
        QTest::keyClicks(p, texto);
    } else if (auto* t = qobject_cast<QTextEdit*>(c)) {
        t->selectAll();
        QTest::keyClicks(t, texto);
    } else {
        QTest::keyClicks(c, texto);
    }
    QApplication::processEvents();
}

void Conductor::fija(const QString& nombre, const QVariant& valor) {
    QObject* o = objeto(nombre);
    if (auto* cb = qobject_cast<QComboBox*>(o)) {
        // An Int value is taken as an index. Any other value is edit text on an editable combo. On
        // a non-editable combo the value is looked up by text, and a missing text gives index -1,
        // which leaves no entry selected.
        if (valor.typeId() == QMetaType::Int) cb->setCurrentIndex(valor.toInt());
        else if (cb->isEditable()) cb->setEditText(valor.toString());
        else cb->setCurrentIndex(cb->findText(valor.toString()));
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(o)) {
        if (valor.typeId() == QMetaType::QDate) d->setDate(valor.toDate());
        else d->setDateTime(valor.toDateTime());
    } else if (auto* ch = qobject_cast<QAbstractButton*>(o); ch && ch->isCheckable()) {
        // Clicking, rather than setting the state, emits the signals a user's click would. It
        // clicks only when the state differs from the wanted one.
        if (ch->isChecked() != valor.toBool()) ch->click();
    } else if (auto* s = qobject_cast<QSpinBox*>(o)) {
        s->setValue(valor.toInt());
    } else if (auto* e = qobject_cast<QLineEdit*>(o)) {
        e->setText(valor.toString());
    } else if (o) {
        // Fallback through the "text" property. `o` is null when the lookup already failed.
        o->setProperty("text", valor);
    }
    QApplication::processEvents();
}

void Conductor::tecla(const QString& nombre, int t, Qt::KeyboardModifiers mods) {
    QWidget* c = control(nombre);
    if (!c) return;
    enfoca(nombre);
    QWidget* destino = c;
    // An editable combo's keys go to its line edit, which holds the typed text.
    if (auto* cb = qobject_cast<QComboBox*>(c); cb && cb->isEditable()) destino = cb->lineEdit();
    QTest::keyClick(destino, Qt::Key(t), mods);
    QApplication::processEvents();
}

void Conductor::sale(const QString& nombre) {
    QWidget* c = control(nombre);
    if (!c) return;
    QWidget* conFoco = QApplication::focusWidget();
    // The focus may sit on a child of the control, such as a combo's line edit, and still counts
    // as the control's.
    const bool tieneFoco = conFoco && (conFoco == c || c->isAncestorOf(conFoco));
    if (tieneFoco) {
        // Move on as Tab would; when nothing else takes the focus, clear it.
        QWidget* sig = c->nextInFocusChain();
        // Skips disabled, hidden and unfocusable widgets and the control's own children. The loop
        // ends if the chain wraps back to the control.
        while (sig && sig != c && (!sig->isEnabled() || !sig->isVisible() || sig->focusPolicy() == Qt::NoFocus ||
                                   c->isAncestorOf(sig)))
            sig = sig->nextInFocusChain();
        // A box whose handler puts the focus back keeps it, as after a user's Tab.
        if (sig && sig != c)
            sig->setFocus(Qt::TabFocusReason);
        else
            conFoco->clearFocus();
    } else {
        // Not focused (hidden window): deliver the lost-focus event itself.
        QFocusEvent ev(QEvent::FocusOut, Qt::TabFocusReason);
        // The synthetic event reaches only the control itself; the application's focus does not
        // change.
        QApplication::sendEvent(c, &ev);
    }
    QApplication::processEvents();
}

bool Conductor::pulsa(const QString& nombre) {
    QObject* o = objeto(nombre);
    if (auto* a = qobject_cast<QAction*>(o)) {
        // A disabled action or button returns false without processing events.
        if (!a->isEnabled()) return false;
        a->trigger();
    } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
        if (!b->isEnabled()) return false;
        b->click();
    } else {
        ADD_FAILURE() << nombre.toStdString() << " is not a button or action";
        return false;
    }
    QApplication::processEvents();
    return true;
}

void Conductor::clic(const QString& nombre) {
    auto* b = control<QAbstractButton>(nombre);
    if (!b) return;
    // A real mouse press, so the button's focus policy decides whether it takes the focus.
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

void Conductor::clicFila(const QString& nombre, const QString& fila, Qt::KeyboardModifiers mods) {
    auto* t = control<QTreeWidget>(nombre);
    if (!t) {
        ADD_FAILURE() << nombre.toStdString() << " is not a tree or list";
        return;
    }
    // Exact text in column 0 at any depth of the tree; when several rows match, the first is
    // clicked.
    const QList<QTreeWidgetItem*> hallados = t->findItems(fila, Qt::MatchExactly | Qt::MatchRecursive, 0);
    if (hallados.isEmpty()) {
        ADD_FAILURE() << nombre.toStdString() << " has no row " << fila.toStdString();
        return;
    }
    t->scrollToItem(hallados.first());
    // Towards the row's right end: clear of a check box at its start.
    const QRect r = t->visualItemRect(hallados.first());
    // x = min(row right, viewport width) − 4. For example, a row whose right edge is 500 in a
    // viewport 300 wide is clicked at x = 296, inside the visible area.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, mods,
                      QPoint(qMin(r.right(), t->viewport()->width()) - 4, r.center().y()));
    QApplication::processEvents();
}

void Conductor::teclaEnNodo(const QString& arbol, QTreeWidgetItem* nodo, int tecla,
                            Qt::KeyboardModifiers mods) {
    auto* t = control<QTreeWidget>(arbol);
    if (!t || !nodo) {
        ADD_FAILURE() << arbol.toStdString() << ": no tree or no node";
        return;
    }
    enfoca(arbol);
    // Making the node current first means the key acts on it.
    t->setCurrentItem(nodo);
    QTest::keyClick(t, Qt::Key(tecla), mods);
    QApplication::processEvents();
}

QString Conductor::texto(const QString& nombre) const {
    QObject* o = objeto(nombre);
    // A top-level window answers with its title. Anything else falls back to its "text" property,
    // and a missing control gives an empty string.
    if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
    if (auto* cb = qobject_cast<QComboBox*>(o)) return cb->currentText();
    if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(o)) return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(o)) return t->toPlainText();
    if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
    if (auto* a = qobject_cast<QAction*>(o)) return a->text();
    if (auto* d = qobject_cast<QDateTimeEdit*>(o)) return d->text();
    if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) return w->windowTitle();
    return o ? o->property("text").toString() : QString();
}

bool Conductor::habilitado(const QString& nombre) const {
    QObject* o = objeto(nombre);
    // A missing object, or one that is neither an action nor a widget, counts as disabled.
    if (auto* a = qobject_cast<QAction*>(o)) return a->isEnabled();
    if (auto* w = qobject_cast<QWidget*>(o)) return w->isEnabled();
    return false;
}

bool Conductor::visible(const QString& nombre) const {
    QObject* o = objeto(nombre);
    // A missing object, or one that is neither an action nor a widget, counts as not visible.
    if (auto* a = qobject_cast<QAction*>(o)) return a->isVisible();
    if (auto* w = qobject_cast<QWidget*>(o)) return w->isVisible();
    return false;
}

QWidget* Conductor::foco() const { return QApplication::focusWidget(); }

}  // namespace korva::prueba
