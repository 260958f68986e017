// The cost-centre split window, driven as a user drives it.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QScrollBar>

#include "codetables/CentroCostosDestinos.h"
#include "platform/Reporte.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Ventanas.h"
#include "support/BaseDatosPrueba.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Message shown when a split's percentages do not add up to 100.
const QString kSuma = QStringLiteral("La Suma de Los Porcentajes debe ser 100, Verifique");
// Hint shown in the window's own hint box, not as a counted message box, when a code has no stored
// row.
const QString kRelacion = QStringLiteral("Se requiere valor existente, en tabla relacionada");

// Fixture with destinations VQ01 and ADM, cost centres C1 and C3 active and C2 inactive, and VQ01
// split 20/30/50 over rows 0 to 2. ADM has no split lines.
class CentroCostosDestinosTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, Activo) VALUES ('VQ01', 'Volqueta', "
            "'MQ', 1);"
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, Activo) VALUES ('ADM', 'Oficina', "
            "'CC', 1);"
            "INSERT INTO CentroCosto_T (CentroCosto, Descripcion, Activo) VALUES ('C1', 'Mina', 1);"
            "INSERT INTO CentroCosto_T (CentroCosto, Descripcion, Activo) VALUES ('C2', 'Planta', 0);"
            "INSERT INTO CentroCosto_T (CentroCosto, Descripcion, Activo) VALUES ('C3', 'Taller', 1);"
            "INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, Porcentaje) VALUES ('VQ01', 0, 'C1', "
            "20);"
            "INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, Porcentaje) VALUES ('VQ01', 1, 'C2', "
            "30);"
            "INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, Porcentaje) VALUES ('VQ01', 2, 'C3', "
            "50);"));
    }
    void TearDown() override {
        c.reset();
        Ventanas::descarga<CentroCostosDestinos>();
        // Sends reports back to the template destination, so a file destination set by the
        // printing test does not carry over.
        FijaDestinoReportes(DestinoReporte::Plantilla);
        PruebaBD::TearDown();
    }
    CentroCostosDestinos* abre(const QString& destino = {}) {
        // Opens the window by type. A non-empty destination is typed and left in MemVar_1, which
        // loads that destination's split into the grid.
        w = Ventanas::instancia<CentroCostosDestinos>();
        c = std::make_unique<Conductor>(w);
        if (!destino.isEmpty()) c->llena(QStringLiteral("MemVar_1"), destino);
        return w;
    }
    // Types the grid's rows from row 0 on: cost centre and percentage.
    void escribeFilas(const QList<std::pair<QString, QString>>& filas) {
        // Row i uses boxes MemVar_3(i) and MemVar_4(i). escribe only types and does not leave the
        // box, so any check on leaving a box does not run here.
        for (int i = 0; i < filas.size(); ++i) {
            c->escribe(QStringLiteral("MemVar_3(%1)").arg(i), filas[i].first);
            c->escribe(QStringLiteral("MemVar_4(%1)").arg(i), filas[i].second);
        }
    }
    // Renders the stored lines of a destination, in IdxId order, as "index centre percentage".
    // Numbers go through arg, so 33.3 prints as "33.3" and 75 as "75". A destination with no lines
    // gives an empty list.
    QStringList guardado(const QString& destino = QStringLiteral("VQ01")) {
        QStringList out;
        Consulta rs = db().consulta(QStringLiteral("SELECT IdxId, CentroCosto, Porcentaje FROM CentroDestino "
                                                   "WHERE Destino = ? ORDER BY IdxId"),
                                    {destino});
        while (rs.next())
            out << QStringLiteral("%1 %2 %3")
                       .arg(rs.entero(QStringLiteral("IdxId")))
                       .arg(rs.texto(QStringLiteral("CentroCosto")))
                       .arg(rs.numero(QStringLiteral("Porcentaje")));
        return out;
    }
    QString aviso() const {
        MsgC* m = AvisoDe(w);
        // Text of the window's hint box, or empty when the hint is absent or hidden. This hint is
        // apart from the message boxes that mensajes counts, so tests check the two separately.
        return m && m->isVisible() ? m->MsgText->text() : QString();
    }
    // The seeded split as guardado() renders it, for tests that check a refused save changed
    // nothing.
    const QStringList antes = {QStringLiteral("0 C1 20"), QStringLiteral("1 C2 30"),
                               QStringLiteral("2 C3 50")};
    CentroCostosDestinos* w = nullptr;
    std::unique_ptr<Conductor> c;
};

