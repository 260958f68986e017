// "Importaciones - General" driven as a buyer drives it: a new import and
// every kind of box, the purchase order's hints, the state filter and the
// navigation, a liquidated import that takes no change (toolbar or
// keyboard), a number that names no import, the delete with and without a
// payment request, the number rule, a change made elsewhere, and the print
// with the import's payments.

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

#include "AyudaImportaciones.h"
#include "comun/Derechos.h"
#include "comun/Textos.h"
#include "imports/Importaciones.h"
#include "imports/ListaDespachos.h"
#include "patterns/EstadoRegistro.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Shown when the typed number names no import.
const QString kNoRegistrado = QStringLiteral("El Documento no se encuentra Registrado, Verifique");
// Shown when the typed order does not exist, as with order 99.
const QString kNoOrden = QStringLiteral("Esta Orden de Compra No se Localiza, Verifique");
// Shown for a national order, as with order 8.
const QString kNoImportacion = QStringLiteral("Esta Orden de Compra no es de Importacion, Verifique");

class ImportacionesTest : public PruebaImportaciones {
  protected:
    // The Conductor is kept in the fixture so it outlives the call. A second call replaces and
    // destroys the previous one.
    Conductor& abre(Importaciones& w) {
        conductor = std::make_unique<Conductor>(&w);
        return *conductor;
    }
    // The column list is spliced into the SQL, so aggregates such as COUNT(x) work too. Each row
    // comes back with its values joined by ':'.
    QStringList fila(int numero, const char* columnas) {
        return Filas(db(),
                     QStringLiteral("SELECT %1 FROM Importaciones WHERE NumeroDoc = ?")
                         .arg(QString::fromLatin1(columnas)),
                     {numero});
    }
    int cuenta() { return db().valor(QStringLiteral("SELECT COUNT(*) FROM Importaciones")).toInt(); }
    // Import 1, ready to liquidate: a rate of 2000, a payment form and an
    // agent, its order lines at 10 in the second currency, and one payment
    // request of 100 for freight.
    void ImportacionLiquidable() {
        concepto("FLETE", "FLETE MARITIMO");
        importacion(1, "IN");
        db().ejecuta(QStringLiteral(
            "UPDATE Importaciones SET TazaCambio = 2000, FormadePago = 'GIRO', CodigoAgente = '890'"));
        // Both lines of order 7 get 10 in the second currency. At rate 2000, liquidating sets each
        // line's Valor to 10 × 2000 = 20000, and the order's Otros to 100, the sum of request 30.
        db().ejecuta(QStringLiteral("UPDATE ComprasDetalle SET ValorSegundaMoneda = 10"));
        pago(30, 1, {{"FLETE", 100}});
    }
    std::unique_ptr<Conductor> conductor;
};

