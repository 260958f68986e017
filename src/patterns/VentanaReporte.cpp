#include "patterns/VentanaReporte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"

namespace korva {

namespace {
// Where a filter combo keeps each entry's description beside its code.
constexpr int kRolDescripcion = Qt::UserRole + 1;
}  // namespace

VentanaReporte::VentanaReporte(Definicion d, QWidget* padre) : QDialog(padre), def_(std::move(d)) {
    setObjectName(def_.nombre);
    setWindowTitle(def_.titulo);
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    v->addLayout(form);
    if (!def_.columnaFecha.isEmpty()) {
        auto fecha = [&](const char* nombre, const QString& etiqueta) {
            auto* e = new QDateEdit(this);
            e->setObjectName(QString::fromLatin1(nombre));
            e->setCalendarPopup(true);
            e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            form->addRow(etiqueta, e);
            return e;
        };
        oFecIni = fecha("oFecIni", QStringLiteral("Fecha Inicial"));
        oFecFin = fecha("oFecFin", QStringLiteral("Fecha Final"));
    }
    for (const Filtro& f : def_.filtros) {
        auto* cb = new QComboBox(this);
        cb->setObjectName(f.control);
        form->addRow(f.etiqueta, cb);
        combos_ << cb;
    }
    propia_ = new QVBoxLayout;
    v->addLayout(propia_);
    if (!def_.columnaBodega.isEmpty()) {
        auto* caja = new QGroupBox(QStringLiteral("Bodegas a Incluir"), this);
        auto* cv = new QVBoxLayout(caja);
        ListView1 = new QTreeWidget(caja);
        ListView1->setObjectName(QStringLiteral("ListView1"));
        ListView1->setHeaderLabels({QStringLiteral("Bodega"), QStringLiteral("Nombre")});
        ListView1->setRootIsDecorated(false);
        if (def_.bodegasPorSeleccion) {
            ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
        } else {
            Check1 = new QCheckBox(QStringLiteral("Todas"), caja);
            Check1->setObjectName(QStringLiteral("Check1"));
            cv->addWidget(Check1);
            connect(Check1, &QCheckBox::toggled, this, [this](bool todas) { ListView1->setEnabled(!todas); });
        }
        cv->addWidget(ListView1);
        v->addWidget(caja, 1);
    }
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    SSCommand1 = new QPushButton(QStringLiteral("Ejecutar"), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand2 = new QPushButton(def_.textoSalir, this);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    SSCommand1->setAutoDefault(false);
    SSCommand2->setAutoDefault(false);
    botones->addWidget(SSCommand1);
    botones->addWidget(SSCommand2);
    v->addLayout(botones);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { Ejecutar(); });
    connect(SSCommand2, &QPushButton::clicked, this, &QDialog::close);
    cargar();
}

VentanaReporte::~VentanaReporte() = default;

void VentanaReporte::cargar() {
    try {
        Db& db = Conexion();
        for (int i = 0; i < combos_.size(); ++i) {
            const Filtro& f = def_.filtros[i];
            QComboBox* cb = combos_[i];
            cb->addItem(f.todos, QString());
            for (const QString& codigo : f.lista) cb->addItem(codigo, codigo);
            Consulta rs;
            if (!f.consulta.isEmpty()) rs = db.consulta(f.consulta);
            while (rs.activa() && rs.next()) {
                QString codigo = rs.value(0).toString().trimmed();
                const QString clave = codigo;
                const QString descripcion = rs.value(1).toString().trimmed();
                cb->addItem(
                    RellenaIzquierda(codigo, f.ancho, QStringLiteral(" ")) + QLatin1Char(' ') + descripcion,
                    clave);
                cb->setItemData(cb->count() - 1, descripcion, kRolDescripcion);
            }
            cb->setCurrentIndex(0);
        }
        if (oFecIni) {
            // The open processing period is what a report proposes.
            Consulta rs =
                db.consulta(QStringLiteral("SELECT FechaInicialProceso, FechaFinalProceso FROM Parametros"));
            QDate ini = QDate::currentDate(), fin = QDate::currentDate();
            if (rs.next()) {
                const QDateTime a = rs.fecha(QStringLiteral("FechaInicialProceso"));
                const QDateTime b = rs.fecha(QStringLiteral("FechaFinalProceso"));
                if (a.isValid()) ini = a.date();
                if (b.isValid()) fin = b.date();
            }
            oFecIni->setDate(ini);
            oFecFin->setDate(fin);
        }
        if (ListView1) {
            Consulta rs = db.consulta(QStringLiteral("SELECT * FROM Bodegas ORDER BY CodigoBodega"));
            while (rs.next()) {
                auto* it =
                    new QTreeWidgetItem(ListView1, {rs.texto(QStringLiteral("CodigoBodega")).trimmed(),
                                                    rs.texto(QStringLiteral("Descripcion")).trimmed()});
                if (def_.bodegasPorSeleccion) continue;
                it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                it->setCheckState(0, Qt::Unchecked);
            }
            if (Check1) {
                Check1->setChecked(true);
                ListView1->setEnabled(false);
            }
        }
    } catch (const DbError& e) {
        MensajeError(e.texto, def_.titulo, this);
    }
}

QComboBox* VentanaReporte::filtro(const QString& control) const {
    for (QComboBox* cb : combos_)
        if (cb->objectName() == control) return cb;
    return nullptr;
}

QString VentanaReporte::codigoElegido(const QString& control) const {
    QComboBox* cb = filtro(control);
    if (!cb || cb->currentIndex() <= 0) return {};
    return cb->currentData().toString();
}

QString VentanaReporte::descripcionElegida(const QString& control) const {
    QComboBox* cb = filtro(control);
    if (!cb || cb->currentIndex() <= 0) return {};
    return cb->currentData(kRolDescripcion).toString();
}

QStringList VentanaReporte::bodegasMarcadas() const {
    QStringList out;
    if (!ListView1) return out;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = ListView1->topLevelItem(i);
        if (def_.bodegasPorSeleccion ? it->isSelected() : it->checkState(0) == Qt::Checked)
            out << it->text(0);
    }
    return out;
}

