// The report engine: templates read, laid out, painted to PDF and read back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <type_traits>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "platform/Reporte.h"
#include "platform/SistemaOperativo.h"
#include "support/BaseDatosPrueba.h"
#include "support/RaizFuentes.h"
#include "support/TextoPdf.h"
#include "support/VistasReporte.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Tests of the report engine, from reading templates to the finished output. Small tests check
// number formatting, formula parsing, key-column detection and the refusal of malformed template
// values by their JSON line. The ReporteTest fixture runs whole reports against a temporary work
// table: a test writes a template into RutaReporte, creates INF_PRUEBA, adds rows and calls
// ImprimeReporte or a ControlReporte. It then checks the PDF text, the tabular text of the last
// document, the messages shown, or the preview window. The report destination and the data folder
// are process-wide settings, so tests that change them set them back before returning.
const char* kPlantillaInventario = R"({
  "titulo": "Existencias por Bodega",
  "papel": "Carta",
  "origen": {"tabla": "INF_PRUEBA"},
  "orden": ["Bodega", "Codigo"],
  "encabezado": ["Desde {FI} hasta {FF}"],
  "columnas": [
    {"campo": "Codigo", "titulo": "Código", "ancho": 30},
    {"campo": "Descripcion", "titulo": "Descripción", "ancho": 70},
    {"campo": "Cantidad", "titulo": "Cantidad", "ancho": 30, "alineacion": "derecha", "formato": "#,##0.00", "total": true},
    {"campo": "Valor", "titulo": "Valor", "ancho": 40, "alineacion": "derecha", "formato": "###,###,##0.00", "total": true}
  ],
  "grupos": [{"campo": "Bodega", "encabezado": "Bodega {Bodega} {NombreBodega}", "pie": "Total Bodega {Bodega}"}],
  "total": "Total General"
})";

// Fixture for full report runs on a test database: a company name for page headers, a writer for
// template files and a work table with its rows.
class ReporteTest : public PruebaBD {
  protected:
    void SetUp() override {
        // The base setup comes first, since the update below needs its database.
        PruebaBD::SetUp();
        // The PDF check in GruposSubtotalesTotalYPaginas expects this name in the page header, so
        // every run in this fixture prints it.
        db().ejecuta(QStringLiteral("UPDATE Parametros SET NombreCompañia = 'Compañía de Prueba'"));
    }
    // Writes a template into the report folder under the given name. Truncate lets a loop rewrite
    // the same file, such as SQLMala.Rpt, without leftovers from a longer earlier text.
    void escribePlantilla(const QString& nombre, const QString& texto) {
        QFile f(RutaReporte + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }
    // The work table is TEMP, so it lasts only for this connection. Tests that skip this call see
    // the database's own error when the report reads INF_PRUEBA.
    void creaTrabajo() {
        db().ejecuta(
            QStringLiteral("CREATE TEMP TABLE INF_PRUEBA (Bodega TEXT, NombreBodega TEXT, Codigo TEXT, "
                           "Descripcion TEXT, Cantidad DOUBLE PRECISION, Valor DOUBLE PRECISION)"));
    }
    // Adds one work row whose warehouse name comes from its code. "01" gives Central and any other
    // code gives Taller, so "02" prints as "Bodega 02 Taller".
    void fila(const QString& bod, const QString& cod, const QString& desc, double cant, double valor) {
        db().ejecuta(QStringLiteral("INSERT INTO INF_PRUEBA VALUES (?, ?, ?, ?, ?, ?)"),
                     {bod, bod == QLatin1String("01") ? QStringLiteral("Central") : QStringLiteral("Taller"),
                      cod, desc, cant, valor});
    }
    // Declared before pdf: members are built in declaration order, so pdf reads salida.ruta only
    // after salida exists. The tests read this PDF and reset the file destination to this path.
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("salida.pdf"))};
    const QString pdf = salida.ruta;
};

// Spanish style: a dot groups thousands and a comma marks decimals. Rounding to the format's
// decimals can carry into a new group, so 999.995 becomes 1.000,00. A negative that rounds to zero
// loses its sign, so -0.001 becomes 0,00.
TEST(FormateaNumero, EstiloEspanol) {
    struct Caso {
        double valor;
        const char* formato;
        const char* esperado;
    } casos[] = {
        {1234567.891, "###,###,##0.00", "1.234.567,89"},
        {0, "###,###,##0.00", "0,00"},
        {-1234.5, "###,###,##0.00", "-1.234,50"},
        {-0.001, "###,###,##0.00", "0,00"},
        {999.995, "###,###,##0.00", "1.000,00"},
        {1234.6, "#,##0", "1.235"},
        {0.19, "0.0000", "0,1900"},
        {12, "$ #,##0.00", "$ 12,00"},
    };
    // On a failure the value and the format are printed, so the failing row of the table can be
    // found.
    for (const auto& c : casos)
        EXPECT_EQ(FormateaNumero(c.valor, QString::fromLatin1(c.formato)), QString::fromUtf8(c.esperado))
            << c.valor << " " << c.formato;
}

// A width, a height or a code mark out of range is refused with its line and
// the reason; nothing of the template is laid out.
TEST(LeePlantilla, ValoresFueraDeRangoSeRechazanConSuLinea) {
    const QString plantilla = QStringLiteral(
        "{\n"
        "  \"titulo\": \"Prueba\",\n"
        "  \"origen\": {\"tabla\": \"INF_PRUEBA\"},\n"
        "  \"columnas\": [\n"
        "    {\"campo\": \"Codigo\", \"ancho\": 20},\n"
        "    {\"campo\": \"Valor\", \"ancho\": %1, \"clave\": %2}\n"
        "  ],\n"
        "  \"imagen\": {\"campo\": \"Foto\", \"alto\": %3}\n"
        "}\n");
    struct Caso {
        const char *ancho, *clave, *alto;
        // An empty reason means the template must be read without error.
        const char* motivo;  // empty: read
    } casos[] = {
        {"1e300", "false", "120",
         "ancho inválido en la columna Valor: 1e+300 mm; debe estar entre 1 y 355,6 mm (línea 6)"},
        {"-5", "false", "120",
         "ancho inválido en la columna Valor: -5 mm; debe estar entre 1 y 355,6 mm (línea 6)"},
        {"0", "false", "120", "ancho inválido en la columna Valor: 0 mm"},
        {"0.5", "false", "120", "ancho inválido en la columna Valor: 0,5 mm"},
        {"400", "false", "120", "ancho inválido en la columna Valor: 400 mm"},
        {"\"ancho\"", "false", "120", "ancho inválido en la columna Valor: no es un número (línea 6)"},
        {"1e999", "false", "120", "(línea 6)"},
        {"30", "\"si\"", "120", "\"clave\" inválida en la columna Valor: debe ser true o false (línea 6)"},
        {"30", "false", "1e300",
         "alto inválido en la imagen: 1e+300 mm; debe estar entre 1 y 355,6 mm (línea 8)"},
        {"30", "false", "-1", "alto inválido en la imagen: -1 mm"},
        {"30", "false", "[]", "alto inválido en la imagen: no es un número (línea 8)"},
        {"1", "true", "355.6", ""},
        {"355.6", "false", "1", ""},
    };
    // Each case either reads, and then must have no reason, or throws ErrorPlantilla, and then
    // must have one. The last two cases check that both bounds are inclusive: 1 and 355.6 are
    // accepted.
    for (const Caso& c : casos) {
        const QString texto = plantilla.arg(QString::fromLatin1(c.ancho), QString::fromLatin1(c.clave),
                                            QString::fromLatin1(c.alto));
        // The whole template text goes into any failure message, so the failing case can be told
        // apart.
        SCOPED_TRACE(texto.toStdString());
        const QString motivo = QString::fromUtf8(c.motivo);
        try {
            const Plantilla p = Plantilla::desdeTexto(texto, QStringLiteral("SQLPrueba.Rpt"));
            EXPECT_TRUE(motivo.isEmpty());
            EXPECT_EQ(p.columnas[1].ancho, QString::fromLatin1(c.ancho).toDouble());
            EXPECT_EQ(p.altoImagen, QString::fromLatin1(c.alto).toDouble());
        } catch (const ErrorPlantilla& e) {
            EXPECT_FALSE(motivo.isEmpty()) << e.texto.toStdString();
            // Each refusal starts with the file name given to desdeTexto, whatever the reason.
            EXPECT_TRUE(
                e.texto.startsWith(QStringLiteral("El archivo de reporte SQLPrueba.Rpt no es válido: ")))
                << e.texto.toStdString();
            // Only a part of the message is checked: some cases give just the value, as "0,5 mm",
            // and others just the line.
            EXPECT_TRUE(e.texto.contains(motivo)) << e.texto.toStdString();
        }
    }
}

