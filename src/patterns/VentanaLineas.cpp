#include "patterns/VentanaLineas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "comun/BrowseCatalogo.h"
#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "comun/Textos.h"
#include "patterns/BarraRegistro.h"
#include "patterns/ValidaCampo.h"
#include "platform/Clave.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"

namespace korva {

namespace {

// A save the window refuses inside its transaction; the hint is shown once
// the transaction is rolled back.
struct Negado {
    QWidget* junto;
    QString aviso;
};

QString textoDe(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* d = qobject_cast<const QDateTimeEdit*>(w))
        return d->dateTime() == d->minimumDateTime() ? QString() : d->dateTime().toString(d->displayFormat());
    if (auto* c = qobject_cast<const QCheckBox*>(w))
        return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* cb = qobject_cast<const QComboBox*>(w)) return cb->currentText();
    return {};
}

QVariantList valoresDe(const QStringList& textos) {
    QVariantList v;
    for (const QString& t : textos) v << t;
    return v;
}

// "SubLabel3" beside "MemVar_3"; other controls "SubLabel_" + name.
QString nombreSubEtiqueta(const QString& control) {
    if (control.startsWith(QLatin1String("MemVar_"))) return QStringLiteral("SubLabel") + control.mid(7);
    return QStringLiteral("SubLabel_") + control;
}

}  // namespace

// ------------------------------------------------------------ construction

VentanaLineas::VentanaLineas(DefinicionLineas def, QWidget* parent)
    : QMainWindow(parent), def_(std::move(def)) {
    cabecera_ = def_.encabezado;
    construye();
}

VentanaLineas::~VentanaLineas() = default;

void VentanaLineas::construye() {
    setObjectName(def_.nombre);
    setWindowTitle(def_.titulo);

    Tbar = BarraRegistro::Instala(this, [this](const QString& k) { EjecutaAccion(k); });

    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);

    zona_ = new QGridLayout;
    int fila = 0;
    for (const Campo& d : cabecera_) {
        QWidget* w = nullptr;
        switch (d.control) {
            case TipoControl::Lista: {
                auto* cb = new QComboBox(central);
                if (!LlenaLista(d, cb) && !d.errorListaSeccion.isEmpty())
                    Informa(TextoFallaSetup(d.errorListaSeccion, d.listaSeccion), this);
                if (cb->count() > 0) cb->setCurrentIndex(0);
                w = cb;
                break;
            }
            case TipoControl::Marca:
                w = new QCheckBox(d.titulo, central);
                break;
            case TipoControl::FechaSel: {
                // The least date stands for "no date", shown blank.
                auto* f = new QDateTimeEdit(central);
                f->setCalendarPopup(true);
                f->setDisplayFormat(d.formato.isEmpty() ? QStringLiteral("yyyy/MM/dd") : d.formato);
                f->setSpecialValueText(QStringLiteral(" "));
                f->setDateTime(f->minimumDateTime());
                w = f;
                break;
            }
            default: {
                auto* e = new QLineEdit(central);
                if (d.largo > 0) e->setMaxLength(d.largo);
                if (d.control == TipoControl::Clave) e->setEchoMode(QLineEdit::Password);
                if (d.dato == TipoDato::Numero) e->setAlignment(Qt::AlignRight);
                e->setReadOnly(d.soloLectura);
                w = e;
            }
        }
        w->setObjectName(d.nombre);
        w->setFixedWidth(d.ancho > 0 ? d.ancho : 120);
        if (!d.tooltip.isEmpty()) w->setToolTip(d.tooltip);
        w->installEventFilter(this);
        if (d.soloLectura) {  // shown only: neither typed in nor reached
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            w->setFocusPolicy(Qt::NoFocus);
        }
        if (d.control != TipoControl::Marca) {
            auto* l = new QLabel(d.titulo, central);
            l->setObjectName(QStringLiteral("Label_") + d.nombre);
            zona_->addWidget(l, fila, 0);
        }
        zona_->addWidget(w, fila, 1, Qt::AlignLeft);
        encabezado_ << w;
        QLabel* sub = nullptr;
        if (!d.tablaRelacionada.isEmpty()) {
            sub = new QLabel(central);
            sub->setObjectName(nombreSubEtiqueta(d.nombre));
            zona_->addWidget(sub, fila, 2);
        }
        subEtiquetas_ << sub;
        ++fila;
    }
    okNew = new QLabel(QStringLiteral("Nuevo"), central);
    okNew->setObjectName(QStringLiteral("okNew"));
    okNew->hide();
    okFind = new QLabel(QStringLiteral("Existe"), central);
    okFind->setObjectName(QStringLiteral("okFind"));
    okFind->hide();
    zona_->addWidget(okNew, 0, 3);
    zona_->addWidget(okFind, 0, 4);
    zona_->setColumnStretch(5, 1);
    v->addLayout(zona_);

    if (!def_.tituloGrilla.isEmpty()) {
        auto* t = new QLabel(def_.tituloGrilla, central);
        t->setObjectName(QStringLiteral("LabelGrilla"));
        v->addWidget(t);
    }

    // The grid: row 0 of every array as designed; rows 1 to n come at the
    // first activation.
    grilla_ = new GrillaLineas(def_.columnas, def_.n, central, def_.visibles, def_.paso);
    grilla_->teclaPropia = [this](int, int, int tecla, Qt::KeyboardModifiers mods) {
        return tecla == Qt::Key_F4 && !(mods & Qt::ControlModifier) && !browseLineasPermitido();
    };
    oMarco = grilla_;
    oMove = grilla_->oMove;
    v->addWidget(grilla_);
    v->addStretch(1);
    setCentralWidget(central);
    if (def_.panelSello.activo()) {
        panelSello = new QLabel(this);
        panelSello->setObjectName(QStringLiteral("Usuario"));
        statusBar()->addWidget(panelSello, 1);
    }
}

