// "Solicitud de Pago" driven as a buyer drives it: a new request, the import
// and supplier hints, the lines stored 0, 1, 2 ... as the grid shows them, a
// liquidated request, the state filter, a change made elsewhere that writes
// no line, the delete with its lines, and the receipt.

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

#include "AyudaImportaciones.h"
#include "comun/Textos.h"
#include "imports/Pagos.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Builds the object name of a grid cell: the array name with the row index in parentheses, so
// Fila("MemVar_6", 2) gives "MemVar_6(2)".
QString Fila(const char* arreglo, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(arreglo)).arg(i);
}

// The hint shown when the number box names no stored request; two tests compare against it.
const QString kNoRegistrado = QStringLiteral("El Documento no se encuentra Registrado, Verifique");

// Fixture on top of PruebaImportaciones: SetUp adds a payment-type section with two entries, two
// expense concepts and two imports, and each test drives one Pagos window through abre.
class PagosTest : public PruebaImportaciones {
  protected:
    void SetUp() override {
        PruebaImportaciones::SetUp();
        // A fatal failure in the base SetUp stops here, so the inserts below never run without the
        // base fixture in place.
        if (HasFatalFailure()) return;
        // The TIPOSPAGOS section fills Combo1's list; its first entry, TRANSFERENCIA, is what a
        // fresh window shows, and its two entries are the count checked later.
        EscribeSetup(QStringLiteral("[TIPOSPAGOS]\nTRANSFERENCIA\nCHEQUE\n"));
        concepto("FLETE", "FLETE MARITIMO");
        concepto("SEGURO", "SEGURO CARGA");
        importacion(1, "IN", 7, "PRIMERA");
        // Import 2 is stored in state AC, which the hints test expects to be reported as already
        // liquidated.
        importacion(2, "AC", 7, "LIQUIDADA");
    }
    // The Conductor is owned by the fixture so it outlives the returned reference; a second call,
    // as in the hints loop, destroys the previous one when the new one is assigned.
    Conductor& abre(Pagos& w) {
        conductor = std::make_unique<Conductor>(&w);
        return *conductor;
    }
    // "CodigoGasto:Valor" of each line, by IdxId (which must run 0, 1, 2 ...).
    QStringList lineas(int numero) {
        QStringList out;
        Consulta rs = db().consulta(
            QStringLiteral(
                "SELECT IdxId, CodigoGasto, Valor FROM PagosDetalle WHERE NumeroDoc = ? ORDER BY IdxId"),
            {numero});
        int n = 0;
        while (rs.next()) {
            // Each IdxId must equal its position, so a gap or a duplicate left by a delete fails
            // here while the lines are still returned.
            EXPECT_EQ(rs.value(0).toInt(), n++);
            out << QStringLiteral("%1:%2").arg(rs.texto(QStringLiteral("CodigoGasto")),
                                               QString::number(rs.value(2).toDouble()));
        }
        return out;
    }
    std::unique_ptr<Conductor> conductor;
};