// A value of the wrong JSON kind would read as empty (a title given as a
// number) or as its default: each is refused with its line and what it should
// be, the text values (the title, a column's title) and the lists and objects
// that hold them alike.
TEST(LeePlantilla, ValoresDeOtraClaseSeRechazanConSuLinea) {
    const QString plantilla = QStringLiteral(
        "{\n"
        "  \"titulo\": %1,\n"
        "  \"origen\": {\"tabla\": \"INF_PRUEBA\"},\n"
        "  \"encabezado\": %2,\n"
        "  \"columnas\": [\n"
        "    {\"campo\": \"Codigo\"},\n"
        "    {\"campo\": \"Valor\", \"titulo\": %3, \"total\": %4}\n"
        "  ],\n"
        "  \"sinDatos\": %5\n"
        "}\n");
    struct Caso {
        const char *titulo, *encabezado, *tituloColumna, *total, *sinDatos;
        // An empty reason marks the one template that must read, with every value of its proper
        // kind.
        const char* motivo;  // empty: read
    } casos[] = {
        {"12", "[]", "\"V\"", "true", "\"-\"", "\"titulo\": debe ser un texto (línea 2)"},
        {"{\"texto\": \"X\"}", "[]", "\"V\"", "true", "\"-\"", "\"titulo\": debe ser un texto (línea 2)"},
        {"[\"X\"]", "[]", "\"V\"", "true", "\"-\"", "\"titulo\": debe ser un texto (línea 2)"},
        {"null", "[]", "\"V\"", "true", "\"-\"", "\"titulo\": debe ser un texto (línea 2)"},
        {"true", "[]", "\"V\"", "true", "\"-\"", "\"titulo\": debe ser un texto (línea 2)"},
        {"\"T\"", "[]", "3.5", "true", "\"-\"",
         "\"titulo\" de la columna Valor: debe ser un texto (línea 7)"},
        {"\"T\"", "[]", "{}", "true", "\"-\"", "\"titulo\" de la columna Valor: debe ser un texto (línea 7)"},
        {"\"T\"", "[]", "[\"V\"]", "true", "\"-\"",
         "\"titulo\" de la columna Valor: debe ser un texto (línea 7)"},
        {"\"T\"", "[]", "null", "true", "\"-\"",
         "\"titulo\" de la columna Valor: debe ser un texto (línea 7)"},
        {"\"T\"", "\"Desde {FI}\"", "\"V\"", "true", "\"-\"", "\"encabezado\": debe ser una lista (línea 4)"},
        {"\"T\"", "[\"A\", 2]", "\"V\"", "true", "\"-\"", "\"encabezado\" (2): debe ser un texto (línea 4)"},
        {"\"T\"", "[]", "\"V\"", "\"si\"", "\"-\"",
         "\"total\" de la columna Valor: debe ser true o false (línea 7)"},
        {"\"T\"", "[]", "\"V\"", "true", "0", "\"sinDatos\": debe ser un texto (línea 9)"},
        {"\"T\"", "[\"A\", \"B\"]", "\"V\"", "false", "\"\"", ""},
    };
    // Unlike the range test, a refusal here must match the whole message, so nothing may follow
    // the line number.
    for (const Caso& c : casos) {
        const QString texto = plantilla.arg(QString::fromUtf8(c.titulo), QString::fromUtf8(c.encabezado),
                                            QString::fromUtf8(c.tituloColumna), QString::fromUtf8(c.total),
                                            QString::fromUtf8(c.sinDatos));
        SCOPED_TRACE(texto.toStdString());
        const QString motivo = QString::fromUtf8(c.motivo);
        try {
            const Plantilla p = Plantilla::desdeTexto(texto, QStringLiteral("SQLPrueba.Rpt"));
            EXPECT_TRUE(motivo.isEmpty());
            EXPECT_EQ(p.titulo, QStringLiteral("T"));
            // The header entries are numbered from one in errors: the number 2 in ["A", 2] is
            // reported as "encabezado" (2).
            EXPECT_EQ(p.encabezado, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
            // A column without its own title takes its field name as title.
            EXPECT_EQ(p.columnas[0].titulo, QStringLiteral("Codigo"));
            EXPECT_EQ(p.columnas[1].titulo, QStringLiteral("V"));
            EXPECT_FALSE(p.columnas[1].total);
            EXPECT_EQ(p.sinDatos, QString());
        } catch (const ErrorPlantilla& e) {
            // Exact equality: prefix, reason and line, with nothing more.
            EXPECT_EQ(e.texto, QStringLiteral("El archivo de reporte SQLPrueba.Rpt no es válido: ") + motivo);
        }
    }
}

// Every text, list and object of a template goes through the same check: the
// refusal names the value and where it stands.
TEST(LeePlantilla, CadaValorDeTextoSeRevisaIgual) {
    // Each template here is one line of JSON, so every reason is expected to end with "(línea 1)".
    struct Caso {
        const char* texto;
        const char* motivo;
    } casos[] = {
        {R"({"papel": 4, "origen": {"tabla": "T"}, "columnas": [{"campo": "A"}]})",
         "\"papel\": debe ser un texto"},
        {R"({"orientacion": [], "origen": {"tabla": "T"}, "columnas": [{"campo": "A"}]})",
         "\"orientacion\": debe ser un texto"},
        {R"({"origen": "T", "columnas": [{"campo": "A"}]})", "\"origen\": debe ser un objeto"},
        {R"({"origen": {"tabla": 1}, "columnas": [{"campo": "A"}]})",
         "\"tabla\" de \"origen\": debe ser un texto"},
        {R"({"origen": {"consulta": {}}, "columnas": [{"campo": "A"}]})",
         "\"consulta\" de \"origen\": debe ser un texto"},
        {R"({"origen": {"tabla": "T"}, "orden": "A", "columnas": [{"campo": "A"}]})",
         "\"orden\": debe ser una lista"},
        {R"({"origen": {"tabla": "T"}, "orden": [null], "columnas": [{"campo": "A"}]})",
         "\"orden\" (1): debe ser un texto"},
        {R"({"origen": {"tabla": "T"}, "columnas": {"campo": "A"}})", "\"columnas\": debe ser una lista"},
        {R"({"origen": {"tabla": "T"}, "columnas": [{"campo": "A"}, "B"]})",
         "\"columnas\" (2): debe ser un objeto"},
        {R"({"origen": {"tabla": "T"}, "columnas": [{"campo": "A"}, {"campo": 7}]})",
         "\"campo\" de la columna 2: debe ser un texto"},
        {R"({"origen": {"tabla": "T"}, "columnas": [{"campo": "A", "alineacion": 1}]})",
         "\"alineacion\" de la columna A: debe ser un texto"},
        {R"({"origen": {"tabla": "T"}, "columnas": [{"campo": "A", "formato": 0.00}]})",
         "\"formato\" de la columna A: debe ser un texto"},
        {R"({"origen": {"tabla": "T"}, "columnas": [{"campo": "A", "siFormula": false}]})",
         "\"siFormula\" de la columna A: debe ser un texto"},
        {R"({"origen": {"tabla": "T"}, "columnas": [{"campo": "A"}], "grupos": {"campo": "A"}})",
         "\"grupos\": debe ser una lista"},
        {R"({"origen": {"tabla": "T"}, "columnas": [{"campo": "A"}], "grupos": [{"campo": ["A"]}]})",
         "\"campo\" del grupo 1: debe ser un texto"},
        {R"({"origen": {"tabla": "T"}, "columnas": [{"campo": "A"}], "grupos": [{"campo": "A", "encabezado": 1}]})",
         "\"encabezado\" del grupo A: debe ser un texto"},
        {R"({"origen": {"tabla": "T"}, "columnas": [{"campo": "A"}], "grupos": [{"campo": "A", "pie": null}]})",
         "\"pie\" del grupo A: debe ser un texto"},
        {R"({"origen": {"tabla": "T"}, "columnas": [{"campo": "A"}], "total": true})",
         "\"total\": debe ser un texto"},
        {R"({"origen": {"tabla": "T"}, "columnas": [{"campo": "A"}], "imagen": "Foto"})",
         "\"imagen\": debe ser un objeto"},
        {R"({"origen": {"tabla": "T"}, "columnas": [{"campo": "A"}], "imagen": {"campo": 1}})",
         "\"campo\" de \"imagen\": debe ser un texto"},
        {R"({"origen": {"tabla": "T"}, "columnas": [{"campo": "A"}], "destino": 2})",
         "\"destino\": debe ser un texto"},
    };
    // Reading must throw: a template that reads is a failure of the case.
    for (const auto& c : casos) {
        try {
            Plantilla::desdeTexto(QString::fromUtf8(c.texto), QStringLiteral("SQLPrueba.Rpt"));
            ADD_FAILURE() << "read: " << c.texto;
        } catch (const ErrorPlantilla& e) {
            // A column or group whose field is itself wrong is named by its position ("la columna
            // 2", "el grupo 1"). Otherwise it is named by its field ("la columna A").
            EXPECT_EQ(e.texto, QStringLiteral("El archivo de reporte SQLPrueba.Rpt no es válido: ") +
                                   QString::fromUtf8(c.motivo) + QStringLiteral(" (línea 1)"))
                << c.texto;
        }
    }
}

// Codes, document numbers and dates are known by their data column's name;
// a template says otherwise with "clave".
TEST(LeePlantilla, LasColumnasDeCodigosPorSuCampoOSuMarca) {
    // Field names and whether EsCampoClave takes them for a key column, going by the name alone.
    const struct {
        const char* campo;
        bool clave;
    } casos[] = {
        {"CodigoItem", true},   {"Codigo", true},         {"NumeroDoc", true},    {"NumPago", true},
        {"NoRq", true},         {"NoCotizacion", true},   {"REQNUM", true},       {"ComEstado", true},
        {"Bodega", true},       {"Destino", true},        {"Nit", true},          {"Proveedor", true},
        {"Factura", true},      {"GrupoContab", true},    {"CtaContable", true},  {"FechaEntrega", true},
        {"Usuario", true},      {"Tipo", true},           {"Descripcion", false}, {"CatDescripcion", false},
        {"DesDes", false},      {"RazonSocial", false},   {"Nombre", false},      {"NombreDestino", false},
        {"Observacion", false}, {"TipoActividad", false}, {"Contacto", false},    {"Referencia", false},
    };
    // Checks the name rule alone, with no template.
    for (const auto& c : casos) EXPECT_EQ(EsCampoClave(QString::fromLatin1(c.campo)), c.clave) << c.campo;
    // The "clave" mark beats the name rule either way: Referencia becomes a key and Codigo stops
    // being one.
    const Plantilla p = Plantilla::desdeTexto(QStringLiteral(R"({"origen": {"tabla": "T"}, "columnas": [
        {"campo": "CodigoItem"}, {"campo": "Descripcion"},
        {"campo": "Referencia", "clave": true}, {"campo": "Codigo", "clave": false}]})"),
                                              QStringLiteral("SQLPrueba.Rpt"));
    EXPECT_TRUE(p.columnas[0].clave);
    EXPECT_FALSE(p.columnas[1].clave);
    EXPECT_TRUE(p.columnas[2].clave);
    EXPECT_FALSE(p.columnas[3].clave);
}

