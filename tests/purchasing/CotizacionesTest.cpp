// The quotation window, driven as a buyer drives it: typed keys, bands,
// saves, deletes, navigation, and the call the placement window makes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QTimer>

#include "comun/BrowseCatalogo.h"
#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "purchasing/Cotizaciones.h"
#include "purchasing/PruebaCotizaciones.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Same naming as the grid cells elsewhere: fila("MemVar_8", 0) gives "MemVar_8(0)".
QString fila(const char* arreglo, int i) {
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(arreglo)).arg(i);
}

// A band typed into row i.
void Banda(Conductor& c, int i, const QString& minimo, const QString& maximo, const QString& descuento) {
    // In row i, MemVar_8 takes the minimum, MemVar_9 the maximum and MemVar_10 the discount. Each
    // box is typed and left.
    c.llena(fila("MemVar_8", i), minimo);
    c.llena(fila("MemVar_9", i), maximo);
    c.llena(fila("MemVar_10", i), descuento);
}

// Gives "minimum:maximum:discount" for row i; an empty row reads "::".
QString TextoBanda(Conductor& c, int i) {
    return c.texto(fila("MemVar_8", i)) + QLatin1Char(':') + c.texto(fila("MemVar_9", i)) + QLatin1Char(':') +
           c.texto(fila("MemVar_10", i));
}

class CotizacionesTest : public CotizacionesPrueba {
  protected:
    // Opens the window under the name "Cotizaciones" through CotizacionesPrueba's Abre.
    Conductor& abre() { return Abre(QStringLiteral("Cotizaciones")); }
    // Item, supplier and number typed and left, as a buyer keys a quotation.
    void Clave(Conductor& c, const QString& item, const QString& nit, const QString& numero) {
        // The number is typed last because leaving it is when the window chooses between a stored
        // quotation (okFind) and a new one (okNew).
        c.llena(QStringLiteral("MemVar_1"), item);
        c.llena(QStringLiteral("MemVar_2"), nit);
        c.llena(QStringLiteral("xNoCot"), numero);
    }
    // Reads the full date and time, so it can be compared exactly with Ahora().
    QDateTime fecha(Conductor& c, const char* nombre) {
        return c.control<QDateTimeEdit>(QString::fromLatin1(nombre))->dateTime();
    }
};

