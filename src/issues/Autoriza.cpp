/*
 * Implements the warehouse-issue authorisation window on the generic authorisation tree.
 * configuracion supplies how each pending voucher and line is keyed, captioned and iconed, along
 * with the menu, buttons, ceiling and messages. Pendientes, Aprueba, Pendiente and Anula forward
 * to the LiberacionVale with the login, the row's huella and the current time. The constructor
 * adds a hidden lower panel, which approvals by a level-0 login fill with shortages. borraItem
 * removes a shortage's item from its voucher, and creaRequisicion turns the remaining rows into
 * one requisition per voucher.
 */
#include "issues/Autoriza.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "comun/Estado.h"
#include "patterns/EstadoRegistro.h"
#include "platform/Mensajes.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"

namespace korva {

namespace {

// The window's heights with the lower part out of sight and with it shown.
constexpr int kAltoCargado = 6400 / 15;
// Integer division gives 426 and 590.
constexpr int kAltoConFaltantes = 8850 / 15;

// A column missing from the record yields an empty string.
QString Columna(const QSqlRecord& r, const char* c) { return r.value(QLatin1String(c)).toString().trimmed(); }

ConfigAutorizacion configuracion() {
    ConfigAutorizacion c;
    c.ventana = QStringLiteral("Autoriza");
    c.titulo = QStringLiteral("Autorizaciones Salidas de Almacén");
    c.columnasHuella = LiberacionVale::ColumnasHuella();
    // Transaccion "VS" and NumeroDoc 123 give "TVS123"; document keys start with "T" and line keys
    // with "BB", so the two kinds never collide in the tree.
    c.claveDocumento = [](const QSqlRecord& r) {
        return QStringLiteral("T") + Columna(r, "Transaccion") + Columna(r, "NumeroDoc");
    };
    // "DV" keeps its prefix, "TS" shows as "TR", and any other transaction shows as "VS"; the
    // number is padded to ten digits, so 123 gives "VS 0000000123" followed by the date, the
    // destinations and the total.
    c.textoDocumento = [](const QSqlRecord& r) {
        const QString t = Columna(r, "Transaccion").toUpper();
        const QString prefijo = t == QLatin1String("DV")   ? QStringLiteral("DV ")
                                : t == QLatin1String("TS") ? QStringLiteral("TR ")
                                                           : QStringLiteral("VS ");
        return prefijo +
               QStringLiteral("%1").arg(r.value(QStringLiteral("NumeroDoc")).toLongLong(), 10, 10,
                                        QLatin1Char('0')) +
               QLatin1Char(' ') + TextoFechaCampo(leeFecha(r.value(QStringLiteral("FechaProceso")))) +
               QStringLiteral("  ") + Columna(r, "Destinos") + QStringLiteral(" Valor Total ") +
               FormateaNumero(r.value(QStringLiteral("VALOR")).toDouble(), QStringLiteral("####,###,###"));
    };
    // Picks the icon index with the same three-way choice as the caption.
    c.imagenDocumento = [](const QSqlRecord& r) {
        const QString t = Columna(r, "Transaccion").toUpper();
        return t == QLatin1String("DV") ? 7 : t == QLatin1String("TS") ? 8 : 4;
    };
    c.claveLinea = [](const QSqlRecord& r) {
        return QStringLiteral("BB") + Columna(r, "NumeroDoc") + Columna(r, "CodigoItem");
    };
    c.textoLinea = [](const QSqlRecord& r) {
        return QLatin1Char(' ') + Columna(r, "Descripcion") + QStringLiteral(" ==> ") +
               TextoNumero(r.value(QStringLiteral("Cantidad")).toDouble());
    };
    c.tope = Tope::Oculta;
    // The ceiling is read at each call, so a changed MontoMaximoSalidas applies without rebuilding
    // the configuration.
    c.monto = [] { return double(MontoMaximoSalidas); };
    c.mensajeSobreTope =
        QStringLiteral("El Valor del Vale Sobrepasa el Valor Maximo para Usted Asignado, Verifique");
    c.popup = {{.nombre = QStringLiteral("a2"),
                .texto = QStringLiteral("Autoriza sólo Esta"),
                .accion = AccionArbol::ApruebaUna},
               {.nombre = QStringLiteral("a3"),
                .texto = QStringLiteral("Anula Salida"),
                .accion = AccionArbol::Anula},
               {.nombre = QStringLiteral("a4"), .separador = true},
               {.nombre = QStringLiteral("a5"),
                .texto = QStringLiteral("Autoriza Todas"),
                .accion = AccionArbol::ApruebaTodas},
               {.nombre = QStringLiteral("a6"), .separador = true},
               {.nombre = QStringLiteral("a7"), .texto = QStringLiteral("Salida")}};
    c.botones = {{.nombre = QStringLiteral("oautoriza"),
                  .texto = QStringLiteral("Autorizar"),
                  .accion = AccionArbol::ApruebaUna},
                 {.nombre = QStringLiteral("Command1"),
                  .texto = QStringLiteral("Autorizar Todos"),
                  .accion = AccionArbol::ApruebaTodas},
                 {.nombre = QStringLiteral("Oborra"),
                  .texto = QStringLiteral("Borrar Vale"),
                  .accion = AccionArbol::Anula}};
    c.permiso = QStringLiteral("Autoriza");
    c.codigoAnulacion = QStringLiteral("VS");
    c.errorAprueba = QStringLiteral("-10 Se produjo un error al intentar Actualizar Detalle, Vale ==>");
    c.errorAnula = kErrorAnulaVale;
    c.preguntaTodas = QStringLiteral("Esta seguro de aprobar todas las socitudes de suministro");
    c.tituloTodas = QStringLiteral("Aprobacion Masiva");
    c.mensajeCambiado =
        QStringLiteral("El Vale ya no esta pendiente o fue modificado en otra estacion, Verifique ==>");
    return c;
}

}  // namespace

Autoriza::Autoriza() : VentanaAutorizacion(configuracion()), liberacion_(Conexion()) {
    Faltantes = new QWidget(centralWidget());
    Faltantes->setObjectName(QStringLiteral("Faltantes"));
    auto* h = new QHBoxLayout(Faltantes);
    h->setContentsMargins(0, 0, 0, 0);
    ListView1 = new QTreeWidget(Faltantes);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Descripcion"),
                                QStringLiteral("Cantidad"), QStringLiteral("Numero Doc."),
                                QStringLiteral("Otras Requisiciones"), QStringLiteral("En Compras")});
    // 1785 / 15 gives a minimum height of 119.
    ListView1->setMinimumHeight(1785 / 15);
    h->addWidget(ListView1, 1);
    SSFrame2 = new QGroupBox(QStringLiteral("Controles"), Faltantes);
    SSFrame2->setObjectName(QStringLiteral("SSFrame2"));
    auto* v = new QVBoxLayout(SSFrame2);
    Osalidar = new QPushButton(QStringLiteral("Salir"), SSFrame2);
    Osalidar->setObjectName(QStringLiteral("Osalidar"));
    oborraitem = new QPushButton(QStringLiteral("Borra Item"), SSFrame2);
    oborraitem->setObjectName(QStringLiteral("oborraitem"));
    oreq = new QPushButton(QString::fromUtf8("Crear Requisición"), SSFrame2);
    oreq->setObjectName(QStringLiteral("oreq"));
    for (QPushButton* b : {Osalidar, oborraitem, oreq}) v->addWidget(b);
    // The two action buttons stay hidden until listaFaltantes shows them with the panel, while
    // "Salir" shows whenever the panel does.
    oborraitem->hide();
    oreq->hide();
    h->addWidget(SSFrame2);
    Inferior()->addWidget(Faltantes);
    Faltantes->hide();
    connect(Osalidar, &QPushButton::clicked, this, &QWidget::close);
    connect(oborraitem, &QPushButton::clicked, this, [this] { Protege(this, [&] { borraItem(); }); });
    connect(oreq, &QPushButton::clicked, this, [this] { Protege(this, [&] { creaRequisicion(); }); });
    // The window starts at the height without the lower panel.
    resize(1000, kAltoCargado);
}

