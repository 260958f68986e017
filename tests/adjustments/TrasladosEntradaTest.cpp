// The entry window as a storekeeper uses it: typing lines with their checks,
// saving and posting at weighted average cost, and what it refuses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "AyudaTraslados.h"
#include "adjustments/TrasBodegas.h"
#include "adjustments/TrasladosEntrada.h"
#include "app/Menu.h"
#include "compartidas/Anulaciones.h"
#include "comun/BrowseCatalogo.h"
#include "stock/Existencias.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class TrasladosEntradaTest : public PruebaTraslados {
  protected:
    // A transfer-out voucher in `estado` with `n` lines of A1, B2, C3, ... to
    // warehouse 01 (quantity i + 1, value 10 × (i + 1)): its number.
    qint64 Vale(const char* estado, int n) {
        if (!db().existe(QStringLiteral("SELECT 1 FROM Destinos_T WHERE CodigoDestino = 'TALLER'")))
            ej(QStringLiteral(
                "INSERT INTO Destinos_T (CodigoDestino, Descripcion) VALUES ('TALLER', 'TALLER')"));
        ej(QStringLiteral(
               "INSERT INTO MovimientoEncabezado (Transaccion, FechaProceso, Destino, Estado) VALUES "
               "('TS', ?, 'TALLER', ?)"),
           {antes, QString::fromLatin1(estado)});
        const qint64 v =
            db().valor(QStringLiteral("SELECT MAX(NumeroDoc) FROM MovimientoEncabezado")).toLongLong();
        const QStringList items = {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")};
        for (int i = 0; i < n; ++i)
            ej(QStringLiteral(
                   "INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, CanDespachada, "
                   "Valor) VALUES (?, ?, ?, '01', ?, ?)"),
               {v, i, items.value(i, QStringLiteral("I%1").arg(i)), i + 1, 10.0 * (i + 1)});
        return v;
    }
    // "ImportarTRS", choosing `vale` in the lookup; answers the lookup's source.
    QString Importa(Conductor& c, qint64 vale) {
        QString fuente;
        QTimer espera;
        espera.setInterval(5);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto* b = Ventanas::cargada<BrowseCatalogo>();
            if (!b || !b->isVisible()) return;
            espera.stop();
            fuente = b->xtabla;
            b->ollave->setText(QString::number(vale));
            b->close();
        });
        espera.start();
        c.pulsa(QStringLiteral("SSCommand1"));
        return fuente;
    }
    QStringList Filas(Conductor& c, int hasta) {
        QStringList r;
        for (int i = 0; i < hasta; ++i)
            r << QStringLiteral("%1/%2/%3/%4")
                     .arg(c.texto(F("MemVar_4", i)), c.texto(F("MemVar_6", i)), c.texto(F("MemVar_5", i)),
                          c.texto(F("MemVar_7", i)));
        return r;
    }
};

// Typed, saved and posted: S 10 at C 100 with Q 5 at V 130 gives 110; a
// negative S counts as 0 and gives V. The stock counts the entry from its
// date on, never before it nor while it was entered.
TEST_F(TrasladosEntradaTest, TypedSavedAndPosted) {
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    EXPECT_EQ(c.texto(QStringLiteral("Combo5")), "TODAS");
    const qint64 n = Nueva(c);
    ASSERT_GT(n, 0);
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: IN");
    c.llena(F("MemVar_4", 0), QStringLiteral("a1"));
    c.llena(F("MemVar_6", 0), QStringLiteral("01"));
    EXPECT_EQ(c.texto(F("MemVar_4", 0)), "A1");
    EXPECT_EQ(c.texto(F("SubLabel4", 0)), "ITEM A1");
    EXPECT_EQ(c.texto(F("SubLabel6", 0)), "BODEGA 01");
    EXPECT_EQ(LeeNumero(c.texto(F("MemVar_7", 0))).value_or(-1), 100.0);  // proposed: the current cost
    c.llena(F("MemVar_5", 0), QStringLiteral("5"));
    c.llena(F("MemVar_7", 0), QStringLiteral("130"));
    Linea(c, 1, QStringLiteral("B2"), QStringLiteral("01"), QStringLiteral("5"), QStringLiteral("130"));
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("VALE 7"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Guardadas(n), QStringList({"0:A1/01/5/130/0", "1:B2/01/5/130/0"}));
    EXPECT_EQ(Columna(n, "DocumentoDos").toString(), "VALE 7");
    EXPECT_EQ(Columna(n, "Usuario").toString(), "ana");
    EXPECT_EQ(ExistenciaFecha(QStringLiteral("A1"), QStringLiteral("01"), QDateTime::currentDateTime()),
              10.0);

    ASSERT_TRUE(c.habilitado(QStringLiteral("SSCommand3")));
    c.pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Columna(n, "Estado").toString(), "AC");
    EXPECT_EQ(Guardadas(n), QStringList({"0:A1/01/5/130/110", "1:B2/01/5/130/130"}));
    EXPECT_EQ(Columna(n, "Autorizo").toString(), "ana");
    EXPECT_FALSE(Columna(n, "FechaAutorizo").isNull());
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: AC");
    for (const char* b : {"Grabar", "Borrar", "SSCommand3"})
        EXPECT_FALSE(c.habilitado(QString::fromLatin1(b))) << b;
    const QDateTime fecha = leeFecha(Columna(n, "Fecha"));
    EXPECT_EQ(ExistenciaFecha(QStringLiteral("A1"), QStringLiteral("01"), fecha.addSecs(1)), 15.0);
    EXPECT_EQ(ExistenciaFecha(QStringLiteral("A1"), QStringLiteral("01"), fecha.addSecs(-60)), 10.0);
}

