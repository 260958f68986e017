#pragma once
// Choosing in a report window's filters as a user does: a code table's entry
// by its code, a settings list's entry by its text, a text box typed.

#include <gtest/gtest.h>

#include <QComboBox>

#include "patterns/VentanaReporte.h"
#include "support/Conductor.h"

namespace korva::prueba {

// Every filter combo back at "TODOS", then `control` set to `codigo`.
inline void EligeFiltro(VentanaReporte* v, Conductor& c, const char* control, const char* codigo) {
    for (const VentanaReporte::Filtro& f : v->definicion().filtros) v->filtro(f.control)->setCurrentIndex(0);
    for (const VentanaReporte::Texto& t : v->definicion().textos) c.fija(t.control, t.inicial);
    const QString nombre = QString::fromLatin1(control);
    const QString valor = QString::fromLatin1(codigo);
    if (QComboBox* cb = v->filtro(nombre)) {
        const int i = cb->isEditable() ? cb->findText(valor) : cb->findData(valor);
        ASSERT_GT(i, 0) << codigo;
        c.fija(nombre, i);
    } else {
        c.escribe(nombre, valor);
    }
}

}  // namespace korva::prueba
