// The closing voucher "ALS01.TXT", driven through its window and compared
// byte for byte with golden files.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDir>
#include <QFile>

#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "platform/Reloj.h"
#include "reports/ComprobanteCierre.h"
#include "reports/ComprobanteCierreStore.h"
#include "support/BaseDatosPrueba.h"
#include "support/Documentos.h"
#include "support/RaizFuentes.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The only message a run that writes the file is expected to show.
const QString kTerminado = QStringLiteral("Comprobante Terminado");
// Shown instead of kTerminado when no delivery counts; the tests below expect any earlier
// ALS01.TXT to stay as it was.
const QString kSinSalidas =
    QStringLiteral("No hay salidas de almacén en el periodo: no se generó el archivo ALS01.TXT");

// Parses only the "yyyy-MM-dd HH:mm:ss" form; any other text gives an invalid QDateTime.
QDateTime M(const char* t) {
    return QDateTime::fromString(QString::fromLatin1(t), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Each test adds deliveries with vale, then calls abre and procesa in that order, and checks the
// file written at archivo.
class ComprobanteCierreTest : public PruebaBD {
  protected:
    // Fixes the clock and the period from 2024-03-01 to 2024-03-31, with voucher number 77. Column
    // 1 covers group G1 and column 2 covers G2; G3 is in no column. ADM goes whole to center C1,
    // CLI splits 60/40 between CXC and C1, TAL goes to center 21, and SIN has no split rows.
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        // This date is written into every line at offset 190 as "20240402".
        FijaAhora(M("2024-04-02 09:30:00"));
        db().ejecuta(QStringLiteral("UPDATE Parametros SET NombreCompañia = 'Minera del Norte S.A.', Nit = "
                                    "'890.123.456-1', FechaInicialProceso = ?, FechaFinalProceso = ?, "
                                    "NumeroComprobanteIR = 77, CuentasxCobrar = 'CXC'"),
                     {M("2024-03-01 00:00:00"), M("2024-03-31 00:00:00")});
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO GrupoContable (GrupoContab, Detalle) VALUES ('G1', 'Repuestos'), ('G2', "
            "'Combustibles'), ('G3', 'Llantas');"
            "INSERT INTO InformeAlmacen (Columna, NombreColumna, Descripcion, ContabInv, ContabEgr, "
            "ContabCon)"
            " VALUES (1, 'Repuestos', 'Mina y planta', '14350501', '13050501', '73050501'),"
            " (2, 'Combustible', 'Flota', '14350502', '13050502', '73050502');"
            "INSERT INTO InformeAlmacenDetalle (Columna, IdxId, CuentaInventario) VALUES (1, 0, 'G1'),"
            " (2, 0, 'G2');"
            "INSERT INTO Catalogo (CodigoItem, Descripcion, GrupoContable) VALUES ('A1', 'Filtro', 'G1'),"
            " ('B1', 'ACPM', 'G2'), ('C1', 'Llanta', 'G3');"
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, Activo, CodigoCentroCosto) VALUES"
            " ('ADM', 'Oficina', 'CC', 1, 'A100'), ('CLI', 'Cliente Uno', 'CC', 1, '900.123.456-7'),"
            " ('TAL', 'Taller', 'CC', 1, 'T200'), ('SIN', 'Sin reparto', 'CC', 1, 'S300');"
            "INSERT INTO CentroCosto_T (CentroCosto, Descripcion, Activo) VALUES ('C1', 'Mina', 1),"
            " ('CXC', 'Cuentas por cobrar', 1), ('21', 'Taller central', 1);"
            "INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, Porcentaje) VALUES ('ADM', 0, 'C1', "
            "100),"
            " ('CLI', 0, 'CXC', 60), ('CLI', 1, 'C1', 40), ('TAL', 0, '21', 100);"));
        archivo = RutaReporte + QStringLiteral("ALS01.TXT");
    }
    // The Conductor is released before its window is unloaded, so it never outlives the widget it
    // drives.
    void TearDown() override {
        c.reset();
        Ventanas::descarga<ComprobanteCierre>();
        FijaAhora(QDateTime());
        PruebaBD::TearDown();
    }

    // Writes one header and one detail line, with the dispatched quantity equal to the quantity
    // and both dates set to `entrega`. The amount in the file is quantity times value: 15 × 100
    // gives 1500. insertaId returns the generated NumeroDoc, which keys the detail row.
    void vale(const char* estado, const char* destino, const char* entrega, const char* item, double cantidad,
              double valor, const char* transaccion = "VS") {
        const qint64 n = db().insertaId(
            QStringLiteral("INSERT INTO MovimientoEncabezado (Transaccion, Estado, Destino, FechaProceso, "
                           "FechaEntrega, Usuario) VALUES (?, ?, ?, ?, ?, 'almacen1')"),
            {QString::fromLatin1(transaccion), QString::fromLatin1(estado), QString::fromLatin1(destino),
             M(entrega), M(entrega)},
            QStringLiteral("NumeroDoc"));
        db().ejecuta(QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, "
                                    "Cantidad, CanDespachada, Valor) VALUES (?, 0, ?, '01', ?, ?, ?)"),
                     {n, QString::fromLatin1(item), cantidad, cantidad, valor});
    }

    // Must run before procesa, which uses c.
    void abre() {
        w = Ventanas::instancia<ComprobanteCierre>();
        c = std::make_unique<Conductor>(w);
    }
    // Clears earlier messages so each run's messages are checked alone. A failed ASSERT here
    // returns only from this helper.
    void procesa() {
        mensajes.limpia();
        ASSERT_TRUE(c->pulsa(QStringLiteral("Command1")));
    }
    // A file that is missing or cannot be opened reads as empty bytes.
    QByteArray escrito() const {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file written against a golden file of tests/reports/referencias;
    // KORVA_ESCRIBE_REFERENCIAS=1 writes the golden file instead.
    void comparaDorado(const char* nombre) {
        const QByteArray actual = escrito();
        QFile f(QDir(RaizFuentes())
                    .filePath(QStringLiteral("tests/reports/referencias/") + QString::fromLatin1(nombre)));
        // When the variable is set, the golden file is overwritten and nothing is compared.
        if (qEnvironmentVariableIsSet("KORVA_ESCRIBE_REFERENCIAS")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(actual);
            return;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nombre;
        EXPECT_EQ(actual, f.readAll()) << nombre << "\n" << actual.toStdString();
    }
    // Every line 262 characters and CR LF; answers the sums of the credits
    // and the debits in cents.
    static std::pair<qint64, qint64> Sumas(const QByteArray& bytes) {
        // Splitting on '\n' leaves '\r' at the end of each line, so 263 bytes means 262 characters
        // plus CR. The last, empty piece shows the file ends with a newline, and the loop skips
        // it. Offset 75 holds C or D, and any byte other than 'C' counts as a debit. Offsets 76 to
        // 90 hold the amount in cents.
        qint64 credito = 0, debito = 0;
        const QList<QByteArray> lineas = bytes.split('\n');
        EXPECT_TRUE(lineas.last().isEmpty());
        for (qsizetype i = 0; i + 1 < lineas.size(); ++i) {
            const QByteArray& l = lineas[i];
            EXPECT_EQ(l.size(), 263) << l.toStdString();
            EXPECT_TRUE(l.endsWith('\r'));
            const qint64 monto = l.mid(76, 15).toLongLong();
            (l.at(75) == 'C' ? credito : debito) += monto;
        }
        return {credito, debito};
    }

    // Null until abre runs.
    ComprobanteCierre* w = nullptr;
    std::unique_ptr<Conductor> c;
    QString archivo;
};

// The dates and the number come from Parametros as written in SetUp. The first button's text keeps
// its trailing space.
TEST_F(ComprobanteCierreTest, AbreConElPeriodoYElNumero) {
    abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Comprobante Cierre"));
    EXPECT_EQ(c->control<QDateEdit>(QStringLiteral("xFecIni"))->date(), QDate(2024, 3, 1));
    EXPECT_EQ(c->control<QDateEdit>(QStringLiteral("xFecFin"))->date(), QDate(2024, 3, 31));
    EXPECT_EQ(c->texto(QStringLiteral("xNumCom")), QStringLiteral("77"));
    EXPECT_EQ(c->texto(QStringLiteral("Command1")), QStringLiteral("Procesar "));
    EXPECT_EQ(c->texto(QStringLiteral("Command2")), QStringLiteral("Salir"));
}

TEST_F(ComprobanteCierreTest, UnaColumnaAUnCentroComun) {
    vale("AC", "ADM", "2024-03-10 10:00:00", "A1", 15, 100);  // 1500
    abre();
    procesa();
    EXPECT_EQ(mensajes.textos(), QStringList{kTerminado});
    comparaDorado("ALS01_centro_comun.TXT");
    const QByteArray b = escrito();
    // Two lines, a credit and a debit, each 262 characters plus CR LF.
    ASSERT_EQ(b.size(), 2 * 264);
    // The amount of 1500: nine zeros, 1500 and two zeros.
    EXPECT_EQ(b.mid(76, 15), QByteArray("000000000150000"));
    EXPECT_EQ(b.mid(0, 14), QByteArray("030331XI000001"));
    EXPECT_EQ(b.mid(14, 10), QByteArray("14350501  "));
    EXPECT_EQ(b.mid(24, 10), QByteArray("XOL       "));
    // The Nit "890.123.456-1" loses its points and check digit and is zero-padded to 11 digits:
    // 00890123456.
    EXPECT_EQ(b.mid(34, 11), QByteArray("00890123456"));
    // The period's end date is written month first.
    EXPECT_EQ(b.mid(45, 30), QByteArray("Cargue Costos  03/31/2024     "));
    EXPECT_EQ(b.mid(190, 8), QByteArray("20240402"));
    // The debit: the column's consumption account and the destination's code.
    EXPECT_EQ(b.mid(264 + 14, 20), QByteArray("73050501  A100      "));
    // "Cargue Repuestos Mina y planta" fills exactly 30 characters, so the debit marker D lands at
    // offset 75.
    EXPECT_EQ(b.mid(264 + 45, 31), QByteArray("Cargue Repuestos Mina y plantaD"));
}

TEST_F(ComprobanteCierreTest, CuentasPorCobrarRepartidaYCentroVeintiuno) {
    // 0.999 split 60/40 (0.5994 and 0.3996, cut to 0.59 and 0.39): the cent
    // left over goes to the share that lost most, so debits meet the credit.
    vale("AC", "CLI", "2024-03-05 10:00:00", "A1", 1, 0.999);
    vale("AC", "CLI", "2024-03-06 10:00:00", "B1", 10, 150);  // 1500: 900 and 600
    vale("AC", "TAL", "2024-03-31 23:59:59", "B1", 1, 1234.567);
    vale("AC", "SIN", "2024-03-07 10:00:00", "A1", 1, 500);  // no split: nowhere
    vale("AC", "ADM", "2024-03-07 10:00:00", "C1", 1, 500);  // a group in no column
    // Not in the voucher: a return, a voucher not posted, a delivery after the period.
    vale("AC", "ADM", "2024-03-08 10:00:00", "A1", 1, 50, "DV");
    vale("ER", "ADM", "2024-03-08 10:00:00", "A1", 1, 70);
    vale("AC", "ADM", "2024-04-01 00:00:00", "A1", 1, 90);
    abre();
    procesa();
    EXPECT_EQ(mensajes.textos(), QStringList{kTerminado});
    comparaDorado("ALS01_cxc_y_21.TXT");
    const auto [credito, debito] = Sumas(escrito());
    // 0.999 gives 99 cents, 10 × 150 gives 150000, and 1234.567 gives 123456. The 500 of SIN and
    // the 500 of item C1 (group G3) add nothing.
    EXPECT_EQ(credito, 99 + 150000 + 123456);
    EXPECT_EQ(debito, credito);
    // The receivables debit: the third party's number, points and check digit dropped.
    const QByteArray b = escrito();
    // Account 13050501 is column 1's ContabEgr. The third party comes from CLI's code
    // "900.123.456-7", and the amount is the 60% share, 59 cents.
    EXPECT_TRUE(b.contains("13050501  900123456 00900123456Cargue Repuestos Mina y plantaD000000000000059"))
        << b.toStdString();
    // Center 21 takes account 17109503 and TAL's code T200, not column 2's ContabCon.
    EXPECT_TRUE(b.contains("17109503  T200      00890123456Cargue Combustible Flota      D000000000123456"))
        << b.toStdString();
    // A second run writes the same file.
    const QByteArray primero = escrito();
    // The second run overwrites the file, and it must come out byte for byte the same.
    procesa();
    EXPECT_EQ(escrito(), primero);
}

TEST_F(ComprobanteCierreTest, LaInstalacionDaSuCodigoYSuCuentaFija) {
    vale("AC", "TAL", "2024-03-10 10:00:00", "A1", 1, 10);
    // The company code replaces XOL at offset 24. The fixed account replaces 17109503 on the debit
    // of center 21, which TAL goes to.
    EscribeSetup(QStringLiteral("[CODIGOEMPRESA],MNS\r\n[CENTROCUENTAFIJA],21\r\n[CUENTAFIJA],51959501\r\n"));
    abre();
    procesa();
    const QByteArray b = escrito();
    EXPECT_EQ(b.mid(24, 10), QByteArray("MNS       "));
    EXPECT_EQ(b.mid(264 + 14, 10), QByteArray("51959501  "));
}

TEST_F(ComprobanteCierreTest, SinSalidasElArchivoAnteriorQueda) {
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anterior\r\n");
    f.close();
    // One delivery falls the day before the period and the other is a return, so nothing counts.
    vale("AC", "ADM", "2024-02-29 23:59:59", "A1", 1, 10);
    vale("AC", "ADM", "2024-03-10 10:00:00", "A1", 1, 10, "DV");
    abre();
    procesa();
    EXPECT_EQ(mensajes.textos(), QStringList{kSinSalidas});
    EXPECT_EQ(escrito(), QByteArray("anterior\r\n"));
}

// Even with a valid delivery of A1, the missing design row stops the run before anything is
// written, so the earlier file stays.
TEST_F(ComprobanteCierreTest, UnaColumnaSinDisenoDetieneElProceso) {
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anterior\r\n");
    f.close();
    // G3 listed under column 5, which has no design row.
    db().ejecuta(QStringLiteral(
        "INSERT INTO InformeAlmacenDetalle (Columna, IdxId, CuentaInventario) VALUES (5, 0, 'G3')"));
    vale("AC", "ADM", "2024-03-10 10:00:00", "A1", 1, 10);
    vale("AC", "ADM", "2024-03-11 10:00:00", "C1", 1, 10);
    abre();
    procesa();
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("La cuenta correspondiente a la columna 5 no se localizo")});
    EXPECT_EQ(escrito(), QByteArray("anterior\r\n"));
}

