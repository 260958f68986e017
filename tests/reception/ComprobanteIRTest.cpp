// The receiving voucher as the accountant writes it: the month chosen in the
// window, "Procesar IR" pressed, the file "ALW01.TXT" read back by character
// position as the ledger reads it and compared byte for byte with reference
// files (the same on both engines), each order checked for debits = credits,
// and the processed flags read back.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "AyudaIR.h"
#include "comun/Estado.h"
#include "comun/InterfazContable.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "reception/ComprobanteIR.h"
#include "reception/ComprobanteIRStore.h"
#include "support/Concurrencia.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class ComprobanteIRTest : public PruebaIR {};

TEST_F(ComprobanteIRTest, NumeroTerceroDejaNueveDigitos) {
    const struct {
        QVariant nit;
        const char* esperado;
    } casos[] = {
        {QStringLiteral("890.123.456-7"), "890123456"},
        {QStringLiteral("1234567"), "001234567"},
        {QStringLiteral("12.345-6-7"), "000012345"},
        {QStringLiteral("1234567890123"), "123456789"},
        {QStringLiteral(""), "000000000"},
        {QVariant(), "000000000"},
        {QStringLiteral("-5"), "000000000"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(NumeroTercero(k.nit), QString::fromLatin1(k.esperado)) << k.nit.toString().toStdString();
}

TEST_F(ComprobanteIRTest, AbreConLosParametrosYElBotonOculto) {
    ComprobanteIR w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Comprobante IR"));
    EXPECT_EQ(w.xFecPro->date(), QDate(2024, 3, 31));
    EXPECT_EQ(c.texto(QStringLiteral("xNumCom")), QStringLiteral("77"));
    EXPECT_FALSE(w.irClose->isChecked());
    EXPECT_EQ(w.irClose->text(), QStringLiteral("Cerrar Documentos"));
    EXPECT_EQ(c.texto(QStringLiteral("Command1")), QStringLiteral("Procesar IR"));
    EXPECT_EQ(c.texto(QStringLiteral("Command2")), QStringLiteral("Salir"));
    EXPECT_FALSE(c.visible(QStringLiteral("Command3")));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command2")));
    EXPECT_FALSE(w.isVisible());
}

// The worked order: eight records, each field where the ledger reads it.
TEST_F(ComprobanteIRTest, OrdenEjemploOchoRegistros) {
    ordenEjemplo();
    procesa();
    EXPECT_EQ(mensajes.textos(), QStringList{kTerminado});
    const QList<Linea> l = lineas();
    ASSERT_EQ(l.size(), 8);
    const QString tercero = QStringLiteral("890123456 ");
    const struct {
        const char* cuenta;
        QString campo6;
        const char* descripcion;
        const char* dc;
        qint64 centavos;
        const char* impuesto;
        qint64 base;
        const char* tasa;
    } esperado[] = {
        {"14050101", "XOL       ", "Cargue Inventarios IR 0000012", "D", 103000000, "01", 103000000,
         "0160000"},
        {"24080101", "XOL       ", "IVA IR No0000012", "D", 16000000, "ID", 100000000, "0160000"},
        {"23670101", "XOL       ", "Retencion IVA IR No 0000012", "C", 2400000, "RQ", 100000000, "0160000"},
        {"23680202", "XOL       ", "Retencion ICA IR No 0000012", "C", 400000, "BG", 0, "0160000"},
        {"23654001", "XOL       ", "Retencion Fuente IR 0000012", "C", 2500000, "RK", 0, "0000000"},
        {"23652502", "XOL       ", "Retencion Flete  IR 0000012", "C", 30000, "RJ", 0, "0000000"},
        {"22050505", tercero, "Cuenta Flete  IR    0000012", "C", 3000000, " 0", 0, "0000000"},
        {"22050101", tercero, "Cuentas x Pagar IR 0000012", "C", 110670000, "  ", 0, "0000000"},
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        const auto& e = esperado[i];
        EXPECT_EQ(l[i].campo(1, 14), QStringLiteral("030315XI000001"));
        EXPECT_EQ(l[i].cuenta(), QString::fromLatin1(e.cuenta));
        EXPECT_EQ(l[i].campo6(), e.campo6);
        EXPECT_EQ(l[i].descripcion(), QString::fromLatin1(e.descripcion));
        EXPECT_EQ(l[i].dc(), QString::fromLatin1(e.dc));
        EXPECT_EQ(l[i].centavos(), e.centavos);
        EXPECT_EQ(l[i].impuesto(), QString::fromLatin1(e.impuesto));
        EXPECT_EQ(l[i].base(), e.base);
        EXPECT_EQ(l[i].tasa(), QString::fromLatin1(e.tasa));
        EXPECT_EQ(l[i].campo(191, 198), QStringLiteral("20240402"));  // today
        EXPECT_EQ(l[i].campo(207, 214), QStringLiteral("20240402"));
    }
    // Type "B": the supplier's number twice, then its name, "19" and "A".
    EXPECT_EQ(l[0].campo(35, 45), QStringLiteral("00890123456"));
    EXPECT_EQ(l[0].campo(105, 115), QStringLiteral("00890123456"));
    EXPECT_EQ(l[0].campo(116, 148), QStringLiteral("PROVEEDOR DE PRUEBA           19A"));
    // Type "C": "RM"/"IR", the order number, the document, the dates.
    EXPECT_EQ(l[6].campo(35, 45), QStringLiteral("RM12    0 0"));
    EXPECT_EQ(l[7].campo(35, 45), QStringLiteral("IR12    010"));
    EXPECT_EQ(l[6].campo(105, 130), QStringLiteral("Cuenta Flete  IR    000001"));  // cut to 26
    EXPECT_EQ(l[7].campo(131, 154), QStringLiteral("202403152024041420240315"));
    EXPECT_EQ(l[6].campo(217, 241).trimmed(), QStringLiteral(".         12"));
    EXPECT_EQ(l[7].campo(217, 226).trimmed(), QStringLiteral("IR"));
    EXPECT_EQ(l[7].campo(242, 256).toLongLong(), 110670000);
    cuadra();
    comparaReferencia("alw01_ejemplo.txt");
}

// Two account rows of one reception: the freight and other costs enter the
// inventory once, spread by value; the closing records take the last row's.
TEST_F(ComprobanteIRTest, OrdenDeDosFilasRepartePorValor) {
    orden(20, "890.123.456-7");
    recepcion(
        {.numero = 20, .factura = "F-1", .llegada = "2024-03-05 08:00:00", .fletePro = 6000, .otros = 1000});
    linea(20, "F-1", 0, "A", 1, 100000);
    linea(20, "F-1", 1, "B", 2, 100000);
    procesa();
    const QList<Linea> l = lineas();
    ASSERT_GE(l.size(), 3);
    EXPECT_EQ(l[0].cuenta(), QStringLiteral("14050101"));
    EXPECT_EQ(l[1].cuenta(), QStringLiteral("14050202"));
    // 7,000 over 100,000 and 200,000: 2,333.33 and the rest 4,666.67.
    EXPECT_EQ(l[0].centavos(), 10233333);
    EXPECT_EQ(l[1].centavos(), 20466667);
    // VAT 48,000 plus the freight's 960; its base is the last row's value.
    EXPECT_EQ(l[2].centavos(), 4896000);
    EXPECT_EQ(l[2].base(), 20000000);
    cuadra();
    comparaReferencia("alw01_dos_filas.txt");
}

// Two receptions of one order in the month, one of them on two accounts:
// each reception's freight counts once.
TEST_F(ComprobanteIRTest, DosRecepcionesDeUnaOrden) {
    orden(30, "890.123.456-7");
    recepcion({.numero = 30, .factura = "F-1", .llegada = "2024-03-05 08:00:00", .fletePro = 10000});
    linea(30, "F-1", 0, "A", 1, 50000);
    linea(30, "F-1", 1, "B", 1, 50000);
    recepcion({.numero = 30,
               .factura = "F-2",
               .llegada = "2024-03-25 08:00:00",
               .fletePro = 15000,
               .fleteTer = 2000,
               .tercero = "800.200.300-1"});
    linea(30, "F-2", 0, "A", 2, 100000);
    procesa();
    const QList<Linea> l = lineas();
    qint64 inventario = 0;
    for (const Linea& x : l)
        if (x.descripcion().startsWith(QLatin1String("Cargue"))) inventario += x.centavos();
    EXPECT_EQ(inventario, (300000 + 25000 + 2000) * 100);
    // The freight withheld is on the supplier's 25,000.
    bool flete = false;
    for (const Linea& x : l)
        if (x.cuenta() == QLatin1String("23652502")) {
            flete = true;
            EXPECT_EQ(x.centavos(), 25000);
        }
    EXPECT_TRUE(flete);
    // The closing records carry the last row's date: the second reception's.
    EXPECT_EQ(l.last().campo(1, 6), QStringLiteral("030325"));
    cuadra();
    comparaReferencia("alw01_dos_recepciones.txt");
}

// The third party's freight on the first of two receptions: its record
// carries the account of that third party, though the order's last
// reception names none.
TEST_F(ComprobanteIRTest, FleteDeTerceroEnLaPrimeraDeDosRecepciones) {
    orden(31, "890.123.456-7");
    recepcion({.numero = 31,
               .factura = "F-1",
               .llegada = "2024-03-05 08:00:00",
               .fleteTer = 30000,
               .tercero = "800.200.300-1"});
    linea(31, "F-1", 0, "A", 1, 50000);
    recepcion({.numero = 31, .factura = "F-2", .llegada = "2024-03-25 08:00:00"});
    linea(31, "F-2", 0, "B", 1, 40000);
    procesa();
    QList<Linea> fletes;
    for (const Linea& x : lineas())
        if (x.descripcion().startsWith(QLatin1String("Cuenta Flete"))) fletes << x;
    ASSERT_EQ(fletes.size(), 1);
    const Linea& f = fletes.first();
    // Positions 15-24 the carrier's account, 25-34 the supplier's nine
    // digits and a blank, the description, a credit of 30,000.00.
    EXPECT_EQ(f.campo(15, 24), QStringLiteral("22050505  "));
    EXPECT_EQ(f.campo6(), QStringLiteral("890123456 "));
    EXPECT_EQ(f.descripcion(), QStringLiteral("Cuenta Flete  IR    0000031"));
    EXPECT_EQ(f.dc(), QStringLiteral("C"));
    EXPECT_EQ(f.centavos(), 3000000);
    cuadra();
}

// Freight above 20,000 withholds one per cent, the comparison strict, on the
// supplier's freight or else the third party's; not for a self-withholder.
TEST_F(ComprobanteIRTest, RetencionDeFleteEstricta) {
    proveedor("900", "C", "05", 0, 1, 0, 0, "22050909");  // withholds for itself
    const struct {
        int numero;
        const char* nit;
        double fletePro, fleteTer;
        qint64 retencion;  // cents; -1: no record
    } casos[] = {
        {41, "890.123.456-7", 20000, 0, -1},
        {42, "890.123.456-7", 20001, 0, 20000},
        {43, "890.123.456-7", 0, 20001, 20000},
        {44, "890.123.456-7", 30000, 50000, 30000},
        {45, "900", 30000, 0, -1},
    };
    for (const auto& k : casos) {
        orden(k.numero, k.nit);
        recepcion({.numero = k.numero,
                   .factura = "F",
                   .llegada = "2024-03-10 08:00:00",
                   .fletePro = k.fletePro,
                   .fleteTer = k.fleteTer,
                   .tercero = k.fleteTer > 0 ? "800.200.300-1" : nullptr});
        linea(k.numero, "F", 0, "A", 1, 200000);
    }
    procesa();
    const QList<Linea> l = lineas();
    for (const auto& k : casos) {
        const QString n = QString::number(k.numero).rightJustified(7, QLatin1Char('0'));
        qint64 visto = -1;
        for (const Linea& x : l)
            if (x.orden() == n && x.cuenta() == QLatin1String("23652502")) visto = x.centavos();
        EXPECT_EQ(visto, k.retencion) << k.numero;
    }
    cuadra();
    comparaReferencia("alw01_fletes.txt");
}

// Which withholdings a supplier gets: regime, large taxpayers (the
// supplier, the company), self-withholding, city, minimum base, rate 75.
TEST_F(ComprobanteIRTest, RetencionesSegunElProveedor) {
    const struct {
        const char* nit;
        const char* regimen;
        const char* ciudad;
        int autoRet, gran;
        double reteIva;
        double valor;
        bool companiaGrande;
        const char* registros;  // the withholding records written, by kind: I, A (ICA), F (income)
        const char* codigoIva;
    } casos[] = {
        {"1001", "S", "01", 0, 0, 15, 200000, false, "IAF", "RQ"},
        {"1002", "S", "01", 0, 0, 75, 200000, false, "IAF", "RU"},
        {"1003", "C", "01", 0, 0, 15, 200000, false, "F", ""},
        {"1004", "C", "01", 0, 0, 15, 200000, true, "IAF", "RQ"},
        {"1005", "S", "02", 0, 0, 15, 200000, false, "IF", "RQ"},
        {"1006", "S", "01", 0, 1, 15, 200000, false, "F", ""},
        {"1007", "S", "01", 1, 0, 15, 200000, false, "IA", "RQ"},
        {"1008", "s", "01", 0, 0, 15, 200000, false, "F", ""},  // the regime compares exactly
        {"1009", "S", "01", 0, 0, 15, 100000, false, "A", ""},  // a base equal to the minimum
    };
    int numero = 50;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nit);
        proveedor(k.nit, k.regimen, k.ciudad, 5, k.autoRet, k.gran, k.reteIva, "22059999");
        orden(numero, k.nit);
        recepcion({.numero = numero, .factura = "F", .llegada = "2024-03-10 08:00:00"});
        linea(numero, "F", 0, "A", 1, k.valor, "I0");
        db().ejecuta(QStringLiteral("UPDATE Parametros SET EsGranContribuyente = ?"),
                     {k.companiaGrande ? 1 : 0});
        procesa();
        QString vistos, codigo;
        for (const Linea& x : lineas()) {
            if (x.cuenta() == QLatin1String("23670101")) {
                vistos += QLatin1Char('I');
                codigo = x.impuesto();
                EXPECT_EQ(x.centavos(), 0);  // no VAT: a record of 0
            }
            if (x.cuenta() == QLatin1String("23680202")) vistos += QLatin1Char('A');
            if (x.cuenta() == QLatin1String("23654001")) vistos += QLatin1Char('F');
            EXPECT_NE(x.cuenta(), QStringLiteral("24080199"));  // no VAT record without VAT
        }
        EXPECT_EQ(vistos, QString::fromLatin1(k.registros));
        EXPECT_EQ(codigo, QString::fromLatin1(k.codigoIva));
        cuadra();
        db().ejecuta(QStringLiteral("UPDATE Recepciones SET Estado = 'AN' WHERE NumeroDoc = ?"), {numero});
        ++numero;
    }
}