void VentanaLineas::CreaLineas() {
    grilla_->CreaLineas(encabezado_.isEmpty() ? nullptr : encabezado_.last());
}

void VentanaLineas::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (activada_) return;
    activada_ = true;
    CreaLineas();
    Protege(this, [&] { PrimeraActivacion(); });
}

void VentanaLineas::PrimeraActivacion() {
    // A key the opener put in the key field is shown; otherwise the first row.
    if (!claveTexto().isEmpty()) {
        preparaClave();
        if (existeEncabezado(clavesTexto())) {
            buscaClave();
            return;
        }
    }
    muestraPrimero();
}

void VentanaLineas::MuestraClave(const QString& clave) {
    if (QLineEdit* k = claveEdit()) k->setText(clave);
    if (activada_) Protege(this, [&] { buscaClave(); });
}

void VentanaLineas::Presenta(const QString& clave) {
    MuestraClave(clave);
    if (isHidden()) setWindowModality(Qt::NonModal);
    show();
    raise();
    activateWindow();
}

bool VentanaLineas::browseLineasPermitido() const {
    if (!def_.browseLineasConGrabar) return true;
    return static_cast<BarraRegistro*>(Tbar)->permite(QStringLiteral("Grabar"));
}

// ------------------------------------------------------------ access to controls

QWidget* VentanaLineas::campoEncabezado(const QString& nombre) const {
    for (QWidget* w : encabezado_)
        if (w->objectName() == nombre) return w;
    return nullptr;
}

QLineEdit* VentanaLineas::claveEdit() const { return qobject_cast<QLineEdit*>(encabezado_.value(0)); }

QString VentanaLineas::claveTexto() const { return claveEdit() ? claveEdit()->text() : QString(); }

QStringList VentanaLineas::columnasClave() const {
    return def_.clavesEncabezado.isEmpty() ? QStringList{def_.claveEncabezado} : def_.clavesEncabezado;
}

