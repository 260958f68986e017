#pragma once
// A key typed (found, refused or not found) and the navigation keys are no
// edit of the record shown; an edit is asked about once. The steps every
// record window runs, with real message boxes, and what must follow.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <functional>
#include <string>

#include "comun/Ventanas.h"
#include "patterns/EstadoRegistro.h"
#include "support/Conductor.h"

namespace korva::prueba {

// The steps: a navigation key ("Proximo"); "box=text" typed in that box and
// left; else a key typed in the key box and left.
inline void Recorre(Conductor& c, const QString& caja, const QStringList& pasos) {
    for (const QString& p : pasos) {
        const qsizetype igual = p.indexOf(QLatin1Char('='));
        if (p == QLatin1String("Top") || p == QLatin1String("Bottom") || p == QLatin1String("Proximo") ||
            p == QLatin1String("Previo"))
            c.pulsa(p);
        else if (igual > 0)
            c.llena(p.left(igual), p.mid(igual + 1));
        else
            c.llena(caja, p);
    }
}

// The name of the box with the focus, "" for none.
inline std::string NombreFoco(const Conductor& c) {
    return c.foco() ? c.foco()->objectName().toStdString() : std::string();
}

struct CasoSinEdicion {
    const char* nombre;
    QStringList pasos;
    // The box the user ends in: where he went, or the key box a refusal
    // gave back to him.
    QString foco;
};

// The window `abre` answers, on a stored record left untouched, runs the
// case's steps: nothing asks about unsaved edits, the window stays the
// active one and the focus is where the case says.
inline void SinPregunta(Mensajes& mensajes, const std::function<QWidget*()>& abre, const QString& caja,
                        const CasoSinEdicion& k) {
    SCOPED_TRACE(k.nombre);
    mensajes.conCajas();
    QWidget* w = abre();
    Conductor c(w);
    mensajes.limpia();
    Recorre(c, caja, k.pasos);
    EXPECT_FALSE(mensajes.textos().contains(kPreguntaCambios)) << mensajes.textos().join(" | ").toStdString();
    EXPECT_EQ(QApplication::activeWindow(), w);
    EXPECT_EQ(NombreFoco(c), k.foco.toStdString());
    Ventanas::descargaTodas();
}

struct CasoEdicion {
    QMessageBox::StandardButton respuesta;  // to the question
    QStringList pasos;
    QString clave;  // what the key box shows at the end ("": not looked at)
    // The box the user ends in: where he went, or the key box when he
    // stays with his edits.
    QString foco;
};

// The window `abre` answers, edited by `edita`, runs the case's steps: the
// question comes once, the window stays the active one and the focus is
// where the case says.
inline void UnaPregunta(Mensajes& mensajes, const std::function<QWidget*()>& abre,
                        const std::function<void(Conductor&)>& edita, const QString& caja,
                        const CasoEdicion& k) {
    SCOPED_TRACE(k.pasos.join(QLatin1Char(' ')).toStdString() + " " + std::to_string(k.respuesta));
    mensajes.conCajas();
    QWidget* w = abre();
    Conductor c(w);
    edita(c);
    mensajes.limpia();
    mensajes.responde(k.respuesta);
    Recorre(c, caja, k.pasos);
    EXPECT_EQ(mensajes.textos().count(kPreguntaCambios), 1);
    if (!k.clave.isEmpty()) {
        EXPECT_EQ(c.texto(caja).toStdString(), k.clave.toStdString());
    }
    EXPECT_EQ(QApplication::activeWindow(), w);
    EXPECT_EQ(NombreFoco(c), k.foco.toStdString());
    // The window closes dropping the edits left.
    mensajes.respondeSiempre(kPreguntaCambios, QMessageBox::No);
    Ventanas::descargaTodas();
    mensajes.fijas.clear();
}

}  // namespace korva::prueba
