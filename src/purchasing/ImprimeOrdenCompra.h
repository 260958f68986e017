#pragma once
// The print of one purchase order, from the order window and the order
// authorisation tree: the work table IMP_ORDENCOMPRA from the stored query
// "Compras" for that order, in line order, and the national layout
// ("SQLOrdenCompra.Rpt") or the import one ("SQLOrdenCompraIMP.Rpt").

#include <QtGlobal>

class QWidget;

namespace korva {

// `nacional`: the order's stored flag, not the screen's choice. A missing
// stored query or template is a message naming it; answers whether the
// report was produced.
bool ImprimeOrdenCompra(qint64 numero, bool nacional, QWidget* padre = nullptr);

}  // namespace korva
