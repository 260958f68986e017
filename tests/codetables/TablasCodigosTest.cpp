// The code-table windows of warehouses, units, inventory groups, accounting
// groups, activity types, VAT rates and withholding-tax codes, driven as a
// user drives them. One table of members for what they share; each member's
// own checks after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "app/Aperturas.h"
#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using korva::prueba::Conductor;
using korva::prueba::PruebaBD;

namespace {

// Runs each code-table window in kMiembros through the same user-level tests. TablasCodigos takes
// a Miembro as its parameter, seeds rows straight into that member's table through db(), opens the
// window by name, and drives its fields and toolbar with a Conductor. It then reads the table back
// to check what a save, move or delete did. Miembro holds what differs between windows: table and
// column names, field widths, captions, the permission key, the first and last fields, and whether
// a stamp, a referring row, a waiting lookup or a key rewrite applies. Shown messages are recorded
// and answered through mensajes.
const QString kPregunta =
    QStringLiteral("Esta seguro de Borrar el Registro \r\nLas relaciones si las hay seran borradas");
// Appended after a member's borrado text to make the whole refusal; the run of blanks is part of
// the expected text.
const QString kSegundaLineaBorrado =
    QStringLiteral("\r\n             no permiten que se borre este registro, verifique");

struct Miembro {
    // Object name that VentanaPorNombre finds the window by; it also names each test instance.
    const char* ventana;
    const char* titulo;
    const char* tabla;
    const char* clave;
    const char* descripcion;
    // maxLength expected on the code box (MemVar_1); anchoDescripcion is the same for the
    // description box (MemVar_2).
    int anchoClave;
    int anchoDescripcion;
    const char* sello;     // date column stamped with Usuario on save, or nullptr
    const char* refiere;   // INSERT of a row that refers to the code (bound as ?), or nullptr
    const char* borrado;   // first line of the delete failure message
    const char* permiso;   // program key of the toolbar check
    const char* primero;   // field with the cursor when the window opens
    const char* ultimo;    // last field: Enter there saves
    const char* etiqueta;  // caption of the code box
    bool modal;            // the lookup waits
    bool grabaClave;       // a save writes the code as typed into the shown row too
};

// Only Bodegas refuses a delete with kExisten; every other member uses kExiste.
const char* const kExisten = "Error al borrar el registro, existen relaciones con otros archivos las cuales ";
const char* const kExiste = "Error al borrar el registro, existe relaciones con otros archivos las cuales ";

// Unidades is the only member whose lookup waits, and Bodegas the only one whose save leaves the
// stored code as it was; permiso matches the window name except for GrupoContabe and Retefuente.
const Miembro kMiembros[] = {
    {"Bodegas", "Bodegas", "Bodegas", "CodigoBodega", "Descripcion", 10, 50, "HoraUsuario",
     "INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('ITEM1', ?)", kExisten, "Bodegas", "MemVar_1",
     "MemVar_2", "Código", false, false},
    {"Unidades", "Unidad de Medida", "Unidades", "CodigoUnidad", "Descripcion", 5, 25, nullptr,
     "INSERT INTO Catalogo (CodigoItem, Unidad) VALUES ('ITEM1', ?)", kExiste, "Unidades", "MemVar_2",
     "MemVar_2", "Código", true, true},
    {"GrupoMayor", "Grupo Mayor", "GrupoM", "GrupoM", "Detalle", 10, 50, "HoraUsuario",
     "INSERT INTO Catalogo (CodigoItem, GrupoInventarioM) VALUES ('ITEM1', ?)", kExiste, "GrupoMayor",
     "MemVar_2", "MemVar_2", "Código", false, true},
    {"GrupoSecundario", "Grupo Secundario ", "GrupoS", "GrupoS", "Detalle", 10, 50, nullptr,
     "INSERT INTO Catalogo (CodigoItem, GrupoInventarioS) VALUES ('ITEM1', ?)", kExiste, "GrupoSecundario",
     "MemVar_2", "MemVar_2", "Codigo", false, true},
    {"GrupoDetalle", "Grupo Detalle", "GrupoD", "GrupoD", "Detalle", 10, 50, "HoraUsuario",
     "INSERT INTO Catalogo (CodigoItem, GrupoInventarioD) VALUES ('ITEM1', ?)", kExiste, "GrupoDetalle",
     "MemVar_2", "MemVar_2", "Código", false, true},
    {"GrupoContabe", "Grupos Contables", "GrupoContable", "GrupoContab", "Detalle", 50, 50, nullptr,
     "INSERT INTO Catalogo (CodigoItem, GrupoContable) VALUES ('ITEM1', ?)", kExiste, "GrupoContable",
     "MemVar_1", "MemVar_4", "Código Grupo", false, true},
    {"TipoActividad", "Tipo de Actividad", "TipoActividad", "TipoActividad", "Descripcion", 50, 50,
     "FechaUsuario", "INSERT INTO ProveedorActividad (Proveedor, IdxId, Actividad) VALUES ('900', 0, ?)",
     kExiste, "TipoActividad", "MemVar_1", "MemVar_3", "Código", false, true},
    {"Iva", "Iva", "Iva", "CodigoIva", "Descripcion", 50, 50, nullptr,
     "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, CodigoIva) VALUES (1, 0, 'ITEM1', ?)",
     kExiste, "Iva", "MemVar_1", "MemVar_4", "Código", false, true},
    // Nothing in the shared database refers to a withholding code.
    {"Retefuente", "Retefuente", "Retefuente", "Codigo", "Descripcion", 2, 50, nullptr, nullptr, kExiste,
     "Frm049", "MemVar_1", "MemVar_5", "Código Retefuente", false, true},
};

// Captions such as Código hold non-ASCII letters, so literals go through UTF-8.
QString S(const char* t) { return QString::fromUtf8(t); }

class TablasCodigos : public PruebaBD, public ::testing::WithParamInterface<Miembro> {
  protected:
    const Miembro& m() const { return GetParam(); }

