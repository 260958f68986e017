// The import payment voucher file "ALR01.TXT": its records against golden
// files byte for byte (stopped clock), the shape of each request's records,
// the counterparty number, what is left pending and why, a value that
// cannot be written, and two workstations closing the same requests.

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>

#include "AyudaImportaciones.h"
#include "comun/InterfazContable.h"
#include "imports/ComprobanteImpStore.h"
#include "imports/ComprobanteImportaciones.h"
#include "support/Concurrencia.h"
#include "support/RaizFuentes.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Shown at the end of every run, including a run with nothing to do.
const QString kTerminado = QStringLiteral("Comprobante Terminado");
// Shown when no request is pending, before kTerminado, and the existing file is left as it was.
const QString kNada = QStringLiteral("No hay registros que procesar, Verifique");

// An unreadable or missing file gives an empty array, so a test comparing against a missing file
// compares against empty bytes.
QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The golden file of tests/imports/referencias (rewritten with KORVA_ESCRIBE_REFERENCIAS).
QByteArray Dorado(const QString& nombre, const QByteArray& actual) {
    // Golden files are looked up under the source tree, not the build folder.
    const QString ruta = QDir(RaizFuentes()).filePath(QStringLiteral("tests/imports/referencias/") + nombre);
    QFile f(ruta);
    // With KORVA_ESCRIBE_REFERENCIAS set, the current bytes become the reference and are returned
    // as is, so the comparison passes trivially while the files are rewritten.
    if (qEnvironmentVariableIsSet("KORVA_ESCRIBE_REFERENCIAS")) {
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(actual);
        return actual;
    }
    // A missing reference returns a text that no real voucher file can equal, so the check fails
    // instead of passing against empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no reference file)");
}

class ComprobanteImpTest : public PruebaImportaciones {
  protected:
    void SetUp() override {
        PruebaImportaciones::SetUp();
        if (HasFatalFailure()) return;
        // The clock moves to 2024-04-02, after the process date 2024-03-31 set next. The window
        // shows that date and the voucher number 45 when it opens.
        FijaAhora(QDateTime(QDate(2024, 4, 2), QTime(8, 0)));
        db().ejecuta(QStringLiteral("UPDATE Parametros SET FechaFinalProceso = ?, NumeroComprobanteIR = 45"),
                     {QDateTime(QDate(2024, 3, 31), QTime(0, 0))});
        // The punctuated NIT checks the counterparty number: it reaches the records as 890123456.
        db().ejecutaScript(
            QStringLiteral("INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('890.123.456-7', 'ACME SA');"
                           "INSERT INTO PagosTipos (Codigo, Descripcion) VALUES ('TRANSFERENCIA', "
                           "'TRANSFERENCIA BANCARIA');"));
        concepto("FLETE", "FLETE MARITIMO", "510505");
        // FLETE is split 60/40 over two "C" lines. A request of 1000 therefore gives a second
        // record for account 240810 with 1000 × 0.4 = 400, written as "000000000040000".
        reparto("FLETE", {{"220505", "C", 0.6}, {"240810", "C", 0.4}});
        importacion(7, "AC");
        pago(30, 7, {{"FLETE", 1000}}, "890.123.456-7");
    }
    // Each tuple is (account, type, factor), and IdxId counts from 0 in the order given.
    void reparto(const char* codigo,
                 std::initializer_list<std::tuple<const char*, const char*, double>> lineas) {
        int idx = 0;
        for (const auto& [cuenta, tipo, factor] : lineas)
            db().ejecuta(
                QStringLiteral("INSERT INTO PagosCuentasDetalles (Codigo, IdxId, Cuenta, Tipo, Porcentaje)"
                               " VALUES (?, ?, ?, ?, ?)"),
                {QString::fromLatin1(codigo), idx++, QString::fromLatin1(cuenta), QString::fromLatin1(tipo),
                 factor});
    }
    QString archivo() const { return RutaReporte + QStringLiteral("ALR01.TXT"); }
    QStringList registros() {
        // Records end in CRLF. The empty item after the last terminator is dropped, so the list
        // size equals the record count.
        QStringList l = QString::fromLatin1(Lee(archivo())).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    // Each row is "NumeroDoc:Procesado", for example "30:0" for a pending request.
    QStringList procesados() {
        return Filas(db(),
                     QStringLiteral("SELECT NumeroDoc, Procesado FROM PagosEncabezado ORDER BY NumeroDoc"));
    }
    // By default cerrar is false, so the requests written stay pending and a second run writes
    // them again.
    ComprobanteImpStore::Resultado corre(bool cerrar = false) {
        return ComprobanteImpStore(db()).Procesa(QDate(2024, 3, 31), QDate(2024, 4, 2), archivo(), cerrar);
    }
};

TEST_F(ComprobanteImpTest, UnaSolicitudDesdeLaVentana) {
    ComprobanteImportaciones w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Comprobante Importaciones"));
    EXPECT_EQ(w.xFecPro->date(), QDate(2024, 3, 31));
    EXPECT_EQ(c.texto(QStringLiteral("xNumCom")), QStringLiteral("45"));
    EXPECT_FALSE(w.irClose->isChecked());
    // The first press has "Cerrar Documentos" off, as the window opens.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(mensajes.textos(), QStringList{kTerminado});
    const QByteArray bytes = Lee(archivo());
    EXPECT_EQ(bytes, Dorado(QStringLiteral("alr01_una.txt"), bytes));
    const QStringList r = registros();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].size(), kLargoRegistro);
    EXPECT_TRUE(r[0].startsWith(
        QStringLiteral("030331XI000001510505    XOL       00890123456Cargue Inv. IR 0000007")))
        << r[0].toStdString();
    EXPECT_TRUE(r[1].contains(QStringLiteral("240810    890123456 OI7     010"))) << r[1].toStdString();
    EXPECT_TRUE(r[1].contains(QStringLiteral("000000000040000"))) << r[1].toStdString();
    EXPECT_TRUE(r[1].contains(QStringLiteral("Registro gastos OI 0000007202403312024043020240331")))
        << r[1].toStdString();
    // Without "Cerrar Documentos" the request stays pending: a second run writes it again.
    EXPECT_EQ(procesados(), QStringList{QStringLiteral("30:0")});
    w.irClose->setChecked(true);
    mensajes.limpia();
    // The same pending request is written again, giving identical bytes, and is now marked
    // processed.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(Lee(archivo()), bytes);
    EXPECT_EQ(procesados(), QStringList{QStringLiteral("30:1")});
    // Nothing pending: both messages, the old file untouched.
    mensajes.limpia();
    // With every request closed, the run shows kNada then kTerminado and leaves the previous file
    // in place.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(mensajes.textos(), (QStringList{kNada, kTerminado}));
    EXPECT_EQ(Lee(archivo()), bytes);
}

