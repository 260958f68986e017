// The preview shows the page as paper shows it: the report's texts drawn dark
// on the white sheet where the layout puts them, as in the PDF of the run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QProcess>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "platform/Reporte.h"
#include "support/BaseDatosPrueba.h"
#include "support/Conductor.h"
#include "support/TextoPdf.h"
#include "support/VistasReporte.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Pixels dark enough to be text or a rule, not the white sheet.
int oscuros(const QImage& img, const QRect& zona) {
    int n = 0;
    const QRect r = zona.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128) ++n;
    return n;
}

// Page 1 of a PDF as an image `ancho` pixels wide, rendered by poppler.
QImage paginaPdf(const QString& pdf, int ancho) {
    QProcess p;
    const QString base = pdf + QStringLiteral("-pagina");
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
             QStringLiteral("1"), QStringLiteral("-singlefile"), QStringLiteral("-scale-to-x"),
             QString::number(ancho), QStringLiteral("-scale-to-y"), QStringLiteral("-1"), pdf, base});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QImage(base + QStringLiteral(".png"));
}

class VistaReporteTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        db().ejecuta(QStringLiteral("UPDATE Parametros SET NombreCompañia = 'Compañía de Prueba'"));
        FijaDestinoReportes(DestinoReporte::Plantilla);
    }
    void TearDown() override {
        FijaDestinoReportes(DestinoReporte::Plantilla);
        CierraVistasReporte();
        PruebaBD::TearDown();
    }
    static QWidget* vista() { return VistaReporteAbierta(); }
};