    // Code and description are bound as parameters; only table and column names from kMiembros are
    // spliced into the SQL.
    void Inserta(const QString& codigo, const QString& descripcion) {
        db().ejecuta(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                         .arg(S(m().tabla), S(m().clave), S(m().descripcion)),
                     {codigo, descripcion});
    }
    // Inserted as 02, 01, 03, so a test that sees 01, 02, 03 shows key order and not insertion
    // order.
    void TresFilas() {
        Inserta(QStringLiteral("02"), QStringLiteral("Segundo"));
        Inserta(QStringLiteral("01"), QStringLiteral("Primero"));
        Inserta(QStringLiteral("03"), QStringLiteral("Tercero"));
    }
    int Filas() { return db().valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(S(m().tabla))).toInt(); }
    // Gives the value of one column for a code; the delete test reads an invalid result as no row
    // for that code.
    QVariant Columna(const QString& codigo, const QString& columna) {
        return db().valor(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columna, S(m().tabla), S(m().clave)),
            {codigo});
    }
    QString Descripcion(const QString& codigo) { return Columna(codigo, S(m().descripcion)).toString(); }

    // The member as the main menu opens it.
    QWidget* Abre() {
        // EXPECT rather than ASSERT, so a missing window comes back as null and the caller decides
        // whether to stop.
        QWidget* w = VentanaPorNombre(S(m().ventana));
        EXPECT_NE(w, nullptr) << m().ventana;
        return w;
    }
    // Presses a toolbar key and checks the code and description it lands on, with the found marker
    // shown and the new marker hidden.
    void Muestra(Conductor& c, const char* clave, const char* codigo, const char* descripcion) {
        EXPECT_TRUE(c.pulsa(S(clave)));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), S(codigo)) << clave;
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), S(descripcion)) << clave;
        EXPECT_TRUE(c.visible(QStringLiteral("okFind"))) << clave;
        EXPECT_FALSE(c.visible(QStringLiteral("okNew"))) << clave;
    }
};

// Lets gtest print a member by its window name instead of its raw bytes.
void PrintTo(const Miembro& m, std::ostream* os) { *os << m.ventana; }

