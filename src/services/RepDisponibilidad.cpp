/*
 * Builds the availability report dialog: editable company and machine class lists that start on
 * "TODAS", a date range, and the Ejecuta and Salida buttons. The maintenance database opens lazily
 * in abre, on the first show or on Ejecuta, and is kept in m_ only once its tables are checked and
 * both lists are read. Ejecuta checks the tables again and runs Disponibilidad on that connection
 * over the chosen range and choices. It then sets three date formulas on oCrM_ and prints
 * Disponibilidad.rpt through it.
 */
#include "services/RepDisponibilidad.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/HorasDeducibles.h"
#include "platform/Mantenimiento.h"
#include "platform/Mensajes.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"
#include "services/Disponibilidad.h"

namespace korva {

namespace {

const QString kTitulo = QStringLiteral("Reporte de Disponibilidad");
const QString kTodas = QStringLiteral("TODAS");

// "viernes 01 marzo 2024", as the report shows its dates.
QString FechaLarga(const QDate& f, const char* formato = "dddd dd MMMM yyyy") {
    // QLocale::Spanish gives Spanish day and month names whatever the system locale is.
    return QLocale(QLocale::Spanish).toString(f, QString::fromLatin1(formato));
}

// "TODAS" exactly keeps every machine; any other text is compared as typed.
std::optional<QString> Eleccion(const QComboBox* cb) {
    // The comparison is exact and case-sensitive, so "todas" typed in lower case is passed on as a
    // choice to match.
    if (cb->currentText() == kTodas) return std::nullopt;
    return cb->currentText();
}

// What the run (Disponibilidad) and the deductible-hours routines read of
// the file, checked before anything is read: the lists' tables first.
const QList<TablaLeida>& TablasLeidas() {
    // Built once, on the first call (a function-local static); exigeTablas receives them in this
    // order: the company table, then those of TablasHorasMaquinas, then the workshop, minor-work
    // and deductible-hours tables.
    static const QList<TablaLeida> tablas =
        QList<TablaLeida>{{QString::fromUtf8("Compañias"), {QStringLiteral("Descripcion")}}} +
        TablasHorasMaquinas() +
        QList<TablaLeida>{
            {QStringLiteral("HorasHtroTaller"),
             {QStringLiteral("CodigoMaquina"), QStringLiteral("Fecha"), QStringLiteral("Horas")}},
            {QStringLiteral("EntradaTaller"),
             {QStringLiteral("CodigoMaquina"), QStringLiteral("FechaEntrada"),
              QStringLiteral("FechaSalida")}},
            {QStringLiteral("TrabajosMenoresE"), {QStringLiteral("NumeroPlanilla"), QStringLiteral("Fecha")}},
            {QStringLiteral("TrabajosMenoresD"),
             {QStringLiteral("NumeroPlanilla"), QStringLiteral("CodigoMaquina"), QStringLiteral("HoraInicio"),
              QStringLiteral("HoraFin")}},
            {QStringLiteral("HorasDeducibles"),
             {QStringLiteral("Fecha"), QStringLiteral("PHoraInicial"), QStringLiteral("PHoraFinal"),
              QStringLiteral("SHoraInicial"), QStringLiteral("SHoraFinal")}},
        };
    return tablas;
}

}  // namespace

RepDisponibilidad::RepDisponibilidad(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("RepDisponibilidad"));
    setWindowTitle(kTitulo);
    auto* v = new QVBoxLayout(this);
    SSFrame1 = new QGroupBox(QStringLiteral("Condicionales Reporte"), this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto* form = new QFormLayout(SSFrame1);
    auto combo = [&](const char* nombre, const QString& etiqueta) {
        auto* cb = new QComboBox(SSFrame1);
        cb->setObjectName(QString::fromLatin1(nombre));
        cb->setEditable(true);
        cb->setEditText(kTodas);
        form->addRow(etiqueta, cb);
        return cb;
    };
    Combo1 = combo("Combo1", QString::fromUtf8("Compañia"));
    Combo2 = combo("Combo2", QStringLiteral("Tipo Maquina"));
    auto fecha = [&](const char* nombre, const QString& etiqueta) {
        auto* e = new QDateTimeEdit(SSFrame1);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setCalendarPopup(true);
        e->setDisplayFormat(QString::fromLatin1(kFormatoFechaHora));
        form->addRow(etiqueta, e);
        return e;
    };
    xFecIni = fecha("xFecIni", QStringLiteral("Fecha Inicial"));
    xFecFin = fecha("xFecFin", QStringLiteral("Fecha Final"));
    v->addWidget(SSFrame1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    xEjecuta = new QPushButton(QStringLiteral("Ejecuta"), this);
    xEjecuta->setObjectName(QStringLiteral("xEjecuta"));
    SSCommand1 = new QPushButton(QStringLiteral("Salida"), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    // With auto-default off, neither button becomes the one Enter presses while an edit has focus.
    for (QPushButton* b : {xEjecuta, SSCommand1}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    v->addLayout(botones);
    connect(xEjecuta, &QPushButton::clicked, this, [this] { Ejecuta(); });
    connect(SSCommand1, &QPushButton::clicked, this, &QDialog::close);
    // Its report reads the work tables the run leaves on the window's own
    // connection, which `oCr` does not read through.
    oCrM_ = NuevoControlReporte([this]() -> Db& { return m_->db(); });
}

RepDisponibilidad::~RepDisponibilidad() = default;

// The first opening proposes the month of today up to this moment and fills
// the lists; later activations keep what the user chose.
void RepDisponibilidad::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // iniciada_ is set before abre runs, so a failed open is not retried on later shows; only
    // Ejecuta retries it.
    if (iniciada_) return;
    iniciada_ = true;
    const QDateTime ahora = Ahora();
    xFecFin->setDateTime(ahora);
    // Shown on the 15th of a month at 10:20, the range proposed runs from the 1st at 00:00 to the
    // 15th at 10:20.
    xFecIni->setDateTime(QDateTime(QDate(ahora.date().year(), ahora.date().month(), 1), QTime(0, 0)));
    abre();
}

bool RepDisponibilidad::abre() {
    // Once m_ holds a connection, nothing is checked or loaded here again.
    if (m_) return true;
    try {
        auto m = AbreDatabaseM();
        m->exigeTablas(TablasLeidas());
        Disponibilidad d(*m);
        const QStringList companias = d.Companias();
        const QStringList clases = d.Clases();
        // m_ takes the connection only after the table check and both list reads succeed, so any
        // DbError leaves m_ empty and the next call opens it anew.
        m_ = std::move(m);
        Combo1->addItems(companias);
        Combo2->addItems(clases);
        // Filling an editable combo can replace its edit text with the first entry, so "TODAS" is
        // set back afterwards.
        Combo1->setEditText(kTodas);
        Combo2->setEditText(kTodas);
        return true;
    } catch (const DbError& e) {
        MensajeError(e.texto, kTitulo, this);
        return false;
    }
}

bool RepDisponibilidad::Ejecuta() {
    // Opens the database if the first show could not; when it still fails, nothing runs and the
    // result is false.
    if (!abre()) return false;
    const QDateTime S = xFecIni->dateTime();
    const QDateTime E = xFecFin->dateTime();
    try {
        Reloj espera;
        // Checked on every run, so a table or column the run reads that is missing by now is
        // reported before any work table is built.
        m_->exigeTablas(TablasLeidas());
        Disponibilidad(*m_).Corre(S, E, Eleccion(Combo1), Eleccion(Combo2));
    } catch (const DbError& e) {
        MensajeError(e.texto, kTitulo, this);
        return false;
    }
    // Reached only when the run did not throw; the formula call after Action runs whether or not
    // it printed.
    ControlReporte& cr = *oCrM_;
    cr.Reset();
    cr.setFormula(0, QStringLiteral("FI='%1'").arg(FechaLarga(S.date())));
    cr.setFormula(1, QStringLiteral("FF='%1'").arg(FechaLarga(E.date())));
    // FD is today's long date, with two spaces before the year in its format.
    cr.setFormula(2, QStringLiteral("FD='%1'").arg(FechaLarga(Hoy(), "dddd dd MMMM  yyyy")));
    cr.setReportFileName(RutaReporteM + QStringLiteral("Disponibilidad.rpt"));
    const bool hecho = cr.Action(1, this);
    LimpiaFormulas(cr, 2);
    return hecho;
}

}  // namespace korva
