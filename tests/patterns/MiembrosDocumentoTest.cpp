// The same row cases typed into every stock document window, as a user types
// them: the grid's checks of item and warehouse, the duplicate row, the blank
// line before a filled one, and the keyboard save of a profile that may not
// save.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>

#include "adjustments/Ajustes.h"
#include "adjustments/TrasBodegas.h"
#include "adjustments/TrasladosEntrada.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "issues/Vales.h"
#include "requisitions/Requisiciones.h"
#include "support/BaseDatosPrueba.h"
#include "support/Conductor.h"
#include "support/Documentos.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Builds the name of one grid cell's control from a column and a row: F("MemVar_5", 1) gives
// "MemVar_5(1)", the form every lookup through Conductor below uses.
QString F(const char* nombre, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i); }

// One document window: how to open it and make a document, its grid's
// controls, the refusals it words, and where its lines are stored.
struct Miembro {
    // The window's name; the instantiation names each test case by it, so a failure reads as, for
    // example, DuplicateRow/Ajustes.
    const char* nombre;
    // Called once in each Abre, after "ana" is logged in, and its widget is handed to Conductor.
    std::function<QWidget*()> abre;
    QStringList programas;  // program keys of its toolbar and buttons
    const char* nuevo;      // the button that makes a document
    // What a save needs besides the lines.
    std::function<void(Conductor&)> encabezado;
    const char* tipo;  // a column typed before the item (the adjustment's C-D); none: nullptr
    const char* item;
    const char* bodega;  // none: the document's warehouses are in its header
    const char* cantidad;
    const char* grabaCon;  // the column whose Ctrl+G saves; none: nullptr
    bool saltaDuplicado;   // an item typed twice goes back to the earlier row
    // The notice text expected when an item that is not in the database is typed.
    QString noExiste;
    // The notice text expected when the deactivated item X9 is typed.
    QString desactivado;
    // The notice text expected for warehouse 03; it is left empty only where bodega is nullptr,
    // because that test is skipped there.
    QString noAutorizada;
    // LineasGuardadas counts rows of this table whose columnaNumero equals the number read in
    // Abre.
    const char* tablaLineas;
    const char* columnaNumero;
};

// Sets the combo to each entry whose text starts with the code, so the last such entry wins; if
// none matches, the combo stays as it was.
void EligeBodega(Conductor& c, const char* lista, const char* codigo) {
    auto* l = c.control<QComboBox>(QString::fromLatin1(lista));
    for (int j = 0; j < l->count(); ++j)
        if (l->itemText(j).startsWith(QLatin1String(codigo))) l->setCurrentIndex(j);
}

