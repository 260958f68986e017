// "Lista de Despachos" driven as a buyer drives it: the order's lines
// proposed and stored only by "Grabar", the stored list made equal to the
// grid (rows removed, recoded, repeated), the number rule of the quantities,
// the blank-row check, another import handed over while open, the steps
// through the imports past "IN", "Borrar" and the print.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "AyudaImportaciones.h"
#include "comun/Derechos.h"
#include "comun/Textos.h"
#include "imports/ListaDespachos.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Names a grid cell control, for example Fila("MemVar_3", 2) gives "MemVar_3(2)".
QString Fila(const char* arreglo, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(arreglo)).arg(i);
}

// Fixture with three imports: 1 (AC, order 7), 2 (IN, order 8) and 3 (AC, order 9). Navigation
// tests rely on import 2 being the one still in process.
class ListaDespachosTest : public PruebaImportaciones {
  protected:
    void SetUp() override {
        PruebaImportaciones::SetUp();
        if (HasFatalFailure()) return;
        importacion(1, "AC", 7, "PRIMERA");
        importacion(2, "IN", 8, "EN PROCESO");
        importacion(3, "AC", 9, "TERCERA");
    }
    // The Conductor is kept in the fixture so the returned reference stays valid for the rest of
    // the test.
    Conductor& abre(ListaDespachos& w, const char* importacion = "1", const char* orden = "7") {
        w.Abre(QString::fromLatin1(importacion), QString::fromLatin1(orden));
        conductor = std::make_unique<Conductor>(&w);
        return *conductor;
    }
    // "CodigoItem:Cantidad:IdxId:Usuario:FechaUsuario" of each stored line, by IdxId.
    QStringList guardadas(int importacion = 1) {
        QStringList out;
        // Quantities go through QString::number, so 4.5 prints as "4.5" and 10 as "10". The date
        // is formatted "dd HH:mm", so "14 09:30" means day 14 at 09:30.
        Consulta rs = db().consulta(QStringLiteral("SELECT CodigoItem, Cantidad, IdxId, Usuario, FechaUsuario"
                                                   " FROM Despachos WHERE NumeroDoc = ? ORDER BY IdxId"),
                                    {importacion});
        while (rs.next())
            out << QStringLiteral("%1:%2:%3:%4:%5")
                       .arg(rs.texto(QStringLiteral("CodigoItem")), QString::number(rs.value(1).toDouble()),
                            rs.value(2).toString(), rs.texto(QStringLiteral("Usuario")),
                            rs.fecha(QStringLiteral("FechaUsuario")).toString(QStringLiteral("dd HH:mm")));
        return out;
    }
    std::unique_ptr<Conductor> conductor;
};

TEST_F(ListaDespachosTest, ProponeLasLineasDeLaOrdenYSoloGrabarLasGuarda) {
    ListaDespachos w;
    Conductor& c = abre(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lista de Despachos"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Opening import 1 fills its observations and proposes order 7's lines, ITEM-A 10 and ITEM-B
    // 5, with the catalogue description beside each.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("PRIMERA"));
    EXPECT_EQ(c.texto(Fila("MemVar_3", 0)), QStringLiteral("ITEM-A"));
    EXPECT_EQ(c.texto(Fila("SubLabel3", 0)), QStringLiteral("TORNILLO"));
    EXPECT_EQ(c.texto(Fila("MemVar_4", 0)), QStringLiteral("10"));
    EXPECT_EQ(c.texto(Fila("MemVar_3", 1)), QStringLiteral("ITEM-B"));
    EXPECT_EQ(c.texto(Fila("MemVar_4", 1)), QStringLiteral("5"));
    EXPECT_EQ(c.texto(Fila("MemVar_3", 2)), QString());
    // The grid has rows 0 to 200, which is 201 rows.
    EXPECT_TRUE(c.existe(Fila("MemVar_3", 200)));
    EXPECT_FALSE(c.existe(Fila("MemVar_3", 201)));
    EXPECT_EQ(w.oMove->singleStep(), 19);
    // Proposed lines are only shown; nothing reaches Despachos until Grabar.
    EXPECT_TRUE(guardadas().isEmpty());
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Each saved line is stamped with the current user and time and numbered from IdxId 0.
    EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("ITEM-A:10:0:ana:14 09:30"),
                                        QStringLiteral("ITEM-B:5:1:ana:14 09:30")}));
}

