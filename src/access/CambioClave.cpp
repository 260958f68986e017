/*
 * Builds the password-change form and drives it. Typing the confirmation enables "Ejecutar" only
 * while both fields match exactly. eventFilter moves the cursor between the fields and resets that
 * state. ejecuta writes a hash of the new password into the current login's `Usuarios_T` row and
 * clears its `CambiarClave` flag, inside one transaction.
 */
#include "access/CambioClave.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "comun/Estado.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/RegistroTabla.h"
#include "platform/Clave.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"

namespace korva {

CambioClave::CambioClave() {
    setObjectName(QStringLiteral("CambioClave"));
    setWindowTitle(QStringLiteral("Cambio de Clave"));
    auto* g = new QGridLayout(this);
    auto etiqueta = [&](const QString& nombre, const QString& texto, int fila) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nombre);
        g->addWidget(l, fila, 0);
    };
    etiqueta(QStringLiteral("Label1"), QStringLiteral("Clave Nueva"), 0);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEchoMode(QLineEdit::Password);
    g->addWidget(Text1, 0, 1);
    etiqueta(QStringLiteral("Label2"), QStringLiteral("Confirmación"), 1);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setEchoMode(QLineEdit::Password);
    // Only the confirmation is capped. Command1 is enabled only when both texts are equal, so a
    // longer new password can never be saved.
    Text2->setMaxLength(8);  // so a password has at most 8 characters
    g->addWidget(Text2, 1, 1);
    etiqueta(QStringLiteral("Label3"), QStringLiteral("Máximo Ocho Caracteres"), 2);
    Command1 = new QPushButton(QStringLiteral("Ejecutar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("Salida"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    g->addWidget(Command1, 3, 0);
    g->addWidget(Command2, 3, 1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Command2);

    // The window sees focus and key events of both fields before the fields do.
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
    // The confirmation is compared exactly, case included, at each change.
    connect(Text2, &QLineEdit::textChanged, this,
            [this] { Command1->setEnabled(Text2->text() == Text1->text()); });
    connect(Command1, &QPushButton::clicked, this, [this] { ejecuta(); });
    connect(Command2, &QPushButton::clicked, this, [this] { close(); });
}

bool CambioClave::eventFilter(QObject* o, QEvent* e) {
    // Entering the new-password field disables Command1. Any edit there must be followed by a
    // change to the confirmation, which runs the comparison again, before saving is possible.
    if (o == Text1 && e->type() == QEvent::FocusIn) Command1->setEnabled(false);
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        const bool avanza = k == Qt::Key_Down || k == Qt::Key_Return || k == Qt::Key_Enter;
        // Down, Return and Enter advance instead of reaching the field; returning true consumes
        // the key.
        if (avanza && o == Text1) {
            Text2->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (avanza && o == Text2) {
            // From the confirmation, the cursor reaches the button only when the texts match.
            // Otherwise the user is told and sent back to the first field to retype.
            if (Command1->isEnabled()) {
                Command1->setFocus(Qt::OtherFocusReason);
            } else {
                Mensaje(QStringLiteral("La confirmación no es igual a la CLave, Verifiauqe"), QString(),
                        QMessageBox::Ok, QMessageBox::Information, this);
                Text1->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void CambioClave::ejecuta() {
    // An empty password would let anyone in under this login.
    if (Text1->text().isEmpty()) {
        Mensaje(QStringLiteral("La clave no puede quedar en blanco, Verifique"), QString(), QMessageBox::Ok,
                QMessageBox::Information, this);
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool hallado = false;
    // hallado stays false when the login has no row, and also when escribe reports no row written;
    // both end in the same message. When Protege reports that the work did not complete, ejecuta
    // shows nothing further.
    const bool hecho = Protege(this, [&] {
        const RegistroTabla usuarios(Conexion(), QStringLiteral("Usuarios_T"), {QStringLiteral("Login")});
        if (!usuarios.existe({Login})) return;
        // The hash is computed before the transaction opens, so the transaction holds only the
        // write.
        const QString hash = hashClave(Text1->text());
        enTransaccion(Conexion(), [&] {
            // A password saved is the user's own: no longer the initial one to replace.
            hallado = usuarios.escribe(
                {Login}, {{QStringLiteral("Password"), hash}, {QStringLiteral("CambiarClave"), 0}});
        });
    });
    if (!hecho) return;
    if (!hallado) {
        Mensaje(QStringLiteral("Error al localizar Usuario"), QString(), QMessageBox::Ok,
                QMessageBox::Information, this);
        return;
    }
    Mensaje(QStringLiteral("La clave fue Cambiada con Exito"), QString(), QMessageBox::Ok,
            QMessageBox::Information, this);
}

}  // namespace korva