// Each TEST_P below runs once for each entry here. A nullptr column means that window has no such
// control, and the tests branch on it.
const Miembro kMiembros[] = {
    {.nombre = "Vales",
     .abre =
         [] {
             // A return takes any quantity: the rows need no stock.
             TransaccionVale = QStringLiteral("DV");
             // TransaccionVale is set first, so it is already in place when AbreVales runs.
             return AbreVales();
         },
     .programas = {QStringLiteral("Frm039")},
     .nuevo = "oNuevo",
     .encabezado = [](Conductor& c) { c.llena(QStringLiteral("MemVar_3"), QStringLiteral("D1")); },
     .tipo = nullptr,
     .item = "MemVar_5",
     .bodega = "MemVar_11",
     .cantidad = "MemVar_6",
     .grabaCon = "MemVar_5",
     .saltaDuplicado = true,
     .noExiste = textos::kRequiereRelacionado,
     .desactivado = textos::kItemDesactivado,
     .noAutorizada = textos::kBodegaNoAutorizadaVale,
     .tablaLineas = "MovimientoDetalle",
     .columnaNumero = "NumeroDoc"},
    {.nombre = "Requisiciones",
     .abre = [] { return Ventanas::instancia<Requisiciones>(); },
     .programas = {QStringLiteral("Frm051")},
     .nuevo = "SSCommand1",
     .encabezado = [](Conductor& c) { c.llena(QStringLiteral("MemVar_4"), QStringLiteral("D1")); },
     .tipo = nullptr,
     .item = "MemVar_6",
     .bodega = nullptr,
     .cantidad = "MemVar_7",
     .grabaCon = "MemVar_6",
     .saltaDuplicado = true,
     .noExiste = textos::kRequiereRelacionado,
     .desactivado = textos::kItemDesactivado,
     .noAutorizada = {},
     .tablaLineas = "RequisicionesDetalle",
     .columnaNumero = "NumeroDoc"},
    {.nombre = "Ajustes",
     .abre = [] { return Ventanas::instancia<Ajustes>(); },
     .programas = {QStringLiteral("Frm047")},
     .nuevo = "oNuevo",
     .encabezado = [](Conductor&) {},
     .tipo = "MemVar_4",
     .item = "MemVar_5",
     .bodega = "MemVar_8",
     .cantidad = "MemVar_6",
     .grabaCon = "MemVar_4",
     .saltaDuplicado = false,
     .noExiste = textos::kRequiereRelacionado,
     .desactivado = textos::kItemDesactivado,
     .noAutorizada = textos::kBodegaNoAutorizadaAjuste,
     .tablaLineas = "AjustesDetalle",
     .columnaNumero = "Numero"},
    {.nombre = "TrasladosEntrada",
     .abre = [] { return Ventanas::instancia<TrasladosEntrada>(); },
     .programas = {QStringLiteral("Frm053")},
     .nuevo = "oNuevo",
     .encabezado = [](Conductor&) {},
     .tipo = nullptr,
     .item = "MemVar_4",
     .bodega = "MemVar_6",
     .cantidad = "MemVar_5",
     .grabaCon = nullptr,
     .saltaDuplicado = true,
     .noExiste = textos::kRequiereRelacionado,
     .desactivado = textos::kItemDesactivado,
     .noAutorizada = textos::kBodegaNoAutorizadaEntrada,
     .tablaLineas = "TrasladosDetalle",
     .columnaNumero = "NumeroDoc"},
    {.nombre = "TrasBodegas",
     .abre = [] { return Ventanas::instancia<TrasBodegas>(); },
     .programas = {QStringLiteral("TrasBodegas")},
     .nuevo = "oNuevo",
     .encabezado =
         [](Conductor& c) {
             // This window's rows carry no warehouse column, so its two warehouses come from the
             // header combos: 01 and 02, the only warehouses "ana" is given in Abre.
             EligeBodega(c, "Combo1", "01");
             EligeBodega(c, "Combo2", "02");
         },
     .tipo = nullptr,
     .item = "MemVar_4",
     .bodega = nullptr,
     .cantidad = "MemVar_5",
     .grabaCon = nullptr,
     .saltaDuplicado = true,
     .noExiste = textos::kItemSinOrigen,
     .desactivado = textos::kItemDesactivadoTraslado,
     .noAutorizada = {},
     .tablaLineas = "TrasBodegaDetalle",
     .columnaNumero = "NumeroDoc"},
};

