// "Pagos - Cuentas" driven as an administrator drives it: a concept with its
// main account and split lines stored 0, 1, 2 ... without gaps, the blank-row
// check, a full grid, a row taken out, a new code after a shown concept, the
// navigation, and the delete refused while the concept is used.

#include <QLineEdit>

#include "AyudaImportaciones.h"
#include "comun/Textos.h"
#include "imports/PagosCuentas.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Builds the name of one grid cell as the array name followed by the row in parentheses; for
// example Fila("MemVar_4", 2) gives "MemVar_4(2)", the form the Conductor uses to reach one row's
// box.
QString Fila(const char* arreglo, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(arreglo)).arg(i);
}

// Fixture for the "Pagos - Cuentas" window that keeps the Conductor as a member, so the reference
// abre returns stays valid for the whole test.
class PagosCuentasTest : public PruebaImportaciones {
  protected:
    // Replaces any earlier Conductor with one that drives w; the window must outlive it, which is
    // why each test declares the window before calling this.
    Conductor& abre(PagosCuentas& w) {
        conductor = std::make_unique<Conductor>(&w);
        return *conductor;
    }
    // "Cuenta:Tipo:Porcentaje" of each split line, by IdxId (which must run 0, 1, 2 ...).
    QStringList lineas(const char* codigo) {
        QStringList out;
        Consulta rs =
            db().consulta(QStringLiteral("SELECT IdxId, Cuenta, Tipo, Porcentaje FROM PagosCuentasDetalles"
                                         " WHERE Codigo = ? ORDER BY IdxId"),
                          {QString::fromLatin1(codigo)});
        // Each line's IdxId is checked against a running count, so a gap or a repeat fails the
        // test: lines stored as 0, 2 fail on the second row, where 1 is expected.
        int n = 0;
        while (rs.next()) {
            EXPECT_EQ(rs.value(0).toInt(), n++);
            // QString::number prints 0.6 as "0.6" and 1 as "1"; an empty Tipo leaves two colons
            // together, as in "C19::0.05".
            out << QStringLiteral("%1:%2:%3")
                       .arg(rs.texto(QStringLiteral("Cuenta")), rs.texto(QStringLiteral("Tipo")),
                            QString::number(rs.value(3).toDouble()));
        }
        return out;
    }
    // Fills row i of the split grid: the account, the type and the factor.
    void fila(Conductor& c, int i, const char* cuenta, const char* tipo, const char* factor) {
        c.llena(Fila("MemVar_4", i), QString::fromLatin1(cuenta));
        c.llena(Fila("MemVar_5", i), QString::fromLatin1(tipo));
        c.llena(Fila("MemVar_6", i), QString::fromLatin1(factor));
    }
    std::unique_ptr<Conductor> conductor;
};

TEST_F(PagosCuentasTest, UnConceptoConSuCuentaYSuReparto) {
    PagosCuentas w;
    Conductor& c = abre(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pagos - Cuentas"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_TRUE(c.visible(QStringLiteral("MemVar_3")));
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("FLETE"));
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("FLETE MARITIMO"));
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("510505"));
    // A comma and a point are both accepted as the decimal mark: "0,6" and "0.4" are read back
    // below as 0.6 and 0.4.
    fila(c, 0, "220505", "C", "0,6");
    fila(c, 1, "240810", "C", "0.4");
    fila(c, 2, "143505", "D", "1");
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Codigo, Descripcion, CodigoCuenta FROM PagosCuentas")),
              QStringList{QStringLiteral("FLETE:FLETE MARITIMO:510505")});
    EXPECT_EQ(lineas("FLETE"), (QStringList{QStringLiteral("220505:C:0.6"), QStringLiteral("240810:C:0.4"),
                                            QStringLiteral("143505:D:1")}));
    // A gap is refused with the hint, nothing written.
    c.llena(Fila("MemVar_4", 1), QString());
    // Row 1 now has no account between the filled rows 0 and 2, which is the blank row the save
    // must refuse.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(AvisoVisible(&w), textos::kLineaEnBlanco);
    // Still three lines, so the refused save wrote nothing.
    EXPECT_EQ(lineas("FLETE").size(), 3);
    // Taken out with Ctrl+D: the rest renumbered.
    c.tecla(Fila("MemVar_4", 1), Qt::Key_D, Qt::ControlModifier);
    // With row 1 taken out, the old row 2 is stored as IdxId 1, and lineas finds no gap.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(lineas("FLETE"), (QStringList{QStringLiteral("220505:C:0.6"), QStringLiteral("143505:D:1")}));
}

