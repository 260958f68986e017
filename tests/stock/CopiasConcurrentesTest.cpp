// The header's state and date carried on the document lines stay true when two
// workstations write one document at once: a header change (state, date, key
// out, key in, delete) against a line added, edited, moved in or deleted, in
// both orders, under READ COMMITTED and REPEATABLE READ, for every line table.
// SQLite has one writer at a time; these run on PostgreSQL.
#include <gtest/gtest.h>

#include <functional>

#include "support/BaseDatosPrueba.h"
#include "support/Concurrencia.h"
#include "support/Documentos.h"

using namespace korva;
using namespace korva::prueba;

namespace {

const QString kItem = QStringLiteral("A");
const QString kBodega = QStringLiteral("01");

// A document table and its lines: how to write a header and a line with the
// fixture's helpers, and the columns the changes name.
struct Tabla {
    const char* cabecera;
    const char* lineas;
    const char* clave;     // the number of the document, in both tables
    const char* fecha;     // the header's date copied onto the lines
    const char* cantidad;  // a line column no copy depends on
    std::function<void(Documentos&, int, const QString&, const QDateTime&)> escribeCabecera;
    std::function<void(Documentos&, int, int)> escribeLinea;
};

const std::vector<Tabla>& Tablas() {
    static const std::vector<Tabla> t = {
        {"MovimientoEncabezado", "MovimientoDetalle", "NumeroDoc", "FechaEntrega", "CanDespachada",
         [](Documentos& d, int n, const QString& e, const QDateTime& f) {
             d.Vale(n, QStringLiteral("VS"), e, f);
         },
         [](Documentos& d, int n, int i) { d.LineaVale(n, i, kItem, kBodega, 4, 4); }},
        {"Recepciones", "RecepcionesDetalle", "NumeroDoc", "FechaLlegada", "CantidadRecibida",
         [](Documentos& d, int n, const QString& e, const QDateTime& f) {
             d.Recepcion(n, QStringLiteral("F"), e, f);
         },
         [](Documentos& d, int n, int i) {
             d.LineaRecepcion(n, QStringLiteral("F"), i, kItem, kBodega, 5, 2);
         }},
        {"Traslados", "TrasladosDetalle", "NumeroDoc", "Fecha", "Cantidad",
         [](Documentos& d, int n, const QString& e, const QDateTime& f) { d.Entrada(n, e, f); },
         [](Documentos& d, int n, int i) { d.LineaEntrada(n, i, kItem, kBodega, 3, 2); }},
        {"Ajustes", "AjustesDetalle", "Numero", "Fecha", "Cantidad",
         [](Documentos& d, int n, const QString& e, const QDateTime& f) { d.Ajuste(n, e, f); },
         [](Documentos& d, int n, int i) { d.LineaAjuste(n, i, QStringLiteral("D"), kItem, kBodega, 2, 2); }},
        {"TrasBodega", "TrasBodegaDetalle", "NumeroDoc", "Fecha", "Cantidad",
         [](Documentos& d, int n, const QString& e, const QDateTime& f) {
             d.Traslado(n, e, f, QStringLiteral("01"), QStringLiteral("02"));
         },
         [](Documentos& d, int n, int i) { d.LineaTraslado(n, i, kItem, 1, 2); }},
    };
    return t;
}

// A header change of document 1. `claveDentro`: document 1 has lines but no
// header, and the change gives header 3 the number 1.
struct CambioCabecera {
    const char* nombre;
    const char* sql;  // {T} header table, {N} number column, {C} date column
    bool claveDentro;
};
const CambioCabecera kCambios[] = {
    {"posted", "UPDATE {T} SET Estado = 'AC' WHERE {N} = 1", false},
    {"date changed", "UPDATE {T} SET {C} = '2025-06-30 10:00:00' WHERE {N} = 1", false},
    {"renumbered away", "UPDATE {T} SET {N} = 7 WHERE {N} = 1", false},
    {"renumbered in", "UPDATE {T} SET {N} = 1 WHERE {N} = 3", true},
    {"deleted", "DELETE FROM {T} WHERE {N} = 1", false},
};

// A line written in document 1 ({T} line table, {N} number column, {C} quantity).
struct CambioLinea {
    const char* nombre;
    const char* sql;  // null: a new line, written by the table's helper
};
const CambioLinea kLineas[] = {
    {"line added", nullptr},
    {"line edited", "UPDATE {T} SET {C} = 9 WHERE {N} = 1 AND IdxId = 0"},
    {"line moved in", "UPDATE {T} SET {N} = 1, IdxId = 6 WHERE {N} = 2 AND IdxId = 0"},
    {"line deleted", "DELETE FROM {T} WHERE {N} = 1 AND IdxId = 0"},
};

QString Completa(const char* sql, const char* tabla, const char* numero, const char* columna) {
    return QString::fromLatin1(sql)
        .replace(QLatin1String("{T}"), QLatin1String(tabla))
        .replace(QLatin1String("{N}"), QLatin1String(numero))
        .replace(QLatin1String("{C}"), QLatin1String(columna));
}

class CopiasConcurrentesTest : public PruebaBD, public ::testing::WithParamInterface<Aislamiento> {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        if (!db().esPostgres()) GTEST_SKIP() << "SQLite has one writer at a time";
        Documentos d(db());
        for (const QString& b : {QStringLiteral("01"), QStringLiteral("02")}) d.Bodega(b);
        d.Item(kItem);
        d.Existencia(kItem, kBodega);
    }