TEST_F(CentroCostosDestinosTest, ShowsTheSplitOfTheDestinationTyped) {
    // The code is typed in lower case and still found. Row 1 shows C2 and its description although
    // C2 is inactive. Row 3 is empty because VQ01 has only three lines.
    abre(QStringLiteral("vq01"));
    EXPECT_EQ(w->objectName(), QStringLiteral("CentroCostosDestinos"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Centros de Costos - Destinos "));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("Volqueta"));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3(1)")), QStringLiteral("C2"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel3(1)")), QStringLiteral("Planta"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_4(2)")), QStringLiteral("50"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3(3)")), QString());
    // Six rows are in view; Down from row 4 scrolls by five.
    EXPECT_TRUE(c->visible(QStringLiteral("MemVar_3(5)")));
    EXPECT_FALSE(c->visible(QStringLiteral("MemVar_3(6)")));
    c->tecla(QStringLiteral("MemVar_3(4)"), Qt::Key_Down);
    // Rows 0 to 5 are in view, so Down from row 4 moves the scroll bar to 5, that is, by five
    // rows.
    EXPECT_EQ(c->control<QScrollBar>(QStringLiteral("oMove"))->value(), 5);
}

TEST_F(CentroCostosDestinosTest, TheSumRuleHoldsAtEverySave) {
    struct Caso {
        const char* que;
        QList<std::pair<QString, QString>> filas;
        QStringList guardado;  // empty: refused with the sum message, the split as before
    };
    // Worked sums: 33.3+33.3+33.4 is 100 and is stored. 50.4+50.4 is 100.8 and 60+39 is 99, both
    // refused. "49,5" and "50,5" count as 49.5 and 50.5, and the blanked row 2 leaves two stored
    // lines.
    const Caso casos[] = {
        {"thirds with one decimal",
         {{"C3", "33.3"}, {"C2", "33.3"}, {"C1", "33.4"}},
         {"0 C3 33.3", "1 C2 33.3", "2 C1 33.4"}},
        {"halves over 100", {{"C1", "50.4"}, {"C3", "50.4"}, {"", ""}}, {}},
        {"eighths", {{"C1", "12.5"}, {"C3", "12.5"}, {"C2", "75"}}, {"0 C1 12.5", "1 C3 12.5", "2 C2 75"}},
        // A decimal comma is summed as the save stores it.
        {"halves with a decimal comma", {{"C1", "49,5"}, {"C3", "50,5"}, {"", ""}}, {"0 C1 49.5", "1 C3 50.5"}},
        {"short of 100", {{"C1", "60"}, {"C3", "39"}, {"", ""}}, {}},
        // A percentage typed in a row without a cost centre neither counts
        // nor is stored.
        {"a row without a cost centre", {{"C1", "60"}, {"C3", "40"}, {"", "10"}}, {"0 C1 60", "1 C3 40"}},
        {"a row without a cost centre does not fill the sum", {{"C1", "60"}, {"", "40"}, {"", ""}}, {}},
    };
    // Every case runs on the same open window and overwrites rows 0 to 2, so each case starts from
    // what the case before left behind.
    abre(QStringLiteral("VQ01"));
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        // The snapshot is taken for each case, because an earlier accepted case changes what is
        // stored.
        const QStringList previo = guardado();
        // Messages are cleared so that each case counts only the messages it raised itself.
        mensajes.limpia();
        escribeFilas(k.filas);
        ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
        if (k.guardado.isEmpty()) {
            // A refusal shows the sum message alone, leaves the stored lines as they were, and
            // puts focus on the first percentage box.
            EXPECT_EQ(mensajes.textos(), QStringList(kSuma));
            EXPECT_EQ(guardado(), previo);
            EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_4(0)")));
        } else {
            EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
            EXPECT_EQ(guardado(), k.guardado);
        }
    }
}

