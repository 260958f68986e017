// The legacy loader against a small older database: the verification passes
// and their lists, the confirmation, the three loads with their formulas and
// notices, and what a failure leaves (nothing).

#include <gtest/gtest.h>

#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "AyudaIR.h"
#include "reception/CargaCompras.h"
#include "reception/CargaComprasStore.h"

using namespace korva;
using namespace korva::prueba;

namespace {

const QString kConfirma = QStringLiteral("Proceso de Verifiacion Terminado \r\nConfirme Continuacion");
const QString kTerminado = QStringLiteral("Proceso Terminado");

class CargaComprasTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        FijaAhora(F("2024-05-06 07:00:00"));
        fuente_ = carpeta() + QStringLiteral("/anterior.db");
        {
            auto f = Db::abrirSQLiteTalCual(fuente_, true);
            f->ejecuta(
                QStringLiteral("CREATE TABLE Compras (Numero INTEGER, Proveedor TEXT, Fecha TEXT,"
                               " Codigo TEXT, Cantidad REAL, Valor REAL)"));
            f->ejecuta(
                QStringLiteral("CREATE TABLE Salidas (Numero INTEGER, Fecha TEXT, Destino TEXT, Codigo TEXT,"
                               " Cantidad REAL)"));
            fuenteDb_ = std::move(f);
        }
        EscribeSetup(QStringLiteral("[BASEANTERIOR]\r\nanterior.db\r\n"));
        Documentos d(db());
        d.Bodega(QStringLiteral("01"));
        d.Bodega(QStringLiteral("02"));
        for (const char* i : {"A", "B", "C"}) d.Item(QString::fromLatin1(i));
        fila("A", "01", 10, 5);
        fila("B", "01", 0, 0);
        fila("C", "02", 4, 1);  // only outside "01"
        d.Destino(QStringLiteral("D1"));
        db().ejecuta(QStringLiteral("INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('N1', 'UNO')"));
    }
    void TearDown() override {
        fuenteDb_.reset();
        FijaAhora({});
        PruebaBD::TearDown();
    }
    void fila(const char* item, const char* bodega, double e, double p) {
        db().ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega, Existencia, ValorPromedio)"
                                    " VALUES (?, ?, ?, ?)"),
                     {QString::fromLatin1(item), QString::fromLatin1(bodega), e, p});
    }
    void compra(int numero, const char* nit, const char* codigo, double cantidad, double valor) {
        fuenteDb_->ejecuta(
            QStringLiteral("INSERT INTO Compras VALUES (?, ?, '2019-02-03 00:00:00', ?, ?, ?)"),
            {numero, QString::fromLatin1(nit), QString::fromLatin1(codigo), cantidad, valor});
    }
    void salida(int numero, const char* destino, const char* codigo, double cantidad) {
        fuenteDb_->ejecuta(QStringLiteral("INSERT INTO Salidas VALUES (?, '2019-03-04 00:00:00', ?, ?, ?)"),
                           {numero, QString::fromLatin1(destino), QString::fromLatin1(codigo), cantidad});
    }
    QString existencia(const char* item) {
        return Filas(db(), QStringLiteral("SELECT Existencia, ValorPromedio FROM Existencias"
                                          " WHERE CodigoItem = '%1' AND Bodega = '01'")
                               .arg(QString::fromLatin1(item)))
            .trimmed();
    }
    // One figure of the item's row in "01", as stored.
    double cifra(const char* columna, const char* item) {
        return db()
            .valor(QStringLiteral("SELECT %1 FROM Existencias WHERE CodigoItem = ? AND Bodega = '01'")
                       .arg(QString::fromLatin1(columna)),
                   {QString::fromLatin1(item)})
            .toDouble();
    }
    static QString lista(QTreeWidget* l) {
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            out << l->topLevelItem(i)->text(0) + QLatin1Char(':') + l->topLevelItem(i)->text(1);
        return out.join(QLatin1Char(' '));
    }
    QString fuente_;
    std::unique_ptr<Db> fuenteDb_;
};

