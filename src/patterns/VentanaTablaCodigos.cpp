#include "patterns/VentanaTablaCodigos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSqlField>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Rutinas.h"
#include "comun/Textos.h"
#include "patterns/BarraRegistro.h"
#include "patterns/LineasTabla.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"

namespace korva {

namespace {
// A scroll area that asks for its whole form's size (a plain one caps its
// wish at a few dozen lines of text) and accepts being made smaller.
class AreaFormulario : public QScrollArea {
  public:
    explicit AreaFormulario(QWidget* padre) : QScrollArea(padre) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
    }
    QSize sizeHint() const override {
        return widget() ? widget()->sizeHint() + QSize(2 * frameWidth(), 2 * frameWidth())
                        : QScrollArea::sizeHint();
    }
};

const QString& kErrorDatos = textos::kErrorDatos;

// A number in a display format of the system: an optional text before and
// after the digits, "#,##0" grouping thousands, ".00" the decimals, and an
// optional second section for negative values ("$#,##0;($#,##0)"). The
// program's Spanish separators show. A text that is no number shows as typed.
QString FormatoNumero(const QString& texto, const QString& formato) {
    if (texto.trimmed().isEmpty()) return texto;
    const auto n = LeeNumero(texto);
    if (!n) return texto;
    const QStringList secciones = formato.split(QLatin1Char(';'));
    const bool negativo = *n < 0 && secciones.size() > 1;
    const QString seccion = negativo ? secciones[1] : secciones[0];
    const qsizetype desde = seccion.indexOf(QRegularExpression(QStringLiteral("[#0]")));
    const qsizetype hasta = seccion.lastIndexOf(QRegularExpression(QStringLiteral("[#0]")));
    if (desde < 0) return texto;
    // The digits in the program's one form, as the reports print them.
    const QString cifra = FormateaNumero(negativo ? -*n : *n, seccion.mid(desde, hasta - desde + 1));
    return seccion.left(desde) + cifra + seccion.mid(hasta + 1);
}

}  // namespace

QString VentanaTablaCodigos::ErrorBorradoComun() { return textos::kErrorBorrado; }

QString VentanaTablaCodigos::PreguntaBorrado() { return textos::kPreguntaBorrado; }

RegistroTabla VentanaTablaCodigos::Tabla() const {
    return RegistroTabla(Conexion(), cfg_.tabla, cfg_.claves);
}

VentanaTablaCodigos::VentanaTablaCodigos(ConfigTablaCodigos config, QWidget* padre)
    : QMainWindow(padre), cfg_(std::move(config)) {
    if (cfg_.unaFila) cfg_.puedeBorrar = false;
    if (cfg_.claves.isEmpty() && !cfg_.campos.isEmpty()) cfg_.claves << cfg_.campos.first().columna;
    construye();
    for (const DetalleTabla& d : cfg_.detalles)
        if (!d.combo.isEmpty()) construyeFiltro(d);
}

VentanaTablaCodigos::~VentanaTablaCodigos() = default;

