// The report engine fits what it prints: a figure is never cut (its column
// widens, or the figure is drawn smaller), a band is as tall as what it holds,
// and a long run shows its pages as it goes and can be stopped.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "platform/Reporte.h"
#include "support/BaseDatosPrueba.h"
#include "support/Conductor.h"
#include "support/RaizFuentes.h"
#include "support/TextoPdf.h"
#include "support/VistasReporte.h"

using namespace korva;
using namespace korva::prueba;

namespace {

bool esFormatoNumero(const QString& f) {
    return !f.isEmpty() && (f.contains(QLatin1Char('#')) || f.contains(QLatin1Char('0'))) &&
           !f.contains(QLatin1Char('d')) && !f.contains(QLatin1Char('y')) && !f.contains(QLatin1Char('M'));
}

// The largest figure a column holds: fifteen significant digits (what the
// program keeps of a number), as many of them decimals as the format shows,
// negative.
QString mayorCifra(const ColumnaReporte& c, bool suma) {
    QString formato = c.formato;
    if (suma && !esFormatoNumero(formato)) formato = QStringLiteral("###,###,##0.00");
    if (!esFormatoNumero(formato)) return QStringLiteral("-999999999999999");
    const qsizetype punto = formato.indexOf(QLatin1Char('.'));
    const int decimales = punto < 0 ? 0 : int(formato.size() - punto - 1);
    const double valor = -(std::pow(10.0, 15) - 1) / std::pow(10.0, decimales);
    return FormateaNumero(valor, formato);
}

// The longest value a data column can hold, from the schema: a text column
// its declared width in its widest letter, a whole-number column its ten
// digits; the widest over the tables that name the column.
QHash<QString, QString> mayoresDelEsquema() {
    QHash<QString, QString> out;
    static const QRegularExpression tabla(QStringLiteral("^CREATE TABLE (\\w+)"));
    static const QRegularExpression columna(
        QStringLiteral("^\\s*(\\w+)\\s+\\{(?:TEXT\\((\\d+)\\)|INT|IDENTITY)\\}"));
    const QDir esquema(QDir(RaizFuentes()).filePath(QStringLiteral("db/schema")));
    for (const QString& archivo : esquema.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        QFile f(esquema.filePath(archivo));
        if (!f.open(QIODevice::ReadOnly)) continue;
        QString actual;
        for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (const auto t = tabla.match(l); t.hasMatch()) actual = t.captured(1).toLower();
            const auto c = columna.match(l);
            if (!c.hasMatch()) continue;
            const QString valor = c.captured(2).isEmpty() ? QStringLiteral("2147483647")
                                                          : QString(c.captured(2).toInt(), QLatin1Char('W'));
            const QString nombre = c.captured(1).toLower();
            out.insert(actual + QLatin1Char('.') + nombre, valor);
            // Letters hold more than digits, then the longer.
            const QString antes = out.value(nombre);
            const bool texto = valor.startsWith(QLatin1Char('W')),
                       textoAntes = antes.startsWith(QLatin1Char('W'));
            if (antes.isEmpty() || (texto != textoAntes ? texto : valor.size() > antes.size()))
                out.insert(nombre, valor);
        }
    }
    // Work-table columns named otherwise than the schema column they copy.
    const std::pair<const char*, const char*> alias[] = {
        {"codigomaquina", "destinos_t.codigokorva"},        {"comestado", "compras.estado"},
        {"estadolinea", "requisicionesdetalle.estado"},     {"compra", "compras.numerodoc"},
        {"reqnum", "requisicionesdetalle.numerodoc"},       {"numpago", "pagosencabezado.numerodoc"},
        {"proveedorcotizado", "rqcotizacionesos.proveedor"}};
    for (const auto& [campo, origen] : alias)
        out.insert(QString::fromLatin1(campo), out.value(QString::fromLatin1(origen)));
    return out;
}

// The longest code of a code column.
QString mayorCodigo(const ColumnaReporte& c) {
    static const QHash<QString, QString> esquema = mayoresDelEsquema();
    const QString v = esquema.value(c.campo.toLower());
    if (v.isEmpty()) ADD_FAILURE() << "no width in the schema for " << c.campo.toStdString();
    return v;
}