// The combinations in one file, against its reference.
TEST_F(ComprobanteIRTest, CombinacionesEnUnArchivo) {
    proveedor("1002", "S", "01", 5, 0, 0, 75, "22050202");
    proveedor("1006", "S", "01", 5, 0, 1, 15, "22050606");
    proveedor("1007", "S", "01", 5, 1, 0, 15, "22050707");
    int numero = 60;
    for (const char* nit : {"1002", "1006", "1007"}) {
        orden(numero, nit);
        recepcion({.numero = numero, .factura = "F", .llegada = "2024-03-10 08:00:00", .fletePro = 1000});
        linea(numero, "F", 0, "A", 3, 100000);
        ++numero;
    }
    procesa();
    cuadra();
    comparaReferencia("alw01_combinaciones.txt");
}

// A month without receptions: both messages, the old file as it was, no flag.
TEST_F(ComprobanteIRTest, MesVacioDejaElArchivo) {
    ordenEjemplo();
    {
        QFile f(ComprobanteIR::Archivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior\r\n");
    }
    procesa(QDate(2024, 2, 10), true);
    EXPECT_EQ(mensajes.textos(), (QStringList{kVacio, kTerminado}));
    EXPECT_EQ(bytes(), QByteArray("anterior\r\n"));
    EXPECT_EQ(procesadas(), 0);
}

// Only the month and year of the date count.
TEST_F(ComprobanteIRTest, ElMesSeEligePorLaFecha) {
    ordenEjemplo(12, "2024-03-01 00:00:00");
    ordenEjemplo(13, "2024-03-31 23:59:59");
    ordenEjemplo(14, "2024-04-01 00:00:00");
    ordenEjemplo(15, "2023-03-15 00:00:00");
    procesa(QDate(2024, 3, 2));
    QSet<QString> ordenes;
    for (const Linea& l : lineas()) ordenes << l.orden();
    EXPECT_EQ(ordenes, (QSet<QString>{QStringLiteral("0000012"), QStringLiteral("0000013")}));
}

// "Cerrar Documentos" marks the receptions the file holds and the orders left
// with nothing to take; a processed reception leaves the view.
TEST_F(ComprobanteIRTest, CerrarMarcaLoEscrito) {
    ordenEjemplo(12);
    // Order 70: one reception in March, one in April.
    orden(70, "890.123.456-7");
    recepcion({.numero = 70, .factura = "M", .llegada = "2024-03-20 08:00:00"});
    linea(70, "M", 0, "A", 1, 5000);
    recepcion({.numero = 70, .factura = "A", .llegada = "2024-04-20 08:00:00"});
    linea(70, "A", 0, "A", 1, 5000);
    // Order 71: received in March, not posted.
    orden(71, "890.123.456-7");
    recepcion({.numero = 71, .factura = "R", .llegada = "2024-03-20 08:00:00", .estado = "RE"});
    linea(71, "R", 0, "A", 1, 5000);
    procesa(QDate(2024, 3, 31), true);
    EXPECT_EQ(mensajes.textos(), QStringList{kTerminado});
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT NumeroDoc, Factura, ProcesadoIR FROM Recepciones"
                                         " ORDER BY NumeroDoc, Factura")),
              QStringLiteral("12|F-100|1\n70|A|0\n70|M|1\n71|R|0\n"));
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT NumeroDoc, ProcesadoIR FROM Compras ORDER BY NumeroDoc")),
              QStringLiteral("12|1\n70|0\n71|0\n"));
    // The next run of March finds nothing; April's takes the rest.
    const QByteArray marzo = bytes();
    procesa(QDate(2024, 3, 31), true);
    EXPECT_EQ(mensajes.textos(), (QStringList{kVacio, kTerminado}));
    EXPECT_EQ(bytes(), marzo);
    procesa(QDate(2024, 4, 1), true);
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT NumeroDoc, ProcesadoIR FROM Compras ORDER BY NumeroDoc")),
              QStringLiteral("12|1\n70|1\n71|0\n"));
}

