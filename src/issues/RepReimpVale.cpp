/*
 * Reprints a voucher after its delivery. F4 in the number box opens a browse over the headers
 * delivered between the two date pickers, filtered by the user in Combo2, and the pick is written
 * back into the box. Running the report reads the voucher's type and builds the print work for
 * that number. It keeps the type, so plantilla() can choose the transfer layout for "TS".
 */
#include "issues/RepReimpVale.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>

#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "issues/ImpresionVale.h"
#include "issues/ReimpresionStore.h"
#include "platform/Db.h"

namespace korva {

namespace {

VentanaReporte::Definicion Declaracion() {
    VentanaReporte::Definicion d;
    d.nombre = QStringLiteral("RepReimpVale");
    d.titulo = QStringLiteral("Reporte Reimprime Vales");
    d.tablaTrabajo = QStringLiteral("MATOT");
    // The pickers serve only the lookup; the print takes the number alone.
    d.columnaFecha = QStringLiteral("FechaEntrega");
    d.etiquetaFechaIni = QStringLiteral("Fecha Salida Inicial");
    d.etiquetaFechaFin = QStringLiteral("Fecha Salida Final");
    VentanaReporte::Filtro usuario;
    usuario.control = QStringLiteral("Combo2");
    usuario.etiqueta = QStringLiteral("Usuario");
    usuario.consulta = QStringLiteral("SELECT Login FROM Usuarios");
    d.filtros = {usuario};
    VentanaReporte::Texto numero;
    numero.control = QStringLiteral("Text1");
    numero.etiqueta = QStringLiteral("Numero del Vale");
    // The number box takes whole numbers only.
    numero.entero = true;
    d.textos = {numero};
    d.plantilla = QStringLiteral("SQLReimpSuministroMateriales.rpt");
    d.ultimaFormula = 1;
    return d;
}

// Transaccion already trims and upper-cases the type, so an exact comparison is enough.
bool esTraslado(const QString& t) { return t == QLatin1String("TS"); }

}  // namespace

RepReimpVale::RepReimpVale(QWidget* padre) : VentanaReporte(Declaracion(), padre) {
    Text1 = texto(QStringLiteral("Text1"));
    Combo2 = filtro(QStringLiteral("Combo2"));
    // The window filters Text1's events, so it sees F4 before the box handles it.
    Text1->installEventFilter(this);
}

bool RepReimpVale::eventFilter(QObject* o, QEvent* e) {
    if (o == Text1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4) {
        BuscaVales();
        // Returning true consumes the key, so the box never receives F4.
        return true;
    }
    return VentanaReporte::eventFilter(o, e);
}

void RepReimpVale::BuscaVales() {
    const ConsultaLigada c = ReimpresionStore::Entregados(fechaIni()->date(), fechaFin()->date(),
                                                          codigoElegido(QStringLiteral("Combo2")));
    // The bound values go with the SQL, so the browse fills each ? from them in order.
    BrowseCatalogo::Abre(1, c.sql, Text1, true, c.valores);
}

void RepReimpVale::construyeTrabajo(const Condicion&) {
    // A box that is empty or not a number gives 0 through toLongLong.
    const qint64 numero = Text1->text().trimmed().toLongLong();
    // The voucher's own type chooses the layout; an unknown number prints empty.
    transaccion_ = ReimpresionStore::Transaccion(Conexion(), numero).value_or(QString());
    CreaTrabajoVale(numero, transaccion_);
}

QStringList RepReimpVale::formulas() const {
    // The only formula is the logged user, upper-cased; the base formulas are replaced, not
    // extended.
    return {QStringLiteral("US='") + Login.toUpper() + QLatin1Char('\'')};
}

QString RepReimpVale::plantilla() const {
    return esTraslado(transaccion_) ? QStringLiteral("SQLTrasladoMateriales.rpt")
                                    : VentanaReporte::plantilla();
}

}  // namespace korva