    // Document 1 (entered, one line), 2 (one line, to be moved) and 3 (a
    // header of another date, lines of its own), nothing else.
    void Prepara(const Tabla& t, bool sinCabecera1) {
        db().ejecuta(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t.lineas)));
        db().ejecuta(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t.cabecera)));
        Documentos d(db());
        if (!sinCabecera1) t.escribeCabecera(d, 1, QStringLiteral("IN"), F("2025-06-01 08:00:00"));
        t.escribeCabecera(d, 2, QStringLiteral("IN"), F("2025-06-02 08:00:00"));
        t.escribeCabecera(d, 3, QStringLiteral("AC"), F("2025-06-03 08:00:00"));
        for (int n : {1, 2, 3}) t.escribeLinea(d, n, 0);
    }
};

TEST_P(CopiasConcurrentesTest, EveryHeaderChangeAgainstEveryLineWriteInBothOrders) {
    Concurrencia c(2, db());
    for (const Tabla& t : Tablas())
        for (const CambioCabecera& h : kCambios)
            for (const CambioLinea& l : kLineas) {
                const QString sqlCabecera = Completa(h.sql, t.cabecera, t.clave, t.fecha);
                const Lado cabecera{
                    QString::fromLatin1(t.cabecera) + QLatin1Char(' ') + QLatin1String(h.nombre),
                    [sqlCabecera](Db& d) { d.ejecuta(sqlCabecera); }};
                Lado linea{QString::fromLatin1(l.nombre), {}};
                if (l.sql) {
                    const QString sql = Completa(l.sql, t.lineas, t.clave, t.cantidad);
                    linea.trabajo = [sql](Db& d) { d.ejecuta(sql); };
                } else {
                    linea.trabajo = [&t](Db& d) {
                        Documentos doc(d);
                        t.escribeLinea(doc, 1, 5);
                    };
                }
                DosOrdenes(
                    c, cabecera, linea, GetParam(), [&] { Prepara(t, h.claveDentro); },
                    [&](const Orden& o) {
                        // Both writes stand: neither refuses the other, a retry
                        // after a serialisation failure included.
                        EXPECT_EQ(o.errorA, QString()) << cabecera.nombre.toStdString();
                        EXPECT_EQ(o.errorB, QString()) << linea.nombre.toStdString();
                    });
            }
}

// The case of the field report: a voucher posted while another workstation
// adds a line; the stock counts the new line once both have committed.
TEST_P(CopiasConcurrentesTest, AVoucherPostedWhileALineIsAddedCountsTheLine) {
    Concurrencia c(2, db());
    const Tabla& vales = Tablas().front();
    const QDateTime fin = F("2026-01-01 00:00:00");
    const Lado posteo{QStringLiteral("post voucher 1"), [](Db& d) {
                          d.ejecuta(QStringLiteral(
                              "UPDATE MovimientoEncabezado SET Estado = 'AC' WHERE NumeroDoc = 1 "
                              "AND Estado = 'IN'"));
                      }};
    const Lado alta{QStringLiteral("add line 1/5"), [&](Db& d) {
                        Documentos doc(d);
                        vales.escribeLinea(doc, 1, 5);
                    }};
    DosOrdenes(
        c, posteo, alta, GetParam(), [&] { Prepara(vales, false); },
        [&](const Orden&) {
            EXPECT_EQ(
                db().valor(QStringLiteral("SELECT EstadoDoc FROM MovimientoDetalle WHERE NumeroDoc = 1 AND "
                                          "IdxId = 5"))
                    .toString(),
                QStringLiteral("AC"));
            // Both lines of voucher 1 (4 each) and voucher 3's line leave warehouse 01.
            EXPECT_DOUBLE_EQ(
                db().valor(QStringLiteral("SELECT SaldoItem(?, ?, ?)"), {kItem, kBodega, fin}).toDouble(),
                -12);
        });
}

// The locks taken for the copies fit the server's lock table whatever the
// size of a transaction: an import adding thousands of documents with their
// lines, then a closing that posts them all, each in one transaction.
TEST_P(CopiasConcurrentesTest, ThousandsOfDocumentsInOneTransaction) {
    Transaccion t(db());
    if (GetParam() == Aislamiento::LecturaRepetible)
        db().ejecuta(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
    db().ejecuta(QStringLiteral(
        "INSERT INTO MovimientoEncabezado (NumeroDoc, Transaccion, Estado, FechaEntrega)"
        " SELECT i, 'VS', 'IN', TIMESTAMP '2025-01-01 00:00:00' FROM generate_series(1, 20000) i"));
    db().ejecuta(
        QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad, "
                       "CanDespachada) SELECT i % 20000 + 1, i / 20000, 'A', '01', 1, 1"
                       " FROM generate_series(0, 39999) i"));
    db().ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET Estado = 'AC'"));
    t.commit();
    EXPECT_TRUE(CopiasDesiguales(db()).isEmpty());
    EXPECT_DOUBLE_EQ(
        db().valor(QStringLiteral("SELECT SaldoItem(?, ?, ?)"), {kItem, kBodega, F("2026-01-01 00:00:00")})
            .toDouble(),
        -40000);
}

INSTANTIATE_TEST_SUITE_P(Aislamientos, CopiasConcurrentesTest,
                         ::testing::Values(Aislamiento::LecturaConfirmada, Aislamiento::LecturaRepetible),
                         [](const ::testing::TestParamInfo<Aislamiento>& i) {
                             return i.param == Aislamiento::LecturaConfirmada ? std::string("ReadCommitted")
                                                                              : std::string("RepeatableRead");
                         });

}  // namespace
