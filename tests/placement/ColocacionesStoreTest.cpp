// The placement's operations on requisition lines and orders, without the
// window: the bidder rule and the acceptance, the annulment, the reversal and
// the creation of a purchase order with its band discounts; each whole or
// not at all, also when two buyers act on one line at once.
#include "PruebaColocaciones.h"
#include "placement/ColocacionesStore.h"
#include "support/Concurrencia.h"

using namespace korva;
using namespace korva::prueba;

namespace {

using R = ResultadoColocacion;

// Fixture for the store's operations. It registers activity type FER, which needs 2 bidders, and
// assigns it to catalogue item A1 only, so B2 and C3 are free of the bidder rule. It also adds a
// third supplier, N3, for the expired quotations.
class ColocacionesStoreTest : public PruebaColocaciones {
  protected:
    void SetUp() override {
        PruebaColocaciones::SetUp();
        // The base fixture failed fatally, so nothing is added to a database it did not prepare.
        if (HasFatalFailure()) return;
        db().ejecutaScript(
            QStringLiteral("INSERT INTO TipoActividad (TipoActividad, Descripcion, NumeroOferentes) VALUES "
                           "('FER', 'FERRETERIA', 2);"
                           "UPDATE Catalogo SET TipoActividad = 'FER' WHERE CodigoItem = 'A1';"
                           "INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('N3', 'CARGA SAS');"));
    }
    // A new store is built over the fixture's connection on each call, so the tests carry no store
    // state from one call to the next.
    ColocacionesStore store() { return ColocacionesStore(db()); }
    // A fixed time of day on hoy() lets AutorizoCompraFecha be compared exactly with the value
    // passed to Acepta.
    QDateTime ahora() const { return QDateTime(hoy(), QTime(10, 30)); }

    // "Estado:Proveedor:Valor:NoCotizacion:AutorizoCompra" of the line of the item.
    QString linea(qint64 n, const char* item) {
        // Exactly one row is read: the line of item `item` in requisition `n`.
        Consulta rs =
            db().consulta(QStringLiteral("SELECT Estado, Proveedor, Valor, NoCotizacion, AutorizoCompra"
                                         " FROM RequisicionesDetalle WHERE NumeroDoc = ? AND CodigoItem = ?"),
                          {n, QString::fromLatin1(item)});
        // "none" stands for a missing line, so it can never equal a real line's text.
        if (!rs.next()) return QStringLiteral("none");
        // Text fields are trimmed and Valor goes through TextoNumero. An untouched authorised line
        // reads "AU::0::", with state AU, no supplier, value 0, no quotation and no approver.
        return QStringList{rs.texto(QStringLiteral("Estado")).trimmed(),
                           rs.texto(QStringLiteral("Proveedor")).trimmed(),
                           TextoNumero(rs.numero(QStringLiteral("Valor"))),
                           rs.texto(QStringLiteral("NoCotizacion")).trimmed(),
                           rs.texto(QStringLiteral("AutorizoCompra")).trimmed()}
            .join(QLatin1Char(':'));
    }
    // "Proveedor:NoCotizacion:Escogida" of each compared quotation.
    QStringList comparadas(qint64 n, const char* item) {
        QStringList out;
        // Rows come in Id order, which is insertion order. A fourth field, Usuario, follows
        // Escogida, as in "N1:Q-1:1:ana".
        for (const QVariantList& f :
             db().filas(QStringLiteral("SELECT Proveedor, NoCotizacion, Escogida, Usuario FROM RQCotizaciones"
                                       " WHERE Numerorq = ? AND CodigoItem = ? ORDER BY Id"),
                        {n, QString::fromLatin1(item)}))
            out << f.value(0).toString().trimmed() + QLatin1Char(':') + f.value(1).toString().trimmed() +
                       QLatin1Char(':') + f.value(2).toString() + QLatin1Char(':') + f.value(3).toString();
        return out;
    }
    Aceptacion acepta(qint64 n, const char* item, const char* nit, const char* numero,
                      QList<CotizacionNodo> vivas = {}) {
        // With no live list given, the accepted quotation is taken as the only live one, so it
        // alone is written as compared.
        if (vivas.isEmpty()) vivas = {{QString::fromLatin1(nit), QString::fromLatin1(numero)}};
        // The fields go in this order: requisition, item, supplier, quotation number, live
        // quotations.
        return {n, QString::fromLatin1(item), QString::fromLatin1(nit), QString::fromLatin1(numero), vivas};
    }
    // The table name is spliced into the SQL, so it is only given literal table names here.
    int cuenta(const char* tabla) {
        return db().valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).toInt();
    }
};