// A run of a template with the largest value of each column in every line
// kind that shows it: a group header, a detail, subtotals and the total; the
// longest code of each code column; headings as long as formulas make them.
DocumentoReporte mayores(const Plantilla& p) {
    DocumentoReporte d;
    d.plantilla = p;
    d.empresa = QStringLiteral("Compañía de Prueba");
    d.titulo = p.titulo;
    d.impreso = QStringLiteral("31/12/2099 23:59");
    d.encabezado = p.encabezado;
    // A column's title pair of a user-defined report, fifteen letters and a
    // description.
    static const QRegularExpression formula(QStringLiteral("\\{\\w+\\}"));
    for (auto& c : d.plantilla.columnas)
        c.titulo.replace(formula, QStringLiteral("REPUESTOSHIDRAU Repuestos hidráulicos"));
    const QString largo =
        QStringLiteral("Texto largo que ninguna columna de un reporte alcanza a mostrar entero");
    for (int g = 0; g < p.grupos.size(); ++g) {
        LineaReporte l;
        l.tipo = LineaReporte::EncabezadoGrupo;
        l.nivel = g;
        l.texto = p.grupos[g].encabezado;
        d.lineas << l;
    }
    LineaReporte det;
    for (const auto& c : p.columnas) {
        const bool cifra = esFormatoNumero(c.formato) || c.total || c.alineacion == Qt::AlignRight;
        if (cifra)
            det.celdas << mayorCifra(c, false);
        else if (c.clave && !c.formato.contains(QLatin1Char('y')))
            det.celdas << mayorCodigo(c);
        else if (c.formato.contains(QLatin1Char('y')))
            det.celdas << QStringLiteral("31/12/2099 23:59").left(c.formato.size());
        else
            det.celdas << largo;
    }
    d.lineas << det;
    auto sumas = [&](LineaReporte::Tipo tipo, int nivel, const QString& texto) {
        LineaReporte l;
        l.tipo = tipo;
        l.nivel = nivel;
        l.texto = texto;
        for (const auto& c : p.columnas) l.celdas << (c.total ? mayorCifra(c, true) : QString());
        d.lineas << l;
    };
    for (int g = int(p.grupos.size()) - 1; g >= 0; --g) sumas(LineaReporte::Subtotal, g, p.grupos[g].pie);
    if (!p.total.isEmpty()) sumas(LineaReporte::Total, 0, p.total);
    return d;
}

// Every figure, every code of a code column and every heading of every page
// drawn whole inside its box.
void sinCifrasCortadas(const DocumentoReporte& d, int* cifras) {
    const int paginas = int(d.paginas().size());
    for (int n = 0; n < paginas; ++n)
        for (const TextoPagina& t : d.textosPagina(n)) {
            const bool codigo = t.columna >= 0 && d.plantilla.columnas[t.columna].clave && t.linea >= 0 &&
                                !t.completo.isEmpty();
            const bool titulo = t.columna >= 0 && t.linea < 0;
            if (!t.cifra && !codigo && !titulo) continue;
            ++*cifras;
            SCOPED_TRACE(QStringLiteral("página %1, línea %2, columna %3: %4")
                             .arg(n + 1)
                             .arg(t.linea)
                             .arg(t.columna)
                             .arg(t.completo)
                             .toStdString());
            EXPECT_EQ(t.dibujado, t.completo);
            EXPECT_FALSE(t.dibujado.contains(QChar(0x2026)));
            EXPECT_LE(t.ancho, t.caja.width() + 0.01);
            EXPECT_GT(t.escala, 0.0);
        }
}

