// CostoItem answers the same on both engines when two receptions of one order
// carry a cost for the same line at the same moment: the one posted later wins.
#include <gtest/gtest.h>

#include "support/BaseDatosPrueba.h"
#include "support/Documentos.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class CostoItemOrdenTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        doc = std::make_unique<Documentos>(db());
        doc->Bodega(QStringLiteral("01"));
        doc->Item(QStringLiteral("A"));
        doc->Existencia(QStringLiteral("A"), QStringLiteral("01"));
    }
    double Costo() {
        return db()
            .valor(QStringLiteral("SELECT CostoItem(?, ?, ?)"),
                   {QStringLiteral("A"), QStringLiteral("01"), F("2026-01-01 00:00:00")})
            .toDouble();
    }
    void Recibe(const char* factura, double costo) {
        doc->Recepcion(10, QString::fromLatin1(factura), QStringLiteral("RE"), llegada);
        doc->LineaRecepcion(10, QString::fromLatin1(factura), 0, QStringLiteral("A"), QStringLiteral("01"), 5,
                            costo);
    }
    void Contabiliza(const char* factura) {
        db().ejecuta(
            QStringLiteral("UPDATE Recepciones SET Estado = 'AC' WHERE NumeroDoc = 10 AND Factura = ?"),
            {QString::fromLatin1(factura)});
    }
    std::unique_ptr<Documentos> doc;
    const QDateTime llegada = F("2025-05-05 10:00:00");
};

TEST_F(CostoItemOrdenTest, OfTwoReceptionsOfOneOrderLineAtOneMomentTheLaterPostingWins) {
    Recibe("F1", 55.31);
    Recibe("F2", 36.58);
    Contabiliza("F2");
    EXPECT_DOUBLE_EQ(Costo(), 36.58);
    Contabiliza("F1");
    EXPECT_DOUBLE_EQ(Costo(), 55.31);
    // Saved again as posted, it keeps its place.
    db().ejecuta(QStringLiteral("UPDATE Recepciones SET Estado = 'AC', Otros = 1 WHERE Factura = 'F2'"));
    EXPECT_DOUBLE_EQ(Costo(), 55.31);
}

TEST_F(CostoItemOrdenTest, TheOtherOrderOfPostingGivesTheOtherCost) {
    Recibe("F1", 55.31);
    Recibe("F2", 36.58);
    Contabiliza("F1");
    Contabiliza("F2");
    EXPECT_DOUBLE_EQ(Costo(), 36.58);
    // Added already posted, as a loader does: in the order added.
    doc->Recepcion(10, QStringLiteral("F3"), QStringLiteral("AC"), llegada);
    doc->LineaRecepcion(10, QStringLiteral("F3"), 0, QStringLiteral("A"), QStringLiteral("01"), 5, 40.0);
    EXPECT_DOUBLE_EQ(Costo(), 40.0);
}

}  // namespace