TEST_F(ColocacionesStoreTest, LaReglaDeOferentes) {
    struct Caso {
        const char* nombre;
        const char* item;
        int vivas;  // live quotations on file besides the accepted one's supplier
        R esperado;
    };
    // A1 needs 2 bidders. With N1 and N2 live that is 2, so it is Hecho. With N1 alone it is 1,
    // because N3 is expired, so it is Oferentes. B2 has no activity type, so one quotation is
    // enough.
    const Caso casos[] = {
        {"exactly the number", "A1", 1, R::Hecho},
        {"one fewer", "A1", 0, R::Oferentes},
        {"no activity type", "B2", 0, R::Hecho},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Every table is emptied so each case starts from the same rows.
        db().ejecutaScript(
            QStringLiteral("DELETE FROM Cotizaciones; DELETE FROM CotizacionesDetalle;"
                           " DELETE FROM RQCotizaciones; DELETE FROM RequisicionesDetalle;"
                           " DELETE FROM Requisiciones;"));
        rq({.numero = 45, .lineas = {{k.item, 6}}});
        cotizacion(k.item, "N1", "Q-1", 1234.56, 0);
        cotizacion(k.item, "N3", "Q-3", 1000, -1);  // expired: not counted
        if (k.vivas) cotizacion(k.item, "N2", "Q-2", 1300, 4);
        // The live list passed holds N1 only. In the first case N2 is live on file, so the rule
        // counts offers from the table and not from this list.
        const R r = store().Acepta(acepta(45, k.item, "N1", "Q-1"), QStringLiteral("ana"), ahora());
        EXPECT_EQ(r, k.esperado);
        if (r == R::Hecho) {
            // Even with N2 live on file, only N1 is written as compared: the compared rows come
            // from the list passed.
            EXPECT_EQ(linea(45, k.item), QStringLiteral("CO:N1:1234.56:Q-1:ana"));
            EXPECT_EQ(comparadas(45, k.item), QStringList{QStringLiteral("N1:Q-1:1:ana")});
        } else {
            // A refusal leaves the line as it was and writes no compared row.
            EXPECT_EQ(linea(45, k.item), QStringLiteral("AU::0::"));
            EXPECT_EQ(cuenta("RQCotizaciones"), 0);
        }
    }
}

TEST_F(ColocacionesStoreTest, AceptarGuardaLasCotizacionesVivasComparadas) {
    rq({.numero = 45, .lineas = {{"C3", 2}, {"A1", 6}}});
    cotizacion("A1", "N1", "Q-1", 100, 2);
    cotizacion("A1", "N2", "Q-2", 90.75, 0);
    // N3's quotation is expired.
    cotizacion("A1", "N3", "Q-3", 80, -3);
    // The header is set to AU so the test can check that acceptance leaves it there.
    db().ejecuta(QStringLiteral("UPDATE Requisiciones SET Estado = 'AU'"));
    const R r = store().Acepta(acepta(45, "A1", "N2", "Q-2", {{"N1", "Q-1"}, {"N2", "Q-2"}}),
                               QStringLiteral("ana"), ahora());
    ASSERT_EQ(r, R::Hecho);
    EXPECT_EQ(linea(45, "A1"), QStringLiteral("CO:N2:90.75:Q-2:ana"));
    EXPECT_EQ(linea(45, "C3"), QStringLiteral("AU::0::"));
    // Both live quotations are stored in list order. Only the accepted N2 has Escogida 1, and each
    // row records the user.
    EXPECT_EQ(comparadas(45, "A1"), (QStringList{"N1:Q-1:0:ana", "N2:Q-2:1:ana"}));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT AutorizoCompraFecha FROM RequisicionesDetalle"
                                        " WHERE NumeroDoc = 45 AND CodigoItem = 'A1'"))
                  .toDateTime(),
              ahora());
    // The header keeps its state.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Estado FROM Requisiciones WHERE NumeroDoc = 45")).toString(),
              QStringLiteral("AU"));
    // Accepted once: a second acceptance finds the line taken.
    EXPECT_EQ(store().Acepta(acepta(45, "A1", "N1", "Q-1"), QStringLiteral("luis"), ahora()), R::Cambiada);
    // The refused acceptance added no compared rows.
    EXPECT_EQ(comparadas(45, "A1").size(), 2);
}