// Each split line of a request's concept gives one record. The first record of a request has "0"
// at column 34 and is counted as "B" here; the rest are "C". SEGURO's one split plus ADUANA's
// three give B, C, C, C.
TEST_F(ComprobanteImpTest, LosRegistrosDeCadaSolicitud) {
    concepto("SEGURO", "SEGURO", "510510");
    reparto("SEGURO", {{"230505", "C", 1}});
    concepto("ADUANA", "ADUANA", "510515");
    reparto("ADUANA", {{"240505", "D", 0.5}, {"240510", "C", 0.3}, {"240515", "C", 0.2}});
    concepto("CIEN", "CIEN", "510520");
    reparto("CIEN", {{"250505", "C", 1}, {"250510", "C", 100}});
    struct Caso {
        const char* nombre;
        std::vector<std::pair<const char*, double>> lineas;
        QStringList tipos;
        const char* dorado;
    } casos[] = {
        {"un reparto", {{"SEGURO", 500}}, {QStringLiteral("B")}, "alr01_un_reparto.txt"},
        {"tres repartos",
         {{"ADUANA", 1000}},
         {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("C")},
         "alr01_tres_repartos.txt"},
        {"dos lineas",
         {{"SEGURO", 500}, {"ADUANA", 1000}},
         {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C")},
         "alr01_dos_lineas.txt"},
        {"factor cien",
         {{"CIEN", 1000}},
         {QStringLiteral("B"), QStringLiteral("C")},
         "alr01_factor_cien.txt"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Request 30 from SetUp is deleted too, so only request 40 is pending in each case.
        db().ejecutaScript(QStringLiteral("DELETE FROM PagosDetalle; DELETE FROM PagosEncabezado;"));
        pago(40, 7, k.lineas, "890.123.456-7");
        const auto r = corre();
        EXPECT_EQ(r.registros, k.tipos.size());
        QStringList tipos;
        for (const QString& l : registros())
            tipos << (l.mid(34, 1) == QLatin1String("0") ? QStringLiteral("B") : QStringLiteral("C"));
        EXPECT_EQ(tipos, k.tipos);
        const QByteArray bytes = Lee(archivo());
        EXPECT_EQ(bytes, Dorado(QString::fromLatin1(k.dorado), bytes));
    }
    // The factor is not divided by 100.
    EXPECT_TRUE(registros().value(1).contains(QStringLiteral("000000010000000")))
        << registros().value(1).toStdString();
}

// Only the first nine digits are kept and shorter numbers are padded with zeros on the left.
// "890.123.456-7" keeps 8901234567 and cuts it to 890123456, "12345" becomes 000012345, and an
// empty NIT gives nine zeros.
TEST_F(ComprobanteImpTest, ElNumeroDelTercero) {
    const std::pair<const char*, const char*> casos[] = {{"12345", "000012345"},
                                                         {"", "000000000"},
                                                         {"890.123.456-7", "890123456"},
                                                         {"1234567890123", "123456789"}};
    for (const auto& [nit, numero] : casos)
        EXPECT_EQ(NumeroTercero(QString::fromLatin1(nit)), QString::fromLatin1(numero)) << nit;
}

// Request 31 names an unknown payment type and request 32 names import 99, which does not exist.
// Both stay pending and are named with their reasons in one message, while request 30 is written
// and closed.
TEST_F(ComprobanteImpTest, UnaSolicitudQueNoEntraSigueYSeNombra) {
    pago(31, 7, {{"FLETE", 200}}, "890.123.456-7");
    db().ejecuta(QStringLiteral("UPDATE PagosEncabezado SET TipoGasto = 'RARO' WHERE NumeroDoc = 31"));
    pago(32, 99, {{"FLETE", 300}}, "890.123.456-7");
    ComprobanteImportaciones w;
    Conductor c(&w);
    w.irClose->setChecked(true);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    ASSERT_EQ(mensajes.cuenta(), 2);
    EXPECT_EQ(
        mensajes.textos().value(0).toStdString(),
        "Solicitudes de pago pendientes que no entraron al comprobante: 31 (tipo de pago inexistente), 32 "
        "(importacion inexistente)");
    EXPECT_EQ(mensajes.ultimo(), kTerminado);
    EXPECT_EQ(registros().size(), 2);
    EXPECT_EQ(procesados(),
              (QStringList{QStringLiteral("30:1"), QStringLiteral("31:0"), QStringLiteral("32:0")}));
}

// A request with one line whose concept has split lines and one whose
// concept has none goes into the file whole or not at all: it stays
// pending and is named with the concept, and nothing of it is written.
TEST_F(ComprobanteImpTest, UnaSolicitudAMediasNoEntra) {
    concepto("SEGURO", "SEGURO", "510510");
    reparto("SEGURO", {{"230505", "C", 1}});
    concepto("NOSPLIT", "SIN REPARTO", "510599");
    pago(33, 7, {{"SEGURO", 1000}, {"NOSPLIT", 700}}, "890.123.456-7");
    ComprobanteImportaciones w;
    Conductor c(&w);
    w.irClose->setChecked(true);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    ASSERT_EQ(mensajes.cuenta(), 2);
    EXPECT_EQ(
        mensajes.textos().value(0).toStdString(),
        "Solicitudes de pago pendientes que no entraron al comprobante: 33 (concepto NOSPLIT sin cuentas)");
    EXPECT_EQ(mensajes.ultimo(), kTerminado);
    // Only request 30 is in the file: its "B" and its one "C".
    const QStringList r = registros();
    ASSERT_EQ(r.size(), 2);
    for (const QString& l : r) EXPECT_FALSE(l.contains(QStringLiteral("510510"))) << l.toStdString();
    EXPECT_EQ(procesados(), (QStringList{QStringLiteral("30:1"), QStringLiteral("33:0")}));
    // Alone, it writes no file at all and says so.
    db().ejecuta(QStringLiteral("UPDATE PagosEncabezado SET Procesado = 1 WHERE NumeroDoc = 30"));
    // The file is removed so that the next check can show the run writes no file at all.
    QFile::remove(archivo());
    mensajes.limpia();
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(mensajes.textos().value(0), kNada);
    EXPECT_FALSE(QFile::exists(archivo()));
    EXPECT_EQ(procesados(), (QStringList{QStringLiteral("30:1"), QStringLiteral("33:0")}));
    // Once its concept has its split, the whole request goes in.
    reparto("NOSPLIT", {{"230510", "C", 1}});
    mensajes.limpia();
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(mensajes.textos(), QStringList{kTerminado});
    EXPECT_EQ(registros().size(), 2);
    EXPECT_EQ(procesados(), (QStringList{QStringLiteral("30:1"), QStringLiteral("33:1")}));
}

// A value that cannot be written stops the run naming request and field:
// the old file stays whole and nothing is marked.
TEST_F(ComprobanteImpTest, UnValorQueNoSeEscribeNoDejaNada) {
    // The first run, without closing, leaves a valid file that each failing case must not touch.
    corre();
    const QByteArray antes = Lee(archivo());
    ASSERT_FALSE(antes.isEmpty());
    struct Caso {
        const char* nombre;
        const char* sql;
        const char* texto;
    } casos[] = {
        {"valor vacio", "UPDATE PagosDetalle SET Valor = NULL",
         "Solicitud de pago 30: el valor de una linea esta vacio"},
        {"factor vacio", "UPDATE PagosCuentasDetalles SET Porcentaje = NULL WHERE IdxId = 1",
         "Solicitud de pago 30: el porcentaje de la cuenta 240810 esta vacio"},
        {"tercero que no es numero", "UPDATE PagosEncabezado SET Proveedor = 'ABC'",
         "Solicitud de pago 30: Campo 24"},
        {"numero muy ancho", "UPDATE PagosDetalle SET Valor = 1e15", "Solicitud de pago 30: Campo 9"},
    };
    // Supplier 'ABC' exists, so the third-party case fails on the non-numeric number, not on the
    // supplier lookup.
    db().ejecuta(QStringLiteral("INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('ABC', 'LETRAS')"));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Each case expects only its own fault in the message, so each change must be gone before
        // the next case runs.
        Transaccion t(db());
        db().ejecuta(QString::fromLatin1(k.sql));
        ComprobanteImportaciones w;
        Conductor c(&w);
        w.irClose->setChecked(true);
        ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
        EXPECT_TRUE(mensajes.ultimo().startsWith(QString::fromLatin1(k.texto)))
            << mensajes.ultimo().toStdString();
        EXPECT_EQ(Lee(archivo()), antes);
        EXPECT_EQ(procesados(), QStringList{QStringLiteral("30:0")});
        mensajes.limpia();
        w.close();
    }
}

// Two workstations close the pending requests at once: each request lands
// in exactly one file.
TEST_F(ComprobanteImpTest, DosEstacionesALaVez) {
    // The two-workstation check runs only on PostgreSQL.
    if (!db().esPostgres()) GTEST_SKIP() << "PostgreSQL only";
    Concurrencia c(2, db());
    const QString a = RutaReporte + QStringLiteral("A.TXT");
    const QString b = RutaReporte + QStringLiteral("B.TXT");
    // Each workstation gets a run that closes the requests into its own file.
    auto corre = [](const QString& ruta) {
        return [ruta](Db& base) {
            ComprobanteImpStore(base).Procesa(QDate(2024, 3, 31), QDate(2024, 4, 2), ruta, true);
        };
    };
    // Before each ordering the reset removes both files and reopens every request. Afterwards, the
    // workstation that went first has both records of request 30. The second workstation finds
    // nothing pending and writes no file, matching the lone-request case above.
    DosOrdenes(
        c, {QStringLiteral("A"), corre(a)}, {QStringLiteral("B"), corre(b)}, Aislamiento::LecturaConfirmada,
        [&] {
            QFile::remove(a);
            QFile::remove(b);
            db().ejecuta(QStringLiteral("UPDATE PagosEncabezado SET Procesado = 0"));
        },
        [&](const Orden& o) {
            EXPECT_TRUE(o.errorA.isEmpty()) << o.errorA.toStdString();
            EXPECT_TRUE(o.errorB.isEmpty()) << o.errorB.toStdString();
            const QString primero = o.aPrimero ? a : b;
            const QString segundo = o.aPrimero ? b : a;
            EXPECT_EQ(QString::fromLatin1(Lee(primero)).count(QStringLiteral("\r\n")), 2)
                << o.nombre().toStdString();
            EXPECT_FALSE(QFile::exists(segundo)) << o.nombre().toStdString();
            EXPECT_EQ(procesados(), QStringList{QStringLiteral("30:1")});
        });
}

}  // namespace
