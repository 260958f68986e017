// The report window pattern for windows whose controls carry names of their
// own: pickers and buttons renamed, text filters, a warehouse list without
// the "Todas" box, combos laid out with other separators.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "comun/Estado.h"
#include "patterns/VentanaReporte.h"
#include "support/BaseDatosPrueba.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// A report window whose controls carry names of their own: the date pickers are xFecIni and
// xFecFin, Execute sits on SSCommand2, there is no "Todas" box over the warehouse list, and its
// one combo joins code and text with two blanks instead of padding the code.
class RepNombresPrueba : public VentanaReporte {
  public:
    RepNombresPrueba() : VentanaReporte(declaracion()) {}
    static Definicion declaracion() {
        Definicion d;
        d.nombre = QStringLiteral("RepNombresPrueba");
        d.titulo = QStringLiteral("Nombres Propios");
        d.tablaTrabajo = QStringLiteral("INF_NOMBRES");
        d.seleccion = QStringLiteral("SELECT M.Bodega, M.Codigo FROM MovNombres M");
        d.columnaFecha = QStringLiteral("M.Fecha");
        d.columnaBodega = QStringLiteral("M.Bodega");
        Filtro columna;
        // Combo4 has width 0, so the code is not padded, and the separator goes between code and
        // text. ControlesConSusNombres expects row 7 to read "7  Repuestos Mina": code 7, two
        // blanks, then NombreColumna and Descripcion joined by one blank.
        columna.control = QStringLiteral("Combo4");
        columna.etiqueta = QStringLiteral("Columna");
        columna.todos = QStringLiteral("TODAS");
        columna.consulta = QStringLiteral("SELECT Columna, NombreColumna, Descripcion FROM InformeAlmacen");
        columna.ancho = 0;
        columna.separador = QStringLiteral("  ");  // the window applies it itself: no column
        d.filtros = {columna};
        d.textos = {{QStringLiteral("Text1"), QStringLiteral("Código Item"), QStringLiteral("TODOS")}};
        d.plantilla = QStringLiteral("SQLRepNombres.Rpt");
        d.fechaIni = QStringLiteral("xFecIni");
        d.fechaFin = QStringLiteral("xFecFin");
        d.etiquetaFechaIni = QStringLiteral("Fecha Salida Inicial");
        // Swaps the roles of the two buttons. The tests expect SSCommand2 to read "Ejecutar" and
        // to be botonEjecutar, and SSCommand1 to read "Salir".
        d.ejecutarEsSSCommand2 = true;
        // With no "Todas" box, Check1 is never created and the list is enabled from the start.
        // Nothing is checked on opening, so a first run falls into avisoBodegas.
        d.casillaTodas = false;
        d.marcoBodegas = QStringLiteral("Bodega a Incluir");
        d.avisoBodegas = QStringLiteral("Aviso propio de bodegas");
        return d;
    }
};

// The fixture writes the report template, two warehouses, one column entry and one movement per
// warehouse before each test.
class VentanaReporteNombresPropiosTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // Stops here if the base setup already failed, so no file or row is written over a broken
        // database.
        if (HasFatalFailure()) return;
        // The template prints only Codigo from INF_NOMBRES, which is enough to tell which
        // movements reached the work table.
        QFile f(RutaReporte + QStringLiteral("SQLRepNombres.Rpt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"titulo": "Nombres", "origen": {"tabla": "INF_NOMBRES"}, "orden": ["Codigo"],
                    "columnas": [{"campo": "Codigo", "titulo": "Código", "ancho": 30}]})");
        f.close();
        // Warehouses go in as 01 then 02, so item 1 of ListView1 is "02" Taller in
        // SinCasillaTodasLaListaCuentaSiempre.
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'Central'), ('02', 'Taller');"
            "INSERT INTO InformeAlmacen (Columna, NombreColumna, Descripcion) VALUES (7, 'Repuestos', "
            "'Mina');"));
        db().ejecuta(db().traduce(
            QStringLiteral("CREATE TABLE MovNombres (Bodega {TEXT}, Fecha {DATETIME}, Codigo {TEXT})")));
        // Both movements are stamped with the current time, later than the midnight stored as
        // FechaFinalProceso. SinCasillaTodasLaListaCuentaSiempre still expects B1 in the work
        // table, so the run has to take in the whole final day.
        for (const auto& [b, c] : {std::pair{"01", "A1"}, std::pair{"02", "B1"}})
            db().ejecuta(QStringLiteral("INSERT INTO MovNombres VALUES (?, ?, ?)"),
                         {QString::fromLatin1(b), QDateTime::currentDateTime(), QString::fromLatin1(c)});
        db().ejecuta(QStringLiteral("UPDATE Parametros SET FechaInicialProceso = ?, FechaFinalProceso = ?"),
                     {QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)),
                      QDateTime(QDate::currentDate(), QTime(0, 0))});
    }
    // A PDF path in the test folder that lets the tests check whether a run produced any output.
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("nombres.pdf"))};
};