TEST_F(CentroCostosDestinosTest, CostCentresAreCheckedAgainAtSave) {
    abre(QStringLiteral("VQ01"));
    // Typed and saved from the toolbar without leaving the box.
    c->escribe(QStringLiteral("MemVar_3(1)"), QStringLiteral("C9"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(aviso(), kRelacion);
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_3(1)")));
    EXPECT_EQ(guardado(), antes);
    // The refusal comes through the hint alone: no message box is raised.
    EXPECT_EQ(mensajes.cuenta(), 0);
}

TEST_F(CentroCostosDestinosTest, ASplitNeedsAStoredDestination) {
    // XX01 is not in Destinos_T. The window shows the new-record state with an empty grid, and
    // even a valid 100% split is refused with the relation hint.
    abre(QStringLiteral("XX01"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3(0)")), QString());
    escribeFilas({{"C1", "100"}});
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(aviso(), kRelacion);
    EXPECT_TRUE(guardado(QStringLiteral("XX01")).isEmpty());
}

// A trigger aborts any insert or update of a line whose cost centre is C3. PostgreSQL takes a
// function and one trigger; the other branch creates one trigger for each kind of statement.
TEST_F(CentroCostosDestinosTest, TheLinesAreWrittenAllOrNone) {
    // The database refuses cost centre C3 on a line: the save stops there
    // and the rows before it are not left changed.
    if (EnPostgres())
        db().ejecutaScript(
            QStringLiteral("CREATE FUNCTION rehusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "RAISE EXCEPTION 'C3 no'; END $$;"
                           "CREATE TRIGGER Rehusa BEFORE INSERT OR UPDATE ON CentroDestino FOR EACH ROW "
                           "WHEN (NEW.CentroCosto = 'C3') EXECUTE FUNCTION rehusa();"));
    else
        db().ejecutaScript(QStringLiteral(
            "CREATE TRIGGER Rehusa BEFORE UPDATE ON CentroDestino WHEN NEW.CentroCosto = 'C3' "
            "BEGIN SELECT RAISE(ABORT, 'C3 no'); END;"
            "CREATE TRIGGER RehusaAlta BEFORE INSERT ON CentroDestino WHEN NEW.CentroCosto = 'C3' "
            "BEGIN SELECT RAISE(ABORT, 'C3 no'); END;"));
    abre(QStringLiteral("VQ01"));
    // Row 0 (C1 50) is written before the C3 line fails.
    escribeFilas({{"C1", "50"}, {"C3", "50"}, {"", ""}});
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // The failure shows exactly one message titled "Error de Datos", carrying the trigger's text.
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("C3 no")));
    // The stored split equals the seed, so the change to row 0 did not stay after the failure.
    EXPECT_EQ(guardado(), antes);
}

TEST_F(CentroCostosDestinosTest, EmptyingTheOnlyRowRemovesTheSplit) {
    // Leaves VQ01 with only row 0 (C1 20).
    db().ejecuta(QStringLiteral("DELETE FROM CentroDestino WHERE IdxId > 0"));
    abre(QStringLiteral("VQ01"));
    // Ctrl+D in the cost-centre box empties that row's centre.
    c->tecla(QStringLiteral("MemVar_3(0)"), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3(0)")), QString());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // A split with no lines left is saved without the sum message and removes every stored line,
    // although its percentages add up to 0 and not 100.
    EXPECT_TRUE(guardado().isEmpty());
}

TEST_F(CentroCostosDestinosTest, BorrarDeletesTheDestinationUnlessDocumentsUseIt) {
    // A document header that uses VQ01 blocks deleting it.
    db().ejecuta(
        QStringLiteral("INSERT INTO MovimientoEncabezado (Transaccion, Destino) VALUES ('VS', 'VQ01')"));
    abre(QStringLiteral("VQ01"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    // Borrar first asks for confirmation, then shows the relation error: two messages in all, and
    // the split stays.
    ASSERT_EQ(mensajes.cuenta(), 2);
    EXPECT_EQ(
        mensajes.mostrados[0].texto,
        QStringLiteral("Esta seguro de Borrar el Registro \r\nLas relaciones si las hay seran borradas"));
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Borrado de Registro"));
    EXPECT_EQ(
        mensajes.mostrados[1].texto,
        QStringLiteral("Error al borrar el registro, existe relaciones con otros archivos las cuales \r\n"
                       "             no permiten que se borre este registro, verifique"));
    EXPECT_EQ(guardado(), antes);

    // A destination no document uses goes, and its split with it.
    db().ejecuta(QStringLiteral("DELETE FROM MovimientoEncabezado"));
    mensajes.limpia();
    // Answering No to the confirmation keeps the destination. The press after that deletes it with
    // its split, and the window then shows ADM.
    mensajes.responde(QMessageBox::No);
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM Destinos_T WHERE CodigoDestino = 'VQ01'")));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_FALSE(db().existe(QStringLiteral("SELECT 1 FROM Destinos_T WHERE CodigoDestino = 'VQ01'")));
    EXPECT_TRUE(guardado().isEmpty());
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("ADM"));
}

TEST_F(CentroCostosDestinosTest, PrintsEverySplit) {
    const QString pdf = QDir(carpeta()).filePath(QStringLiteral("reparto.pdf"));
    // The report is written to a PDF file in the test folder, using a template installed into
    // RutaReporte.
    FijaDestinoReportes(DestinoReporte::Archivo, pdf);
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepCentroDestinos.Rpt"), RutaReporte));
    abre(QStringLiteral("ADM"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Imprimir")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLRepCentroDestinos.Rpt"));
    const QString texto = TextoPdf(pdf);
    // The window shows ADM, yet the PDF holds VQ01's split, with C3's description "Taller".
    // Printing therefore covers every split, not only the destination on screen.
    EXPECT_TRUE(texto.contains(QStringLiteral("Destino VQ01 Volqueta"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Taller")));
}

}  // namespace
