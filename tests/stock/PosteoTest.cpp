// The weighted average cost posting, without windows: every variant on a
// stored document, the stock before it set up from posted documents.
#include <gtest/gtest.h>

#include "stock/Existencias.h"
#include "stock/Posteo.h"
#include "support/BaseDatosPrueba.h"
#include "support/Documentos.h"

using namespace korva;
using korva::prueba::Documentos;
using korva::prueba::F;
using korva::prueba::PruebaBD;

namespace {

// kAntes falls a month before kDoc, so every adjustment that Saldo writes already counts as stock
// when a document dated kDoc is posted.
const QDateTime kAntes = F("2025-01-01 08:00:00");
const QDateTime kDoc = F("2025-02-01 08:00:00");

class PosteoTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        // doc is created only after the base SetUp has passed, and warehouses 01 and 02 exist
        // before any test writes lines for them.
        doc = std::make_unique<Documentos>(db());
        for (const char* b : {"01", "02"}) doc->Bodega(QString::fromLatin1(b));
    }

    // Item `item` with stock `s` at cost `c` in warehouse `bodega`, from one
    // posted adjustment dated before the documents posted here.
    void Saldo(const QString& item, const QString& bodega, double s, double c) {
        // The item and its Existencias row are written even for a zero balance, so the pair has a
        // row but no stock, as B has in the worked example.
        doc->Item(item);
        doc->Existencia(item, bodega);
        if (s == 0 && c == 0) return;
        // Numbers start at 501 because previos starts at 500, so these earlier adjustments never
        // clash with the documents numbered from 1 that the tests post.
        const int n = ++previos;
        doc->Ajuste(n, QStringLiteral("AC"), kAntes);
        // A negative balance becomes an exit line of its absolute value: s = -4 at c = 5 writes
        // "C", 4, 5.
        doc->LineaAjuste(n, 0, s >= 0 ? QStringLiteral("D") : QStringLiteral("C"), item, bodega, std::fabs(s),
                         c);
    }
    // This inserts no ValorSegundaMoneda, so the cost column holds only what the posting writes.
    void LineaAjuste(int numero, int idx, const QString& tipo, const QString& item, const QString& bodega,
                     double q, double v) {
        db().ejecuta(QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, "
                                    "Cantidad, Valor) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {numero, idx, tipo, item, bodega, q, v});
    }
    // Table and column names are placed in the SQL text, and only the document number is bound;
    // rows come back in IdxId order, so index i is line i.
    QList<double> Costos(const QString& tabla, const QString& columna, const QString& numero, qint64 n) {
        QList<double> r;
        Consulta rs = db().consulta(
            QStringLiteral("SELECT %1 AS X FROM %2 WHERE %3 = ? ORDER BY IdxId").arg(columna, tabla, numero),
            {n});
        while (rs.next()) r << rs.numero(QStringLiteral("X"));
        return r;
    }
    QString Estado(const QString& tabla, const QString& numero, qint64 n) {
        return db()
            .valor(QStringLiteral("SELECT Estado FROM %1 WHERE %2 = ?").arg(tabla, numero), {n})
            .toString();
    }

    std::unique_ptr<Documentos> doc;
    // This is the last number Saldo used; it is raised before each adjustment.
    int previos = 500;
};