// Each test gets the database from PruebaBD and the window under test from its Miembro parameter.
class MiembrosDocumentoTest : public PruebaBD, public ::testing::WithParamInterface<Miembro> {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // A fatal failure in the base setup leaves no database to seed, so the seeding is skipped.
        if (HasFatalFailure()) return;
        // The setup text is written before any window opens in Abre.
        EscribeSetup(
            QStringLiteral("[TIPOSDOCUMENTOS]\nOT\nCD\n[TIPOSREQ]\nNACIONAL\n[PRIORIDADES]\n1\n2\n"
                           "[AUTORIZARQ]\nJEFE\n[TIPOSAJUSTES]\nINVENTARIO\n"));
        Documentos d(db());
        // Warehouse 03 is created but never given to "ana", which is what the warehouse refusal
        // test relies on.
        for (const char* b : {"01", "02", "03"}) d.Bodega(QString::fromLatin1(b));
        for (const char* i : {"A1", "B2", "X9"}) d.Item(QString::fromLatin1(i));
        // X9 exists but is deactivated, so typing it is warned about and not refused.
        d.Desactiva(QStringLiteral("X9"));
        // Stock of every item in every warehouse (nine rows), so no row in these tests fails for
        // lack of stock.
        for (const char* i : {"A1", "B2", "X9"})
            for (const char* b : {"01", "02", "03"})
                d.Existencia(QString::fromLatin1(i), QString::fromLatin1(b));
        // D1 is the value the Vales and Requisiciones headers get in their encabezado.
        d.Destino(QStringLiteral("D1"));
    }
    void TearDown() override {
        // Every window is unloaded before the database goes, so no window from this test is left
        // open for the next one.
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }

    // The window opened by "ana", whose profile may save in it or not, on a new document.
    Conductor Abre(bool total = true) {
        const Miembro& m = GetParam();
        Documentos d(db());
        // Profile ALM gets only this window's program keys; total decides whether it may save
        // there.
        d.Perfil(QStringLiteral("ALM"), m.programas, total);
        // ana is given warehouses 01 and 02 only.
        d.Usuario(QStringLiteral("ana"), QStringLiteral("ALM"), {QStringLiteral("01"), QStringLiteral("02")});
        EntraComo(QStringLiteral("ana"));
        Conductor c(m.abre());
        c.pulsa(QString::fromLatin1(m.nuevo));
        // The new document's number is read before Return is pressed; LineasGuardadas counts lines
        // by it.
        numero = c.texto(QStringLiteral("MemVar_1")).toLongLong();
        c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
        // Headers are filled last, after the number box is confirmed.
        m.encabezado(c);
        return c;
    }
    // Types a row as a user does, column by column.
    void Fila(Conductor& c, int i, const QString& item, const QString& bodega = QStringLiteral("01"),
              const QString& cantidad = QStringLiteral("2")) {
        const Miembro& m = GetParam();
        // Only Ajustes has a type column; its rows are typed as "D" before the item.
        if (m.tipo) c.llena(F(m.tipo, i), QStringLiteral("D"));
        c.llena(F(m.item, i), item);
        // Windows whose warehouses sit in the header skip this cell.
        if (m.bodega) c.llena(F(m.bodega, i), bodega);
        c.llena(F(m.cantidad, i), cantidad);
    }
    // A missing or hidden notice reads as an empty string, so EXPECT_EQ against a refusal text
    // fails when no notice appears.
    QString Aviso(QWidget* w) {
        MsgC* m = AvisoDe(w);
        return m && m->isVisible() ? m->MsgText->text() : QString();
    }
    int LineasGuardadas() {
        const Miembro& m = GetParam();
        // The number is bound as a parameter, and the table and column names come from the
        // Miembro.
        return db()
            .valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                       .arg(QLatin1String(m.tablaLineas), QLatin1String(m.columnaNumero)),
                   {numero})
            .toInt();
    }

    // Stays 0 until Abre runs. Each Abre overwrites it, so the second pass of
    // KeyboardSaveObeysTheRight counts the second document's lines.
    qint64 numero = 0;
};

TEST_P(MiembrosDocumentoTest, UnknownItemIsRefusedAndKeepsTheFocus) {
    const Miembro& m = GetParam();
    Conductor c = Abre();
    // Guards that "nuevo" really made a document before any row is typed.
    ASSERT_GT(numero, 0);
    // ZZ is not among the items made in SetUp.
    c.llena(F(m.item, 0), QStringLiteral("ZZ"));
    EXPECT_EQ(Aviso(c.ventana()), m.noExiste);
    // The refused item keeps the focus in its own cell.
    EXPECT_EQ(c.foco(), c.control<QWidget>(F(m.item, 0)));
    if (m.bodega) {
        // The warehouse cell of the refused row is left empty.
        EXPECT_TRUE(c.texto(F(m.bodega, 0)).isEmpty());
    }
}

TEST_P(MiembrosDocumentoTest, DeactivatedItemIsOnlyWarnedOf) {
    const Miembro& m = GetParam();
    Conductor c = Abre();
    // Typed in lower case: the cell must show the code as stored, X9, and keep it, with only a
    // warning shown.
    c.llena(F(m.item, 0), QStringLiteral("x9"));
    EXPECT_EQ(c.texto(F(m.item, 0)), "X9");
    EXPECT_EQ(Aviso(c.ventana()), m.desactivado);
}

TEST_P(MiembrosDocumentoTest, WarehouseTheUserDoesNotOperateIsEmptied) {
    const Miembro& m = GetParam();
    // Requisiciones and TrasBodegas have no warehouse column.
    if (!m.bodega) GTEST_SKIP() << "the warehouses are the document's header";
    Conductor c = Abre();
    c.llena(F(m.item, 0), QStringLiteral("A1"));
    // 03 exists and holds stock, but ana was not given it.
    c.llena(F(m.bodega, 0), QStringLiteral("03"));
    EXPECT_EQ(Aviso(c.ventana()), m.noAutorizada);
    EXPECT_TRUE(c.texto(F(m.bodega, 0)).isEmpty());
    // After the refusal the cell still takes a warehouse ana operates.
    c.llena(F(m.bodega, 0), QStringLiteral("02"));
    EXPECT_EQ(c.texto(F(m.bodega, 0)), "02");
}