// "Grabar" makes the stored list equal the grid: a removed row's line goes,
// a line that stays keeps who added it and when, a new one records its own.
TEST_F(ListaDespachosTest, GrabarDejaLaListaIgualALaGrilla) {
    ListaDespachos w;
    Conductor& c = abre(w);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    // The clock is moved after the first save, so kept lines (day 14) can be told apart from newly
    // added ones (day 15).
    FijaAhora(QDateTime(QDate(2024, 3, 15), QTime(11, 0)));
    // Ctrl+D on row 0 deletes that row and moves ITEM-B up into it.
    c.tecla(Fila("MemVar_3", 0), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(c.texto(Fila("MemVar_3", 0)), QStringLiteral("ITEM-B"));
    // The comma decimal "4,5" is stored as 4.5.
    c.llena(Fila("MemVar_4", 0), QStringLiteral("4,5"));
    c.llena(Fila("MemVar_3", 1), QStringLiteral("ITEM-C"));
    EXPECT_EQ(c.texto(Fila("SubLabel3", 1)), QStringLiteral("ARANDELA"));
    c.llena(Fila("MemVar_4", 1), QStringLiteral("2"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // ITEM-B keeps its original stamp although its IdxId changed. ITEM-C is new and gets the new
    // time.
    EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("ITEM-B:4.5:0:ana:14 09:30"),
                                        QStringLiteral("ITEM-C:2:1:ana:15 11:00")}));
    // Recoded and emptied rows leave the list too; an empty quantity is 0.
    c.llena(Fila("MemVar_3", 0), QStringLiteral("ITEM-A"));
    c.llena(Fila("MemVar_4", 1), QString());
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("ITEM-A:4.5:0:ana:15 11:00"),
                                        QStringLiteral("ITEM-C:0:1:ana:15 11:00")}));
    // The window shows what it stored when it reads the import again.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
    EXPECT_EQ(c.texto(Fila("MemVar_3", 0)), QStringLiteral("ITEM-A"));
    EXPECT_EQ(c.texto(Fila("MemVar_3", 1)), QStringLiteral("ITEM-C"));
    EXPECT_EQ(c.texto(Fila("MemVar_3", 2)), QString());
}

