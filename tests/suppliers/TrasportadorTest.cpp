// The carrier data of a transfer-out voucher, opened from the voucher window
// by "Datos del Transportador" as a requester uses it.
#include <gtest/gtest.h>

#include <QApplication>

#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "issues/Vales.h"
#include "suppliers/Trasportador.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The carrier, address, city, driver and plate boxes, in the order Cajas and Filas list them.
const QStringList kCampos = {QStringLiteral("MemVar_2"), QStringLiteral("MemVar_3"),
                             QStringLiteral("MemVar_4"), QStringLiteral("MemVar_5"),
                             QStringLiteral("MemVar_6")};

class TrasportadorTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        // Writes a setup file listing document types before any window reads it.
        EscribeSetup(QStringLiteral("[TIPOSDOCUMENTOS]\nOT\nCD\n"));
        // Profile REQ is given access to Frm039, and user ana holds REQ; EntraComo later logs in
        // as ana.
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('REQ', 'Solicitante');"
            "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('REQ', 0, 'Frm039', 1, 1);"
            "INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('ana', 'ANA PEREZ', 'REQ');"));
        // Four TS vouchers by ana. insertaId returns each generated NumeroDoc, kept in creation
        // order in vales.
        for (int i = 0; i < 4; ++i)
            vales << db().insertaId(
                QStringLiteral(
                    "INSERT INTO MovimientoEncabezado (Transaccion, FechaProceso, Usuario, Estado) "
                    "VALUES ('TS', ?, 'ana', 'AC')"),
                {QDateTime::currentDateTime()}, QStringLiteral("NumeroDoc"));
        // The first two vouchers have carrier data, the others none.
        Carga(vales[0], {"TRANSCARGA", "CALLE 5", "CALI", "JUAN ROJAS", "ABC123"});
        Carga(vales[1], {"RAPIDO", "CRA 9", "BUGA", "LUIS MORA", "XYZ789"});
        EntraComo(QStringLiteral("ana"));
        // TS makes the voucher window a transfer out, the only kind that shows the carrier button.
        TransaccionVale = QStringLiteral("TS");
    }
    void TearDown() override {
        // Unloads the voucher window and the carrier window alike.
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    // Uses the first five entries of v, read as UTF-8 for the five carrier columns.
    void Carga(qint64 n, const QList<const char*>& v) {
        db().ejecuta(
            QStringLiteral("INSERT INTO Transportadores (NumeroDoc, Transportador, Direccion, Ciudad, "
                           "Conductor, Placas) VALUES (?, ?, ?, ?, ?, ?)"),
            {n, QString::fromUtf8(v[0]), QString::fromUtf8(v[1]), QString::fromUtf8(v[2]),
             QString::fromUtf8(v[3]), QString::fromUtf8(v[4])});
    }
    // The voucher window shows voucher n and its "Datos del Transportador" is
    // clicked: the carrier window it opens.
    Trasportador* Abre(qint64 n) {
        // Loads voucher n by typing its number and pressing Return, then clicks SSCommand1.
        // processEvents lets the carrier window open. Returns null if no carrier window is loaded.
        Conductor v(AbreVales());
        v.escribe(QStringLiteral("MemVar_1"), QString::number(n));
        v.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
        EXPECT_TRUE(v.visible(QStringLiteral("SSCommand1")));
        v.pulsa(QStringLiteral("SSCommand1"));
        QApplication::processEvents();
        return Ventanas::cargada<Trasportador>();
    }
    // Empty boxes give "||||".
    static QString Cajas(Conductor& c) {
        QStringList l;
        for (const QString& k : kCampos) l << c.texto(k);
        return l.join(QLatin1Char('|'));
    }
    // The stored rows, "NumeroDoc:Transportador|...|Placas" each.
    QStringList Filas() {
        // Every row ordered by NumeroDoc, formatted so it can be compared with Fila.
        QStringList l;
        Consulta rs = db().consulta(QStringLiteral("SELECT * FROM Transportadores ORDER BY NumeroDoc"));
        while (rs.next())
            l << QString::number(qint64(rs.numero(QStringLiteral("NumeroDoc")))) + QLatin1Char(':') +
                     QStringList{rs.texto(QStringLiteral("Transportador")),
                                 rs.texto(QStringLiteral("Direccion")), rs.texto(QStringLiteral("Ciudad")),
                                 rs.texto(QStringLiteral("Conductor")), rs.texto(QStringLiteral("Placas"))}
                         .join(QLatin1Char('|'));
        return l;
    }
    QString Fila(qint64 n, const char* datos) {
        return QString::number(n) + QLatin1Char(':') + QLatin1String(datos);
    }

    // Voucher numbers in creation order. Only the first two have carrier rows.
    QList<qint64> vales;
};