void VentanaTablaCodigos::construye() {
    setObjectName(cfg_.ventana);
    setWindowTitle(cfg_.titulo);

    Tbar = BarraRegistro::Instala(
        this, [this](const QString& k) { EjecutaAccion(k); }, cfg_.barra);
    // Without a stored row there is nothing to delete.
    if (QAction* b = Tbar->boton(QStringLiteral("Borrar"))) b->setEnabled(false);

    // The fields scroll when the screen is smaller than the form (a long
    // form such as the catalogue's); the window still opens at the form's size.
    auto* desplazable = new AreaFormulario(this);
    auto* central = new QWidget(desplazable);
    auto* vertical = new QVBoxLayout(central);
    rejilla_ = new QGridLayout;
    vertical->addLayout(rejilla_);
    contenido_ = new QVBoxLayout;
    vertical->addLayout(contenido_);
    vertical->addStretch(1);
    desplazable->setWidget(central);
    setCentralWidget(desplazable);

    okNew = new QLabel(central);
    okNew->setObjectName(QStringLiteral("okNew"));
    okNew->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
    okNew->setToolTip(QStringLiteral("Nuevo"));
    okNew->hide();
    okFind = new QLabel(central);
    okFind->setObjectName(QStringLiteral("okFind"));
    okFind->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    okFind->setToolTip(QStringLiteral("Encontrado"));
    okFind->hide();

    const int nClaves = int(cfg_.claves.size());
    for (int i = 0; i < numCampos(); ++i) {
        const CampoTabla& c = cfg_.campos[i];
        const QString nombre = c.nombre.isEmpty() ? QStringLiteral("MemVar_%1").arg(i + 1) : c.nombre;
        static const QRegularExpression numerado(QStringLiteral("^MemVar_(\\d+)$"));
        const auto m = numerado.match(nombre);
        const QString numero =
            cfg_.etiquetasDelCampo && m.hasMatch() ? m.captured(1) : QString::number(i + 1);
        // A check box carries its own caption.
        QLabel* etiqueta = nullptr;
        if (c.control != TipoControl::Marca) {
            etiqueta = new QLabel(c.titulo, central);
            etiqueta->setObjectName(QStringLiteral("Label") + numero);
        }
        QWidget* w = nullptr;
        switch (c.control) {
            case TipoControl::Texto:
            case TipoControl::Mascara:
            case TipoControl::Clave: {
                auto* e = new QLineEdit(central);
                if (c.control == TipoControl::Clave) e->setEchoMode(QLineEdit::Password);
                if (c.largo > 0) e->setMaxLength(c.largo);
                e->setReadOnly(c.soloLectura);
                connect(e, &QLineEdit::textEdited, e, [e] { e->setModified(true); });
                w = e;
                break;
            }
            case TipoControl::Memo: {
                auto* m = new QPlainTextEdit(central);
                m->setTabChangesFocus(true);
                m->setReadOnly(c.soloLectura);
                m->setMinimumHeight(120);
                w = m;
                break;
            }
            case TipoControl::Lista: {
                auto* cb = new QComboBox(central);
                cb->setEditable(true);
                cb->setInsertPolicy(QComboBox::NoInsert);
                LlenaLista(c, cb);
                if (c.largo > 0) cb->lineEdit()->setMaxLength(c.largo);
                cb->lineEdit()->installEventFilter(this);
                w = cb;
                break;
            }
            case TipoControl::Marca:
                w = new QCheckBox(c.titulo, central);
                break;
            case TipoControl::FechaSel: {
                auto* d = new QDateTimeEdit(Ahora(), central);
                d->setCalendarPopup(true);
                d->setDisplayFormat(c.formato.isEmpty() ? QString::fromLatin1(kFormatoFechaHora) : c.formato);
                w = d;
                break;
            }
        }
        w->setObjectName(nombre);
        if (i < nClaves) {  // the key shows in bold
            QFont negrita = w->font();
            negrita.setBold(true);
            w->setFont(negrita);
        }
        if (!c.tooltip.isEmpty()) w->setToolTip(c.tooltip);
        if (c.ancho > 0)
            w->setFixedWidth(c.ancho);
        else if (c.control != TipoControl::Memo && c.largo > 0)
            w->setFixedWidth(qBound(60, c.largo * 8 + 16, 420));
        w->installEventFilter(this);
        if (etiqueta) etiqueta->setBuddy(w);

        auto* sub = new QLabel(central);
        sub->setObjectName(QStringLiteral("SubLabel") + numero);
        if (c.tablaRelacionada.isEmpty()) sub->hide();

        if (etiqueta)
            rejilla_->addWidget(etiqueta, i, 0,
                                c.control == TipoControl::Memo ? Qt::AlignTop : Qt::Alignment());
        rejilla_->addWidget(w, i, 1, c.control == TipoControl::Memo ? Qt::Alignment() : Qt::AlignLeft);
        if (i == nClaves - 1) {
            auto* iconos = new QHBoxLayout;
            iconos->addWidget(okNew);
            iconos->addWidget(okFind);
            iconos->addWidget(sub);
            iconos->addStretch(1);
            rejilla_->addLayout(iconos, i, 2);
        } else {
            rejilla_->addWidget(sub, i, 2);
        }
        campos_ << w;
        etiquetas_ << etiqueta;
        subLabels_ << sub;
    }
    rejilla_->setColumnStretch(2, 1);
    if (!cfg_.listaFiltro.nombre.isEmpty()) {
        const ListaFiltro& l = cfg_.listaFiltro;
        listaFiltro_ = new QComboBox(this);
        listaFiltro_->setObjectName(l.nombre);
        listaFiltro_->addItems(l.entradas);
        listaFiltro_->setPlaceholderText(l.marcador);
        listaFiltro_->setCurrentIndex(int(l.entradas.indexOf(l.inicial)));
        filtroLista_ = l.condiciones.value(listaFiltro_->currentIndex());
        contenido_->addWidget(listaFiltro_, 0, Qt::AlignLeft);
        connect(listaFiltro_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
            const int k = int(cfg_.listaFiltro.entradas.indexOf(t));
            if (k >= 0) filtroLista_ = cfg_.listaFiltro.condiciones.value(k);
            if (cfg_.listaFiltro.muestraPrimero) Protege(this, [&] { EjecutaAccion(QStringLiteral("Top")); });
        });
    }
    if (cfg_.panelSello.activo()) {
        auto* barra = new QStatusBar(this);
        barra->setObjectName(QStringLiteral("Bar1"));
        panelSello_ = new QLabel(barra);
        panelSello_->setObjectName(QStringLiteral("Usuario"));
        barra->addWidget(panelSello_, 1);
        setStatusBar(barra);
    }
    // The tab order follows the fields, the first field (`campoInicial`) ahead of them.
    QVector<QWidget*> orden;
    const int k = cfg_.campoInicial > 0 && cfg_.campoInicial < campos_.size() ? cfg_.campoInicial : 0;
    if (!campos_.isEmpty()) orden << campos_[k];
    for (int i = 0; i < campos_.size(); ++i)
        if (i != k) orden << campos_[i];
    for (int i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
}