// A grid that differs from the stored lines is not posted.
TEST_F(TrasladosEntradaTest, ChangesNotSavedAreNotPosted) {
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("5"), QStringLiteral("130"));
    c.pulsa(QStringLiteral("Grabar"));
    c.llena(F("MemVar_5", 0), QStringLiteral("50"));
    c.pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(mensajes.ultimo(), "Existen cambios sin Grabar, Verifique");
    EXPECT_EQ(Columna(n, "Estado").toString(), "IN");
    EXPECT_EQ(Guardadas(n), QStringList({"0:A1/01/5/130/0"}));
}

// "Nuevo" offers the login's newest entry while it is blank; once it holds a
// line, another is made.
TEST_F(TrasladosEntradaTest, NuevoUsesTheBlankEntryFirst) {
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    c.pulsa(QStringLiteral("Grabar"));
    c.pulsa(QStringLiteral("oNuevo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")).toLongLong(), n);
    EXPECT_EQ(Aviso(v), "Utilice el vale que se encuentra en blanco pulse la tecla ENTER");
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("1"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_GT(Nueva(c), n);
}

// An item typed twice empties the later row and sends the cursor to the
// earlier one, without a message; a save with an item the row's warehouse
// lacks is refused with the hint.
TEST_F(TrasladosEntradaTest, DuplicateJumpAndItemWithoutWarehouseRow) {
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("1"));
    c.llena(F("MemVar_4", 1), QStringLiteral("A1"));
    EXPECT_EQ(c.texto(F("MemVar_4", 1)), "");
    EXPECT_EQ(c.foco(), c.control<QWidget>(F("MemVar_4", 0)));
    EXPECT_EQ(mensajes.cuenta(), 0);
    c.llena(F("MemVar_4", 1), QStringLiteral("C3"));
    c.escribe(F("MemVar_6", 1), QStringLiteral("01"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Aviso(v), "El Item en la Bodega especificada no existe, Verifique");
    EXPECT_TRUE(Guardadas(n).isEmpty());
}

// "Imprimir" in any state: the shown entry's lines into REPTRASLADO and
// through its template, with its number and state.
TEST_F(TrasladosEntradaTest, PrintsTheShownEntry) {
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLReptraslados.Rpt"), RutaReporte));
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("entrada.pdf"))};
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("3"), QStringLiteral("7"));
    c.pulsa(QStringLiteral("Grabar"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM REPTRASLADO WHERE NumeroDoc = ?"), {n}).toInt(),
              1);
    const QString texto = salida.texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("ITEM A1"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Entrada %1").arg(n))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Estado IN"))) << texto.toStdString();
}

// A delivered three-line voucher fills rows 0 to 2 of a five-row grid; rows
// 3 and 4 keep what they held. A voucher not delivered, or of more than 50
// lines, fills nothing; one another entry received asks first.
TEST_F(TrasladosEntradaTest, ImportsADeliveredVoucher) {
    const qint64 tres = Vale("AC", 3), anulado = Vale("AN", 2), largo = Vale("AC", 51);
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    for (int i = 0; i < 5; ++i) c.fija(F("MemVar_4", i), QStringLiteral("Z%1").arg(i));
    const QString fuente = Importa(c, tres);
    EXPECT_TRUE(fuente.contains(QStringLiteral("'AC'"))) << fuente.toStdString();
    const QStringList filas = Filas(c, 5);
    EXPECT_EQ(filas[0].section(QLatin1Char('/'), 0, 1), "A1/01");
    EXPECT_EQ(LeeNumero(filas[2].section(QLatin1Char('/'), 2, 2)).value_or(-1), 3.0);
    EXPECT_EQ(LeeNumero(filas[2].section(QLatin1Char('/'), 3, 3)).value_or(-1), 30.0);
    EXPECT_EQ(c.texto(F("MemVar_4", 3)), "Z3");
    EXPECT_EQ(c.texto(F("MemVar_4", 4)), "Z4");
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), QString::number(tres));

    for (const qint64 otro : {anulado, largo}) {
        SCOPED_TRACE(otro);
        for (int i = 0; i < 3; ++i) c.fija(F("MemVar_4", i), QStringLiteral("Y%1").arg(i));
        Importa(c, otro);
        EXPECT_EQ(c.texto(F("MemVar_4", 0)), "Y0");
    }
    EXPECT_EQ(mensajes.ultimo(), "El vale tiene mas de 50 lineas, no se puede importar");

    // Stored as entry n's associated document: another entry asks.
    ej(QStringLiteral("UPDATE Traslados SET DocumentoDos = ? WHERE NumeroDoc = ?"),
       {QString::number(tres), n});
    ej(QStringLiteral(
           "INSERT INTO TrasladosDetalle (NumeroDoc, IdxId, CodigoItem, Bodega) VALUES (?, 0, 'A1', '01')"),
       {n});
    const qint64 m = Nueva(c);
    ASSERT_GT(m, n);
    for (const auto& [respuesta, fila] :
         {std::pair{QMessageBox::No, "Y0"}, std::pair{QMessageBox::Yes, "A1"}}) {
        c.fija(F("MemVar_4", 0), QStringLiteral("Y0"));
        mensajes.responde(respuesta);
        Importa(c, tres);
        EXPECT_EQ(
            mensajes.ultimo(),
            QStringLiteral("El vale ya fue recibido en la Entrada %1, ¿Desea importarlo de nuevo?").arg(n));
        EXPECT_EQ(c.texto(F("MemVar_4", 0)), QString::fromLatin1(fila));
    }
}

