// The reception variant of the weighted average cost posting, without
// windows: each case a reception of one order in state "RE", the stock before
// it from posted adjustments, and what the posting writes or refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "reception/RecepcionStore.h"
#include "stock/Existencias.h"
#include "stock/Posteo.h"
#include "support/BaseDatosPrueba.h"
#include "support/Documentos.h"

using namespace korva;
using korva::prueba::Documentos;
using korva::prueba::F;
using korva::prueba::PruebaBD;

namespace {

// Checks Posteo's reception posting against a table of cases and against a set of refusals. Saldo
// gives an item its opening stock through a posted adjustment. Recepcion writes a received order,
// its reception 'F1' and one extra order line that is not received. Postea posts the reception as
// 'ana' at kPosteo, and the tests read back the stored costs and states. kAntes dates the opening
// stock before the arrival kLlegada, which comes before kPosteo.
const QDateTime kAntes = F("2026-01-05 08:00:00");
const QDateTime kLlegada = F("2026-02-01 08:00:00");
const QDateTime kPosteo = F("2026-02-03 10:00:00");

// One reception line: quantity q, unit value v, discount d and VAT code; the two-line case's
// expected costs fit d as a percent off the line's value.
struct LineaCaso {
    const char* item;
    double q, v, d = 0;
    const char* iva = "16";
};
// Opening stock s at unit cost c; a negative s becomes a 'C' adjustment.
struct SaldoCaso {
    const char* item;
    double s, c;
};
// fp, ft and o go into the reception's supplier freight, third-party freight and other costs;
// ivaEnCosto sets Parametros.IvaEnCostoItem for the case.
struct Caso {
    const char* nombre;
    bool ivaEnCosto;
    double fp, ft, o;
    std::vector<SaldoCaso> saldos;
    std::vector<LineaCaso> lineas;
    std::vector<double> costos;  // per line; NAN: not posted
};

const std::vector<Caso> kCasos = {
    {"one line, freight and other costs", false, 20, 0, 10, {{"A", 10, 5}}, {{"A", 10, 6}}, {7.00}},
    {"VAT 16 % in the item cost", true, 20, 0, 10, {{"A", 10, 5}}, {{"A", 10, 6}}, {7.48}},
    {"two lines share the freights by value",
     false,
     14,
     10,
     0,
     {{"A", 0, 0}, {"B", 5, 7}},
     {{"A", 10, 6}, {"B", 5, 8, 10}},
     {7.50, 8.00}},
    {"freight 10 with other costs -10 spreads nothing",
     false,
     10,
     0,
     -10,
     {{"A", 10, 5}},
     {{"A", 10, 6}},
     {5.5}},
    {"no freight: (S x C + L) / (S + Q)", false, 0, 0, 0, {{"A", 10, 5}}, {{"A", 10, 6}}, {5.5}},
    {"a line of quantity 0 is not posted",
     false,
     20,
     0,
     0,
     {{"A", 10, 5}, {"B", 0, 0}},
     {{"A", 10, 6}, {"B", 0, 9}},
     {6.5, NAN}},
    {"lines without value share by quantity",
     false,
     40,
     0,
     0,
     {{"A", 10, 5}, {"B", 0, 0}},
     {{"A", 10, 0}, {"B", 30, 0}},
     {3.0, 1.0}},
    {"stock that cancels the quantity: the line's own cost",
     false,
     20,
     0,
     0,
     {{"A", -10, 5}},
     {{"A", 10, 6}},
     {8.0}},
    {"a negative stock goes into the formula", false, 0, 0, 0, {{"A", -5, 5}}, {{"A", 10, 6}}, {7.0}},
};

class PosteoRecepcionTest : public PruebaBD {
  protected:
    // After a fatal failure in the base setup nothing more is set up; otherwise it adds warehouse
    // 01, VAT codes '16' at 16 and '0' at 0, and supplier '900' that the orders name.
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        doc = std::make_unique<Documentos>(db());
        doc->Bodega(QStringLiteral("01"));
        ej(QStringLiteral("INSERT INTO Iva (CodigoIva, Porcentaje) VALUES ('16', 16), ('0', 0)"));
        ej(QStringLiteral("INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('900', 'PROVEEDOR')"));
    }
    void ej(const QString& sql, const QVariantList& v = {}) { db().ejecuta(sql, v); }