// Each instance is named after its window, which is a plain identifier in every row of kMiembros.
std::string NombreMiembro(const ::testing::TestParamInfo<Miembro>& i) { return i.param.ventana; }

TEST_P(TablasCodigos, FaceAsTheMenuOpensIt) {
    QWidget* w = Abre();
    ASSERT_TRUE(w);
    Conductor c(w);
    EXPECT_EQ(w->objectName(), S(m().ventana));
    EXPECT_EQ(w->windowTitle(), S(m().titulo));
    EXPECT_EQ(c.control<QLineEdit>(QStringLiteral("MemVar_1"))->maxLength(), m().anchoClave);
    EXPECT_EQ(c.control<QLineEdit>(QStringLiteral("MemVar_2"))->maxLength(), m().anchoDescripcion);
    EXPECT_TRUE(c.control<QLineEdit>(QStringLiteral("MemVar_1"))->font().bold());
    EXPECT_EQ(c.texto(QStringLiteral("Label1")), S(m().etiqueta));
    EXPECT_EQ(c.texto(QStringLiteral("Label2")), QStringLiteral("Descripción"));
    // Each toolbar object's toolTip property is compared character for character with the text
    // listed here.
    const char* const teclas[][2] = {
        {"Grabar", "Grabar Registro Actual"}, {"Browse", "Explorar Tabla de Datos"},
        {"Borrar", "Borrar Registro Actual"}, {"Imprimir", "Imprimir"},
        {"Top", "Primer Registro"},           {"Previo", "Registro Anterior"},
        {"Proximo", "Próximo Registro"},      {"Bottom", "Ultmo Registro"},
        {"Foto", "Insetar Imagen"},           {"Salida", "Salir"}};
    for (const auto& t : teclas)
        EXPECT_EQ(c.objeto(S(t[0]))->property("toolTip").toString(), S(t[1])) << t[0];
    // The cursor starts on the member's primero field, which is the description box for units and
    // the three inventory groups.
    EXPECT_EQ(c.foco(), c.control(S(m().primero)));
    // The menu reaches the same single instance.
    EXPECT_EQ(VentanaPorNombre(S(m().ventana)), w);
}

TEST_P(TablasCodigos, EmptyTableThenFirstCode) {
    Conductor c(Abre());
    // An empty table opens on a blank code with the new-row marker showing.
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_FALSE(c.visible(QStringLiteral("okFind")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString());

    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("01"));
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("Primero "));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Filas(), 1);
    EXPECT_EQ(Descripcion(QStringLiteral("01")), QStringLiteral("Primero"));  // trailing blanks never stored
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    EXPECT_FALSE(c.visible(QStringLiteral("okNew")));
    // Members with a stamp column also store admin in Usuario and a time within two minutes of the
    // test clock.
    if (m().sello) {
        EXPECT_EQ(Columna(QStringLiteral("01"), QStringLiteral("Usuario")).toString(),
                  QStringLiteral("admin"));
        const QDateTime t = leeFecha(Columna(QStringLiteral("01"), S(m().sello)));
        EXPECT_TRUE(t.isValid());
        EXPECT_LT(qAbs(t.secsTo(QDateTime::currentDateTime())), 120);
    }
}

TEST_P(TablasCodigos, FindsAStoredCodeAndMarksANewOne) {
    TresFilas();
    Conductor c(Abre());
    // llena enters the code the way a user leaving the box would, so the lookup runs and shows the
    // description of 02.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("02"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("Segundo"));
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    EXPECT_FALSE(c.visible(QStringLiteral("okNew")));

    // A new code keeps the description shown as the template of the new row.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("09"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_FALSE(c.visible(QStringLiteral("okFind")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("Segundo"));
    // The save adds 09 with the carried description and leaves 02 as it was: three rows become
    // four.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Filas(), 4);
    EXPECT_EQ(Descripcion(QStringLiteral("09")), QStringLiteral("Segundo"));
    EXPECT_EQ(Descripcion(QStringLiteral("02")), QStringLiteral("Segundo"));
}