TEST_F(ImportacionesTest, UnaImportacionNuevaGuardaCadaClaseDeCaja) {
    Importaciones w;
    Conductor& c = abre(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Importaciones - General"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(c.texto(QStringLiteral("Combo2")), QStringLiteral("TODAS"));
    // Command1 adds import 1, stamped with the logged user and state IN.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
    EXPECT_EQ(fila(1, "Usuario, Estado"), QStringList{QStringLiteral("ana:IN")});
    // Once per opening of the window.
    EXPECT_FALSE(c.habilitado(QStringLiteral("Command1")));
    // Order 7 copies its payment form into MemVar_5 and raises no warning.
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("7"));
    EXPECT_EQ(AvisoVisible(&w), QString());
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_5")), QStringLiteral("CARTA CREDITO"));
    c.llena(QStringLiteral("xNum"), QStringLiteral("INT-44"));
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("MAQUINARIA PESADA"));
    // Both "3200.50" here and "1.500.000" below are read as amounts: 3200.5 and 1500000.
    c.llena(QStringLiteral("MemVar_4"), QStringLiteral("3200.50"));
    c.llena(QStringLiteral("MemVar_5"), QStringLiteral("GIRO DIRECTO"));
    c.llena(QStringLiteral("MemVar_6"), QStringLiteral("890"));
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel6")), QStringLiteral("AGENCIA ADUANAS"));
    c.fija(QStringLiteral("MemVar_7"), QDateTime(QDate(2024, 4, 2), QTime(0, 0)));
    c.fija(QStringLiteral("MemVar_11"), QDateTime(QDate(2024, 3, 20), QTime(0, 0)));
    c.llena(QStringLiteral("MemVar_10"), QStringLiteral("GUIA-9"));
    c.llena(QStringLiteral("MemVar_12"), QStringLiteral("DEC-1"));
    c.llena(QStringLiteral("MemVar_14"), QStringLiteral("1.500.000"));
    c.llena(QStringLiteral("MemVar_15"), QStringLiteral("01"));
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel15")), QStringLiteral("BOGOTA D.C."));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(fila(1,
                   "NumeroOc, NumeroInterno, Descripcion, TazaCambio, FormadePago, CodigoAgente,"
                   " NumeroGuia, NumeroDeclaracion, ValorDeclaracion, CodigoCiudad, Estado"),
              QStringList{QStringLiteral("7:INT-44:MAQUINARIA PESADA:3200.5:GIRO DIRECTO:890:GUIA-9:DEC-1:"
                                         "1500000:01:IN")});
    const QVariant llegada = db().valor(QStringLiteral("SELECT FechallegadaPto FROM Importaciones"));
    EXPECT_EQ(leeFecha(llegada).date(), QDate(2024, 4, 2));
    const QVariant guia = db().valor(QStringLiteral("SELECT FechaGuia FROM Importaciones"));
    EXPECT_EQ(leeFecha(guia).date(), QDate(2024, 3, 20));
    // A picker left blank writes nothing.
    EXPECT_TRUE(db().valor(QStringLiteral("SELECT FechaDeclaracion FROM Importaciones")).isNull());
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), QStringLiteral("ESTADO: EN PROCESO"));
    // The stamp comes from the time fixed by the fixture.
    EXPECT_EQ(c.texto(QStringLiteral("Usuario")), QStringLiteral("ana 2024/03/14 09:30"));
    // An import in process offers Command2 to liquidate. Command3 and the "PEDIDO LIQUIDADO" label
    // appear only once it is liquidated.
    EXPECT_TRUE(c.visible(QStringLiteral("Command2")));
    EXPECT_FALSE(c.visible(QStringLiteral("Command3")));
    EXPECT_FALSE(c.visible(QStringLiteral("xPl")));
    // The rate shows in its amount form and reads back unchanged.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_4")), QStringLiteral("3.200,50"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(fila(1, "TazaCambio, ValorDeclaracion"), QStringList{QStringLiteral("3200.5:1500000")});
}

// Each "Nuevo" adds a row and shows it as made: "Grabar" right after it
// writes nothing of the import shown before into the new one.
TEST_F(ImportacionesTest, NuevoMuestraLaImportacionNueva) {
    importacion(5, "IN");
    db().ejecuta(QStringLiteral("UPDATE Importaciones SET FormadePago = 'CONTADO', CodigoCiudad = '02'"));
    Importaciones w;
    Conductor& c = abre(w);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("5"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    const int nuevo = c.texto(QStringLiteral("MemVar_1")).toInt();
    EXPECT_NE(nuevo, 5);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), QString());
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_5")), QString());
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_15")), QString());
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    // COUNT skips NULLs, so "0:0:0:0:IN" means the new row has nothing but its state.
    EXPECT_EQ(
        fila(nuevo,
             "COUNT(NumeroOc), COUNT(Descripcion), COUNT(FormadePago), COUNT(CodigoCiudad), MIN(Estado)"),
        QStringList{QStringLiteral("0:0:0:0:IN")});
    EXPECT_EQ(fila(5, "Descripcion, FormadePago"), QStringList{QStringLiteral("MAQUINARIA:CONTADO")});
}

