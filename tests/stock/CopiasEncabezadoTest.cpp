// The header's state and date carried on the document lines: the triggers keep
// them right for every writer (lines before or after their header, posting,
// date changes, annulment, key changes, deletes, direct writes), and SaldoItem
// over the copies equals the stock computed by joining each line to its header.
#include <gtest/gtest.h>

#include <QSqlRecord>

#include "platform/Db.h"
#include "support/BaseDatosPrueba.h"
#include "support/Documentos.h"

using namespace korva;
using korva::prueba::Documentos;
using korva::prueba::F;
using korva::prueba::PruebaBD;

namespace {

const QString A = QStringLiteral("A");
const QString B = QStringLiteral("B");
const QString B01 = QStringLiteral("01");
const QString B02 = QStringLiteral("02");

// Each line table, its header and the columns copied, as a statement that
// gives one row per line: the copies, then the header's own values (Null
// without a header).
const char* const kLineasYCabeceras[] = {
    "SELECT d.EstadoDoc, d.FechaDoc, d.TransaccionDoc, h.Estado, h.FechaEntrega, h.Transaccion"
    " FROM MovimientoDetalle d LEFT JOIN MovimientoEncabezado h ON h.NumeroDoc = d.NumeroDoc",
    "SELECT d.EstadoDoc, d.FechaDoc, h.Estado, h.FechaLlegada FROM RecepcionesDetalle d"
    " LEFT JOIN Recepciones h ON h.NumeroDoc = d.NumeroDoc AND h.Factura = d.Factura",
    "SELECT d.EstadoDoc, d.FechaDoc, h.Estado, h.Fecha FROM TrasladosDetalle d"
    " LEFT JOIN Traslados h ON h.NumeroDoc = d.NumeroDoc",
    "SELECT d.EstadoDoc, d.FechaDoc, h.Estado, h.Fecha FROM AjustesDetalle d"
    " LEFT JOIN Ajustes h ON h.Numero = d.Numero",
    "SELECT d.EstadoDoc, d.FechaDoc, d.BodegaOrigenDoc, d.BodegaDestinoDoc, h.Estado, h.Fecha,"
    " h.BodegaOrigen, h.BodegaDestino FROM TrasBodegaDetalle d LEFT JOIN TrasBodega h ON h.NumeroDoc = "
    "d.NumeroDoc",
};

class CopiasEncabezadoTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        doc = std::make_unique<Documentos>(db());
        for (const QString& b : {B01, B02}) doc->Bodega(b);
        for (const QString& i : {A, B}) {
            doc->Item(i);
            doc->Existencia(i, B01);
        }
    }

    // Every line's copies equal its header's values, or are Null without one.
    void CopiasAlDia() {
        for (const char* sql : kLineasYCabeceras) {
            Consulta rs = db().consulta(QString::fromLatin1(sql));
            const int n = rs.record().count() / 2;
            while (rs.next())
                for (int c = 0; c < n; ++c) {
                    const QVariant copia = rs.value(c), cabecera = rs.value(n + c);
                    EXPECT_EQ(copia.isNull(), cabecera.isNull()) << sql << " column " << c;
                    EXPECT_EQ(TextoDe(copia), TextoDe(cabecera)) << sql << " column " << c;
                }
        }
    }
    static QString TextoDe(const QVariant& v) {
        if (v.isNull()) return {};
        if (v.typeId() == QMetaType::QDateTime) return textoFecha(v.toDateTime());
        return v.toString();
    }
    double Saldo(const QString& item, const QString& bodega, const QDateTime& f) {
        return db().valor(QStringLiteral("SELECT SaldoItem(?, ?, ?)"), {item, bodega, f}).toDouble();
    }
    double SaldoPorJoin(const QString& item, const QString& bodega, const QDateTime& f) {
        return korva::prueba::SaldoPorJoin(db(), item, bodega, f);
    }
    // SaldoItem against the plain join, for both items and warehouses at each moment.
    void IgualAlJoin(std::initializer_list<const char*> momentos) {
        for (const char* m : momentos)
            for (const QString& i : {A, B})
                for (const QString& b : {B01, B02})
                    EXPECT_DOUBLE_EQ(Saldo(i, b, F(m)), SaldoPorJoin(i, b, F(m)))
                        << i.toStdString() << "/" << b.toStdString() << " at " << m;
    }
    void Ejecuta(const char* sql) { db().ejecuta(QString::fromLatin1(sql)); }

    std::unique_ptr<Documentos> doc;
    const QDateTime fin = F("2026-01-01 00:00:00");
};

