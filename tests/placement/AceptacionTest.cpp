// Accepting a quotation and annulling a line from the comparison tree's
// popup, as a buyer does: the messages, the nodes that go and the rows written.
#include <QTimer>

#include "PruebaColocaciones.h"
#include "compartidas/Anulaciones.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class AceptacionTest : public PruebaColocaciones {
  protected:
    void SetUp() override {
        PruebaColocaciones::SetUp();
        if (HasFatalFailure()) return;
        db().ejecutaScript(
            QStringLiteral("INSERT INTO TipoActividad (TipoActividad, Descripcion, NumeroOferentes) VALUES "
                           "('FER', 'FERRETERIA', 2);"
                           "UPDATE Catalogo SET TipoActividad = 'FER' WHERE CodigoItem = 'A1';"));
        rq({.numero = 45, .lineas = {{"A1", 6}, {"B2", 2}}});
        cotizacion("A1", "N1", "Q-1", 100, 0);
        cotizacion("A1", "N2", "Q-2", 95.5, 3);
        cotizacion("B2", "N1", "Q-3", 40, 3);
    }
    QString estado(const char* item) {
        return db()
            .valor(QStringLiteral(
                       "SELECT Estado FROM RequisicionesDetalle WHERE NumeroDoc = 45 AND CodigoItem = ?"),
                   {QString::fromLatin1(item)})
            .toString();
    }
    int comparadas() { return db().valor(QStringLiteral("SELECT COUNT(*) FROM RQCotizaciones")).toInt(); }
};

TEST_F(AceptacionTest, AceptarQuitaLasCotizacionesDeLaLinea) {
    abre();
    elige(QStringLiteral("CC45A1N2"), 2);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(estado("A1"), QStringLiteral("CO"));
    EXPECT_EQ(comparadas(), 2);
    ASSERT_NE(nodo(QStringLiteral("BB45A1")), nullptr);
    EXPECT_EQ(nodo(QStringLiteral("BB45A1"))->childCount(), 0);
    EXPECT_NE(nodo(QStringLiteral("CC45B2N1")), nullptr);
}

TEST_F(AceptacionTest, LaReglaDeOferentesRechaza) {
    db().ejecuta(QStringLiteral("UPDATE TipoActividad SET NumeroOferentes = 3"));
    abre();
    elige(QStringLiteral("CC45A1N1"), 2);
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("No Cumple con el numero de Ofertas Necesarias, Verifique"));
    EXPECT_EQ(estado("A1"), QStringLiteral("AU"));
    EXPECT_EQ(comparadas(), 0);
    EXPECT_EQ(nodo(QStringLiteral("BB45A1"))->childCount(), 2);
}

TEST_F(AceptacionTest, UnaLineaMovidaEnOtraEstacionSeVa) {
    abre();
    db().ejecuta(QStringLiteral("UPDATE RequisicionesDetalle SET Estado = 'AN' WHERE CodigoItem = 'A1'"));
    elige(QStringLiteral("CC45A1N1"), 2);
    EXPECT_EQ(mensajes.ultimo(),
              QStringLiteral("La linea de la Requisicion ya no esta Autorizada, Verifique ==> "
                             "0000000045 Item ==> A1"));
    EXPECT_EQ(estado("A1"), QStringLiteral("AN"));
    EXPECT_EQ(comparadas(), 0);
    EXPECT_EQ(nodo(QStringLiteral("BB45A1")), nullptr);
}

TEST_F(AceptacionTest, AnularLaLineaConSuMotivo) {
    abre();
    // Answered No: nothing happens.
    mensajes.responde(QMessageBox::No);
    elige(QStringLiteral("BB45B2"), 4);
    EXPECT_EQ(estado("B2"), QStringLiteral("AU"));
    ASSERT_NE(nodo(QStringLiteral("BB45B2")), nullptr);
    // Yes: the log opens with "RQ" and the requisition; closed without a
    // reason, the line is annulled all the same.
    clic(QStringLiteral("BB45B2"));
    ASSERT_TRUE(w()->omenu->isVisible());
    QString log;
    QTimer::singleShot(0, [&] {
        if (auto* a = Ventanas::cargada<Anulaciones>()) {
            Conductor c(a);
            log = c.texto(QStringLiteral("MemVar_1")) + QLatin1Char(':') +
                  c.texto(QStringLiteral("MemVar_2")).trimmed();
            a->close();
        }
    });
    ASSERT_TRUE(c().pulsa(QStringLiteral("ocot(4)")));
    EXPECT_EQ(log, QStringLiteral("RQ:45"));
    EXPECT_EQ(estado("B2"), QStringLiteral("AN"));
    EXPECT_EQ(nodo(QStringLiteral("BB45B2")), nullptr);
    // Offered on item nodes only.
    clic(QStringLiteral("CC45A1N1"));
    EXPECT_FALSE(w()->ocot[4]->isVisible());
}

}  // namespace
