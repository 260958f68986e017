#pragma once
// Reading and clicking an authorisation tree as a user does: every node as
// "key|text|picture" indented by level, the keys in order, a node by key, a
// mouse click on a node.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "patterns/VentanaAutorizacion.h"

namespace korva::prueba {

inline QStringList ArbolDe(const VentanaAutorizacion* w) {
    QStringList l;
    std::function<void(QTreeWidgetItem*, int)> recorre = [&](QTreeWidgetItem* n, int nivel) {
        l << QString(nivel, QLatin1Char(' ')) + VentanaAutorizacion::Clave(n) + QLatin1Char('|') +
                 n->text(0) + QLatin1Char('|') + QString::number(VentanaAutorizacion::Imagen(n));
        for (int i = 0; i < n->childCount(); ++i) recorre(n->child(i), nivel + 1);
    };
    for (int i = 0; i < w->oTree->topLevelItemCount(); ++i) recorre(w->oTree->topLevelItem(i), 0);
    return l;
}

inline QStringList ClavesDe(const VentanaAutorizacion* w) {
    QStringList l;
    for (QTreeWidgetItemIterator it(w->oTree); *it; ++it) l << VentanaAutorizacion::Clave(*it);
    return l;
}

inline QTreeWidgetItem* NodoDe(const VentanaAutorizacion* w, const QString& clave) {
    for (QTreeWidgetItemIterator it(w->oTree); *it; ++it)
        if (VentanaAutorizacion::Clave(*it) == clave) return *it;
    ADD_FAILURE() << "no node " << clave.toStdString();
    return nullptr;
}

inline void ClicEn(const VentanaAutorizacion* w, QTreeWidgetItem* n) {
    if (!n) return;
    w->oTree->scrollToItem(n);
    QTest::mouseClick(w->oTree->viewport(), Qt::LeftButton, {}, w->oTree->visualItemRect(n).center());
    QApplication::processEvents();
}

}  // namespace korva::prueba
