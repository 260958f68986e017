// The equivalent-codes window: the grid saved by position without gaps, the
// blank-row check, the key looked up before a save, the warning for a code
// another item uses, rows beyond the grid, the delete and the rights.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>

#include "CatalogoPrueba.h"
#include "catalog/Equivalencias.h"
#include "comun/Estado.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Warning shown when a blank code sits between filled rows of the grid.
const QString kBlanco = QStringLiteral(
    "Se encontro una linea en Blanco, por favor Borrar con CTRL + D, de lo contrario los registros "
    "siguientes no "
    "se grabaran, Verifique");
// Warning shown when the typed key is not a stored item.
const QString kNoItem = QStringLiteral("El Documento no se encuentra Registrado, Verifique");

// Builds a grid control name such as "MemVar_3(4)" from the array name and row index.
QString Fila(const char* arreglo, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(arreglo)).arg(i);
}

class EquivalenciasTest : public CatalogoPrueba {
  protected:
    // An empty item leaves the window as the menu opens it. Any other value is typed into the key
    // box and left.
    Conductor& abre(const QString& item = QStringLiteral("A1")) {
        Conductor& c = Abre(QStringLiteral("Equivalencias"));
        if (!item.isEmpty()) c.llena(QStringLiteral("MemVar_1"), item);
        return c;
    }
    // Each stored row is returned as "IdxId:Equivalencia:Fabricante:Reemplaza", for example
    // "0:A1-0:F0:1".
    QStringList guardadas(const QString& item = QStringLiteral("A1")) {
        return Filas(
            db(),
            QStringLiteral("SELECT IdxId, Equivalencia, Fabricante, Reemplaza FROM Equivalencias WHERE "
                           "CodigoItem = ? ORDER BY IdxId"),
            {item});
    }
    // Stores `n` non-replacing rows numbered from 0, with code item-i and maker Fi.
    void guarda(const QString& item, int n) {
        for (int i = 0; i < n; ++i)
            Equivalencia(item, i, QStringLiteral("%1-%2").arg(item).arg(i), false,
                         QStringLiteral("F%1").arg(i));
    }
    // Types a code into row i (scrolling it into view first).
    void escribeFila(Conductor& c, int i, const QString& codigo, const QString& fabricante = {}) {
        auto* w = qobject_cast<VentanaLineas*>(c.ventana());
        // Eight rows show at a time (0 to 7). Row 19 scrolls to 12, so rows 12 to 19 are visible
        // with 19 last.
        w->oMove->setValue(i < 8 ? 0 : i - 7);
        c.llena(Fila("MemVar_3", i), codigo);
        if (!fabricante.isEmpty()) c.llena(Fila("MemVar_4", i), fabricante);
    }
};

