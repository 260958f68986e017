// What each code-table window has of its own: the number fields and their
// checks, the VAT account kept as text, the activity type's status bar, the
// accounting group's field order and the withholding codes' ways.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>

#include "app/Aperturas.h"
#include "comun/Estado.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using korva::prueba::Conductor;
using korva::prueba::PruebaBD;

namespace {

// The refusal a number field gets, text and title, checked on the only message shown.
const QString kNoValido = QStringLiteral("Valor para ese campo no valido");
const QString kErrorDatos = QStringLiteral("Error de Datos");

// Reads a UTF-8 C string, so the case tables can hold plain char literals.
QString L(const char* t) { return QString::fromUtf8(t); }

// Fixture for the code-table windows: Abre finds a window by name and wraps it in a Conductor held
// by value, and Valor reads one value with bound parameters.
class CamposPropios : public PruebaBD {
  protected:
    Conductor Abre(const char* ventana) { return Conductor(VentanaPorNombre(L(ventana))); }
    // The tests treat an invalid result as no matching row, which is how a refused case shows
    // nothing was written.
    QVariant Valor(const QString& sql, const QVariantList& v = {}) { return db().valor(sql, v); }
};

// A number field: what is typed, and what is stored or the refusal.
struct CasoNumero {
    // Window name, then the table, key column and value column used for the read-back, and the
    // control the number is typed into.
    const char* ventana;
    const char* tabla;
    const char* clave;
    const char* campo;  // control
    const char* columna;
    const char* tecleado;
    // acepta says whether the save goes through. guardado is the stored number and is only checked
    // when it does.
    bool acepta;
    double guardado;
};

// Percentages take a dot or a comma, so "16,5" stores 16.5, and an empty field stores 0. Iva takes
// 100 but refuses 150 and -1, NumeroOferentes takes whole numbers only and refuses "2.5" and "-2",
// and text with letters is refused everywhere.
TEST_F(CamposPropios, NumberFieldsStoreNumbersAndRefuseTheRest) {
    const CasoNumero casos[] = {
        {"Iva", "Iva", "CodigoIva", "MemVar_3", "Porcentaje", "16", true, 16},
        {"Iva", "Iva", "CodigoIva", "MemVar_3", "Porcentaje", "16.5", true, 16.5},
        {"Iva", "Iva", "CodigoIva", "MemVar_3", "Porcentaje", "16,5", true, 16.5},
        {"Iva", "Iva", "CodigoIva", "MemVar_3", "Porcentaje", "", true, 0},
        {"Iva", "Iva", "CodigoIva", "MemVar_3", "Porcentaje", "100", true, 100},
        {"Iva", "Iva", "CodigoIva", "MemVar_3", "Porcentaje", "abc", false, 0},
        {"Iva", "Iva", "CodigoIva", "MemVar_3", "Porcentaje", "150", false, 0},
        {"Iva", "Iva", "CodigoIva", "MemVar_3", "Porcentaje", "-1", false, 0},
        {"TipoActividad", "TipoActividad", "TipoActividad", "MemVar_3", "NumeroOferentes", "3", true, 3},
        {"TipoActividad", "TipoActividad", "TipoActividad", "MemVar_3", "NumeroOferentes", "", true, 0},
        {"TipoActividad", "TipoActividad", "TipoActividad", "MemVar_3", "NumeroOferentes", "tres", false, 0},
        {"TipoActividad", "TipoActividad", "TipoActividad", "MemVar_3", "NumeroOferentes", "2.5", false, 0},
        {"TipoActividad", "TipoActividad", "TipoActividad", "MemVar_3", "NumeroOferentes", "-2", false, 0},
        {"GrupoContabe", "GrupoContable", "GrupoContab", "MemVar_4", "PorcentajeVenta", "7", true, 7},
        {"GrupoContabe", "GrupoContable", "GrupoContab", "MemVar_4", "PorcentajeVenta", "1a", false, 0},
        {"GrupoContabe", "GrupoContable", "GrupoContab", "MemVar_4", "PorcentajeVenta", "x", false, 0},
        {"Retefuente", "Retefuente", "Codigo", "MemVar_3", "Porcentaje", "12.5", true, 12.5},
        {"Retefuente", "Retefuente", "Codigo", "MemVar_3", "Porcentaje", "12,5", true, 12.5},
        {"Retefuente", "Retefuente", "Codigo", "MemVar_3", "Porcentaje", "", true, 0},
        {"Retefuente", "Retefuente", "Codigo", "MemVar_3", "Porcentaje", "x1", false, 0},
        {"Retefuente", "Retefuente", "Codigo", "MemVar_4", "ValorMinimo", "1500", true, 1500},
        {"Retefuente", "Retefuente", "Codigo", "MemVar_4", "ValorMinimo", "", true, 0},
        {"Retefuente", "Retefuente", "Codigo", "MemVar_4", "ValorMinimo", "mil", false, 0},
    };
    // n gives each case its own code, "01", "02" and so on, so the third case saves under "03" and
    // no case reads a row an earlier case stored.
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.ventana) + " " + c.campo + " '" + c.tecleado + "'");
        const QString codigo = QStringLiteral("%1").arg(++n, 2, 10, QLatin1Char('0'));
        mensajes.limpia();
        {
            Conductor v = Abre(c.ventana);
            v.llena(QStringLiteral("MemVar_1"), codigo);
            v.llena(QStringLiteral("MemVar_2"), QStringLiteral("Caso"));
            v.llena(L(c.campo), L(c.tecleado));
            EXPECT_TRUE(v.pulsa(QStringLiteral("Grabar")));
            // Reads back the case's column, for Iva: SELECT Porcentaje FROM Iva WHERE CodigoIva =
            // ?.
            const QVariant guardado = Valor(
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(L(c.columna), L(c.tabla), L(c.clave)),
                {codigo});
            if (c.acepta) {
                EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
                ASSERT_TRUE(guardado.isValid());
                EXPECT_DOUBLE_EQ(guardado.toDouble(), c.guardado);
            } else {
                // A refusal shows one message, stores nothing, puts focus back in the field and
                // leaves okNew showing.
                ASSERT_EQ(mensajes.cuenta(), 1);
                EXPECT_EQ(mensajes.mostrados[0].texto, kNoValido);
                EXPECT_EQ(mensajes.mostrados[0].titulo, kErrorDatos);
                EXPECT_FALSE(guardado.isValid()) << "nothing stored";
                EXPECT_EQ(v.foco(), v.control(L(c.campo)));
                EXPECT_TRUE(v.visible(QStringLiteral("okNew")));
            }
            v.ventana()->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The account box takes 15 characters and keeps "0024080501" as text with its leading zeros. Enter
// there saves and sends focus to the key box. Loading another code and then "iva16" makes the
// account and the 16 read afterwards come from the reloaded IVA16 row, not from what was left on
// screen.
TEST_F(CamposPropios, IvaAccountIsTextWithItsLeadingZeros) {
    Conductor v = Abre("Iva");
    EXPECT_EQ(v.control<QLineEdit>(QStringLiteral("MemVar_4"))->maxLength(), 15);
    v.llena(QStringLiteral("MemVar_1"), QStringLiteral("IVA16"));
    v.llena(QStringLiteral("MemVar_2"), QStringLiteral("General"));
    v.llena(QStringLiteral("MemVar_3"), QStringLiteral("16"));
    v.escribe(QStringLiteral("MemVar_4"), QStringLiteral("0024080501"));
    v.tecla(QStringLiteral("MemVar_4"), Qt::Key_Return);  // Enter in the account saves
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CuentaContable FROM Iva WHERE CodigoIva = 'IVA16'")).toString(),
              QStringLiteral("0024080501"));
    EXPECT_EQ(v.foco(), v.control(QStringLiteral("MemVar_1")));
    v.llena(QStringLiteral("MemVar_1"), QStringLiteral("X"));
    v.llena(QStringLiteral("MemVar_1"), QStringLiteral("iva16"));  // codes compare without case
    EXPECT_EQ(v.texto(QStringLiteral("MemVar_4")), QStringLiteral("0024080501"));
    EXPECT_EQ(v.texto(QStringLiteral("MemVar_3")), QStringLiteral("16"));
}