// A double click on a row's code lists the item's equivalent codes with
// their stock per warehouse; choosing one writes its code and warehouse into
// the row, runs the row's checks and moves on to the quantity. An equivalent
// flagged as a replacement is typed in place of its item.
TEST_F(TrasladosEntradaTest, EquivalencesFromThePopup) {
    ej(
        QStringLiteral("INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Reemplaza) VALUES "
                       "('A1', 0, 'B2', 0), ('C3', 0, 'X9', 1)"));
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    c.llena(F("MemVar_4", 1), QStringLiteral("x9"));
    EXPECT_EQ(c.texto(F("MemVar_4", 1)), "C3");
    EXPECT_EQ(c.texto(F("SubLabel4", 1)), "ITEM C3");

    c.llena(F("MemVar_4", 0), QStringLiteral("A1"));
    QTest::mouseDClick(c.control<QWidget>(F("MemVar_4", 0)), Qt::LeftButton);
    ASSERT_NE(v->ePop, nullptr);
    EXPECT_EQ(v->ePop->objectName(), "ePop");
    EXPECT_EQ(v->ePop->title(), "Equivalencias");
    QStringList visibles;
    for (QAction* a : v->ePop->actions())
        if (a->isVisible() && !a->isSeparator()) visibles << a->text();
    ASSERT_EQ(visibles.size(), 2) << visibles.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(visibles[1].startsWith(QStringLiteral("B2             01          ")))
        << visibles[1].toStdString();
    auto* entrada = v->ePop->findChild<QAction*>(QStringLiteral("eq(2)"));
    ASSERT_NE(entrada, nullptr);
    v->ePop->hide();
    QApplication::setActiveWindow(v);
    emit v->ePop->triggered(entrada);
    EXPECT_EQ(c.texto(F("MemVar_4", 0)), "B2");
    EXPECT_EQ(c.texto(F("MemVar_6", 0)), "01");
    EXPECT_EQ(c.texto(F("SubLabel4", 0)), "ITEM B2");
    EXPECT_EQ(c.texto(F("SubLabel6", 0)), "BODEGA 01");
    EXPECT_EQ(c.foco(), c.control<QWidget>(F("MemVar_5", 0)));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    c.llena(F("MemVar_5", 0), QStringLiteral("2"));
    c.escribe(F("MemVar_6", 1), QStringLiteral("01"));
    c.pulsa(QStringLiteral("Grabar"));
    // C3 has no row in 01: refused beside that row.
    EXPECT_EQ(Aviso(v), "El Item en la Bodega especificada no existe, Verifique");
    EXPECT_TRUE(Guardadas(n).isEmpty());
    c.fija(F("MemVar_4", 1), QString());
    c.fija(F("MemVar_6", 1), QString());
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Guardadas(n), QStringList({"0:B2/01/2/0/0"}));

    // A posted entry takes no choice from the pop-up.
    c.pulsa(QStringLiteral("SSCommand3"));
    ASSERT_EQ(Columna(n, "Estado").toString(), "AC");
    QTest::mouseDClick(c.control<QWidget>(F("MemVar_4", 0)), Qt::LeftButton);
    EXPECT_FALSE(v->ePop->isVisible());
}

// What the save refuses beside the first row at fault, with nothing stored:
// a quantity or a value that is not a number, an item the row's warehouse
// lacks. The value proposed from the current cost reads back as itself.
TEST_F(TrasladosEntradaTest, SaveRefusesWhatIsNotANumber) {
    struct Caso {
        const char* campo;
        const char* texto;
        const char* aviso;
    };
    const Caso casos[] = {
        {"MemVar_5", "abc", "Valor para ese campo no valido"},
        {"MemVar_5", "1.2.3", "Valor para ese campo no valido"},
        {"MemVar_7", "12x", "Valor para ese campo no valido"},
        {"MemVar_7", "", nullptr},
    };
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("1"));
    Linea(c, 1, QStringLiteral("B2"), QStringLiteral("01"), QStringLiteral("1"));
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.campo) + " " + k.texto);
        c.fija(F(k.campo, 1), QString::fromLatin1(k.texto));
        mensajes.limpia();
        c.pulsa(QStringLiteral("Grabar"));
        if (!k.aviso) continue;
        EXPECT_EQ(Aviso(v), QString::fromLatin1(k.aviso));
        EXPECT_EQ(c.foco(), c.control<QWidget>(F(k.campo, 1)));
        EXPECT_TRUE(Guardadas(n).isEmpty());
        c.fija(F(k.campo, 1), QStringLiteral("1"));
    }
}