QStringList VentanaLineas::clavesTexto() const {
    QStringList t;
    for (int c = 0; c < nClaves(); ++c) t << textoDe(encabezado_.value(c));
    return t;
}

RegistroTabla VentanaLineas::tablaEncabezado() const {
    return RegistroTabla(Conexion(), def_.tablaEncabezado, columnasClave());
}

LineasTabla VentanaLineas::tablaLineas() const {
    QStringList columnas;
    for (const Campo& c : grilla_->columnas()) columnas << c.columna;
    LineasTabla l(Conexion(), def_.tablaLineas,
                  def_.clavesLineas.isEmpty() ? QStringList{def_.claveLineas} : def_.clavesLineas, columnas,
                  def_.lineaPor);
    l.limita(def_.n + 1);
    l.encabezado(def_.tablaEncabezado, columnasClave());
    if (def_.conservaNoMostradas) l.conservaNoMostradas();
    if (def_.sellosLineas)
        l.sellaAltas({{QStringLiteral("Usuario"), Login}, {QStringLiteral("FechaUsuario"), Ahora()}});
    return l;
}

double VentanaLineas::numeroCampo(int f, int i) const { return LeeNumero(textoCampo(f, i)).value_or(0.0); }

double VentanaLineas::valorNumerico(const QString& texto) { return LeeNumero(texto).value_or(0.0); }

QVariant VentanaLineas::valorEncabezado(int i, bool* ok) const {
    if (ok) *ok = true;
    const Campo& d = cabecera_[i];
    QWidget* w = encabezado_[i];
    switch (d.control) {
        case TipoControl::Marca:
            return qobject_cast<QCheckBox*>(w)->isChecked();
        case TipoControl::Lista: {
            const QString t = textoDe(w);
            return t.isEmpty() ? QVariant() : QVariant(t);
        }
        case TipoControl::Clave:
            return textoDe(w);
        case TipoControl::FechaSel: {
            auto* f = qobject_cast<QDateTimeEdit*>(w);
            return f->dateTime() == f->minimumDateTime() ? QVariant(QMetaType(QMetaType::QDateTime))
                                                         : QVariant(f->dateTime());
        }
        default:
            return ValorCajaCampo(d, w, textoDe(w), ok);
    }
}

void VentanaLineas::fijaEncabezado(int i, const QVariant& valor) {
    const Campo& d = cabecera_[i];
    QWidget* w = encabezado_[i];
    switch (d.control) {
        case TipoControl::Marca:
            qobject_cast<QCheckBox*>(w)->setChecked(valor.toBool());
            break;
        case TipoControl::Lista: {
            auto* cb = qobject_cast<QComboBox*>(w);
            const QString t = valor.toString();
            int k = cb->findText(t, Qt::MatchFixedString);
            // A stored value the list lacks (added since the list was read)
            // is offered too, so saving the row never drops it.
            if (k < 0 && !t.isEmpty()) {
                cb->addItem(t);
                k = cb->count() - 1;
            }
            cb->setCurrentIndex(k);
            break;
        }
        case TipoControl::Clave:
            // A password box never shows what is stored.
            qobject_cast<QLineEdit*>(w)->clear();
            break;
        case TipoControl::FechaSel: {
            auto* f = qobject_cast<QDateTimeEdit*>(w);
            const QDateTime t = leeFecha(valor);
            f->setDateTime(t.isValid() ? t : f->minimumDateTime());
            break;
        }
        default: {
            auto* e = qobject_cast<QLineEdit*>(w);
            e->setText(TextoValorCampo(d, valor));
            RecuerdaValorCampo(e, valor, e->text());
        }
    }
}

// ------------------------------------------------------------ display and load

void VentanaLineas::muestraPrimero() { MuestraRegistro(tablaEncabezado().primero()); }