TEST_F(PagosTest, UnaSolicitudNuevaConSusLineas) {
    Pagos w;
    Conductor& c = abre(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Solicitud de Pago"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(c.texto(QStringLiteral("Combo1")), QStringLiteral("TRANSFERENCIA"));
    // Command1 starts a new request; with no header stored, its number comes up as 1.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
    // Import 1 exists and is not liquidated, so no hint appears and its description fills
    // SubLabel3; supplier 890 then fills SubLabel4 with its name.
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("1"));
    EXPECT_EQ(AvisoVisible(&w), QString());
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel3")), QStringLiteral("PRIMERA"));
    c.llena(QStringLiteral("MemVar_4"), QStringLiteral("890"));
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel4")), QStringLiteral("AGENCIA ADUANAS"));
    // The type is changed from the default before saving, so the header must store CHEQUE.
    c.fija(QStringLiteral("Combo1"), QStringLiteral("CHEQUE"));
    struct Caso {
        const char* codigo;
        const char* valor;
    } casos[] = {{"FLETE", "1500.5"}, {"SEGURO", ""}, {"", "300"}, {"FLETE", "1.250,75"}};
    for (int i = 0; i < 4; ++i) {
        c.llena(Fila("MemVar_6", i), QString::fromLatin1(casos[i].codigo));
        c.llena(Fila("MemVar_7", i), QString::fromLatin1(casos[i].valor));
    }
    EXPECT_EQ(c.texto(Fila("SubLabel6", 0)), QStringLiteral("FLETE MARITIMO"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // One header row: import 1, supplier 890, type CHEQUE, state IN, the test's login and
    // Procesado 0.
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT NumeroOI, Proveedor, TipoGasto, Estado, Usuario, Procesado"
                                         " FROM PagosEncabezado")),
              QStringList{QStringLiteral("1:890:CHEQUE:IN:ana:0")});
    // An amount without a code is not stored; a code without an amount is 0.
    EXPECT_EQ(lineas(1), (QStringList{QStringLiteral("FLETE:1500.5"), QStringLiteral("SEGURO:0"),
                                      QStringLiteral("FLETE:1250.75")}));
    // After the save the grid shows the stored lines, so the second FLETE, stored third, sits in
    // row 2, and amounts appear in the currency format: 1500.5 as "$1.500,50".
    EXPECT_EQ(c.texto(Fila("MemVar_6", 2)), QStringLiteral("FLETE"));
    EXPECT_EQ(c.texto(Fila("MemVar_7", 0)), QStringLiteral("$1.500,50"));
    EXPECT_EQ(c.texto(Fila("MemVar_7", 2)), QStringLiteral("$1.250,75"));
    // An amount shown in the box's format reads back unchanged.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    // Saving again with row 0 showing "$1.500,50" must still store 1500.5.
    EXPECT_EQ(lineas(1).value(0), QStringLiteral("FLETE:1500.5"));
    // A stored line emptied: deleted, the rest renumbered.
    c.llena(Fila("MemVar_6", 1), QString());
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(lineas(1), (QStringList{QStringLiteral("FLETE:1500.5"), QStringLiteral("FLETE:1250.75")}));
    // Row 1 now shows the line that was stored third.
    EXPECT_EQ(c.texto(Fila("MemVar_6", 1)), QStringLiteral("FLETE"));
}