TEST_F(CargaComprasTest, AbreConSusControles) {
    CargaCompras w;
    Conductor c(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(c.texto(QStringLiteral("Command1")), QStringLiteral("Carga Compras"));
    EXPECT_EQ(c.texto(QStringLiteral("Command4")), QStringLiteral("Salidas"));
    EXPECT_EQ(c.texto(QStringLiteral("Command3")), QStringLiteral("Carga Ajustes"));
    EXPECT_EQ(c.texto(QStringLiteral("Command2")), QStringLiteral("Salida"));
    EXPECT_EQ(w.ListView1->headerItem()->text(0), QStringLiteral("Numero"));
    EXPECT_EQ(w.ListView1->headerItem()->text(1), QStringLiteral("Codigo"));
    EXPECT_EQ(w.ListView2->headerItem()->text(1), QStringLiteral("Nit"));
    EXPECT_EQ(mensajes.cuenta(), 0);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command2")));
    EXPECT_FALSE(w.isVisible());
}

// A source that cannot be opened is named, and no load can start.
TEST_F(CargaComprasTest, FuenteQueNoAbre) {
    const struct {
        const char* setup;
        const char* nombra;
    } casos[] = {
        {"[BASEANTERIOR]\r\nno-esta.db\r\n", "no-esta.db"},
        {"[SERVER]\r\nSQLITE\r\n", "base de datos anterior"},
        {"[BASEANTERIOR]\r\nKORVA.TXT\r\n", "KORVA.TXT"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.setup);
        EscribeSetup(QString::fromLatin1(k.setup));
        mensajes.limpia();
        CargaCompras w;
        Conductor c(&w);
        ASSERT_EQ(mensajes.cuenta(), 1);
        EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
        EXPECT_TRUE(mensajes.ultimo().contains(QLatin1String(k.nombra))) << mensajes.ultimo().toStdString();
        // Where the source is named: the section and the settings file.
        EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("[BASEANTERIOR]")))
            << mensajes.ultimo().toStdString();
        EXPECT_TRUE(mensajes.ultimo().contains(QDir(carpeta()).filePath(QStringLiteral("KORVA.TXT"))))
            << mensajes.ultimo().toStdString();
        for (const char* b : {"Command1", "Command4", "Command3"})
            EXPECT_FALSE(c.habilitado(QString::fromLatin1(b)));
        EXPECT_TRUE(c.habilitado(QStringLiteral("Command2")));
    }
}

// Codes not found stop the load before anything is written; each pass reads
// from the first row and numbers its entries on from the earlier ones.
TEST_F(CargaComprasTest, VerificacionListaLoQueFalta) {
    compra(1, "N1", "A", 1, 1);
    compra(1, "NX", "ZZ", 1, 1);
    CargaCompras w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(mensajes.cuenta(), 0);
    EXPECT_EQ(lista(w.ListView1), QStringLiteral("1:ZZ"));
    EXPECT_EQ(lista(w.ListView2), QStringLiteral("1:NX"));
    EXPECT_EQ(w.oP1->maximum(), 3);
    EXPECT_EQ(w.oP1->value(), 2);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command1")));  // checks every row again
    EXPECT_EQ(lista(w.ListView1), QStringLiteral("1:ZZ 2:ZZ"));
    salida(5, "DX", "A", 1);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command4")));
    EXPECT_EQ(lista(w.ListView2), QStringLiteral("1:NX 2:NX 3:DX"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Compras")).toInt(), 0);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM MovimientoEncabezado")).toInt(), 0);
}