// The worked example on one pair (S 10, C 5), all lines in one adjustment so
// that each sees the same S, and an entry line on a pair without stock.
TEST_F(PosteoTest, AdjustmentWorkedExample) {
    Saldo(QStringLiteral("A"), QStringLiteral("01"), 10, 5);
    Saldo(QStringLiteral("B"), QStringLiteral("01"), 0, 0);
    // "AU" is the state that the adjustment posting accepts; the next test shows IN, AC and AN
    // refused.
    doc->Ajuste(1, QStringLiteral("AU"), kDoc);
    LineaAjuste(1, 0, QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("01"), 10, 8);
    LineaAjuste(1, 1, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 4, 8);
    LineaAjuste(1, 2, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 4, 20);
    LineaAjuste(1, 3, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("01"), 10, 8);
    LineaAjuste(1, 4, QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("01"), 3, 7);

    Posteo posteo(db(), Posteo::Ajustes());
    const auto lineas = posteo.postea(1);
    ASSERT_EQ(lineas.size(), 5);
    // Every line of one adjustment reports the same stock before it (10) and cost (5), not a
    // balance moved by the earlier lines.
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(lineas[i].saldo, 10) << i;
        EXPECT_DOUBLE_EQ(lineas[i].costoActual, 5) << i;
    }
    const QList<double> esperados{6.5, 3, 5, 0, 7};
    const auto escritos = Costos(QStringLiteral("AjustesDetalle"), QStringLiteral("ValorSegundaMoneda"),
                                 QStringLiteral("Numero"), 1);
    ASSERT_EQ(escritos.size(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(escritos[i], esperados[i], 1e-9) << "line " << i;
    EXPECT_EQ(Estado(QStringLiteral("Ajustes"), QStringLiteral("Numero"), 1), QStringLiteral("AC"));
    // 10 + 10 − 4 − 4 − 10 once the adjustment counts.
    const QDateTime despues = F("2025-03-01 00:00:00");
    EXPECT_DOUBLE_EQ(ExistenciaFecha(QStringLiteral("A"), QStringLiteral("01"), despues), 2);
    EXPECT_DOUBLE_EQ(ExistenciaFecha(QStringLiteral("B"), QStringLiteral("01"), despues), 3);
}

// One case per row: the variant, the stock before, the line, the cost.
struct Caso {
    const char* nombre;
    Posteo::Regla regla;
    double s, c;
    const char* tipo;
    double q, v;
    double costo;
};

TEST_F(PosteoTest, RulesOfEveryVariant) {
    // For example, an entry document gives (10·100 + 5·130)/15 = 110. An exit past the stock (3 −
    // 4 < 0) gives 0. A negative balance taken past 0 gives (−20 + 45)/1 = 25.
    const Caso casos[] = {
        {"exit within stock", Posteo::Regla::Ajuste, 10, 5, "C", 4, 8, 3},
        {"entry with negative stock reaching 0", Posteo::Regla::Ajuste, -4, 5, "D", 3, 9, 0},
        {"entry with negative stock past 0", Posteo::Regla::Ajuste, -4, 5, "D", 5, 9, (-4.0 * 5 + 5 * 9) / 1},
        {"exit above the stock", Posteo::Regla::Ajuste, 3, 5, "C", 4, 8, 0},
        {"lower-case c counts as an entry", Posteo::Regla::Ajuste, 10, 5, "c", 10, 8, 6.5},
        {"entry document", Posteo::Regla::Entrada, 10, 100, "", 5, 130, 110},
        {"entry document, negative stock", Posteo::Regla::Entrada, -4, 100, "", 5, 130, 130},
        {"entry document, quantity 0", Posteo::Regla::Entrada, 10, 100, "", 0, 130, 100},
        {"entry document, no stock and quantity 0", Posteo::Regla::Entrada, 0, 0, "", 0, 130, 0},
        {"transfer", Posteo::Regla::Traslado, 10, 100, "", 5, 130, 110},
        {"transfer, S + Q = 0", Posteo::Regla::Traslado, -5, 100, "", 5, 130, 0},
    };
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ++n;
        // Each case gets its own item I1, I2, … in 02 and its own document number, so no case sees
        // another's stock.
        const QString item = QStringLiteral("I%1").arg(n);
        const QString bodega = QStringLiteral("02");
        Saldo(item, bodega, k.s, k.c);
        Posteo::Documento definicion;
        QString tabla, columna, numero;
        switch (k.regla) {
            case Posteo::Regla::Ajuste:
                definicion = Posteo::Ajustes();
                doc->Ajuste(n, QStringLiteral("AU"), kDoc);
                LineaAjuste(n, 0, QString::fromLatin1(k.tipo), item, bodega, k.q, k.v);
                break;
            case Posteo::Regla::Entrada:
                definicion = Posteo::Entradas();
                // Entry documents and transfers are posted from state "IN" here, unlike
                // adjustments.
                doc->Entrada(n, QStringLiteral("IN"), kDoc);
                db().ejecuta(
                    QStringLiteral("INSERT INTO TrasladosDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, "
                                   "Cantidad, Valor) VALUES (?, 0, ?, ?, ?, ?)"),
                    {n, item, bodega, k.q, k.v});
                break;
            case Posteo::Regla::Traslado:
                definicion = Posteo::Traslados();
                // Transfer lines have no warehouse column; the header names warehouses 01 and 02.
                doc->Traslado(n, QStringLiteral("IN"), kDoc, QStringLiteral("01"), bodega);
                db().ejecuta(
                    QStringLiteral("INSERT INTO TrasBodegaDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, "
                                   "Valor) VALUES (?, 0, ?, ?, ?)"),
                    {n, item, k.q, k.v});
                break;
            case Posteo::Regla::Recepcion:
                // FAIL returns from the whole test.
                FAIL() << "receptions have their own table of cases";
        }
        // The user name given here is the one that Autorizo must hold afterwards.
        Posteo(db(), definicion).postea(n, QStringLiteral("poster"));
        // The definition's table and column names let one read serve every variant.
        const auto escritos = Costos(definicion.lineas, definicion.costo, definicion.numeroLineas, n);
        ASSERT_EQ(escritos.size(), 1);
        EXPECT_NEAR(escritos[0], k.costo, 1e-9);
        EXPECT_EQ(Estado(definicion.encabezado, definicion.numero, n), QStringLiteral("AC"));
    }
    // The entry records who posted it and when.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Autorizo FROM Traslados WHERE NumeroDoc = 6")).toString(),
              QStringLiteral("poster"));
    EXPECT_FALSE(
        db().valor(QStringLiteral("SELECT FechaAutorizo FROM Traslados WHERE NumeroDoc = 6")).isNull());
}