TEST_F(CotizacionesTest, ANewQuotationTakesItsDefaultsAndSavesOneRowWithBandZero) {
    Conductor& c = abre();
    EXPECT_EQ(c.ventana()->windowTitle(), QStringLiteral("Cotizaciones"));
    EXPECT_EQ(c.texto(QStringLiteral("Combo1")), QStringLiteral("PESOS"));
    // The currency list has two entries and starts on PESOS.
    EXPECT_EQ(c.control<QComboBox>(QStringLiteral("Combo1"))->count(), 2);
    EXPECT_EQ(c.texto(QStringLiteral("Combo2")), QStringLiteral("TODAS"));
    EXPECT_EQ(c.texto(QStringLiteral("Command1")), QStringLiteral("Cargar Cotización"));
    EXPECT_EQ(c.control(QStringLiteral("MemVar_3"))->toolTip(),
              QStringLiteral("Se Digita el Valor de la Cotizacion"));
    EXPECT_EQ(c.control(QStringLiteral("MemVar_7"))->toolTip(),
              QStringLiteral("Numero de dias en que el Proveedor entrega la mercancia"));
    // Six band rows, all on screen.
    EXPECT_TRUE(c.visible(fila("MemVar_8", 5)));
    EXPECT_FALSE(c.existe(fila("MemVar_8", 6)));

    // The item typed in lower case is the catalogue's; a typed supplier
    // disables the save until the box is left with a known one.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("a1"));
    // The item typed as "a1" is replaced by the catalogue's code "A1".
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("A1"));
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel1")), QStringLiteral("ITEM A1"));
    // An empty supplier box is left without a word.
    c.llena(QStringLiteral("MemVar_2"), QString());
    EXPECT_EQ(AvisoVisible(c.ventana()), QString());
    // escribe types without leaving the box. While the supplier is pending Grabar stays disabled;
    // leaving with a known code turns it on.
    c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("100"));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    c.sale(QStringLiteral("MemVar_2"));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel2")), QStringLiteral("Ferreteria Central"));
    c.llena(QStringLiteral("xNoCot"), QStringLiteral("Q-1"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_FALSE(c.visible(QStringLiteral("okFind")));
    // A new quotation starts with band 0 set to 1 through 99 at discount 0, and the other rows
    // blank.
    EXPECT_EQ(TextoBanda(c, 0), QStringLiteral("1:99:0"));
    EXPECT_EQ(TextoBanda(c, 1), QStringLiteral("::"));
    // MemVar_4 takes the current time and MemVar_6 the same time thirty days later. MemVar_5 stays
    // empty until it is entered.
    EXPECT_EQ(fecha(c, "MemVar_4"), Ahora());
    EXPECT_EQ(fecha(c, "MemVar_6"), Ahora().addDays(30));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_5")), QString());
    // Entering the VAT and delivery boxes gives their defaults.
    c.enfoca(QStringLiteral("MemVar_5"));
    // Entering MemVar_5 fills in "03", and entering MemVar_7 fills in "8".
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_5")), QStringLiteral("03"));
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("1500.5"));
    c.enfoca(QStringLiteral("MemVar_7"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_7")), QStringLiteral("8"));
    c.fija(QStringLiteral("Combo1"), QStringLiteral("DOLARES"));

    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // One row in the order item, supplier, number, value, currency, VAT code and days, holding the
    // values typed and defaulted above.
    EXPECT_EQ(cotizaciones(), QStringList{QStringLiteral("A1:100:Q-1:1500.5:DOLARES:03:8")});
    // The band row is the quotation key plus band index 0, then minimum 1, maximum 99 and discount
    // 0.
    EXPECT_EQ(bandas(), QStringList{QStringLiteral("A1:100:Q-1:0:1:99:0")});
    // After the save the window shows okFind, so the next save updates this row instead of adding
    // one.
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    EXPECT_FALSE(c.visible(QStringLiteral("okNew")));
    // Saving again updates the same row.
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("1600"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(cotizaciones(), QStringList{QStringLiteral("A1:100:Q-1:1600:DOLARES:03:8")});
    // An empty item box is not left.
    c.llena(QStringLiteral("MemVar_1"), QString());
    // An empty item is refused with kRequiereRelacionado, and focus stays in the item box.
    EXPECT_EQ(AvisoVisible(c.ventana()), textos::kRequiereRelacionado);
    EXPECT_EQ(c.foco()->objectName(), QStringLiteral("MemVar_1"));
}

TEST_F(CotizacionesTest, TwoQuotationsOfOneSupplierAndItemKeepTheirOwnBands) {
    Conductor& c = abre();
    Clave(c, QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-1"));
    // The band goes into row 1, while row 0 keeps its 1:99:0 default, so Q-1 is saved with two
    // bands.
    Banda(c, 1, QStringLiteral("100"), QStringLiteral("500"), QStringLiteral("5"));
    c.llena(QStringLiteral("MemVar_5"), QStringLiteral("03"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    // A new number on the same item and supplier makes the window new (okNew).
    c.llena(QStringLiteral("xNoCot"), QStringLiteral("Q-2"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    Banda(c, 0, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("2"));
    c.llena(QStringLiteral("MemVar_5"), QStringLiteral("00"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Q-2 has only band 0: Q-1's second band did not carry over to the new number.
    EXPECT_EQ(bandas(),
              QStringList({QStringLiteral("A1:100:Q-1:0:1:99:0"), QStringLiteral("A1:100:Q-1:1:100:500:5"),
                           QStringLiteral("A1:100:Q-2:0:1:10:2")}));

    // Each number shows its own bands.
    c.llena(QStringLiteral("xNoCot"), QStringLiteral("Q-1"));
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    EXPECT_EQ(TextoBanda(c, 0), QStringLiteral("1:99:0"));
    EXPECT_EQ(TextoBanda(c, 1), QStringLiteral("100:500:5"));
    // Each number keeps its own VAT code: 03 for Q-1, while Q-2 was saved with 00.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_5")), QStringLiteral("03"));
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel5")), QStringLiteral("IVA GENERAL"));
    c.llena(QStringLiteral("xNoCot"), QStringLiteral("Q-2"));
    EXPECT_EQ(TextoBanda(c, 0), QStringLiteral("1:10:2"));
    EXPECT_EQ(TextoBanda(c, 1), QStringLiteral("::"));

    // Emptying a band's minimum deletes it at the next save; overlaps are kept as typed.
    c.llena(fila("MemVar_8", 0), QString());
    // Q-2's only band is gone, leaving Q-1's two bands.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(bandas().size(), 2);
    c.llena(QStringLiteral("xNoCot"), QStringLiteral("Q-1"));
    // A minimum of 40 above a maximum of 20 is accepted and stored as band 2.
    Banda(c, 2, QStringLiteral("40"), QStringLiteral("20"), QStringLiteral("1"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(bandas(),
              QStringList({QStringLiteral("A1:100:Q-1:0:1:99:0"), QStringLiteral("A1:100:Q-1:1:100:500:5"),
                           QStringLiteral("A1:100:Q-1:2:40:20:1")}));
}

TEST_F(CotizacionesTest, ABlankBandRowBetweenFilledOnesRefusesTheWholeSave) {
    Conductor& c = abre();
    Clave(c, QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-1"));
    c.llena(QStringLiteral("MemVar_5"), QStringLiteral("03"));
    // Row 1 is left blank between row 0's default band and this one in row 2.
    Banda(c, 2, QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("3"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    // The refusal is all or nothing: neither the quotation nor any band is written.
    EXPECT_EQ(AvisoVisible(c.ventana()), textos::kLineaEnBlanco);
    EXPECT_TRUE(cotizaciones().isEmpty());
    EXPECT_TRUE(bandas().isEmpty());
    // Ctrl+D on the blank row closes the gap; the save goes through.
    c.tecla(fila("MemVar_8", 1), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(TextoBanda(c, 1), QStringLiteral("100:200:3"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    // Two bands remain: the default in row 0 and the one that moved up.
    EXPECT_EQ(bandas().size(), 2);
}

TEST_F(CotizacionesTest, NumbersAndCodesAreCheckedBeforeAnythingIsWritten) {
    Conductor& c = abre();
    Clave(c, QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-1"));
    struct Caso {
        const char* campo;
        QString texto;
        QString aviso;
    };
    // Each case has one bad value: letters in the value, a fraction in the delivery days, letters
    // in a band maximum, and a VAT code 77 that is not in its table.
    const Caso casos[] = {
        {"MemVar_3", QStringLiteral("12abc"), textos::kValorNoValido},
        {"MemVar_7", QStringLiteral("2.5"), textos::kValorNoValido},
        {"MemVar_9(0)", QStringLiteral("9x"), textos::kValorNoValido},
        {"MemVar_5", QStringLiteral("77"), textos::kRequiereRelacionado},
    };
    for (const Caso& k : casos) {
        // All fields are reset to valid values before each case, so only the case's own field is
        // wrong.
        c.llena(QStringLiteral("MemVar_5"), QStringLiteral("03"));
        c.llena(QStringLiteral("MemVar_3"), QStringLiteral("10"));
        c.llena(QStringLiteral("MemVar_7"), QStringLiteral("8"));
        c.llena(fila("MemVar_9", 0), QStringLiteral("99"));
        // Typed without leaving the box, so the value is first checked when Grabar is pressed.
        c.escribe(QString::fromLatin1(k.campo), k.texto);
        ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(AvisoVisible(c.ventana()), k.aviso) << k.campo;
        EXPECT_TRUE(cotizaciones().isEmpty()) << k.campo;
        EXPECT_TRUE(bandas().isEmpty()) << k.campo;
    }
    // An empty item or supplier saves nothing and says nothing.
    c.llena(QStringLiteral("MemVar_5"), QStringLiteral("03"));
    // The item box is emptied without leaving it. The result of pressing Grabar is deliberately
    // not asserted.
    c.escribe(QStringLiteral("MemVar_1"), QString());
    mensajes.limpia();
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0);
    EXPECT_TRUE(cotizaciones().isEmpty());
}

TEST_F(CotizacionesTest, BorrarRemovesTheQuotationWithItsBands) {
    // Item A1 and supplier 100 have two stored quotations: Q-1 with two bands and Q-2 with one.
    Cotizacion(QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-1"), 10,
               {{1, 99, 0}, {100, 200, 4}});
    Cotizacion(QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-2"), 11, {{1, 50, 1}});
    Conductor& c = abre();
    Clave(c, QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-1"));
    ASSERT_TRUE(c.visible(QStringLiteral("okFind")));
    // The first Borrar is answered No, so one question is shown and nothing is deleted.
    mensajes.responde(QMessageBox::No);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(
        mensajes.mostrados[0].texto,
        QStringLiteral("Esta seguro de Borrar el Registro \r\nLas relaciones si las hay seran borradas"));
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Borrado de Registro"));
    EXPECT_EQ(cotizaciones().size(), 2);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    // Q-1 and both its bands are gone; Q-2 and its band are untouched.
    EXPECT_EQ(cotizaciones(), QStringList{QStringLiteral("A1:100:Q-2:11:PESOS:03:8")});
    EXPECT_EQ(bandas(), QStringList{QStringLiteral("A1:100:Q-2:0:1:50:1")});
}

TEST_F(CotizacionesTest, NavigationGoesByItemCodeWithoutFallbackAtTheEnds) {
    Cotizacion(QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-1"), 10, {{1, 99, 0}});
    // The last argument is what makes B2 the only quotation the authorised filter reaches below.
    Cotizacion(QStringLiteral("B2"), QStringLiteral("200"), QStringLiteral("Q-3"), 30, {{5, 9, 2}}, true);
    Conductor& c = abre();
    // The window opens on the first item code, A1.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("A1"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("B2"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("200"));
    EXPECT_EQ(c.texto(QStringLiteral("xNoCot")), QStringLiteral("Q-3"));
    EXPECT_EQ(TextoBanda(c, 0), QStringLiteral("5:9:2"));
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    // The display rewrote the supplier box: "Grabar" waits until it is left.
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    // Past the last item nothing is found: the boxes stay, the window is new.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("B2"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    // Top goes back to A1. Previo from A1 finds nothing, so the boxes stay and the window becomes
    // new.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Top")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("A1"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Previo")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("A1"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    // The filter list: only authorised quotations from there on.
    auto* filtro = c.control<QComboBox>(QStringLiteral("Combo2"));
    filtro->setCurrentIndex(1);
    // setCurrentIndex does not emit activated in Qt, so the signal is sent by hand, as a buyer's
    // choice would send it.
    emit filtro->activated(1);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("B2"));
    // Under the filter nothing comes before B2, because A1 is not authorised.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Previo")));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    // "Imprimir" and "Foto" do nothing.
    c.pulsa(QStringLiteral("Imprimir"));
    c.pulsa(QStringLiteral("Foto"));
    EXPECT_EQ(mensajes.cuenta(), 0);
}

TEST_F(CotizacionesTest, TheSaveActsOnTheKeyInTheBoxesWithTheValuesTyped) {
    Cotizacion(QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-1"), 10, {{1, 99, 0}});
    Cotizacion(QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-2"), 20, {{1, 9, 7}});
    Conductor& c = abre();
    Clave(c, QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-1"));
    // A number typed over the quotation shown and saved without leaving the box: a new row.
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("15"));
    // Q-9 is typed without leaving the box. The save uses the key in the boxes, so it adds a Q-9
    // row with value 15, and Q-1 keeps its value of 10.
    c.escribe(QStringLiteral("xNoCot"), QStringLiteral("Q-9"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(cotizaciones(), QStringList({QStringLiteral("A1:100:Q-1:10:PESOS:03:8"),
                                           QStringLiteral("A1:100:Q-2:20:PESOS:03:8"),
                                           QStringLiteral("A1:100:Q-9:15:PESOS:03:8")}));
    // Typed over it: the key of another stored quotation, which is the one updated.
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("77"));
    // This time the boxes hold Q-2's key, so stored Q-2 is updated to 77 and Q-1 and Q-9 stay as
    // they were.
    c.escribe(QStringLiteral("xNoCot"), QStringLiteral("Q-2"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(cotizaciones(), QStringList({QStringLiteral("A1:100:Q-1:10:PESOS:03:8"),
                                           QStringLiteral("A1:100:Q-2:77:PESOS:03:8"),
                                           QStringLiteral("A1:100:Q-9:15:PESOS:03:8")}));
    // Q-2's stored band 1:9:7 was replaced by the 1:99:0 band shown on screen.
    EXPECT_EQ(bandas(),
              QStringList({QStringLiteral("A1:100:Q-1:0:1:99:0"), QStringLiteral("A1:100:Q-2:0:1:99:0"),
                           QStringLiteral("A1:100:Q-9:0:1:99:0")}));
}

TEST_F(CotizacionesTest, AnEmptyNumberIsTodaysDate) {
    Conductor& c = abre();
    // The lower-case item is replaced by the catalogue's code, and the empty number is filled with
    // NumeroDeHoy().
    Clave(c, QStringLiteral("b2"), QStringLiteral("200"), QString());
    EXPECT_EQ(c.texto(QStringLiteral("xNoCot")), NumeroDeHoy());
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    c.llena(QStringLiteral("MemVar_5"), QStringLiteral("03"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    // MemVar_7 was never entered, so the days stay 0 instead of the default 8. The value was never
    // typed either, so it is 0.
    EXPECT_EQ(cotizaciones(),
              QStringList{QStringLiteral("B2:200:") + NumeroDeHoy() + QStringLiteral(":0:PESOS:03:0")});
}

TEST_F(CotizacionesTest, PlacementOpensItPrefilledAndReadsTheSupplierAndNumberBack) {
    Cotizacion(QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-1"), 10, {{1, 99, 0}});
    bool modal = false;
    QString itemMostrado;
    // DesdeColocacion returns only when its window closes, so the lambda is queued to run inside
    // that wait.
    QTimer::singleShot(0, [&] {
        auto* w = Ventanas::cargada<Cotizaciones>();
        ASSERT_NE(w, nullptr);
        modal = w->isModal();
        Conductor c(w, false);
        itemMostrado = c.texto(QStringLiteral("MemVar_1"));
        EXPECT_FALSE(DesdeColocaciones);
        // Placement's item stays as it wrote it, also when the box is left.
        c.enfoca(QStringLiteral("MemVar_1"));
        c.sale(QStringLiteral("MemVar_1"));
        // The item stays "a1" as placement wrote it, whereas a typed "a1" becomes "A1".
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("a1"));
        c.enfoca(QStringLiteral("MemVar_2"));
        c.sale(QStringLiteral("MemVar_2"));
        c.llena(QStringLiteral("xNoCot"), QStringLiteral("Q-5"));
        EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
        c.llena(QStringLiteral("MemVar_5"), QStringLiteral("03"));
        EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        c.pulsa(QStringLiteral("Salida"));
    });
    // Returns the supplier and number the window holds when it closes: Q-5, not the Q-1 it was
    // given.
    const Cotizaciones::Devolucion d =
        Cotizaciones::DesdeColocacion(QStringLiteral("a1"), QStringLiteral("100"), QStringLiteral("Q-1"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(itemMostrado, QStringLiteral("a1"));
    EXPECT_EQ(d.nit, QStringLiteral("100"));
    EXPECT_EQ(d.numero, QStringLiteral("Q-5"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // The stored row keeps the lower-case "a1" as it was passed in.
    EXPECT_EQ(cotizaciones(), QStringList({QStringLiteral("A1:100:Q-1:10:PESOS:03:8"),
                                           QStringLiteral("a1:100:Q-5:0:PESOS:03:0")}));
    // The window is unloaded once DesdeColocacion returns.
    EXPECT_EQ(Ventanas::cargada<Cotizaciones>(), nullptr);
}

TEST_F(CotizacionesTest, PlacementsCallChecksTheRightsAndSavesTheKeyItWrote) {
    // Saved straight away, the pre-filled key is the one written.
    QTimer::singleShot(0, [&] {
        Conductor c(Ventanas::cargada<Cotizaciones>(), false);
        // Entering MemVar_5 fills in VAT 03, and leaving MemVar_2 turns Grabar on, so the
        // pre-filled B2/200/Q-8 key is saved.
        EXPECT_TRUE(c.habilitado(QStringLiteral("Top")));
        c.enfoca(QStringLiteral("MemVar_5"));
        c.enfoca(QStringLiteral("MemVar_2"));
        c.sale(QStringLiteral("MemVar_2"));
        EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        c.ventana()->close();
    });
    Cotizaciones::DesdeColocacion(QStringLiteral("B2"), QStringLiteral("200"), QStringLiteral("Q-8"));
    // Stored with value 0 and days 0, because neither box was filled.
    EXPECT_EQ(cotizaciones(), QStringList{QStringLiteral("B2:200:Q-8:0:PESOS:03:0")});

    // A profile without the window's key gets a dead toolbar.
    Perfil = QStringLiteral("NADIE");
    // Starts true, so if the queued lambda never ran, the check below fails.
    bool toolbar = true;
    QTimer::singleShot(0, [&] {
        Conductor c(Ventanas::cargada<Cotizaciones>(), false);
        toolbar = c.habilitado(QStringLiteral("Grabar")) || c.habilitado(QStringLiteral("Top"));
        c.ventana()->close();
    });
    const auto d =
        Cotizaciones::DesdeColocacion(QStringLiteral("B2"), QStringLiteral("200"), QStringLiteral("Q-8"));
    EXPECT_FALSE(toolbar);
    // The window held Q-8 when it closed, so Q-8 is the number returned.
    EXPECT_EQ(d.numero, QStringLiteral("Q-8"));
}

TEST_F(CotizacionesTest, KeysMoveThroughTheHeaderIntoTheBands) {
    Conductor& c = abre();
    Clave(c, QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-1"));
    // After the key is entered, focus rests on the value box. Return moves forward and Up moves
    // back.
    EXPECT_EQ(c.foco()->objectName(), QStringLiteral("MemVar_3"));
    c.tecla(QStringLiteral("MemVar_3"), Qt::Key_Return);
    EXPECT_EQ(c.foco()->objectName(), QStringLiteral("MemVar_4"));
    c.tecla(QStringLiteral("MemVar_4"), Qt::Key_Up);
    EXPECT_EQ(c.foco()->objectName(), QStringLiteral("MemVar_3"));
    c.enfoca(QStringLiteral("MemVar_7"));
    c.tecla(QStringLiteral("MemVar_7"), Qt::Key_Return);
    // Return in the last header box moves into the minimum of band row 0.
    EXPECT_EQ(c.foco()->objectName(), fila("MemVar_8", 0));
    c.tecla(fila("MemVar_8", 0), Qt::Key_Return);
    EXPECT_EQ(c.foco()->objectName(), fila("MemVar_9", 0));
    // Ctrl+I opens an empty row and moves the bands below down.
    c.tecla(fila("MemVar_9", 0), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(TextoBanda(c, 0), QStringLiteral("::"));
    EXPECT_EQ(TextoBanda(c, 1), QStringLiteral("1:99:0"));
    // The last row's discount box goes nowhere with Enter.
    c.enfoca(fila("MemVar_10", 5));
    c.tecla(fila("MemVar_10", 5), Qt::Key_Return);
    // There is no box after the last discount, so focus stays where it is.
    EXPECT_EQ(c.foco()->objectName(), fila("MemVar_10", 5));
}

TEST_F(CotizacionesTest, F4InTheNumberBoxListsThatItemsAndSuppliersQuotations) {
    Cotizacion(QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-1"), 10);
    Cotizacion(QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-2"), 11);
    // Q-3 belongs to supplier 200, so only the two A1/100 quotations fit the key typed below.
    Cotizacion(QStringLiteral("A1"), QStringLiteral("200"), QStringLiteral("Q-3"), 12);
    Conductor& c = abre();
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("A1"));
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("100"));
    c.enfoca(QStringLiteral("xNoCot"));
    c.tecla(QStringLiteral("xNoCot"), Qt::Key_F4);
    auto* b = Ventanas::cargada<BrowseCatalogo>();
    ASSERT_NE(b, nullptr);
    // The browse gets the item and supplier as its values and writes its pick back into xNoCot.
    EXPECT_EQ(b->x_Tipo, 2);
    EXPECT_EQ(b->xvalores, QVariantList({QStringLiteral("A1"), QStringLiteral("100")}));
    EXPECT_EQ(b->dControl.data(), c.control(QStringLiteral("xNoCot")));
    // xtabla is run as a query with xvalores bound, and it returns the two quotations of A1 and
    // 100.
    EXPECT_EQ(Filas(db(), b->xtabla + QStringLiteral(" ORDER BY NoCotizacion"), b->xvalores).size(), 2);
}

TEST_F(CotizacionesTest, WithoutItsSettingsSectionTheCurrencyListStaysEmpty) {
    // The setup file has only an [OTRA] section, with no [MONEDAS] section.
    EscribeSetup(QStringLiteral("[OTRA]\nPESOS\n"));
    Conductor& c = abre();
    // The system's message, then which file lacks which section.
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().startsWith(QStringLiteral("Error al Cargar Archivo de setup MONEDAS\n")))
        << mensajes.ultimo().toStdString();
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("Falta la sección [MONEDAS]")))
        << mensajes.ultimo().toStdString();
    EXPECT_EQ(c.control<QComboBox>(QStringLiteral("Combo1"))->count(), 0);
}

TEST_F(CotizacionesTest, AProfileWithoutTotalAccessNeverGetsTheSaveBack) {
    // LEE may open Frm040 but has Total 0.
    db().ejecuta(
        QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('LEE', 'Lee')"));
    db().ejecuta(
        QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES "
                       "('LEE', 0, 'Frm040', 1, 0)"));
    Perfil = QStringLiteral("LEE");
    Cotizacion(QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-1"), 10);
    Conductor& c = abre();
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("200"));
    // Leaving the supplier box turns Grabar on elsewhere, but not for this profile; navigation
    // stays enabled.
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Proximo")));
}

// The right is asked where the save and the delete run: a right withdrawn
// while the window was open refuses both, although the buttons still show.
TEST_F(CotizacionesTest, ARightWithdrawnWhileOpenRefusesTheSaveAndTheDelete) {
    // CAMBIA starts with Total 1, so Grabar is enabled when the window opens.
    db().ejecuta(
        QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('CAMBIA', 'Cambia')"));
    db().ejecuta(
        QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES "
                       "('CAMBIA', 0, 'Frm040', 1, 1)"));
    Perfil = QStringLiteral("CAMBIA");
    Cotizacion(QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-1"), 10);
    Conductor& c = abre();
    Clave(c, QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("Q-1"));
    ASSERT_TRUE(c.habilitado(QStringLiteral("Grabar")));
    // Total is withdrawn while the window is open, and the button is not refreshed.
    db().ejecuta(QStringLiteral("UPDATE Acceso SET Total = 0 WHERE Usuario = 'CAMBIA'"));
    const QStringList antes = cotizaciones();
    for (const char* boton : {"Grabar", "Borrar"}) {
        SCOPED_TRACE(boton);
        mensajes.limpia();
        // The value is changed, so a save or delete that went through would show up in the stored
        // rows.
        c.llena(QStringLiteral("MemVar_3"), QStringLiteral("99"));
        ASSERT_TRUE(c.pulsa(QString::fromLatin1(boton)));
        // Each button gives exactly the kSinDerecho message and leaves the stored quotations as
        // they were.
        EXPECT_EQ(mensajes.textos(), QStringList{QString::fromUtf8(kSinDerecho)});
        EXPECT_EQ(cotizaciones(), antes);
    }
}

}  // namespace