// A source row whose code holds a control character or is longer than its
// column, or whose quantity or value is no finite number, is named by table,
// row and field after the verification pass, and nothing of that load is
// written. The pass still lists every code the system lacks (a refused code
// is named by its refusal, not looked up); a negative figure is no refusal.
TEST_F(CargaComprasTest, FilasConCamposRechazadosNoCarganNada) {
    const struct {
        const char* nombre;
        const char* boton;
        QString fila;  // source rows, in SQL
        QString problema;
        const char* lista1;  // items not found
        const char* lista2;  // suppliers or destinations not found
    } casos[] = {
        {"valor infinito, y un codigo que falta en una fila con negativos", "Command1",
         QStringLiteral("INSERT INTO Compras VALUES (1, 'N1', '2019-02-03', 'A', 1, 1e999), "
                        "(1, 'NX', '2019-02-03', 'ZZ', -2, -3)"),
         QStringLiteral("Compras, fila 1, Valor: valor no valido \"inf\""), "1:ZZ", "1:NX"},
        {"cantidad que no es un numero, de un proveedor que falta", "Command1",
         QStringLiteral("INSERT INTO Compras VALUES (1, 'NX', '2019-02-03', 'A', 'dos', 1)"),
         QStringLiteral("Compras, fila 1, Cantidad: valor no valido \"dos\""), "", "1:NX"},
        {"un signo sin cifras", "Command1",
         QStringLiteral("INSERT INTO Compras VALUES (1, 'N1', '2019-02-03', 'A', 1, '-')"),
         QStringLiteral("Compras, fila 1, Valor: valor no valido \"-\""), "", ""},
        {"cantidad vacia", "Command1",
         QStringLiteral("INSERT INTO Compras VALUES (1, 'N1', '2019-02-03', 'A', NULL, 1)"),
         QStringLiteral("Compras, fila 1, Cantidad: valor no valido \"\""), "", ""},
        {"codigo con un NUL en la segunda fila", "Command1",
         QStringLiteral("INSERT INTO Compras VALUES (1, 'N1', '2019-02-03', 'A', 1, 1), "
                        "(1, 'NX', '2019-02-03', 'A' || char(0) || '1', 1, 1)"),
         QStringLiteral("Compras, fila 2, Codigo: codigo con caracteres de control \"A?1\""), "", "1:NX"},
        {"proveedor de 16 caracteres", "Command1",
         QStringLiteral("INSERT INTO Compras VALUES (1, '1234567890123456', '2019-02-03', 'A', 1, 1), "
                        "(2, 'N1', '2019-02-03', 'ZZ', 1, 1)"),
         QStringLiteral("Compras, fila 1, Proveedor: codigo de mas de 15 caracteres \"1234567890123456\""),
         "1:ZZ", ""},
        {"salida con texto tras la cifra", "Command4",
         QStringLiteral("INSERT INTO Salidas VALUES (9, '2019-03-04', 'D1', 'A', '-1x'), "
                        "(9, '2019-03-04', 'DX', 'ZZ', -1)"),
         QStringLiteral("Salidas, fila 1, Cantidad: valor no valido \"-1x\""), "1:ZZ", "1:DX"},
        // Beyond what the stock and value columns print, whatever its sign:
        // the next sum a report made of it would overflow.
        {"cantidad de 1e300", "Command1",
         QStringLiteral("INSERT INTO Compras VALUES (1, 'N1', '2019-02-03', 'A', 1e300, 1)"),
         QStringLiteral("Compras, fila 1, Cantidad: valor demasiado grande \"1e+300\""), "", ""},
        {"valor de -1e300 en la segunda fila", "Command1",
         QStringLiteral("INSERT INTO Compras VALUES (1, 'N1', '2019-02-03', 'A', 1, 1), "
                        "(2, 'N1', '2019-02-03', 'B', 1, -1e300)"),
         QStringLiteral("Compras, fila 2, Valor: valor demasiado grande \"-1e+300\""), "", ""},
        {"valor de 1e15, el primero que no se imprime, escrito con sus dieciseis cifras", "Command1",
         QStringLiteral("INSERT INTO Compras VALUES (1, 'N1', '2019-02-03', 'A', 1, '1000000000000000')"),
         QStringLiteral("Compras, fila 1, Valor: valor demasiado grande \"1e+15\""), "", ""},
        {"salida de -1e15", "Command4",
         QStringLiteral("INSERT INTO Salidas VALUES (9, '2019-03-04', 'D1', 'A', -1e15)"),
         QStringLiteral("Salidas, fila 1, Cantidad: valor demasiado grande \"-1e+15\""), "", ""},
        {"destino de 11 caracteres", "Command4",
         QStringLiteral("INSERT INTO Salidas VALUES (9, '2019-03-04', 'D1234567890', 'A', 1)"),
         QStringLiteral("Salidas, fila 1, Destino: codigo de mas de 10 caracteres \"D1234567890\""), "", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        fuenteDb_->ejecuta(QStringLiteral("DELETE FROM Compras"));
        fuenteDb_->ejecuta(QStringLiteral("DELETE FROM Salidas"));
        fuenteDb_->ejecuta(k.fila);
        mensajes.limpia();
        CargaCompras w;
        Conductor c(&w);
        EXPECT_TRUE(c.pulsa(QString::fromLatin1(k.boton)));
        ASSERT_EQ(mensajes.cuenta(), 1) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
        EXPECT_EQ(mensajes.ultimo(),
                  QStringLiteral("No se cargo la tabla %1 de la base de datos anterior, Verifique:\n%2")
                      .arg(k.problema.section(QLatin1Char(','), 0, 0), k.problema))
            << mensajes.ultimo().toStdString();
        EXPECT_EQ(lista(w.ListView1), QString::fromLatin1(k.lista1));
        EXPECT_EQ(lista(w.ListView2), QString::fromLatin1(k.lista2));
        EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Compras")).toInt(), 0);
        EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM MovimientoEncabezado")).toInt(), 0);
        EXPECT_EQ(existencia("A"), QStringLiteral("10|5"));
    }
}

// Negative quantities and values (returns, credits) pass the verification
// pass; a code the system lacks still stops the load, silently, with the
// lists showing what is missing.
TEST_F(CargaComprasTest, NegativosConUnCodigoQueFalta) {
    const struct {
        const char* boton;
        QString filas;
        const char* lista1;
        const char* lista2;
    } casos[] = {
        {"Command1",
         QStringLiteral("INSERT INTO Compras VALUES (1, 'N1', '2019-02-03', 'A', -4, 5),"
                        " (1, 'N1', '2019-02-03', 'B', 2, -3), (2, 'N1', '2019-02-03', 'ZZ', -1, -1)"),
         "1:ZZ", ""},
        {"Command4",
         QStringLiteral("INSERT INTO Salidas VALUES (9, '2019-03-04', 'D1', 'A', -3),"
                        " (9, '2019-03-04', 'DX', 'ZZ', -1)"),
         "1:ZZ", "1:DX"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.boton);
        fuenteDb_->ejecuta(QStringLiteral("DELETE FROM Compras"));
        fuenteDb_->ejecuta(QStringLiteral("DELETE FROM Salidas"));
        fuenteDb_->ejecuta(k.filas);
        mensajes.limpia();
        CargaCompras w;
        Conductor c(&w);
        EXPECT_TRUE(c.pulsa(QString::fromLatin1(k.boton)));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(lista(w.ListView1), QString::fromLatin1(k.lista1));
        EXPECT_EQ(lista(w.ListView2), QString::fromLatin1(k.lista2));
        EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Compras")).toInt(), 0);
        EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM MovimientoEncabezado")).toInt(), 0);
        EXPECT_EQ(existencia("A"), QStringLiteral("10|5"));
        EXPECT_EQ(existencia("B"), QStringLiteral("0|0"));
    }
}

// The order load: one order per run of rows, the average value moved line by
// line, an item without a row in "01" noticed and its line kept.
TEST_F(CargaComprasTest, CargaCompras) {
    compra(700, "N1", "A", 10, 15);  // (10 x 5 + 10 x 15) / 20 = 10
    compra(700, "N1", "C", 2, 3);    // only in "02": noticed
    compra(701, "N1", "B", 4, 7);    // from 0: 7
    compra(700, "N1", "A", 5, 40);   // a number again after another: a second order
    CargaCompras w;
    Conductor c(&w);
    mensajes.responde(QMessageBox::No);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(mensajes.textos(), QStringList{kConfirma});
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Borrado de Registro"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Compras")).toInt(), 0);
    mensajes.limpia();
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(mensajes.textos(),
              (QStringList{kConfirma, QStringLiteral(" Nolocalizo el codigo ==>C"), kTerminado}));
    EXPECT_EQ(existencia("A"), QStringLiteral("25|16"));  // (20 x 10 + 5 x 40) / 25
    EXPECT_EQ(existencia("B"), QStringLiteral("4|7"));
    EXPECT_EQ(Filas(db(), QStringLiteral(
                              "SELECT Existencia, ValorPromedio FROM Existencias WHERE CodigoItem = 'C'")),
              QStringLiteral("4|1\n"));
    EXPECT_EQ(
        Filas(db(),
              QStringLiteral("SELECT Proveedor, Destino, Estado, Compranacional, ProcesadoIR, Cotizacion,"
                             " Factura, FormaPago, DocumentoAnterior, TipoCompra, Usuario, Autorizo,"
                             " FechaLlegada, HoraUsuario FROM Compras ORDER BY NumeroDoc")),
        QStringLiteral(
            "N1|023|AC|1|0|ND|ND|CREDITO|700|NORMAL|admin|admin|2019-02-03 00:00:00|2024-05-06 07:00:00\n"
            "N1|023|AC|1|0|ND|ND|CREDITO|701|NORMAL|admin|admin|2019-02-03 00:00:00|2024-05-06 07:00:00\n"
            "N1|023|AC|1|0|ND|ND|CREDITO|700|NORMAL|admin|admin|2019-02-03 00:00:00|2024-05-06 07:00:00\n"));
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT d.IdxId, d.CodigoItem, d.Bodega, d.Requisicion, d.CantidadPedida,"
                                   " d.CantidadRecibida, d.CodigoIva, d.Valor, d.Estado FROM ComprasDetalle d"
                                   " ORDER BY d.NumeroDoc, d.IdxId")),
        QStringLiteral("0|A|01|3|10|10|03|15|AC\n1|C|01|3|2|2|03|3|AC\n0|B|01|3|4|4|03|7|AC\n"
                       "0|A|01|3|5|5|03|40|AC\n"));
    // The numbers the engine gave hold the lines.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM ComprasDetalle d WHERE NOT EXISTS"
                                        " (SELECT 1 FROM Compras WHERE Compras.NumeroDoc = d.NumeroDoc)"))
                  .toInt(),
              0);
}