VentanaReporte::Condicion VentanaReporte::condicion() const {
    Condicion c;
    c.texto = def_.condicion.trimmed().isEmpty() ? QStringLiteral("1=1")
                                                 : QStringLiteral("(%1)").arg(def_.condicion);
    if (oFecIni) {
        c.texto += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(def_.columnaFecha);
        c.valores << QDateTime(oFecIni->date(), QTime(0, 0, 0))
                  << QDateTime(oFecFin->date(), QTime(23, 59, 59));
    }
    for (int i = 0; i < combos_.size(); ++i) {
        const QString codigo = codigoElegido(combos_[i]->objectName());
        if (codigo.isEmpty()) continue;
        c.texto += QStringLiteral(" AND (%1 = ?)").arg(def_.filtros[i].columna);
        c.valores << codigo;
    }
    agregaBodegas(c);
    return c;
}

VentanaReporte::Condicion VentanaReporte::condicionBodegas() const {
    Condicion c{QStringLiteral("1=1"), {}};
    agregaBodegas(c);
    return c;
}

void VentanaReporte::agregaBodegas(Condicion& c) const {
    if (!ListView1 || (Check1 && Check1->isChecked())) return;
    QStringList partes;
    for (const QString& b : bodegasMarcadas()) {
        partes << QStringLiteral("%1 = ?").arg(def_.columnaBodega);
        c.valores << b;
    }
    if (!partes.isEmpty())
        c.texto += QStringLiteral(" AND (") + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString VentanaReporte::FechaFormula(const QDate& f) {
    return QLocale(QLocale::Spanish).toString(f, QStringLiteral("dd MMMM yyyy"));
}

QStringList VentanaReporte::formulas() const {
    if (!oFecIni) return {};
    return {QStringLiteral("FI='%1'").arg(FechaFormula(oFecIni->date())),
            QStringLiteral("FF='%1'").arg(FechaFormula(oFecFin->date()))};
}

void VentanaReporte::CreaTablaTrabajo(const QString& tabla, const QString& seleccion, const Condicion& c,
                                      const QString& agrupacion) {
    Db& db = Conexion();
    Transaccion t(db, false);
    // The work table is this connection's own: another workstation's run never
    // touches it.
    if (ExisteTabla(tabla))
        db.ejecuta(QStringLiteral("DROP TABLE IF EXISTS %1.%2")
                       .arg(db.esPostgres() ? QStringLiteral("pg_temp") : QStringLiteral("temp"), tabla));
    const QString grupo = agrupacion.isEmpty() ? QString() : QLatin1Char(' ') + agrupacion;
    db.ejecuta(QStringLiteral("CREATE TEMP TABLE %1 AS %2 WHERE 1=0%3 LIMIT 0").arg(tabla, seleccion, grupo));
    db.ejecuta(QStringLiteral("INSERT INTO %1 %2 WHERE %3%4").arg(tabla, seleccion, c.texto, grupo),
               c.valores);
    t.commit();
}

void VentanaReporte::construyeTrabajo(const Condicion& c) {
    CreaTablaTrabajo(def_.tablaTrabajo, def_.seleccion, c, def_.agrupacion);
}

bool VentanaReporte::Ejecutar() {
    if (Check1 && !Check1->isChecked() && bodegasMarcadas().isEmpty()) {
        Mensaje(QStringLiteral("Debe escoger al menos una Bodega para poder emitir el Listado"), {},
                QMessageBox::Ok, QMessageBox::Information, this);
        return false;
    }
    try {
        Reloj r;
        construyeTrabajo(condicion());
    } catch (const DbError& e) {
        MensajeError(e.texto, def_.titulo, this);
        return false;
    }
    return ImprimeReporte(plantilla(), formulas(), def_.ultimaFormula, this);
}

}  // namespace korva