TEST_F(ListaDespachosTest, UnItemEnDosFilasQuedaUnaLineaConLaUltimaCantidad) {
    ListaDespachos w;
    Conductor& c = abre(w);
    // ITEM-A now appears in both row 0 (10) and row 2 (7). Only one line survives: the later
    // row's, with quantity 7 and IdxId 2.
    c.llena(Fila("MemVar_3", 2), QStringLiteral("ITEM-A"));
    c.llena(Fila("MemVar_4", 2), QStringLiteral("7"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    const QStringList g = guardadas();
    ASSERT_EQ(g.size(), 2) << g.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(g.contains(QStringLiteral("ITEM-A:7:2:ana:14 09:30")))
        << g.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(g.contains(QStringLiteral("ITEM-B:5:1:ana:14 09:30")))
        << g.join(QLatin1Char(' ')).toStdString();
}

TEST_F(ListaDespachosTest, UnaCantidadQueNoEsNumeroNoGrabaNada) {
    ListaDespachos w;
    Conductor& c = abre(w);
    // Typing "5x" without leaving the cell means Grabar meets the bad quantity itself. It warns,
    // puts focus on that cell and stores nothing.
    c.escribe(Fila("MemVar_4", 1), QStringLiteral("5x"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(AvisoVisible(&w), textos::kValorNoValido);
    EXPECT_EQ(c.foco(), c.control(Fila("MemVar_4", 1)));
    EXPECT_TRUE(guardadas().isEmpty());
}

TEST_F(ListaDespachosTest, UnaFilaEnBlancoEntreLasVeintePrimerasDetieneGrabar) {
    // Adds catalogue items X2 to X19 so rows 2 to 19 can be filled with valid codes.
    for (int i = 2; i < 20; ++i)
        db().ejecuta(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES (?, 'PIEZA')"),
                     {QStringLiteral("X%1").arg(i)});
    ListaDespachos w;
    Conductor& c = abre(w);
    // Row 3 is filled while row 2 is blank, and that gap within the first twenty rows stops
    // Grabar.
    c.llena(Fila("MemVar_3", 3), QStringLiteral("ITEM-C"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(AvisoVisible(&w), textos::kLineaEnBlanco);
    EXPECT_TRUE(guardadas().isEmpty());
    // Rows 0 to 19 filled pass; a gap beyond row 19 is not looked at, and
    // the lines below it close it.
    c.escribe(Fila("MemVar_3", 3), QString());
    for (int i = 2; i < 20; ++i) c.escribe(Fila("MemVar_3", i), QStringLiteral("X%1").arg(i));
    // Row 25 is filled after rows 20 to 24 are left blank. It is saved as IdxId 20, so stored
    // lines are numbered consecutively, giving 21 lines.
    c.escribe(Fila("MemVar_3", 25), QStringLiteral("ITEM-C"));
    c.escribe(Fila("MemVar_4", 25), QStringLiteral("9"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Despachos")).toInt(), 21);
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT CodigoItem, Cantidad FROM Despachos WHERE IdxId = 20")),
              QStringList{QStringLiteral("ITEM-C:9")});
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT CodigoItem FROM Despachos WHERE IdxId = 19")),
              QStringList{QStringLiteral("X19")});
}

TEST_F(ListaDespachosTest, OtraImportacionEntregadaConLaVentanaAbiertaSeLeeEnSeguida) {
    ListaDespachos w;
    Conductor& c = abre(w);
    // This unsaved edit is discarded when another import is handed over.
    c.llena(Fila("MemVar_4", 0), QStringLiteral("99"));
    // The window switches at once to import 3, whose grid is empty. The following Grabar stores
    // nothing for either import.
    w.Abre(QStringLiteral("3"), QStringLiteral("9"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("3"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("TERCERA"));
    EXPECT_EQ(c.texto(Fila("MemVar_3", 0)), QString());
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_TRUE(guardadas(1).isEmpty());
    EXPECT_TRUE(guardadas(3).isEmpty());
}

TEST_F(ListaDespachosTest, UnNumeroSinImportacionAvisaYConservaLaGrilla) {
    ListaDespachos w;
    Conductor& c = abre(w);
    // An unknown number warns, returns focus to the number field and keeps import 1's grid. Grabar
    // afterwards still writes nothing.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("44"));
    EXPECT_EQ(AvisoVisible(&w), QStringLiteral("El Documento no se encuentra Registrado, Verifique"));
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
    EXPECT_EQ(c.texto(Fila("MemVar_3", 0)), QStringLiteral("ITEM-A"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Despachos")).toInt(), 0);
}

TEST_F(ListaDespachosTest, PasaPorLasImportacionesLiquidadasConSuOrden) {
    ListaDespachos w;
    Conductor& c = abre(w, "3", "9");
    // Top goes to import 1 and shows its order 7 in xCO along with its stored or proposed lines.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Top")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
    EXPECT_EQ(c.texto(QStringLiteral("xCO")), QStringLiteral("7"));
    EXPECT_EQ(c.texto(Fila("MemVar_3", 0)), QStringLiteral("ITEM-A"));
    // The one in process is passed by.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("3"));
    EXPECT_EQ(c.texto(QStringLiteral("xCO")), QStringLiteral("9"));
    EXPECT_EQ(c.texto(Fila("MemVar_3", 0)), QString());
    // Proximo at the last liquidated import stays on 3.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("3"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Previo")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Bottom")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("3"));
    // Activating entry 1 of Combo2 loads import 1.
    c.control<QComboBox>(QStringLiteral("Combo2"))->activated(1);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
}

TEST_F(ListaDespachosTest, BorrarQuitaLaListaYVuelveAProponer) {
    ListaDespachos w;
    Conductor& c = abre(w);
    c.llena(Fila("MemVar_4", 0), QStringLiteral("3"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(guardadas().size(), 2);
    // Borrar first asks for confirmation. It deletes only the stored lines and keeps all three
    // imports. The grid then proposes order 7's quantity of 10 again instead of the saved 3.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(mensajes.textos().value(0), textos::kPreguntaBorrado);
    EXPECT_TRUE(guardadas().isEmpty());
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Importaciones")).toInt(), 3);
    EXPECT_EQ(c.texto(Fila("MemVar_4", 0)), QStringLiteral("10"));
}

// The lists are the import's: a profile with the import window's "Grabar"
// off finds their keys off, and the keys' route saves and deletes nothing.
TEST_F(ListaDespachosTest, GrabarYBorrarPidenElDerechoDeLaImportacion) {
    const QDateTime cuando(QDate(2024, 3, 14), QTime(9, 30));
    // The lines are inserted directly, so the restricted profile has stored data that a save or
    // delete could change.
    for (int i = 0; i < 2; ++i)
        db().ejecuta(
            QStringLiteral("INSERT INTO Despachos (NumeroDoc, IdxId, CodigoItem, Cantidad, Usuario,"
                           " FechaUsuario) VALUES (1, ?, ?, ?, 'ana', ?)"),
            {i, i == 0 ? QStringLiteral("ITEM-A") : QStringLiteral("ITEM-B"), i == 0 ? 10 : 5, cuando});
    const QStringList antes = guardadas();
    ASSERT_EQ(antes.size(), 2);
    db().ejecutaScript(QStringLiteral(
        "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('VER', 'Solo ver');"
        "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('VER', 0, 'Importaciones', 1, "
        "0);"));
    // Perfil selects the access rows used for this window from here on.
    Perfil = QStringLiteral("VER");
    ListaDespachos w;
    Conductor& c = abre(w);
    EXPECT_EQ(c.texto(Fila("MemVar_3", 1)), QStringLiteral("ITEM-B"));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    c.llena(Fila("MemVar_4", 0), QStringLiteral("3"));
    for (const char* accion : {"Grabar", "Borrar"}) {
        SCOPED_TRACE(accion);
        mensajes.limpia();
        // EjecutaAccion is called directly to bypass the disabled buttons. Each action must answer
        // only with kSinDerecho and leave the stored lines untouched, despite the edit in row 0.
        w.EjecutaAccion(QString::fromLatin1(accion));
        EXPECT_EQ(mensajes.textos(), QStringList{QString::fromUtf8(kSinDerecho)});
        EXPECT_EQ(guardadas(), antes);
    }
}

TEST_F(ListaDespachosTest, ImprimeCadaLineaGuardada) {
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLDespachos.Rpt"), RutaReporte));
    ListaDespachos w;
    Conductor& c = abre(w);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    // A line of an item the catalogue lost, added by a user no longer listed.
    db().ejecuta(
        QStringLiteral("INSERT INTO Despachos (NumeroDoc, CodigoItem, Cantidad, Usuario, IdxId)"
                       " VALUES (1, 'VIEJO', 2, 'pepe', 2)"));
    // Not stored yet: not printed.
    c.llena(Fila("MemVar_4", 0), QStringLiteral("77"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // IMP_DESPACHOS is filled from the stored lines joined to the catalogue description, the
    // user's full name and the import's order and observations.
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT NumeroDoc, CodigoItem, Descripcion, Cantidad, Usuario, NumeroOC,"
                                   " Observaciones FROM IMP_DESPACHOS ORDER BY CodigoItem")),
        (QStringList{QStringLiteral("1:ITEM-A:TORNILLO:10:ANA PEREZ:7:PRIMERA"),
                     QStringLiteral("1:ITEM-B:TUERCA:5:ANA PEREZ:7:PRIMERA"),
                     QStringLiteral("1:VIEJO::2::7:PRIMERA")}));
    const QString t = salida.texto();
    EXPECT_TRUE(t.contains(QStringLiteral("TORNILLO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ANA PEREZ"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("VIEJO"))) << t.toStdString();
    // The unsaved 77 must not appear in the printed output.
    EXPECT_FALSE(t.contains(QStringLiteral("77,00"))) << t.toStdString();
}

}  // namespace