TEST_P(TablasCodigos, NavigatesInKeyOrderAndStaysAtBothEnds) {
    TresFilas();
    Conductor c(Abre());
    // Proximo on the last row and Previo on the first stay put, and neither shows a message.
    const char* const pasos[][3] = {{"Top", "01", "Primero"},     {"Proximo", "02", "Segundo"},
                                    {"Proximo", "03", "Tercero"}, {"Proximo", "03", "Tercero"},
                                    {"Previo", "02", "Segundo"},  {"Previo", "01", "Primero"},
                                    {"Previo", "01", "Primero"},  {"Bottom", "03", "Tercero"}};
    for (const auto& p : pasos) Muestra(c, p[0], p[1], p[2]);
    EXPECT_EQ(mensajes.cuenta(), 0);
}

TEST_P(TablasCodigos, UpdatesTheShownRow) {
    TresFilas();
    Conductor c(Abre());
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("02"));
    // escribe changes the text only; the save then updates row 02 in place, so the count stays at
    // three.
    c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("Cambiado"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Filas(), 3);
    EXPECT_EQ(Descripcion(QStringLiteral("02")), QStringLiteral("Cambiado"));
    EXPECT_EQ(Descripcion(QStringLiteral("01")), QStringLiteral("Primero"));
}

TEST_P(TablasCodigos, EnterInTheLastFieldSaves) {
    TresFilas();
    Conductor c(Abre());
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("03"));
    c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("Por Enter"));
    // Enter goes to the member's last field, which is MemVar_2 through MemVar_5 depending on the
    // window.
    c.tecla(S(m().ultimo), Qt::Key_Return);
    EXPECT_EQ(Descripcion(QStringLiteral("03")), QStringLiteral("Por Enter"));
    EXPECT_EQ(Filas(), 3);
}

TEST_P(TablasCodigos, DeletesTheShownRowAfterAsking) {
    TresFilas();
    Conductor c(Abre());
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("02"));

    // The first answer is No: the question is shown with its title, and the row stays.
    mensajes.responde(QMessageBox::No);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados[0].texto, kPregunta);
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Borrado de Registro"));
    EXPECT_EQ(Filas(), 3);

    // Pressed again, the question is asked once more (two messages in all), and this time row 02
    // is gone.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(mensajes.cuenta(), 2) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Filas(), 2);
    EXPECT_FALSE(Columna(QStringLiteral("02"), S(m().clave)).isValid());
}

TEST_P(TablasCodigos, DeleteRefusedWhileAnotherTableRefersToTheCode) {
    // Retefuente has no referring INSERT and is skipped.
    if (!m().refiere) GTEST_SKIP() << "nothing refers to " << m().tabla;
    TresFilas();
    db().ejecuta(S(m().refiere), {QStringLiteral("02")});
    Conductor c(Abre());
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("02"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    // The delete question comes first, then the refusal, which joins the member's first line with
    // kSegundaLineaBorrado.
    ASSERT_EQ(mensajes.cuenta(), 2);
    EXPECT_EQ(mensajes.mostrados[1].texto, S(m().borrado) + kSegundaLineaBorrado);
    EXPECT_EQ(mensajes.mostrados[1].titulo, QString::fromLatin1(kTituloPrograma));  // no title of its own
    EXPECT_EQ(Filas(), 3);
    EXPECT_EQ(Descripcion(QStringLiteral("02")), QStringLiteral("Segundo"));
    // The window still works on the row it shows.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("02"));
}

TEST_P(TablasCodigos, EveryCodeIsStoredOnce) {
    Inserta(QStringLiteral("01"), QStringLiteral("Primero"));
    // A second insert of the same code throws DbError and adds nothing.
    EXPECT_THROW(Inserta(QStringLiteral("01"), QStringLiteral("Otra vez")), DbError);
    EXPECT_EQ(Filas(), 1);
}

TEST_P(TablasCodigos, ACodeWithAnApostropheIsJustText) {
    TresFilas();
    Conductor c(Abre());
    // The apostrophe is part of the code: the code is not found, so the window marks a new row.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("0'"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("Con comilla"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Descripcion(QStringLiteral("0'")), QStringLiteral("Con comilla"));
    // Proximo from 0' lands on 01 because the apostrophe sorts before the digit 1.
    Muestra(c, "Proximo", "01", "Primero");
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("0'"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("Con comilla"));
}

TEST_P(TablasCodigos, ProfileWithoutTotalAccessCannotSaveOrDelete) {
    TresFilas();
    // A profile with access to the member's program key but Total set to 0; Perfil is set to it
    // before the window opens.
    db().ejecuta(
        QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('CONSULTA', 'x')"));
    db().ejecuta(QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES "
                                "('CONSULTA', 0, ?, 1, 0)"),
                 {S(m().permiso)});
    Perfil = QStringLiteral("CONSULTA");
    Conductor c(Abre());
    Muestra(c, "Top", "01", "Primero");
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Proximo")));
    c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("Sin permiso"));
    // Enter in the last field saves nothing without the right, yet moving between rows still
    // works.
    c.tecla(S(m().ultimo), Qt::Key_Return);
    EXPECT_EQ(Descripcion(QStringLiteral("01")), QStringLiteral("Primero"));
    Muestra(c, "Proximo", "02", "Segundo");
}