// The status label reads "USUARIO : ", the user and the stamp in the current locale's short form,
// so the expected text is built with QLocale() to match on any locale. After a save through Enter,
// the row holds 4 and the user admin, and the label is redrawn from the new stamp.
TEST_F(CamposPropios, ActivityTypeStatusBarShowsWhoSavedItLast) {
    db().ejecuta(
        QStringLiteral("INSERT INTO TipoActividad (TipoActividad, Descripcion, NumeroOferentes, Usuario, "
                       "FechaUsuario) VALUES ('001', 'Ferreteria', 2, 'ana', ?)"),
        {QDateTime(QDate(2026, 3, 4), QTime(10, 20))});
    Conductor v = Abre("TipoActividad");
    const QString antes =
        QStringLiteral("USUARIO : ana ") +
        QLocale().toString(QDateTime(QDate(2026, 3, 4), QTime(10, 20)), QLocale::ShortFormat);
    EXPECT_EQ(v.texto(QStringLiteral("Usuario")), antes);
    EXPECT_EQ(v.texto(QStringLiteral("MemVar_3")), QStringLiteral("2"));

    // Up from the number goes to the description; Enter there saves.
    v.tecla(QStringLiteral("MemVar_3"), Qt::Key_Up);
    EXPECT_EQ(v.foco(), v.control(QStringLiteral("MemVar_2")));
    v.escribe(QStringLiteral("MemVar_3"), QStringLiteral("4"));
    v.tecla(QStringLiteral("MemVar_3"), Qt::Key_Return);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroOferentes FROM TipoActividad WHERE TipoActividad = '001'"))
                  .toInt(),
              4);
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT Usuario FROM TipoActividad WHERE TipoActividad = '001'")).toString(),
        QStringLiteral("admin"));
    const QDateTime cuando =
        leeFecha(Valor(QStringLiteral("SELECT FechaUsuario FROM TipoActividad WHERE TipoActividad = '001'")));
    // The new stamp must be within 120 seconds of now, either way.
    EXPECT_LT(qAbs(cuando.secsTo(QDateTime::currentDateTime())), 120);
    // The row shown again after the save carries the new stamp.
    EXPECT_TRUE(v.texto(QStringLiteral("Usuario")).startsWith(QStringLiteral("USUARIO : admin ")));
}