TEST_F(EquivalenciasTest, FromTheMenuShowsTheFirstItemWithItsRows) {
    guarda(QStringLiteral("A1"), 2);
    Conductor& c = abre(QString());
    EXPECT_EQ(c.ventana()->windowTitle(), QStringLiteral("Catálogo Equivalencias"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("A1"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("ITEM A1"));
    EXPECT_TRUE(c.control<QLineEdit>(QStringLiteral("MemVar_2"))->isReadOnly());
    EXPECT_EQ(c.texto(Fila("MemVar_3", 1)), QStringLiteral("A1-1"));
    EXPECT_EQ(c.texto(Fila("MemVar_4", 1)), QStringLiteral("F1"));
    // The grid has twenty rows, from 0 to 19.
    EXPECT_TRUE(c.existe(Fila("MemVar_5", 19)));
    EXPECT_TRUE(c.visible(Fila("MemVar_3", 7)));
    EXPECT_FALSE(c.visible(Fila("MemVar_3", 8)));
}

TEST_F(EquivalenciasTest, GridSavesByPositionWithoutGaps) {
    guarda(QStringLiteral("A1"), 5);
    struct Caso {
        const char* nombre;
        std::function<void(Conductor&)> edita;
        bool graba;
        QStringList codigos;  // stored afterwards, by position
    };
    const Caso casos[] = {
        {"trailing blanks delete the stored rows there",
         [&](Conductor& c) {
             escribeFila(c, 3, QString());
             escribeFila(c, 4, QString());
         },
         true,
         {"A1-0", "A1-1", "A1-2"}},
        {"a blank in the middle is refused",
         [&](Conductor& c) { escribeFila(c, 1, QString()); },
         false,
         {"A1-0", "A1-1", "A1-2", "A1-3", "A1-4"}},
        {"Ctrl+D closes the gap",
         [&](Conductor& c) { c.tecla(Fila("MemVar_3", 1), Qt::Key_D, Qt::ControlModifier); },
         true,
         {"A1-0", "A1-2", "A1-3", "A1-4"}},
        {"a maker without a code is no row",
         [&](Conductor& c) {
             escribeFila(c, 4, QString());
             c.llena(Fila("MemVar_4", 4), QStringLiteral("Solo fabricante"));
         },
         true,
         {"A1-0", "A1-1", "A1-2", "A1-3"}},
        {"a full grid saves all twenty",
         [&](Conductor& c) {
             for (int i = 5; i < 20; ++i) escribeFila(c, i, QStringLiteral("N%1").arg(i));
         },
         true,
         {"A1-0", "A1-1", "A1-2", "A1-3", "A1-4", "N5",  "N6",  "N7",  "N8",  "N9",
          "N10",  "N11",  "N12",  "N13",  "N14",  "N15", "N16", "N17", "N18", "N19"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Each case starts again from five stored rows, no messages and a freshly opened window.
        db().ejecuta(QStringLiteral("DELETE FROM Equivalencias"));
        guarda(QStringLiteral("A1"), 5);
        mensajes.limpia();
        Conductor& c = abre();
        k.edita(c);
        ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        // Only the blank in the middle is refused. It shows the blank-row warning and leaves the
        // five stored rows untouched.
        EXPECT_EQ(AvisoVisible(c.ventana()), k.graba ? QString() : kBlanco);
        QStringList codigos;
        // The code is the second field of each formatted row.
        for (const QString& f : guardadas()) codigos << f.section(QLatin1Char(':'), 1, 1);
        EXPECT_EQ(codigos, k.codigos);
        const QStringList filas = guardadas();
        for (int i = 0; i < filas.size(); ++i)
            EXPECT_TRUE(filas[i].startsWith(QString::number(i) + QLatin1Char(':')));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        c.ventana()->close();
        // Pending deferred deletions are delivered before the next case opens the window again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EquivalenciasTest, ReplacingFlagAndMakerAreStoredAndCtrlIOnAFullGridDropsNothing) {
    guarda(QStringLiteral("A1"), 20);
    Conductor& c = abre();
    c.control<QCheckBox>(Fila("MemVar_5", 0))->setChecked(true);
    c.tecla(Fila("MemVar_3", 0), Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(AvisoVisible(c.ventana()).isEmpty());
    EXPECT_EQ(c.texto(Fila("MemVar_3", 0)), QStringLiteral("A1-0"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    const QStringList l = guardadas();
    ASSERT_EQ(l.size(), 20);
    // The checked box is stored as Reemplaza = 1, and the maker F0 is kept.
    EXPECT_EQ(l[0], QStringLiteral("0:A1-0:F0:1"));
    EXPECT_EQ(l[19], QStringLiteral("19:A1-19:F19:0"));
    // Enter in a code box goes to its maker.
    c.tecla(Fila("MemVar_3", 2), Qt::Key_Return);
    EXPECT_EQ(c.foco(), c.control(Fila("MemVar_4", 2)));
}

TEST_F(EquivalenciasTest, RowsBeyondTheGridAreNeitherReadNorTouched) {
    guarda(QStringLiteral("A1"), 22);
    Conductor& c = abre();
    EXPECT_EQ(c.texto(Fila("MemVar_3", 19)), QStringLiteral("A1-19"));
    // Blanking the last grid row deletes stored row 19 only. The 22 rows become 21, and 20 and 21
    // keep their positions beyond the grid.
    escribeFila(c, 19, QString());
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    const QStringList l = guardadas();
    ASSERT_EQ(l.size(), 21);
    EXPECT_EQ(l[19], QStringLiteral("20:A1-20:F20:0"));
    EXPECT_EQ(l[20], QStringLiteral("21:A1-21:F21:0"));
}

TEST_F(EquivalenciasTest, SavesOnlyTheItemShown) {
    guarda(QStringLiteral("A1"), 2);
    guarda(QStringLiteral("B2"), 1);
    Conductor& c = abre();
    // B2 typed and not left: it is looked up and shown, A1's rows not written to it.
    c.escribe(QStringLiteral("MemVar_1"), QStringLiteral("B2"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("ITEM B2"));
    EXPECT_EQ(c.texto(Fila("MemVar_3", 0)), QStringLiteral("B2-0"));
    EXPECT_EQ(guardadas(QStringLiteral("B2")), QStringList{QStringLiteral("0:B2-0:F0:0")});
    EXPECT_EQ(guardadas().size(), 2);

    // A code that is no item: the hint, and nothing written anywhere.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("NOITEM"));
    EXPECT_EQ(AvisoVisible(c.ventana()), kNoItem);
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(AvisoVisible(c.ventana()), kNoItem);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Catalogo WHERE CodigoItem = 'NOITEM'")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Equivalencias WHERE CodigoItem = 'NOITEM'")), 0);
    // "Proximo" past the end keeps the screen; a save writes nothing new either.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("B2"));
    // B2 is the last of the two items, so "Proximo" has nothing further to show.
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Catalogo")), 2);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(EquivalenciasTest, ACodeAnotherItemUsesIsPointedOutAndSaved) {
    Equivalencia(QStringLiteral("B2"), 0, QStringLiteral("COMUN"), true);
    Conductor& c = abre();
    c.llena(Fila("MemVar_3", 0), QStringLiteral("COMUN"));
    // A code already used by another item only warns. The save still stores it for A1.
    EXPECT_EQ(AvisoVisible(c.ventana()),
              QStringLiteral("Este codigo de Equivalencia ya se esta usando, Verifique"));
    c.llena(Fila("MemVar_4", 0), QStringLiteral("Acme"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(guardadas(), QStringList{QStringLiteral("0:COMUN:Acme:0")});
}

TEST_F(EquivalenciasTest, DeleteTakesTheItemWithItsRowsUnlessADocumentNamesIt) {
    guarda(QStringLiteral("A1"), 2);
    guarda(QStringLiteral("B2"), 2);
    // A released voucher names A1, so deleting A1 fails. The second message is the error, and A1's
    // rows and stock stay.
    ValeLiberado(QStringLiteral("VS"), QStringLiteral("A1"), QStringLiteral("01"), 1);
    Conductor& c = abre();
    ASSERT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    ASSERT_EQ(mensajes.cuenta(), 2);
    EXPECT_TRUE(mensajes.mostrados[1].texto.startsWith(QStringLiteral("Error al borrar el registro")));
    EXPECT_EQ(guardadas().size(), 2);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Existencias WHERE CodigoItem = 'A1'")), 1);

    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("B2"));
    // B2 is named by no document. Its catalog, stock and equivalence rows all go, and one more
    // message is shown.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(mensajes.cuenta(), 3);
    for (const char* t : {"Catalogo", "Existencias", "Equivalencias"})
        EXPECT_EQ(
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CodigoItem = 'B2'").arg(QLatin1String(t))),
            0)
            << t;
    // A key typed and not left is no stored item shown: nothing to delete.
    c.escribe(QStringLiteral("MemVar_1"), QStringLiteral("NOITEM"));
    // Only an item looked up and shown can be deleted. A key typed and not left raises no further
    // message.
    c.pulsa(QStringLiteral("Borrar"));
    EXPECT_EQ(mensajes.cuenta(), 3);
}

TEST_F(EquivalenciasTest, ProfileRightsOfTheToolbar) {
    db().ejecuta(
        QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('LEE', 'Lee')"));
    db().ejecuta(
        QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES "
                       "('LEE', 0, 'Frm032', 1, 0)"));
    Perfil = QStringLiteral("LEE");
    Conductor& c = abre();
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Proximo")));
    c.ventana()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A profile with no Acceso row loses browsing too.
    Perfil = QStringLiteral("NADIE");
    Conductor& d = abre();
    EXPECT_FALSE(d.habilitado(QStringLiteral("Proximo")));
}

TEST_F(EquivalenciasTest, ModalWithoutAnItemForThePurchasingWindows) {
    auto* w = Ventanas::instancia<Equivalencias>();
    // Opened modally with no item, the window shows the first catalog item.
    w->MuestraModal();
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(w->claveEdit()->text(), QStringLiteral("A1"));  // the first item
}

TEST_F(EquivalenciasTest, TheRowsOfASaveAreWrittenAllOrNone) {
    guarda(QStringLiteral("A1"), 2);
    // The database refuses the code "MALO". The save fails as a whole, and the change to row 0 is
    // not kept either.
    Niega(QStringLiteral("Equivalencias"), QStringLiteral("Equivalencia"), QStringLiteral("MALO"));
    Conductor& c = abre();
    escribeFila(c, 0, QStringLiteral("CAMBIADO"));
    escribeFila(c, 2, QStringLiteral("MALO"));
    c.pulsa(QStringLiteral("Grabar"));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("0:A1-0:F0:0"), QStringLiteral("1:A1-1:F1:0")}));
}

TEST_F(EquivalenciasTest, LookupOnlyFromTheItemBox) {
    Conductor& c = abre();
    c.enfoca(Fila("MemVar_4", 0));
    // F4 in a maker box opens no lookup.
    c.tecla(Fila("MemVar_4", 0), Qt::Key_F4);
    auto* b = Ventanas::cargada<BrowseCatalogo>();
    EXPECT_TRUE(!b || !b->isVisible());
    c.enfoca(QStringLiteral("MemVar_1"));
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_F4);
    b = Ventanas::cargada<BrowseCatalogo>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
    // The item box browses Con_Existencias, not the Catalogo table the stock enquiry uses.
    EXPECT_EQ(b->xtabla, QStringLiteral("Con_Existencias"));
}

}  // namespace