// A rate stored with four decimals and an amount with three show in their
// amount form; "Grabar" with nothing touched writes them back as stored, and
// the import liquidates at the stored rate without "Existen cambios sin Grabar".
TEST_F(ImportacionesTest, GrabarSinTocarConservaLoGuardado) {
    concepto("FLETE", "FLETE MARITIMO");
    importacion(1, "IN");
    db().ejecuta(
        QStringLiteral("UPDATE Importaciones SET TazaCambio = 2.9817, ValorDeclaracion = 1234567.505,"
                       " FormadePago = 'GIRO', CodigoAgente = '890'"));
    db().ejecuta(QStringLiteral("UPDATE ComprasDetalle SET ValorSegundaMoneda = 10"));
    pago(30, 1, {{"FLETE", 100}});
    Importaciones w;
    Conductor& c = abre(w);
    ASSERT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
    // Two decimals are shown, but the stored 2.9817 must come back unchanged, not 2.98.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_4")), QStringLiteral("2,98"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    auto guardado = [&](const char* columna) {
        return db()
            .valor(QStringLiteral("SELECT %1 FROM Importaciones WHERE NumeroDoc = 1")
                       .arg(QLatin1String(columna)))
            .toDouble();
    };
    EXPECT_EQ(guardado("TazaCambio"), 2.9817);
    EXPECT_EQ(guardado("ValorDeclaracion"), 1234567.505);
    // Entering and leaving a box without typing changes nothing either.
    c.enfoca(QStringLiteral("MemVar_4"));
    c.sale(QStringLiteral("MemVar_4"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command2")));
    EXPECT_FALSE(mensajes.contiene(textos::kCambiosSinGrabar));
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), QStringLiteral("ESTADO: LIQUIDADO"));
    const QStringList valores =
        Filas(db(), QStringLiteral("SELECT Valor FROM ComprasDetalle WHERE NumeroDoc = 7 ORDER BY IdxId"));
    ASSERT_EQ(valores.size(), 2);
    // Each line is 10 × 2.9817 = 29.817, so the liquidation used the stored rate, not the 2.98
    // shown.
    for (const QString& v : valores) EXPECT_NEAR(v.toDouble(), 29.817, 1e-9);
    EXPECT_EQ(guardado("TazaCambio"), 2.9817);
    // A rate typed over it is what is written.
    importacion(2, "IN");
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("2"));
    // A comma is read as the decimal separator, and the four decimals typed are kept.
    c.llena(QStringLiteral("MemVar_4"), QStringLiteral("3,1234"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT TazaCambio FROM Importaciones WHERE NumeroDoc = 2")).toDouble(),
        3.1234);
}

// MemVar_5 is first filled with "PREVIA" to see when the order replaces it. Order 99 leaves it,
// order 8 gives CONTADO despite its warning, and order 9 empties it.
TEST_F(ImportacionesTest, LaOrdenDeCompraDaSuAvisoYSuFormaDePago) {
    struct Caso {
        const char* orden;
        QString aviso;
        const char* formaPago;
    } casos[] = {
        {"99", kNoOrden, "PREVIA"},
        {"8", kNoImportacion, "CONTADO"},
        {"7", QString(), "CARTA CREDITO"},
        {"9", QString(), ""},  // a kind not set counts as an import order
    };
    importacion(1, "IN");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.orden);
        Importaciones w;
        Conductor& c = abre(w);
        c.llena(QStringLiteral("MemVar_5"), QStringLiteral("PREVIA"));
        c.llena(QStringLiteral("MemVar_2"), QString::fromLatin1(k.orden));
        EXPECT_EQ(AvisoVisible(&w), k.aviso);
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_5")), QString::fromLatin1(k.formaPago));
        if (!k.aviso.isEmpty()) {
            // After a warning, focus goes back to the order box.
            ASSERT_NE(c.foco(), nullptr);
            EXPECT_EQ(c.foco()->objectName(), QStringLiteral("MemVar_2"));
        }
        // The hint never blocks the save.
        EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        // The order number is saved as typed even when it raised a warning.
        EXPECT_EQ(fila(1, "NumeroOc"), QStringList{QString::fromLatin1(k.orden)});
        w.close();
    }
}