    // Item `item` with stock `s` at cost `c` in warehouse 01 from one posted adjustment.
    void Saldo(const QString& item, double s, double c) {
        doc->Item(item);
        doc->Existencia(item, QStringLiteral("01"));
        // Zero stock only creates the item and its stock row, with no adjustment.
        if (s == 0) return;
        // Adjustment numbers start at 501 and rise with each call, so opening adjustments of
        // different cases never share a number.
        const int n = ++previos;
        doc->Ajuste(n, QStringLiteral("AC"), kAntes);
        // A positive stock becomes a 'D' line and a negative one a 'C' line of its absolute
        // quantity.
        doc->LineaAjuste(n, 0, s > 0 ? QStringLiteral("D") : QStringLiteral("C"), item, QStringLiteral("01"),
                         std::fabs(s), c);
    }
    // Order `orden` with one line per reception line and one more not
    // received, and its reception "F1" in "RE"; items named `prefijo` + item.
    void Recepcion(const Caso& k, int orden = 7, const QString& prefijo = {}) {
        // The VAT flag is one setting for the whole database, so every call sets it for its own
        // case.
        ej(QStringLiteral("UPDATE Parametros SET IvaEnCostoItem = ?"), {k.ivaEnCosto ? 1 : 0});
        ej(QStringLiteral(
               "INSERT INTO Compras (NumeroDoc, Proveedor, Estado, Autorizado) VALUES (?, '900', 'RE', 1)"),
           {orden});
        ej(QStringLiteral(
               "INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado, ValorFleteProveedor, "
               "ValorFleteTerceros, Otros) VALUES (?, 'F1', ?, 'RE', ?, ?, ?)"),
           {orden, kLlegada, k.fp, k.ft, k.o});
        // Each order line takes the IdxId of its reception line, and IdxIdCompra records it, so
        // each reception line points at its order line.
        int i = 0;
        for (const LineaCaso& l : k.lineas) {
            ej(QStringLiteral(
                   "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, CantidadPedida, "
                   "Estado) VALUES (?, ?, ?, '01', 50, 'RE')"),
               {orden, i, prefijo + QString::fromLatin1(l.item)});
            ej(QStringLiteral(
                   "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
                   "CantidadPedida, CantidadRecibida, Valor, Descuentos, CodigoIva, Estado, IdxIdCompra) "
                   "VALUES (?, 'F1', ?, ?, '01', 50, ?, ?, ?, ?, 'RE', ?)"),
               {orden, i, prefijo + QString::fromLatin1(l.item), l.q, l.v, l.d, QString::fromLatin1(l.iva),
                i});
            ++i;
        }
        // The extra order line 'Z' at the next IdxId has no reception line; the tests expect it to
        // keep 'RE'.
        ej(QStringLiteral(
               "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, CantidadPedida, Estado) "
               "VALUES (?, ?, 'Z', '01', 50, 'RE')"),
           {orden, i});
    }
    // Returns the lines the posting reports, posted or not.
    QList<Posteo::Linea> Postea(int orden = 7) {
        return Posteo(db(), Posteo::Recepciones())
            .postea(orden, QStringLiteral("F1"), QStringLiteral("ana"), kPosteo);
    }
    // Trims the value read, so padded text columns compare equal to plain literals.
    QString Valor(const QString& sql, const QVariantList& v = {}) {
        return db().valor(sql, v).toString().trimmed();
    }
    // Binds orden as the query's only value and returns the first column, trimmed.
    QStringList Columna(const QString& sql, int orden) {
        QStringList r;
        for (const QVariantList& f : db().filas(sql, {orden})) r << f[0].toString().trimmed();
        return r;
    }

    std::unique_ptr<Documentos> doc;
    int previos = 500;
};