// A posting that finds the document in another state writes nothing.
TEST_F(PosteoTest, OtherStateIsRefusedAndNothingWritten) {
    Saldo(QStringLiteral("A"), QStringLiteral("01"), 10, 5);
    int n = 0;
    // Each state gets a fresh document number, so a refused posting cannot leave traces that the
    // next iteration would read.
    for (const char* estado : {"IN", "AC", "AN"}) {
        SCOPED_TRACE(estado);
        ++n;
        doc->Ajuste(n, QString::fromLatin1(estado), kDoc);
        LineaAjuste(n, 0, QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("01"), 10, 8);
        Posteo posteo(db(), Posteo::Ajustes());
        EXPECT_THROW(posteo.postea(n), EstadoDistinto);
        EXPECT_EQ(Estado(QStringLiteral("Ajustes"), QStringLiteral("Numero"), n),
                  QString::fromLatin1(estado));
        // The single line's cost reads back as 0, so nothing of the posting was written.
        EXPECT_EQ(Costos(QStringLiteral("AjustesDetalle"), QStringLiteral("ValorSegundaMoneda"),
                         QStringLiteral("Numero"), n),
                  QList<double>{0});
    }
}

// A database error half way leaves the document as it was.
TEST_F(PosteoTest, ErrorRollsBackEverything) {
    Saldo(QStringLiteral("A"), QStringLiteral("01"), 10, 5);
    doc->Ajuste(1, QStringLiteral("AU"), kDoc);
    LineaAjuste(1, 0, QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("01"), 10, 8);
    Posteo::Documento roto = Posteo::Ajustes();
    // The column name does not exist, so the posting fails when it writes costs. The header still
    // being "AU" afterwards shows that the state change was undone with the rest.
    roto.costo = QStringLiteral("NoHayTalColumna");
    EXPECT_THROW(Posteo(db(), roto).postea(1), DbError);
    EXPECT_EQ(Estado(QStringLiteral("Ajustes"), QStringLiteral("Numero"), 1), QStringLiteral("AU"));
}

}  // namespace