TEST_F(CopiasEncabezadoTest, LinesEnteredThenHeaderPostedCount) {
    doc->Vale(1, "VS", "IN", {});
    doc->LineaVale(1, 0, A, B01, 4, 4);
    doc->LineaVale(1, 1, A, B01, 2, 2);
    doc->Recepcion(2, "F1", "RE", F("2025-01-01 00:00:00"));
    doc->LineaRecepcion(2, "F1", 0, A, B01, 50, 3);
    doc->Traslado(3, "IN", F("2025-01-02 00:00:00"), B01, B02);
    doc->LineaTraslado(3, 0, A, 10, 3);
    CopiasAlDia();
    EXPECT_DOUBLE_EQ(Saldo(A, B01, fin), 0);

    // Posting writes the header only, as the posting windows do.
    Ejecuta("UPDATE Recepciones SET Estado = 'AC' WHERE NumeroDoc = 2");
    Ejecuta("UPDATE TrasBodega SET Estado = 'AC' WHERE NumeroDoc = 3");
    Ejecuta(
        "UPDATE MovimientoEncabezado SET Estado = 'AC', FechaEntrega = '2025-01-03 10:00:00' WHERE NumeroDoc "
        "= 1");
    CopiasAlDia();
    EXPECT_DOUBLE_EQ(Saldo(A, B01, fin), 50 - 10 - 6);
    EXPECT_DOUBLE_EQ(Saldo(A, B02, fin), 10);
    // Before the voucher's delivery it does not count yet.
    EXPECT_DOUBLE_EQ(Saldo(A, B01, F("2025-01-03 09:59:59")), 40);
    IgualAlJoin({"2025-01-01 00:00:00", "2025-01-03 09:59:59", "2026-01-01 00:00:00"});
}

TEST_F(CopiasEncabezadoTest, LinesWrittenBeforeTheirHeaderTakeItWhenItArrives) {
    doc->LineaEntrada(5, 0, A, B01, 7, 2);
    doc->LineaAjuste(6, 0, "D", A, B01, 3, 2);
    doc->LineaRecepcion(8, "F9", 0, A, B01, 11, 2);
    EXPECT_DOUBLE_EQ(Saldo(A, B01, fin), 0);
    CopiasAlDia();
    doc->Entrada(5, "AC", F("2025-02-01 00:00:00"));
    doc->Ajuste(6, "AC", F("2025-02-02 00:00:00"));
    doc->Recepcion(8, "F9", "AC", F("2025-02-03 00:00:00"));
    CopiasAlDia();
    EXPECT_DOUBLE_EQ(Saldo(A, B01, fin), 21);
    // A reception of another invoice of the same order is another document.
    doc->Recepcion(8, "F10", "AC", F("2025-02-03 00:00:00"));
    CopiasAlDia();
    EXPECT_DOUBLE_EQ(Saldo(A, B01, fin), 21);
}