TEST_F(PosteoRecepcionTest, CostsEachReceivedLineAndClosesTheOrder) {
    // Orders start at 11 and item codes carry the order number as prefix, so the cases share the
    // database without sharing items.
    int orden = 10;
    for (const Caso& k : kCasos) {
        SCOPED_TRACE(k.nombre);
        // Each case on an order and items of its own.
        ++orden;
        const QString p = QString::number(orden);
        for (const SaldoCaso& s : k.saldos) Saldo(p + QString::fromLatin1(s.item), s.s, s.c);
        Recepcion(k, orden, p);
        const auto lineas = Postea(orden);
        // The posting must report one entry per reception line, including lines it does not post.
        ASSERT_EQ(lineas.size(), int(k.costos.size()));
        const QList<QVariantList> guardadas = db().filas(
            QStringLiteral("SELECT CostoSegundaMoneda, Estado FROM RecepcionesDetalle WHERE NumeroDoc = ? "
                           "ORDER BY IdxId"),
            {orden});
        for (size_t i = 0; i < k.costos.size(); ++i) {
            SCOPED_TRACE(i);
            // NAN marks a line left unposted: its flag false, its cost 0 and its state still 'RE'.
            if (std::isnan(k.costos[i])) {
                EXPECT_FALSE(lineas[int(i)].posteada);
                EXPECT_DOUBLE_EQ(guardadas[int(i)][0].toDouble(), 0);
                EXPECT_EQ(guardadas[int(i)][1].toString().trimmed(), QStringLiteral("RE"));
            } else {
                EXPECT_NEAR(guardadas[int(i)][0].toDouble(), k.costos[i], 1e-5);
                EXPECT_EQ(guardadas[int(i)][1].toString().trimmed(), QStringLiteral("AC"));
            }
        }
        // The reception header goes 'AC' with the posting user and the posting time.
        EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Recepciones WHERE NumeroDoc = ?"), {orden}),
                  QStringLiteral("AC"));
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT UsuarioAutorizo FROM Recepciones WHERE NumeroDoc = ?"), {orden}),
            QStringLiteral("ana"));
        EXPECT_EQ(leeFecha(db().valor(
                      QStringLiteral("SELECT FechaAutorizo FROM Recepciones WHERE NumeroDoc = ?"), {orden})),
                  kPosteo);
        EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Compras WHERE NumeroDoc = ?"), {orden}),
                  QStringLiteral("AC"));
        // Every order line the reception shows goes "AC", received or not;
        // the one it does not show keeps its state.
        QStringList estados(int(k.lineas.size()), QStringLiteral("AC"));
        estados << QStringLiteral("RE");
        EXPECT_EQ(
            Columna(QStringLiteral("SELECT Estado FROM ComprasDetalle WHERE NumeroDoc = ? ORDER BY IdxId"),
                    orden),
            estados);
    }
}

// From its arrival on the reception counts in stock and gives the item's cost.
TEST_F(PosteoRecepcionTest, CountsFromItsArrival) {
    // Opening stock of A is 10; after posting, the stock rises at kLlegada and not at kPosteo, so
    // a minute earlier it reads 10 and at kLlegada 20.
    Saldo(QStringLiteral("A"), 10, 5);
    Recepcion(kCasos[0]);
    Postea();
    EXPECT_DOUBLE_EQ(ExistenciaFecha(db(), QStringLiteral("A"), QStringLiteral("01"), kLlegada.addSecs(-60)),
                     10);
    EXPECT_DOUBLE_EQ(ExistenciaFecha(db(), QStringLiteral("A"), QStringLiteral("01"), kLlegada), 20);
    EXPECT_NEAR(db().valor(QStringLiteral("SELECT CostoItem('A', '01', ?)"), {kPosteo}).toDouble(), 7.0,
                1e-5);
}