void VentanaLineas::MuestraRegistro(const QSqlRecord& fila) {
    if (fila.isEmpty()) {
        // Nothing found: the new state; what shows stays as it was.
        okNew->show();
        estado_.nuevo = true;
        return;
    }
    okNew->hide();
    okFind->show();
    for (int c = 0; c < cabecera_.size(); ++c)
        if (!cabecera_[c].columna.isEmpty()) fijaEncabezado(c, fila.value(cabecera_[c].columna));
    // A stored row is shown: the next save updates it, never adds a second.
    for (int c = 0; c < cabecera_.size(); ++c)
        if (subEtiquetas_.value(c)) buscaRelacionadoEncabezado(c);
    estado_.muestra(fila, columnasClave(), clavesTexto());
    if (panelSello) panelSello->setText(TextoPanelSello(def_.panelSello, fila));
    AlMostrar(fila);
    LoadValores();
    if (!def_.permiso.isEmpty()) VerificaAcceso(Tbar, def_.permiso, 2);
    tomaMostrado();
}

void VentanaLineas::tomaMostrado() {
    QList<QWidget*> cajas;
    for (int c = nClaves(); c < encabezado_.size(); ++c)
        if (!cabecera_[c].soloLectura) cajas << encabezado_[c];
    for (int f = 0; f < grilla_->columnas().size(); ++f)
        if (!grilla_->columnas()[f].soloLectura) cajas << grilla_->arreglo(f);
    estado_.cambios.toma(cajas);
}

bool VentanaLineas::confirmaSalida() {
    // Only what a save may still write is an edit to lose.
    if (!static_cast<BarraRegistro*>(Tbar)->permite(QStringLiteral("Grabar")) || !estado_.cambios.hay())
        return true;
    // The save works on the key shown, whatever key was typed since.
    QStringList tecleado;
    for (int c = 0; c < nClaves(); ++c) tecleado << textoDe(encabezado_[c]);
    auto ponClaves = [this](const QStringList& t) {
        for (int c = 0; c < nClaves() && c < t.size(); ++c) {
            if (auto* e = qobject_cast<QLineEdit*>(encabezado_[c])) e->setText(t[c]);
            if (auto* cb = qobject_cast<QComboBox*>(encabezado_[c])) cb->setCurrentText(t[c]);
        }
    };
    const bool otraClave = estado_.claveCambiada(tecleado);
    if (otraClave) ponClaves(estado_.claveBuscada);
    const CambiosPendientes cambios = estado_.cambios;
    const bool sigue = ConfirmaCambios(this, cambios, [this] { return graba(); });
    if (otraClave) ponClaves(tecleado);
    return sigue;
}

void VentanaLineas::closeEvent(QCloseEvent* e) {
    if (!CierraConCambios(this, e, estado_.cambios, [this] { return confirmaSalida(); })) return;
    QMainWindow::closeEvent(e);
}

void VentanaLineas::LoadValores() {
    // Lines are read 0, 1, 2, ... and the reading stops at the first number
    // missing, or after the grid's last row.
    const Lineas l = tablaLineas().carga(valoresDe(clavesTexto()));
    const std::optional<Lineas> p = l.isEmpty() ? propuesta() : std::nullopt;
    grilla_->ponLineas(p ? *p : l);
    // What is stored is what a save compares with, a proposal or not.
    estado_.lineas = l;
    if (!p) return;
    okFind->hide();
    okNew->show();
}

void VentanaLineas::leeLineasMostradas() { estado_.lineas = tablaLineas().carga(valoresDe(clavesTexto())); }

bool VentanaLineas::buscaRelacionadoEncabezado(int c) {
    const Campo& d = cabecera_[c];
    QString descripcion;
    const QString codigo = textoDe(encabezado_[c]);
    const bool hay =
        !codigo.isEmpty() && RegistroTabla::Descripcion(Conexion(), d.tablaRelacionada, d.claveRelacionada,
                                                        d.descripcionRelacionada, codigo, &descripcion);
    if (QLabel* l = subEtiquetas_.value(c)) l->setText(hay ? descripcion : QString());
    return hay;
}

// ------------------------------------------------------------ events