TEST_F(ColocacionesStoreTest, AceptarNoEscribeNadaSinCotizacionRequisicionOLinea) {
    rq({.numero = 45, .lineas = {{"B2", 6}}});
    cotizacion("B2", "N1", "Q-1", 100, 2);
    struct Caso {
        Aceptacion a;
        R esperado;
    };
    // For 45 with C3, which has no quotation, the result is SinCotizacion and not SinLinea, so the
    // quotation is looked up before the line.
    const Caso casos[] = {
        {acepta(45, "B2", "N1", "Q-9"), R::SinCotizacion},
        {acepta(99, "B2", "N1", "Q-1"), R::SinRequisicion},
        {acepta(45, "C3", "N1", "Q-1"), R::SinCotizacion},
    };
    for (const Caso& k : casos) EXPECT_EQ(store().Acepta(k.a, QStringLiteral("ana"), ahora()), k.esperado);
    cotizacion("C3", "N1", "Q-1", 100, 2);
    // Once C3 has a quotation, the missing line in 45 shows as SinLinea.
    EXPECT_EQ(store().Acepta(acepta(45, "C3", "N1", "Q-1"), QStringLiteral("ana"), ahora()), R::SinLinea);
    // None of the refused calls touched B2 or wrote a compared row.
    EXPECT_EQ(linea(45, "B2"), QStringLiteral("AU::0::"));
    EXPECT_EQ(cuenta("RQCotizaciones"), 0);
}

TEST_F(ColocacionesStoreTest, AnularYReversarSoloDesdeSuEstado) {
    // The third field sets each line's state. C3 starts in IN, outside the states the operations
    // act on.
    rq({.numero = 45, .lineas = {{"A1", 6, "AU"}, {"B2", 3, "AU"}, {"C3", 4, "IN"}}});
    cotizacion("B2", "N1", "Q-1", 70, 2);
    cotizacion("B2", "N2", "Q-2", 75, 2);
    ASSERT_EQ(store().Acepta(acepta(45, "B2", "N1", "Q-1", {{"N1", "Q-1"}, {"N2", "Q-2"}}),
                             QStringLiteral("ana"), ahora()),
              R::Hecho);
    // Annulling moves an authorised line to AN.
    EXPECT_EQ(store().Anula(45, QStringLiteral("A1")), R::Hecho);
    EXPECT_EQ(linea(45, "A1"), QStringLiteral("AN::0::"));
    // Annulling again finds AN, and annulling C3 finds IN. Both are refused as Cambiada rather
    // than SinLinea.
    EXPECT_EQ(store().Anula(45, QStringLiteral("A1")), R::Cambiada);
    EXPECT_EQ(store().Anula(45, QStringLiteral("C3")), R::Cambiada);
    EXPECT_EQ(store().Anula(45, QStringLiteral("ZZ")), R::SinLinea);

    // Reversal takes the accepted B2 from CO back to AU. It clears supplier, value and quotation
    // and deletes its compared rows, but keeps AutorizoCompra.
    EXPECT_EQ(store().Reversa(45, QStringLiteral("B2")), R::Hecho);
    // Who accepted it stays.
    EXPECT_EQ(linea(45, "B2"), QStringLiteral("AU::0::ana"));
    EXPECT_TRUE(comparadas(45, "B2").isEmpty());
    EXPECT_EQ(store().Reversa(45, QStringLiteral("B2")), R::Cambiada);
    // An unknown requisition is reported before any line is looked at.
    EXPECT_EQ(store().Reversa(99, QStringLiteral("B2")), R::SinRequisicion);
}

