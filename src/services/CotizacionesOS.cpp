/*
 * Runs the quotation window for service requisitions on the header-and-lines pattern: the header
 * is keyed by requisition number, supplier NIT and quotation number, and each line is a quantity
 * band with a discount. The overrides hook the pattern's field entry and exit, key settling,
 * new-key defaults, deletion, navigation and toolbar actions. The "Grabar" button is switched
 * through Grabar() as the requisition and supplier are checked, and ivaPendiente_ marks a VAT code
 * that must still be looked up before a save. A changed key is settled by one "Grabar" that loads
 * the stored quotation or a new one; a later "Grabar" saves.
 */
#include "services/CotizacionesOS.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Textos.h"
#include "patterns/BarraRegistro.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"

namespace korva {

namespace {

// Header fields, by their place in the declaration.
enum : int { kRq, kProveedor, kNumero, kMoneda, kValor, kFecha, kIva, kLimite, kEntrega };

// The window's rights name, used by the declaration and by each re-check of the toolbar.
const QString kPermiso = QStringLiteral("CotizacionesOS");

// A numeric masked field of up to 18 characters, used for the value, the delivery days and the
// three band columns.
Campo numeroOS(const char* nombre, const char* columna, const char* titulo, int ancho) {
    Campo c{.columna = QString::fromLatin1(columna),
            .titulo = QString::fromUtf8(titulo),
            .largo = 18,
            .control = TipoControl::Mascara,
            .dato = TipoDato::Numero,
            .nombre = QString::fromLatin1(nombre),
            .ancho = ancho};
    return c;
}

Campo fechaOS(const char* nombre, const char* columna, const char* titulo) {
    Campo c{.columna = QString::fromLatin1(columna),
            .titulo = QString::fromUtf8(titulo),
            .control = TipoControl::FechaSel,
            .dato = TipoDato::Fecha,
            .nombre = QString::fromLatin1(nombre),
            .ancho = 130};
    return c;
}

DefinicionLineas declaracionOS() {
    DefinicionLineas d;
    d.nombre = QStringLiteral("CotizacionesOS");
    d.titulo = QStringLiteral("Cotizaciones Orden de Servicio");
    d.tablaEncabezado = QStringLiteral("CotizacionesOS");
    d.claveEncabezado = QStringLiteral("NumeroRQOS");
    // These three columns identify one quotation; the lines use the same three (clavesLineas), so
    // deleting by them reaches a quotation's bands too.
    d.clavesEncabezado = {QStringLiteral("NumeroRQOS"), QStringLiteral("Nit"),
                          QStringLiteral("NoCotizacion")};
    Campo requisicion{.columna = QStringLiteral("NumeroRQOS"),
                      .titulo = QStringLiteral("Numero RQ OS"),
                      .largo = 10,
                      .nombre = QStringLiteral("MemVar_1"),
                      .ancho = 100,
                      .tablaRelacionada = QStringLiteral("RqOs"),
                      .claveRelacionada = QStringLiteral("NumeroDoc"),
                      .descripcionRelacionada = QStringLiteral("Referencia"),
                      .graba = false};
    // The supplier is typed in upper case, found with F4 in the Proveedores browse, and checked
    // against Proveedores by Nit.
    Campo proveedor{.columna = QStringLiteral("Nit"),
                    .titulo = QStringLiteral("Proveedor"),
                    .largo = 15,
                    .nombre = QStringLiteral("MemVar_2"),
                    .tooltip = QStringLiteral("Pulse \"F4\" para Buscar el Proveedor"),
                    .ancho = 130,
                    .tablaRelacionada = QStringLiteral("Proveedores"),
                    .claveRelacionada = QStringLiteral("Nit"),
                    .descripcionRelacionada = QStringLiteral("Razonsocial"),
                    .browse = QStringLiteral("Proveedores"),
                    .mayusculas = true,
                    .graba = false};
    Campo cotizacion{.columna = QStringLiteral("NoCotizacion"),
                     .titulo = QStringLiteral("No. Cotización"),
                     .largo = 15,
                     .nombre = QStringLiteral("MemVar_3"),
                     .ancho = 130,
                     .graba = false};
    // The currency choices come from the [MONEDAS] setup section; a failure to load it shows
    // errorListaSeccion.
    Campo moneda{.columna = QStringLiteral("Moneda"),
                 .titulo = QStringLiteral("Moneda"),
                 .control = TipoControl::Lista,
                 .nombre = QStringLiteral("Combo1"),
                 .ancho = 160,
                 .navega = false,
                 .listaSeccion = QStringLiteral("[MONEDAS]"),
                 .errorListaSeccion = QStringLiteral("Error al Cargar Archivo de setup MONEDAS")};
    Campo valor = numeroOS("MemVar_4", "ValorCotizado", "Valor", 140);
    valor.tooltip = QStringLiteral("Se Digita el Valor de la Cotizacion");
    valor.clase = ClaseNumero::Importe;
    Campo iva{.columna = QStringLiteral("CodigoIva"),
              .titulo = QStringLiteral("Código Iva"),
              .largo = 50,
              .nombre = QStringLiteral("MemVar_6"),
              .tooltip = QStringLiteral("Pulse \"F4\" para Buscar codigo del Iva"),
              .ancho = 80,
              .tablaRelacionada = QStringLiteral("Iva"),
              .claveRelacionada = QStringLiteral("CodigoIva"),
              .descripcionRelacionada = QStringLiteral("Descripcion"),
              .browse = QStringLiteral("Iva")};
    Campo entrega = numeroOS("MemVar_8", "PeriododeEntrega", "Entrega", 80);
    entrega.tooltip = QStringLiteral("Numero de dias en que el Proveedor entrega la mercancia");
    // The order here must match the enum at the top: kFecha is index 5 and kLimite index 7, so
    // fijaEncabezado, alEntrar and alDejar reach the right field only while both agree.
    d.encabezado = {requisicion, proveedor,
                    cotizacion,  moneda,
                    valor,       fechaOS("MemVar_5", "Fecha", "Fecha"),
                    iva,         fechaOS("MemVar_7", "FechaLimite", "Fecha Límite"),
                    entrega};
    // The requisitions that may be quoted (entered ones are not).
    d.browseEncabezado =
        QStringLiteral("SELECT NumeroDoc, Referencia, Destino, Estado FROM RqOs WHERE Estado <> 'IN'");
    d.tipoBrowse = 2;
    d.tablaLineas = QStringLiteral("CotizacionesDetalleOS");
    d.claveLineas = QStringLiteral("NumeroRQOS");
    d.clavesLineas = d.clavesEncabezado;
    d.columnas = {numeroOS("MemVar_9", "Minimo", "Cantidad Mínima", 110),
                  numeroOS("MemVar_10", "Maximo", "Cantidad Maxima", 110),
                  numeroOS("MemVar_11", "Descuento", "Descuento", 110)};
    d.n = 5;
    d.visibles = 6;
    d.paso = 5;
    d.permiso = kPermiso;
    d.creaEncabezado = true;
    d.claveEntera = true;
    // Navigation goes by requisition number; past either end nothing moves
    // (see navegaSiHay).
    d.navegaPor = 1;
    d.segundoIntento = false;
    d.textoErrorBorrar = textos::kErrorBorrado;
    return d;
}

}  // namespace

CotizacionesOS::CotizacionesOS() : VentanaLineas(declaracionOS()) {
    // A button on the supplier's grid row that lists every quotation of the shown requisition.
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Image1->setToolTip(QStringLiteral("Cotizaciones de la Requisicion"));
    Image1->setFocusPolicy(Qt::NoFocus);
    zonaEncabezado()->addWidget(Image1, kProveedor, 3, Qt::AlignLeft);
    connect(Image1, &QToolButton::clicked, this, [this] { Protege(this, [this] { ListaCotizaciones(); }); });

    // Any change of the supplier makes "Grabar" wait until a known one is left.
    connect(caja("MemVar_2"), &QLineEdit::textEdited, this, [this] { Grabar(false); });
    // A typed VAT code is looked up only on save, in asientaCampos; the flag marks that it must
    // be.
    connect(caja("MemVar_6"), &QLineEdit::textEdited, this, [this] { ivaPendiente_ = true; });
}

QLineEdit* CotizacionesOS::caja(const char* nombre) const {
    return qobject_cast<QLineEdit*>(campoEncabezado(QString::fromLatin1(nombre)));
}

void CotizacionesOS::Grabar(bool habilitado) {
    if (QAction* g = static_cast<BarraRegistro*>(Tbar)->boton(QStringLiteral("Grabar")))
        g->setEnabled(habilitado);
    // The profile's rights may take it away again.
    if (habilitado) VerificaAcceso(Tbar, kPermiso, 2);
}

void CotizacionesOS::PrimeraActivacion() {
    // Opened while placement hands a purchase quotation over: the flag is
    // cleared and nothing is shown, the toolbar still checked.
    const bool desdeColocacion = DesdeColocaciones;
    DesdeColocaciones = false;
    if (!desdeColocacion) return VentanaLineas::PrimeraActivacion();
    VerificaAcceso(Tbar, kPermiso, 2);
}

bool CotizacionesOS::eventFilter(QObject* o, QEvent* e) {
    // The supplier box left empty asks nothing (the save refuses it).
    QLineEdit* nit = caja("MemVar_2");
    const bool vacio = o == nit && nit->text().trimmed().isEmpty();
    // A focus-out from a blank supplier returns false without reaching the pattern's filter, so no
    // lookup or warning fires; every other event, and any supplier with text, goes to the pattern.
    return vacio && e->type() == QEvent::FocusOut ? false : VentanaLineas::eventFilter(o, e);
}

void CotizacionesOS::preparaClave() {
    // An empty number is today's date, in the program's date form.
    if (caja("MemVar_3")->text().trimmed().isEmpty())
        caja("MemVar_3")->setText(Hoy().toString(QString::fromLatin1(kFormatoFecha)));
}

void CotizacionesOS::alEntrar(int c) {
    // Entering the requisition switches "Grabar" off; it comes back only through revisaRequisicion
    // or a supplier that is found.
    if (c == kRq) {
        Grabar(false);
    } else if (c == kIva && caja("MemVar_6")->text().isEmpty()) {
        // An empty VAT code gets the default "03", marked pending since it was never looked up.
        caja("MemVar_6")->setText(QStringLiteral("03"));
        ivaPendiente_ = true;
    } else if (c == kEntrega && caja("MemVar_8")->text().isEmpty()) {
        caja("MemVar_8")->setText(QStringLiteral("8"));
    }
}

void CotizacionesOS::alDejar(int c) {
    if (c == kRq) {
        // An unknown number gets the pattern's related-value hint.
        revisaRequisicion(false);
    } else if (c == kProveedor) {
        QLineEdit* nit = caja("MemVar_2");
        // Upper-cased and stripped of trailing spaces before the lookup, so "abc  " becomes "ABC";
        // only a supplier found then switches "Grabar" on.
        QString t = nit->text().toUpper();
        while (t.endsWith(QLatin1Char(' '))) t.chop(1);
        nit->setText(t);
        if (buscaRelacionadoEncabezado(kProveedor)) Grabar(true);
    } else if (c == kIva) {
        // Leaving the field ends the pending state, so the flag stays set only while the cursor is
        // still in the field after a change or a default.
        ivaPendiente_ = false;
    }
}

// Checks the typed requisition in turn: it must exist in RqOs, have a CON_RqOS row unless the user
// holds PuedeVerCOS, and not be "IN". Each refusal refocuses the box and switches "Grabar" off; a
// pass leaves it on with the description shown.
bool CotizacionesOS::revisaRequisicion(bool avisaNoHallada) {
    QLineEdit* rq = caja("MemVar_1");
    // Switched on first so that each refusal below only has to switch it off.
    Grabar(true);
    auto niega = [&](const QString& aviso) {
        MuestraAviso(rq, aviso);
        rq->setFocus(Qt::OtherFocusReason);
        Grabar(false);
        return false;
    };
    bool entero = false;
    // Text that is not a whole number, such as "12a" or an empty box, skips the read and counts as
    // not found.
    const qlonglong numero = rq->text().trimmed().toLongLong(&entero);
    const QSqlRecord r =
        entero
            ? RegistroTabla(Conexion(), QStringLiteral("RqOs"), {QStringLiteral("NumeroDoc")}).busca({numero})
            : QSqlRecord();
    if (r.isEmpty()) {
        if (QLabel* l = findChild<QLabel*>(QStringLiteral("SubLabel1"))) l->clear();
        // With avisaNoHallada false this function shows no message itself; the description label
        // is cleared either way.
        if (avisaNoHallada) return niega(textos::kRequiereRelacionado);
        rq->setFocus(Qt::OtherFocusReason);
        Grabar(false);
        return false;
    }
    // A requisition whose order is authorised or closed is quoted only with the right.
    if (!RegistroTabla(Conexion(), QStringLiteral("CON_RqOS"), {QStringLiteral("NumeroDoc")})
             .existe({numero}) &&
        !VerificaAcceso(nullptr, QStringLiteral("PuedeVerCOS"), 1))
        return niega(QStringLiteral("La Order de Servicio Asociada ya esta Autorizada o Cerrada, Verifique"));
    // Fills in the requisition's reference before the state check, so a refused one still shows
    // its description.
    buscaRelacionadoEncabezado(kRq);
    // Only an entered requisition is refused; annulled ones pass.
    if (r.value(QStringLiteral("Estado"))
            .toString()
            .trimmed()
            .compare(QLatin1String("IN"), Qt::CaseInsensitive) == 0)
        return niega(QStringLiteral("Se requiere que la Requisicion este en estado AUTORIZADO "));
    // A stored state such as " in " is trimmed and compared ignoring case, so it is still refused;
    // "AU" or "AN" reaches here.
    return true;
}

void CotizacionesOS::AlMostrar(const QSqlRecord&) { ivaPendiente_ = false; }

bool CotizacionesOS::claveNoEncontrada() {
    // The pattern's own handling runs first; the defaults below are set after it.
    VentanaLineas::claveNoEncontrada();
    // A new quotation: value, VAT and delivery empty, quoted now and valid
    // for 30 days, and one band from 1 to 99 without discount.
    for (const char* vacio : {"MemVar_4", "MemVar_6", "MemVar_8"}) caja(vacio)->clear();
    if (QLabel* iva = findChild<QLabel*>(QStringLiteral("SubLabel6"))) iva->clear();
    ivaPendiente_ = false;
    const QDateTime ahora = Ahora();
    fijaEncabezado(kFecha, ahora);
    // The limit is the same moment 30 days on.
    fijaEncabezado(kLimite, ahora.addDays(30));
    const QStringList banda{QStringLiteral("1"), QStringLiteral("99"), QStringLiteral("0")};
    // The three values go to fijaCampo with first index 0, 1 and 2, in the order of the line
    // columns: minimum 1, maximum 99, discount 0.
    for (int f = 0; f < banda.size(); ++f) fijaCampo(f, 0, banda[f]);
    return true;
}

bool CotizacionesOS::asientaCampos() {
    if (Estado().claveCambiada(clavesTexto())) {
        // The key as leaving its fields settles it; what shows then is the
        // stored quotation of that key or a new one, saved by the next "Grabar".
        if (!revisaRequisicion(true)) return false;
        // Normalises the supplier text as leaving the field would, which may also switch "Grabar"
        // back on.
        alDejar(kProveedor);
        if (!buscaRelacionadoEncabezado(kProveedor)) {
            MuestraAviso(caja("MemVar_2"), textos::kRequiereRelacionado);
            caja("MemVar_2")->setFocus(Qt::OtherFocusReason);
            return false;
        }
        buscaClave();
        // Returning false stops EjecutaAccion before the pattern's save.
        return false;
    }
    if (ivaPendiente_) {
        // A pending VAT code blocks the save until it is found in Iva; once found the flag drops,
        // so the next save skips the lookup.
        if (!buscaRelacionadoEncabezado(kIva)) {
            MuestraAviso(caja("MemVar_6"), textos::kRequiereRelacionado);
            caja("MemVar_6")->setFocus(Qt::OtherFocusReason);
            return false;
        }
        ivaPendiente_ = false;
    }
    return true;
}

void CotizacionesOS::BorraRegistro() {
    // The quotation and its bands together, as the question announces.
    const QStringList k = clavesTexto();
    // The requisition goes as a number, so " 55" gives 55; supplier and quotation number stay as
    // typed text.
    const QVariantList clave{k[0].trimmed().toLongLong(), k[1], k[2]};
    tablaLineas().borra(clave);
    tablaEncabezado().borra(clave);
}

void CotizacionesOS::navegaSiHay(const QString& clave) {
    // Past either end the quotation shown stays as it is.
    bool entero = false;
    const qlonglong rq = caja("MemVar_1")->text().trimmed().toLongLong(&entero);
    if (!entero) return;
    const RegistroTabla t(Conexion(), QStringLiteral("CotizacionesOS"), {QStringLiteral("NumeroRQOS")});
    const bool adelante = clave == QLatin1String("Proximo");
    // The pattern moves only when a quotation exists after or before this requisition number;
    // "Previo" at the first one does nothing.
    if ((adelante ? t.siguiente({rq}) : t.anterior({rq})).isEmpty()) return;
    VentanaLineas::EjecutaAccion(clave);
}

void CotizacionesOS::ListaCotizaciones() {
    bool entero = false;
    const qlonglong rq = caja("MemVar_1")->text().trimmed().toLongLong(&entero);
    if (!entero) {
        MuestraAviso(caja("MemVar_1"), textos::kRequiereRelacionado);
        return;
    }
    // Lists every supplier's quotations for this requisition, handing the supplier box to the
    // browse.
    BrowseCatalogo::Abre(2,
                         QStringLiteral("SELECT Nit, NoCotizacion, ValorCotizado, Fecha, FechaLimite FROM "
                                        "CotizacionesOS WHERE NumeroRQOS = ?"),
                         caja("MemVar_2"), false, {rq});
}

void CotizacionesOS::EjecutaAccion(const QString& clave) {
    if (clave == QLatin1String("Grabar")) {
        if (!conDerecho()) return;
        // The three key fields are required: nothing is saved without them.
        for (const int c : {kRq, kProveedor}) {
            if (!qobject_cast<QLineEdit*>(campoEncabezado(c))->text().trimmed().isEmpty()) continue;
            MuestraAviso(campoEncabezado(c), textos::kRequiereRelacionado);
            campoEncabezado(c)->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Settling may load a key or refuse; only when it returns true does the save reach the
        // pattern below.
        if (!asientaCampos()) return;
    } else if (clave == QLatin1String("Proximo") || clave == QLatin1String("Previo")) {
        navegaSiHay(clave);
        return;
    } else if (clave == QLatin1String("Browse") && QApplication::focusWidget() == caja("MemVar_3")) {
        // That requisition's and supplier's quotations.
        bool entero = false;
        const qlonglong rq = caja("MemVar_1")->text().trimmed().toLongLong(&entero);
        if (!entero) return;
        // Browse from the quotation-number box lists that requisition's quotations from the shown
        // supplier; from any other box it falls through to the pattern's browse.
        BrowseCatalogo::Abre(
            2,
            QStringLiteral("SELECT NoCotizacion, NumeroRQOS, Nit, ValorCotizado, Moneda, Fecha, "
                           "FechaLimite FROM CotizacionesOS WHERE NumeroRQOS = ? AND Nit = ?"),
            caja("MemVar_3"), false, {rq, caja("MemVar_2")->text()});
        return;
    }
    VentanaLineas::EjecutaAccion(clave);
}

}  // namespace korva