// ---------------------------------------------------------------- fields

int VentanaTablaCodigos::indice(const QString& columna) const {
    for (int i = 0; i < numCampos(); ++i)
        if (cfg_.campos[i].columna.compare(columna, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QWidget* VentanaTablaCodigos::campo(int i) const {
    return i >= 0 && i < campos_.size() ? campos_[i] : nullptr;
}

QLabel* VentanaTablaCodigos::subLabel(int i) const {
    return i >= 0 && i < subLabels_.size() ? subLabels_[i] : nullptr;
}

bool VentanaTablaCodigos::conFormato(int i) const {
    return i >= 0 && i < numCampos() && cfg_.campos[i].dato == TipoDato::Numero &&
           !cfg_.campos[i].formato.isEmpty() && qobject_cast<QLineEdit*>(campo(i));
}

QString VentanaTablaCodigos::texto(int i) const {
    QWidget* w = campo(i);
    if (conFormato(i) && !w->hasFocus()) return crudos_.value(i);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
    if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->currentText();
    if (auto* d = qobject_cast<QDateTimeEdit*>(w)) return d->text();
    if (auto* m = qobject_cast<QCheckBox*>(w))
        return m->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

void VentanaTablaCodigos::ponTexto(int i, const QString& t) {
    QWidget* w = campo(i);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (conFormato(i)) crudos_[i] = t;
        e->setText(conFormato(i) && !e->hasFocus() ? FormatoNumero(t, cfg_.campos[i].formato) : t);
        e->setModified(false);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setPlainText(t);
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        const int k = cb->findText(t, Qt::MatchFixedString);
        if (k >= 0) cb->setCurrentIndex(k);
        cb->setEditText(t);
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
        const QDateTime f = LeeFechaTexto(t);
        if (f.isValid()) d->setDateTime(f);
    } else if (auto* m = qobject_cast<QCheckBox*>(w)) {
        // A stored flag: 0, empty (Null) or false is not ticked.
        const QString v = t.trimmed().toLower();
        m->setChecked(!(v.isEmpty() || v == QLatin1String("0") || v == QLatin1String("false")));
    }
}

void VentanaTablaCodigos::ponValor(int i, const QVariant& v) {
    if (i < 0 || i >= numCampos()) return;
    if (auto* d = qobject_cast<QDateTimeEdit*>(campo(i))) {
        const QDateTime f = leeFecha(v);
        if (f.isValid()) d->setDateTime(f);
        return;
    }
    ponTexto(i, TextoValorCampo(cfg_.campos[i], v));
    RecuerdaValorCampo(campo(i), v, texto(i));
}

QVariant VentanaTablaCodigos::valor(int i, bool* ok) const {
    if (ok) *ok = true;
    if (auto* d = qobject_cast<QDateTimeEdit*>(campo(i))) return d->dateTime();
    if (auto* m = qobject_cast<QCheckBox*>(campo(i))) return m->isChecked() ? 1 : 0;
    return ValorCajaCampo(cfg_.campos[i], campo(i), texto(i), ok);
}

bool VentanaTablaCodigos::navegaCampo(int i) const {
    const CampoTabla& c = cfg_.campos[i];
    return c.navega.value_or(c.control != TipoControl::Memo && c.control != TipoControl::Marca);
}

// The field Down and Enter move to from field i: check boxes are passed
// over unless they declare `navega`; -1 past the last field.
int VentanaTablaCodigos::siguienteCampo(int i) const {
    for (int j = i + 1; j < numCampos(); ++j)
        if (cfg_.campos[j].control != TipoControl::Marca || cfg_.campos[j].navega.value_or(false)) return j;
    return -1;
}

void VentanaTablaCodigos::enfoca(int i) {
    if (QWidget* w = campo(i)) w->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- keys

QStringList VentanaTablaCodigos::textosClave() const {
    QStringList l;
    for (int k = 0; k < cfg_.claves.size(); ++k) l << texto(k);
    return l;
}

QVariantList VentanaTablaCodigos::valoresClave(bool* ok) const {
    QVariantList l;
    bool todo = true;
    for (int k = 0; k < cfg_.claves.size(); ++k) {
        bool v = true;
        l << valor(k, &v);
        todo = todo && v;
    }
    if (ok) *ok = todo;
    return l;
}

bool VentanaTablaCodigos::claveCambiada() const { return estado_.claveCambiada(textosClave()); }

// ---------------------------------------------------------------- display

void VentanaTablaCodigos::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!activado_) {
        activado_ = true;
        Protege(this, [&] { PrimeraActivacion(); });
        enfoca(cfg_.campoInicial);
    }
}

void VentanaTablaCodigos::PrimeraActivacion() {
    // The table's first row, or the new-record state of an empty table.
    try {
        MuestraRegistro(Tabla().primero());
    } catch (const DbError& e) {
        MensajeError(e.texto, QString(), this);
    }
}

void VentanaTablaCodigos::MuestraRegistro(const QSqlRecord& fila) {
    if (fila.isEmpty()) {
        // No row: the new-record state; the fields keep their text.
        estadoNuevo();
        return;
    }
    okNew->hide();
    okFind->show();
    for (int i = 0; i < numCampos(); ++i) {
        const CampoTabla& c = cfg_.campos[i];
        if (fila.indexOf(c.columna) < 0) continue;
        ponValor(i, fila.value(c.columna));
        if (!c.tablaRelacionada.isEmpty()) {
            QString d;
            subLabel(i)->setText(!texto(i).isEmpty() && descripcionRelacionada(i, &d) ? d : QString());
        }
    }
    // A stored row is shown: the next save updates it, compared with it.
    estado_.muestra(fila, cfg_.claves, textosClave());
    if (panelSello_) panelSello_->setText(TextoPanelSello(cfg_.panelSello, fila));
    AlMostrar(fila);
    estado_.cambios.toma(cajasEditables());

    // The toolbar check of the profile; the keys it disables stay so.
    if (!cfg_.permiso.isEmpty()) {
        if (QAction* b = Tbar->boton(QStringLiteral("Borrar"))) b->setEnabled(!borrarNegado_);
        try {
            VerificaAcceso(Tbar, cfg_.permiso, 2);
        } catch (const DbError& e) {
            MensajeError(e.texto, QString(), this);
        }
        if (QAction* b = Tbar->boton(QStringLiteral("Borrar")))
            borrarNegado_ = borrarNegado_ || !b->isEnabled();
    }
    ajustaBorrar();
}

void VentanaTablaCodigos::ajustaBorrar() {
    if (QAction* b = Tbar->boton(QStringLiteral("Borrar")))
        b->setEnabled(cfg_.puedeBorrar && estado_.hayFila && !borrarNegado_);
}

// ---------------------------------------------------------------- actions

void VentanaTablaCodigos::EjecutaAccion(const QString& clave) {
    AccionesFunciones a;
    a.graba = [this] { GrabaRegistro(); };
    a.browse = [this] {
        QWidget* activo = focusWidget();
        const int i = int(campos_.indexOf(activo));
        if (i < 0) return;
        QString fuente = cfg_.campos[i].browse;
        if (i == 0 && fuente.isEmpty()) fuente = cfg_.browse.isEmpty() ? cfg_.tabla : cfg_.browse;
        if (fuente.isEmpty()) return;
        BrowseCatalogo::Abre(cfg_.campos[i].tipoBrowse, fuente, activo, cfg_.browseModal);
    };
    a.borra = [this] { borra(); };
    a.navega = [this](const QString& k) { navega(k); };
    a.imprime = [this] { Imprimir(); };
    a.foto = [this] { Foto(); };
    a.salida = [this] { close(); };
    DespachaAccion(clave, a);
}

// ---------------------------------------------------------------- detail rows

void VentanaTablaCodigos::FiltraPorDetalle(const QVariant& valor) { filtroDetalle_ = valor; }

void VentanaTablaCodigos::construyeFiltro(const DetalleTabla& d) {
    auto* cb = new QComboBox(this);
    cb->setObjectName(d.combo);
    cb->addItem(d.todas);  // no value: no filter
    try {
        const auto filas = RegistroTabla::Filas(Conexion(), d.lista, {d.listaClave, d.listaDescripcion});
        for (const QVariantList& f : filas) {
            // The entry's whole code is the value compared, whatever its length.
            const QString codigo = f.value(0).toString();
            cb->addItem(codigo + QStringLiteral("  ") + f.value(1).toString(), codigo);
        }
    } catch (const DbError& e) {
        MensajeError(e.texto, kErrorDatos, this);
    }
    cb->setCurrentIndex(0);
    contenido_->addWidget(cb, 0, Qt::AlignLeft);
    connect(cb, &QComboBox::currentIndexChanged, this, [this, cb](int i) {
        FiltraPorDetalle(cb->itemData(i));
        Protege(this, [&] { EjecutaAccion(QStringLiteral("Top")); });
    });
}

Filtro VentanaTablaCodigos::filtroNavegacion() const {
    const QString propio = FiltroNavegacion();
    Filtro f = propio.isEmpty() ? Filtro{} : Filtro{.sql = propio, .valores = ValoresFiltro()};
    if (filtroDetalle_.isNull()) return f;
    for (const DetalleTabla& d : cfg_.detalles) {
        if (d.filtro.isEmpty()) continue;
        // The whole value compares, bound; the key is the table's first key column.
        const QString enDetalle = QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE %4 = ?)")
                                      .arg(cfg_.claves.first(), d.clave, d.tabla, d.filtro);
        f.sql =
            f.sql.isEmpty() ? enDetalle : QStringLiteral("(") + f.sql + QStringLiteral(") AND ") + enDetalle;
        f.valores << filtroDetalle_;
        break;
    }
    return f;
}

QList<QWidget*> VentanaTablaCodigos::cajasEditables() const {
    QList<QWidget*> cajas;
    for (int i = int(cfg_.claves.size()); i < numCampos(); ++i)
        if (!cfg_.campos[i].soloLectura) cajas << campo(i);
    return cajas;
}

bool VentanaTablaCodigos::confirmaSalida() {
    // Only what a save may still write is an edit to lose.
    const QAction* g = Tbar->boton(QStringLiteral("Grabar"));
    if ((g && !g->isEnabled()) || !estado_.cambios.hay()) return true;
    // The save works on the key shown, whatever key was typed since.
    const int n = int(cfg_.claves.size());
    QStringList tecleado;
    for (int k = 0; k < n; ++k) tecleado << texto(k);
    const bool otraClave = cfg_.unaFila ? false : claveCambiada();
    if (otraClave)
        for (int k = 0; k < n && k < estado_.claveBuscada.size(); ++k) ponTexto(k, estado_.claveBuscada[k]);
    const CambiosPendientes cambios = estado_.cambios;
    const bool sigue = ConfirmaCambios(this, cambios, [this] { return GrabaRegistro(); });
    if (otraClave)
        for (int k = 0; k < n; ++k) ponTexto(k, tecleado[k]);
    return sigue;
}

bool VentanaTablaCodigos::confirmaOtraClave() {
    if (!estado_.cambios.hay()) return true;
    bool ok = true;
    const QVariantList v = valoresClave(&ok);
    QSqlRecord r;
    if (ok && !Protege(this, [&] { r = Tabla().busca(v); })) return false;
    return r.isEmpty() || confirmaSalida();
}

void VentanaTablaCodigos::closeEvent(QCloseEvent* e) {
    if (!CierraConCambios(this, e, estado_.cambios, [this] { return confirmaSalida(); })) return;
    QMainWindow::closeEvent(e);
}

void VentanaTablaCodigos::navega(const QString& clave) {
    if (!Navegable(clave)) return;
    if (!confirmaSalida()) return;
    try {
        const QSqlRecord r = Tabla().navega(clave, valoresClave(nullptr), cfg_.navegacion, filtroNavegacion(),
                                            Filtro{.sql = cfg_.condicionExtremos});
        // Nothing to move within in a table kept as a whole: only its first
        // showing, when empty, is a new record.
        if (r.isEmpty() && cfg_.navegacion == Navegacion::EnTabla && (estado_.hayFila || estado_.nuevo))
            return;
        MuestraRegistro(r);
    } catch (const DbError& e) {
        MensajeError(e.texto, QString(), this);
        return;
    }
    AlNavegar();
}

bool VentanaTablaCodigos::BuscaClave() {
    bool ok = true;
    const QVariantList v = valoresClave(&ok);
    QSqlRecord r;
    if (ok) {
        try {
            r = Tabla().busca(v);
        } catch (const DbError& e) {
            // A failed look-up is not "no row": the window stays as it was.
            MensajeError(e.texto, QString(), this);
            return false;
        }
    }
    if (!r.isEmpty()) {
        MuestraRegistro(r);
        return true;
    }
    // Not found: a new record with the key typed, the other fields as the template.
    for (int i = 0; i < numCampos(); ++i)
        if (cfg_.campos[i].vaciaSiNueva) ponTexto(i, QString());
    estadoNuevo();
    return false;
}

void VentanaTablaCodigos::estadoNuevo() {
    estado_.nuevoRegistro(textosClave());
    estado_.cambios.toma(cajasEditables());
    okFind->hide();
    okNew->show();
    ajustaBorrar();
}

bool VentanaTablaCodigos::GrabaRegistro() {
    if (texto(0).trimmed().isEmpty()) return false;
    // A key typed since the last search is looked up first: a changed key
    // is another row, never a rename of the row shown.
    if (!cfg_.unaFila && claveCambiada()) {
        if (BuscaClave()) return false;  // the typed key is stored: its row is shown now
    }
    bool inserta = cfg_.unaFila ? !estado_.hayFila : estado_.nuevo;
    if (inserta && cfg_.actualizaSiExiste) {
        bool ok = true;
        const QVariantList clave = valoresClave(&ok);
        QSqlRecord r;
        if (ok && !Protege(this, [&] { r = Tabla().busca(clave); })) return false;
        if (!r.isEmpty()) {
            // The key is stored: this save writes that row, compared with it as read now.
            estado_.muestra(r, cfg_.claves, textosClave());
            inserta = false;
        }
    }
    if (!inserta && !estado_.hayFila) return false;

    QVariantMap valores;
    const int nClaves = int(cfg_.claves.size());
    for (int i = 0; i < numCampos(); ++i) {
        const CampoTabla& c = cfg_.campos[i];
        if (c.soloLectura) continue;
        if (i < nClaves && !inserta && !cfg_.unaFila && !cfg_.grabaClave)
            continue;  // the stored key stays as stored
        bool ok = true;
        const QVariant v = valor(i, &ok);
        if (!ok) {
            MensajeError(AvisoCampo(c), kErrorDatos, this);
            enfoca(i);
            return false;
        }
        valores.insert(c.columna, v);
    }
    if (cfg_.sellos != Sellos::Ninguno) valores.insert(QStringLiteral("Usuario"), Login);
    if (cfg_.sellos == Sellos::UsuarioHora) valores.insert(cfg_.columnaHora, Ahora());
    if (!PreparaGrabacion(valores)) return false;
    if (cfg_.revisaRelacionadosAlGrabar && !revisaRelacionados()) return false;

    QVariantList claveNueva;
    for (const QString& k : cfg_.claves) claveNueva << (valores.contains(k) ? valores.value(k) : QVariant());
    if (!inserta && !cfg_.unaFila) claveNueva = estado_.claveFila;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        enTransaccion(Conexion(), [&] {
            if (inserta)
                Tabla().inserta(valores);
            else
                Tabla().actualiza(estado_.claveFila, valores, estado_.fila);
            GrabaDetalle(claveNueva);
        });
    } catch (const RegistroCambiado& e) {
        QApplication::restoreOverrideCursor();
        MensajeError(e.texto, kErrorDatos, this);
        // The stored row is shown again: what another workstation saved, or,
        // deleted meanwhile, the new-record state with the text kept.
        const QVariantList clave = estado_.claveFila;
        Protege(this, [&] {
            const QSqlRecord r = Tabla().busca(clave);
            if (r.isEmpty())
                estadoNuevo();
            else
                MuestraRegistro(r);
        });
        return false;
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        MensajeError(e.texto, kErrorDatos, this);
        return false;
    }
    QApplication::restoreOverrideCursor();
    // Show the row as stored: found, no longer new.
    try {
        const QSqlRecord r = Tabla().busca(claveNueva);
        if (!r.isEmpty()) MuestraRegistro(r);
    } catch (const DbError& e) {
        MensajeError(e.texto, QString(), this);
    }
    estado_.nuevo = false;
    estado_.cambios.toma(cajasEditables());
    AlGrabar();
    return true;
}

