#pragma once
// A tree node as the tree windows keep it: its text, and beside it the key it
// is found by and the index of its picture in the window's picture list.

#include <QContextMenuEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QList>
#include <QString>
#include <QTreeWidget>
#include <functional>

namespace korva {

constexpr int kRolClaveNodo = Qt::UserRole;
constexpr int kRolImagenNodo = Qt::UserRole + 1;
// A window's own node data starts here.
constexpr int kRolPropioNodo = Qt::UserRole + 2;

// Adds a node under `padre`, or at the top of `arbol` without one.
inline QTreeWidgetItem* NodoArbol(QTreeWidget* arbol, QTreeWidgetItem* padre, const QString& clave,
                                  const QString& texto, int imagen, const QList<QIcon>& imagenes) {
    auto* n = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(arbol);
    n->setText(0, texto);
    n->setData(0, kRolClaveNodo, clave);
    n->setData(0, kRolImagenNodo, imagen);
    n->setIcon(0, imagenes.value(imagen));
    return n;
}

inline QString ClaveNodo(const QTreeWidgetItem* n) {
    return n ? n->data(0, kRolClaveNodo).toString() : QString();
}
inline int ImagenNodo(const QTreeWidgetItem* n) { return n ? n->data(0, kRolImagenNodo).toInt() : -1; }

// The popup a left click opens on a node, from the keyboard as well: the Menu
// key or Shift+F10 on the tree's current node calls `abre` with that node and
// the point just below it, where the popup then appears.
class MenuPorTeclado : public QObject {
  public:
    using Abre = std::function<void(QTreeWidgetItem*, const QPoint&)>;
    MenuPorTeclado(QTreeWidget* arbol, Abre abre) : QObject(arbol), arbol_(arbol), abre_(std::move(abre)) {
        arbol->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        bool teclado = false;
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            teclado =
                (k->key() == Qt::Key_Menu && !(k->modifiers() & ~Qt::KeypadModifier)) ||
                (k->key() == Qt::Key_F10 && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier);
        } else if (e->type() == QEvent::ContextMenu) {
            teclado = static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Keyboard;
        }
        if (!teclado || o != arbol_) return false;
        if (QTreeWidgetItem* n = arbol_->currentItem()) {
            arbol_->scrollToItem(n);
            const QRect r = arbol_->visualItemRect(n);
            abre_(n, arbol_->viewport()->mapToGlobal(QPoint(r.left() + 16, r.bottom())));
        }
        return true;
    }

  private:
    QTreeWidget* arbol_;
    Abre abre_;
};

}  // namespace korva