bool VentanaLineas::eventFilter(QObject* o, QEvent* e) {
    const int c = int(encabezado_.indexOf(qobject_cast<QWidget*>(o)));
    if (c < 0) return QMainWindow::eventFilter(o, e);
    const Campo& d = cabecera_[c];
    switch (e->type()) {
        case QEvent::FocusIn: {
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            if (!ocupada_ && razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
                Protege(this, [&] { alEntrar(c); });
            SeleccionaTexto(static_cast<QWidget*>(o));
            break;
        }
        case QEvent::FocusOut: {
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            // A message box or another window taking the focus is not leaving the field.
            if (ocupada_ || razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason) break;
            ocupada_ = true;
            Protege(this, [&] {
                alDejar(c);
                if (c == nClaves() - 1) {
                    alSalirClave();
                } else if (subEtiquetas_.value(c)) {
                    // A related code must exist: the hint and the focus back otherwise.
                    auto* ed = static_cast<QWidget*>(o);
                    if (d.mayusculas)
                        if (auto* le = qobject_cast<QLineEdit*>(ed)) le->setText(le->text().toUpper());
                    if (!buscaRelacionadoEncabezado(c)) {
                        MuestraAviso(ed, AvisoRelacionado(d));
                        ed->setFocus(Qt::OtherFocusReason);
                    }
                } else if (d.dato == TipoDato::Numero) {
                    // An amount shows in its one form; what is no number is refused.
                    auto* ed = static_cast<QLineEdit*>(o);
                    if (ed->text().trimmed().isEmpty()) return;
                    const auto n = LeeNumero(ed->text());
                    if (n) {
                        // What was typed is kept, whatever its one form shows of it.
                        if (!ValorGuardadoCampo(d, ed, ed->text())) {
                            ed->setText(TextoNumeroCampo(*n, d.clase));
                            RecuerdaValorCampo(ed, *n, ed->text());
                        }
                    } else {
                        MuestraAviso(ed, AvisoCampo(d));
                        ed->setFocus(Qt::OtherFocusReason);
                    }
                }
            });
            ocupada_ = false;
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            bool hecho = false;
            Protege(this, [&] { hecho = teclaEnCabecera(c, k->key(), k->modifiers()); });
            if (hecho) return true;
            break;
        }
        default:
            break;
    }
    return QMainWindow::eventFilter(o, e);
}

bool VentanaLineas::teclaEnCabecera(int c, int tecla, Qt::KeyboardModifiers mods) {
    if (teclaEncabezado(c, tecla, mods)) return true;
    auto enCadena = [&](int k) { return cabecera_[k].navega.value_or(true); };
    auto cadena = [&](int desde, int paso) {
        for (int k = desde + paso; k >= 0 && k < encabezado_.size(); k += paso)
            if (enCadena(k)) return k;
        return -1;
    };
    switch (tecla) {
        case Qt::Key_F4:
            EjecutaAccion(QStringLiteral("Browse"));
            return true;
        case Qt::Key_Up: {
            if (c == 0) return true;
            const int k = cadena(c, -1);
            if (k >= 0) encabezado_[k]->setFocus(Qt::OtherFocusReason);
            return true;
        }
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            if (!enCadena(c)) return true;
            const int k = cadena(c, 1);
            if (k >= 0) {
                encabezado_[k]->setFocus(Qt::OtherFocusReason);
            } else {
                oMove->setValue(0);
                grilla_->enfoca(0, 0);
            }
            return true;
        }
        default:
            return false;
    }
}

