#include "purchasing/ImprimeOrdenCompra.h"

#include <QMessageBox>

#include "comun/ControlReporte.h"
#include "comun/Rutinas.h"
#include "patterns/VentanaReporte.h"
#include "platform/Mensajes.h"

namespace korva {

bool ImprimeOrdenCompra(qint64 numero, bool nacional, QWidget* padre) {
    const QString consulta = TraeQuery(QStringLiteral("Compras"));
    if (consulta.trimmed().isEmpty()) {
        Mensaje(QStringLiteral("No se encuentra la consulta almacenada \"Compras\""), QString(),
                QMessageBox::Ok, QMessageBox::Warning, padre);
        return false;
    }
    // Only the order is appended: the stored text joins each line to its
    // location in warehouse "01" itself, so every line prints once.
    VentanaReporte::CreaTablaTrabajo(QStringLiteral("IMP_ORDENCOMPRA"), consulta,
                                     {QStringLiteral("Compras.NumeroDoc = ?"), {numero}},
                                     QStringLiteral("ORDER BY ComprasDetalle.IdxId"));
    return ImprimeReporte(
        nacional ? QStringLiteral("SQLOrdenCompra.Rpt") : QStringLiteral("SQLOrdenCompraIMP.Rpt"), {}, -1,
        padre, {}, QString::number(numero));
}

}  // namespace korva