// The issue load: stock only goes down; an item without a row in "01"
// writes no line and uses up its number; stock below zero is listed.
TEST_F(CargaComprasTest, CargaSalidas) {
    salida(9, "D1", "A", 4);
    salida(9, "D1", "C", 1);  // only in "02"
    salida(9, "D1", "B", 2);  // 0 - 2: listed, written
    CargaCompras w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command4")));
    EXPECT_EQ(mensajes.textos(),
              (QStringList{kConfirma, QStringLiteral(" Nolocalizo el codigo ==> C"), kTerminado}));
    EXPECT_EQ(lista(w.ListView2), QStringLiteral("9:B"));
    EXPECT_EQ(existencia("A"), QStringLiteral("6|5"));
    EXPECT_EQ(existencia("B"), QStringLiteral("-2|0"));
    EXPECT_EQ(Filas(db(), QStringLiteral(
                              "SELECT Transaccion, Estado, Destino, DocumentoDos, TipoDocumento, Usuario,"
                              " FechaEntrega, HoraUsuario FROM MovimientoEncabezado")),
              QStringLiteral("VS|AC|D1|9|VS|admin|2019-03-04 00:00:00|2019-03-04 00:00:00\n"));
    EXPECT_EQ(
        Filas(db(), QStringLiteral("SELECT IdxId, CodigoItem, Bodega, Cantidad, CanDespachada, Valor, Serie"
                                   " FROM MovimientoDetalle ORDER BY IdxId")),
        QStringLiteral("0|A|01|4|4|5|\n2|B|01|2|2|0|\n"));
}