TEST_F(CopiasEncabezadoTest, DateChangesAnnulmentsKeyChangesAndDeletesFollowTheHeader) {
    doc->Vale(1, "VS", "AC", F("2025-03-01 00:00:00"));
    doc->LineaVale(1, 0, A, B01, 5, 5);
    doc->Recepcion(2, "F1", "AC", F("2025-01-01 00:00:00"));
    doc->LineaRecepcion(2, "F1", 0, A, B01, 100, 3);
    doc->Ajuste(3, "AC", F("2025-02-01 00:00:00"));
    doc->LineaAjuste(3, 0, "C", A, B01, 8, 3);
    doc->Traslado(4, "AC", F("2025-02-15 00:00:00"), B01, B02);
    doc->LineaTraslado(4, 0, A, 10, 3);
    doc->LineaTraslado(4, 1, B, 1, 3);
    EXPECT_DOUBLE_EQ(Saldo(A, B01, fin), 100 - 5 - 8 - 10);

    struct Caso {
        const char* sql;
        double saldo01, saldo02;
    };
    const Caso casos[] = {
        // The voucher's delivery moved past the moment asked.
        {"UPDATE MovimientoEncabezado SET FechaEntrega = '2026-02-01 00:00:00' WHERE NumeroDoc = 1", 82, 10},
        {"UPDATE MovimientoEncabezado SET FechaEntrega = '2025-03-01 00:00:00' WHERE NumeroDoc = 1", 77, 10},
        // A voucher turned into a return counts the other way.
        {"UPDATE MovimientoEncabezado SET Transaccion = 'DV' WHERE NumeroDoc = 1", 87, 10},
        // Annulling a posted adjustment.
        {"UPDATE Ajustes SET Estado = 'AN' WHERE Numero = 3", 95, 10},
        // The transfer's warehouses swapped: 02 sends to 01.
        {"UPDATE TrasBodega SET BodegaOrigen = '02', BodegaDestino = '01' WHERE NumeroDoc = 4", 115, -10},
        // A header renumbered leaves its lines without one; a header given their number takes them.
        {"UPDATE Recepciones SET Factura = 'F2' WHERE NumeroDoc = 2", 15, -10},
        {"UPDATE Recepciones SET Factura = 'F1' WHERE NumeroDoc = 2", 115, -10},
        {"DELETE FROM TrasBodega WHERE NumeroDoc = 4", 105, 0},
        {"INSERT INTO TrasBodega (NumeroDoc, Estado, Fecha, BodegaOrigen, BodegaDestino)"
         " VALUES (4, 'AC', '2025-02-15 00:00:00', '01', '02')",
         95, 10},
        // A line moved to another document takes that document's header.
        {"UPDATE MovimientoDetalle SET NumeroDoc = 9 WHERE NumeroDoc = 1", 90, 10},
        {"INSERT INTO MovimientoEncabezado (NumeroDoc, Transaccion, Estado, FechaEntrega)"
         " VALUES (9, 'VS', 'AC', '2025-04-01 00:00:00')",
         85, 10},
        // A header saved with its values unchanged changes nothing.
        {"UPDATE MovimientoEncabezado SET Estado = Estado, FechaEntrega = FechaEntrega", 85, 10},
        // A line's quantity or item edited keeps the copies.
        {"UPDATE MovimientoDetalle SET CanDespachada = 6 WHERE NumeroDoc = 9", 84, 10},
        {"DELETE FROM MovimientoEncabezado WHERE NumeroDoc = 9", 90, 10},
    };
    for (const Caso& c : casos) {
        db().ejecuta(QString::fromLatin1(c.sql));
        SCOPED_TRACE(c.sql);
        CopiasAlDia();
        EXPECT_DOUBLE_EQ(Saldo(A, B01, fin), c.saldo01);
        EXPECT_DOUBLE_EQ(Saldo(A, B02, fin), c.saldo02);
        IgualAlJoin({"2025-02-10 00:00:00", "2026-01-01 00:00:00"});
    }
}

TEST_F(CopiasEncabezadoTest, CopiesWrittenDirectlyAreTakenFromTheHeaderAgain) {
    doc->Vale(1, "VS", "IN", F("2025-01-01 00:00:00"));
    doc->LineaVale(1, 0, A, B01, 5, 5);
    doc->Traslado(2, "IN", F("2025-01-01 00:00:00"), B01, B02);
    doc->LineaTraslado(2, 0, A, 10, 3);
    Ejecuta("UPDATE MovimientoDetalle SET EstadoDoc = 'AC', TransaccionDoc = 'DV'");
    Ejecuta("UPDATE TrasBodegaDetalle SET EstadoDoc = 'AC', BodegaDestinoDoc = '01', FechaDoc = NULL");
    Ejecuta(
        "INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, EstadoDoc, FechaDoc)"
        " VALUES (7, 0, 'D', 'A', '01', 40, 'AC', '2025-01-01 00:00:00')");
    CopiasAlDia();
    EXPECT_DOUBLE_EQ(Saldo(A, B01, fin), 0);
}