// Enter moves through MemVar_1, 2, 3, 5 and then 4, so the percentage box MemVar_4 comes last and
// Enter there saves. The table then holds exactly one row carrying each typed value, with the
// percentage as the number 5.
TEST_F(CamposPropios, AccountingGroupFieldsInTheirOrder) {
    Conductor v = Abre("GrupoContabe");
    const char* const orden[] = {"MemVar_1", "MemVar_2", "MemVar_3", "MemVar_5", "MemVar_4"};
    const char* const textos[] = {"MAT", "Materiales", "14350501", "GEN", "5"};
    for (int i = 0; i < 5; ++i) {
        v.escribe(L(orden[i]), L(textos[i]));
        if (i < 4) {
            v.tecla(L(orden[i]), Qt::Key_Return);
            EXPECT_EQ(v.foco(), v.control(L(orden[i + 1]))) << orden[i];
        }
    }
    // The account box is capped at 15 characters and the percentage box at 2.
    EXPECT_EQ(v.control<QLineEdit>(QStringLiteral("MemVar_3"))->maxLength(), 15);
    EXPECT_EQ(v.control<QLineEdit>(QStringLiteral("MemVar_4"))->maxLength(), 2);
    EXPECT_EQ(v.texto(QStringLiteral("Label4")), QStringLiteral("Agrupa en"));
    v.tecla(QStringLiteral("MemVar_4"), Qt::Key_Return);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    Consulta rs = db().consulta(QStringLiteral("SELECT * FROM GrupoContable"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.texto(QStringLiteral("GrupoContab")), QStringLiteral("MAT"));
    EXPECT_EQ(rs.texto(QStringLiteral("Detalle")), QStringLiteral("Materiales"));
    EXPECT_EQ(rs.texto(QStringLiteral("CtaContable")), QStringLiteral("14350501"));
    EXPECT_EQ(rs.texto(QStringLiteral("GrupoMayor")), QStringLiteral("GEN"));  // no group checked
    EXPECT_DOUBLE_EQ(rs.numero(QStringLiteral("PorcentajeVenta")), 5);
    EXPECT_FALSE(rs.next());
}

// The minimum shows as "$1.500.000" outside the field, as the bare 1500000 while focused, and goes
// back to its format on leaving. A stored -20 shows as "($20)". Saving row 01 through Enter in the
// account box keeps 1500000, stores the new account and leaves focus there.
TEST_F(CamposPropios, WithholdingMinimumShownWithItsFormatOutsideTheField) {
    db().ejecuta(QStringLiteral(
        "INSERT INTO Retefuente (Codigo, Descripcion, Porcentaje, ValorMinimo, CuentaContable) "
        "VALUES ('01', 'Compras', 2.5, 1500000, '236540'), ('05', 'Servicios', 4, -20, '236525')"));
    Conductor v = Abre("Retefuente");
    const QString millon = QStringLiteral("$1.500.000");  // the program's one number form
    EXPECT_EQ(v.texto(QStringLiteral("MemVar_1")), QStringLiteral("01"));
    EXPECT_EQ(v.texto(QStringLiteral("MemVar_3")), QStringLiteral("2.5"));
    EXPECT_EQ(v.texto(QStringLiteral("MemVar_4")), millon);
    v.enfoca(QStringLiteral("MemVar_4"));
    EXPECT_EQ(v.texto(QStringLiteral("MemVar_4")), QStringLiteral("1500000"));
    v.sale(QStringLiteral("MemVar_4"));
    EXPECT_EQ(v.texto(QStringLiteral("MemVar_4")), millon);
    EXPECT_TRUE(v.pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(v.texto(QStringLiteral("MemVar_4")), QStringLiteral("($20)"));
    EXPECT_TRUE(v.pulsa(QStringLiteral("Proximo")));  // past the last code: stays on it
    EXPECT_EQ(v.texto(QStringLiteral("MemVar_1")), QStringLiteral("05"));

    // Saving the shown row keeps the minimum value.
    v.llena(QStringLiteral("MemVar_1"), QStringLiteral("01"));
    v.escribe(QStringLiteral("MemVar_5"), QStringLiteral("236541"));
    v.tecla(QStringLiteral("MemVar_5"), Qt::Key_Return);  // saves and stays in the account
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(v.foco(), v.control(QStringLiteral("MemVar_5")));
    EXPECT_DOUBLE_EQ(
        Valor(QStringLiteral("SELECT ValorMinimo FROM Retefuente WHERE Codigo = '01'")).toDouble(), 1500000);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CuentaContable FROM Retefuente WHERE Codigo = '01'")).toString(),
              QStringLiteral("236541"));
}

// Leaving the key box with its code unchanged runs no search, so the description typed before
// stays on screen and is what the save stores.
TEST_F(CamposPropios, WithholdingCodeLooksUpOnlyWhenChanged) {
    db().ejecuta(QStringLiteral("INSERT INTO Retefuente (Codigo, Descripcion) VALUES ('01', 'Compras')"));
    Conductor v = Abre("Retefuente");
    v.escribe(QStringLiteral("MemVar_2"), QStringLiteral("Compras nuevas"));
    v.enfoca(QStringLiteral("MemVar_1"));
    v.sale(QStringLiteral("MemVar_1"));  // unchanged: no search, the typed description stays
    EXPECT_EQ(v.texto(QStringLiteral("MemVar_2")), QStringLiteral("Compras nuevas"));
    EXPECT_TRUE(v.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM Retefuente WHERE Codigo = '01'")).toString(),
              QStringLiteral("Compras nuevas"));
}

// On an empty table all four moves succeed, show no message and leave okNew showing.
TEST_F(CamposPropios, WithholdingNavigationOnAnEmptyTableDoesNothing) {
    Conductor v = Abre("Retefuente");
    EXPECT_TRUE(v.visible(QStringLiteral("okNew")));
    for (const char* k : {"Top", "Proximo", "Previo", "Bottom"}) EXPECT_TRUE(v.pulsa(L(k)));
    EXPECT_EQ(mensajes.cuenta(), 0);
    EXPECT_TRUE(v.visible(QStringLiteral("okNew")));
}

// Every kind of row that names a code keeps it from being deleted.
struct CasoReferencia {
    // alta inserts the code's own row and refiere inserts a row in another table naming the same
    // code. ventana is the window that owns the code.
    const char* ventana;
    const char* alta;     // the code's own row, code "02"
    const char* refiere;  // a row naming code "02"
};

// For each kind of referring row, code "02" is loaded and Borrar gives two messages, the second
// being the refusal, and afterwards the code's own row is still there.
TEST_F(CamposPropios, DeleteRefusedForEveryRowThatNamesTheCode) {
    const char* const bodega = "INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('02', 'B')";
    const char* const iva = "INSERT INTO Iva (CodigoIva, Descripcion) VALUES ('02', 'I')";
    const char* const tipo = "INSERT INTO TipoActividad (TipoActividad, Descripcion) VALUES ('02', 'T')";
    const CasoReferencia casos[] = {
        {"Bodegas", bodega, "INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('I1', '02')"},
        {"Bodegas", bodega, "INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES ('admin', 0, '02')"},
        {"Bodegas", bodega, "INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, Bodega) VALUES (1, 0, '02')"},
        {"Bodegas", bodega, "INSERT INTO AjustesDetalle (Numero, IdxId, Bodega) VALUES (1, 0, '02')"},
        {"Bodegas", bodega, "INSERT INTO TrasladosDetalle (NumeroDoc, IdxId, Bodega) VALUES (1, 0, '02')"},
        {"Bodegas", bodega, "INSERT INTO TrasBodega (BodegaOrigen) VALUES ('02')"},
        {"Bodegas", bodega, "INSERT INTO TrasBodega (BodegaDestino) VALUES ('02')"},
        {"Bodegas", bodega, "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, Bodega) VALUES (1, 0, '02')"},
        {"Bodegas", bodega, "INSERT INTO ComprasPorDemanda (Bodega) VALUES ('02')"},
        {"Bodegas", bodega,
         "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, Bodega) VALUES (1, 'F1', 0, '02')"},
        {"Iva", iva, "INSERT INTO Cotizaciones (CodigoItem, Nit, CodigoIva) VALUES ('I1', '900', '02')"},
        {"Iva", iva,
         "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoIva) VALUES (1, 'F1', 0, '02')"},
        {"Iva", iva,
         "INSERT INTO CotizacionesOS (NoCotizacion, NumeroRQOS, Nit, CodigoIva) VALUES ('C1', 1, '900', "
         "'02')"},
        {"TipoActividad", tipo, "INSERT INTO Catalogo (CodigoItem, TipoActividad) VALUES ('I1', '02')"},
        {"TipoActividad", tipo, "INSERT INTO RqOs (TipoActividad) VALUES ('02')"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.refiere);
        mensajes.limpia();
        try {
            db().ejecuta(L(c.alta));
            db().ejecuta(L(c.refiere));
        } catch (const DbError& e) {
            // A setup insert that fails is reported and its case skipped, since there would be no
            // reference for the delete to refuse on.
            ADD_FAILURE() << e.texto.toStdString();
            continue;
        }
        {
            // okFind is expected to show once 02 is loaded, before Borrar is pressed.
            Conductor v = Abre(c.ventana);
            v.llena(QStringLiteral("MemVar_1"), QStringLiteral("02"));
            EXPECT_TRUE(v.visible(QStringLiteral("okFind")));
            EXPECT_TRUE(v.pulsa(QStringLiteral("Borrar")));
            ASSERT_EQ(mensajes.cuenta(), 2);
            EXPECT_TRUE(
                mensajes.mostrados[1].texto.startsWith(QStringLiteral("Error al borrar el registro, exist")));
            v.ventana()->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Picks the table to check from the alta text: "Bodegas" means Bodegas, "INTO Iva" means
        // Iva and anything else means TipoActividad.
        EXPECT_TRUE(
            db().existe(L(c.alta).contains(QStringLiteral("Bodegas"))
                            ? QStringLiteral("SELECT 1 FROM Bodegas WHERE CodigoBodega = '02'")
                        : L(c.alta).contains(QStringLiteral("INTO Iva"))
                            ? QStringLiteral("SELECT 1 FROM Iva WHERE CodigoIva = '02'")
                            : QStringLiteral("SELECT 1 FROM TipoActividad WHERE TipoActividad = '02'")));
        // Clean for the next case: the referring row first.
        for (const char* t : {"Existencias", "UsuariosBodegas", "MovimientoDetalle", "AjustesDetalle",
                              "TrasladosDetalle", "TrasBodega", "ComprasDetalle", "ComprasPorDemanda",
                              "RecepcionesDetalle", "Cotizaciones", "CotizacionesOS", "Catalogo", "RqOs"})
            db().ejecuta(QStringLiteral("DELETE FROM %1").arg(L(t)));
        // Emptying the three code tables lets the next case insert code 02 again from nothing.
        for (const char* t : {"Bodegas", "Iva", "TipoActividad"})
            db().ejecuta(QStringLiteral("DELETE FROM %1").arg(L(t)));
    }
}

}  // namespace
