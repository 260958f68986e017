/*
 * Loads the stored process date and voucher number into the form when the window is built.
 * "Procesar IR" checks the user's right, then hands the chosen date, the report file and the close
 * choice to ComprobanteIRStore and reports the outcome. The hidden third button runs the store's
 * item replay. Each store call runs under a wait cursor that is restored on every exit path, and a
 * database or interface error is shown under the title "Error de Datos".
 */
#include "reception/ComprobanteIR.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/InterfazContable.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"
#include "reception/ComprobanteIRStore.h"

namespace korva {

namespace {

const char kErrorDatos[] = "Error de Datos";

// An information box whose only button is Ok, over the given parent.
void Aviso(const QString& texto, QWidget* padre) {
    Mensaje(texto, {}, QMessageBox::Ok, QMessageBox::Information, padre);
}

}  // namespace

QString ComprobanteIR::Archivo() { return RutaReporte + QStringLiteral("ALW01.TXT"); }

ComprobanteIR::ComprobanteIR() {
    setObjectName(QStringLiteral("ComprobanteIR"));
    setWindowTitle(QStringLiteral("Comprobante IR"));
    auto* v = new QVBoxLayout(this);
    SSFrame1 = new QGroupBox(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    v->addWidget(SSFrame1);
    auto* f = new QFormLayout(SSFrame1);
    xNumCom = new QLineEdit(SSFrame1);
    xNumCom->setObjectName(QStringLiteral("xNumCom"));
    xFecPro = new QDateEdit(SSFrame1);
    xFecPro->setObjectName(QStringLiteral("xFecPro"));
    xFecPro->setCalendarPopup(true);
    xFecPro->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    irClose = new QCheckBox(QStringLiteral("Cerrar Documentos"), SSFrame1);
    irClose->setObjectName(QStringLiteral("irClose"));
    f->addRow(QStringLiteral("Número Comprobante"), xNumCom);
    f->addRow(QStringLiteral("Fecha Comprobante"), xFecPro);
    f->addRow(irClose);
    auto* botones = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("Procesar IR"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Salir"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("Command3"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    // A maintenance routine nothing offers: the button stays hidden.
    Command3->setVisible(false);
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    botones->addWidget(Command3);
    v->addLayout(botones);
    connect(Command1, &QPushButton::clicked, this, [this] { ProcesarIR(); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Command3, &QPushButton::clicked, this, [this] { Replay(); });
    Carga();
}

// Runs once, from the constructor. An invalid stored date leaves the date box as it is, and a null
// voucher number empties the number box. A database error is only shown, so the window still opens
// with those defaults.
void ComprobanteIR::Carga() {
    try {
        const ParametrosIR p = ComprobanteIRStore(*Cn).Parametros();
        if (p.fechaFinalProceso.isValid()) xFecPro->setDate(p.fechaFinalProceso.date());
        xNumCom->setText(p.numeroComprobante.isNull() ? QString() : p.numeroComprobante.toString());
    } catch (const DbError& e) {
        MensajeError(e.texto, QString::fromLatin1(kErrorDatos), this);
    }
}

// Only the date box and the check box go to the store; the number box is shown but not passed. An
// empty result means the chosen month had no rows.
void ComprobanteIR::ProcesarIR() {
    if (!TieneDerecho(QStringLiteral("ComprobanteIr"))) {
        Aviso(QString::fromUtf8(kSinDerecho), this);
        return;
    }
    std::optional<ComprobanteIRStore::Resultado> r;
    // Each catch restores the cursor before its message box, so the message never appears under
    // the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        r = ComprobanteIRStore(*Cn).Procesa(xFecPro->date(), Archivo(), irClose->isChecked());
    } catch (const ErrorInterfaz& e) {
        QApplication::restoreOverrideCursor();
        MensajeError(e.texto, QString::fromLatin1(kErrorDatos), this);
        return;
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        MensajeError(e.texto, QString::fromLatin1(kErrorDatos), this);
        return;
    }
    QApplication::restoreOverrideCursor();
    if (!r) Aviso(QStringLiteral("No hay registros que procesar, Verifique"), this);
    Aviso(QStringLiteral("Comprobante Terminado"), this);
}

// The store runs the whole replay in one transaction, so an error shown here leaves the catalogue
// as it was.
void ComprobanteIR::Replay() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ComprobanteIRStore(*Cn).ReplayTransacciones();
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        MensajeError(e.texto, QString::fromLatin1(kErrorDatos), this);
        return;
    }
    QApplication::restoreOverrideCursor();
    Aviso(QStringLiteral("Ya termine todo"), this);
}

}  // namespace korva
