// The entry window as a storekeeper uses it: typing lines with their checks,
// saving and posting at weighted average cost, and what it refuses.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "AyudaTraslados.h"
#include "adjustments/TrasladosEntrada.h"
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

}  // namespace
