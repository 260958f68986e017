// "Cargar Cotización": a supplier's quotation file loaded into the
// quotations of the supplier in the window, all of it or nothing.
#include <gtest/gtest.h>

#include <QFile>

#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "purchasing/Cotizaciones.h"
#include "purchasing/CotizacionesStore.h"
#include "purchasing/PruebaCotizaciones.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// "[CODIGO]" is 8 bytes plus 12 spaces, so "[VALOR]" starts at byte 20; its 7 bytes plus 8 spaces
// put "[DTO]" at 35. These are the same offsets Registro writes to.
const QByteArray kCabecera =
    QByteArray("[CODIGO]") + QByteArray(12, ' ') + "[VALOR]" + QByteArray(8, ' ') + "[DTO]";

// Each replace overwrites as many spaces as the value has bytes, so the 40-byte record keeps its
// length and short values stay space-padded. The CR LF ending is what the loader wants; the
// CR-only case below shows the refusal otherwise.
QByteArray Registro(const QByteArray& codigo, const QByteArray& valor, const QByteArray& dto) {
    QByteArray r(40, ' ');
    r.replace(0, codigo.size(), codigo);
    r.replace(20, valor.size(), valor);
    r.replace(35, dto.size(), dto);
    return r + "\r\n";
}

// Suppliers 100 and 200 exist for these tests; 999 does not.
class CargaCotizacionTest : public CotizacionesPrueba {
  protected:
    // The file, written into the program's folder, is what the dialog answers.
    QString Archivo(const QByteArray& contenido, const QString& nombre = QStringLiteral("cotiza.txt")) {
        // Every call writes the same cotiza.txt unless a name is given. Opening it WriteOnly
        // truncates it, and the QFile closes as it goes out of scope, before the caller presses
        // the button.
        const QString ruta = carpeta() + QLatin1Char('/') + nombre;
        QFile f(ruta);
        // EXPECT rather than ASSERT, because gtest's fatal assertions work only in functions
        // returning void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    // The window with supplier, number, VAT and delivery days in its boxes.
    Conductor& Ventana(const QString& nit, const QString& numero) {
        Conductor& c = Abre(QStringLiteral("Cotizaciones"));
        c.llena(QStringLiteral("MemVar_1"), QStringLiteral("A1"));
        c.llena(QStringLiteral("MemVar_2"), nit);
        c.llena(QStringLiteral("xNoCot"), numero);
        // The "03" typed here and the "5" below reappear as the last two fields of every stored
        // quotation checked later, e.g. "C3:100:Q-7:7:DOLARES:03:5".
        c.llena(QStringLiteral("MemVar_5"), QStringLiteral("03"));
        c.llena(QStringLiteral("MemVar_7"), QStringLiteral("5"));
        return c;
    }
    // "AB1234=" and "VIEJO-3" resolve to AB-1234 and C3, and the padded "  7 " reads as 7. "ZZ9="
    // and "AB1234" without "=" are unknown, so two of the four records are stored.
    const QByteArray ejemplo = kCabecera + "\r\n" + Registro("AB1234=", "12500.50", "5.5") +
                               Registro("VIEJO-3", "  7 ", "") + Registro("ZZ9=", "1", "1") +
                               Registro("AB1234", "3", "0");
};

TEST_F(CargaCotizacionTest, AnUnknownSupplierStopsBeforeTheDialog) {
    Conductor& c = Ventana(QStringLiteral("999"), QStringLiteral("Q-1"));
    mensajes.limpia();
    c.pulsa(QStringLiteral("Command1"));
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("No se localizo el proveedor ==> 999, Verifique")});
    // The supplier is checked before the file dialog opens, so no dialog is recorded.
    EXPECT_TRUE(dialogos.mostrados.isEmpty());
}

