/*
 * Binds the generic authorisation-tree window to requisition lines. A configuration built once
 * tells the pattern how to key, label and picture each level (requester, destination, requisition,
 * line, quotation) and which popup entries call which actions. The pattern fills the tree through
 * Pendientes and Subnodos; Pendientes records the authoriser filter in filtro_ for Subnodos to
 * reuse. Every approval or rejection, of one line or a group, goes through decide, which sends the
 * lines to the store in one call, shows its error messages and turns its per-line results into the
 * pattern's outcomes.
 */
#include "requisitions/AutorizaRequisiciones.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Setup.h"
#include "platform/Mensajes.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"

namespace korva {

namespace {

using Store = AutorizaRequisicionesStore;

// A column as text; a null value gives nothing.
QString Columna(const QSqlRecord& r, const char* c) { return r.value(QLatin1String(c)).toString().trimmed(); }

// The document number in plain decimal for use inside keys; a null number reads as 0 and gives
// "0".
QString Numero(const QSqlRecord& r) {
    return QString::number(r.value(QStringLiteral("NumeroDoc")).toLongLong());
}

// A null value gives empty text. Otherwise, with no format the number's plain text is used, or
// else it is formatted through the given pattern.
QString Cifra(const QSqlRecord& r, const char* c, const QString& formato = {}) {
    const QVariant v = r.value(QLatin1String(c));
    if (v.isNull()) return {};
    return formato.isEmpty() ? TextoNumero(v.toDouble()) : FormateaNumero(v.toDouble(), formato);
}

// A code filled with blanks to 15 characters, never cut.
QString Relleno(const QSqlRecord& r, const char* c) {
    QString v = Columna(r, c);
    return RellenaIzquierda(v, 15, QStringLiteral(" "));
}

// The number is zero-padded to ten digits, e.g. 1234 gives "0000001234". Then comes the process
// date as day, Spanish month abbreviation and year, or nothing when the date can't be read. The
// observations and the upper-cased authoriser follow.
QString TextoRequisicion(const QSqlRecord& r) {
    const QDateTime f = leeFecha(r.value(QStringLiteral("FechaProceso")));
    return QStringLiteral("%1").arg(r.value(QStringLiteral("NumeroDoc")).toLongLong(), 10, 10,
                                    QLatin1Char('0')) +
           QLatin1Char(' ') +
           (f.isValid() ? QLocale(QLocale::Spanish).toString(f.date(), QStringLiteral("dd-MMM-yyyy"))
                        : QString()) +
           QStringLiteral(", ") + Columna(r, "Observaciones") + QStringLiteral(",  Autorizador ==> ") +
           Columna(r, "Autorizador").toUpper();
}

// Item code padded to 15, name, quantity with two decimals, the line's remark, stock, available
// count and the EnRQ column, always ending in ", ".
QString TextoLinea(const QSqlRecord& r) {
    return Relleno(r, "CodigoItem") + QLatin1Char(' ') + Columna(r, "nombreitem") + QStringLiteral(" ==> ") +
           Cifra(r, "Cantidad", QStringLiteral("###,##0.00")) + QStringLiteral(", ") +
           Columna(r, "ObservaItem") + QStringLiteral(", Existencias ") + Cifra(r, "Existencia") +
           QStringLiteral(", Disponibles ") + Cifra(r, "Disponibles") + QLatin1Char(' ') +
           Columna(r, "EnRQ") + QStringLiteral(", ");
}

// Nit padded to 15, supplier name, quoted value through the currency pattern and the last day. The
// time of the last day is shown only when it is not midnight.
QString TextoCotizacion(const QSqlRecord& r) {
    const QDateTime limite = leeFecha(r.value(QStringLiteral("FechaLimite")));
    return Relleno(r, "Nit") + QLatin1Char(' ') + Columna(r, "RazonSocial") + QLatin1Char(' ') +
           Cifra(r, "ValorCotizado", QStringLiteral("$###,###,##0.00")) + QLatin1Char(' ') +
           (limite.isValid() ? TextoFechaCampo(limite, limite.time() != QTime(0, 0)) : QString());
}

// Live while today is on or before its last day.
int ImagenCotizacion(const QSqlRecord& r) {
    const QDateTime limite = leeFecha(r.value(QStringLiteral("FechaLimite")));
    // Only the date part of the limit is compared, so a limit of today at 08:00 still gives 6 all
    // day. An empty or unreadable limit gives 5.
    return limite.isValid() && Hoy() <= limite.date() ? 6 : 5;
}

ConfigAutorizacion configuracion() {
    ConfigAutorizacion c;
    c.ventana = QStringLiteral("AutorizaRequisiciones");
    c.titulo = QStringLiteral("Autoriza Requisiciones");
    c.columnaSolicitante = QStringLiteral("Usuario");
    c.columnaNombre = QStringLiteral("Descripcion");
    c.imagenRaiz = 12;
    c.imagenSolicitante = 7;
    // Each level's key starts with its own two letters, so keys of different levels stay apart.
    // E.g. user "ANA" with destination "01" gives "DDANA01"; requisition 42 gives "AA42".
    c.intermedios = {{.clave =
                          [](const QSqlRecord& r) {
                              return QStringLiteral("DD") + Columna(r, "Usuario") + Columna(r, "Destino");
                          },
                      .texto =
                          [](const QSqlRecord& r) {
                              return Columna(r, "Destino") + QStringLiteral("  ") +
                                     Columna(r, "nombredestino");
                          },
                      .imagen = 4},
                     {.clave = [](const QSqlRecord& r) { return QStringLiteral("AA") + Numero(r); },
                      .texto = TextoRequisicion,
                      .imagen = 9}};
    // The line node is the one the actions act on; it keeps the line as shown.
    c.letraDocumento = QLatin1Char('B');
    // The line key is "BB" + number + item code, e.g. requisition 42, item "X1" gives "BB42X1".
    // padreSubnodo rebuilds the same text from a quotation row's ItemLinea, which is how each
    // quotation finds the line whose item it quotes.
    c.claveDocumento = [](const QSqlRecord& r) {
        return QStringLiteral("BB") + Numero(r) + Columna(r, "CodigoItem");
    };
    c.textoDocumento = TextoLinea;
    c.imagenDocumento = [](const QSqlRecord&) { return 11; };
    // LineaDe reads these back by position as index, item and quantity, so their order must stay
    // as it is.
    c.columnasHuella = {QStringLiteral("IdxId"), QStringLiteral("CodigoItem"), QStringLiteral("Cantidad")};
    c.columnaNumero = QStringLiteral("NumeroDoc");
    c.columnaReferencia = QStringLiteral("CodigoItem");
    c.padreSubnodo = [](const QSqlRecord& r) {
        return QStringLiteral("BB") + Numero(r) + Columna(r, "ItemLinea");
    };
    // Adding the supplier's Nit gives distinct suppliers of one line distinct keys.
    c.claveSubnodo = [](const QSqlRecord& r) {
        return QStringLiteral("CC") + Numero(r) + Columna(r, "ItemLinea").toUpper() + Columna(r, "Nit");
    };
    c.textoSubnodo = TextoCotizacion;
    c.imagenSubnodo = ImagenCotizacion;
    c.menu = QStringLiteral("omenu");
    c.textoMenu = QStringLiteral("Menu");
    // Separators and "Salida" carry no action; only the four decision entries map to tree actions.
    c.popup = {{.nombre = QStringLiteral("mn2"),
                .texto = QStringLiteral("Autorizar Requisicion"),
                .accion = AccionArbol::ApruebaUna},
               {.nombre = QStringLiteral("mn3"),
                .texto = QStringLiteral("Rechazar Requisicion"),
                .accion = AccionArbol::Anula},
               {.nombre = QStringLiteral("rm76"), .separador = true},
               {.nombre = QStringLiteral("mnr3"),
                .texto = QStringLiteral("Autorizar Toda la Requisicion"),
                .accion = AccionArbol::ApruebaGrupo},
               {.nombre = QStringLiteral("mnr56"),
                .texto = QStringLiteral("Rechazar Toda la Requisicon"),
                .accion = AccionArbol::AnulaGrupo},
               {.nombre = QStringLiteral("mn4"), .separador = true},
               {.nombre = QStringLiteral("mn5"), .texto = QStringLiteral("Salida")}};
    c.permiso = QStringLiteral("AutorizaRequisiciones");
    c.codigoAnulacion = QStringLiteral("RQ");
    c.errorAprueba = QStringLiteral("-1 Se produjo un error al intentar Actualizar Detalle, Requisicion ==>");
    c.errorAnula = QStringLiteral("-2 Se produjo un error al intentar Actualizar Detalle, Requisicion ==>");
    c.mensajeCambiado = QStringLiteral(
        "La linea de la Requisicion ya no esta pendiente o fue modificada en otra estacion, Verifique ==> ");
    return c;
}

// The requisition number comes from the node; index, item and quantity come from fingerprint
// positions 0, 1 and 2. A missing position reads as 0 or empty text.
Store::Linea LineaDe(const DocumentoNodo& d) {
    return {.numero = d.numero,
            .idx = d.huella.value(0).toInt(),
            .item = d.huella.value(1).toString().trimmed(),
            .cantidad = d.huella.value(2).toDouble()};
}

}  // namespace

// The pattern's tree, popup and refresh button are re-exposed under this window's own member
// names.
AutorizaRequisiciones::AutorizaRequisiciones() : VentanaAutorizacion(configuracion()), store_(Conexion()) {
    oCotiza = oTree;
    oCotiza->setObjectName(QStringLiteral("oCotiza"));
    omenu = a1;
    // The pattern's two buttons under this window's names.
    Command1 = Command2;
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Presione Click para Actualizar los datos"));
    osale->setObjectName(QStringLiteral("Command2"));
    osale->setText(QStringLiteral("Salida"));

    auto* etiqueta = new QLabel(QStringLiteral("Autorizador"), SSFrame1);
    etiqueta->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox(SSFrame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // Nothing typed reaches the text: it changes by choosing an entry or by
    // the main window's reminder.
    Combo1->lineEdit()->setReadOnly(true);
    Controles()->insertWidget(0, etiqueta);
    Controles()->insertWidget(1, Combo1);

    // The authoriser list is filled from the setup file's [AUTORIZARQ] section. A load failure
    // only shows an information message, and the window still opens.
    if (!CargaListaSetup(QString::fromLatin1(kArchivoSetup), Combo1, QStringLiteral("[AUTORIZARQ]"), false))
        Mensaje(TextoFallaSetup(QStringLiteral("Error al Cargar Archivo de setup AUTORIZARQ"),
                                QStringLiteral("[AUTORIZARQ]")),
                QString(), QMessageBox::Ok, QMessageBox::Information, this);
    // No entry is selected and the text is set to kTodos, so the first build filters by login
    // alone.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(Store::kTodos);
}

AutorizaRequisiciones::~AutorizaRequisiciones() = default;

void AutorizaRequisiciones::ArmaCotizaciones() { ArmaArbol(); }

void AutorizaRequisiciones::MuestraPendientesDe(const QString& autorizador) {
    // The text is set directly, even a name not in the list; the read-only editor only blocks
    // typing.
    Combo1->setEditText(autorizador);
    ArmaCotizaciones();
}

Consulta AutorizaRequisiciones::Pendientes() {
    // The authoriser is read here once per build and kept in filtro_, so Subnodos binds the same
    // text the line query used.
    filtro_ = Combo1->currentText();
    return store_.Pendientes(Login, filtro_);
}

Consulta AutorizaRequisiciones::Subnodos() { return store_.Cotizaciones(Login, filtro_); }

// True only while the line is still "IN" with the index, item and quantity the tree showed.
bool AutorizaRequisiciones::Pendiente(const DocumentoNodo& d) { return store_.Pendiente(LineaDe(d)); }

Desenlace AutorizaRequisiciones::Aprueba(const DocumentoNodo& d) {
    // One node gives one outcome. value(0, Hecho) falls back to Hecho if the list comes back
    // empty.
    return decide({d}, QStringLiteral("AU")).value(0, Desenlace::Hecho);
}

Desenlace AutorizaRequisiciones::Anula(const DocumentoNodo& d) {
    return decide({d}, QStringLiteral("AN")).value(0, Desenlace::Hecho);
}

QList<Desenlace> AutorizaRequisiciones::ApruebaGrupo(const QList<DocumentoNodo>& ds) {
    return decide(ds, QStringLiteral("AU"));
}

QList<Desenlace> AutorizaRequisiciones::AnulaGrupo(const QList<DocumentoNodo>& ds) {
    return decide(ds, QStringLiteral("AN"));
}

// Every node is decided under the first node's requisition number, so a group must hold lines of
// one requisition only. An empty group returns an empty list without touching the store.
QList<Desenlace> AutorizaRequisiciones::decide(const QList<DocumentoNodo>& ds, const QString& estado) {
    QList<Desenlace> r;
    if (ds.isEmpty()) return r;
    QList<Store::Linea> lineas;
    for (const DocumentoNodo& d : ds) lineas << LineaDe(d);
    const Store::Decision hecha = store_.Decide(ds.first().numero, lineas, estado, Login, Ahora());
    // A missing header only warns; the line outcomes are still mapped and returned.
    if (!hecha.encabezado)
        Mensaje(QStringLiteral("Error no encontro la Requisicion"), QString(), QMessageBox::Ok,
                QMessageBox::Information, this);
    for (const Store::Resultado x : hecha.lineas) {
        if (x == Store::Resultado::NoEncontrada)
            Mensaje(QStringLiteral("Error no encontro detalle de la Requisicion"), QString(), QMessageBox::Ok,
                    QMessageBox::Information, this);
        // Decidida maps to Hecho and Cambiada to Cambiado. NoEncontrada maps to Avisado, marking a
        // line whose message was already shown just above.
        r << (x == Store::Resultado::Decidida   ? Desenlace::Hecho
              : x == Store::Resultado::Cambiada ? Desenlace::Cambiado
                                                : Desenlace::Avisado);
    }
    return r;
}

}  // namespace korva