// Returns the text of the QLabel that a QFormLayout pairs with the field. It expects the field's
// parent layout to have the form as its first item, and gives an empty string when that item is no
// form or the field has no label.
QString etiqueta(QWidget* campo) {
    auto* form = qobject_cast<QFormLayout*>(campo->parentWidget()->layout()->itemAt(0)->layout());
    auto* l = form ? qobject_cast<QLabel*>(form->labelForField(campo)) : nullptr;
    return l ? l->text() : QString();
}

TEST_F(VentanaReporteNombresPropiosTest, ControlesConSusNombres) {
    RepNombresPrueba w;
    Conductor c(&w);
    auto* ini = c.control<QDateEdit>(QStringLiteral("xFecIni"));
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(w.oFecIni, ini);
    EXPECT_EQ(etiqueta(ini), QStringLiteral("Fecha Salida Inicial"));
    // Only the initial date's label is declared, so the final date keeps the pattern's own "Fecha
    // Final".
    EXPECT_EQ(etiqueta(w.oFecFin), QStringLiteral("Fecha Final"));
    // The member is still called oFecIni, but the widget behind it is named xFecIni, so nothing by
    // the old name exists.
    EXPECT_FALSE(c.existe(QStringLiteral("oFecIni")));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand2")), QStringLiteral("Ejecutar"));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand1")), QStringLiteral("Salir"));
    EXPECT_EQ(w.botonEjecutar(), w.SSCommand2);
    EXPECT_EQ(c.control<QComboBox>(QStringLiteral("Combo4"))->itemText(1),
              QStringLiteral("7  Repuestos Mina"));
    EXPECT_FALSE(c.existe(QStringLiteral("Check1")));
    EXPECT_EQ(w.Check1, nullptr);
    // With no "Todas" box nothing can disable the list, so it is usable at once.
    EXPECT_TRUE(c.habilitado(QStringLiteral("ListView1")));
    // SSCommand1 is Salir here, so pressing it hides the window.
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(VentanaReporteNombresPropiosTest, TextosYColumnaQueLaVentanaAplica) {
    RepNombresPrueba w;
    Conductor c(&w);
    EXPECT_EQ(c.texto(QStringLiteral("Text1")), QStringLiteral("TODOS"));
    EXPECT_TRUE(w.textoFiltro(QStringLiteral("Text1")).isEmpty());
    c.llena(QStringLiteral("Text1"), QStringLiteral("todos"));  // exact word only
    EXPECT_EQ(w.textoFiltro(QStringLiteral("Text1")), QStringLiteral("todos"));
    c.fija(QStringLiteral("Combo4"), 1);
    EXPECT_EQ(w.codigoElegido(QStringLiteral("Combo4")), QStringLiteral("7"));
    // Dates only: the combo without a column and the text are the window's own.
    EXPECT_EQ(w.condicion().valores.size(), 2);
}

// With no "Todas" box, a run with nothing checked shows the declared warning and writes no PDF.
// Checking one warehouse limits the work table to its movements.
TEST_F(VentanaReporteNombresPropiosTest, SinCasillaTodasLaListaCuentaSiempre) {
    RepNombresPrueba w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("Aviso propio de bodegas"));
    EXPECT_FALSE(QFile::exists(salida.ruta));
    QTreeWidgetItem* taller = w.ListView1->topLevelItem(1);
    taller->setCheckState(0, Qt::Checked);
    // Making Taller the current item is what bodegaActual reads; checking the box alone only marks
    // it.
    w.ListView1->setCurrentItem(taller);
    EXPECT_EQ(w.bodegaActual(), QStringLiteral("02"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("SSCommand2")));
    // Still the single message from the first press, so the second run succeeded without a new
    // warning.
    EXPECT_EQ(mensajes.cuenta(), 1) << mensajes.ultimo().toStdString();
    // Only warehouse 02 was checked, so of A1 and B1 only B1 is copied.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM INF_NOMBRES")).toInt(), 1);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Codigo FROM INF_NOMBRES")).toString(), QStringLiteral("B1"));
}

}  // namespace