TEST_F(PagosCuentasTest, VeinteFilasYCtrlDConLaGrillaLlena) {
    PagosCuentas w;
    Conductor& c = abre(w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("SEGURO"));
    // Twenty rows fill the grid; Tipo is left empty in each.
    for (int i = 0; i < 20; ++i) {
        c.escribe(Fila("MemVar_4", i), QStringLiteral("C%1").arg(i));
        c.escribe(Fila("MemVar_6", i), QStringLiteral("0,05"));
    }
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    QStringList l = lineas("SEGURO");
    ASSERT_EQ(l.size(), 20);
    // The last of the twenty rows is index 19.
    EXPECT_EQ(l.value(19), QStringLiteral("C19::0.05"));
    // Taking out row 5 of the full grid moves the later rows up by one: C6 becomes index 5 and C19
    // becomes index 18.
    c.tecla(Fila("MemVar_4", 5), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    l = lineas("SEGURO");
    ASSERT_EQ(l.size(), 19);
    EXPECT_EQ(l.value(5), QStringLiteral("C6::0.05"));
    EXPECT_EQ(l.value(18), QStringLiteral("C19::0.05"));
}

// A new code after a shown concept keeps the description typed and starts
// without the shown concept's account.
TEST_F(PagosCuentasTest, UnCodigoNuevoNoHeredaLaCuenta) {
    concepto("FLETE", "FLETE MARITIMO", "510505");
    PagosCuentas w;
    Conductor& c = abre(w);
    // The window opens showing the stored concept and its account.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), QStringLiteral("510505"));
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("BODEGAJE"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("FLETE MARITIMO"));
    // The new code keeps the typed description but starts with an empty account.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), QString());
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Filas(db(), QStringLiteral(
                              "SELECT Codigo, Descripcion, CodigoCuenta FROM PagosCuentas ORDER BY Codigo")),
              (QStringList{QStringLiteral("BODEGAJE:FLETE MARITIMO:"),
                           QStringLiteral("FLETE:FLETE MARITIMO:510505")}));
}

TEST_F(PagosCuentasTest, LaNavegacionSeQuedaEnLosExtremos) {
    concepto("A1", "PRIMERO");
    concepto("B2", "SEGUNDO");
    PagosCuentas w;
    Conductor& c = abre(w);
    // Proximo on the last record stays on B2, and Previo on the first stays on A1.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Bottom")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("B2"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("B2"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Top")));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Previo")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("A1"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("PRIMERO"));
}

TEST_F(PagosCuentasTest, BorrarSeNiegaMientrasSeUsaYSeLlevaSuReparto) {
    concepto("FLETE", "FLETE MARITIMO");
    concepto("SEGURO", "SEGURO CARGA");
    db().ejecutaScript(
        QStringLiteral("INSERT INTO PagosCuentasDetalles (Codigo, IdxId, Cuenta, Tipo, Porcentaje) VALUES"
                       " ('FLETE', 0, '220505', 'C', 1), ('SEGURO', 0, '220510', 'C', 0.5), ('SEGURO', 1, "
                       "'220515', 'C', 0.5);"));
    importacion(1, "IN");
    pago(30, 1, {{"FLETE", 100}});
    PagosCuentas w;
    Conductor& c = abre(w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("FLETE"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(mensajes.textos().value(0), textos::kPreguntaBorrado);
    EXPECT_EQ(mensajes.ultimo(), textos::kErrorBorrado);
    // The refused delete leaves FLETE's split line and both concepts in place.
    EXPECT_EQ(lineas("FLETE").size(), 1);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM PagosCuentas")).toInt(), 2);
    // A service order naming it refuses it too.
    db().ejecuta(QStringLiteral("INSERT INTO OT (Concepto) VALUES ('SEGURO')"));
    mensajes.limpia();
    // The shown concept is switched to SEGURO, which no payment request uses, so only the OT row
    // can block it.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("SEGURO"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    // The OT row naming SEGURO is enough to refuse the delete.
    EXPECT_EQ(mensajes.ultimo(), textos::kErrorBorrado);
    db().ejecuta(QStringLiteral("DELETE FROM OT"));
    mensajes.limpia();
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    // Once the OT row is gone, only the question is shown and the delete goes through.
    EXPECT_EQ(mensajes.cuenta(), 1) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Codigo FROM PagosCuentas")),
              QStringList{QStringLiteral("FLETE")});
    // SEGURO's two split lines are deleted along with the concept.
    EXPECT_TRUE(lineas("SEGURO").isEmpty());
}

}  // namespace