void VentanaTablaCodigos::borra() {
    if (!cfg_.puedeBorrar) return;
    // A key typed since the last search is searched first: the delete acts
    // on the key the window shows.
    if (claveCambiada()) BuscaClave();
    if (!estado_.hayFila) return;
    const QString pregunta = cfg_.preguntaBorrado.isEmpty() ? PreguntaBorrado() : cfg_.preguntaBorrado;
    if (Mensaje(pregunta, textos::kTituloBorrado, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoIcon,
                this) != QMessageBox::Yes)
        return;
    const QVariantList clave = estado_.claveFila;
    try {
        enTransaccion(Conexion(), [&] {
            for (const DetalleTabla& d : cfg_.detalles)
                if (d.seBorra) LineasTabla(Conexion(), d.tabla, {d.clave}, {}).borra(clave.mid(0, 1));
            BorraDetalle(clave);
            Tabla().borra(clave, estado_.fila);
        });
    } catch (const RegistroCambiado& e) {
        MensajeError(e.texto, kErrorDatos, this);
        const QSqlRecord r = Tabla().busca(clave);
        if (r.isEmpty())
            estadoNuevo();
        else
            MuestraRegistro(r);
        return;
    } catch (const DbError&) {
        Mensaje(cfg_.errorBorrado.isEmpty() ? ErrorBorradoComun() : cfg_.errorBorrado, QString(),
                QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    // The row is gone: the new-record state, the deleted code and its
    // description still in the boxes (a second "Borrar" finds nothing to delete).
    estadoNuevo();
}

// ---------------------------------------------------------------- field events

bool VentanaTablaCodigos::ValidaCampo(int i) {
    if (!cfg_.validaTipos) return true;
    return korva::ValidaCampo(texto(i), cfg_.campos[i].tipo, campo(i));
}

void VentanaTablaCodigos::SeleccionaTexto(QWidget* control) {
    QLineEdit* e = qobject_cast<QLineEdit*>(control);
    if (auto* cb = qobject_cast<QComboBox*>(control)) e = cb->lineEdit();
    if (!e) return;
    // After the click that gave the focus has placed its caret.
    QPointer<QLineEdit> p(e);
    QTimer::singleShot(0, e, [p] {
        if (p && p->hasFocus()) p->selectAll();
    });
}

void VentanaTablaCodigos::MuestraAviso(QWidget* dForm, QWidget* dControl, const QString& sMsg,
                                       int TypeOfButton) {
    korva::MuestraAviso(dForm ? dForm : this, dControl, sMsg, TypeOfButton);
}

void VentanaTablaCodigos::dejaCampo(int i) {
    const CampoTabla& c = cfg_.campos[i];
    if (i < cfg_.claves.size()) {
        const QString t = ClaveTecleada(i, texto(i));
        if (t != texto(i)) ponTexto(i, t);
    }
    if (c.mayusculas && texto(i) != texto(i).toUpper()) {
        auto* e = qobject_cast<QLineEdit*>(campo(i));
        const bool tocado = e && e->isModified();
        ponTexto(i, texto(i).toUpper());
        if (e) e->setModified(tocado);
    }
    const int ultimaClave = int(cfg_.claves.size()) - 1;
    const int tipo = i <= ultimaClave || !c.tablaRelacionada.isEmpty() ? int(kCampoTexto) : c.tipo;
    if (cfg_.validaTipos && !korva::ValidaCampo(texto(i), tipo, campo(i))) {
        devuelveFoco(i);
        return;
    }
    // A number box holds a number in the one rule, or nothing.
    if (c.dato == TipoDato::Numero && !c.soloLectura && !texto(i).trimmed().isEmpty()) {
        bool ok = true;
        valor(i, &ok);
        if (!ok) {
            MuestraAviso(this, campo(i), AvisoCampo(c), 0);
            devuelveFoco(i);
            return;
        }
    }
    bool buscada = false;
    if (i == ultimaClave && !cfg_.unaFila) {
        // The row shown is not read again silently: a save compares with
        // what the user saw.
        if (claveCambiada() || (!estado_.hayFila && !cfg_.buscaSoloSiCambia)) {
            // A stored key replaces what was typed (a new one keeps it as its template).
            if (!confirmaOtraClave()) {
                // The user stays on the row shown, back in its key.
                for (int k = 0; k <= ultimaClave && k < estado_.claveBuscada.size(); ++k)
                    ponTexto(k, estado_.claveBuscada[k]);
                devuelveFoco(i);
                return;
            }
            BuscaClave();
            buscada = true;
        }
    } else if (!c.tablaRelacionada.isEmpty()) {
        buscaRelacionado(i);
    }
    CampoDejado(i);
    // What the member fills for the key searched (a figure of the moment it
    // proposes) is the record as shown, not an edit of the user's.
    if (buscada) estado_.cambios.toma(cajasEditables());
}

bool VentanaTablaCodigos::descripcionRelacionada(int i, QString* descripcion) {
    const CampoTabla& c = cfg_.campos[i];
    return RegistroTabla::Descripcion(Conexion(), c.tablaRelacionada, c.claveRelacionada,
                                      c.descripcionRelacionada, texto(i), descripcion);
}

void VentanaTablaCodigos::buscaRelacionado(int i) {
    if (texto(i).isEmpty()) return;
    QString descripcion;
    const bool hallado = descripcionRelacionada(i, &descripcion);
    if (hallado) {
        subLabel(i)->setText(descripcion);
        return;
    }
    subLabel(i)->clear();
    MuestraAviso(this, campo(i), textos::kRequiereRelacionado, 0);
    devuelveFoco(i);
}

bool VentanaTablaCodigos::revisaRelacionados() {
    for (int i = 0; i < numCampos(); ++i) {
        if (cfg_.campos[i].tablaRelacionada.isEmpty() || texto(i).isEmpty()) continue;
        QString descripcion;
        if (descripcionRelacionada(i, &descripcion)) continue;
        subLabel(i)->clear();
        MuestraAviso(this, campo(i), textos::kRequiereRelacionado, 0);
        enfoca(i);
        return false;
    }
    return true;
}

// The focus goes back into field i once the move that left it is over.
void VentanaTablaCodigos::devuelveFoco(int i) {
    QPointer<QWidget> w = campo(i);
    QTimer::singleShot(0, this, [w] {
        if (w) w->setFocus(Qt::OtherFocusReason);
    });
}

void VentanaTablaCodigos::GrabaPorTeclado() {
    // The keyboard saves only where the toolbar's "Grabar" would: a profile
    // without the right to save is refused here too.
    if (!Tbar->permite(QStringLiteral("Grabar"))) return;
    if (GrabaRegistro() && !cfg_.unaFila && cfg_.grabarVuelveAClave) enfoca(0);
}

bool VentanaTablaCodigos::eventFilter(QObject* o, QEvent* e) {
    // A failing hook is shown under "Error de Datos"; it never reaches the event loop.
    bool hecho = false;
    if (!Protege(this, [&] { hecho = filtra(o, e); })) return true;
    return hecho;
}

bool VentanaTablaCodigos::filtra(QObject* o, QEvent* e) {
    int i = int(campos_.indexOf(qobject_cast<QWidget*>(o)));
    if (i < 0) {
        // The keys typed in an editable list reach its line edit.
        for (int j = 0; j < campos_.size() && i < 0; ++j)
            if (auto* cb = qobject_cast<QComboBox*>(campos_[j]); cb && cb->lineEdit() == o) i = j;
        if (i < 0 || e->type() != QEvent::KeyPress) return QMainWindow::eventFilter(o, e);
    }
    switch (e->type()) {
        case QEvent::FocusIn:
            // A formatted number is edited as typed.
            if (conFormato(i)) static_cast<QLineEdit*>(campo(i))->setText(crudos_.value(i));
            SeleccionaTexto(campo(i));
            break;
        case QEvent::FocusOut: {
            if (conFormato(i)) {
                auto* e = static_cast<QLineEdit*>(campo(i));
                crudos_[i] = e->text();
                e->setText(FormatoNumero(crudos_[i], cfg_.campos[i].formato));
            }
            // Switching to another window or a popup is not leaving the field.
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) dejaCampo(i);
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            const CampoTabla& c = cfg_.campos[i];
            if (TeclaCampo(i, k->key(), k->modifiers())) return true;
            if (k->key() == Qt::Key_F4) {
                if (c.control == TipoControl::Texto) EjecutaAccion(QStringLiteral("Browse"));
                return true;
            }
            if (!navegaCampo(i)) break;
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) break;
            if (k->key() == Qt::Key_Up) {
                for (int j = i - 1; j >= 0; --j)
                    if (navegaCampo(j) || j == 0) {
                        enfoca(j);
                        break;
                    }
                return true;
            }
            if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                const int j = siguienteCampo(i);
                if (j < 0)
                    GrabaPorTeclado();
                else
                    enfoca(j);
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QMainWindow::eventFilter(o, e);
}

void VentanaTablaCodigos::MuestraModal() { korva::MuestraModal(this); }

}  // namespace korva