TEST_F(CargaCotizacionTest, EveryKnownItemIsLoadedUnderTheNumberShownAndUnknownOnesAreNamed) {
    Conductor& c = Ventana(QStringLiteral("100"), QStringLiteral("Q-7"));
    // The currency chosen here is stored in each quotation row; left alone it is PESOS, as in
    // AnEmptyNumberLoadsUnderTodaysDate.
    c.fija(QStringLiteral("Combo1"), QStringLiteral("DOLARES"));
    mensajes.limpia();
    dialogos.responde(Archivo(ejemplo));
    c.pulsa(QStringLiteral("Command1"));
    ASSERT_EQ(dialogos.mostrados.size(), 1);
    EXPECT_EQ(dialogos.mostrados[0].titulo, QStringLiteral("Escoger Cotizacion"));
    EXPECT_EQ(dialogos.mostrados[0].filtro, QStringLiteral("Archivos TXT (*.TXT)"));
    // One message: the unknown items, in file order (the empty code of "ZZ9="
    // and AB1234 without "="), then how many records were stored.
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral(" El Item  No se localizo en el archivo de catalogo\r\n"
                                         " El Item AB1234 No se localizo en el archivo de catalogo\r\n\r\n"
                                         "Registros cargados: 2")});
    // "12500.50" is stored as 12500.5, and the empty [DTO] of "VIEJO-3" as 0 in its band.
    EXPECT_EQ(cotizaciones(), QStringList({QStringLiteral("AB-1234:100:Q-7:12500.5:DOLARES:03:5"),
                                           QStringLiteral("C3:100:Q-7:7:DOLARES:03:5")}));
    EXPECT_EQ(bandas(), QStringList({QStringLiteral("AB-1234:100:Q-7:0:1:99:5.5"),
                                     QStringLiteral("C3:100:Q-7:0:1:99:0")}));
    // After a load the focus is back in the item box.
    EXPECT_EQ(c.foco()->objectName(), QStringLiteral("MemVar_1"));

    // Loaded again (with another price): the same rows, updated.
    mensajes.limpia();
    // Same supplier, number and item: the row is updated, not duplicated, and C3, absent from this
    // file, keeps its values.
    dialogos.responde(Archivo(kCabecera + "\r\n" + Registro("AB1234=", "13000", "6")));
    c.pulsa(QStringLiteral("Command1"));
    EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("Registros cargados: 1")});
    EXPECT_EQ(cotizaciones(), QStringList({QStringLiteral("AB-1234:100:Q-7:13000:DOLARES:03:5"),
                                           QStringLiteral("C3:100:Q-7:7:DOLARES:03:5")}));
    EXPECT_EQ(bandas(), QStringList({QStringLiteral("AB-1234:100:Q-7:0:1:99:6"),
                                     QStringLiteral("C3:100:Q-7:0:1:99:0")}));

    // The quotation is reached by its number.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("AB-1234"));
    c.llena(QStringLiteral("xNoCot"), QStringLiteral("Q-7"));
    // okFind shows once the typed item and number name a stored quotation, whose price and
    // discount then fill the boxes.
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), QStringLiteral("13000"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_10(0)")), QStringLiteral("6"));

    // A load over the quotation shown, then a save: the values typed go into that row.
    mensajes.limpia();
    dialogos.responde(Archivo(kCabecera + "\r\n" + Registro("AB1234=", "14000", "7")));
    c.pulsa(QStringLiteral("Command1"));
    mensajes.limpia();
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("999"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(cotizaciones(), QStringList({QStringLiteral("AB-1234:100:Q-7:999:DOLARES:03:5"),
                                           QStringLiteral("C3:100:Q-7:7:DOLARES:03:5")}));
    // The band keeps 6, the discount the boxes showed, not the 7 of the last file: the save writes
    // the window's values over the loaded row.
    EXPECT_EQ(bandas().first(), QStringLiteral("AB-1234:100:Q-7:0:1:99:6"));
}

TEST_F(CargaCotizacionTest, AFileThatCannotBeReadWholeLoadsNothing) {
    Conductor& c = Ventana(QStringLiteral("100"), QStringLiteral("Q-7"));
    struct Caso {
        QByteArray archivo;
        QString mensaje;
    };
    const Caso casos[] = {
        {QByteArray(kCabecera).replace("[VALOR]", "[valor]") + "\r\n" + Registro("AB1234=", "1", "1"),
         QStringLiteral("El archivo no tiene la marca [VALOR], Verifique")},
        {kCabecera + "\r\n" + Registro("AB1234=", "1", "1") + Registro("C3", "1,250.00", "1"),
         QStringLiteral(
             "No se cargo el archivo, Verifique:\r\nLinea 3, [VALOR]: valor no valido \"1,250.00\"")},
        {kCabecera + "\r\n" + Registro("AB1234=", "-1", "120"),
         QStringLiteral("No se cargo el archivo, Verifique:\r\nLinea 2, [VALOR]: valor negativo \"-1\"\r\n"
                        "Linea 2, [DTO]: descuento mayor de 100 \"120\"")},
        {kCabecera + "\r\n", QStringLiteral("El archivo no tiene registros, Verifique")},
        {kCabecera + "\r" + QByteArray(Registro("C3", "1", "1")).replace("\r\n", "\r"),
         QStringLiteral("El archivo no tiene registros: sus lineas no terminan en CR LF, Verifique")},
    };
    for (const Caso& k : casos) {
        mensajes.limpia();
        dialogos.responde(Archivo(k.archivo));
        c.pulsa(QStringLiteral("Command1"));
        EXPECT_EQ(mensajes.textos(), QStringList{k.mensaje});
        EXPECT_TRUE(cotizaciones().isEmpty());
        EXPECT_TRUE(bandas().isEmpty());
    }
    // No file chosen: nothing, the focus in the item box.
    mensajes.limpia();
    // An empty answer stands for a cancelled dialog.
    dialogos.responde(QString());
    c.pulsa(QStringLiteral("Command1"));
    EXPECT_EQ(mensajes.cuenta(), 0);
    EXPECT_EQ(c.foco()->objectName(), QStringLiteral("MemVar_1"));
}

// Hundreds of bad lines make one short message: the first fifty problems
// and how many more; so do hundreds of unknown items.
TEST_F(CargaCotizacionTest, ManyBadLinesMakeOneShortMessage) {
    Conductor& c = Ventana(QStringLiteral("100"), QStringLiteral("Q-7"));
    struct Caso {
        const char* valor;
        QString primera, ultima;
    } casos[] = {
        {"1,250.00", QStringLiteral("No se cargo el archivo, Verifique:"),
         QStringLiteral("... y 150 problemas más")},
        {"1", QStringLiteral(" El Item NO0 No se localizo en el archivo de catalogo"),
         QStringLiteral("Registros cargados: 0")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.valor);
        QByteArray archivo = kCabecera + "\r\n";
        // Records NO0 to NO199: with "1,250.00" each has an invalid value, and with "1" each is
        // valid but names an unknown item.
        for (int i = 0; i < 200; ++i) archivo += Registro("NO" + QByteArray::number(i), k.valor, "1");
        mensajes.limpia();
        dialogos.responde(Archivo(archivo));
        c.pulsa(QStringLiteral("Command1"));
        ASSERT_EQ(mensajes.cuenta(), 1);
        const QStringList lineas = mensajes.ultimo().split(QStringLiteral("\r\n"));
        EXPECT_LT(lineas.size(), 55);
        EXPECT_EQ(lineas.first(), k.primera);
        // Only fifty of the 200 problems are listed; 200 − 50 = 150 is the count the cut line
        // gives.
        EXPECT_EQ(lineas.last(), k.ultima);
        EXPECT_TRUE(cotizaciones().isEmpty());
    }
    // Checked after the loop, so on the unknown-item message: that list is cut the same way, and
    // the tally follows the count line.
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("\r\n... y 150 problemas más\r\n")));
}

