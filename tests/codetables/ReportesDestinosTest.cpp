// The prints of destinations and of their cost-centre split, as laid out
// before they become PDF.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/Reporte.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "support/BaseDatosPrueba.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Prints the destination reports to a PDF file and checks their tabular text. SetUp sends reports
// to salida.pdf in the test folder, installs both templates, and seeds four destinations, two cost
// centres and the split of two destinations; TearDown puts the destination back to Plantilla. Each
// test prints through ImprimeReporte, compares the last run's tabular text line by line through
// lineas(), and looks for one string in the PDF text.
class ReportesDestinosTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // A fatal failure in the base SetUp ends this one too, before any template or row is
        // installed.
        if (HasFatalFailure()) return;
        pdf = QDir(carpeta()).filePath(QStringLiteral("salida.pdf"));
        FijaDestinoReportes(DestinoReporte::Archivo, pdf);
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepDestinos.Rpt"), RutaReporte));
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepCentroDestinos.Rpt"), RutaReporte));
        // VQ01's split rows are inserted out of IdxId order and add up to 100 (33.3 + 66.7); CG02
        // is the one inactive destination, and the CC rows carry no code.
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, Activo, CodigoKORVA) VALUES "
            "('VQ01', 'Volqueta', 'MQ', 1, 'M-01'), ('ADM', 'Oficina', 'CC', 1, NULL), "
            "('CG02', 'Cargador', 'MQ', 0, 'M-02'), ('*', 'Varios', 'CC', 1, NULL);"
            "INSERT INTO CentroCosto_T (CentroCosto, Descripcion) VALUES ('C1', 'Mina'), ('C2', 'Planta');"
            "INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, Porcentaje) VALUES "
            "('VQ01', 1, 'C2', 66.7), ('VQ01', 0, 'C1', 33.3), ('ADM', 0, 'C2', 100);"));
    }
    void TearDown() override {
        FijaDestinoReportes(DestinoReporte::Plantilla);
        PruebaBD::TearDown();
    }
    // The last run's lines, as reference files hold them.
    static QStringList lineas() {
        // With no report run yet this gives an empty list; SkipEmptyParts drops the empty piece
        // after the final newline.
        return oCr().ultimo() ? oCr().ultimo()->textoTabular().split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                              : QStringList();
    }
    QString pdf;
};

TEST_F(ReportesDestinosTest, DestinationsOfOneTypeOrAll) {
    struct Caso {
        const char* tipo;
        QStringList lineas;
    };
    const QString h = QStringLiteral("H\tCódigo\tDescripción\tTipo\tActivo\tCódigo KORVA");
    const Caso casos[] = {
        {"MQ",
         {h, QStringLiteral("D\tCG02\tCargador\tMQ\tNo\tM-02"),
          QStringLiteral("D\tVQ01\tVolqueta\tMQ\tSi\tM-01")}},
        {"CC", {h, QStringLiteral("D\t*\tVarios\tCC\tSi\t"), QStringLiteral("D\tADM\tOficina\tCC\tSi\t")}},
        {"TODOS",
         {h, QStringLiteral("D\t*\tVarios\tCC\tSi\t"), QStringLiteral("D\tADM\tOficina\tCC\tSi\t"),
          QStringLiteral("D\tCG02\tCargador\tMQ\tNo\tM-02"),
          QStringLiteral("D\tVQ01\tVolqueta\tMQ\tSi\tM-01")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        ASSERT_TRUE(ImprimeReporte(QStringLiteral("SQLRepDestinos.Rpt"),
                                   {QStringLiteral("TIPO='%1'").arg(QLatin1String(c.tipo))}, 1));
        ASSERT_NE(oCr().ultimo(), nullptr);
        EXPECT_EQ(lineas(), c.lineas);
        // The header echoes the filter, for example Tipo: MQ.
        EXPECT_EQ(oCr().ultimo()->encabezado, QStringList(QStringLiteral("Tipo: ") + QLatin1String(c.tipo)));
    }
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("Volqueta")));
    // No message box was shown during the three prints.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(ReportesDestinosTest, SplitOfEveryDestination) {
    ASSERT_TRUE(ImprimeReporte(QStringLiteral("SQLRepCentroDestinos.Rpt")));
    ASSERT_NE(oCr().ultimo(), nullptr);
    // Each destination, in code order, opens with a G1 row, lists its cost centres as D rows with
    // two decimals and a comma, and closes with an S1 total of 100,00.
    EXPECT_EQ(
        lineas(),
        QStringList({QStringLiteral("H\tCentro de Costo\tDescripción\tPorcentaje"),
                     QStringLiteral("G1\tDestino ADM Oficina"), QStringLiteral("D\tC2\tPlanta\t100,00"),
                     QStringLiteral("S1\tTotal ADM\t\t\t100,00"), QStringLiteral("G1\tDestino VQ01 Volqueta"),
                     QStringLiteral("D\tC1\tMina\t33,30"), QStringLiteral("D\tC2\tPlanta\t66,70"),
                     QStringLiteral("S1\tTotal VQ01\t\t\t100,00")}));
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("Centros de Costo por Destino")));
}

}  // namespace