// The value proposed when the warehouse is left is the current cost written
// with thousands and two decimals; saved untouched, it is stored as that cost.
TEST_F(TrasladosEntradaTest, ProposedValueReadsBackAsItself) {
    const double costos[] = {1234.5, 1234567.25, 0.75};
    for (const double costo : costos) {
        SCOPED_TRACE(costo);
        ej(QStringLiteral("INSERT INTO Ajustes (Estado, Fecha, Usuario) VALUES ('AC', ?, 'admin')"),
           {antes.addSecs(60)});
        const qint64 a = db().valor(QStringLiteral("SELECT MAX(Numero) FROM Ajustes")).toLongLong();
        ej(QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, "
                          "ValorSegundaMoneda) VALUES (?, 0, 'D', 'B2', '01', 4, ?)"),
           {a, costo});
        ASSERT_DOUBLE_EQ(
            CostoActual(QStringLiteral("B2"), QStringLiteral("01"), QDateTime::currentDateTime()), costo);
        TrasladosEntrada* v = Abre<TrasladosEntrada>();
        Conductor c(v);
        const qint64 n = Nueva(c);
        Linea(c, 0, QStringLiteral("B2"), QStringLiteral("01"), QStringLiteral("3"));
        EXPECT_EQ(LeeNumero(c.texto(F("MemVar_7", 0))).value_or(-1), costo)
            << c.texto(F("MemVar_7", 0)).toStdString();
        c.pulsa(QStringLiteral("Grabar"));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        EXPECT_DOUBLE_EQ(Columna(n, "Valor", "TrasladosDetalle").toDouble(), costo);
        Ventanas::descargaTodas();
        ej(QStringLiteral("UPDATE Ajustes SET Estado = 'AN' WHERE Numero = ?"), {a});
    }
}

// Lines whose S + Q is 0 get 0, without any box: a quantity of 0 where the
// stock is negative (counted as 0), a quantity that cancels the stock. A
// quantity of 0 where there is stock keeps C.
TEST_F(TrasladosEntradaTest, StockPlusQuantityZeroGivesZero) {
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    Linea(c, 0, QStringLiteral("B2"), QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("50"));
    c.pulsa(QStringLiteral("Grabar"));
    c.pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Guardadas(n), QStringList({"0:B2/01/0/50/0"}));

    const qint64 m = Nueva(c);
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("-10"), QStringLiteral("50"));
    c.pulsa(QStringLiteral("Grabar"));
    c.pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Guardadas(m), QStringList({"0:A1/01/-10/50/0"}));
    EXPECT_EQ(Columna(m, "Estado").toString(), "AC");

    const qint64 k = Nueva(c);
    ASSERT_GT(k, m);
    // A1 in 01 is now 0 (10 − 10): put 10 at 100 back first.
    ej(QStringLiteral("UPDATE Traslados SET Estado = 'AN' WHERE NumeroDoc = ?"), {m});
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("50"));
    c.pulsa(QStringLiteral("Grabar"));
    c.pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(Guardadas(k), QStringList({"0:A1/01/0/50/100"}));
}

// The worked example through the window, with the entry dated before today:
// A1 (10 at 100) and B2 (−4) in 01 each receive 5 at 130. Stock moves from
// the entry's date on, not before it, not while it is entered or annulled.
TEST_F(TrasladosEntradaTest, WorkedExampleAndStockByDate) {
    const QDateTime fecha = antes.addDays(1);
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    // An annulled entry of the same lines counts nowhere.
    const qint64 anulada = Nueva(c);
    c.fija(QStringLiteral("MemVar_2"), fecha);
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("5"), QStringLiteral("130"));
    c.pulsa(QStringLiteral("Grabar"));
    // The cancellation log closed without a reason: annulled all the same.
    QString codigo;
    QTimer::singleShot(0, [&codigo] {
        if (auto* w = Ventanas::cargada<Anulaciones>()) {
            codigo = Conductor(w, false).texto(QStringLiteral("MemVar_1"));
            w->close();
        }
    });
    c.pulsa(QStringLiteral("Borrar"));
    EXPECT_EQ(codigo, "TE");
    ASSERT_EQ(Columna(anulada, "Estado").toString(), "AN");
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: AN");
    mensajes.limpia();

    const qint64 n = Nueva(c);
    c.fija(QStringLiteral("MemVar_2"), fecha);
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("5"), QStringLiteral("130"));
    Linea(c, 1, QStringLiteral("B2"), QStringLiteral("01"), QStringLiteral("5"), QStringLiteral("130"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(c.texto(QStringLiteral("Usuario")).left(14), "USUARIO: ana 2");
    EXPECT_EQ(c.texto(QStringLiteral("Autorizo")).trimmed(), "AUTORIZO:");
    EXPECT_FALSE(c.visible(QStringLiteral("Entrega")));
    const QDateTime ahora = QDateTime::currentDateTime().addSecs(1);
    struct Momento {
        QDateTime cuando;
        double a1, b2;  // stock of A1 and B2 in 01
    };
    const Momento entrada[] = {{fecha.addSecs(-60), 10, -4}, {fecha, 10, -4}, {ahora, 10, -4}};
    for (const Momento& m : entrada) {
        SCOPED_TRACE(m.cuando.toString().toStdString());
        EXPECT_EQ(ExistenciaFecha(QStringLiteral("A1"), QStringLiteral("01"), m.cuando), m.a1);
        EXPECT_EQ(ExistenciaFecha(QStringLiteral("B2"), QStringLiteral("01"), m.cuando), m.b2);
    }
    c.pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Guardadas(n), QStringList({"0:A1/01/5/130/110", "1:B2/01/5/130/130"}));
    EXPECT_TRUE(c.texto(QStringLiteral("Autorizo")).startsWith(QStringLiteral("AUTORIZO: ana 2")))
        << c.texto(QStringLiteral("Autorizo")).toStdString();
    const Momento posteada[] = {{fecha.addSecs(-60), 10, -4}, {fecha, 15, 1}, {ahora, 15, 1}};
    for (const Momento& m : posteada) {
        SCOPED_TRACE(m.cuando.toString().toStdString());
        EXPECT_EQ(ExistenciaFecha(QStringLiteral("A1"), QStringLiteral("01"), m.cuando), m.a1);
        EXPECT_EQ(ExistenciaFecha(QStringLiteral("B2"), QStringLiteral("01"), m.cuando), m.b2);
    }
}

