/*
 * Builds the "Comprobante Cierre" dialog around ComprobanteCierreStore. On opening, carga fills
 * the period from ReporteStore and shows the parameters' voucher number read-only. "Procesar "
 * checks the user's right, then asks the store to write ALS01.TXT into the report folder for the
 * chosen dates, with today as the processing date and the ledger data from the settings file.
 * Every outcome is reported in a message box, and Procesa's answer says whether a file was
 * written.
 */
#include "reports/ComprobanteCierre.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/InterfazContable.h"
#include "comun/Setup.h"
#include "patterns/ReporteStore.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "reports/ComprobanteCierreStore.h"

namespace korva {

namespace {
const QString kTitulo = QStringLiteral("Comprobante Cierre");
const QString kArchivo = QStringLiteral("ALS01.TXT");
}  // namespace

ComprobanteCierre::ComprobanteCierre(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("ComprobanteCierre"));
    setWindowTitle(kTitulo);
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    v->addLayout(form);
    // Each date box gets a calendar popup, the shared date format and a labelled form row; the
    // object name matches the member it is stored in.
    auto fecha = [&](const char* nombre, const char* etiqueta) {
        auto* e = new QDateEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setCalendarPopup(true);
        e->setDisplayFormat(QString::fromLatin1(kFormatoFecha));
        form->addRow(QString::fromUtf8(etiqueta), e);
        return e;
    };
    xFecIni = fecha("xFecIni", "Fecha Inicial");
    xFecFin = fecha("xFecFin", "Fecha Final");
    xNumCom = new QLineEdit(this);
    xNumCom->setObjectName(QStringLiteral("xNumCom"));
    xNumCom->setReadOnly(true);
    form->addRow(QStringLiteral("Número Comprobante"), xNumCom);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    Command1 = new QPushButton(QStringLiteral("Procesar "), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Salir"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* b : {Command1, Command2}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    v->addLayout(botones);
    connect(Command1, &QPushButton::clicked, this, [this] { Procesa(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::close);
    // Runs after every widget exists, because carga writes into the date and number boxes.
    carga();
}

void ComprobanteCierre::carga() {
    try {
        // The dates of an end that is not valid fall back to today, so both boxes always hold a
        // date.
        const auto [ini, fin] = ReporteStore(Conexion()).PeriodoProceso();
        xFecIni->setDate(ini.isValid() ? ini.date() : Hoy());
        xFecFin->setDate(fin.isValid() ? fin.date() : Hoy());
        xNumCom->setText(ComprobanteCierreStore(Conexion()).NumeroComprobante());
    } catch (const DbError& e) {
        MensajeError(e.texto, kTitulo, this);
    }
}

CuentasCierre ComprobanteCierre::CuentasInstalacion() {
    // Starts from the defaults in CuentasCierre; if the settings file cannot be read, those
    // defaults are returned unchanged.
    CuentasCierre c;
    QStringList items;
    if (!LeeItemsSetup(RutaSetup(), items)) return c;
    for (auto [seccion, valor] :
         {std::pair{"[CODIGOEMPRESA]", &c.empresa}, std::pair{"[CENTROCUENTAFIJA]", &c.centroFijo},
          std::pair{"[CUENTAFIJA]", &c.cuentaFija}}) {
        const QString v = ValorSetup(items, QString::fromLatin1(seccion)).trimmed();
        // A section that is missing or blank after trimming leaves its default in place.
        if (!v.isEmpty()) *valor = v;
    }
    return c;
}

bool ComprobanteCierre::Procesa() {
    // The voucher goes to the ledger: the right is asked here too, not only
    // by the menu.
    if (!TieneDerecho(QStringLiteral("ComprobanteCierre"))) {
        Mensaje(QString::fromUtf8(kSinDerecho), {}, QMessageBox::Ok, QMessageBox::Information, this);
        return false;
    }
    int registros = 0;
    try {
        Reloj r;
        // The store returns the number of records written; 0 means nothing was delivered in the
        // period and no file exists.
        registros = ComprobanteCierreStore(Conexion())
                        .Procesa(xFecIni->date(), xFecFin->date(), RutaReporte + kArchivo, Hoy(),
                                 CuentasInstalacion());
    } catch (const ErrorInterfaz& e) {
        Mensaje(e.texto, {}, QMessageBox::Ok, QMessageBox::Information, this);
        return false;
    } catch (const DbError& e) {
        MensajeError(e.texto, kTitulo, this);
        return false;
    }
    if (registros == 0) {
        Mensaje(QStringLiteral("No hay salidas de almacén en el periodo: no se generó el archivo ALS01.TXT"),
                {}, QMessageBox::Ok, QMessageBox::Information, this);
        return false;
    }
    Mensaje(QStringLiteral("Comprobante Terminado"), {}, QMessageBox::Ok, QMessageBox::Information, this);
    return true;
}

}  // namespace korva