// Fixture for creating purchase orders from accepted lines.
class OrdenTest : public ColocacionesStoreTest {
  protected:
    // Lines accepted from N1's quotation Q-1 for A1 with bands 1-9 at 5 %
    // and 10-100 at 10 %.
    void SetUp() override {
        ColocacionesStoreTest::SetUp();
        if (HasFatalFailure()) return;
        // The activity type is cleared so A1 accepts with one supplier, N1, without the bidder
        // rule.
        db().ejecuta(QStringLiteral("UPDATE Catalogo SET TipoActividad = NULL"));
        // Two discounts make two detail rows, IdxId 0 and 1. Their bands are set just below.
        cotizacion("A1", "N1", "Q-1", 1000, 3, {5, 10});
        db().ejecuta(QStringLiteral("UPDATE CotizacionesDetalle SET Minimo = 1, Maximo = 9 WHERE IdxId = 0"));
        db().ejecuta(
            QStringLiteral("UPDATE CotizacionesDetalle SET Minimo = 10, Maximo = 100 WHERE IdxId = 1"));
        // B2 gets one band at 0 %, which is inserted after the band updates above.
        cotizacion("B2", "N1", "Q-2", 2000, 3, {0});
    }
    // This helper always accepts from N1 and asserts Hecho, so an order test starts only from
    // lines in CO.
    void acepta(qint64 n, const char* item, const char* numero) {
        ASSERT_EQ(store().Acepta(ColocacionesStoreTest::acepta(n, item, "N1", numero), QStringLiteral("ana"),
                                 ahora()),
                  R::Hecho);
    }
    // This header names supplier N1, freight 1500 and a required date 15 days out, all of which
    // are read back from Compras.
    EncabezadoOrden encabezado() {
        EncabezadoOrden e;
        e.proveedor = QStringLiteral("N1");
        e.destino = QStringLiteral("D7");
        e.fechaRequerida = QDateTime(hoy().addDays(15), QTime(0, 0));
        e.valorFlete = 1500;
        e.cotizacion = QStringLiteral("Q-1");
        e.formaPago = QStringLiteral("CREDITO");
        e.tipoCompra = QStringLiteral("NACIONAL");
        return e;
    }
    // "IdxId:CodigoItem:Requisicion:CantidadPedida:Descuentos:Valor:ValorSegundaMoneda" of each line.
    QStringList lineasOrden(qint64 numero) {
        // Each row gives ten fields. CodigoIva, Moneda and Estado follow ValorSegundaMoneda, as in
        // "0:A1:45:6:10:1000:1000:I19:COP:IN".
        QStringList out;
        for (const QVariantList& f : db().filas(
                 QStringLiteral(
                     "SELECT IdxId, CodigoItem, Requisicion, CantidadPedida, Descuentos, Valor,"
                     " ValorSegundaMoneda, CodigoIva, Moneda, Estado FROM ComprasDetalle WHERE NumeroDoc = ?"
                     " ORDER BY IdxId"),
                 {numero})) {
            QStringList c;
            for (const QVariant& v : f)
                c << (v.typeId() == QMetaType::Double ? TextoNumero(v.toDouble()) : v.toString().trimmed());
            out << c.join(QLatin1Char(':'));
        }
        return out;
    }
    QString estadoRq(qint64 n) {
        return db()
            .valor(QStringLiteral("SELECT Estado FROM Requisiciones WHERE NumeroDoc = ?"), {n})
            .toString();
    }
};