// A number no entry has: the grid empties and `okNew` shows, without a word.
// F4 in the associated document does nothing; its lookup of destinations is
// the toolbar's "Browse".
TEST_F(TrasladosEntradaTest, NumberNotFoundAndAssociatedDocumentLookup) {
    ej(QStringLiteral("INSERT INTO Destinos_T (CodigoDestino, Descripcion) VALUES ('TALLER', 'TALLER')"));
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    Nueva(c);
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("1"));
    c.pulsa(QStringLiteral("Grabar"));
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("99999"));
    EXPECT_EQ(c.texto(F("MemVar_4", 0)), "");
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_FALSE(c.visible(QStringLiteral("okFind")));
    EXPECT_EQ(Aviso(v), "");
    EXPECT_EQ(mensajes.cuenta(), 0);

    QString fuente;
    QTimer espera;
    espera.setInterval(5);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto* b = Ventanas::cargada<BrowseCatalogo>();
        if (!b || !b->isVisible()) return;
        fuente = b->xtabla;
        b->close();
    });
    espera.start();
    c.tecla(QStringLiteral("MemVar_3"), Qt::Key_F4);
    EXPECT_EQ(fuente, "");
    c.enfoca(QStringLiteral("MemVar_3"));
    ASSERT_EQ(c.foco(), c.control<QWidget>(QStringLiteral("MemVar_3")));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Browse")));
    EXPECT_EQ(fuente, "Destinos");
}

// "Foto" attaches a picture to the entry shown, under the kind "TE"; the
// transfer window's "Foto" does nothing.
TEST_F(TrasladosEntradaTest, PhotoOfTheEntry) {
    const QString ruta = QDir(carpeta()).filePath(QStringLiteral("foto.jpg"));
    QImage imagen(4, 4, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    ASSERT_TRUE(imagen.save(ruta, "JPG"));
    {
        Conductor c(Abre<TrasladosEntrada>());
        const qint64 n = Nueva(c);
        dialogos.responde(ruta);
        c.pulsa(QStringLiteral("Foto"));
        ASSERT_EQ(dialogos.mostrados.size(), 1);
        EXPECT_EQ(dialogos.mostrados[0].titulo, "Escoger Foto");
        EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Imagenes WHERE NumeroDoc = 'TE' AND "
                                            "DocumentoDos = ?"),
                             {QString::number(n)})
                      .toInt(),
                  1);
    }
    Ventanas::descargaTodas();
    Conductor c(Abre<TrasBodegas>());
    Nueva(c);
    c.pulsa(QStringLiteral("Foto"));
    EXPECT_EQ(dialogos.mostrados.size(), 1);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Imagenes")).toInt(), 1);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// The header's keys: Up, Down, Enter and Escape through the fields, on to