// Orders, issues and adjustments move stock and average value with their
// signs: a return takes stock out at its own value, a credit lowers the
// average below zero if it must; a line that leaves no stock leaves an
// average of 0, also when the figures cancel only in decimals (0.1 + 0.2 -
// 0.3), instead of dividing by zero or by the binary residue.
TEST_F(CargaComprasTest, CargaConSignos) {
    Documentos d(db());
    for (const char* i : {"D", "E"}) d.Item(QString::fromLatin1(i));
    fila("D", "01", 8, 3);
    fila("E", "01", 0, 0);
    compra(700, "N1", "A", -4, 8);    // a return above the average: (10 x 5 - 4 x 8) / 6 = 3
    compra(700, "N1", "B", 0.1, 1);   // from 0: 1
    compra(700, "N1", "B", 0.2, 1);   // 0.30000000000000004 | 1
    compra(700, "N1", "B", -0.3, 2);  // (0.3 - 0.6) / 5.5e-17 as doubles; no stock: 0
    compra(701, "N1", "D", -8, 1);    // (24 - 8) / 0: no stock, 0
    compra(701, "N1", "E", 2, -6);    // a credit: (0 - 12) / 2 = -6
    compra(701, "N1", "E", 1, 9);     // (2 x -6 + 9) / 3 = -1
    CargaCompras w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(mensajes.textos(), (QStringList{kConfirma, kTerminado}));
    EXPECT_EQ(lista(w.ListView1) + lista(w.ListView2), QString());
    EXPECT_EQ(existencia("A"), QStringLiteral("6|3"));
    EXPECT_EQ(existencia("B"), QStringLiteral("0|0"));
    EXPECT_EQ(existencia("D"), QStringLiteral("0|0"));
    EXPECT_EQ(existencia("E"), QStringLiteral("3|-1"));
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT d.CodigoItem, d.CantidadPedida, d.CantidadRecibida, d.Valor"
                                         " FROM ComprasDetalle d JOIN Compras c ON c.NumeroDoc = d.NumeroDoc"
                                         " ORDER BY c.NumeroDoc, d.IdxId")),
              QStringLiteral("A|-4|-4|8\nB|0.1|0.1|1\nB|0.2|0.2|1\nB|-0.3|-0.3|2\nD|-8|-8|1\nE|2|2|-6\n"
                             "E|1|1|9\n"));

    // Issues: a negative quantity (a return) brings stock in at the same
    // average; stock that reaches 0, even through a residue, is not below 0.
    db().ejecuta(QStringLiteral("UPDATE Existencias SET Existencia = ?, ValorPromedio = 2"
                                " WHERE CodigoItem = 'B' AND Bodega = '01'"),
                 {0.3});
    salida(9, "D1", "A", -3);         // 6 + 3
    salida(9, "D1", "B", 0.1 + 0.2);  // 0.3 - 0.30000000000000004: 0, not below
    salida(9, "D1", "E", 3);          // 3 - 3 = 0
    salida(9, "D1", "D", 1);          // 0 - 1: listed
    mensajes.limpia();
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command4")));
    EXPECT_EQ(mensajes.textos(), (QStringList{kConfirma, kTerminado}));
    EXPECT_EQ(lista(w.ListView2), QStringLiteral("9:D"));
    EXPECT_EQ(existencia("A"), QStringLiteral("9|3"));
    EXPECT_EQ(existencia("B"), QStringLiteral("0|2"));
    EXPECT_EQ(existencia("E"), QStringLiteral("0|-1"));
    EXPECT_EQ(existencia("D"), QStringLiteral("-1|0"));
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT IdxId, CodigoItem, Cantidad, CanDespachada, Valor"
                                         " FROM MovimientoDetalle ORDER BY IdxId")),
              QStringLiteral("0|A|-3|-3|3\n1|B|0.3|0.3|2\n2|E|3|3|-1\n3|D|1|1|0\n"));

    // Adjustments: "C" with a negative quantity brings stock in, any other
    // type with a negative quantity takes it out.
    Documentos(db()).Ajuste(1, QStringLiteral("AC"), F("2024-01-01 00:00:00"));
    auto ajuste = [&](int idx, const char* tipo, const char* item, double q, double v) {
        db().ejecuta(
            QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad,"
                           " Valor) VALUES (1, ?, ?, ?, '01', ?, ?)"),
            {idx, QString::fromLatin1(tipo), QString::fromLatin1(item), q, v});
    };
    ajuste(0, "C", "A", 9, 7);   // 9 - 9: no stock, 0
    ajuste(1, "D", "D", -2, 4);  // -1 + -2 = -3: (0 - 8) / -3
    ajuste(2, "C", "E", -2, 4);  // 0 - -2 = 2: (0 + 8) / 2 = 4
    mensajes.limpia();
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command3")));
    EXPECT_EQ(mensajes.textos().mid(1), QStringList{kTerminado});
    EXPECT_EQ(existencia("A"), QStringLiteral("0|0"));
    EXPECT_EQ(existencia("D"), QStringLiteral("-3|2.66666666666667"));
    EXPECT_EQ(existencia("E"), QStringLiteral("2|4"));
}