TEST_P(TablasCodigos, BrowseFromTheCodeBoxOnly) {
    TresFilas();
    Conductor c(Abre());
    // F4 in the description does nothing.
    c.tecla(QStringLiteral("MemVar_2"), Qt::Key_F4);
    // cargada gives the loaded instance or null, so an absent browse also passes.
    BrowseCatalogo* b = Ventanas::cargada<BrowseCatalogo>();
    EXPECT_TRUE(!b || !b->isVisible());

    // From the code box the lookup lists the window's table; the units wait for it.
    QString tabla;
    bool modal = false;
    // Records the browse's table and whether it blocks, by either isModal or window modality.
    auto mira = [&](BrowseCatalogo* v) {
        tabla = v->xtabla;
        modal = v->isModal() || v->windowModality() != Qt::NonModal;
    };
    // A waiting lookup keeps c.tecla from returning until it closes, so this 10 ms poll inspects
    // it from inside that wait and closes it.
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* v = Ventanas::cargada<BrowseCatalogo>();
        if (!v || !v->isVisible()) return;
        vigia.stop();
        mira(v);
        if (modal) v->close();  // ends the wait
    });
    vigia.start();
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_F4);
    vigia.stop();
    b = Ventanas::cargada<BrowseCatalogo>();
    ASSERT_TRUE(b);
    // When the lookup does not wait, c.tecla returns with it still open and the poll may not have
    // run, so it is read here.
    if (tabla.isEmpty()) mira(b);
    EXPECT_EQ(tabla, S(m().tabla));
    EXPECT_EQ(modal, m().modal);
    // Closing and then processing events lets the close take effect before the next test.
    b->close();
    QApplication::processEvents();
}

TEST_P(TablasCodigos, SaveWithTheCodeBoxStillFocused) {
    Inserta(QStringLiteral("AB"), QStringLiteral("Letras"));
    Conductor c(Abre());
    Muestra(c, "Top", "AB", "Letras");
    // The same code in other letters: the shown row, saved without leaving the box.
    c.escribe(QStringLiteral("MemVar_1"), QStringLiteral("ab"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Filas(), 1);
    // Columna still finds the row by AB after the key became ab, so this lookup matches regardless
    // of letter case; Bodegas keeps AB.
    EXPECT_EQ(Columna(QStringLiteral("AB"), S(m().clave)).toString(),
              m().grabaClave ? QStringLiteral("ab") : QStringLiteral("AB"));

    // Another code: looked up first, so it is a new row and never a rename of the shown one.
    c.escribe(QStringLiteral("MemVar_1"), QStringLiteral("CD"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Filas(), 2);
    EXPECT_EQ(Descripcion(QStringLiteral("CD")), QStringLiteral("Letras"));
    EXPECT_EQ(Descripcion(QStringLiteral("AB")), QStringLiteral("Letras"));
}

// One suite per member of kMiembros, named through NombreMiembro.
INSTANTIATE_TEST_SUITE_P(Miembros, TablasCodigos, ::testing::ValuesIn(kMiembros), NombreMiembro);

}  // namespace