// the grid.
TEST_F(TrasladosEntradaTest, HeaderKeys) {
    Conductor c(Abre<TrasladosEntrada>());
    Nueva(c);
    RecorreTeclas(c, {
                         {"MemVar_1", Qt::Key_Return, "MemVar_2"},
                         {"MemVar_2", Qt::Key_Up, "MemVar_1"},
                         {"MemVar_2", Qt::Key_Down, "MemVar_31"},
                         {"MemVar_31", Qt::Key_Up, "MemVar_1"},
                         {"MemVar_31", Qt::Key_Escape, "MemVar_3"},
                         {"MemVar_31", Qt::Key_Return, "MemVar_3"},
                         {"MemVar_3", Qt::Key_Up, "MemVar_31"},
                         {"MemVar_3", Qt::Key_Down, "MemVar_4(0)"},
                     });
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// The checks as each field of a row is left, with their hints word for word:
// what stays in the row and where the cursor goes.
TEST_F(TrasladosEntradaTest, RowChecksByCase) {
    ej(QStringLiteral("UPDATE Catalogo SET Categoria = 1 WHERE CodigoItem = 'B2'"));
    ej(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('03', 'BODEGA 03')"));
    struct Caso {
        const char* item;
        const char* bodega;  // empty: only the item is left
        const char* aviso;
        const char* foco;  // none: not checked
        const char* itemQueda;
        const char* bodegaQueda;
        const char* nombreBodega;
    };
    const Caso casos[] = {
        {"ZZ", "", "Se requiere valor existente, en tabla relacionada", "MemVar_4(0)", "ZZ", "", ""},
        {"B2", "", "Este Item se encuentra Desactivado, Vefirique con Almacen", "MemVar_4(0)", "B2", "", ""},
        {"A1", "99", "La Bodega No Existe, Por Favor Verifique", "MemVar_6(0)", "A1", "99", ""},
        {"A1", "02", "Usuario no Autorizado para La Bodega, Por Favor Verifique", nullptr, "A1", "", ""},
        {"C3", "01", "El Item en la Bodega especificada no existe, Verifique", "MemVar_6(0)", "C3", "01",
         "BODEGA 01"},
    };
    ej(QStringLiteral("INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES ('ana', 1, '03')"));
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    Nueva(c);
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.item) + "/" + k.bodega);
        for (const char* f : {"MemVar_4", "MemVar_6", "MemVar_5", "MemVar_7"}) c.fija(F(f, 0), QString());
        c.llena(F("MemVar_4", 0), QString::fromLatin1(k.item));
        if (*k.bodega) c.llena(F("MemVar_6", 0), QString::fromLatin1(k.bodega));
        EXPECT_EQ(Aviso(v), QString::fromLatin1(k.aviso));
        if (k.foco) {
            EXPECT_EQ(c.foco(), c.control<QWidget>(QString::fromLatin1(k.foco)));
        }
        EXPECT_EQ(c.texto(F("MemVar_4", 0)), QString::fromLatin1(k.itemQueda));
        EXPECT_EQ(c.texto(F("MemVar_6", 0)), QString::fromLatin1(k.bodegaQueda));
        EXPECT_EQ(c.texto(F("SubLabel6", 0)), QString::fromLatin1(k.nombreBodega));
    }
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();

    // A valid warehouse proposes the cost over a typed value, each time; with
    // a quantity typed the item cannot be typed over.
    for (const char* f : {"MemVar_4", "MemVar_6", "MemVar_5", "MemVar_7"}) c.fija(F(f, 0), QString());
    c.llena(F("MemVar_4", 0), QStringLiteral("A1"));
    c.llena(F("MemVar_6", 0), QStringLiteral("01"));
    c.llena(F("MemVar_7", 0), QStringLiteral("7"));
    c.llena(F("MemVar_6", 0), QStringLiteral("01"));
    EXPECT_EQ(LeeNumero(c.texto(F("MemVar_7", 0))).value_or(-1), 100.0);
    c.llena(F("MemVar_5", 0), QStringLiteral("2"));
    c.escribe(F("MemVar_4", 0), QStringLiteral("B2"));
    EXPECT_EQ(c.texto(F("MemVar_4", 0)), "A1");
}

// Imported rows pass without the warehouse-permission test: a voucher
// delivered into 02, which the login may not operate, is stored as its
// entry's lines with the voucher as the associated document, and posted.
TEST_F(TrasladosEntradaTest, ImportedRowsSkipTheWarehousePermission) {
    const qint64 vale = Vale("AC", 1);
    ej(QStringLiteral("UPDATE MovimientoDetalle SET Bodega = '02', Valor = 100 WHERE NumeroDoc = ?"), {vale});
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    Importa(c, vale);
    EXPECT_EQ(c.texto(F("MemVar_6", 0)), "02");
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Guardadas(n), QStringList({"0:A1/02/1/100/0"}));
    EXPECT_EQ(Columna(n, "DocumentoDos").toString(), QString::number(vale));
    c.pulsa(QStringLiteral("SSCommand3"));
    // 20 at 130 in 02, 1 more at 100.
    EXPECT_EQ(Guardadas(n), QStringList({QStringLiteral("0:A1/02/1/100/%1").arg((20 * 130.0 + 100) / 21)}));
}