// Unlike the order, an unknown agent leaves focus free to move on, and its name label stays empty.
// Both codes are saved as typed.
TEST_F(ImportacionesTest, AgenteYCiudadDesconocidosSoloAvisan) {
    importacion(1, "IN");
    Importaciones w;
    Conductor& c = abre(w);
    c.llena(QStringLiteral("MemVar_6"), QStringLiteral("777"));
    EXPECT_EQ(AvisoVisible(&w), QStringLiteral("No se localizo al proveedor, Verifique"));
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel6")), QString());
    EXPECT_NE(c.foco(), c.control(QStringLiteral("MemVar_6")));
    c.llena(QStringLiteral("MemVar_15"), QStringLiteral("99"));
    EXPECT_EQ(AvisoVisible(&w), QStringLiteral("No se localizo la ciudad, Verifique"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(fila(1, "CodigoAgente, CodigoCiudad"), QStringList{QStringLiteral("777:99")});
}

TEST_F(ImportacionesTest, UnaCajaVaciadaConservaLoGuardado) {
    importacion(1, "IN");
    db().ejecuta(QStringLiteral("UPDATE Importaciones SET TazaCambio = 4000, FechaGuia = ?"),
                 {QDateTime(QDate(2024, 3, 9), QTime(0, 0))});
    Importaciones w;
    Conductor& c = abre(w);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_11")), QStringLiteral("2024/03/09"));
    // A picker with no stored date shows blank text.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_13")).trimmed(), QString());
    c.llena(QStringLiteral("MemVar_3"), QString());
    c.llena(QStringLiteral("MemVar_4"), QString());
    // Only the internal number changes. The emptied description and rate keep their stored values.
    c.llena(QStringLiteral("xNum"), QStringLiteral("R-1"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(fila(1, "Descripcion, TazaCambio, NumeroInterno"),
              QStringList{QStringLiteral("MAQUINARIA:4000:R-1")});
    EXPECT_EQ(leeFecha(db().valor(QStringLiteral("SELECT FechaGuia FROM Importaciones"))).date(),
              QDate(2024, 3, 9));
}

TEST_F(ImportacionesTest, LaReglaDelNumeroEnTasaYValor) {
    importacion(1, "IN");
    Importaciones w;
    Conductor& c = abre(w);
    // Both bad texts are refused with kValorNoValido, and no rate is written.
    for (const char* malo : {"3200,5x", "abc"}) {
        SCOPED_TRACE(malo);
        c.llena(QStringLiteral("MemVar_4"), QString::fromLatin1(malo));
        EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(AvisoVisible(&w), textos::kValorNoValido);
        EXPECT_EQ(fila(1, "COUNT(TazaCambio)"), QStringList{QStringLiteral("0")});
    }
    c.llena(QStringLiteral("MemVar_4"), QStringLiteral("3200,5"));
    // One bad box stops the whole save: the valid rate beside it is not written either.
    c.llena(QStringLiteral("MemVar_14"), QStringLiteral("12 000"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(AvisoVisible(&w), textos::kValorNoValido);
    EXPECT_EQ(fila(1, "COUNT(TazaCambio), COUNT(ValorDeclaracion)"), QStringList{QStringLiteral("0:0")});
    c.llena(QStringLiteral("MemVar_14"), QStringLiteral("12000"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(fila(1, "TazaCambio, ValorDeclaracion"), QStringList{QStringLiteral("3200.5:12000")});
}

// The window opens on the last import, 4. Each change of filter shows the first import of that
// state, and "Proximo" on the last one stays there.
TEST_F(ImportacionesTest, ElFiltroYLaNavegacion) {
    importacion(1, "AC");
    importacion(2, "IN");
    importacion(3, "AC");
    importacion(4, "IN");
    Importaciones w;
    Conductor& c = abre(w);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("4"));
    c.fija(QStringLiteral("Combo2"), QStringLiteral("LIQUIDADAS"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("3"));
    // The last one stays.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("3"));
    c.fija(QStringLiteral("Combo2"), QStringLiteral("EN PROCESO"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("2"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Bottom")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("4"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Previo")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("2"));
    c.fija(QStringLiteral("Combo2"), QStringLiteral("TODAS"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
}

// A liquidated import is shown only: neither the toolbar nor the keyboard
// changes it.
TEST_F(ImportacionesTest, UnaImportacionLiquidadaNoCambia) {
    importacion(1, "AC");
    Importaciones w;
    Conductor& c = abre(w);
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), QStringLiteral("ESTADO: LIQUIDADO"));
    EXPECT_TRUE(c.visible(QStringLiteral("xPl")));
    EXPECT_EQ(c.texto(QStringLiteral("xPl")), QStringLiteral("PEDIDO LIQUIDADO"));
    EXPECT_TRUE(c.visible(QStringLiteral("Command3")));
    EXPECT_FALSE(c.visible(QStringLiteral("Command2")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    // Text typed into a liquidated import and a Return in the city box only move focus back to the
    // number. The stored row keeps its empty city.
    c.escribe(QStringLiteral("MemVar_3"), QStringLiteral("CAMBIADA"));
    c.escribe(QStringLiteral("MemVar_15"), QStringLiteral("03"));
    c.tecla(QStringLiteral("MemVar_15"), Qt::Key_Return);
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
    EXPECT_EQ(fila(1, "Descripcion, CodigoCiudad, Estado"), QStringList{QStringLiteral("MAQUINARIA::AC")});
    // "AN" is only shown.
    db().ejecuta(QStringLiteral("UPDATE Importaciones SET Estado = 'AN'"));
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), QStringLiteral("ESTADO: ANULADO"));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
}

TEST_F(ImportacionesTest, EnterEnLaCiudadGrabaUnaEnProceso) {
    importacion(1, "IN");
    Importaciones w;
    Conductor& c = abre(w);
    c.escribe(QStringLiteral("MemVar_15"), QStringLiteral("03"));
    // The down arrow in the city box saves like Enter and moves focus to the number.
    c.tecla(QStringLiteral("MemVar_15"), Qt::Key_Down);
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
    EXPECT_EQ(fila(1, "CodigoCiudad"), QStringList{QStringLiteral("03")});
}

// After a number that finds nothing, neither "Grabar" nor "Borrar" touches
// another import.
TEST_F(ImportacionesTest, UnNumeroSinImportacionNoTocaOtra) {
    importacion(1, "IN");
    Importaciones w;
    Conductor& c = abre(w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("55"));
    EXPECT_EQ(AvisoVisible(&w), kNoRegistrado);
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
    c.escribe(QStringLiteral("MemVar_3"), QStringLiteral("OTRA"));
    // Retyping 55 without leaving the box keeps the not-found state. Neither button may then act
    // on import 1, which was shown before.
    c.escribe(QStringLiteral("MemVar_1"), QStringLiteral("55"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(cuenta(), 1);
    EXPECT_EQ(fila(1, "Descripcion"), QStringList{QStringLiteral("MAQUINARIA")});
    // An empty number gets the same warning as an unknown one.
    c.llena(QStringLiteral("MemVar_1"), QString());
    EXPECT_EQ(AvisoVisible(&w), kNoRegistrado);
}

TEST_F(ImportacionesTest, BorrarSeNiegaMientrasUnPagoLaNombra) {
    importacion(1, "IN");
    importacion(2, "IN");
    pago(30, 1, {{"FLETE", 100}});
    Importaciones w;
    Conductor& c = abre(w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
    // The question comes first. The refusal follows because request 30 names import 1.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    ASSERT_GE(mensajes.cuenta(), 2);
    EXPECT_EQ(mensajes.textos().value(0), textos::kPreguntaBorrado);
    EXPECT_EQ(mensajes.ultimo(), textos::kErrorBorrado);
    EXPECT_EQ(cuenta(), 2);
    mensajes.limpia();
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("2"));
    // Only the first question gets "No". The next delete goes ahead, and its count of two messages
    // is the two questions since limpia: a successful delete shows nothing more.
    mensajes.responde(QMessageBox::No);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(cuenta(), 2);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(mensajes.cuenta(), 2) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT NumeroDoc FROM Importaciones")),
              QStringList{QStringLiteral("1")});
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    // The delete leaves no row in Anulaciones.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Anulaciones")).toInt(), 0);
}

// A second workstation changed the import since it was shown: refused under
// "Error de Datos", the stored import shown again.
TEST_F(ImportacionesTest, UnCambioDeOtraEstacionNoSeSobrescribe) {
    importacion(1, "IN");
    Importaciones w;
    Conductor& c = abre(w);
    // The import shown first; then the other workstation changes it.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
    ASSERT_EQ(c.texto(QStringLiteral("MemVar_3")), QStringLiteral("MAQUINARIA"));
    auto otra = OtraEstacion(db());
    // The other workstation changes the row after it was shown, so the window's copy is stale.
    otra->ejecuta(QStringLiteral("UPDATE Importaciones SET Descripcion = 'DE OTRA' WHERE NumeroDoc = 1"));
    c.llena(QStringLiteral("xNum"), QStringLiteral("MIO"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.value(0).titulo, textos::kErrorDatos);
    // The refused save keeps the other description and writes no NumeroInterno. The window then
    // shows the stored row.
    EXPECT_EQ(fila(1, "Descripcion, NumeroInterno"), QStringList{QStringLiteral("DE OTRA:")});
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), QStringLiteral("DE OTRA"));
    // Liquidated elsewhere: nor is it deleted.
    otra->ejecuta(QStringLiteral("UPDATE Importaciones SET Estado = 'AC' WHERE NumeroDoc = 1"));
    // Once the import is liquidated elsewhere, "Borrar" is refused as well and the row stays.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(cuenta(), 1);
}

TEST_F(ImportacionesTest, ImprimeLaImportacionConSusPagos) {
    // The report template must be in the report folder first.
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepImportaciones.Rpt"), RutaReporte));
    concepto("FLETE", "FLETE MARITIMO");
    importacion(1, "IN");
    importacion(2, "IN");
    pago(30, 1, {{"FLETE", 1500.5}, {"NOEXISTE", 200}});
    pago(31, 1, {{"FLETE", 300}});
    pago(32, 2, {{"FLETE", 999}});
    Importaciones w;
    Conductor& c = abre(w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Only requests 30 and 31 of import 1 reach REPIMPOR, and request 32 of import 2 does not. The
    // unknown concept NOEXISTE still gives a row, with an empty description.
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT NumeroDoc, Descripcion, NumPago, TipoGasto, NumeroOI, Proveedor,"
                                   " CodigoGasto, DesCodGAsto, Valor FROM REPIMPOR"
                                   " ORDER BY NumPago, CodigoGasto")),
        (QStringList{QStringLiteral("1:MAQUINARIA:30:TRANSFERENCIA:1:900:FLETE:FLETE MARITIMO:1500.5"),
                     QStringLiteral("1:MAQUINARIA:30:TRANSFERENCIA:1:900:NOEXISTE::200"),
                     QStringLiteral("1:MAQUINARIA:31:TRANSFERENCIA:1:900:FLETE:FLETE MARITIMO:300")}));
    const QString t = salida.texto();
    EXPECT_TRUE(t.contains(QStringLiteral("FLETE MARITIMO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("1.500,50"))) << t.toStdString();
    // 2.000,50 is the total of import 1's lines: 1500.5 + 200 + 300.
    EXPECT_TRUE(t.contains(QStringLiteral("2.000,50"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("999"))) << t.toStdString();
    // With no number nothing runs.
    QFile::remove(salida.ruta);
    c.escribe(QStringLiteral("MemVar_1"), QString());
    EXPECT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
    EXPECT_FALSE(QFile::exists(salida.ruta));
}

TEST_F(ImportacionesTest, LiquidarDesdeLaVentana) {
    ImportacionLiquidable();
    // Each case starts from the import as stored: what the last one typed is dropped.
    mensajes.respondeSiempre(kPreguntaCambios, QMessageBox::No);
    Importaciones w;
    Conductor& c = abre(w);
    ASSERT_TRUE(c.visible(QStringLiteral("Command2")));
    // Each check with its message and the focus; nothing written.
    struct Caso {
        const char* caja;
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {"MemVar_4", "abc", "Debe escribir la taza de cambio de la moneda origen a Pesos"},
        {"MemVar_4", "0", "Debe escribir la taza de cambio de la moneda origen a Pesos"},
        {"MemVar_5", "", "Debe escribir la forma de pago"},
        {"MemVar_6", "", "Debe escribir el agente de aduanas"},
        {"MemVar_3", "SIN GRABAR", "Existen cambios sin Grabar, Verifique"},
    };
    // Each check shows the confirmation first and then its own message. The rate "0" counts as
    // missing, like "abc".
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensaje);
        c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
        c.escribe(QString::fromLatin1(k.caja), QString::fromLatin1(k.texto));
        mensajes.limpia();
        EXPECT_TRUE(c.pulsa(QStringLiteral("Command2")));
        ASSERT_EQ(mensajes.cuenta(), 2);
        EXPECT_EQ(mensajes.mostrados.value(0).texto, QStringLiteral("Esta seguro de Liquidar el Pedido"));
        EXPECT_EQ(mensajes.mostrados.value(0).titulo, QStringLiteral("Liquidar Pedido"));
        EXPECT_EQ(mensajes.ultimo(), QString::fromLatin1(k.mensaje));
        // Only the unsaved-change case leaves focus unchecked.
        if (QString::fromLatin1(k.caja) != QLatin1String("MemVar_3")) {
            EXPECT_EQ(c.foco(), c.control(QString::fromLatin1(k.caja)));
        }
        EXPECT_EQ(fila(1, "Estado"), QStringList{QStringLiteral("IN")});
    }
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
    mensajes.limpia();
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command2")));
    // On success only the confirmation is shown. The order's Otros becomes 100, and each line
    // becomes 10 × 2000 = 20000.
    EXPECT_EQ(mensajes.cuenta(), 1) << mensajes.ultimo().toStdString();
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), QStringLiteral("ESTADO: LIQUIDADO"));
    EXPECT_TRUE(c.visible(QStringLiteral("xPl")));
    EXPECT_FALSE(c.visible(QStringLiteral("Command2")));
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Otros FROM Compras WHERE NumeroDoc = 7")),
              QStringList{QStringLiteral("100")});
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT Valor FROM ComprasDetalle WHERE NumeroDoc = 7 ORDER BY IdxId")),
        (QStringList{QStringLiteral("20000"), QStringLiteral("20000")}));
}

// Two requests, one a credit, that would leave the order's other costs below
// zero: refused with a sentence naming them, and no row of the import, its
// requests or its order changes.
TEST_F(ImportacionesTest, LiquidarNoDejaOtrosCostosBajoCero) {
    ImportacionLiquidable();
    // The requests sum to -1000000 + 50 = -999950, which would leave the order's other costs below
    // zero.
    db().ejecuta(QStringLiteral("UPDATE PagosDetalle SET Valor = -1000000 WHERE NumeroDoc = 30"));
    pago(31, 1, {{"FLETE", 50}});
    const auto filas = [&] {
        QStringList r;
        for (const char* t :
             {"Importaciones", "PagosEncabezado", "PagosDetalle", "Compras", "ComprasDetalle"})
            r << Filas(db(), QStringLiteral("SELECT * FROM %1 ORDER BY NumeroDoc").arg(QLatin1String(t)));
        return r;
    };
    // Five tables are snapshot before the refused liquidation, to compare afterwards.
    const QStringList antes = filas();
    Importaciones w;
    Conductor& c = abre(w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
    mensajes.limpia();
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command2")));
    EXPECT_EQ(
        mensajes.textos(),
        (QStringList{QStringLiteral("Esta seguro de Liquidar el Pedido"),
                     QStringLiteral("Las solicitudes de pago 30 (-1.000.000) y 31 (50) suman -999.950: los "
                                    "otros costos de la Orden de Compra no pueden quedar por debajo de "
                                    "cero, Verifique")}));
    EXPECT_EQ(filas(), antes);
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), QStringLiteral("ESTADO: EN PROCESO"));
    EXPECT_TRUE(c.visible(QStringLiteral("Command2")));
}

// A profile that sees the window with "Grabar" off liquidates nothing, by
// the button or by its key.
TEST_F(ImportacionesTest, LiquidarPideElDerechoDeGrabar) {
    // Profile VER has Acceso 1 and Total 0 for the window, which leaves it open with "Grabar" off.
    db().ejecutaScript(
        QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('VER', 'Solo ver');"
                       "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('VER', 0, "
                       "'Importaciones', 1, 0);"
                       "UPDATE Usuarios_T SET Perfil = 'VER' WHERE Login = 'ana';"));
    // The global Perfil is set as well as the user's row.
    Perfil = QStringLiteral("VER");
    ImportacionLiquidable();
    Importaciones w;
    Conductor& c = abre(w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
    ASSERT_TRUE(c.visible(QStringLiteral("Command2")));
    // The button and the Space key on it both end at kSinDerecho alone, with no confirmation
    // question, and the state stays IN.
    for (const bool teclado : {false, true}) {
        SCOPED_TRACE(teclado);
        mensajes.limpia();
        if (teclado)
            c.tecla(QStringLiteral("Command2"), Qt::Key_Space);
        else
            ASSERT_TRUE(c.pulsa(QStringLiteral("Command2")));
        EXPECT_EQ(mensajes.textos(), QStringList{QString::fromUtf8(kSinDerecho)});
        EXPECT_EQ(fila(1, "Estado"), QStringList{QStringLiteral("IN")});
        EXPECT_TRUE(c.visible(QStringLiteral("Command2")));
    }
}

TEST_F(ImportacionesTest, ListaDeDespachosAbreConLaImportacionYSuOrden) {
    importacion(1, "AC", 7, "PRIMERA");
    Importaciones w;
    Conductor& c = abre(w);
    // Command3 is shown only for a liquidated import, so import 1 is created as "AC".
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command3")));
    auto* d = Ventanas::cargada<ListaDespachos>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("MemVar_1"))->text(), QStringLiteral("1"));
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("xCO"))->text(), QStringLiteral("7"));
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("MemVar_2"))->text(), QStringLiteral("PRIMERA"));
    // The box named MemVar_3(1) holds ITEM-B, the item of order 7's line at IdxId 1.
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("MemVar_3(1)"))->text(), QStringLiteral("ITEM-B"));
}

}  // namespace