// A profile that sees the window with "Grabar" off loads no file, by the
// button or by its key: nothing is asked, nothing written.
TEST_F(CargaCotizacionTest, CargarPideElDerechoDeGrabar) {
    Conductor& c = Ventana(QStringLiteral("100"), QStringLiteral("Q-7"));
    // Profile VER is granted Frm040 with Acceso 1 and Total 0.
    db().ejecutaScript(QStringLiteral(
        "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('VER', 'Solo ver');"
        "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('VER', 0, 'Frm040', 1, 0);"));
    // Switched after the window is open, so the refusal comes when the load is asked for, by
    // button or by key.
    Perfil = QStringLiteral("VER");
    for (const bool teclado : {false, true}) {
        SCOPED_TRACE(teclado);
        mensajes.limpia();
        dialogos.responde(Archivo(ejemplo));
        if (teclado)
            c.tecla(QStringLiteral("Command1"), Qt::Key_Space);
        else
            ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
        EXPECT_EQ(mensajes.textos(), QStringList{QString::fromUtf8(kSinDerecho)});
        EXPECT_TRUE(dialogos.mostrados.isEmpty());
        EXPECT_TRUE(cotizaciones().isEmpty());
        EXPECT_TRUE(bandas().isEmpty());
        // The unused answer is dropped, so the next pass starts with only its own.
        dialogos.respuestas.clear();
    }
}