// The largest figures the columns print are taken, with their sign.
TEST_F(CargaComprasTest, LasMayoresCifrasQueSeImprimenSeCargan) {
    compra(1, "N1", "B", 999999999999999, -999999999999999);
    salida(9, "D1", "A", -999999999999999);
    CargaCompras w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(mensajes.textos(), (QStringList{kConfirma, kTerminado}));
    EXPECT_EQ(existencia("B"), QStringLiteral("999999999999999|-999999999999999"));
    mensajes.limpia();
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command4")));
    EXPECT_EQ(mensajes.textos(), (QStringList{kConfirma, kTerminado}));
    EXPECT_EQ(cifra("Existencia", "A"), 1000000000000009.0);
    EXPECT_EQ(cifra("ValorPromedio", "A"), 5);
}

// A line whose figures leave stock or average beyond what a number holds
// (a stored row already out of range: their product overflows) stops the
// load with the item named, and nothing of it stays.
TEST_F(CargaComprasTest, CifrasFueraDeRangoNoDejanNada) {
    db().ejecuta(
        QStringLiteral("UPDATE Existencias SET Existencia = 1e300, ValorPromedio = 1e300"
                       " WHERE CodigoItem = 'A' AND Bodega = '01'"));
    compra(1, "N1", "B", 1, 1);
    compra(2, "N1", "A", 1, 1);
    CargaCompras w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command1")));
    ASSERT_EQ(mensajes.cuenta(), 2) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("El item A de la bodega 01 quedaria con una existencia o un"
                                                " valor promedio fuera de rango, Verifique"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Compras")).toInt(), 0);
    EXPECT_EQ(cifra("Existencia", "A"), 1e300);
    EXPECT_EQ(cifra("ValorPromedio", "A"), 1e300);
    EXPECT_EQ(existencia("B"), QStringLiteral("0|0"));
}

// "Carga Ajustes": every line onto "01", "C" out and anything else in; an
// item without a row noticed; a second run applies everything again.
TEST_F(CargaComprasTest, CargaAjustes) {
    Documentos(db()).Ajuste(1, QStringLiteral("AC"), F("2024-01-01 00:00:00"));
    auto ajuste = [&](int idx, const char* tipo, const char* item, const char* bodega, double q, double v) {
        db().ejecuta(
            QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad,"
                           " Valor) VALUES (1, ?, ?, ?, ?, ?, ?)"),
            {idx, QString::fromLatin1(tipo), QString::fromLatin1(item), QString::fromLatin1(bodega), q, v});
    };
    ajuste(0, "D", "A", "02", 10, 15);  // in, whatever its warehouse: (50 + 150) / 20
    ajuste(1, "C", "A", "01", 5, 20);   // out: (20 x 10 - 5 x 20) / 15
    ajuste(2, "c", "B", "01", 2, 3);    // lower case: in
    ajuste(3, "C", "C", "02", 1, 1);    // no row in "01"
    CargaCompras w;
    Conductor c(&w);
    mensajes.responde(QMessageBox::No);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command3")));
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("Se Cargaran Los Ajustes Al Inventario \r\nConfirme Continuacion")});
    EXPECT_EQ(existencia("A"), QStringLiteral("10|5"));
    mensajes.limpia();
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command3")));
    EXPECT_EQ(mensajes.textos().mid(1),
              (QStringList{QStringLiteral("Error de busqueda, no se localizo el Item para actualizacion C"),
                           kTerminado}));
    EXPECT_EQ(existencia("A"), QStringLiteral("15|6.66666666666667"));
    EXPECT_EQ(existencia("B"), QStringLiteral("2|3"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command3")));
    EXPECT_EQ(existencia("B"), QStringLiteral("4|3"));
}

// The stock and average after one line, signs included; a stock of 0 after
// the line, or one that is 0 but for the binary residue of decimals,
// leaves an average of 0.
TEST_F(CargaComprasTest, PromedioConDivisorCero) {
    const struct {
        double e, p, q, v;
        bool salida;
        double existencia, promedio;
    } casos[] = {
        {10, 5, 10, 15, false, 20, 10},
        {10, 5, 5, 20, true, 5, -10},
        {0, 0, 0, 9, false, 0, 0},
        {5, 2, 5, 1, true, 0, 0},
        {-3, 4, 3, 8, false, 0, 0},
        {10, 5, -4, 8, false, 6, 3},           // a return
        {10, 5, -4, 8, true, 14, 82.0 / 14},   // a "C" line with a negative quantity brings in
        {0, 0, 2, -6, false, 2, -6},           // a credit
        {0.1 + 0.2, 1, -0.3, 2, false, 0, 0},  // 5.5e-17 left by the doubles
        {0.3, 2, 0.1 + 0.2, 7, true, 0, 0},    // -5.5e-17
        {1e6, 2, -999999.9999, 1, false, 1e6 - 999999.9999, (2e6 - 999999.9999) / (1e6 - 999999.9999)},
    };
    for (const auto& k : casos) {
        EXPECT_DOUBLE_EQ(CargaComprasStore::Existencia(k.e, k.q, k.salida), k.existencia)
            << k.e << " " << k.q;
        EXPECT_DOUBLE_EQ(CargaComprasStore::Promedio(k.e, k.p, k.q, k.v, k.salida), k.promedio)
            << k.e << " " << k.q;
    }
}

// A failure inside a load leaves nothing of it.
TEST_F(CargaComprasTest, UnaFallaNoDejaNadaAMedias) {
    compra(1, "N1", "A", 1, 1);
    compra(2, "N1", "B", 1, 1);
    if (EnPostgres()) {
        db().ejecuta(QStringLiteral(
            "CREATE FUNCTION falla_b() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'B bloqueado'; END $$"
            " LANGUAGE plpgsql"));
        db().ejecuta(
            QStringLiteral("CREATE TRIGGER t_falla BEFORE INSERT ON ComprasDetalle FOR EACH ROW"
                           " WHEN (NEW.CodigoItem = 'B') EXECUTE FUNCTION falla_b()"));
    } else {
        db().ejecuta(
            QStringLiteral("CREATE TRIGGER t_falla BEFORE INSERT ON ComprasDetalle WHEN NEW.CodigoItem = 'B'"
                           " BEGIN SELECT RAISE(ABORT, 'B bloqueado'); END"));
    }
    CargaCompras w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command1")));
    ASSERT_EQ(mensajes.cuenta(), 2);
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_TRUE(mensajes.ultimo().contains(QLatin1String("B bloqueado")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Compras")).toInt(), 0);
    EXPECT_EQ(existencia("A"), QStringLiteral("10|5"));
}

// An empty source: nothing missing, the question, nothing loaded.
TEST_F(CargaComprasTest, FuenteVacia) {
    CargaCompras w;
    Conductor c(&w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Command1")));
    EXPECT_EQ(mensajes.textos(), (QStringList{kConfirma, kTerminado}));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Compras")).toInt(), 0);
}

}  // namespace
