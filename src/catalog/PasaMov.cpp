/*
 * Moves the records of one item code to another. Leaving the source box looks the code up with
 * PasaMovStore::BuscaItem and shows its description. Leaving the destination box uppercases it and
 * enables Ejecutar. Ejecutar calls PasaMovStore::Revisa, asks for confirmation, then runs
 * PasaMovStore::Traslada under a wait cursor. Entering either code box disables Ejecutar again, so
 * a run always follows leaving or confirming the destination.
 */
#include "catalog/PasaMov.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "catalog/PasaMovStore.h"
#include "comun/BrowseCatalogo.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"

namespace korva {

namespace {

// Prefix for the message about no free equivalence position and for any database error raised
// during the transfer.
const char kErrorTraslado[] = "Error al borrar item, verifique equivalencias";

// An information box with only Ok and no title.
void Aviso(const QString& texto, QWidget* padre) {
    Mensaje(texto, {}, QMessageBox::Ok, QMessageBox::Information, padre);
}

}  // namespace

PasaMov::PasaMov() {
    setObjectName(QStringLiteral("PasaMov"));
    setWindowTitle(QStringLiteral("Traslado de Códigos"));
    auto* v = new QVBoxLayout(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    v->addWidget(Frame1);
    auto* g = new QGridLayout(Frame1);
    Label1 = new QLabel(QStringLiteral("Código a ser Eliminado de los Movimientos"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Label3 = new QLabel(Frame1);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont negrita = Label3->font();
    negrita.setBold(true);
    Label3->setFont(negrita);
    Label2 = new QLabel(QStringLiteral("Código que Recibe los Movimientos"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text2 = new QLineEdit(Frame1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Check1 = new QCheckBox(QStringLiteral("Desea crear el Codigo Fuente como Equivalencia"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command1 = new QPushButton(QStringLiteral("Ejecutar"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Off until the destination box is left with text in it or confirmed with Enter or Down.
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("Salir"), Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    g->addWidget(Label1, 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(Label3, 1, 1);
    g->addWidget(Label2, 2, 0);
    g->addWidget(Text2, 2, 1);
    g->addWidget(Check1, 3, 0, 1, 2);
    g->addWidget(Command1, 4, 0);
    g->addWidget(Command2, 4, 1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Check1);
    setTabOrder(Check1, Command1);
    setTabOrder(Command1, Command2);
    // Only the two code boxes are filtered; the buttons and the check box behave as plain widgets.
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, [this] { Ejecutar(); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

bool PasaMov::eventFilter(QObject* o, QEvent* e) {
    auto* caja = qobject_cast<QLineEdit*>(o);
    // Objects other than line edits pass straight to the default handling.
    if (!caja) return QWidget::eventFilter(o, e);
    switch (e->type()) {
        case QEvent::FocusIn:
            // Returning to either code box takes back a button enabled earlier, so codes changed
            // afterwards are read again before a run.
            Command1->setEnabled(false);
            caja->selectAll();
            break;
        case QEvent::FocusOut: {
            // A message box or another window taking the focus is no leave.
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason) break;
            if (caja == Text1)
                SaleFuente();
            else
                SaleDestino();
            break;
        }
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_F4) {
                // F4 opens the catalogue browser on ExCatalogo for this box; returning true keeps
                // F4 from the box.
                BrowseCatalogo::Abre(1, QStringLiteral("ExCatalogo"), caja, true);
                return true;
            }
            // Up is swallowed, so the keyboard never moves back from the destination to the
            // source.
            if (k == Qt::Key_Up) return true;
            // In the source box, moving to Text2 makes the source lose focus, which runs
            // SaleFuente. In the destination box the button is enabled even when it is empty; the
            // move to Command1 then runs SaleDestino on the way out.
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
                if (caja == Text1) {
                    Text2->setFocus(Qt::TabFocusReason);
                } else {
                    Command1->setEnabled(true);
                    Command1->setFocus(Qt::TabFocusReason);
                }
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(o, e);
}

void PasaMov::SaleFuente() {
    // An empty source does nothing; Label3 keeps whatever description it showed before.
    if (Text1->text().isEmpty()) return;
    Text1->setText(Text1->text().toUpper());
    try {
        QString descripcion;
        // A found code shows its description and stops here; only a code not found clears the
        // label and warns.
        if (PasaMovStore::BuscaItem(Text1->text(), &descripcion)) {
            Label3->setText(descripcion);
            return;
        }
    } catch (const DbError& e) {
        // On a database error the label and the focus are left as they were.
        MensajeError(e.texto, windowTitle(), this);
        return;
    }
    Label3->clear();
    Aviso(QStringLiteral("Codigo No Localizado"), this);
    // The refocus is queued to run after the focus change in progress ends; called directly inside
    // the focus-out, that change would override it.
    QTimer::singleShot(0, Text1, [this] { Text1->setFocus(Qt::OtherFocusReason); });
}

void PasaMov::SaleDestino() {
    // An empty destination leaves Ejecutar disabled.
    if (Text2->text().isEmpty()) return;
    Text2->setText(Text2->text().toUpper());
    Command1->setEnabled(true);
}

void PasaMov::Ejecutar() {
    // The codes are uppercased again here, so the store always gets uppercase codes whatever way
    // the button was enabled.
    const QString fuente = Text1->text().toUpper();
    const QString destino = Text2->text().toUpper();
    const bool equivalencia = Check1->isChecked();
    try {
        // Revisa checks in order: the source must be an item, then the destination must be
        // non-empty, differ from the source and fit kLargoCodigo, then (only when an equivalence
        // is asked for and the source is not one yet) the destination must have a free position.
        switch (PasaMovStore::Revisa(fuente, destino, equivalencia)) {
            case PasaMovStore::Rechazo::FuenteNoLocalizada:
                Aviso(QStringLiteral("Codigo No Localizado"), this);
                Text1->setFocus(Qt::OtherFocusReason);
                return;
            case PasaMovStore::Rechazo::DestinoNoValido:
                Aviso(QStringLiteral("Código que Recibe los Movimientos no valido, Verifique"), this);
                Text2->setFocus(Qt::OtherFocusReason);
                return;
            // The focus stays where it is: the fix is to clear the check box or free a position on
            // the destination.
            case PasaMovStore::Rechazo::SinPosicionEquivalencia:
                Aviso(QString::fromLatin1(kErrorTraslado) + QLatin1Char('\n') +
                          PasaMovStore::TextoSinPosicion(destino),
                      this);
                return;
            case PasaMovStore::Rechazo::Ninguno:
                break;
        }
    } catch (const DbError& e) {
        MensajeError(e.texto, windowTitle(), this);
        return;
    }
    // With source A1 and destination B2, the question names both; answering no leaves everything
    // untouched.
    if (!Pregunta(QStringLiteral("Desea trasladar los movimientos del código %1 al código %2?")
                      .arg(fuente, destino),
                  QStringLiteral("Traslado de Códigos"), this))
        return;
    // The cursor is restored on both paths before any message box, so the box never shows the wait
    // cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Traslada runs every statement in one transaction and checks the free position again
        // under its locks; if that check fails, it throws a DbError and the message below shows it
        // with the prefix.
        PasaMovStore::Traslada(fuente, destino, equivalencia);
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        Aviso(QString::fromLatin1(kErrorTraslado) + QLatin1Char('\n') + e.texto, this);
        return;
    }
    QApplication::restoreOverrideCursor();
    // Success is reported with the same information box; the boxes keep their codes.
    Aviso(QStringLiteral("El Cambio se realizo satisfactoriamente"), this);
}

}  // namespace korva