Autoriza::~Autoriza() = default;

Consulta Autoriza::Pendientes() { return liberacion_.Pendientes(Login); }

Desenlace Autoriza::Aprueba(const DocumentoNodo& d) {
    // The huella lets the store detect a voucher that changed since the tree was loaded.
    const Liberacion l = liberacion_.Aprueba(d.numero, d.huella, Login, MontoMaximoSalidas, Ahora());
    // Each item missing from the catalogue gets its own message box.
    for (const QString& item : l.sinCatalogo)
        Mensaje(QStringLiteral("No se encontro el Item en Catalogo==>") + item, {}, QMessageBox::Ok,
                QMessageBox::Information, this);
    // A login of level 1 or more gets its short lines cut without seeing them.
    if (l.desenlace == Desenlace::Hecho && NivelUsuario < 1) listaFaltantes(l.faltantes);
    return l.desenlace;
}

bool Autoriza::Pendiente(const DocumentoNodo& d) { return liberacion_.Pendiente(d.numero, d.huella); }

Desenlace Autoriza::Anula(const DocumentoNodo& d) {
    return liberacion_.Anula(d.numero, d.huella, Login, Ahora());
}

// Rows are appended, not replaced, so shortages from several approvals accumulate until they are
// deleted or turned into requisitions.
void Autoriza::listaFaltantes(const QList<Faltante>& faltantes) {
    if (faltantes.isEmpty()) return;
    for (const Faltante& f : faltantes) {
        auto* fila = new QTreeWidgetItem(ListView1);
        fila->setText(kCodigo, f.item);
        fila->setText(kDescripcion, f.descripcion);
        fila->setText(kCantidad, TextoNumero(f.cantidad));
        // The raw quantity is kept in UserRole, so fila reads the exact number rather than the
        // formatted text.
        fila->setData(kCantidad, Qt::UserRole, f.cantidad);
        fila->setText(kNumeroDoc, QString::number(f.vale));
        for (int i : {kCantidad, kNumeroDoc}) fila->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        fila->setText(kOtrasRequisiciones, f.otrasRequisiciones);
        fila->setText(kEnCompras, f.enCompras);
    }
    // The window grows only when the panel first appears and never shrinks: a height of 500
    // becomes 590, while 700 stays 700.
    if (!Faltantes->isVisible()) resize(width(), std::max(height(), kAltoConFaltantes));
    Faltantes->show();
    oborraitem->show();
    oreq->show();
}