TEST_F(OrdenTest, LaBandaSeEligePorLoPedidoDelItemDesdeLaFila) {
    rq({.numero = 45, .lineas = {{"A1", 6}, {"B2", 1}}});
    rq({.numero = 46, .lineas = {{"A1", 5}, {"C3", 1, "AU"}}});
    acepta(45, "A1", "Q-1");
    acepta(45, "B2", "Q-2");
    acepta(46, "A1", "Q-1");
    // These rows come from two requisitions. A1 appears twice, in 45 and in 46.
    const OrdenCreada o = store().CreaOrden(encabezado(),
                                            {{QStringLiteral("A1"), 6, 45, QStringLiteral("Q-1")},
                                             {QStringLiteral("A1"), 5, 46, QStringLiteral("Q-1")},
                                             {QStringLiteral("B2"), 1, 45, QStringLiteral("Q-2")}},
                                            QStringLiteral("ana"), ahora());
    ASSERT_EQ(o.resultado, R::Hecho);
    ASSERT_GT(o.numero, 0);
    EXPECT_EQ(o.lineas, 3);
    EXPECT_TRUE(o.avisos.isEmpty()) << o.avisos.join(QLatin1Char('|')).toStdString();
    // The discounts fit a band chosen by the item's quantity from this row to the end of the list.
    // Row 0 sees 6+5=11, which falls in 10-100, giving 10. Row 1 sees 5, which falls in 1-9,
    // giving 5. Lines are numbered from 0 in list order.
    EXPECT_EQ(lineasOrden(o.numero),
              (QStringList{"0:A1:45:6:10:1000:1000:I19:COP:IN", "1:A1:46:5:5:1000:1000:I19:COP:IN",
                           "2:B2:45:1:0:2000:2000:I19:COP:IN"}));
    const QVariantList h =
        db().filas(QStringLiteral("SELECT Proveedor, Destino, Estado, Compranacional, ProcesadoIR,"
                                  " Autorizado, Usuario, ValorFleteProveedor, FechaRequerida"
                                  " FROM Compras WHERE NumeroDoc = ?"),
                   {o.numero})
            .value(0);
    ASSERT_EQ(h.size(), 9);
    EXPECT_EQ(h[0].toString(), QStringLiteral("N1"));
    EXPECT_EQ(h[1].toString(), QStringLiteral("D7"));
    EXPECT_EQ(h[2].toString(), QStringLiteral("IN"));
    // NACIONAL sets Compranacional to 1. The order starts in IN, neither processed nor authorised.
    EXPECT_EQ(h[3].toInt(), 1);
    EXPECT_EQ(h[4].toInt(), 0);
    EXPECT_EQ(h[5].toInt(), 0);
    EXPECT_EQ(h[6].toString(), QStringLiteral("ana"));
    EXPECT_DOUBLE_EQ(h[7].toDouble(), 1500);
    EXPECT_EQ(leeFecha(h[8]), QDateTime(hoy().addDays(15), QTime(0, 0)));
    // Requisition 45 is whole; 46 keeps a line authorised and its state.
    EXPECT_EQ(linea(45, "A1").left(3), QStringLiteral("AC:"));
    EXPECT_EQ(linea(46, "A1").left(3), QStringLiteral("AC:"));
    EXPECT_EQ(estadoRq(45), QStringLiteral("AC"));
    EXPECT_EQ(estadoRq(46), QStringLiteral("AU"));
}

TEST_F(OrdenTest, UnaCotizacionBorradaSaltaLaFila) {
    rq({.numero = 45, .lineas = {{"A1", 6}, {"B2", 1}, {"C3", 2}}});
    acepta(45, "A1", "Q-1");
    acepta(45, "B2", "Q-2");
    // An empty discount list gives C3 a 0 discount in the order.
    cotizacion("C3", "N1", "Q-3", 10, 3, {});
    acepta(45, "C3", "Q-3");
    // B2's quotation disappears after acceptance, so its row has nothing to price.
    db().ejecuta(QStringLiteral("DELETE FROM Cotizaciones WHERE CodigoItem = 'B2'"));
    const OrdenCreada o = store().CreaOrden(encabezado(),
                                            {{QStringLiteral("A1"), 6, 45, QStringLiteral("Q-1")},
                                             {QStringLiteral("B2"), 1, 45, QStringLiteral("Q-2")},
                                             {QStringLiteral("C3"), 2, 45, QStringLiteral("Q-3")}},
                                            QStringLiteral("ana"), ahora());
    ASSERT_EQ(o.resultado, R::Hecho);
    // The skipped row adds these two notices in this order, and the order is still made.
    EXPECT_EQ(o.avisos, (QStringList{"No se encontro la Cotizacion",
                                     "No se encuentra los detalles de las Cotizaciones"}));
    // The remaining rows are numbered with no gap: C3 takes IdxId 1.
    EXPECT_EQ(lineasOrden(o.numero),
              (QStringList{"0:A1:45:6:5:1000:1000:I19:COP:IN", "1:C3:45:2:0:10:10:I19:COP:IN"}));
    // The skipped line stays in purchasing; the requisition is not whole.
    EXPECT_EQ(linea(45, "B2").left(3), QStringLiteral("CO:"));
    EXPECT_EQ(estadoRq(45), QStringLiteral("AU"));
}