// The remarks box holds several lines; they are stored and shown again whole.
TEST_F(TrasladosEntradaTest, RemarksKeepSeveralLines) {
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    auto* memo = c.control<QPlainTextEdit>(QStringLiteral("MemVar_31"));
    ASSERT_NE(memo, nullptr);
    memo->setPlainText(QStringLiteral("Llego con el vale 7\nFalta una caja"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Columna(n, "Observaciones").toString(), "Llego con el vale 7\nFalta una caja");
    memo->clear();
    c.pulsa(QStringLiteral("Top"));
    c.pulsa(QStringLiteral("Bottom"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_31")), "Llego con el vale 7\nFalta una caja");
}

// Ctrl+D on a stored row and "Grabar": the stored lines from that position
// on are rewritten with the rows that moved up and the last one is deleted;
// Ctrl+I opens an empty row that the save refuses while rows follow it.
TEST_F(TrasladosEntradaTest, RowsRemovedAndInserted) {
    ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('C3', '01')"));
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("10"));
    Linea(c, 1, QStringLiteral("B2"), QStringLiteral("01"), QStringLiteral("2"), QStringLiteral("20"));
    Linea(c, 2, QStringLiteral("C3"), QStringLiteral("01"), QStringLiteral("3"), QStringLiteral("30"));
    c.pulsa(QStringLiteral("Grabar"));
    ASSERT_EQ(Guardadas(n).size(), 3);
    c.tecla(F("MemVar_5", 0), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(c.texto(F("MemVar_4", 0)), "B2");
    EXPECT_EQ(c.texto(F("MemVar_4", 2)), "");
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Guardadas(n), QStringList({"0:B2/01/2/20/0", "1:C3/01/3/30/0"}));

    c.tecla(F("MemVar_4", 1), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(c.texto(F("MemVar_4", 1)), "");
    EXPECT_EQ(c.texto(F("MemVar_4", 2)), "C3");
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Aviso(v),
              "Se encontro una linea en Blanco, por favor Borrar con CTRL + D, de lo contrario los registros "
              "siguientes no se grabaran, Verifique");
    EXPECT_EQ(Guardadas(n), QStringList({"0:B2/01/2/20/0", "1:C3/01/3/30/0"}));
}

// A document another workstation changed after it was shown is not posted:
// "Error de Datos", nothing written, the document shown again as stored.
TEST_F(TrasladosEntradaTest, ChangedElsewhereIsNotPosted) {
    struct Caso {
        const char* cambio;
        const char* linea;
        double cantidad;  // shown again as stored
    };
    const Caso casos[] = {
        {"UPDATE Traslados SET DocumentoDos = 'OTRO' WHERE NumeroDoc = ?", "0:A1/01/5/130/0", 5},
        {"UPDATE TrasladosDetalle SET Cantidad = 6 WHERE NumeroDoc = ?", "0:A1/01/6/130/0", 6},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cambio);
        TrasladosEntrada* v = Abre<TrasladosEntrada>();
        Conductor c(v);
        const qint64 n = Nueva(c);
        Linea(c, 0, QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("5"), QStringLiteral("130"));
        c.pulsa(QStringLiteral("Grabar"));
        ej(QString::fromLatin1(k.cambio), {n});
        mensajes.limpia();
        c.pulsa(QStringLiteral("SSCommand3"));
        ASSERT_EQ(mensajes.cuenta(), 1);
        EXPECT_EQ(mensajes.mostrados[0].titulo, "Error de Datos");
        EXPECT_EQ(Columna(n, "Estado").toString(), "IN");
        EXPECT_TRUE(Columna(n, "Autorizo").isNull());
        EXPECT_EQ(Guardadas(n), QStringList({QString::fromLatin1(k.linea)}));
        EXPECT_EQ(LeeNumero(c.texto(F("MemVar_5", 0))).value_or(-1), k.cantidad);
        Ventanas::descargaTodas();
    }
    // The transfer whose destination was changed elsewhere keeps its lines uncosted.
    TrasBodegas* t = Abre<TrasBodegas>();
    Conductor c(t);
    const qint64 n = Nueva(c);
    for (const auto& [lista, texto] : {std::pair{"Combo1", "02"}, std::pair{"Combo2", "01"}}) {
        auto* l = c.control<QComboBox>(QString::fromLatin1(lista));
        for (int j = 0; j < l->count(); ++j)
            if (l->itemText(j).startsWith(QLatin1String(texto))) l->setCurrentIndex(j);
    }
    c.llena(F("MemVar_4", 0), QStringLiteral("A1"));
    c.llena(F("MemVar_5", 0), QStringLiteral("5"));
    c.pulsa(QStringLiteral("Grabar"));
    ej(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('03', 'BODEGA 03')"));
    ej(QStringLiteral("UPDATE TrasBodega SET BodegaDestino = '03' WHERE NumeroDoc = ?"), {n});
    mensajes.limpia();
    c.pulsa(QStringLiteral("SSCommand3"));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados[0].titulo, "Error de Datos");
    EXPECT_EQ(Columna(n, "Estado", "TrasBodega").toString(), "IN");
    EXPECT_DOUBLE_EQ(Columna(n, "ValorSegundaMoneda", "TrasBodegaDetalle").toDouble(), 0);
}

// A voucher line's Null fields come in empty, and the save then refuses the
// row beside its empty warehouse.
TEST_F(TrasladosEntradaTest, ImportedNullFieldsComeInEmpty) {
    const qint64 vale = Vale("AC", 1);
    ej(QStringLiteral("UPDATE MovimientoDetalle SET Bodega = NULL, CanDespachada = NULL, Valor = NULL WHERE "
                      "NumeroDoc = ?"),
       {vale});
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    for (const char* f : {"MemVar_6", "MemVar_5", "MemVar_7"}) c.fija(F(f, 0), QStringLiteral("9"));
    Importa(c, vale);
    EXPECT_EQ(Filas(c, 1), QStringList({"A1///"}));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Aviso(v), "El Item en la Bodega especificada no existe, Verifique");
    EXPECT_TRUE(Guardadas(n).isEmpty());
}