TEST(AjusteReporte, CadaPlantillaMuestraEnteraLaMayorCifraDeCadaColumna) {
    const QDir carpeta(CarpetaPlantillas());
    const QStringList archivos =
        carpeta.entryList({QStringLiteral("*.Rpt"), QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    ASSERT_GT(archivos.size(), 60);
    for (const QString& a : archivos) {
        SCOPED_TRACE(a.toStdString());
        const Plantilla p = Plantilla::lee(carpeta.absoluteFilePath(a));
        int cifras = 0;
        sinCifrasCortadas(mayores(p), &cifras);
        // The figures and codes of the details, the subtotals and the total,
        // and every heading, all were seen.
        int esperadas = int(p.columnas.size());
        for (const auto& c : p.columnas)
            if (esFormatoNumero(c.formato) || c.total || c.alineacion == Qt::AlignRight || c.clave)
                ++esperadas;
        EXPECT_GE(cifras, esperadas);
    }
}

TEST(AjusteReporte, UnaCifraAnchaEnsanchaSuColumnaOSeDibujaMenor) {
    Plantilla p = Plantilla::desdeTexto(QStringLiteral(R"({
      "titulo": "Prueba", "origen": {"tabla": "T"},
      "columnas": [
        {"campo": "Descripcion", "titulo": "Descripción", "ancho": 60},
        {"campo": "Valor", "titulo": "Valor", "ancho": 14, "alineacion": "derecha", "formato": "###,###,##0.00"}
      ]})"),
                                        QStringLiteral("SQLPrueba.Rpt"));
    DocumentoReporte d;
    d.plantilla = p;
    LineaReporte l;
    l.celdas = QStringList{QStringLiteral("Tornillo"), QStringLiteral("3.914.766.553,21")};
    d.lineas << l;
    // The page has room: the column grows to its figure, drawn at full size.
    const auto cols = d.columnas();
    EXPECT_GT(cols[1].second, 14 * 72 / 25.4);
    int cifras = 0;
    sinCifrasCortadas(d, &cifras);
    EXPECT_EQ(cifras, 3);  // the figure and the two headings
    for (const TextoPagina& t : d.textosPagina(0))
        if (t.linea == 0 && t.columna == 1) {
            EXPECT_EQ(t.escala, 1.0);
        }
    // Columns filling the page: the text column gives room, and a figure
    // still too wide is drawn smaller, never cut; a text is cut with "…".
    p.columnas[0].ancho = 400;
    d.plantilla = p;
    d.lineas[0].celdas = QStringList{QString(300, QLatin1Char('x')), QStringLiteral("-9.999.999.999.999,99")};
    cifras = 0;
    sinCifrasCortadas(d, &cifras);
    EXPECT_EQ(cifras, 3);
    bool textoCortado = false;
    for (const TextoPagina& t : d.textosPagina(0))
        if (t.linea == 0 && t.columna == 0) textoCortado = t.dibujado.endsWith(QChar(0x2026));
    EXPECT_TRUE(textoCortado);
}

TEST(AjusteReporte, UnCodigoNuncaSeCortaYUnTituloSeParteEnLineas) {
    // Sixteen figure columns of a user-defined report on a sheet that cannot
    // hold them all at full size: the destination codes still tell the rows
    // apart, and each title pair wraps over the figures.
    const Plantilla p =
        Plantilla::lee(QDir(CarpetaPlantillas()).absoluteFilePath(QStringLiteral("SQLInformeMultiple.Rpt")));
    ASSERT_TRUE(p.columnas[0].clave);
    DocumentoReporte d;
    d.plantilla = p;
    for (int c = 2; c < p.columnas.size(); ++c)
        d.plantilla.columnas[c].titulo = QStringLiteral("FILTROS Filtros de aceite y combustible");
    // Destination codes as long as the destinations table takes them.
    const QStringList esperados{QStringLiteral("MQ001"), QStringLiteral("MQ002"),
                                QStringLiteral("RETRO-0001"), QStringLiteral("RETRO-0002")};
    for (const QString& codigo : esperados) {
        LineaReporte l;
        l.celdas << codigo;
        for (int c = 1; c < p.columnas.size(); ++c) l.celdas << mayorCifra(p.columnas[c], false);
        d.lineas << l;
    }
    const QFontMetricsF fm([] {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(9);
        f.setBold(true);
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }());
    QStringList codigos;
    double piePrimeraFila = 0, altoTitulo = 0;
    for (const TextoPagina& t : d.textosPagina(0)) {
        if (t.columna == 0 && t.linea >= 0) codigos << t.dibujado;
        if (t.columna == 0 && t.linea < 0) {
            EXPECT_EQ(t.dibujado, QStringLiteral("Destino"));
        }
        if (t.columna == 2 && t.linea < 0) {
            EXPECT_EQ(t.dibujado, t.completo);
            EXPECT_LE(t.ancho, t.caja.width() + 0.01);
            altoTitulo = t.caja.height();
            piePrimeraFila = t.caja.bottom();
        }
        if (t.linea == 0 && t.columna == 0) {
            EXPECT_GE(t.caja.top() + 0.01, piePrimeraFila);
        }
    }
    EXPECT_EQ(codigos, esperados);
    // The band holds the title's lines: more than one.
    EXPECT_GE(altoTitulo, 2 * fm.height());
    int cifras = 0;
    sinCifrasCortadas(d, &cifras);
    EXPECT_GE(cifras, 4 * 18 + 18);
}

TEST(AjusteReporte, UnaBandaEsTanAltaComoLoQueLleva) {
    // The order print's header: four lines, the third wider than the page.
    const Plantilla p =
        Plantilla::lee(QDir(CarpetaPlantillas()).absoluteFilePath(QStringLiteral("SQLOrdenCompra.Rpt")));
    DocumentoReporte d;
    d.plantilla = p;
    LineaReporte g;
    g.tipo = LineaReporte::EncabezadoGrupo;
    g.texto = QStringLiteral(
        "Orden de Compra No. 3   Fecha 04/03/2024   Requerida 11/03/2024\n"
        "Proveedor 900123456 Ferretería y Suministros Industriales del Norte S.A.S.   Calle 100 # 20-30 "
        "Bodega 4 "
        "Parque Industrial   Tel. 6015551234   Contacto Ana María Rodríguez Pérez\n"
        "Destino D7   Cotización 55   Forma de Pago 30 días   Elaboró ADMIN   Autorizó JEFE\nUrgente");
    d.lineas << g;
    LineaReporte l;
    for (int i = 0; i < p.columnas.size(); ++i) l.celdas << QStringLiteral("1");
    d.lineas << l;
    const QList<TextoPagina> textos = d.textosPagina(0);
    const TextoPagina* encabezado = nullptr;
    const TextoPagina* detalle = nullptr;
    for (const TextoPagina& t : textos) {
        if (t.linea == 0) encabezado = &t;
        if (t.linea == 1 && !detalle) detalle = &t;
    }
    ASSERT_NE(encabezado, nullptr);
    ASSERT_NE(detalle, nullptr);
    EXPECT_EQ(encabezado->dibujado, g.texto);
    // Its box holds every line of it, wrapped at the page's width, and the
    // detail starts below it.
    const QFontMetricsF fm([] {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(10);
        f.setBold(true);
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }());
    const QRectF necesita =
        fm.boundingRect(QRectF(0, 0, encabezado->caja.width(), 1e6), Qt::TextWordWrap, g.texto);
    EXPECT_GE(encabezado->caja.height() + 0.01, necesita.height());
    EXPECT_GT(necesita.height(), 4 * fm.height());  // the long line wrapped
    EXPECT_GE(detalle->caja.top() + 0.01, encabezado->caja.bottom());
}

TEST(AjusteReporte, UnRotuloDeTotalQueNoCabeVaEnSuPropiaFila) {
    const Plantilla p =
        Plantilla::lee(QDir(CarpetaPlantillas()).absoluteFilePath(QStringLiteral("SQLInformeMultiple.Rpt")));
    DocumentoReporte d = mayores(p);
    bool visto = false;
    for (const TextoPagina& t : d.textosPagina(0))
        if (t.completo == QLatin1String("Total General")) {
            visto = true;
            EXPECT_EQ(t.dibujado, t.completo);
            EXPECT_LE(t.ancho, t.caja.width() + 0.01);
        }
    EXPECT_TRUE(visto);
}

TEST(AjusteReporte, NombreDelArchivoConElNumeroDelDocumento) {
    DocumentoReporte d;
    d.plantilla.archivo = QStringLiteral("/r/SQLOrdenCompra.Rpt");
    EXPECT_EQ(d.nombreArchivo(), QStringLiteral("OrdenCompra.pdf"));
    d.documento = QStringLiteral("3");
    EXPECT_EQ(d.nombreArchivo(), QStringLiteral("OrdenCompra-3.pdf"));
    d.documento = QStringLiteral("A/7 ");
    EXPECT_EQ(d.nombreArchivo(), QStringLiteral("OrdenCompra-A_7.pdf"));
}

// ------------------------------------------------------------ through the engine and its preview

class AjusteReporteBD : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        db().ejecuta(QStringLiteral("UPDATE Parametros SET NombreCompañia = 'Compañía de Prueba'"));
    }
    void TearDown() override {
        FijaDestinoReportes(DestinoReporte::Plantilla);
        CierraVistasReporte();
        PruebaBD::TearDown();
    }
    QWidget* vista() { return VistaReporteAbierta(); }
};