TEST_F(CargaCotizacionTest, AnEmptyNumberLoadsUnderTodaysDate) {
    Conductor& c = Ventana(QStringLiteral("200"), QString());
    c.escribe(QStringLiteral("xNoCot"), QString());
    dialogos.responde(Archivo(kCabecera + "\r\n" + Registro("C3", "4", "1")));
    c.pulsa(QStringLiteral("Command1"));
    // An empty number is replaced by NumeroDeHoy(), both in the box and in the stored row.
    EXPECT_EQ(c.texto(QStringLiteral("xNoCot")), NumeroDeHoy());
    EXPECT_EQ(cotizaciones(),
              QStringList{QStringLiteral("C3:200:") + NumeroDeHoy() + QStringLiteral(":4:PESOS:03:5")});
}

TEST_F(CargaCotizacionTest, AFailureInTheMiddleWritesNothing) {
    // The database refuses the band of C3, the second record.
    Niega(QStringLiteral("CotizacionesDetalle"), QStringLiteral("CodigoItem"), QStringLiteral("C3"));
    // Parsed, then stored through CotizacionesStore directly, without the window.
    const LecturaCotizacion l = LeeArchivoCotizacion(ejemplo);
    ASSERT_TRUE(l.valida());
    CotizacionesStore store(db());
    EncabezadoImportado e{.nit = QStringLiteral("100"), .numero = QStringLiteral("Q-1")};
    // The refused band of the second record throws DbError, and the AB-1234 rows written before it
    // are gone too.
    EXPECT_THROW(store.Importa(e, l.registros), DbError);
    EXPECT_TRUE(cotizaciones().isEmpty());
    EXPECT_TRUE(bandas().isEmpty());
}

TEST_F(CargaCotizacionTest, TheStoreFindsItemsThroughCodesAndReplacingEquivalents) {
    CotizacionesStore store(db());
    // "AB1234=" and "X=AB1234=" both reach AB-1234 and "VIEJO-3" reaches C3; "CD1234=" finds
    // nothing and gets an empty string.
    EXPECT_EQ(store.ItemDeCodigo(QStringLiteral("AB1234=")), QStringLiteral("AB-1234"));
    EXPECT_EQ(store.ItemDeCodigo(QStringLiteral("VIEJO-3")), QStringLiteral("C3"));
    EXPECT_EQ(store.ItemDeCodigo(QStringLiteral("X=AB1234=")), QStringLiteral("AB-1234"));
    EXPECT_EQ(store.ItemDeCodigo(QStringLiteral("CD1234=")), QString());
    EXPECT_TRUE(store.ExisteProveedor(QStringLiteral("100")));
    // An empty NIT is not a supplier.
    EXPECT_FALSE(store.ExisteProveedor(QString()));
}

}  // namespace