TEST_P(MiembrosDocumentoTest, DuplicateRow) {
    const Miembro& m = GetParam();
    Conductor c = Abre();
    Fila(c, 0, QStringLiteral("A1"));
    // For Ajustes the second row is typed as a credit, so the same item is allowed again.
    if (m.tipo) c.llena(F(m.tipo, 1), QStringLiteral("C"));
    // Typed in lower case: a1 must still be matched to the A1 of row 0.
    c.llena(F(m.item, 1), QStringLiteral("a1"));
    if (m.saltaDuplicado) {
        // The duplicate is cleared from row 1 and the focus goes back to the earlier row, which
        // keeps its item.
        EXPECT_TRUE(c.texto(F(m.item, 1)).isEmpty());
        EXPECT_EQ(c.foco(), c.control<QWidget>(F(m.item, 0)));
        EXPECT_EQ(c.texto(F(m.item, 0)), "A1");
    } else {
        EXPECT_EQ(c.texto(F(m.item, 1)), "A1");  // a credit and a debit of one item
    }
}

TEST_P(MiembrosDocumentoTest, BlankLineBeforeAFilledOneRefusesTheSave) {
    const Miembro& m = GetParam();
    Conductor c = Abre();
    // Only row 1 is filled, so row 0 is a blank line before it.
    Fila(c, 1, QStringLiteral("B2"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Aviso(c.ventana()), textos::kLineaEnBlanco);
    // The refused save stores no line at all.
    EXPECT_EQ(LineasGuardadas(), 0);
    // Once the blank row is gone the same line saves.
    c.enfoca(F(m.item, 0));
    // Ctrl+D in row 0's item cell removes that blank row, which moves the B2 line up to row 0.
    c.tecla(F(m.item, 0), Qt::Key_D, Qt::ControlModifier);
    c.pulsa(QStringLiteral("Grabar"));
    // The same line now saves as a single stored line.
    EXPECT_EQ(LineasGuardadas(), 1);
}

// Ctrl+G saves only where "Grabar" would: a profile without total access on
// the window's key types the line and nothing is stored.
TEST_P(MiembrosDocumentoTest, KeyboardSaveObeysTheRight) {
    const Miembro& m = GetParam();
    // The pass without the right runs first; each pass opens a new document.
    for (const bool total : {false, true}) {
        SCOPED_TRACE(total ? "with the right" : "without the right");
        Conductor c = Abre(total);
        // The Grabar button's state follows the profile's right.
        EXPECT_EQ(c.habilitado(QStringLiteral("Grabar")), total);
        Fila(c, 0, QStringLiteral("A1"));
        // Windows without a Ctrl+G column get the key in their item cell, and no line is expected
        // to be saved in either pass.
        const char* columna = m.grabaCon ? m.grabaCon : m.item;
        c.enfoca(F(columna, 0));
        c.tecla(F(columna, 0), Qt::Key_G, Qt::ControlModifier);
        // Lines are stored only with the right and on a window whose column has Ctrl+G: 1 in that
        // case, 0 in every other.
        EXPECT_EQ(LineasGuardadas(), total && m.grabaCon ? 1 : 0);
        if (m.grabaCon) {
            // On a window with Ctrl+G, the focus ends in the number box with or without the right.
            EXPECT_EQ(c.foco(), c.control<QWidget>(QStringLiteral("MemVar_1")));
        }
        // Closing the window and clearing users, their warehouses, access and profiles lets the
        // next pass's Abre create ana and ALM again with the other right.
        Ventanas::descargaTodas();
        db().ejecuta(QStringLiteral("DELETE FROM UsuariosBodegas"));
        db().ejecuta(QStringLiteral("DELETE FROM Usuarios_T"));
        db().ejecuta(QStringLiteral("DELETE FROM Acceso"));
        db().ejecuta(QStringLiteral("DELETE FROM NombrePerfiles"));
    }
}

// Cases are named Documentos/MiembrosDocumentoTest.<test>/<nombre>, such as
// Documentos/MiembrosDocumentoTest.DuplicateRow/Vales.
INSTANTIATE_TEST_SUITE_P(Documentos, MiembrosDocumentoTest, ::testing::ValuesIn(kMiembros),
                         [](const ::testing::TestParamInfo<Miembro>& i) {
                             return std::string(i.param.nombre);
                         });

}  // namespace