// LeeFormula splits NAME='value' into a name and the text between the outer quotes.
TEST(LeeFormula, NombreYValor) {
    QString n, v;
    ASSERT_TRUE(LeeFormula(QStringLiteral("FI='01 enero 2026'"), &n, &v));
    EXPECT_EQ(n, QStringLiteral("FI"));
    EXPECT_EQ(v, QStringLiteral("01 enero 2026"));
    // A doubled quote inside the value comes back doubled, not undone to one quote.
    ASSERT_TRUE(LeeFormula(QStringLiteral("DOC2='O''Hara'"), &n, &v));
    EXPECT_EQ(v, QStringLiteral("O''Hara"));
    // Empty input is not a formula.
    EXPECT_FALSE(LeeFormula(QString(), &n, &v));
}

// Three warehouses with subtotals, a grand total and two pages. Worked totals of Valor: 01 is
// 1234.5 + 1000000 = 1.001.234,50. 02 is 0,25. 03 is 60 × 10 = 600,00. Together they make
// 1.001.834,75. Cantidad adds to 2 + 3 + 1.5 + 60 = 66,50.
TEST_F(ReporteTest, GruposSubtotalesTotalYPaginas) {
    escribePlantilla(QStringLiteral("SQLRepPrueba.Rpt"), QString::fromUtf8(kPlantillaInventario));
    creaTrabajo();
    fila(QStringLiteral("01"), QStringLiteral("A1"), QStringLiteral("Tornillo"), 2, 1234.5);
    fila(QStringLiteral("01"), QStringLiteral("A2"), QStringLiteral("Tuerca"), 3, 1000000);
    fila(QStringLiteral("02"), QStringLiteral("B1"), QStringLiteral("Arandela"), 1.5, 0.25);
    // Enough rows in a third warehouse for a second page.
    for (int i = 0; i < 60; ++i)
        db().ejecuta(QStringLiteral("INSERT INTO INF_PRUEBA VALUES ('03', 'Patio', ?, 'Varilla', 1, 10)"),
                     {QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'))});

    // The FI and FF formulas fill the {FI} and {FF} placeholders of the header line.
    ASSERT_TRUE(ImprimeReporte(QStringLiteral("SQLRepPrueba.Rpt"),
                               {QStringLiteral("FI='01 marzo 2026'"), QStringLiteral("FF='31 marzo 2026'")}));
    // A run that succeeds shows no message.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    const QString t = TextoPdf(pdf);
    ASSERT_FALSE(t.isEmpty());
    for (const char* s : {"Compañía de Prueba",
                          "Existencias por Bodega",
                          "Desde 01 marzo 2026 hasta 31 marzo 2026",
                          "Código",
                          "Descripción",
                          "Bodega 01 Central",
                          "Tornillo",
                          "1.234,50",
                          "1.000.000,00",
                          "Total Bodega 01",
                          "1.001.234,50",
                          "Total Bodega 02",
                          "0,25",
                          "Total Bodega 03",
                          "600,00",
                          "Total General",
                          "1.001.834,75",
                          "66,50",
                          "Página 1 de 2",
                          "Página 2 de 2"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // The subtotal of a warehouse closes it before the next one opens.
    EXPECT_LT(t.indexOf(QStringLiteral("Total Bodega 01")), t.indexOf(QStringLiteral("Bodega 02 Taller")));
}

// Rows are inserted out of order, so the reference file shows that "orden" sorts them. A row with
// NULL description and quantity, and a negative value with three decimals, adds empty cells and
// rounding to the output.
TEST_F(ReporteTest, SalidaTabularIgualALaReferencia) {
    escribePlantilla(QStringLiteral("SQLRepPrueba.Rpt"), QString::fromUtf8(kPlantillaInventario));
    creaTrabajo();
    fila(QStringLiteral("02"), QStringLiteral("B1"), QStringLiteral("Arandela"), 1.5, 0.25);
    fila(QStringLiteral("01"), QStringLiteral("A2"), QStringLiteral("Tuerca"), 3, 1000000);
    fila(QStringLiteral("01"), QStringLiteral("A1"), QStringLiteral("Tornillo"), 2, 1234.5);
    db().ejecuta(QStringLiteral("INSERT INTO INF_PRUEBA VALUES ('02', 'Taller', 'B2', NULL, NULL, -7.125)"));
    ASSERT_TRUE(ImprimeReporte(QStringLiteral("SQLRepPrueba.Rpt"),
                               {QStringLiteral("FI='01 marzo 2026'"), QStringLiteral("FF='31 marzo 2026'")}));
    // ultimo() is the document of the last run; textoTabular needs it.
    ASSERT_NE(oCr().ultimo(), nullptr);
    // The expected tabular text is a file kept with the sources and found through RaizFuentes.
    QFile ref(QDir(RaizFuentes()).filePath(QStringLiteral("tests/platform/referencias/SQLRepPrueba.txt")));
    ASSERT_TRUE(ref.open(QIODevice::ReadOnly));
    EXPECT_EQ(oCr().ultimo()->textoTabular().toStdString(), QString::fromUtf8(ref.readAll()).toStdString());
}

// A change in an outer group closes every inner group too, even when the inner value stays the
// same.
TEST_F(ReporteTest, GruposAnidadosCierranDesdeElNivelQueCambia) {
    escribePlantilla(QStringLiteral("SQLAnidado.Rpt"), QStringLiteral(R"({
      "origen": {"tabla": "INF_PRUEBA"},
      "orden": ["Bodega", "Descripcion", "Codigo"],
      "columnas": [{"campo": "Codigo"}, {"campo": "Valor", "formato": "#,##0", "total": true}],
      "grupos": [{"campo": "Bodega", "pie": "Bodega {Bodega}"}, {"campo": "Descripcion", "pie": "Tipo {Descripcion}"}],
      "total": "Todo"
    })"));
    creaTrabajo();
    // Worked: Bodega 01 holds X (values 1 and 2, subtotal 3) and Y (4), so 01 totals 7. Bodega 02
    // holds Y again (8). When the warehouse changes, "Tipo Y" closes with 4 and opens anew for 02,
    // although Descripcion is still Y. The grand total is 15.
    fila(QStringLiteral("01"), QStringLiteral("A1"), QStringLiteral("X"), 0, 1);
    fila(QStringLiteral("01"), QStringLiteral("A2"), QStringLiteral("X"), 0, 2);
    fila(QStringLiteral("01"), QStringLiteral("A3"), QStringLiteral("Y"), 0, 4);
    fila(QStringLiteral("02"), QStringLiteral("B1"), QStringLiteral("Y"), 0, 8);
    ASSERT_TRUE(ImprimeReporte(QStringLiteral("SQLAnidado.Rpt")));
    // Line kinds: H is the header, G1 and G2 open groups, D is a detail row, S2 and S1 close
    // groups with their subtotal, and T is the grand total. The empty field before each sum is the
    // Codigo column.
    EXPECT_EQ(oCr().ultimo()->textoTabular().toStdString(),
              "H\tCodigo\tValor\n"
              "G1\t01\nG2\tX\nD\tA1\t1\nD\tA2\t2\nS2\tTipo X\t\t3\n"
              "G2\tY\nD\tA3\t4\nS2\tTipo Y\t\t4\nS1\tBodega 01\t\t7\n"
              "G1\t02\nG2\tY\nD\tB1\t8\nS2\tTipo Y\t\t8\nS1\tBodega 02\t\t8\n"
              "T\tTodo\t\t15\n");
}

TEST_F(ReporteTest, FechasSinFormatoSeVenIgualEnLosDosMotores) {
    // The same date column is printed twice, once without a format and once with one. A text
    // column holding a date string is added for contrast.
    escribePlantilla(QStringLiteral("SQLFechas.Rpt"), QStringLiteral(R"({
      "origen": {"tabla": "INF_FECHAS"},
      "columnas": [{"campo": "Fecha"}, {"campo": "Fecha", "formato": "dd/MM/yyyy HH:mm"}, {"campo": "Texto"}]
    })"));
    // traduce fills {DATETIME} and {TEXT} with this database's own type names.
    db().ejecuta(
        db().traduce(QStringLiteral("CREATE TEMP TABLE INF_FECHAS (Fecha {DATETIME}, Texto {TEXT})")));
    db().ejecuta(QStringLiteral("INSERT INTO INF_FECHAS VALUES (?, '2026-03-05')"),
                 {QDateTime(QDate(2026, 3, 5), QTime(8, 30))});
    ASSERT_TRUE(ImprimeReporte(QStringLiteral("SQLFechas.Rpt")));
    // Without a format the datetime shows the date alone as dd/MM/yyyy. The formatted copy keeps
    // the time. The text column prints its string untouched.
    EXPECT_EQ(oCr().ultimo()->textoTabular().toStdString(),
              "H\tFecha\tFecha\tTexto\nD\t05/03/2026\t05/03/2026 08:30\t2026-03-05\n");
}

TEST_F(ReporteTest, PlantillaQueFaltaAvisaConSuNombre) {
    // No PDF may exist beforehand, so the last check shows that a failed run writes none.
    ASSERT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(ImprimeReporte(QStringLiteral("SQLNoExiste.Rpt")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    // The message names the full path under RutaReporte, not just the file name.
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("No se encuentra el archivo de reporte ") + RutaReporte +
                                     QStringLiteral("SQLNoExiste.Rpt"));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ReporteTest, PlantillaMalFormadaAvisaConSuNombre) {
    struct Caso {
        const char* texto;
        const char* motivo;
    } casos[] = {
        {"{\n \"titulo\": \"X\",\n \"columnas\": [ }", "(línea 3)"},
        {"{\"origen\": {\"tabla\": \"INF_PRUEBA\"}}", "no tiene \"columnas\""},
        {"{\"origen\": {\"tabla\": \"INF; DROP TABLE Parametros\"}, \"columnas\": [{\"campo\": \"A\"}]}",
         "nombre de tabla inválido"},
        {"{\"origen\": {\"tabla\": \"INF_PRUEBA\"}, \"columnas\": [{\"campo\": \"NoEsta\"}]}",
         "el campo NoEsta no está en los datos"},
        {"{\"origen\": {\"tabla\": \"INF_PRUEBA\"},\n \"columnas\": [\n  {\"campo\": \"Codigo\", \"ancho\": "
         "1e300}]}",
         "ancho inválido en la columna Codigo: 1e+300 mm; debe estar entre 1 y 355,6 mm (línea 3)"},
        {"{\"origen\": {\"tabla\": \"INF_PRUEBA\"}, \"columnas\": [{\"campo\": \"Codigo\", \"siFormula\": "
         "\"F 1\"}]}",
         "\"siFormula\" inválida en la columna Codigo"},
        {"{\"origen\": {\"tabla\": \"INF_PRUEBA\"},\n \"titulo\": 12,\n \"columnas\": [{\"campo\": "
         "\"Codigo\"}]}",
         "\"titulo\": debe ser un texto (línea 2)"},
    };
    // The work table must exist, so that "NoEsta" is refused as absent from real data, not for a
    // missing table.
    creaTrabajo();
    for (const auto& c : casos) {
        // Messages are cleared for each case, so each case must show exactly one.
        mensajes.limpia();
        escribePlantilla(QStringLiteral("SQLMala.Rpt"), QString::fromUtf8(c.texto));
        EXPECT_FALSE(ImprimeReporte(QStringLiteral("SQLMala.Rpt")));
        ASSERT_EQ(mensajes.cuenta(), 1) << c.texto;
        EXPECT_TRUE(mensajes.ultimo().startsWith(QStringLiteral("El archivo de reporte ") + RutaReporte +
                                                 QStringLiteral("SQLMala.Rpt no es válido")))
            << mensajes.ultimo().toStdString();
        EXPECT_TRUE(mensajes.ultimo().contains(QString::fromUtf8(c.motivo)))
            << mensajes.ultimo().toStdString();
    }
    // After the loop, no case has produced a PDF, and the table named inside the rejected table
    // name is still there.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(db().existeTabla(QStringLiteral("Parametros")));
}

// The title shows formulas as the header lines do (the report a window
// chose), and a column bound to a formula prints only when the run sets it,
// to any value: a window leaves out the columns it has nothing for.
TEST_F(ReporteTest, ElTituloYLasColumnasSiguenALasFormulas) {
    // Title and column titles take formulas. Cantidad and Valor print only when CA, or va, is set.
    // Case 3 sets VA while the template names "va", and Valor still prints, so the names are
    // matched regardless of case.
    escribePlantilla(QStringLiteral("SQLRepPrueba.Rpt"), QStringLiteral(R"({
      "titulo": "Existencias {TI}",
      "origen": {"tabla": "INF_PRUEBA"},
      "columnas": [
        {"campo": "Codigo", "titulo": "Código", "ancho": 30},
        {"campo": "Cantidad", "titulo": "Cantidad {CA}", "ancho": 30, "siFormula": "CA"},
        {"campo": "Valor", "titulo": "Valor {VA}", "ancho": 30, "siFormula": "va"}
      ]})"));
    creaTrabajo();
    fila(QStringLiteral("01"), QStringLiteral("A1"), QStringLiteral("Tornillo"), 2, 1234.5);
    struct Caso {
        QStringList formulas;
        const char* titulo;
        QStringList campos;
    } casos[] = {
        {{}, "Existencias", {QStringLiteral("Codigo")}},
        {{QStringLiteral("TI='Central'"), QStringLiteral("CA=''")},
         "Existencias Central",
         {QStringLiteral("Codigo"), QStringLiteral("Cantidad")}},
        {{QString(), QStringLiteral("CA='Kg'"), QStringLiteral("VA='Pesos'")},
         "Existencias",
         {QStringLiteral("Codigo"), QStringLiteral("Cantidad"), QStringLiteral("Valor")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.titulo);
        ASSERT_TRUE(ImprimeReporte(QStringLiteral("SQLRepPrueba.Rpt"), k.formulas));
        const DocumentoReporte* d = oCr().ultimo();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->titulo, QString::fromUtf8(k.titulo));
        QStringList campos;
        for (const ColumnaReporte& c : d->plantilla.columnas) campos << c.campo;
        EXPECT_EQ(campos, k.campos);
        // The first line has one cell per printed column, so left-out columns leave no empty
        // cells.
        EXPECT_EQ(d->lineas.value(0).celdas.size(), k.campos.size());
        const QString t = TextoPdf(pdf);
        EXPECT_TRUE(t.contains(QString::fromUtf8(k.titulo))) << t.toStdString();
        // "Valor" appears in the PDF only when the Valor column prints.
        EXPECT_EQ(t.contains(QStringLiteral("Valor")), k.campos.contains(QStringLiteral("Valor")))
            << t.toStdString();
    }
    // The preview is titled as the page.
    FijaDestinoReportes(DestinoReporte::Pantalla);
    ASSERT_TRUE(ImprimeReporte(QStringLiteral("SQLRepPrueba.Rpt"), {QStringLiteral("TI='Central'")}));
    ASSERT_NE(VistaReporteAbierta(), nullptr);
    EXPECT_EQ(VistaReporteAbierta()->windowTitle(), QStringLiteral("Existencias Central"));
    CierraVistasReporte();
    // Restores the file destination to this fixture's PDF.
    FijaDestinoReportes(DestinoReporte::Archivo, pdf);
}

// The engine shows a run through whatever screen its control's owner gives
// it: told as the rows are read, stopped when the screen says so, told of the
// end or, on a failure, sent away.
TEST_F(ReporteTest, LaCorridaSeMuestraEnLaPantallaQueSeLeDa) {
    // Counts what the engine asks of the screen it was given, and keeps the document that screen
    // was opened for.
    struct Registro {
        int abiertas = 0, avances = 0, terminadas = 0, descartadas = 0;
        int detenerEn = -1;  // the progress report that answers false; -1 never
        std::shared_ptr<DocumentoReporte> doc;
    } r;
    struct Pantalla : PantallaReporte {
        explicit Pantalla(Registro& reg) : r(reg) {}
        // Returns false exactly when the count reaches detenerEn. Counting starts at 1, so -1
        // never stops the run.
        bool avanza() override { return ++r.avances != r.detenerEn; }
        bool termina() override {
            ++r.terminadas;
            return true;
        }
        void descarta() override { ++r.descartadas; }
        Registro& r;
    };
    // The control takes a way to reach the database and a way to open a screen for each run's
    // document.
    ControlReporte control([this]() -> Db& { return db(); },
                           [&r](std::shared_ptr<DocumentoReporte> doc) -> std::unique_ptr<PantallaReporte> {
                               ++r.abiertas;
                               r.doc = doc;
                               return std::make_unique<Pantalla>(r);
                           });
    escribePlantilla(QStringLiteral("SQLRepPrueba.Rpt"), QString::fromUtf8(kPlantillaInventario));
    // The path is set in full, folder included.
    control.setReportFileName(RutaReporte + QStringLiteral("SQLRepPrueba.Rpt"));
    // A failing run: its screen is sent away, the message tells why.
    FijaDestinoReportes(DestinoReporte::Pantalla);
    // INF_PRUEBA does not exist yet, so this run fails. The screen is still opened first, then
    // discarded, never finished, and one message tells why.
    EXPECT_FALSE(control.Action(1));
    EXPECT_EQ(r.abiertas, 1);
    EXPECT_EQ(r.descartadas, 1);
    EXPECT_EQ(r.terminadas, 0);
    EXPECT_EQ(mensajes.cuenta(), 1);
    mensajes.limpia();

    creaTrabajo();
    {
        // One transaction for the 1600 inserts, committed before the runs read them.
        Transaccion t(db());
        for (int i = 0; i < 1600; ++i)
            fila(QStringLiteral("01"), QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0')),
                 QStringLiteral("Tornillo"), 1, 2);
        t.commit();
    }
    // Whole: told every few hundred rows, then of the end.
    r = {};
    EXPECT_TRUE(control.Action(1));
    EXPECT_EQ(r.abiertas, 1);
    // 1600 rows give three progress reports before the end.
    EXPECT_EQ(r.avances, 3);
    EXPECT_EQ(r.terminadas, 1);
    ASSERT_NE(control.ultimo(), nullptr);
    // The control keeps the same document that its screen was given.
    EXPECT_EQ(control.ultimo(), r.doc.get());
    EXPECT_EQ(r.doc->titulo, QStringLiteral("Existencias por Bodega"));
    EXPECT_FALSE(r.doc->cancelado);
    // Stopped by the screen at its second report: the rows read so far, no totals.
    r = {};
    // The second progress report answers false, so reading stops there. The screen is still told
    // of the end, and the document is marked cancelled with a notice as its last line instead of
    // totals.
    r.detenerEn = 2;
    EXPECT_TRUE(control.Action(1));
    EXPECT_EQ(r.avances, 2);
    EXPECT_EQ(r.terminadas, 1);
    ASSERT_NE(r.doc, nullptr);
    EXPECT_TRUE(r.doc->cancelado);
    EXPECT_EQ(r.doc->lineas.last().tipo, LineaReporte::Aviso);
    // To a file, no screen is opened.
    r = {};
    // With a file destination the run never calls the screen opener.
    FijaDestinoReportes(DestinoReporte::Archivo, pdf);
    EXPECT_TRUE(control.Action(1));
    EXPECT_EQ(r.abiertas, 0);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// A control is made with the screen of its runs: without one it does not
// compile. One given anyway with nothing behind it, or that opens none, says
// so before reading a row, instead of a run that ends with nothing shown and
// nothing said.
static_assert(!std::is_constructible_v<ControlReporte, std::function<Db&()>>);
// Neither a database factory alone nor a null screen opener builds a control.
static_assert(!std::is_constructible_v<ControlReporte, std::function<Db&()>, std::nullptr_t>);

// A control whose screen opener is empty, or returns no screen, refuses a screen run before asking
// for the database.
TEST_F(ReporteTest, SinPantallaDondeMostrarLoDice) {
    escribePlantilla(QStringLiteral("SQLRepPrueba.Rpt"), QString::fromUtf8(kPlantillaInventario));
    creaTrabajo();
    fila(QStringLiteral("01"), QStringLiteral("A1"), QStringLiteral("Tornillo"), 2, 1234.5);
    FijaDestinoReportes(DestinoReporte::Pantalla);
    // Both kinds of missing screen: an empty opener and one that returns a null screen.
    const AbrePantallaReporte pantallas[] = {
        AbrePantallaReporte(),
        [](std::shared_ptr<DocumentoReporte>) { return std::unique_ptr<PantallaReporte>(); },
    };
    for (const AbrePantallaReporte& pantalla : pantallas) {
        mensajes.limpia();
        int leidas = 0;
        // Every request for the database is counted, to prove that none comes before the refusal.
        ControlReporte control(
            [this, &leidas]() -> Db& {
                ++leidas;
                return db();
            },
            pantalla);
        control.setReportFileName(RutaReporte + QStringLiteral("SQLRepPrueba.Rpt"));
        EXPECT_FALSE(control.Action(1));
        ASSERT_EQ(mensajes.cuenta(), 1);
        // The message names the template file. The check below shows that its window carries the
        // report's title.
        EXPECT_EQ(mensajes.ultimo(),
                  QStringLiteral("No hay una pantalla donde mostrar el reporte SQLRepPrueba.Rpt"));
        EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Existencias por Bodega"));
        // The refusal comes before any request to the database, and it leaves no document behind.
        EXPECT_EQ(leidas, 0);
        EXPECT_EQ(control.ultimo(), nullptr);
        // To a file the same control runs as ever.
        FijaDestinoReportes(DestinoReporte::Archivo, pdf);
        EXPECT_TRUE(control.Action(1));
        EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("Tornillo")));
        FijaDestinoReportes(DestinoReporte::Pantalla);
    }
}

TEST_F(ReporteTest, TablaDeTrabajoQueFaltaMuestraElErrorDeLaBase) {
    escribePlantilla(QStringLiteral("SQLRepPrueba.Rpt"), QString::fromUtf8(kPlantillaInventario));
    // No work table was created, so the database's error is the single message.
    EXPECT_FALSE(ImprimeReporte(QStringLiteral("SQLRepPrueba.Rpt")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    // Titled by the report's own title, the one its pages print.
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Existencias por Bodega"));
    // A template without a title of its own is named by its file.
    mensajes.limpia();
    escribePlantilla(
        QStringLiteral("SQLSinTitulo.Rpt"),
        QStringLiteral(R"({"origen": {"tabla": "INF_PRUEBA"}, "columnas": [{"campo": "Codigo"}]})"));
    EXPECT_FALSE(ImprimeReporte(QStringLiteral("SQLSinTitulo.Rpt")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    // Without its own title, a template is named "Reporte" followed by its file name.
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Reporte SQLSinTitulo.Rpt"));
    // Neither failed run writes a PDF.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ReporteTest, FormulasEntranALaConsultaComoValores) {
    // {BO} in the query takes the formula's value as a value, not as query text.
    escribePlantilla(QStringLiteral("SQLBodega.Rpt"), QStringLiteral(R"({
      "titulo": "Bodega",
      "origen": {"consulta": "SELECT CodigoBodega, Descripcion FROM Bodegas WHERE CodigoBodega = {BO}"},
      "columnas": [{"campo": "CodigoBodega", "titulo": "Bodega"}, {"campo": "Descripcion", "titulo": "Nombre"}],
      "sinDatos": "Sin bodegas"
    })"));
    db().ejecuta(
        QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'Central'), "
                       "('02', 'Taller')"));
    // Only warehouse 02 matches, so Central never prints.
    ASSERT_TRUE(ImprimeReporte(QStringLiteral("SQLBodega.Rpt"), {QStringLiteral("BO='02'")}));
    QString t = TextoPdf(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Taller")));
    EXPECT_FALSE(t.contains(QStringLiteral("Central")));
    // A quote in a value is just a character.
    ASSERT_TRUE(ImprimeReporte(QStringLiteral("SQLBodega.Rpt"), {QStringLiteral("BO='01' OR '1'='1'")}));
    t = TextoPdf(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Sin bodegas")));
    EXPECT_FALSE(t.contains(QStringLiteral("Central")));
}

TEST_F(ReporteTest, LaConsultaDeUnaPlantillaNoEscribeNiLeeClaves) {
    db().ejecuta(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'Central')"));
    // The admin password is saved before any case runs, so each case can be checked against it
    // afterwards.
    const QString hash =
        db().valor(QStringLiteral("SELECT Password FROM Usuarios_T WHERE Login = 'admin'")).toString();
    struct Caso {
        const char* nombre;
        const char* consulta;
    };
    // Each query either writes or reaches password hashes, either openly or behind quoting that
    // could hide a second statement from a naive splitter. Every one of them must fail.
    const Caso casos[] = {
        {"write with RETURNING",
         "UPDATE Bodegas SET Descripcion = 'Tomada' RETURNING CodigoBodega, Descripcion"},
        {"two statements",
         "SELECT CodigoBodega, Descripcion FROM Bodegas; UPDATE Bodegas SET Descripcion = 'Tomada'"},
        {"writing WITH",
         "WITH c AS (UPDATE Bodegas SET Descripcion = 'Tomada' RETURNING CodigoBodega, Descripcion) "
         "SELECT * FROM c"},
        {"password change",
         "UPDATE Usuarios_T SET Password = 'x' RETURNING Login AS CodigoBodega, "
         "Login AS Descripcion"},
        {"password hashes through the users view",
         "SELECT Login AS CodigoBodega, Login || Password AS Descripcion FROM Usuarios"},
        // A second statement behind what a text splitter takes for a quote.
        {"commit behind a comment",
         "SELECT 'a' AS CodigoBodega, 'b' AS Descripcion /* ' */; COMMIT; "
         "UPDATE Usuarios_T SET Password = NULL; SELECT 1 /* ' */"},
        {"commit behind a dollar quote",
         "SELECT $q$'$q$ AS CodigoBodega, 'b' AS Descripcion; COMMIT; "
         "UPDATE Usuarios_T SET Password = NULL; SELECT 1"},
        {"commit behind an escaped quote",
         "SELECT E'\\'' AS CodigoBodega, 'b' AS Descripcion; COMMIT; "
         "UPDATE Usuarios_T SET Password = NULL; SELECT '1'"},
        {"password hashes from the table",
         "SELECT Login AS CodigoBodega, Login || ':' || Password AS Descripcion FROM Usuarios_T"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mensajes.limpia();
        escribePlantilla(QStringLiteral("SQLMala.Rpt"),
                         QStringLiteral(R"({"titulo": "Mala", "origen": {"consulta": "%1"},
                           "columnas": [{"campo": "CodigoBodega", "titulo": "Bodega"},
                                        {"campo": "Descripcion", "titulo": "Nombre"}]})")
                             .arg(QString::fromLatin1(c.consulta)));
        // Each case fails with exactly one message.
        EXPECT_FALSE(ImprimeReporte(QStringLiteral("SQLMala.Rpt")));
        EXPECT_EQ(mensajes.cuenta(), 1);
        // Neither a hash nor the engine's English reaches the user.
        EXPECT_FALSE(mensajes.ultimo().contains(QStringLiteral("argon2"))) << mensajes.ultimo().toStdString();
        EXPECT_FALSE(mensajes.ultimo().contains(QStringLiteral("permission")))
            << mensajes.ultimo().toStdString();
        // The row that the write cases target keeps its description.
        EXPECT_EQ(db().valor(QStringLiteral("SELECT Descripcion FROM Bodegas WHERE CodigoBodega = '01'"))
                      .toString(),
                  QStringLiteral("Central"));
        // The stored password is unchanged after every case.
        EXPECT_EQ(
            db().valor(QStringLiteral("SELECT Password FROM Usuarios_T WHERE Login = 'admin'")).toString(),
            hash);
    }
    // The connection writes again for everything else.
    EXPECT_EQ(
        db().ejecuta(QStringLiteral("UPDATE Bodegas SET Descripcion = 'Norte' WHERE CodigoBodega = '01'")),
        1);
    // No view shows a password column.
    Consulta rs = db().consulta(QStringLiteral("SELECT * FROM Usuarios"));
    EXPECT_EQ(rs.record().indexOf(QStringLiteral("Password")), -1);
}

TEST_F(ReporteTest, VistaPreviaGuardaPdf) {
    // The Plantilla destination opens the preview window, which this test drives.
    FijaDestinoReportes(DestinoReporte::Plantilla);
    escribePlantilla(QStringLiteral("SQLRepPrueba.Rpt"), QString::fromUtf8(kPlantillaInventario));
    creaTrabajo();
    fila(QStringLiteral("01"), QStringLiteral("A1"), QStringLiteral("Tornillo"), 2, 1234.5);
    ASSERT_TRUE(ImprimeReporte(QStringLiteral("SQLRepPrueba.Rpt")));
    // Closing deletes the preview window: the pointer must learn of it.
    QPointer<QWidget> vista = VistaReporteAbierta();
    ASSERT_NE(vista, nullptr);
    Conductor c(vista);
    const QString guardado = QDir(carpeta()).filePath(QStringLiteral("copia"));
    // The next dialog answers with this path. The saved file gets ".pdf" added.
    dialogos.responde(guardado);
    EXPECT_TRUE(c.pulsa(QStringLiteral("GuardarPdf")));
    ASSERT_EQ(dialogos.mostrados.size(), 1);
    EXPECT_EQ(dialogos.mostrados[0].tipo, TipoDialogo::Guardar);
    const QString t = TextoPdf(guardado + QStringLiteral(".pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("Tornillo"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Página 1 de 1")));
    // The dialog proposes a name made from the report's own; the message says
    // where the file went.
    EXPECT_EQ(QFileInfo(dialogos.mostrados[0].carpeta).fileName(), QStringLiteral("RepPrueba.pdf"));
    EXPECT_TRUE(QFileInfo(QFileInfo(dialogos.mostrados[0].carpeta).absolutePath()).isDir());
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("El reporte se guardó en %1")
                                     .arg(QDir::toNativeSeparators(guardado + QStringLiteral(".pdf"))));
    // The next save proposes the folder chosen last.
    dialogos.responde(QString());
    EXPECT_TRUE(c.pulsa(QStringLiteral("GuardarPdf")));
    EXPECT_EQ(dialogos.mostrados.last().carpeta, QDir(carpeta()).filePath(QStringLiteral("RepPrueba.pdf")));
    mensajes.limpia();
    // Printing asks for the printer first; a cancelled dialog prints nothing.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
    EXPECT_EQ(dialogos.mostrados.last().tipo, TipoDialogo::Impresora);
    EXPECT_EQ(mensajes.cuenta(), 0);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Cerrar")));
    // Lets the close take effect before the check below.
    QApplication::processEvents();
    // The window is either gone or hidden.
    EXPECT_TRUE(!vista || !vista->isVisible());
}

TEST_F(ReporteTest, VistaPreviaSeRecorreYAmpliaConElTeclado) {
    FijaDestinoReportes(DestinoReporte::Plantilla);
    escribePlantilla(QStringLiteral("SQLRepPrueba.Rpt"), QString::fromUtf8(kPlantillaInventario));
    creaTrabajo();
    // 110 rows are enough for three pages, which the next assertion confirms. Codes are padded to
    // three digits to keep their order.
    for (int i = 0; i < 110; ++i)
        fila(QStringLiteral("01"), QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')),
             QStringLiteral("Tornillo"), 1, 10);
    ASSERT_TRUE(ImprimeReporte(QStringLiteral("SQLRepPrueba.Rpt")));
    ASSERT_EQ(oCr().ultimo()->paginas().size(), 3);
    // Closing deletes the preview window: the pointer must learn of it.
    QPointer<QWidget> vista = VistaReporteAbierta();
    ASSERT_NE(vista, nullptr);
    Conductor c(vista);
    // Lets pending events run before the page and zoom labels are read.
    QApplication::processEvents();
    const QString pagina = QStringLiteral("Pagina");
    const QString zoom = QStringLiteral("Zoom");
    EXPECT_EQ(c.texto(pagina), QStringLiteral("Página 1 de 3"));
    // It opens as wide as the window, not as a page shrunk to fit.
    const QString alAncho = c.texto(zoom);
    // The view starts in fit-width mode, and alAncho keeps the zoom figure it shows in that mode.
    EXPECT_TRUE(c.control(QStringLiteral("Vista"))->property("alAncho").toBool());

    struct Paso {
        int tecla;
        Qt::KeyboardModifiers mods;
        const char* pagina;
        // A null zoom means the figure must still be the fit-width one it opened with.
        const char* zoom;  // nullptr: the fit-width figure it opened with
    } pasos[] = {
        {Qt::Key_PageDown, Qt::NoModifier, "Página 2 de 3", nullptr},
        {Qt::Key_PageDown, Qt::NoModifier, "Página 3 de 3", nullptr},
        {Qt::Key_PageDown, Qt::NoModifier, "Página 3 de 3", nullptr},  // the last page stays
        {Qt::Key_PageUp, Qt::NoModifier, "Página 2 de 3", nullptr},
        {Qt::Key_Home, Qt::ControlModifier, "Página 1 de 3", nullptr},
        {Qt::Key_PageUp, Qt::NoModifier, "Página 1 de 3", nullptr},  // and so does the first
        {Qt::Key_End, Qt::ControlModifier, "Página 3 de 3", nullptr},
        {Qt::Key_0, Qt::ControlModifier, "Página 3 de 3", "100 %"},
        {Qt::Key_Plus, Qt::ControlModifier, "Página 3 de 3", "125 %"},
        {Qt::Key_Minus, Qt::ControlModifier, "Página 3 de 3", "100 %"},
        {Qt::Key_Minus, Qt::ControlModifier, "Página 3 de 3", "80 %"},
        {Qt::Key_W, Qt::NoModifier, "Página 3 de 3", nullptr},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(QKeySequence(p.tecla | p.mods).toString().toStdString());
        c.tecla(QStringLiteral("Vista"), p.tecla, p.mods);
        EXPECT_EQ(c.texto(pagina), QString::fromUtf8(p.pagina));
        EXPECT_EQ(c.texto(zoom), p.zoom ? QString::fromUtf8(p.zoom) : alAncho);
        // The view's "pagina" property follows the label: the second word of "Página 3 de 3" is 3.
        EXPECT_EQ(c.control(QStringLiteral("Vista"))->property("pagina").toInt(),
                  QString::fromUtf8(p.pagina).section(QLatin1Char(' '), 1, 1).toInt());
    }
    // The buttons do what the keys do.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Anterior")));
    EXPECT_EQ(c.texto(pagina), QStringLiteral("Página 2 de 3"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Siguiente")));
    EXPECT_EQ(c.texto(pagina), QStringLiteral("Página 3 de 3"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("TamanoReal")));
    EXPECT_EQ(c.texto(zoom), QStringLiteral("100 %"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Acercar")));
    EXPECT_EQ(c.texto(zoom), QStringLiteral("125 %"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Alejar")));
    EXPECT_EQ(c.texto(zoom), QStringLiteral("100 %"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("AjustarAncho")));
    EXPECT_EQ(c.texto(zoom), alAncho);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Closes the preview so that no window is left open for later tests.
    c.pulsa(QStringLiteral("Cerrar"));
}

TEST_F(ReporteTest, PlantillaQueFaltaEnLaCarpetaSeTomaDeLaCarpetaDeDatos) {
    QTemporaryDir datos;
    // A data folder that is searched when the report folder lacks a template.
    FijaCarpetaDatos(datos.path());
    {
        QFile f(QDir(datos.path()).filePath(QStringLiteral("SQLRepPrueba.Rpt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The shipped template is written only to the data folder.
        f.write(kPlantillaInventario);
    }
    creaTrabajo();
    fila(QStringLiteral("01"), QStringLiteral("A1"), QStringLiteral("Tornillo"), 2, 1234.5);
    EXPECT_TRUE(ImprimeReporte(QStringLiteral("SQLRepPrueba.Rpt")));
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("Existencias por Bodega")));
    // A template of the report folder wins over the shipped one.
    escribePlantilla(
        QStringLiteral("SQLRepPrueba.Rpt"),
        QString::fromUtf8(kPlantillaInventario)
            .replace(QStringLiteral("Existencias por Bodega"), QStringLiteral("Propia de la empresa")));
    EXPECT_TRUE(ImprimeReporte(QStringLiteral("SQLRepPrueba.Rpt")));
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("Propia de la empresa")));
    // Found in neither: the message names the report folder's file.
    EXPECT_FALSE(ImprimeReporte(QStringLiteral("SQLRepOtro.Rpt")));
    // When neither folder has the file, the message names the path in the report folder, not the
    // one in the data folder.
    EXPECT_EQ(mensajes.ultimo(),
              QStringLiteral("No se encuentra el archivo de reporte %1SQLRepOtro.Rpt").arg(RutaReporte));
    // Clears the data folder so that later tests do not see it.
    FijaCarpetaDatos(QString());
}

TEST(CarpetaDatos, InstaladaOJuntoAlPrograma) {
    QTemporaryDir raiz;
    const QDir r(raiz.path());
    ASSERT_TRUE(r.mkpath(QStringLiteral("usr/bin")));
    // A program folder with no reports folder in the installed share location gives no data
    // folder.
    EXPECT_EQ(CarpetaDatosDe(r.filePath(QStringLiteral("usr/bin"))), QString());
    ASSERT_TRUE(r.mkpath(QStringLiteral("usr/share/korva/reportes")));
    // Installed layout: from usr/bin the data folder is the reports folder under usr/share,
    // returned with a trailing slash.
    EXPECT_EQ(CarpetaDatosDe(r.filePath(QStringLiteral("usr/bin"))),
              r.filePath(QStringLiteral("usr/share/korva/reportes/")));
    // A build tree: the report folder beside the program file.
    ASSERT_TRUE(r.mkpath(QStringLiteral("build/reportes")));
    EXPECT_EQ(CarpetaDatosDe(r.filePath(QStringLiteral("build"))),
              r.filePath(QStringLiteral("build/reportes/")));
}

// UbicaArchivo looks in the file's own folder first and then in the data folder, and gives an
// empty string when neither has it.
TEST(CarpetaDatos, UnArchivoDeLaCarpetaPropiaOElDeLosDatos) {
    QTemporaryDir propia, datos;
    FijaCarpetaDatos(datos.path());
    auto crea = [](const QString& ruta) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    const QString enPropia = QDir(propia.path()).filePath(QStringLiteral("Fondo.jpg"));
    EXPECT_EQ(UbicaArchivo(enPropia), QString());
    crea(QDir(datos.path()).filePath(QStringLiteral("Fondo.jpg")));
    // The named folder lacks the file, so the copy in the data folder is returned.
    EXPECT_EQ(UbicaArchivo(enPropia), QDir(datos.path()).filePath(QStringLiteral("Fondo.jpg")));
    // An empty report folder glues the name to nothing: the data folder still has it.
    EXPECT_EQ(UbicaArchivo(QStringLiteral("Fondo.jpg")),
              QDir(datos.path()).filePath(QStringLiteral("Fondo.jpg")));
    // A file in its own folder wins, even when its name differs in case from the one asked for:
    // "fondo.JPG" answers "Fondo.jpg".
    crea(QDir(propia.path()).filePath(QStringLiteral("fondo.JPG")));
    EXPECT_EQ(UbicaArchivo(enPropia), QDir(propia.path()).filePath(QStringLiteral("fondo.JPG")));
    // Clears the data folder so that later tests do not see it.
    FijaCarpetaDatos(QString());
}

}  // namespace
