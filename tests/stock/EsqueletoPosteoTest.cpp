// The steps every posting takes, through a small variant over the adjustment
// tables: the order of the steps, the figures the rule sees, and that a
// refusal in any step leaves the document as it was.
#include <gtest/gtest.h>

#include <stdexcept>

#include "stock/EsqueletoPosteo.h"
#include "support/BaseDatosPrueba.h"
#include "support/Documentos.h"

using namespace korva;
using korva::prueba::Documentos;
using korva::prueba::F;
using korva::prueba::PruebaBD;

namespace {

const QDateTime kAntes = F("2025-01-01 08:00:00");
const QDateTime kAhora = F("2025-02-01 08:00:00");

// Posts an adjustment "AU" -> "AC", writing 1000 + S on each line's
// second-currency value (what the builder stored there stays below 1000);
// `refusaEn` names the step that refuses.
class PosteoPrueba : public EsqueletoPosteo {
  public:
    PosteoPrueba(Db& db, qint64 numero, QString refusaEn = {})
        : EsqueletoPosteo(db), numero_(numero), refusaEn_(std::move(refusaEn)) {}
    void postea() { corre(kAhora); }

    QStringList pasos;
    QList<QPair<QString, QString>> paresVistos;
    QList<double> saldosVistos, costosVistos;

  private:
    struct Linea {
        int idx;
        QString item, bodega;
    };
    void refusa(const char* paso) {
        if (refusaEn_ == QLatin1String(paso)) throw std::runtime_error(paso);
    }
    void leeLineas() override {
        pasos << QStringLiteral("lineas");
        lineas_.clear();
        Consulta rs = db_.consulta(
            QStringLiteral(
                "SELECT IdxId, Referencia, Bodega FROM AjustesDetalle WHERE Numero = ? ORDER BY IdxId"),
            {numero_});
        while (rs.next()) {
            lineas_.append({rs.entero(QStringLiteral("IdxId")), rs.texto(QStringLiteral("Referencia")),
                            rs.texto(QStringLiteral("Bodega"))});
            agregaPar(lineas_.last().item, lineas_.last().bodega);
        }
    }
    void regla() override {
        pasos << QStringLiteral("regla");
        paresVistos = pares();
        for (const auto& p : pares()) {
            saldosVistos << saldo(p.first, p.second);
            costosVistos << costo(p.first, p.second);
        }
        refusa("regla");
    }
    void escribeLineas() override {
        pasos << QStringLiteral("escribe");
        for (const Linea& l : lineas_)
            db_.ejecuta(
                QStringLiteral(
                    "UPDATE AjustesDetalle SET ValorSegundaMoneda = ? WHERE Numero = ? AND IdxId = ?"),
                {1000 + saldo(l.item, l.bodega), numero_, l.idx});
        refusa("escribe");
    }
    void cambiaEstado() override {
        pasos << QStringLiteral("estado");
        if (db_.ejecuta(QStringLiteral("UPDATE Ajustes SET Estado = 'AC' WHERE Numero = ? AND Estado = 'AU'"),
                        {numero_}) != 1)
            throw std::runtime_error("estado");
    }

    qint64 numero_;
    QString refusaEn_;
    QList<Linea> lineas_;
};

class EsqueletoPosteoTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        doc = std::make_unique<Documentos>(db());
        for (const char* b : {"01", "02"}) doc->Bodega(QString::fromLatin1(b));
        for (const char* i : {"B1", "A1"}) {
            doc->Item(QString::fromLatin1(i));
            doc->Existencia(QString::fromLatin1(i), QStringLiteral("01"));
        }
        // Stock before: A1 in 01 is 10 at 4; B1 in 01 is 3 at 7; nothing in 02.
        doc->Ajuste(1, QStringLiteral("AC"), kAntes);
        doc->LineaAjuste(1, 0, QStringLiteral("D"), QStringLiteral("A1"), QStringLiteral("01"), 10, 4);
        doc->LineaAjuste(1, 1, QStringLiteral("D"), QStringLiteral("B1"), QStringLiteral("01"), 3, 7);
        // The document posted: B1/01 twice (once in lower case), A1/02, A1/01.
        doc->Ajuste(2, QStringLiteral("AU"), kAhora);
        doc->LineaAjuste(2, 0, QStringLiteral("D"), QStringLiteral("B1"), QStringLiteral("01"), 1, 1);
        doc->LineaAjuste(2, 1, QStringLiteral("D"), QStringLiteral("A1"), QStringLiteral("02"), 1, 1);
        doc->LineaAjuste(2, 2, QStringLiteral("D"), QStringLiteral("b1"), QStringLiteral("01"), 1, 1);
        doc->LineaAjuste(2, 3, QStringLiteral("D"), QStringLiteral("A1"), QStringLiteral("01"), 1, 1);
    }
    QString Estado() {
        return db().valor(QStringLiteral("SELECT Estado FROM Ajustes WHERE Numero = 2")).toString();
    }
    int LineasEscritas() {
        return db()
            .valor(QStringLiteral(
                "SELECT COUNT(*) FROM AjustesDetalle WHERE Numero = 2 AND ValorSegundaMoneda >= 1000"))
            .toInt();
    }
    std::unique_ptr<Documentos> doc;
};

TEST_F(EsqueletoPosteoTest, PasosEnOrdenYUnParPorItemYBodega) {
    PosteoPrueba p(db(), 2);
    p.postea();
    EXPECT_EQ(p.pasos, (QStringList{"lineas", "regla", "escribe", "estado"}));
    // Each pair once, as its first line wrote it, in item then warehouse order.
    const QList<QPair<QString, QString>> esperados{{"A1", "01"}, {"A1", "02"}, {"B1", "01"}};
    EXPECT_EQ(p.paresVistos, esperados);
    EXPECT_EQ(p.saldosVistos, (QList<double>{10, 0, 3}));
    EXPECT_EQ(p.costosVistos[0], 4);
    EXPECT_EQ(p.costosVistos[2], 7);
    EXPECT_EQ(Estado(), "AC");
    EXPECT_EQ(LineasEscritas(), 4);
}

// A refusal in any step, or a header no longer in the expected state, leaves
// the lines and the header as they were.
TEST_F(EsqueletoPosteoTest, UnaNegativaNoDejaNadaEscrito) {
    struct Caso {
        const char* refusaEn;
        bool yaPosteado;
    };
    for (const Caso& c : {Caso{"regla", false}, Caso{"escribe", false}, Caso{"", true}}) {
        SCOPED_TRACE(c.refusaEn);
        if (c.yaPosteado) db().ejecuta(QStringLiteral("UPDATE Ajustes SET Estado = 'AN' WHERE Numero = 2"));
        PosteoPrueba p(db(), 2, QString::fromLatin1(c.refusaEn));
        EXPECT_THROW(p.postea(), std::runtime_error);
        EXPECT_EQ(Estado(), c.yaPosteado ? "AN" : "AU");
        EXPECT_EQ(LineasEscritas(), 0);
    }
}

}  // namespace