void VentanaLineas::alSalirClave() {
    if (nClaves() > 1) {
        // A key of several fields is searched as it stands (the member
        // completes it in preparaClave()).
        buscaClave();
        return;
    }
    if (!ValidaCampo(claveTexto(), kCampoTexto, claveEdit())) {
        claveEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    buscaClave();
}

bool VentanaLineas::claveValida() const {
    auto entero = [](const QString& t) {
        bool ok = false;
        t.trimmed().toLongLong(&ok);
        return ok;
    };
    if (def_.claveEntera && !entero(claveTexto())) return false;
    // A further key field declared a whole number holds one: any other text
    // is a key not found, and the database is not asked.
    for (int c = 1; c < nClaves(); ++c)
        if (cabecera_[c].dato == TipoDato::Numero && cabecera_[c].entero && !entero(textoDe(encabezado_[c])))
            return false;
    return true;
}

bool VentanaLineas::buscaClave(bool pregunta) {
    preparaClave();
    // Another key (or the same one read again) replaces what was typed.
    if (pregunta && !confirmaSalida()) {
        // The user stays on the key shown, back in its box.
        for (int c = 0; c < nClaves() && c < estado_.claveBuscada.size(); ++c)
            if (auto* e = qobject_cast<QLineEdit*>(encabezado_[c])) e->setText(estado_.claveBuscada[c]);
        encabezado_[nClaves() - 1]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!claveValida()) {
        if (!nuevaClave()) claveEdit()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QSqlRecord r = tablaEncabezado().busca(valoresDe(clavesTexto()));
    if (!r.isEmpty()) {
        MuestraRegistro(r);
        return true;
    }
    if (!nuevaClave()) encabezado_[nClaves() - 1]->setFocus(Qt::OtherFocusReason);
    return false;
}

bool VentanaLineas::nuevaClave() {
    const bool r = claveNoEncontrada();
    // What the window proposes for the new key (dates, defaults) is no edit.
    tomaMostrado();
    return r;
}

bool VentanaLineas::claveNoEncontrada() {
    okFind->hide();
    okNew->show();
    estado_.nuevoRegistro(clavesTexto());
    grilla_->ponLineas({});
    // What the window shows for the new key: no lines.
    estado_.lineas = Lineas{};
    return true;
}

// ------------------------------------------------------------ toolbar

void VentanaLineas::EjecutaAccion(const QString& clave) {
    AccionesFunciones a;
    a.graba = [this] { graba(); };
    a.browse = [this] {
        QWidget* activo = QApplication::focusWidget();
        if (activo && activo == encabezado_.value(0)) {
            if (!def_.browseEncabezado.isEmpty()) abreBrowse(activo, def_.browseEncabezado);
            return;
        }
        // Another header field opens its own lookup, when it declares one.
        if (const int c = int(encabezado_.indexOf(activo)); c > 0) {
            if (!cabecera_[c].browse.isEmpty())
                BrowseCatalogo::Abre(cabecera_[c].tipoBrowse, cabecera_[c].browse, activo);
            return;
        }
        if (browseLineasPermitido()) grilla_->Browse(activo);
    };
    a.borra = [this] { borra(); };
    a.navega = [this](const QString& k) { navega(k); };
    a.imprime = [this] { Imprime(); };
    a.salida = [this] { close(); };
    DespachaAccion(clave, a);
}

void VentanaLineas::navega(const QString& clave) {
    if (!confirmaSalida()) return;
    // By the leading key columns the member names (the whole key by default).
    const int por = def_.navegaPor > 0 ? std::min(def_.navegaPor, nClaves()) : nClaves();
    const RegistroTabla t(Conexion(), def_.tablaEncabezado, columnasClave().mid(0, por));
    MuestraRegistro(t.navega(clave, valoresDe(clavesTexto().mid(0, por)),
                             def_.segundoIntento ? Navegacion::Reabre : Navegacion::SinSegundaConsulta,
                             filtroNavegacion(), Filtro{.sql = def_.filtroExtremos}));
}

void VentanaLineas::abreBrowse(QWidget* control, const QString& tabla) {
    const bool clave = control == encabezado_.value(0);
    BrowseCatalogo::Abre(clave ? def_.tipoBrowse : 1, tabla, control, clave && def_.browseModal);
}

void VentanaLineas::SeleccionaTexto(QWidget* control) {
    if (auto* e = qobject_cast<QLineEdit*>(control)) e->selectAll();
}

void VentanaLineas::MuestraAviso(QWidget* junto, const QString& texto) {
    korva::MuestraAviso(this, junto, texto);
}

// ------------------------------------------------------------ save

bool VentanaLineas::existeEncabezado(const QString& clave) const { return tablaEncabezado().existe({clave}); }

bool VentanaLineas::existeEncabezado(const QStringList& claves) const {
    return tablaEncabezado().existe(valoresDe(claves));
}

void VentanaLineas::adoptaClave() {
    // The key in the boxes becomes the one the save acts on, with the values
    // typed: its stored row and lines (if any) are what the save compares with.
    preparaClave();
    const QSqlRecord r = tablaEncabezado().busca(valoresDe(clavesTexto()));
    if (r.isEmpty())
        estado_.nuevoRegistro(clavesTexto());
    else
        estado_.muestra(r, columnasClave(), clavesTexto());
    estado_.lineas = tablaLineas().carga(valoresDe(clavesTexto()));
}

// The right to save or delete is the full access of the window's key, asked
// where the action runs and not only through the disabled button.
bool VentanaLineas::conDerecho() {
    if (def_.permiso.isEmpty() || TieneDerecho(def_.permiso, true)) return true;
    Mensaje(QString::fromUtf8(kSinDerecho), QString(), QMessageBox::Ok, QMessageBox::Warning, this);
    return false;
}

bool VentanaLineas::graba() {
    if (!conDerecho()) return false;
    QLineEdit* k = claveEdit();
    if (!claveValida()) {
        buscaClave(false);  // the member's not-found hint, nothing asked of the database
        return false;
    }
    if (claveTexto().isEmpty()) {
        MuestraAviso(k, textos::kValorNoValido);
        return false;
    }
    // The key typed but not yet searched (a toolbar click takes no focus) is
    // searched first, as leaving its box does: the save then acts on the key
    // the window shows.
    if (estado_.claveCambiada(clavesTexto())) {
        if (def_.grabaLoTecleado) {
            adoptaClave();
        } else {
            // The save itself goes on to the key typed: nothing to ask.
            buscaClave(false);
            if (estado_.claveCambiada(clavesTexto())) return false;
        }
    }
    const int revisadas = def_.ultimaRevisada >= 0 ? def_.ultimaRevisada : def_.n;
    if (def_.revisaBlancos && BuscaLineaBlanco(grilla_->arreglo(0), revisadas) != revisadas) {
        MuestraAviso(campo(0, 0), textos::kLineaEnBlanco);
        return false;
    }
    // Every value must be one its field takes: nothing is written otherwise.
    Lineas filas;
    if (!grilla_->lineas(&filas)) return false;
    for (int c = 1; c < cabecera_.size(); ++c) {
        bool ok = true;
        if (!cabecera_[c].columna.isEmpty() && cabecera_[c].graba) valorEncabezado(c, &ok);
        if (!ok) {
            MuestraAviso(encabezado_[c], AvisoCampo(cabecera_[c]));
            encabezado_[c]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    const QStringList clave = clavesTexto();
    if (!existeEncabezado(clave) && !def_.creaEncabezado) {
        MuestraAviso(k, def_.avisoSinEncabezado);
        return false;
    }
    if (def_.revisaRelacionadosAlGrabar && !grilla_->revisaRelacionados()) return false;
    if (!revisaGrabar()) return false;
    try {
        Reloj r;
        enTransaccion(Conexion(), [&] {
            // Checked again inside the transaction, with the header row locked
            // until the save ends: what another workstation did meanwhile
            // counts, and none can change or delete it, nor save its lines,
            // before this save is done.
            const bool existe = !tablaEncabezado().bloquea(valoresDe(clave)).isEmpty();
            // The header shown was deleted elsewhere meanwhile: not made again.
            if (!existe && estado_.hayFila) throw RegistroCambiado(true);
            if (!existe && !def_.creaEncabezado) throw Negado{k, def_.avisoSinEncabezado};
            if (def_.revisaRelacionadosAlGrabar && !grilla_->revisaRelacionados()) throw Negado{};
            GrabaEncabezado(existe);
            SaveValores();
        });
    } catch (const Negado& n) {
        if (n.junto) MuestraAviso(n.junto, n.aviso);
        return false;
    } catch (const RegistroCambiado& e) {
        MensajeError(e.texto, textos::kErrorDatos, this);
        // The stored header and lines are shown again.
        Protege(this, [&] { buscaClave(false); });
        return false;
    } catch (const DbError& e) {
        MensajeError(e.texto, textos::kErrorDatos, this);
        return false;
    }
    const QSqlRecord r = tablaEncabezado().busca(valoresDe(clave));
    if (!r.isEmpty()) {
        if (estado_.nuevo) {
            okFind->show();
            okNew->hide();
        }
        estado_.muestra(r, columnasClave(), clave);
    }
    estado_.nuevo = false;
    leeLineasMostradas();
    despuesDeGrabar();
    tomaMostrado();
    return true;
}

void VentanaLineas::GrabaEncabezado(bool existe) {
    QVariantMap valores;
    for (int c = 1; c < cabecera_.size(); ++c) {
        const Campo& d = cabecera_[c];
        if (d.columna.isEmpty() || !d.graba) continue;
        if (d.control == TipoControl::Clave) {
            // An empty password box keeps the stored password; a typed one
            // is stored as a salted hash.
            const QString t = textoDe(encabezado_[c]);
            if (!t.isEmpty()) valores.insert(d.columna, hashClave(t));
            continue;
        }
        valores.insert(d.columna, valorEncabezado(c));
    }
    if (def_.sellos) {
        valores.insert(QStringLiteral("Usuario"), Login);
        valores.insert(QStringLiteral("HoraUsuario"), Ahora());
    }
    const RegistroTabla t = tablaEncabezado();
    if (!existe) {
        const QStringList columnas = columnasClave();
        const QStringList textos = clavesTexto();
        for (int k = 0; k < columnas.size(); ++k) valores.insert(columnas[k], textos[k]);
        t.inserta(valores);
        return;
    }
    // A header this window did not show (made elsewhere while the key was
    // new here) is not overwritten.
    if (!estado_.hayFila) throw RegistroCambiado(false);
    if (!valores.isEmpty()) t.actualiza(valoresDe(clavesTexto()), valores, estado_.fila);
}

void VentanaLineas::SaveValores() {
    Reloj r;
    Lineas filas;
    if (!grilla_->lineas(&filas)) throw DbError(textos::kValorNoValido);
    // Filled rows become lines 0, 1, 2, ... in grid order; lines another
    // workstation changed since they were shown are refused.
    tablaLineas().guarda(valoresDe(clavesTexto()), filas, estado_.lineas);
}

// ------------------------------------------------------------ delete

void VentanaLineas::borra() {
    if (!conDerecho()) return;
    if (estado_.claveCambiada(clavesTexto())) {
        buscaClave();
        if (estado_.claveCambiada(clavesTexto())) return;
    }
    // Only a stored key that the window shows is deleted.
    if (!estado_.hayFila || !existeEncabezado(clavesTexto())) return;
    if (!Pregunta(textos::kPreguntaBorrado, textos::kTituloBorrado, this)) return;
    try {
        enTransaccion(Conexion(), [&] { BorraRegistro(); });
    } catch (const DbError&) {
        Mensaje(def_.textoErrorBorrar, QString(), QMessageBox::Ok, QMessageBox::Information, this);
        return;
    }
    // What the boxes held is gone with the record: nothing left to save.
    estado_.cambios.olvida();
    despuesDeBorrar();
}

void VentanaLineas::BorraRegistro() { tablaEncabezado().borra(valoresDe(clavesTexto())); }

}  // namespace korva