TEST_F(AjusteReporteBD, ElBalanceMuestraSusCifrasEnterasEnElPdf) {
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLInformeBalance.Rpt"), RutaReporte));
    db().ejecutaScript(QStringLiteral(
        "CREATE TEMP TABLE INFBALFINAL_T (GrupoContab TEXT, GrupoMayor TEXT, Detalle TEXT, CO DOUBLE "
        "PRECISION,"
        " TE DOUBLE PRECISION, DV DOUBLE PRECISION, AJD DOUBLE PRECISION, VS DOUBLE PRECISION,"
        " TS DOUBLE PRECISION, AJC DOUBLE PRECISION);"
        "CREATE TEMP TABLE CG_REPEXT (GrupoContable TEXT, CodigoItem TEXT, Bodega TEXT, Cantidad DOUBLE "
        "PRECISION);"
        "CREATE TEMP TABLE C_REPEXT (CodigoItem TEXT, Bodega TEXT, CostoPromedio DOUBLE PRECISION);"
        "INSERT INTO INFBALFINAL_T VALUES ('1435', '14', 'Repuestos', 3914766553.21, 20150000, 987654321.98,"
        " 123456789.12, 2914766553.21, 20150000, 1234567.89);"
        "INSERT INTO CG_REPEXT VALUES ('1435', 'A1', '01', 1000000);"
        "INSERT INTO C_REPEXT VALUES ('A1', '01', 45678.9);"));
    const QString pdf = QDir(carpeta()).filePath(QStringLiteral("balance.pdf"));
    SalidaPdf salida(pdf);
    ASSERT_TRUE(ImprimeReporte(QStringLiteral("SQLInformeBalance.Rpt"),
                               {QStringLiteral("FI='01 marzo 2026'"), QStringLiteral("FF='31 marzo 2026'")}))
        << mensajes.ultimo().toStdString();
    int cifras = 0;
    sinCifrasCortadas(*oCr().ultimo(), &cifras);
    EXPECT_GT(cifras, 18);
    const QString t = TextoPdf(pdf);
    for (const char* c :
         {"3.914.766.553,21", "20.150.000,00", "987.654.321,98", "45.678.900.000,00", "47.788.776.543,21"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(c))) << c << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QChar(0x2026))) << t.toStdString();
}