// Opened with no request, the number box left for "Nuevo" (clicked, as a
// user does) says nothing: the new request's number comes up with no hint.
TEST_F(PagosTest, NuevoSinSolicitudMostradaNoDiceNada) {
    Pagos w;
    Conductor& c = abre(w);
    ASSERT_TRUE(c.visible(QStringLiteral("okNew")));
    // The number box has focus before Command1 is clicked, so the click takes focus away from it;
    // that must raise no hint and show no message.
    c.enfoca(QStringLiteral("MemVar_1"));
    c.clic(QStringLiteral("Command1"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
    EXPECT_EQ(AvisoVisible(&w), QString());
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // An emptied number while a request is shown still says it names none.
    c.llena(QStringLiteral("MemVar_1"), QString());
    EXPECT_EQ(AvisoVisible(&w), kNoRegistrado);
}

// "Tipo de Pago" proposes the settings list and takes any typed text; the
// first 35 characters are stored, and a stored type not in the list shows.
TEST_F(PagosTest, ElTipoDePagoSeEscogeOSeEscribe) {
    Pagos w;
    Conductor& c = abre(w);
    auto* tipo = c.control<QComboBox>(QStringLiteral("Combo1"));
    ASSERT_NE(tipo, nullptr);
    // The box is editable, so a type not in the settings list can be typed and saved.
    EXPECT_TRUE(tipo->isEditable());
    // Only the two settings entries, TRANSFERENCIA and CHEQUE, are listed.
    EXPECT_EQ(tipo->count(), 2);
    EXPECT_EQ(tipo->itemText(1), QStringLiteral("CHEQUE"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("1"));
    c.llena(QStringLiteral("MemVar_4"), QStringLiteral("890"));
    c.llena(QStringLiteral("Combo1"), QStringLiteral("GIRO AL EXTERIOR"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT TipoGasto FROM PagosEncabezado")),
              QStringList{QStringLiteral("GIRO AL EXTERIOR")});
    // Forty-one characters; the stored TipoGasto keeps the first 35.
    const QString largo = QStringLiteral("TRANSFERENCIA INTERNACIONAL BANCO 1234567");
    c.llena(QStringLiteral("Combo1"), largo);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT TipoGasto FROM PagosEncabezado")),
              QStringList{largo.left(35)});
    // Shown again: the stored text, the list as the settings give it.
    c.fija(QStringLiteral("Combo1"), QStringLiteral("CHEQUE"));
    c.pulsa(QStringLiteral("Top"));
    EXPECT_EQ(c.texto(QStringLiteral("Combo1")), largo.left(35));
    EXPECT_EQ(tipo->count(), 2);
}

// A new request shows the program clock's date (never the picker's own
// 2000/01/01) and "Grabar" stores that date.
TEST_F(PagosTest, LaNuevaLlevaLaFechaDelReloj) {
    Pagos w;
    Conductor& c = abre(w);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    ASSERT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
    // The picker must show the test clock's date, and the same date must be the one Grabar writes
    // to Fecha.
    EXPECT_EQ(c.control<QDateTimeEdit>(QStringLiteral("MemVar_2"))->date(), QDate(2024, 3, 14));
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("1"));
    c.llena(QStringLiteral("MemVar_4"), QStringLiteral("890"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(
        leeFecha(db().valor(QStringLiteral("SELECT Fecha FROM PagosEncabezado WHERE NumeroDoc = 1"))).date(),
        QDate(2024, 3, 14));
}

TEST_F(PagosTest, LosAvisosDeImportacionProveedorYConcepto) {
    // Request 5 is stored first, so each fresh window below opens on it and each Grabar saves into
    // that one row.
    db().ejecuta(
        QStringLiteral("INSERT INTO PagosEncabezado (NumeroDoc, Usuario, Estado) VALUES (5, 'ana', 'IN')"));
    struct Caso {
        const char* caja;
        const char* texto;
        QString aviso;
    } casos[] = {
        {"MemVar_3", "44", QStringLiteral("No se localizo la importacion, Verifique")},
        {"MemVar_3", "2", QStringLiteral("Esta importacion ya esta LIQUIDADA, Verifique")},
        {"MemVar_3", "1", QString()},
        {"MemVar_4", "777", QStringLiteral("No se localizo al proveedor, Verifique")},
        {"MemVar_6(0)", "NADA", textos::kRequiereRelacionado},
    };
    // One window per case; the values typed accumulate in request 5, ending with import 1 and the
    // unknown supplier 777, which shows hinted values are stored all the same.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        Pagos w;
        Conductor& c = abre(w);
        c.llena(QString::fromLatin1(k.caja), QString::fromLatin1(k.texto));
        EXPECT_EQ(AvisoVisible(&w), k.aviso);
        if (!k.aviso.isEmpty()) {
            // When a hint appears, focus is back in the box that raised it.
            EXPECT_EQ(c.foco(), c.control(QString::fromLatin1(k.caja)));
        }
        // Hints never block the save.
        EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        // The window is closed before the next case, where abre replaces this Conductor.
        w.close();
    }
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT NumeroOI, Proveedor FROM PagosEncabezado")),
              QStringList{QStringLiteral("1:777")});
    EXPECT_EQ(lineas(5), QStringList{QStringLiteral("NADA:0")});
}

TEST_F(PagosTest, UnaSolicitudLiquidadaNoSeGraba) {
    // Request 5 is inserted in state AC with a fixed user time, so the state and user labels can
    // be compared exactly.
    db().ejecuta(
        QStringLiteral("INSERT INTO PagosEncabezado (NumeroDoc, Usuario, HoraUsuario, Estado, NumeroOI)"
                       " VALUES (5, 'ana', ?, 'AC', 2)"),
        {QDateTime(QDate(2024, 3, 2), QTime(10, 15))});
    Pagos w;
    Conductor& c = abre(w);
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), QStringLiteral("ESTADO: LIQUIDADO"));
    EXPECT_EQ(c.texto(QStringLiteral("Usuario")), QStringLiteral("USUARIO: ana 2024/03/02 10:15"));
    // A liquidated request cannot be saved.
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    // The full right keeps "Borrar".
    EXPECT_TRUE(c.habilitado(QStringLiteral("Borrar")));
    // Filtering on EN PROCESO, with only request 5 stored in AC, puts the window in new mode, yet
    // the number box keeps 5.
    c.fija(QStringLiteral("Combo2"), QStringLiteral("EN PROCESO"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("5"));
    c.fija(QStringLiteral("Combo2"), QStringLiteral("LIQUIDADO"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("5"));
    // With one request stored, Proximo leaves the number at 5.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("5"));
}

TEST_F(PagosTest, ElFiltroLiquidadoSinNingunaLiquidada) {
    pago(5, 1, {{"FLETE", 10}});
    Pagos w;
    Conductor& c = abre(w);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("5"));
    // No request is in AC, so the LIQUIDADO filter finds none and the window goes to new mode with
    // 5 still shown.
    c.fija(QStringLiteral("Combo2"), QStringLiteral("LIQUIDADO"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("5"));
}

// A header another workstation changed since it was shown is refused, and
// no line of it is written.
TEST_F(PagosTest, UnEncabezadoRechazadoNoEscribeLineas) {
    pago(5, 1, {{"FLETE", 10}});
    Pagos w;
    Conductor& c = abre(w);
    // The request shown first; then the other workstation changes it.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("5"));
    // Import 1 shown proves request 5 was read before the other connection writes.
    ASSERT_EQ(c.texto(QStringLiteral("MemVar_3")), QStringLiteral("1"));
    auto otra = OtraEstacion(db());
    // The change from a second connection makes the shown header out of date.
    otra->ejecuta(QStringLiteral("UPDATE PagosEncabezado SET Observaciones = 'OTRA' WHERE NumeroDoc = 5"));
    c.llena(Fila("MemVar_6", 1), QStringLiteral("SEGURO"));
    c.llena(Fila("MemVar_7", 1), QStringLiteral("20"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    // Exactly one message, titled kErrorDatos.
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.value(0).titulo, textos::kErrorDatos);
    // The new SEGURO line was not written; only the stored FLETE line remains.
    EXPECT_EQ(lineas(5), QStringList{QStringLiteral("FLETE:10")});
    EXPECT_EQ(c.texto(Fila("MemVar_6", 1)), QString());
}

TEST_F(PagosTest, BorrarSeLlevaLasLineasYNoTocaOtra) {
    pago(5, 1, {{"FLETE", 10}, {"SEGURO", 5}});
    pago(6, 1, {{"FLETE", 20}});
    Pagos w;
    Conductor& c = abre(w);
    // After a number that finds nothing, nothing is deleted.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("77"));
    EXPECT_EQ(AvisoVisible(&w), kNoRegistrado);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM PagosEncabezado")).toInt(), 2);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("5"));
    // Cleared so the delete question is the only message counted.
    mensajes.limpia();
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(mensajes.textos(), QStringList{textos::kPreguntaBorrado});
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT NumeroDoc FROM PagosEncabezado")),
              QStringList{QStringLiteral("6")});
    // Request 5's two lines go with its header while request 6 and its line are untouched.
    EXPECT_TRUE(lineas(5).isEmpty());
    EXPECT_EQ(lineas(6), QStringList{QStringLiteral("FLETE:20")});
}

TEST_F(PagosTest, ElReciboConElRepartoDeCadaLinea) {
    // The receipt template must be in the report folder before Imprimir is pressed.
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRecibosPagos.Rpt"), RutaReporte));
    db().ejecutaScript(
        QStringLiteral("INSERT INTO PagosCuentasDetalles (Codigo, IdxId, Cuenta, Tipo, Porcentaje) VALUES"
                       " ('FLETE', 0, '220505', 'C', 0.6), ('FLETE', 1, '240810', 'C', 0.4);"));
    pago(5, 1, {{"FLETE", 1000}, {"SEGURO", 250}}, "890");
    Pagos w;
    Conductor& c = abre(w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // CON_IMPORTACIONES holds one row per line and account: FLETE 1000 twice, once per account,
    // and SEGURO 250 once with empty account and a NULL Porcentaje, shown as -1 by COALESCE.
    EXPECT_EQ(Filas(db(), QStringLiteral(
                              "SELECT NumeroPago, NumeroOI, Descripcion, RazonSocial, CodigoGasto, Valor,"
                              " Cuenta, Tipo, COALESCE(Porcentaje, -1) FROM CON_IMPORTACIONES"
                              " ORDER BY CodigoGasto, idxid")),
              (QStringList{QStringLiteral("5:1:PRIMERA:AGENCIA ADUANAS:FLETE:1000:220505:C:0.6"),
                           QStringLiteral("5:1:PRIMERA:AGENCIA ADUANAS:FLETE:1000:240810:C:0.4"),
                           QStringLiteral("5:1:PRIMERA:AGENCIA ADUANAS:SEGURO:250:::-1")}));
    // The printed text carries the concept descriptions, the second account and the supplier name.
    const QString t = salida.texto();
    EXPECT_TRUE(t.contains(QStringLiteral("FLETE MARITIMO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("240810"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("SEGURO CARGA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("AGENCIA ADUANAS"))) << t.toStdString();
}

}  // namespace