// Rebuilds a shortage from row i, which must exist; the braces follow Faltante's field order
// (item, description, quantity, voucher, other requisitions, in purchasing).
Faltante Autoriza::fila(int i) const {
    const QTreeWidgetItem* r = ListView1->topLevelItem(i);
    return {r->text(kCodigo),
            r->text(kDescripcion),
            r->data(kCantidad, Qt::UserRole).toDouble(),
            r->text(kNumeroDoc).toLongLong(),
            r->text(kOtrasRequisiciones),
            r->text(kEnCompras)};
}

void Autoriza::borraItem() {
    if (ListView1->topLevelItemCount() == 0) {
        Mensaje(QStringLiteral("No hay Items para Borrar"), {}, QMessageBox::Ok, QMessageBox::Information,
                this);
        return;
    }
    // With no row picked, the first one.
    QTreeWidgetItem* elegida =
        ListView1->currentItem() ? ListView1->currentItem() : ListView1->topLevelItem(0);
    const Faltante f = fila(ListView1->indexOfTopLevelItem(elegida));
    xNumero = qint32(f.vale);
    // On a failure the list stays as it was and only the message is shown.
    try {
        liberacion_.BorraItem(f.vale, f.item);
    } catch (const FallaAutorizacion& e) {
        MuestraFallaEscritura(e);
        return;
    }
    // Every line of the item left the voucher: so do all its rows.
    for (int i = ListView1->topLevelItemCount() - 1; i >= 0; --i) {
        const Faltante x = fila(i);
        if (x.vale == f.vale && x.item.compare(f.item, Qt::CaseInsensitive) == 0)
            delete ListView1->takeTopLevelItem(i);
    }
}

void Autoriza::creaRequisicion() {
    // One requisition per voucher, its rows in list order; a voucher's rows
    // leave the list once its requisition is stored, so a retry never makes
    // one twice.
    QList<qint64> vales;
    // The vouchers are collected in first-seen order: rows of vouchers 7, 9, 7 give 7 then 9.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (!vales.contains(fila(i).vale)) vales << fila(i).vale;
    // One timestamp serves every requisition made by this click.
    const QDateTime ahora = Ahora();
    for (qint64 vale : vales) {
        QList<Faltante> filas;
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
            if (fila(i).vale == vale) filas << fila(i);
        std::optional<qint64> n;
        try {
            n = liberacion_.CreaRequisicion(vale, filas, Login, ahora);
        } catch (const FallaAutorizacion& e) {
            MuestraFallaEscritura(e);
            // An error stops the loop: vouchers already stored have left the list, while the
            // failing one and any later ones stay.
            return;
        }
        if (!n) {
            Mensaje(QStringLiteral("No se encontro el Vale ==>") + QString::number(vale) +
                        QStringLiteral(", sus faltantes quedan en la lista"),
                    {}, QMessageBox::Ok, QMessageBox::Information, this);
            continue;
        }
        for (int i = ListView1->topLevelItemCount() - 1; i >= 0; --i)
            if (fila(i).vale == vale) delete ListView1->takeTopLevelItem(i);
    }
    // The panel hides and the window shrinks back only once every row is gone.
    if (ListView1->topLevelItemCount() == 0) {
        Faltantes->hide();
        resize(width(), kAltoCargado);
    }
}

}  // namespace korva