// A missing VAT rate, a missing item or no lines at all: the message, and
// nothing written; the reception stays "RE".
TEST_F(PosteoRecepcionTest, RefusesWholeBeforeWritingAnything) {
    struct Rechazo {
        const char* nombre;
        std::function<void()> prepara;
        QString texto;
    };
    const std::vector<Rechazo> rechazos = {
        {"VAT code without rate",
         [this] { ej(QStringLiteral("UPDATE RecepcionesDetalle SET CodigoIva = '19' WHERE IdxId = 1")); },
         QStringLiteral("No se localizo el IVA ==> 19 Para Calculo de Fletes")},
        {"item not in the catalogue",
         [this] { ej(QStringLiteral("UPDATE RecepcionesDetalle SET CodigoItem = 'Q9' WHERE IdxId = 1")); },
         QStringLiteral("Error de busqueda, no se localizo el Item para actualizacion ==>Q9")},
        {"no lines", [this] { ej(QStringLiteral("DELETE FROM RecepcionesDetalle")); },
         QStringLiteral("La recepcion no tiene lineas grabadas, Verifique")},
    };
    // A has 10 at 5 and B has no stock, so each refusal comes from the change made in prepara
    // alone.
    Saldo(QStringLiteral("A"), 10, 5);
    Saldo(QStringLiteral("B"), 0, 0);
    for (const Rechazo& r : rechazos) {
        SCOPED_TRACE(r.nombre);
        // The order and reception tables are wiped and rebuilt from kCasos[2], so one refusal's
        // change does not carry into the next.
        db().ejecuta(QStringLiteral("DELETE FROM Compras"));
        db().ejecuta(QStringLiteral("DELETE FROM ComprasDetalle"));
        db().ejecuta(QStringLiteral("DELETE FROM Recepciones"));
        db().ejecuta(QStringLiteral("DELETE FROM RecepcionesDetalle"));
        Recepcion(kCasos[2]);
        // Each change touches line IdxId 1 (item B) or all lines: code '19' has no row in Iva, Q9
        // is not catalogued, or no lines remain.
        r.prepara();
        // A posting that returns counts as a failure; the PosteoRechazado it throws must carry the
        // exact message.
        try {
            Postea();
            ADD_FAILURE() << "posted";
        } catch (const PosteoRechazado& e) {
            EXPECT_EQ(e.texto, r.texto);
        }
        // After the refusal no line has changed state or got a cost, and the header, the order and
        // every order line remain 'RE'.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RecepcionesDetalle WHERE Estado <> 'RE'")),
                  QStringLiteral("0"));
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT COUNT(*) FROM RecepcionesDetalle WHERE CostoSegundaMoneda <> 0")),
            QStringLiteral("0"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Recepciones")), QStringLiteral("RE"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Compras")), QStringLiteral("RE"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ComprasDetalle WHERE Estado = 'AC'")),
                  QStringLiteral("0"));
    }
}

// The order line a reception line stands for: the one it recorded, or, on a
// line stored before lines recorded theirs, the order line at its position.
TEST_F(PosteoRecepcionTest, EveryOrderLineTheReceptionStandsForGoesPostedAlsoOnOlderLines) {
    struct Lineas {
        const char* nombre;
        QVariant primera, segunda;  // IdxIdCompra of the lines at positions 0 and 1
        QStringList estados;        // the order's lines 0, 1 and 2 after posting
    };
    const std::vector<Lineas> casos = {
        {"recorded", 0, 1, {"AC", "AC", "RE"}},
        {"stored before lines recorded their order line", QVariant(), QVariant(), {"AC", "AC", "RE"}},
        {"one recorded, one older", 1, QVariant(), {"RE", "AC", "RE"}},
    };
    int orden = 40;
    for (const Lineas& c : casos) {
        SCOPED_TRACE(c.nombre);
        ++orden;
        const QString p = QString::number(orden);
        Saldo(p + QStringLiteral("A"), 10, 5);
        Saldo(p + QStringLiteral("B"), 5, 7);
        Recepcion(kCasos[2], orden, p);
        // A null QVariant writes NULL into IdxIdCompra, the state of a line stored before lines
        // recorded their order line.
        ej(QStringLiteral("UPDATE RecepcionesDetalle SET IdxIdCompra = ? WHERE NumeroDoc = ? AND IdxId = 0"),
           {c.primera, orden});
        ej(QStringLiteral("UPDATE RecepcionesDetalle SET IdxIdCompra = ? WHERE NumeroDoc = ? AND IdxId = 1"),
           {c.segunda, orden});
        Postea(orden);
        EXPECT_EQ(
            Columna(QStringLiteral("SELECT Estado FROM ComprasDetalle WHERE NumeroDoc = ? ORDER BY IdxId"),
                    orden),
            c.estados);
    }
}

// Only from "RE": a posted reception is not posted again.
TEST_F(PosteoRecepcionTest, PostsOnlyAReceivedReception) {
    Saldo(QStringLiteral("A"), 10, 5);
    Recepcion(kCasos[0]);
    Postea();
    // The second posting throws EstadoDistinto, and the first posting's cost of 7.00 stays as it
    // was.
    EXPECT_THROW(Postea(), EstadoDistinto);
    EXPECT_NEAR(db().valor(QStringLiteral("SELECT CostoSegundaMoneda FROM RecepcionesDetalle")).toDouble(),
                7.0, 1e-5);
}

}  // namespace