// Without the box ticked the run can be repeated and gives the same file.
TEST_F(ComprobanteIRTest, SinCerrarSeRepiteIgual) {
    ordenEjemplo();
    procesa();
    const QByteArray primero = bytes();
    procesa();
    EXPECT_EQ(bytes(), primero);
    EXPECT_EQ(procesadas(), 0);
}

// A record that cannot be written fails the run naming order and field: the
// old file stays, nothing is marked.
TEST_F(ComprobanteIRTest, FallaEnUnRegistroNoEscribeNiMarca) {
    ordenEjemplo(12);
    proveedor("ABC-1", "S", "01", 0, 0, 0, 15, "22050000");
    orden(90, "ABC-1");
    recepcion({.numero = 90, .factura = "F", .llegada = "2024-03-10 08:00:00"});
    linea(90, "F", 0, "A", 1, 1000);
    {
        QFile f(ComprobanteIR::Archivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior\r\n");
    }
    procesa(QDate(2024, 3, 1), true);
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_TRUE(mensajes.ultimo().contains(QLatin1String("Orden 90")));
    EXPECT_TRUE(mensajes.ultimo().contains(QLatin1String("campo 24")));
    EXPECT_EQ(bytes(), QByteArray("anterior\r\n"));
    EXPECT_EQ(procesadas(), 0);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Compras WHERE ProcesadoIR = 1")).toInt(), 0);
}

// An amount too wide for its field fails the same way.
TEST_F(ComprobanteIRTest, MontoQueNoCabe) {
    orden(91, "890.123.456-7");
    recepcion({.numero = 91, .factura = "F", .llegada = "2024-03-10 08:00:00"});
    linea(91, "F", 0, "A", 1, 1e13);
    procesa(QDate(2024, 3, 1), true);
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().contains(QLatin1String("Orden 91")));
    EXPECT_TRUE(mensajes.ultimo().contains(QLatin1String("Campo 9")));
    EXPECT_FALSE(QFile::exists(ComprobanteIR::Archivo()));
    EXPECT_EQ(procesadas(), 0);
}

