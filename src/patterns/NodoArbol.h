#pragma once
// A tree node as the tree windows keep it: its text, and beside it the key it
// is found by and the index of its picture in the window's picture list.

#include <QIcon>
#include <QList>
#include <QString>
#include <QTreeWidget>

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

}  // namespace korva