TEST_F(OrdenTest, UnaLineaMovidaNoDejaNadaEscrito) {
    rq({.numero = 45, .lineas = {{"A1", 6}, {"B2", 1}}});
    rq({.numero = 46, .lineas = {{"A1", 5}}});
    acepta(45, "A1", "Q-1");
    acepta(45, "B2", "Q-2");
    acepta(46, "A1", "Q-1");
    // The third row's line was reversed by another workstation after the
    // list was made: the first two lines are written before it is met.
    ASSERT_EQ(store().Reversa(46, QStringLiteral("A1")), R::Hecho);
    const OrdenCreada o = store().CreaOrden(encabezado(),
                                            {{QStringLiteral("A1"), 6, 45, QStringLiteral("Q-1")},
                                             {QStringLiteral("B2"), 1, 45, QStringLiteral("Q-2")},
                                             {QStringLiteral("A1"), 5, 46, QStringLiteral("Q-1")}},
                                            QStringLiteral("ana"), ahora());
    // The result names the requisition and item where the order stopped, and the rows written for
    // the first two lines are not kept.
    EXPECT_EQ(o.resultado, R::Cambiada);
    EXPECT_EQ(o.requisicion, 46);
    EXPECT_EQ(o.item, QStringLiteral("A1"));
    EXPECT_EQ(cuenta("Compras"), 0);
    EXPECT_EQ(cuenta("ComprasDetalle"), 0);
    // The earlier lines stay CO and the header stays AU.
    EXPECT_EQ(linea(45, "A1").left(3), QStringLiteral("CO:"));
    EXPECT_EQ(estadoRq(45), QStringLiteral("AU"));
}

TEST_F(OrdenTest, SinFilasConCotizacionNoSeEscribeNada) {
    rq({.numero = 45, .lineas = {{"A1", 6}}});
    acepta(45, "A1", "Q-1");
    // An empty list, and a list whose only row names a quotation that is not on file (Q-9), both
    // end as SinFilas with no order number.
    for (const QList<FilaOrden>& filas :
         {QList<FilaOrden>{}, QList<FilaOrden>{{QStringLiteral("A1"), 6, 45, QStringLiteral("Q-9")}}}) {
        const OrdenCreada o = store().CreaOrden(encabezado(), filas, QStringLiteral("ana"), ahora());
        EXPECT_EQ(o.resultado, R::SinFilas);
        EXPECT_EQ(o.numero, 0);
    }
    EXPECT_EQ(cuenta("Compras"), 0);
}