TEST_F(TrasportadorTest, VoucherConDatosLosMuestraYReescribeSuFila) {
    // The window opens non-modal, showing the voucher number and its stored row with focus in the
    // first box. Return through the last box saves: row 0 is rewritten and row 1 left alone.
    Trasportador* t = Abre(vales[0]);
    ASSERT_NE(t, nullptr);
    Conductor c(t);
    EXPECT_TRUE(t->isVisible());
    EXPECT_FALSE(t->isModal());
    EXPECT_EQ(t->windowTitle(), "Transportadores");
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(vales[0]));
    EXPECT_EQ(Cajas(c), "TRANSCARGA|CALLE 5|CALI|JUAN ROJAS|ABC123");
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    EXPECT_FALSE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_2")));
    c.escribe(QStringLiteral("MemVar_5"), QStringLiteral("PEDRO GIL"));
    c.tecla(QStringLiteral("MemVar_5"), Qt::Key_Return);
    c.tecla(QStringLiteral("MemVar_6"), Qt::Key_Return);
    EXPECT_EQ(Filas(), (QStringList{Fila(vales[0], "TRANSCARGA|CALLE 5|CALI|PEDRO GIL|ABC123"),
                                    Fila(vales[1], "RAPIDO|CRA 9|BUGA|LUIS MORA|XYZ789")}));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(TrasportadorTest, VoucherSinDatosAgregaUnaSolaFila) {
    // A voucher with no row opens as a new record with empty boxes. The first Grabar inserts and
    // switches to okFind; the second updates. That gives 3 rows, not 4.
    Conductor c(Abre(vales[2]));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(Cajas(c), "||||");
    const QStringList datos = {QStringLiteral("FLOTA SUR"), QStringLiteral("AV 3"), QStringLiteral("PASTO"),
                               QStringLiteral("ANA RUIZ"), QStringLiteral("KLM456")};
    for (int i = 0; i < kCampos.size(); ++i) c.escribe(kCampos[i], datos[i]);
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    c.escribe(QStringLiteral("MemVar_6"), QStringLiteral("KLM457"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Filas().size(), 3);
    EXPECT_EQ(Filas().last(), Fila(vales[2], "FLOTA SUR|AV 3|PASTO|ANA RUIZ|KLM457"));
}

// Opened for A, then for B without closing: B's number over A's data; the
// save gives B a row and leaves A's alone. Unsaved typing gives way to the
// stored row at the next activation.
TEST_F(TrasportadorTest, VoucherADespuesB) {
    // Opening again for the same voucher reuses the window and reloads the stored row, dropping
    // "SIN GRABAR". Opening for vales[2] keeps A's boxes under B's number as a new record. Its
    // save inserts a copy for vales[2] and leaves A's row unchanged.
    Trasportador* t = Abre(vales[0]);
    {
        Conductor c(t);
        c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("SIN GRABAR"));
    }
    EXPECT_EQ(Abre(vales[0]), t);
    Conductor c(t);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), "TRANSCARGA");
    EXPECT_EQ(Abre(vales[2]), t);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(vales[2]));
    EXPECT_EQ(Cajas(c), "TRANSCARGA|CALLE 5|CALI|JUAN ROJAS|ABC123");
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Filas(), (QStringList{Fila(vales[0], "TRANSCARGA|CALLE 5|CALI|JUAN ROJAS|ABC123"),
                                    Fila(vales[1], "RAPIDO|CRA 9|BUGA|LUIS MORA|XYZ789"),
                                    Fila(vales[2], "TRANSCARGA|CALLE 5|CALI|JUAN ROJAS|ABC123")}));
}