// The number comes out as 12 digits, 123456789012, which is longer than the ten-character
// third-party field. The error names the destination, and no file is created.
TEST_F(ComprobanteCierreTest, UnTerceroDemasiadoLargoSeNombra) {
    db().ejecuta(
        QStringLiteral("UPDATE Destinos_T SET CodigoCentroCosto = '123.456.789.012-3' WHERE "
                       "CodigoDestino = 'CLI'"));
    vale("AC", "CLI", "2024-03-10 10:00:00", "A1", 1, 10);
    abre();
    procesa();
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("CLI"))) << mensajes.ultimo().toStdString();
    EXPECT_FALSE(QFile::exists(archivo));
}

// With a profile granted only Frm034, the run is refused with the permission message before any
// file is written.
TEST_F(ComprobanteCierreTest, SinElDerechoNoSeEscribe) {
    Documentos(db()).Perfil(QStringLiteral("CONSULTA"), {QStringLiteral("Frm034")});
    Documentos(db()).Usuario(QStringLiteral("luis"), QStringLiteral("CONSULTA"));
    EntraComo(QStringLiteral("luis"));
    vale("AC", "ADM", "2024-03-10 10:00:00", "A1", 1, 10);
    abre();
    procesa();
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("El usuario no tiene permiso para realizar esta operación"));
    EXPECT_FALSE(QFile::exists(archivo));
}

TEST(ComprobanteCierreCalculo, NumerosYCentavos) {
    EXPECT_EQ(ComprobanteCierreStore::NumeroIdentificacion(QStringLiteral("900.123.456-7")),
              QStringLiteral("900123456"));
    EXPECT_EQ(ComprobanteCierreStore::NumeroIdentificacion(QStringLiteral("12345")), QStringLiteral("12345"));
    EXPECT_EQ(ComprobanteCierreStore::NumeroIdentificacion(QStringLiteral("")), QString());
    EXPECT_EQ(ComprobanteCierreStore::Centavos(1234.567), 123456);
    EXPECT_EQ(ComprobanteCierreStore::Centavos(0.999), 99);
    EXPECT_EQ(ComprobanteCierreStore::Centavos(0.29), 29);
    EXPECT_EQ(ComprobanteCierreStore::Centavos(1500), 150000);
    EXPECT_EQ(ComprobanteCierreStore::Centavos(0.6 * 0.999), 59);
}

}  // namespace