TEST_F(AjusteReporteBD, UnReporteLargoSeVeMientrasSeGeneraYSeCancela) {
    const char* plantilla = R"({
      "titulo": "Largo", "origen": {"tabla": "INF_LARGO"}, "orden": ["N"],
      "columnas": [
        {"campo": "N", "titulo": "N", "ancho": 20, "alineacion": "derecha"},
        {"campo": "Valor", "titulo": "Valor", "ancho": 40, "alineacion": "derecha", "formato": "###,###,##0.00", "total": true}
      ],
      "total": "Total General"})";
    QFile f(RutaReporte + QStringLiteral("SQLRepLargo.Rpt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(plantilla);
    f.close();
    db().ejecuta(QStringLiteral("CREATE TEMP TABLE INF_LARGO (N INTEGER, Valor DOUBLE PRECISION)"));
    {
        Transaccion t(db());
        for (int i = 0; i < 3000; ++i)
            db().ejecuta(QStringLiteral("INSERT INTO INF_LARGO VALUES (?, ?)"), {i, 1.5});
        t.commit();
    }
    FijaDestinoReportes(DestinoReporte::Plantilla);
    // The preview is up with the pages laid out so far at the first report of
    // progress; "Cancelar" is clicked there.
    QString paginaDurante, estadoDurante, tituloDurante;
    bool imprimirDurante = true;
    QTimer::singleShot(0, [&] {
        QWidget* v = vista();
        if (!v) return;
        tituloDurante = v->windowTitle();
        Conductor c(v);
        paginaDurante = c.texto(QStringLiteral("Pagina"));
        estadoDurante = c.texto(QStringLiteral("Estado"));
        imprimirDurante = c.habilitado(QStringLiteral("Imprimir"));
        c.pulsa(QStringLiteral("Cancelar"));
    });
    ASSERT_TRUE(ImprimeReporte(QStringLiteral("SQLRepLargo.Rpt")));
    EXPECT_TRUE(paginaDurante.startsWith(QStringLiteral("Página 1 de "))) << paginaDurante.toStdString();
    EXPECT_TRUE(estadoDurante.startsWith(QStringLiteral("Generando reporte…")))
        << estadoDurante.toStdString();
    EXPECT_FALSE(imprimirDurante);
    // Named by the report's title from the first page on, not by its file.
    EXPECT_EQ(tituloDurante, QStringLiteral("Largo"));
    // The run stopped there: what was read, a notice, no total.
    const DocumentoReporte* d = oCr().ultimo();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->cancelado);
    EXPECT_LT(d->lineas.size(), 1000);
    EXPECT_EQ(d->lineas.last().tipo, LineaReporte::Aviso);
    for (const auto& l : d->lineas) EXPECT_NE(l.tipo, LineaReporte::Total);
    QWidget* v = vista();
    ASSERT_NE(v, nullptr);
    Conductor c(v);
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), QStringLiteral("Reporte cancelado"));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Imprimir")));
    EXPECT_FALSE(v->findChild<QPushButton*>(QStringLiteral("Cancelar"))->isVisible());

    // Uninterrupted, the same run reads every row and totals them.
    v->close();
    QApplication::processEvents();
    ASSERT_TRUE(ImprimeReporte(QStringLiteral("SQLRepLargo.Rpt")));
    d = oCr().ultimo();
    EXPECT_FALSE(d->cancelado);
    EXPECT_EQ(d->lineas.size(), 3001);
    EXPECT_EQ(d->lineas.last().celdas.value(1), QStringLiteral("4.500,00"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

}  // namespace