TEST_F(TrasportadorTest, Navegacion) {
    Conductor c(Abre(vales[0]));
    // Navigation moves only among vouchers that have a carrier row: Bottom gives vales[1] and
    // Previo gives vales[0].
    c.pulsa(QStringLiteral("Bottom"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(vales[1]));
    c.pulsa(QStringLiteral("Previo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(vales[0]));
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(Cajas(c), "RAPIDO|CRA 9|BUGA|LUIS MORA|XYZ789");
    // No second try past the end: a new record, the boxes as last shown.
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(vales[1]));
    EXPECT_EQ(Cajas(c), "RAPIDO|CRA 9|BUGA|LUIS MORA|XYZ789");
    // "Grabar" then rewrites that number's row, never a second one.
    c.escribe(QStringLiteral("MemVar_3"), QStringLiteral("CRA 10"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Filas(), (QStringList{Fila(vales[0], "TRANSCARGA|CALLE 5|CALI|JUAN ROJAS|ABC123"),
                                    Fila(vales[1], "RAPIDO|CRA 10|BUGA|LUIS MORA|XYZ789")}));
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    c.pulsa(QStringLiteral("Top"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(vales[0]));
    // Previo from the first row does the same: it switches to a new record.
    c.pulsa(QStringLiteral("Previo"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// "Proximo" and "Previo" without a number in the box do nothing.
TEST_F(TrasportadorTest, NavegarSinNumeroNoHaceNada) {
    Conductor c(Abre(vales[0]));
    // An empty key and a non-numeric key are each tried with both buttons. Key, boxes and okFind
    // must stay as they were.
    for (const char* texto : {"", "abc"})
        for (const char* clave : {"Proximo", "Previo"}) {
            SCOPED_TRACE(std::string(texto) + " " + clave);
            c.fija(QStringLiteral("MemVar_1"), QString::fromLatin1(texto));
            c.pulsa(QString::fromLatin1(clave));
            EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::fromLatin1(texto));
            EXPECT_EQ(Cajas(c), "TRANSCARGA|CALLE 5|CALI|JUAN ROJAS|ABC123");
            EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
        }
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(TrasportadorTest, Borrar) {
    Conductor c(Abre(vales[1]));
    // Only the first confirmation is answered No, so 2 rows remain. The second Borrar confirms and
    // deletes.
    mensajes.responde(QMessageBox::No);
    c.pulsa(QStringLiteral("Borrar"));
    EXPECT_EQ(Filas().size(), 2);
    c.pulsa(QStringLiteral("Borrar"));
    // This confirmation text has a space before the line break, unlike the supplier master's.
    EXPECT_EQ(mensajes.ultimo(),
              "Esta seguro de Borrar el Registro \r\nLas relaciones si las hay seran borradas");
    EXPECT_EQ(Filas(), QStringList(Fila(vales[0], "TRANSCARGA|CALLE 5|CALI|JUAN ROJAS|ABC123")));
    // The deleted row's values stay, as a new record for its number.
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(Cajas(c), "RAPIDO|CRA 9|BUGA|LUIS MORA|XYZ789");
    // On a number without a row nothing is deleted.
    mensajes.limpia();
    c.pulsa(QStringLiteral("Borrar"));
    EXPECT_EQ(Filas().size(), 1);
    // Grabar after the delete inserts the shown values again for vales[1].
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Filas().size(), 2);
}

// The toolbar's "Imprimir" and "Foto" have no action here.
TEST_F(TrasportadorTest, ImprimirYFotoNoHacenNada) {
    Conductor c(Abre(vales[0]));
    // Both buttons show no message or dialog, change no box and no row, and store no Imagenes row.
    for (const char* clave : {"Imprimir", "Foto"}) c.pulsa(QString::fromLatin1(clave));
    EXPECT_EQ(mensajes.cuenta(), 0);
    EXPECT_TRUE(dialogos.mostrados.isEmpty());
    EXPECT_EQ(Cajas(c), "TRANSCARGA|CALLE 5|CALI|JUAN ROJAS|ABC123");
    EXPECT_EQ(Filas().size(), 2);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Imagenes")).toInt(), 0);
}

// The carrier button is for transfers out only.
TEST_F(TrasportadorTest, SoloLosTrasladosTienenElBoton) {
    // VS is not a transfer out, so the voucher window hides SSCommand1.
    TransaccionVale = QStringLiteral("VS");
    Conductor v(AbreVales());
    EXPECT_FALSE(v.visible(QStringLiteral("SSCommand1")));
}

}  // namespace
