// Item status texts and quotation counts.
#include <gtest/gtest.h>

#include "stock/EstadoItem.h"
#include "support/BaseDatosPrueba.h"
#include "support/Documentos.h"

using namespace korva;
using korva::prueba::Documentos;
using korva::prueba::PruebaBD;

namespace {

class EstadoItemTest : public PruebaBD {
  protected:
    // Adds the header row only the first time a number is seen, always in state 'AU', so several
    // lines can share one requisition; the state that matters to the routines is the one each line
    // carries.
    void Requisicion(int numero, int idx, const QString& item, double cantidad, const QString& estado) {
        if (!db().existe(QStringLiteral("SELECT 1 FROM Requisiciones WHERE NumeroDoc = ?"), {numero}))
            db().ejecuta(QStringLiteral("INSERT INTO Requisiciones (NumeroDoc, Estado) VALUES (?, 'AU')"),
                         {numero});
        db().ejecuta(QStringLiteral(
                         "INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, Estado) "
                         "VALUES (?, ?, ?, ?, ?)"),
                     {numero, idx, item, cantidad, estado});
    }
    // Links an order line to a requisition through its Requisicion column; `pedida` is the ordered
    // quantity that receipts are later subtracted from.
    void LineaOrden(int numero, int idx, const QString& item, int requisicion, double pedida,
                    const QString& estado) {
        db().ejecuta(QStringLiteral("INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Requisicion, "
                                    "CantidadPedida, Estado) VALUES (?, ?, ?, ?, ?, ?)"),
                     {numero, idx, item, requisicion, pedida, estado});
    }
    // Every receipt goes to warehouse '01'; several invoices against one order line add up, so 3
    // and then 1 received make 4.
    void Recibe(int orden, const QString& factura, int idx, const QString& item, double cantidad) {
        db().ejecuta(
            QStringLiteral("INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
                           "CantidadRecibida) VALUES (?, ?, ?, ?, '01', ?)"),
            {orden, factura, idx, item, cantidad});
    }
    // Each bidder, given by `nit`, gets one quotation numbered '1'; `limite` is the last moment
    // the quotation holds.
    void Cotizacion(const QString& item, const QString& nit, const QDateTime& limite) {
        db().ejecuta(QStringLiteral("INSERT INTO Cotizaciones (CodigoItem, Nit, NoCotizacion, FechaLimite) "
                                    "VALUES (?, ?, '1', ?)"),
                     {item, nit, limite});
    }
};

// BuscaEquivalencia takes the code by reference and rewrites it, so each case checks both the
// answer and the variable. EQ-2 has three replacing rows: MMM wins over ZZZ by item code, and
// within MMM the position settles it. A NULL Reemplaza does not replace, so EQ-3 comes back
// unchanged. A code with a quote, and an empty one, must come back as typed.
TEST_F(EstadoItemTest, BuscaEquivalencia) {
    db().ejecuta(QStringLiteral(
        "INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Reemplaza) VALUES "
        "('ITEM1', 0, 'EQ-1', 0), ('ITEM2', 0, 'EQ-1', 1), "  // the first row does not replace, the second
                                                              // does
        "('ZZZ', 0, 'EQ-2', 1), ('MMM', 3, 'EQ-2', 1), ('MMM', 1, 'EQ-2', 1), "  // several replace: by item,
                                                                                 // then position
        "('ITEM3', 0, 'EQ-3', NULL)"));                                          // Null does not replace
    struct Caso {
        const char* tecleado;
        const char* respuesta;
    } casos[] = {{"EQ-1", "ITEM2"},  {"eq-1", "ITEM2"},      {"EQ-2", "MMM"}, {"EQ-3", "EQ-3"},
                 {"ITEM1", "ITEM1"}, {"O'Brien", "O'Brien"}, {"", ""}};
    for (const auto& c : casos) {
        QString codigo = QString::fromLatin1(c.tecleado);
        EXPECT_EQ(BuscaEquivalencia(codigo), c.respuesta) << c.tecleado;
        EXPECT_EQ(codigo, c.respuesta) << c.tecleado;
    }
}

// The second argument leaves that requisition out of the list, and 0 leaves none out. Lines in AU,
// IN and CO are pending; AC and AN are not. Quantities print without trailing zeros, and the
// entries are joined by ", ".
TEST_F(EstadoItemTest, ListaRqPendientes) {
    Requisicion(120, 0, "A", 4, "AU");
    Requisicion(125, 0, "A", 1, "IN");
    Requisicion(133, 0, "A", 2.5, "CO");
    Requisicion(140, 0, "A", 9, "AC");  // placed: not pending
    Requisicion(141, 0, "A", 9, "AN");
    Requisicion(150, 0, "B", 7, "IN");
    EXPECT_EQ(ListaRqPendientes("A", 125), "RQ 120==> 4, RQ 133==> 2.5");
    EXPECT_EQ(ListaRqPendientes("A", 0), "RQ 120==> 4, RQ 125==> 1, RQ 133==> 2.5");
    // Item B's only pending line is in 150, the caller's own requisition, so nothing is left to
    // list.
    EXPECT_EQ(ListaRqPendientes("B", 150), "");  // only the caller's own
    EXPECT_EQ(ListaRqPendientes("C", 0), "");
}

// Pending is the ordered quantity minus all receipts, whatever the line's state. For 500 that is
// 10 − (3 + 1) = 6, and 501 has all 8 still pending. 502 is fully received, and 503 is annulled
// with nothing received; neither is listed.
TEST_F(EstadoItemTest, ListaOcPendientes) {
    LineaOrden(500, 0, "A", 1, 10, "RE");  // 4 received of 10, whatever the state
    Recibe(500, "F1", 0, "A", 3);
    Recibe(500, "F2", 0, "A", 1);
    LineaOrden(501, 0, "A", 1, 8, "IN");  // nothing received yet
    LineaOrden(502, 0, "A", 1, 5, "AC");  // all received
    Recibe(502, "F1", 0, "A", 5);
    LineaOrden(503, 0, "A", 1, 5, "AN");  // annulled, nothing received
    EXPECT_EQ(ListaOcPendientes("A", 0), "OC 500==> 6, OC 501==> 8");
    EXPECT_EQ(ListaOcPendientes("A", 500), "OC 501==> 8");
    EXPECT_EQ(ListaOcPendientes("B", 0), "");
}

// When no order line exists, the text follows the requisition line's state. With an order line but
// nothing received, the order's state decides. Once anything is received, the text shows the order
// number and the quantity received, even when both states are AN. An unknown state gives an empty
// text.
TEST_F(EstadoItemTest, EstadoItemRqTexts) {
    struct Caso {
        const char* estadoRq;
        const char* estadoOc;  // nullptr: no order line
        double recibido;
        const char* texto;
    } casos[] = {
        {"IN", nullptr, 0, "POR AUTORIZAR"},
        {"AU", nullptr, 0, "AUTORIZADA"},
        {"CO", nullptr, 0, "EN COMPRAS"},
        {"AN", nullptr, 0, "ANULADA"},
        {"AC", "IN", 0, "NO HA LLEGADO"},
        {"CO", "AN", 0, "OC CANCELADA"},
        {"AC", "RE", 3, "IR 700==> 3"},
        {"AN", "AN", 2.5, "IR 700==> 2.5"},
        {"XX", nullptr, 0, ""},
    };
    // Each case gets its own requisition, numbered from 301. Order 700 and its receipts are
    // cleared before each case, so only the current case's order line exists.
    int rq = 300;
    for (const auto& c : casos) {
        ++rq;
        db().ejecuta(QStringLiteral("DELETE FROM ComprasDetalle"));
        db().ejecuta(QStringLiteral("DELETE FROM RecepcionesDetalle"));
        Requisicion(rq, 0, "A", 10, QString::fromLatin1(c.estadoRq));
        if (c.estadoOc) LineaOrden(700, 0, "A", rq, 10, QString::fromLatin1(c.estadoOc));
        if (c.recibido > 0) Recibe(700, "F1", 0, "A", c.recibido);
        EXPECT_EQ(EstadoItemRq("A", rq), c.texto) << c.estadoRq << "/" << (c.estadoOc ? c.estadoOc : "-");
    }
    // No line of the item in the requisition, or no such requisition: an empty text.
    EXPECT_EQ(EstadoItemRq("B", 301), "");
    // Requisition 999 is never inserted.
    EXPECT_EQ(EstadoItemRq("A", 999), "");
}

// CuentaCotizaciones counts the quotations whose limit falls on or after the given day: N1 (today)
// and N2 count, N3 (yesterday) does not, giving 2. NumeroOferentesItem reads the bidders demanded
// by the item's activity type.
TEST_F(EstadoItemTest, QuotationCountsAgainstBiddersDemanded) {
    Documentos doc(db());
    db().ejecuta(QStringLiteral(
        "INSERT INTO TipoActividad (TipoActividad, NumeroOferentes) VALUES ('T3', 3), ('TN', NULL)"));
    doc.Item("A", "G1", "T3");
    doc.Item("B", "G1", "TN");
    doc.Item("C");              // no activity type
    doc.Item("D", "G1", "XX");  // unknown activity type
    const QDate hoy(2025, 5, 20);
    Cotizacion("A", "N1", QDateTime(hoy, QTime(0, 0)));  // holds until today: counts
    Cotizacion("A", "N2", QDateTime(hoy.addDays(30), QTime(0, 0)));
    Cotizacion("A", "N3", QDateTime(hoy.addDays(-1), QTime(0, 0)));  // expired yesterday
    EXPECT_EQ(CuentaCotizaciones("A", QDateTime(hoy, QTime(0, 0))), 2);
    EXPECT_EQ(NumeroOferentesItem("A"), 3);
    // Two quotations against three bidders demanded: the comparison a caller would refuse.
    EXPECT_LT(CuentaCotizaciones("A", QDateTime(hoy, QTime(0, 0))), NumeroOferentesItem("A"));  // refused
    Cotizacion("A", "N4", QDateTime(hoy.addDays(1), QTime(0, 0)));
    EXPECT_GE(CuentaCotizaciones("A", QDateTime(hoy, QTime(0, 0))), NumeroOferentesItem("A"));  // passes
    // A NULL count, no activity type, an unknown type and an unknown item all give 0.
    for (const char* i : {"B", "C", "D", "NOEXISTE"})
        EXPECT_EQ(NumeroOferentesItem(QString::fromLatin1(i)), 0) << i;
    EXPECT_EQ(CuentaCotizaciones("C", QDateTime(hoy, QTime(0, 0))), 0);
    // The day is a bound value: the regional date form plays no part.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(CuentaCotizaciones("A", QDateTime(hoy, QTime(0, 0))), 3);
    // The default locale is put back here, because this fixture has no TearDown to do it.
    QLocale::setDefault(QLocale::c());
}

}  // namespace
