/*
 * Edits supplier quotations for an item on the VentanaLineas pattern: the header is keyed by item,
 * supplier Nit and quotation number, and its lines are quantity bands with their discount. The
 * constructor adds the currency list from the settings file, a combo that filters navigation by
 * authorisation, and a button that imports a flat quotation file through CotizacionesStore.
 * DesdeColocacion opens the window modally with the keys filled in, raises DesdeColocaciones so
 * PrimeraActivacion skips its usual look-up, and gets the supplier and number back through
 * devolucion_, which closeEvent fills. Saving is disabled whenever the supplier text changes and
 * is enabled again only when the box is left holding a supplier that exists.
 */
#include "purchasing/Cotizaciones.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "comun/ArchivoProblemas.h"
#include "comun/BrowseCatalogo.h"
#include "comun/DerechoAccion.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "patterns/BarraRegistro.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "platform/SistemaOperativo.h"
#include "purchasing/CotizacionesStore.h"
#include "stock/EstadoItem.h"

namespace korva {

namespace {

// Header fields, by their place in the declaration.
enum : int { kItem, kProveedor, kNumero, kValor, kMoneda, kFecha, kIva, kLimite, kEntrega };

// The one right used by the toolbar checks, by permiteGrabar and by the file import.
const QString kPermiso = QStringLiteral("Frm040");
// Problems of a quotation file named one by one; the rest are counted.
constexpr int kProblemasMostrados = 50;

// A masked numeric header field with a floor of 0; entero limits it to whole numbers, as the
// delivery days need.
Campo numero(const char* nombre, const char* columna, const char* titulo, const char* tooltip, bool entero) {
    return {.columna = QString::fromLatin1(columna),
            .titulo = QString::fromUtf8(titulo),
            .largo = 15,
            .control = TipoControl::Mascara,
            .dato = TipoDato::Numero,
            .nombre = QString::fromLatin1(nombre),
            .tooltip = QString::fromUtf8(tooltip),
            .ancho = 120,
            .minimo = 0,
            .entero = entero};
}

Campo fecha(const char* nombre, const char* columna, const char* titulo) {
    return {.columna = QString::fromLatin1(columna),
            .titulo = QString::fromUtf8(titulo),
            .control = TipoControl::FechaSel,
            .dato = TipoDato::Fecha,
            .nombre = QString::fromLatin1(nombre),
            .ancho = 120};
}

// Band columns are numeric like the fields numero builds, but they set no minimum and no tooltip.
Campo banda(const char* nombre, const char* columna, const char* titulo) {
    return {.columna = QString::fromLatin1(columna),
            .titulo = QString::fromUtf8(titulo),
            .largo = 15,
            .control = TipoControl::Mascara,
            .dato = TipoDato::Numero,
            .nombre = QString::fromLatin1(nombre),
            .ancho = 110};
}

// The header fields must stay in the order of the enum above, because alEntrar, alDejar and the
// other handlers address them by position: CodigoItem is kItem and PeriododeEntrega is kEntrega.
DefinicionLineas declaracion() {
    DefinicionLineas d;
    d.nombre = QStringLiteral("Cotizaciones");
    d.titulo = QStringLiteral("Cotizaciones");
    d.tablaEncabezado = QStringLiteral("Cotizaciones");
    d.claveEncabezado = QStringLiteral("CodigoItem");
    // The three key parts, in the order clavesTexto returns them; the lines repeat the same key,
    // so BorraRegistro removes both with one key.
    d.clavesEncabezado = {QStringLiteral("CodigoItem"), QStringLiteral("Nit"),
                          QStringLiteral("NoCotizacion")};
    d.encabezado = {
        {.columna = QStringLiteral("CodigoItem"),
         .titulo = QStringLiteral("Código Item"),
         .largo = 12,
         .nombre = QStringLiteral("MemVar_1"),
         .ancho = 120,
         .tablaRelacionada = QStringLiteral("Catalogo"),
         .claveRelacionada = QStringLiteral("CodigoItem"),
         .descripcionRelacionada = QStringLiteral("Descripcion"),
         .graba = false},
        {.columna = QStringLiteral("Nit"),
         .titulo = QStringLiteral("Proveedor"),
         .largo = 15,
         .nombre = QStringLiteral("MemVar_2"),
         .ancho = 130,
         .tablaRelacionada = QStringLiteral("Proveedores"),
         .claveRelacionada = QStringLiteral("Nit"),
         .descripcionRelacionada = QStringLiteral("Razonsocial"),
         .browse = QStringLiteral("Proveedores"),
         .mayusculas = true,
         .graba = false},
        {.columna = QStringLiteral("NoCotizacion"),
         .titulo = QStringLiteral("No. Cotización"),
         .largo = 15,
         .nombre = QStringLiteral("xNoCot"),
         .ancho = 130,
         .graba = false},
        numero("MemVar_3", "ValorCotizado", "Valor", "Se Digita el Valor de la Cotizacion", false),
        {.columna = QStringLiteral("Moneda"),
         .titulo = QStringLiteral("Moneda"),
         .control = TipoControl::Lista,
         .nombre = QStringLiteral("Combo1"),
         .ancho = 160,
         .navega = false},
        fecha("MemVar_4", "Fecha", "Fecha"),
        {.columna = QStringLiteral("CodigoIva"),
         .titulo = QStringLiteral("Código Iva"),
         .largo = 50,
         .nombre = QStringLiteral("MemVar_5"),
         .ancho = 80,
         .tablaRelacionada = QStringLiteral("Iva"),
         .claveRelacionada = QStringLiteral("CodigoIva"),
         .descripcionRelacionada = QStringLiteral("Descripcion"),
         .browse = QStringLiteral("Iva")},
        fecha("MemVar_6", "FechaLimite", "Fecha Límite"),
        numero("MemVar_7", "PeriododeEntrega", "Entrega",
               "Numero de dias en que el Proveedor entrega la mercancia", true),
    };
    d.browseEncabezado = QStringLiteral("Con_Existencias");
    d.tablaLineas = QStringLiteral("CotizacionesDetalle");
    d.claveLineas = QStringLiteral("CodigoItem");
    d.clavesLineas = d.clavesEncabezado;
    // Column 0 is the lowest quantity, column 1 the highest and column 2 the discount, as
    // claveNoEncontrada fills them.
    d.columnas = {banda("MemVar_8", "Minimo", "Cantidad Mínima"),
                  banda("MemVar_9", "Maximo", "Cantidad Maxima"),
                  banda("MemVar_10", "Descuento", "Descuento")};
    d.n = 5;
    d.visibles = 6;
    d.paso = 5;
    d.permiso = kPermiso;
    d.creaEncabezado = true;
    // Navigation goes by item code alone, without a second try at the ends.
    d.navegaPor = 1;
    d.segundoIntento = false;
    d.filtroExtremos = QStringLiteral("Numerodoc > 0");
    d.grabaLoTecleado = true;
    d.textoErrorBorrar = textos::kErrorBorrado;
    return d;
}

QString sinBlancosFinales(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

}  // namespace

Cotizaciones::Cotizaciones() : VentanaLineas(declaracion()) {
    // The currency list comes from the settings file; its first entry shows.
    auto* moneda = qobject_cast<QComboBox*>(campoEncabezado(kMoneda));
    // A currency list that fails to load is reported, but the window still opens.
    if (!CargaListaSetup(QString::fromLatin1(kArchivoSetup), moneda, QStringLiteral("[MONEDAS]"), true))
        Mensaje(TextoFallaSetup(QStringLiteral("Error al Cargar Archivo de setup MONEDAS"),
                                QStringLiteral("[MONEDAS]")),
                QString(), QMessageBox::Ok, QMessageBox::Information, this);

    // Both extra controls share a new row below the declared fields: the filter in column 1, the
    // import button in column 2.
    const int fila = zonaEncabezado()->rowCount();
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->addItems(
        {QStringLiteral("TODAS"), QStringLiteral("AUTORIZADAS"), QStringLiteral("SIN AUTORIZAR")});
    zonaEncabezado()->addWidget(Combo2, fila, 1, Qt::AlignLeft);
    connect(Combo2, &QComboBox::activated, this, [this](int i) {
        // Maps the combo index to a navigation filter. qBound keeps an out-of-range index on a
        // real entry, and "TODAS" gives an empty filter.
        static const char* const kFiltros[] = {"", "Autorizado = 1", "Autorizado = 0"};
        filtro_ = QString::fromLatin1(kFiltros[qBound(0, i, 2)]);
        // Jumping to the first record at once keeps the quotation on screen within the new filter.
        EjecutaAccion(QStringLiteral("Top"));
    });
    Command1 = new QPushButton(QStringLiteral("Cargar Cotización"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(
        QStringLiteral("Se utiliza cuando el proveedor envia en Archivo plano la Cotizacion esta se "
                       "carga automaticamente para no digitarla"));
    zonaEncabezado()->addWidget(Command1, fila, 2, Qt::AlignLeft);
    connect(Command1, &QPushButton::clicked, this, [this] { Protege(this, [this] { CargaCotizacion(); }); });

    // Any change of the supplier disables the save until the box is left with a known one.
    connect(caja("MemVar_2"), &QLineEdit::textChanged, this, [this] {
        // The toolbar may lack a "Grabar" button, hence the check before disabling it.
        if (QAction* g = static_cast<BarraRegistro*>(Tbar)->boton(QStringLiteral("Grabar")))
            g->setEnabled(false);
    });
}

// Null when the named header field is not a line edit.
QLineEdit* Cotizaciones::caja(const char* nombre) const {
    return qobject_cast<QLineEdit*>(campoEncabezado(QString::fromLatin1(nombre)));
}

// d lives on this stack frame: devolucion_ points at it only while the modal window runs, and
// closeEvent overwrites it with what the boxes hold. If closeEvent never fills it, the caller gets
// back the nit and number it passed in.
Cotizaciones::Devolucion Cotizaciones::DesdeColocacion(const QString& item, const QString& nit,
                                                       const QString& numero) {
    Cotizaciones* w = Ventanas::instancia<Cotizaciones>();
    Devolucion d{nit, numero};
    DesdeColocaciones = true;
    w->caja("MemVar_1")->setText(item);
    // The "SI" tag marks the item as placement's, so alDejar leaves it untouched.
    w->caja("MemVar_1")->setProperty("Tag", QStringLiteral("SI"));
    w->caja("MemVar_2")->setText(nit);
    w->caja("xNoCot")->setText(numero);
    w->devolucion_ = &d;
    // Already open from the menu: its first showing is past.
    if (w->isVisible()) Protege(w, [w] { w->PrimeraActivacion(); });
    MuestraModal(w);
    // The pointer is cleared only when w is still the loaded instance.
    if (Ventanas::cargada<Cotizaciones>() == w) w->devolucion_ = nullptr;
    return d;
}

void Cotizaciones::PrimeraActivacion() {
    // The static flag is consumed here, so the next activation goes through the base again.
    if (DesdeColocaciones) {
        // The boxes keep what placement wrote; the rights are checked all the same.
        DesdeColocaciones = false;
        VerificaAcceso(Tbar, kPermiso, 2);
        return;
    }
    VentanaLineas::PrimeraActivacion();
}

void Cotizaciones::closeEvent(QCloseEvent* e) {
    VentanaLineas::closeEvent(e);
    if (!e->isAccepted()) return;  // edits kept: the window stays open
    // Placement reads the supplier and the number the boxes hold, saved or not.
    if (devolucion_) {
        devolucion_->nit = caja("MemVar_2")->text();
        devolucion_->numero = caja("xNoCot")->text();
        devolucion_ = nullptr;
    }
}

// Returning false lets the focus move as usual while skipping the base filter and its look-up of
// the supplier.
bool Cotizaciones::eventFilter(QObject* o, QEvent* e) {
    // An empty supplier box is left without a look-up (the save needs one anyway).
    if (e->type() == QEvent::FocusOut && o == caja("MemVar_2") && caja("MemVar_2")->text().isEmpty())
        return false;
    return VentanaLineas::eventFilter(o, e);
}

// CargaCotizacion also calls this before it copies the number into the imported header.
void Cotizaciones::preparaClave() {
    // An empty number is today's date, as text.
    if (caja("xNoCot")->text().isEmpty())
        caja("xNoCot")->setText(QLocale().toString(Hoy(), QLocale::ShortFormat));
}

// Each default fills a box only while the box is empty, when the user enters it. The VAT code
// becomes "03", the delivery 8 days and Fecha the current moment. The limit becomes 30 days after
// Fecha, or 30 days after now when Fecha holds no valid date.
void Cotizaciones::alEntrar(int c) {
    switch (c) {
        case kIva:
            if (caja("MemVar_5")->text().isEmpty()) caja("MemVar_5")->setText(QStringLiteral("03"));
            break;
        case kEntrega:
            if (caja("MemVar_7")->text().isEmpty()) caja("MemVar_7")->setText(QStringLiteral("8"));
            break;
        case kFecha:
            if (valorEncabezado(kFecha).isNull()) fijaEncabezado(kFecha, Ahora());
            break;
        case kLimite:
            if (valorEncabezado(kLimite).isNull()) {
                const QDateTime desde = valorEncabezado(kFecha).toDateTime();
                fijaEncabezado(kLimite, (desde.isValid() ? desde : Ahora()).addDays(30));
            }
            break;
        default:
            break;
    }
}

void Cotizaciones::alDejar(int c) {
    if (c == kItem) {
        // Placement's item stays as it wrote it; a typed one becomes the item
        // it stands for, upper-cased.
        QLineEdit* item = caja("MemVar_1");
        // An empty Tag means the user typed the item.
        if (item->property("Tag").toString().isEmpty()) {
            QString codigo = item->text();
            item->setText(sinBlancosFinales(BuscaEquivalencia(codigo).toUpper()));
        }
    } else if (c == kProveedor) {
        QLineEdit* nit = caja("MemVar_2");
        nit->setText(sinBlancosFinales(nit->text().toUpper()));
        // Only a supplier found in the store turns saving back on; an unknown one leaves it off
        // after the text change disabled it.
        if (CotizacionesStore(Conexion()).ExisteProveedor(nit->text())) permiteGrabar();
    }
}

void Cotizaciones::permiteGrabar() {
    if (QAction* g = static_cast<BarraRegistro*>(Tbar)->boton(QStringLiteral("Grabar"))) g->setEnabled(true);
    // Unless the profile's rights take it away again.
    VerificaAcceso(Tbar, kPermiso, 2);
}

// After the base handling, a new quotation starts with Fecha now and the limit 30 days on. Value,
// VAT and delivery are cleared, and band row 0 becomes minimum 1, maximum 99, discount 0.
bool Cotizaciones::claveNoEncontrada() {
    VentanaLineas::claveNoEncontrada();
    // A new quotation: dates from now, the other values empty, one band 1 to 99 without discount.
    caja("MemVar_3")->clear();
    fijaEncabezado(kFecha, Ahora());
    caja("MemVar_5")->clear();
    fijaEncabezado(kLimite, Ahora().addDays(30));
    caja("MemVar_7")->clear();
    fijaCampo(0, 0, QStringLiteral("1"));
    fijaCampo(1, 0, QStringLiteral("99"));
    fijaCampo(2, 0, QStringLiteral("0"));
    return true;
}

bool Cotizaciones::revisaGrabar() {
    // Placement copies the item and the VAT code into order lines: both must exist.
    for (const int c : {kItem, kProveedor, kIva}) {
        // The first of item, supplier and VAT code without its related record gets the warning and
        // the focus; the ones after it are not checked.
        if (buscaRelacionadoEncabezado(c)) continue;
        MuestraAviso(campoEncabezado(c), textos::kRequiereRelacionado);
        campoEncabezado(c)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void Cotizaciones::BorraRegistro() {
    // The quotation and its bands, as the question announces.
    const QStringList k = clavesTexto();
    // k holds item, Nit and number in key order; the lines go before the header.
    tablaLineas().borra({k[0], k[1], k[2]});
    tablaEncabezado().borra({k[0], k[1], k[2]});
}

Filtro Cotizaciones::filtroNavegacion() const { return {.sql = filtro_}; }

void Cotizaciones::EjecutaAccion(const QString& clave) {
    // "Grabar" with an empty item or supplier is dropped silently, before the base sees it.
    if (clave == QLatin1String("Grabar") &&
        (caja("MemVar_1")->text().isEmpty() || caja("MemVar_2")->text().isEmpty()))
        return;  // nothing to save, and nothing said
    if (clave == QLatin1String("Browse") && QApplication::focusWidget() == caja("xNoCot")) {
        // That item's and supplier's quotations.
        BrowseCatalogo::Abre(
            2,
            QStringLiteral("SELECT NoCotizacion, CodigoItem, Nit, ValorCotizado, Moneda, Fecha, "
                           "FechaLimite FROM Cotizaciones WHERE CodigoItem = ? AND Nit = ?"),
            caja("xNoCot"), false, {caja("MemVar_1")->text(), caja("MemVar_2")->text()});
        return;
    }
    VentanaLineas::EjecutaAccion(clave);
}

// Checks run in a fixed order: the right, the supplier, the file choice, the delivery days, the
// file reading, the parse rejection and the file problems. Each failure returns before anything is
// written.
void Cotizaciones::CargaCotizacion() {
    // It writes quotations as "Grabar" does, and asks the same right.
    if (!PideDerecho(this, kPermiso, Alcance::Total)) return;
    CotizacionesStore store(Conexion());
    const QString nit = caja("MemVar_2")->text();
    if (!store.ExisteProveedor(nit)) {
        Mensaje(QStringLiteral("No se localizo el proveedor ==> ") + nit + QStringLiteral(", Verifique"),
                QString(), QMessageBox::Ok, QMessageBox::Information, this);
        return;
    }
    const QString ruta = DialogoAbrirArchivo(this, QStringLiteral("Escoger Cotizacion"),
                                             QStringLiteral("Archivos TXT (*.TXT)"));
    if (ruta.isEmpty()) {
        caja("MemVar_1")->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The header boxes give every imported quotation its values.
    EncabezadoImportado e;
    bool ok = true;
    // Read before the file, so a non-numeric delivery box stops the import without reading
    // anything.
    const double entrega = valorEncabezado(kEntrega, &ok).toDouble();
    if (!ok) {
        MuestraAviso(campoEncabezado(kEntrega), AvisoCampo(Campo{.dato = TipoDato::Numero}));
        return;
    }
    QByteArray contenido;
    if (const QString razon = LeeArchivoExterno(ruta, contenido); !razon.isEmpty()) {
        MensajeError(razon, textos::kErrorDatos, this);
        return;
    }
    const LecturaCotizacion l = LeeArchivoCotizacion(contenido);
    if (!l.rechazo.isEmpty()) {
        Mensaje(l.rechazo, QString(), QMessageBox::Ok, QMessageBox::Information, this);
        return;
    }
    // Any problem rejects the whole file; up to kProblemasMostrados are named and the rest are
    // counted from totalProblemas.
    if (l.totalProblemas > 0) {
        MensajeError(
            QStringLiteral("No se cargo el archivo, Verifique:\r\n") +
                TextoProblemas(l.problemas, kProblemasMostrados, QStringLiteral("\r\n"), l.totalProblemas),
            textos::kErrorDatos, this);
        return;
    }
    // An empty number becomes today's date here, before it is copied into the imported header.
    preparaClave();
    e.nit = nit;
    e.numero = caja("xNoCot")->text();
    e.moneda = qobject_cast<QComboBox*>(campoEncabezado(kMoneda))->currentText();
    e.fecha = valorEncabezado(kFecha).toDateTime();
    e.codigoIva = caja("MemVar_5")->text();
    e.fechaLimite = valorEncabezado(kLimite).toDateTime();
    e.entrega = entrega;
    ResultadoImportacion r;
    // Only DbError becomes a message here; anything else thrown reaches the Protege around the
    // button's slot.
    try {
        r = store.Importa(e, l.registros);
    } catch (const DbError& err) {
        MensajeError(err.texto, textos::kErrorDatos, this);
        return;
    }
    // The rows of the key in the boxes may have changed: a save reads them afresh.
    olvidaClave();
    // One message: the records skipped (the first of them and how many
    // more), then how many quotations were stored.
    QString resumen = QStringLiteral("Registros cargados: %1").arg(r.escritos);
    // Example: with 3 records skipped and 10 written, the message lists the skipped ones first,
    // then "Registros cargados: 10".
    if (!r.omitidos.isEmpty())
        resumen = TextoProblemas(r.omitidos, kProblemasMostrados, QStringLiteral("\r\n")) +
                  QStringLiteral("\r\n\r\n") + resumen;
    Mensaje(resumen, QString(), QMessageBox::Ok, QMessageBox::Information, this);
    caja("MemVar_1")->setFocus(Qt::OtherFocusReason);
}

}  // namespace korva