// A list, a grouped report with subtotals and a total, the purchase order's
// print and a user-defined report with sixteen figure columns, each on its
// shipped template.
TEST_F(VistaReporteTest, LaHojaMuestraLosTextosComoElPdf) {
    struct Caso {
        const char* plantilla;
        const char* datos;
        QStringList formulas;
    } casos[] = {
        {"SQLRepDestinos.Rpt",
         "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, Activo) VALUES"
         " ('MQ001', 'Retroexcavadora', 'MQ', 1), ('MQ002', 'Volqueta', 'MQ', 1)",
         {QStringLiteral("TIPO='TODOS'")}},
        {"SQLRepConsumosDes.Rpt",
         "CREATE TEMP TABLE INF_CON_SAL (Descripcion TEXT, Destino TEXT, DesDescripcion TEXT, CodigoItem "
         "TEXT,"
         " CatDescripcion TEXT, SumaDeCanDespachada DOUBLE PRECISION, VALOR DOUBLE PRECISION);"
         "INSERT INTO INF_CON_SAL VALUES ('MAQUINARIA', 'MQ001', 'Retroexcavadora', 'A100', 'Filtro de "
         "aceite',"
         " 2, 91000), ('MAQUINARIA', 'MQ002', 'Volqueta', 'A200', 'Correa', 1, 45500)",
         {QStringLiteral("FI='01 marzo 2026'"), QStringLiteral("FF='31 marzo 2026'")}},
        {"SQLOrdenCompra.Rpt",
         "CREATE TEMP TABLE IMP_ORDENCOMPRA (NumeroDoc INTEGER, IdxId INTEGER, Proveedor TEXT, Razonsocial "
         "TEXT,"
         " CodigoItem TEXT, Catdes TEXT, Unidad TEXT, Ubicacion TEXT, Requisicion INTEGER,"
         " CantidadPedida DOUBLE PRECISION, Valor DOUBLE PRECISION, Descuentos DOUBLE PRECISION,"
         " PorcentajeIva DOUBLE PRECISION, ValorTotal DOUBLE PRECISION);"
         "INSERT INTO IMP_ORDENCOMPRA VALUES (3, 0, '900123456', 'Ferretería del Norte', 'A100',"
         " 'Filtro de aceite', 'UN', 'E-01', 7, 4, 22750, 0, 19, 108290)",
         {}},
        {"SQLInformeMultiple.Rpt",
         "CREATE TEMP TABLE INF_ALM_T (Codigo TEXT, Valor DOUBLE PRECISION, C1 DOUBLE PRECISION,"
         " C2 DOUBLE PRECISION, C3 DOUBLE PRECISION, C4 DOUBLE PRECISION, C5 DOUBLE PRECISION,"
         " C6 DOUBLE PRECISION, C7 DOUBLE PRECISION, C8 DOUBLE PRECISION, C9 DOUBLE PRECISION,"
         " C10 DOUBLE PRECISION, C11 DOUBLE PRECISION, C12 DOUBLE PRECISION, C13 DOUBLE PRECISION,"
         " C14 DOUBLE PRECISION, C15 DOUBLE PRECISION, C16 DOUBLE PRECISION);"
         "INSERT INTO INF_ALM_T VALUES ('MQ001', 123456789.5, 1234567.25, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,"
         " 13, 14, 15, 16), ('MQ002', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
         [] {
             QStringList f{QStringLiteral("F1='FILTROS'"),
                           QStringLiteral("F1A='Filtros de aceite y combustible'"),
                           QStringLiteral("F2='ACEITES'"),
                           QStringLiteral("F2A='Aceites hidráulicos'"),
                           QStringLiteral("FI='01 marzo 2026'"),
                           QStringLiteral("FF='31 marzo 2026'")};
             // Columns 3 to 16 belong to the report too, without titles.
             for (int k = 3; k <= 16; ++k) f << QStringLiteral("F%1=''").arg(k);
             return f;
         }()},
    };
    for (const Caso& c : casos) {
        const QString plantilla = QString::fromLatin1(c.plantilla);
        SCOPED_TRACE(c.plantilla);
        ASSERT_TRUE(InstalaPlantilla(plantilla, RutaReporte));
        db().ejecutaScript(QString::fromUtf8(c.datos));
        ASSERT_TRUE(ImprimeReporte(plantilla, c.formulas)) << mensajes.ultimo().toStdString();
        QWidget* v = vista();
        ASSERT_NE(v, nullptr);
        Conductor conductor(v);
        QWidget* hoja = conductor.control(QStringLiteral("Hoja"));
        ASSERT_NE(hoja, nullptr);

        // Where each text of page 1 stands on a grab: the layout's boxes, in
        // points from the printable area's corner, at the preview's zoom.
        const DocumentoReporte& doc = *oCr().ultimo();
        const HojasReporte hojas(doc);
        QImage img;
        double s = 1;
        auto enPixeles = [&](const QRectF& caja) {
            return QRectF((caja.topLeft() + hojas.area().topLeft()) * s, caja.size() * s).toAlignedRect();
        };
        int primera = -1;
        for (int i = 0; i < doc.lineas.size() && primera < 0; ++i)
            if (doc.lineas[i].tipo == LineaReporte::Detalle) primera = i;
        ASSERT_GE(primera, 0);
        // As it opens, as wide as the window, and at its real size: the title
        // and the first row stand dark on the sheet.
        for (const char* zoom : {"AjustarAncho", "TamanoReal"}) {
            SCOPED_TRACE(zoom);
            ASSERT_TRUE(conductor.pulsa(QString::fromLatin1(zoom)));
            QApplication::processEvents();
            img = hoja->grab().toImage();
            ASSERT_FALSE(img.isNull());
            s = img.width() / hojas.papel().width();
            int vistos = 0;
            for (const TextoPagina& t : doc.textosPagina(0)) {
                const bool titulo = t.linea == -1 && t.columna == -1 && t.completo == doc.titulo;
                const bool fila = t.linea == primera && !t.completo.isEmpty();
                if (!titulo && !fila) continue;
                ++vistos;
                EXPECT_GE(oscuros(img, enPixeles(t.caja)), 8) << t.completo.toStdString();
            }
            EXPECT_GE(vistos, 4);
            // Outside the printable area the sheet is white.
            EXPECT_EQ(oscuros(img, QRect(0, 0, int(hojas.area().left() * s) - 1, img.height())), 0);
        }

        // The PDF of the run, rendered as wide, holds as much ink in each text's
        // box as the screen does: the same texts at the same places.
        const QString pdf = QDir(carpeta()).filePath(plantilla + QStringLiteral(".pdf"));
        doc.guardaPdf(pdf);
        const QImage papel = paginaPdf(pdf, img.width());
        ASSERT_FALSE(papel.isNull());
        int textos = 0;
        for (const TextoPagina& t : doc.textosPagina(0)) {
            if (t.dibujado.trimmed().isEmpty()) continue;
            ++textos;
            const QRect zona = enPixeles(t.caja).adjusted(-3, -3, 3, 3);
            const int enPantalla = oscuros(img, zona), enPapel = oscuros(papel, zona);
            EXPECT_LE(std::abs(enPantalla - enPapel), std::max(10, enPapel / 4))
                << t.dibujado.toStdString() << ": pantalla " << enPantalla << ", papel " << enPapel;
        }
        EXPECT_GE(textos, 10);
        v->close();
        QApplication::processEvents();
    }
}

}  // namespace