// A small company in every state, posted and not, at several moments.
TEST_F(CopiasEncabezadoTest, SaldoItemEqualsThePlainJoin) {
    const char* estados[] = {"AC", "IN", "AN", "EN", "ER", "ac"};
    for (int n = 1; n <= 24; ++n) {
        const QString estado = QString::fromLatin1(estados[n % 6]);
        const QDateTime f = F("2025-01-01 08:00:00").addSecs(qint64(n) * 86400 + (n % 5) * 3600);
        const QString item = n % 3 ? A : B, otro = n % 3 ? B : A;
        const QString bodega = n % 4 ? B01 : B02;
        doc->Vale(n, n % 5 ? "VS" : "DV", estado, f);
        doc->LineaVale(n, 0, item, bodega, n, n % 7);
        doc->LineaVale(n, 1, otro, B01, 1, 1);
        doc->Recepcion(n, "F", estado, f);
        doc->LineaRecepcion(n, "F", 0, item, bodega, n % 4 - 1, 2);  // some at 0 or below
        doc->Entrada(n, estado, f);
        doc->LineaEntrada(n, 0, otro, bodega, n % 3 - 1, 2);
        doc->Ajuste(n, estado, f);
        doc->LineaAjuste(n, 0, n % 2 ? "D" : "C", item, bodega, n, 2);
        doc->LineaAjuste(n, 1, "X", item, bodega, 100, 2);  // neither in nor out
        doc->Traslado(n, estado, f, n % 2 ? B01 : B02, n % 2 ? B02 : B01);
        doc->LineaTraslado(n, 0, item, n % 6, 2);
    }
    doc->Traslado(25, "AC", F("2025-01-05 00:00:00"), B01, B01);  // into its own warehouse: nothing moves
    doc->LineaTraslado(25, 0, A, 9, 2);
    CopiasAlDia();
    IgualAlJoin({"2025-01-01 00:00:00", "2025-01-08 11:00:00", "2025-01-13 00:00:00", "2025-01-20 12:00:00",
                 "2026-01-01 00:00:00"});
    EXPECT_NE(Saldo(A, B01, fin), 0);
}

// A header posted, annulled or moved to another date writes each of its lines
// once (and a line's own copy trigger does not write it again).
TEST_F(CopiasEncabezadoTest, AHeaderChangeWritesEachOfItsLinesOnce) {
    Ejecuta("CREATE TABLE Escrituras (Lineas INTEGER)");
    Ejecuta("INSERT INTO Escrituras (Lineas) VALUES (0)");
    if (db().esPostgres()) {
        Ejecuta(
            "CREATE FUNCTION cuenta_escritura() RETURNS trigger LANGUAGE plpgsql AS $$"
            " BEGIN UPDATE Escrituras SET Lineas = Lineas + 1; RETURN NULL; END $$");
        Ejecuta(
            "CREATE TRIGGER Cuenta AFTER UPDATE ON MovimientoDetalle FOR EACH ROW"
            " EXECUTE FUNCTION cuenta_escritura()");
    } else {
        Ejecuta(
            "CREATE TRIGGER Cuenta AFTER UPDATE ON MovimientoDetalle"
            " BEGIN UPDATE Escrituras SET Lineas = Lineas + 1; END");
    }
    doc->Vale(1, "VS", "EN", {});
    for (int i = 0; i < 5; ++i) doc->LineaVale(1, i, A, B01, 2, 2);
    const auto escrituras = [&] {
        const int n = db().valor(QStringLiteral("SELECT Lineas FROM Escrituras")).toInt();
        Ejecuta("UPDATE Escrituras SET Lineas = 0");
        return n;
    };
    escrituras();
    struct Caso {
        const char* cambio;
        int lineas;
    };
    for (const Caso& c :
         {Caso{"UPDATE MovimientoEncabezado SET Estado = 'AC', FechaEntrega = '2025-02-01 10:00:00'"
               " WHERE NumeroDoc = 1",
               5},
          Caso{"UPDATE MovimientoEncabezado SET FechaEntrega = '2025-01-15 10:00:00'"
               " WHERE NumeroDoc = 1",
               5},
          Caso{"UPDATE MovimientoEncabezado SET Estado = 'AN' WHERE NumeroDoc = 1", 5},
          Caso{"UPDATE MovimientoEncabezado SET Usuario = 'otro' WHERE NumeroDoc = 1", 0}}) {
        Ejecuta(c.cambio);
        EXPECT_EQ(escrituras(), c.lineas) << c.cambio;
    }
    CopiasAlDia();
}

}  // namespace