// An imported voucher may repeat an item in two warehouses: each stored line
// gets the average of its own warehouse (lines are costed by position).
TEST_F(TrasladosEntradaTest, RepeatedItemInTwoWarehousesCostsEachLine) {
    const qint64 vale = Vale("AC", 2);
    ej(QStringLiteral("UPDATE MovimientoDetalle SET CodigoItem = 'A1', Bodega = '02' WHERE NumeroDoc = ? AND "
                      "IdxId = 1"),
       {vale});
    TrasladosEntrada* v = Abre<TrasladosEntrada>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    Importa(c, vale);
    c.pulsa(QStringLiteral("Grabar"));
    c.pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // 01: 10 at 100 and 1 at 10; 02: 20 at 130 and 2 at 20.
    EXPECT_EQ(Guardadas(n), QStringList({QStringLiteral("0:A1/01/1/10/%1").arg((10 * 100.0 + 10) / 11),
                                         QStringLiteral("1:A1/02/2/20/%1").arg((20 * 130.0 + 2 * 20) / 22)}));
}

// Without the posting right of each window its "Actualizar" button is never
// enabled, an entered document included.
void SinDerechoDePosteo(PruebaTraslados& p, Conductor& c, const char* derecho) {
    p.ej(QStringLiteral("UPDATE Acceso SET Acceso = 0 WHERE Usuario = 'ALM' AND Programa = ?"),
         {QString::fromLatin1(derecho)});
    const qint64 n = p.Nueva(c);
    ASSERT_GT(n, 0);
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: IN");
    EXPECT_TRUE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("SSCommand3")));
}

TEST_F(TrasladosEntradaTest, PostingNeedsItsRight) {
    {
        Conductor c(Abre<TrasladosEntrada>());
        SinDerechoDePosteo(*this, c, "PuedeVerTE");
    }
    Ventanas::descargaTodas();
    Conductor c(Abre<TrasBodegas>());
    SinDerechoDePosteo(*this, c, "PuedeVerTB");
}

// The main window opens each window from its menu item, enabled by its
// program key; the other one stays disabled.
struct CasoMenu {
    bool entradas, traslados;
};

template <class V>
QString TituloCargada() {
    V* v = Ventanas::cargada<V>();
    return v ? v->windowTitle() : QString();
}

class AbreDesdeMenu : public TrasladosEntradaTest, public ::testing::WithParamInterface<CasoMenu> {};

TEST_P(AbreDesdeMenu, EachWindowFollowsItsProgramKey) {
    const CasoMenu& k = GetParam();
    ej(QStringLiteral("UPDATE Acceso SET Acceso = ? WHERE Usuario = 'ALM' AND Programa = 'Frm053'"),
       {k.entradas ? 1 : 0});
    ej(QStringLiteral("UPDATE Acceso SET Acceso = ? WHERE Usuario = 'ALM' AND Programa = 'TrasBodegas'"),
       {k.traslados ? 1 : 0});
    Conductor m(Ventanas::instancia<Menu>());
    m.escribe(QStringLiteral("oUsuario"), QStringLiteral("ana"));
    m.tecla(QStringLiteral("oUsuario"), Qt::Key_Return);
    m.escribe(QStringLiteral("oClave"), QStringLiteral("ana1"));
    m.tecla(QStringLiteral("oClave"), Qt::Key_Return);
    struct Item {
        const char* nombre;
        const char* caption;
        bool derecho;
        QWidget* (*cargada)();
    };
    const Item items[] = {{"mt65", "Entradas sin Orden de Compra", k.entradas,
                           [] { return static_cast<QWidget*>(Ventanas::cargada<TrasladosEntrada>()); }},
                          {"Tr1", "Traslado entre Bodegas", k.traslados,
                           [] { return static_cast<QWidget*>(Ventanas::cargada<TrasBodegas>()); }}};
    for (const Item& it : items) {
        SCOPED_TRACE(it.nombre);
        EXPECT_EQ(m.texto(QString::fromLatin1(it.nombre)), QString::fromUtf8(it.caption));
        EXPECT_EQ(m.habilitado(QString::fromLatin1(it.nombre)), it.derecho);
        EXPECT_EQ(m.pulsa(QString::fromLatin1(it.nombre)), it.derecho);
        QWidget* w = it.cargada();
        EXPECT_EQ(w != nullptr && w->isVisible(), it.derecho);
        if (w) {
            EXPECT_EQ(w->windowModality(), Qt::NonModal);
        }
    }
    if (k.entradas) {
        EXPECT_EQ(TituloCargada<TrasladosEntrada>(), "Traslados por Entradas");
    }
    if (k.traslados) {
        EXPECT_EQ(TituloCargada<TrasBodegas>(), "Traslados entre Bodegas");
    }
}

INSTANTIATE_TEST_SUITE_P(Menu, AbreDesdeMenu,
                         ::testing::Values(CasoMenu{true, false}, CasoMenu{false, true},
                                           CasoMenu{true, true}));

}  // namespace