// A file that cannot be written undoes the marks.
TEST_F(ComprobanteIRTest, ArchivoQueNoSeEscribeDeshaceLasMarcas) {
    ordenEjemplo();
    ASSERT_TRUE(QDir().mkpath(ComprobanteIR::Archivo()));  // a folder in the file's place
    procesa(QDate(2024, 3, 1), true);
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_TRUE(mensajes.ultimo().contains(QLatin1String("ALW01.TXT")));
    EXPECT_EQ(procesadas(), 0);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Compras WHERE ProcesadoIR = 1")).toInt(), 0);
}

// A profile without the voucher's right writes nothing.
TEST_F(ComprobanteIRTest, SinDerechoNoProcesa) {
    ordenEjemplo();
    Documentos(db()).Perfil(QStringLiteral("P1"), {QStringLiteral("Frm042")});
    Documentos(db()).Usuario(QStringLiteral("u1"), QStringLiteral("P1"));
    EntraComo(QStringLiteral("u1"));
    procesa(QDate(2024, 3, 1), true);
    EXPECT_EQ(mensajes.cuenta(), 1);
    EXPECT_FALSE(QFile::exists(ComprobanteIR::Archivo()));
    EXPECT_EQ(procesadas(), 0);
}

// Two workstations closing the same month at once: the receptions go into
// one file only; the other run writes nothing and says why, as a serial
// replay (the second run then finds nothing to take).
TEST_F(ComprobanteIRTest, DosEstacionesCierranElMismoMes) {
    if (!EnPostgres()) GTEST_SKIP() << "one writer at a time on SQLite";
    ordenEjemplo();
    const QString archivoA = carpeta() + QStringLiteral("/a.txt");
    const QString archivoB = carpeta() + QStringLiteral("/b.txt");
    auto lado = [](const QString& archivo) {
        return [archivo](Db& d) {
            try {
                ComprobanteIRStore(d).Procesa(QDate(2024, 3, 1), archivo, true);
            } catch (const ErrorInterfaz& e) {
                throw DbError(e.texto);
            }
        };
    };
    Concurrencia c(2, db());
    DosOrdenes(
        c, {QStringLiteral("A"), lado(archivoA)}, {QStringLiteral("B"), lado(archivoB)},
        Aislamiento::LecturaConfirmada,
        [&] {
            db().ejecuta(QStringLiteral("UPDATE Recepciones SET ProcesadoIR = 0"));
            db().ejecuta(QStringLiteral("UPDATE Compras SET ProcesadoIR = 0"));
            QFile::remove(archivoA);
            QFile::remove(archivoB);
        },
        [&](const Orden& o) {
            SCOPED_TRACE(o.nombre().toStdString());
            EXPECT_EQ(procesadas(), 1);
            EXPECT_EQ(
                db().valor(QStringLiteral("SELECT ProcesadoIR FROM Compras WHERE NumeroDoc = 12")).toInt(),
                1);
            EXPECT_TRUE(QFile::exists(o.aPrimero ? archivoA : archivoB));
            EXPECT_FALSE(QFile::exists(o.aPrimero ? archivoB : archivoA));
            EXPECT_TRUE((o.aPrimero ? o.errorA : o.errorB).isEmpty());
            EXPECT_TRUE((o.aPrimero ? o.errorB : o.errorA).contains(QLatin1String("ya fue procesada")));
        });
}

}  // namespace
