/*
 * Builds a report dialog from its declaration and runs it. The constructor lays out the date
 * pickers, filter combos, text boxes, a space for a derived window's options and an optional
 * warehouse list, then cargar() fills them. On "Ejecutar", the text boxes and warehouses are
 * checked first. condicion() then turns every choice into a WHERE fragment whose bound values
 * follow the order of its "?" marks, construyeTrabajo() builds the work table through
 * ReporteStore, and the template is printed with formulas(). combos_ and textos_ share their
 * indices with def_.filtros and def_.textos, so position i in each describes the same control.
 */
#include "patterns/VentanaReporte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Rutinas.h"
#include "platform/Mensajes.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "stock/Extracto.h"

namespace korva {

namespace {
// Where a filter combo keeps each entry's description beside its code.
constexpr int kRolDescripcion = Qt::UserRole + 1;

}  // namespace

// The layout order is fixed: dates, combos, text boxes, the derived window's area, warehouses,
// buttons. cargar() runs last so that every control it fills already exists.
VentanaReporte::VentanaReporte(Definicion d, QWidget* padre) : QDialog(padre), def_(std::move(d)) {
    setObjectName(def_.nombre);
    setWindowTitle(def_.titulo);
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    v->addLayout(form);
    if (!def_.columnaFecha.isEmpty()) {
        auto fecha = [&](const QString& nombre, const QString& etiqueta) {
            // A QDateEdit is also a QDateTimeEdit, so ini_ and fin_ can hold either kind of
            // picker.
            QDateTimeEdit* e = def_.conHora ? new QDateTimeEdit(this) : new QDateEdit(this);
            e->setObjectName(nombre);
            e->setCalendarPopup(true);
            // The program's one date and date-time forms (the value keeps its seconds).
            e->setDisplayFormat(QString::fromLatin1(def_.conHora ? kFormatoFechaHora : kFormatoFecha));
            form->addRow(etiqueta, e);
            return e;
        };
        ini_ = fecha(def_.fechaIni, def_.etiquetaFechaIni);
        fin_ = fecha(def_.fechaFin, def_.etiquetaFechaFin);
        // With conHora the pickers are plain QDateTimeEdit, so these casts give nullptr; code that
        // needs the picker in every case goes through fechaIni()/fechaFin().
        oFecIni = qobject_cast<QDateEdit*>(ini_);
        oFecFin = qobject_cast<QDateEdit*>(fin_);
    }
    // Combos are appended in the order of def_.filtros; codigoElegido() and condicion() find a
    // combo's Filtro by that shared index.
    for (const Filtro& f : def_.filtros) {
        auto* cb = new QComboBox(this);
        cb->setObjectName(f.control);
        cb->setEditable(f.editable);
        form->addRow(f.etiqueta, cb);
        combos_ << cb;
    }
    // textos_ follows def_.textos index for index, which textoFiltro() and textosValidos() rely
    // on.
    for (const Texto& t : def_.textos) {
        auto* e = new QLineEdit(t.inicial, this);
        e->setObjectName(t.control);
        if (t.unidad.isEmpty()) {
            form->addRow(t.etiqueta, e);
        } else {
            // The caption that says what the box counts, right after it.
            auto* fila = new QHBoxLayout;
            fila->addWidget(e);
            auto* unidad = new QLabel(t.unidad, this);
            unidad->setObjectName(t.control + QStringLiteral("Unidad"));
            fila->addWidget(unidad);
            fila->addStretch(1);
            form->addRow(t.etiqueta, fila);
        }
        textos_ << e;
    }
    // Left empty here; a derived window fills it through areaPropia() after this constructor
    // returns.
    propia_ = new QVBoxLayout;
    v->addLayout(propia_);
    if (!def_.columnaBodega.isEmpty()) {
        auto* caja = new QGroupBox(def_.marcoBodegas, this);
        auto* cv = new QVBoxLayout(caja);
        ListView1 = new QTreeWidget(caja);
        ListView1->setObjectName(QStringLiteral("ListView1"));
        ListView1->setHeaderLabels({QStringLiteral("Bodega"), QStringLiteral("Nombre")});
        ListView1->setRootIsDecorated(false);
        // Rows are chosen by selecting them (several at once, with Ctrl and
        // Shift); a check mark is a second way to choose a row.
        ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Only lists with check marks need this; a list by selection has no marks to clear.
        if (!def_.bodegasPorSeleccion) {
            // Clearing a row's mark also lets go of it, so a row unticked by a
            // click (which selects it) is not chosen after all.
            connect(ListView1, &QTreeWidget::itemChanged, this, [](QTreeWidgetItem* it, int col) {
                if (col == 0 && it->checkState(0) == Qt::Unchecked) it->setSelected(false);
            });
        }
        if (!def_.bodegasPorSeleccion && def_.casillaTodas) {
            Check1 = new QCheckBox(QStringLiteral("Todas"), caja);
            Check1->setObjectName(QStringLiteral("Check1"));
            cv->addWidget(Check1);
            // While "Todas" is ticked the list is disabled and filtraBodegas() answers false,
            // whatever rows are marked.
            connect(Check1, &QCheckBox::toggled, this, [this](bool todas) { ListView1->setEnabled(!todas); });
        }
        cv->addWidget(ListView1);
        v->addWidget(caja, 1);
    }
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    // Both buttons are always laid out as Ejecutar then Salir; only which one is named SSCommand1
    // swaps, and botonEjecutar() follows the same flag.
    const bool invertidos = def_.ejecutarEsSSCommand2;
    auto* ejecutar = new QPushButton(QStringLiteral("Ejecutar"), this);
    auto* salir = new QPushButton(def_.textoSalir, this);
    SSCommand1 = invertidos ? salir : ejecutar;
    SSCommand2 = invertidos ? ejecutar : salir;
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    // In a QDialog push buttons are auto-default, so without this, Enter typed in a filter box
    // would press one of them.
    SSCommand1->setAutoDefault(false);
    SSCommand2->setAutoDefault(false);
    botones->addWidget(ejecutar);
    botones->addWidget(salir);
    v->addLayout(botones);
    connect(ejecutar, &QPushButton::clicked, this, [this] { Ejecutar(); });
    connect(salir, &QPushButton::clicked, this, &QDialog::close);
    cargar();
}

VentanaReporte::~VentanaReporte() = default;

void VentanaReporte::cargar() {
    try {
        ReporteStore store(Conexion());
        for (int i = 0; i < combos_.size(); ++i) {
            const Filtro& f = def_.filtros[i];
            QComboBox* cb = combos_[i];
            cb->addItem(f.todos, QString());
            for (const QString& codigo : f.lista) cb->addItem(codigo, codigo);
            if (!f.consulta.isEmpty())
                for (const QStringList& fila : store.FilasFiltro(f.consulta)) {
                    QString codigo = fila.value(0);
                    const QString clave = codigo;
                    const QString descripcion = fila.mid(1).join(QLatin1Char(' '));
                    cb->addItem(
                        RellenaIzquierda(codigo, f.ancho, QStringLiteral(" ")) + f.separador + descripcion,
                        clave);
                    cb->setItemData(cb->count() - 1, descripcion, kRolDescripcion);
                }
            cb->setCurrentIndex(0);
        }
        if (ini_) {
            // The open processing period is what a report proposes.
            const auto [a, b] = store.PeriodoProceso();
            ini_->setDate(a.isValid() ? a.date() : Hoy());
            fin_->setDate(b.isValid() ? b.date() : Hoy());
        }
        if (ListView1) {
            for (const auto& [codigo, descripcion] : store.Bodegas()) {
                auto* it = new QTreeWidgetItem(ListView1, {codigo, descripcion});
                // Without check boxes a row is chosen only by selecting it.
                if (def_.bodegasPorSeleccion) continue;
                it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                it->setCheckState(0, Qt::Unchecked);
            }
            if (Check1) {
                // "Todas" starts ticked, so by default a run covers every warehouse.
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
    if (cb && cb->isEditable()) {
        const int i = combos_.indexOf(cb);
        const QString texto = cb->currentText();
        if (texto == def_.filtros[i].todos) return {};
        // An entry's text stands for its code ("CC01       TALLER" is "CC01");
        // any other text is the code as typed.
        const int e = cb->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
        const QString clave = e < 0 ? QString() : cb->itemData(e).toString();
        return clave.isEmpty() ? texto : clave;
    }
    if (!cb || cb->currentIndex() <= 0) return {};
    return cb->currentData().toString();
}

QString VentanaReporte::descripcionElegida(const QString& control) const {
    QComboBox* cb = filtro(control);
    // Only entries loaded from a query store a description; fixed-list entries and typed text give
    // "".
    if (!cb || cb->currentIndex() <= 0) return {};
    return cb->currentData(kRolDescripcion).toString();
}

QStringList VentanaReporte::bodegasMarcadas() const {
    QStringList out;
    if (!ListView1) return out;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = ListView1->topLevelItem(i);
        // With check boxes, a row counts when it is selected or ticked, so a selected but unticked
        // row is included.
        if (it->isSelected() || (!def_.bodegasPorSeleccion && it->checkState(0) == Qt::Checked))
            out << it->text(0);
    }
    return out;
}

QLineEdit* VentanaReporte::texto(const QString& control) const {
    for (QLineEdit* e : textos_)
        if (e->objectName() == control) return e;
    return nullptr;
}

QString VentanaReporte::textoFiltro(const QString& control) const {
    for (int i = 0; i < textos_.size(); ++i)
        if (textos_[i]->objectName() == control)
            return textos_[i]->text() == def_.textos[i].inicial ? QString() : textos_[i]->text();
    return {};
}

QString VentanaReporte::bodegaActual() const {
    return ListView1 && ListView1->currentItem() ? ListView1->currentItem()->text(0) : QString();
}

// The marked warehouses restrict the report unless "Todas" is ticked; a list
// by selection only while some row is selected.
bool VentanaReporte::filtraBodegas() const {
    // A list by selection with no row selected answers false and covers every warehouse. A
    // check-mark list with "Todas" clear answers true even with nothing marked, which Ejecutar()
    // then refuses.
    if (!ListView1 || (Check1 && Check1->isChecked())) return false;
    return !def_.bodegasPorSeleccion || !bodegasMarcadas().isEmpty();
}

bool VentanaReporte::textosValidos() {
    for (int i = 0; i < textos_.size(); ++i) {
        const Texto& t = def_.textos[i];
        const QString v = textos_[i]->text();
        bool entero = false;
        // A box passes when it is not `entero`, reads exactly its initial word, or its trimmed
        // text parses as a 64-bit whole number. So " 12" passes, while "1.5" or an empty box (with
        // a non-empty initial word) stop the run at that box.
        v.trimmed().toLongLong(&entero);
        if (!t.entero || v == t.inicial || entero) continue;
        MuestraAviso(this, textos_[i], QStringLiteral("Valor para ese campo no valido"));
        textos_[i]->setFocus();
        return false;
    }
    return true;
}

// The text starts from "1=1" or from the fixed condition in parentheses, so every later piece can
// begin with " AND". Example: columnaFecha "M.Fecha" plus one filter "CC01" on "M.GrupoContab"
// gives "1=1 AND M.Fecha >= ? AND M.Fecha <= ? AND (M.GrupoContab = ?)", with the values start,
// end, "CC01".
VentanaReporte::Condicion VentanaReporte::condicion() const {
    Condicion c;
    c.texto = def_.condicion.trimmed().isEmpty() ? QStringLiteral("1=1")
                                                 : QStringLiteral("(%1)").arg(def_.condicion);
    if (ini_) {
        c.texto += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(def_.columnaFecha);
        if (def_.conHora)
            c.valores << ini_->dateTime() << fin_->dateTime();
        else
            c.valores << QDateTime(ini_->date(), QTime(0, 0, 0))
                      << QDateTime(fin_->date(), def_.finSinHora ? QTime(0, 0, 0) : QTime(23, 59, 59));
    }
    for (int i = 0; i < combos_.size(); ++i) {
        const QString codigo = codigoElegido(combos_[i]->objectName());
        // A filter with no column is skipped here; a derived window reads it itself through
        // codigoElegido().
        if (codigo.isEmpty() || def_.filtros[i].columna.isEmpty()) continue;
        c.texto += QStringLiteral(" AND (%1 = ?)").arg(def_.filtros[i].columna);
        c.valores << codigo;
    }
    for (int i = 0; i < textos_.size(); ++i) {
        const Texto& t = def_.textos[i];
        const QString v = textoFiltro(t.control);
        if (t.columna.isEmpty() || v.isEmpty()) continue;
        c.texto += QStringLiteral(" AND (%1 = ?)").arg(t.columna);
        // Whole-number boxes bind their trimmed text as a number, so the column is compared as a
        // number, not as text.
        c.valores << (t.entero ? QVariant(v.trimmed().toLongLong()) : QVariant(v));
    }
    agregaBodegas(c);
    return c;
}

VentanaReporte::Condicion VentanaReporte::condicionBodegas() const {
    Condicion c{QStringLiteral("1=1"), {}};
    agregaBodegas(c);
    return c;
}

// Adds one "column = ?" per marked warehouse, joined by OR. For example, "01" and "03" on
// "M.Bodega" append " AND (M.Bodega = ? OR M.Bodega = ?)" and bind "01", "03". With none marked
// nothing is added, so every warehouse passes.
void VentanaReporte::agregaBodegas(Condicion& c) const {
    if (!filtraBodegas()) return;
    QStringList partes;
    for (const QString& b : bodegasMarcadas()) {
        partes << QStringLiteral("%1 = ?").arg(def_.columnaBodega);
        c.valores << b;
    }
    if (!partes.isEmpty())
        c.texto += QStringLiteral(" AND (") + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// The Spanish locale names the month whatever the system's locale is.
QString VentanaReporte::FechaFormula(const QDate& f) {
    return QLocale(QLocale::Spanish).toString(f, QStringLiteral("dd MMMM yyyy"));
}

// Without date pickers there are no formulas. Each date is wrapped in single quotes as a text
// value for the template.
QStringList VentanaReporte::formulas() const {
    if (!ini_) return {};
    return {QStringLiteral("FI='%1'").arg(FechaFormula(ini_->date())),
            QStringLiteral("FF='%1'").arg(FechaFormula(fin_->date()))};
}

void VentanaReporte::CreaTablaTrabajo(const QString& tabla, const QString& seleccion, const Condicion& c,
                                      const QString& agrupacion) {
    ReporteStore(Conexion()).CreaTablaTrabajo(tabla, seleccion, c, agrupacion);
}

void VentanaReporte::CreaTablaDeclarada(const QString& tabla, const QString& columnas,
                                        const QString& seleccion, const Condicion& c,
                                        const QString& agrupacion) {
    ReporteStore(Conexion()).CreaTablaDeclarada(tabla, columnas, seleccion, c, agrupacion);
}

void VentanaReporte::construyeTrabajo(const Condicion& c) {
    CreaTablaTrabajo(def_.tablaTrabajo, def_.seleccion, c, def_.agrupacion);
}

// The checks run before the button is disabled, so a refused run leaves it as it was. A DbError
// while building shows a message titled tituloError (or the caption) and answers false. Otherwise
// the answer is whatever printing answers.
bool VentanaReporte::Ejecutar() {
    if (!textosValidos()) return false;
    if (filtraBodegas() && bodegasMarcadas().isEmpty()) {
        Mensaje(def_.avisoBodegas, {}, QMessageBox::Ok, QMessageBox::Information, this);
        return false;
    }
    // "Ejecutar" waits while the run is under way and is given back as it
    // was, whatever comes of the run.
    const QPointer<QPushButton> boton = botonEjecutar();
    // A QPointer, so the guard skips the button if it was destroyed while the run was under way.
    const bool habilitado = boton->isEnabled();
    boton->setEnabled(false);
    // The guard runs on every exit, including the early returns and any exception thrown past the
    // DbError handler.
    const auto devuelve = qScopeGuard([boton, habilitado] {
        if (boton) boton->setEnabled(habilitado);
    });
    try {
        Reloj r;
        construyeTrabajo(condicion());
    } catch (const DbError& e) {
        MensajeError(e.texto, def_.tituloError.isEmpty() ? def_.titulo : def_.tituloError, this);
        return false;
    }
    return ImprimeReporte(plantilla(), formulas(), def_.ultimaFormula, this);
}

namespace {
// Only selection counts here, not check marks; codes are trimmed. Any other kind of object yields
// an empty list.
QStringList BodegasMarcadas(QObject* oLista) {
    QStringList codigos;
    if (auto* arbol = qobject_cast<QTreeWidget*>(oLista)) {
        for (int i = 0; i < arbol->topLevelItemCount(); ++i)
            if (arbol->topLevelItem(i)->isSelected()) codigos << arbol->topLevelItem(i)->text(0).trimmed();
    } else if (auto* lista = qobject_cast<QListWidget*>(oLista)) {
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->isSelected()) codigos << lista->item(i)->text().trimmed();
    }
    return codigos;
}
}  // namespace

void ArmaExtracto(QObject* oLista, const QDateTime& dFecha, QObject* oTodas, bool conCostos) {
    // "Todas" is read through the "checked" property, so any checkable object serves; a null
    // oTodas counts as unticked. std::nullopt asks for every warehouse, while an empty list of
    // selected codes is passed on as it is.
    const bool todas = oTodas && oTodas->property("checked").toBool();
    ArmaExtracto(Conexion(), dFecha,
                 todas ? std::nullopt : std::optional<QStringList>(BodegasMarcadas(oLista)), conCostos);
}

}  // namespace korva