// Two buyers accept one line at once: one acceptance, one set of compared
// quotations, as if one had come after the other.
TEST_F(ColocacionesStoreTest, DosCompradoresAceptanLaMismaLinea) {
    // Each side is given its own Db by Concurrencia and calls Acepta on the same line.
    Concurrencia con(2, db());
    QList<R> resultados;
    const auto lado = [&](const char* nombre, const char* nit, const char* numero) {
        // The names and quotation are captured by value for the side's later run. The shared
        // result list is captured by reference and gets one entry per finished call.
        return Lado{QString::fromLatin1(nombre), [=, &resultados](Db& d) {
                        resultados << ColocacionesStore(d).Acepta(
                            {45,
                             QStringLiteral("B2"),
                             QString::fromLatin1(nit),
                             QString::fromLatin1(numero),
                             {{QStringLiteral("N1"), QStringLiteral("Q-1")},
                              {QStringLiteral("N2"), QStringLiteral("Q-2")}}},
                            QString::fromLatin1(nombre), QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
                    }};
    };
    // Both sides run under read committed. The first lambda resets the rows before a run, and the
    // second checks the outcome using which side went first.
    DosOrdenes(
        con, lado("ana", "N1", "Q-1"), lado("luis", "N2", "Q-2"), Aislamiento::LecturaConfirmada,
        [&] {
            // Results from a previous run are dropped so the check sees only this run's two.
            resultados.clear();
            db().ejecutaScript(
                QStringLiteral("DELETE FROM RQCotizaciones; DELETE FROM RequisicionesDetalle;"
                               " DELETE FROM Requisiciones; DELETE FROM CotizacionesDetalle;"
                               " DELETE FROM Cotizaciones;"));
            rq({.numero = 45, .lineas = {{"B2", 6}}});
            cotizacion("B2", "N1", "Q-1", 100, 2);
            // Both quotations are live, so either buyer's acceptance is valid on its own.
            cotizacion("B2", "N2", "Q-2", 90, 2);
        },
        [&](const Orden& o) {
            EXPECT_TRUE(o.errorA.isEmpty()) << o.errorA.toStdString();
            EXPECT_TRUE(o.errorB.isEmpty()) << o.errorB.toStdString();
            // The serial replay: the first accepts, the second finds the line taken.
            EXPECT_EQ(resultados, (QList<R>{R::Hecho, R::Cambiada}));
            // The line carries the first side's values: ana's N1 at 100 or luis's N2 at 90.
            const QString primero =
                o.aPrimero ? QStringLiteral("CO:N1:100:Q-1:ana") : QStringLiteral("CO:N2:90:Q-2:luis");
            EXPECT_EQ(linea(45, "B2"), primero);
            // There are exactly two compared rows, so the refused side added none.
            EXPECT_EQ(comparadas(45, "B2").size(), 2);
        });
}

// Two buyers with one line in their lists press "Procesar" at once: one
// order holds it, the other writes nothing.
TEST_F(OrdenTest, DosCompradoresProcesanLaMismaLinea) {
    Concurrencia con(2, db());
    QList<OrdenCreada> ordenes;
    // `this` is captured so encabezado() can build each side's header.
    const auto lado = [&](const char* nombre, QList<FilaOrden> filas) {
        return Lado{QString::fromLatin1(nombre), [=, &ordenes, this](Db& d) {
                        ordenes << ColocacionesStore(d).CreaOrden(
                            encabezado(), filas, QString::fromLatin1(nombre),
                            QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
                    }};
    };
    // Ana orders A1 alone. Luis orders B2 and then A1, so his clash comes on his second row.
    DosOrdenes(
        con, lado("ana", {{QStringLiteral("A1"), 6, 45, QStringLiteral("Q-1")}}),
        lado("luis", {{QStringLiteral("B2"), 1, 45, QStringLiteral("Q-2")},
                      {QStringLiteral("A1"), 6, 45, QStringLiteral("Q-1")}}),
        Aislamiento::LecturaConfirmada,
        [&] {
            ordenes.clear();
            db().ejecutaScript(
                QStringLiteral("DELETE FROM ComprasDetalle; DELETE FROM Compras; DELETE FROM RQCotizaciones;"
                               " DELETE FROM RequisicionesDetalle; DELETE FROM Requisiciones;"));
            rq({.numero = 45, .lineas = {{"A1", 6}, {"B2", 1}}});
            // Both lines are accepted before each run, so each side's rows start in CO.
            acepta(45, "A1", "Q-1");
            acepta(45, "B2", "Q-2");
        },
        [&](const Orden& o) {
            // The first commits; the refused one's transaction is rolled back whole.
            const QString& primero = o.aPrimero ? o.errorA : o.errorB;
            EXPECT_TRUE(primero.isEmpty()) << primero.toStdString();
            ASSERT_EQ(ordenes.size(), 2);
            // The entries follow the order the calls finished: the committed order first, the
            // refused one second.
            EXPECT_EQ(ordenes[0].resultado, R::Hecho);
            EXPECT_EQ(ordenes[1].resultado, R::Cambiada);
            // Only one Compras header survives, so the refused order left no header.
            EXPECT_EQ(cuenta("Compras"), 1);
            // The serial replay: A1 is in the first order only; B2, in the
            // refused one, is still in purchasing.
            EXPECT_EQ(
                db().valor(QStringLiteral("SELECT COUNT(*) FROM ComprasDetalle WHERE CodigoItem = 'A1'"))
                    .toInt(),
                1);
            EXPECT_EQ(linea(45, "A1").left(3), QStringLiteral("AC:"));
            // If ana went first, luis's whole order was refused and B2 is still CO. If luis went
            // first, his order took both lines.
            EXPECT_EQ(linea(45, "B2").left(3), o.aPrimero ? QStringLiteral("CO:") : QStringLiteral("AC:"));
        });
}

}  // namespace
