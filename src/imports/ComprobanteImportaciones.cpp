/*
 * The window that runs the import voucher. Each show unticks "Cerrar Documentos" and loads the
 * proposed date and number from the parameters. "Procesar" checks the right and the parameters
 * row, then has ComprobanteImpStore write ALR01.TXT into the report folder. It then reports an
 * empty run, the requests left out and the end of the run.
 */
#include "imports/ComprobanteImportaciones.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/InterfazContable.h"
#include "imports/ComprobanteImpStore.h"
#include "patterns/EstadoRegistro.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"

namespace korva {

namespace {

const QString kTerminado = QStringLiteral("Comprobante Terminado");

}  // namespace

ComprobanteImportaciones::ComprobanteImportaciones() {
    setObjectName(QStringLiteral("ComprobanteImportaciones"));
    setWindowTitle(QStringLiteral("Comprobante Importaciones"));
    auto* central = new QWidget(this);
    auto* forma = new QFormLayout(central);
    xFecPro = new QDateEdit(central);
    xFecPro->setObjectName(QStringLiteral("xFecPro"));
    xFecPro->setCalendarPopup(true);
    xFecPro->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    xNumCom = new QLineEdit(central);
    xNumCom->setObjectName(QStringLiteral("xNumCom"));
    xNumCom->setReadOnly(true);
    xNumCom->setFocusPolicy(Qt::NoFocus);
    irClose = new QCheckBox(QStringLiteral("Cerrar Documentos"), central);
    irClose->setObjectName(QStringLiteral("irClose"));
    forma->addRow(QStringLiteral("Fecha Comprobante"), xFecPro);
    forma->addRow(QStringLiteral("Número Comprobante"), xNumCom);
    forma->addRow(irClose);
    auto* botones = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("Procesar"), central);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Salir"), central);
    Command2->setObjectName(QStringLiteral("Command2"));
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    forma->addRow(botones);
    setCentralWidget(central);
    connect(Command1, &QPushButton::clicked, this, [this] { Protege(this, [&] { Procesar(); }); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void ComprobanteImportaciones::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Unticked on every show, so closing the documents must be chosen again on each visit.
    irClose->setChecked(false);
    Protege(this, [&] {
        // With no parameters row, the date and number boxes keep whatever they already held.
        if (const auto p = ComprobanteImpStore(Conexion()).LeeParametros()) {
            xFecPro->setDate(p->fecha);
            xNumCom->setText(p->numero);
        }
    });
}

void ComprobanteImportaciones::Procesar() {
    // The right is asked where the run writes, not only at the menu.
    if (!TieneDerecho(QStringLiteral("ComprobanteImp"), false)) {
        Mensaje(QString::fromUtf8(kSinDerecho), QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    ComprobanteImpStore store(Conexion());
    // Without a parameters row nothing is processed, even though the date box may hold a usable
    // date.
    if (!store.LeeParametros()) {
        Mensaje(QStringLiteral("No existe el registro de Parametros, Verifique"), QString(), QMessageBox::Ok,
                QMessageBox::Warning, this);
        return;
    }
    ComprobanteImpStore::Resultado r;
    try {
        Reloj reloj;
        // The file name is appended to RutaReporte as it stands, with no separator added.
        r = store.Procesa(xFecPro->date(), Hoy(), RutaReporte + QStringLiteral("ALR01.TXT"),
                          irClose->isChecked());
    } catch (const ErrorInterfaz& e) {
        Mensaje(e.texto, QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    // An empty run still goes on to the left-out list and the final message.
    if (r.registros == 0)
        Mensaje(QStringLiteral("No hay registros que procesar, Verifique"), QString(), QMessageBox::Ok);
    if (!r.omitidas.isEmpty())
        Mensaje(QStringLiteral("Solicitudes de pago pendientes que no entraron al comprobante: ") +
                    r.omitidas.join(QStringLiteral(", ")),
                QString(), QMessageBox::Ok, QMessageBox::Warning, this);
    // Shown after every run that returns normally, including one that wrote nothing.
    Mensaje(kTerminado, QString(), QMessageBox::Ok, QMessageBox::Information, this);
}

}  // namespace korva
