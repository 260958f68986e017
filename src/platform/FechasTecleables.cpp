#include "platform/FechasTecleables.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "platform/Reloj.h"

namespace korva {

namespace {

const char* const kSeccionEnCurso = "korvaSeccionEnCurso";

class Tecleo : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
                return tecla(o, static_cast<QKeyEvent*>(e));
            case QEvent::FocusIn:
            case QEvent::MouseButtonPress:
                // The caret was placed anew: the next digit starts the section.
                if (QDateTimeEdit* f = picker(o)) f->setProperty(kSeccionEnCurso, -1);
                return false;
            default:
                return false;
        }
    }

  private:
    // The picker an event is for: the picker itself or its line edit.
    static QDateTimeEdit* picker(QObject* o) {
        if (auto* f = qobject_cast<QDateTimeEdit*>(o)) return f;
        if (qobject_cast<QLineEdit*>(o)) return qobject_cast<QDateTimeEdit*>(o->parent());
        return nullptr;
    }

    // The section being typed, -1 when none is.
    static int seccionEnCurso(const QDateTimeEdit* f) {
        const QVariant v = f->property(kSeccionEnCurso);
        return v.isValid() ? v.toInt() : -1;
    }

    static bool tecla(QObject* o, QKeyEvent* k) {
        QDateTimeEdit* f = qobject_cast<QDateTimeEdit*>(o);
        if (!f || f->isReadOnly()) return false;
        const QString t = k->text();
        const bool digito = t.size() == 1 && t.front().isDigit() &&
                            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!digito) {
            // Any other key (an arrow, Tab, a separator) ends the section typed.
            const int enCurso = seccionEnCurso(f);
            f->setProperty(kSeccionEnCurso, -1);
            // A separator after a section typed whole: the picker has moved on
            // by itself already, and the separator is that move, not another.
            const bool separador = t.size() == 1 && t.front().isPunct();
            return separador && enCurso != -1 && enCurso != int(f->currentSection());
        }
        QLineEdit* e = f->findChild<QLineEdit*>();
        if (!e) return false;
        if (!f->specialValueText().isEmpty() && f->dateTime() == f->minimumDateTime()) {
            // A blank picker: the program's date, the first section ready to be typed over.
            const bool hora = f->displayedSections() & QDateTimeEdit::TimeSections_Mask;
            f->setDateTime(hora ? Ahora() : QDateTime(Hoy(), QTime(0, 0)));
            f->setSelectedSection(f->sectionAt(0));
            f->setProperty(kSeccionEnCurso, int(f->sectionAt(0)));
            return false;
        }
        // The whole text selected (a box entered by the keyboard) is typed
        // over from its first section.
        const bool todo = e->hasSelectedText() && e->selectedText() == e->text();
        const QDateTimeEdit::Section s = todo ? f->sectionAt(0) : f->currentSection();
        // The first digit in a section replaces what it holds; the next ones
        // go on typing it, as Qt does after a selected section.
        if (todo || (seccionEnCurso(f) != int(s) && e->selectedText() != f->sectionText(s)))
            f->setSelectedSection(s);
        f->setProperty(kSeccionEnCurso, int(s));
        return false;
    }
};

}  // namespace

void InstalaFechasTecleables() {
    static QPointer<Tecleo> instalado;
    if (instalado || !qApp) return;
    instalado = new Tecleo(qApp);
    qApp->installEventFilter(instalado);
}

}  // namespace korva
