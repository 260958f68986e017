// The reception's print after an administrator changed its stored query
// ("Recepcion") in the stored-query window: a column repeated beside the
// line's still prints; a text that would lose the print's condition or leave
// something on the server is refused with its reason, nothing printed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTest>

#include "compartidas/Querys.h"
#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "comun/Ventanas.h"
#include "platform/Reloj.h"
#include "reception/ComprasRecepcion.h"
#include "support/BaseDatosPrueba.h"
#include "support/Conductor.h"
#include "support/Documentos.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

const QString kSeError = QStringLiteral(" se presento un error en el Query de Recepcion\n");

class ConsultaRecepcionTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        FijaAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        Documentos doc(db());
        doc.Bodega(QStringLiteral("01"), QStringLiteral("CENTRAL"));
        doc.Perfil(QStringLiteral("ALM"), {QStringLiteral("Frm042"), QStringLiteral("PuedeVerRC")});
        doc.Usuario(QStringLiteral("ana"), QStringLiteral("ALM"), {QStringLiteral("01")});
        ej(QStringLiteral("INSERT INTO Iva (CodigoIva, Porcentaje) VALUES ('16', 16)"));
        ej(QStringLiteral("INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('900', 'PROVEEDOR UNO')"));
        ej(QStringLiteral("INSERT INTO Requisiciones (NumeroDoc, Usuario, Estado) VALUES (7, 'luis', 'AC')"));
        for (const char* i : {"A1", "B2"}) {
            doc.Item(QString::fromLatin1(i));
            doc.Existencia(QString::fromLatin1(i), QStringLiteral("01"));
        }
        // Orders 1 and 2 each have a reception of invoice F1: order 1's is printed.
        const QDateTime llegada(QDate(2026, 3, 2), QTime(8, 0));
        for (int orden : {1, 2}) {
            ej(QStringLiteral(
                   "INSERT INTO Compras (NumeroDoc, Proveedor, Estado, Autorizado, Compranacional) "
                   "VALUES (?, '900', 'RE', 1, 1)"),
               {orden});
            ej(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado, Usuario) "
                              "VALUES (?, 'F1', ?, 'RE', 'ana')"),
               {orden, llegada});
        }
        const struct {
            int orden, idx;
            const char* item;
            double recibida;
        } lineas[] = {{1, 0, "A1", 10}, {1, 1, "B2", 3}, {2, 0, "A1", 99}};
        for (const auto& l : lineas) {
            ej(QStringLiteral(
                   "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Requisicion, "
                   "CantidadPedida, Descuentos, CodigoIva, Valor, Estado) "
                   "VALUES (?, ?, ?, '01', 7, 100, 0, '16', 5, 'RE')"),
               {l.orden, l.idx, QString::fromLatin1(l.item)});
            ej(QStringLiteral(
                   "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
                   "Requisicion, CantidadPedida, CantidadRecibida, Descuentos, CodigoIva, Valor, Estado, "
                   "IdxIdCompra) VALUES (?, 'F1', ?, ?, '01', 7, 100, ?, 0, '16', 5, 'RE', ?)"),
               {l.orden, l.idx, QString::fromLatin1(l.item), l.recibida, l.idx});
        }
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRecepcion.Rpt"), RutaReporte));
        pdf = std::make_unique<SalidaPdf>(QDir(carpeta()).filePath(QStringLiteral("recepcion.pdf")));
        original = TraeQuery(QStringLiteral("Recepcion"));
        ASSERT_TRUE(original.contains(QLatin1String("RecepcionesDetalle.CodigoIva\nFROM")));
    }
    void TearDown() override {
        pdf.reset();
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    void ej(const QString& sql, const QVariantList& v = {}) { db().ejecuta(sql, v); }
    // The reception of order 1 and invoice F1, as the storekeeper brings it
    // up, printed; the arrival notice declined.
    void Imprime() {
        EntraComo(QStringLiteral("ana"));
        Conductor c(Ventanas::instancia<ComprasRecepcion>());
        c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
        c.enfoca(QStringLiteral("MemVar_2"));
        c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("F1"));
        c.sale(QStringLiteral("MemVar_2"));
        mensajes.limpia();
        QFile::remove(pdf->ruta);
        mensajes.responde(QMessageBox::No);
        ASSERT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
    }

    std::unique_ptr<SalidaPdf> pdf;
    QString original;
};

// The administrator adds the catalogue's CodigoItem beside the line's in the
// stored-query window: the work table keeps the line's under its name and
// the catalogue's as "CodigoItem:1", and the print shows its page.
TEST_F(ConsultaRecepcionTest, ARepeatedColumnAddedInTheStoredQueryWindowPrints) {
    QString cambiada = original;
    cambiada.replace(QStringLiteral("RecepcionesDetalle.CodigoIva\nFROM"),
                     QStringLiteral("RecepcionesDetalle.CodigoIva, Catalogo.CodigoItem\nFROM"));
    EntraComo(QStringLiteral("admin"));
    {
        Conductor q(Ventanas::instancia<Querys>());
        q.llena(QStringLiteral("MemVar_1"), QStringLiteral("Recepcion"));
        ASSERT_EQ(q.texto(QStringLiteral("MemVar_4")), original);
        // Typed anew, a line at a time: Enter starts a new line there.
        const QStringList lineas = cambiada.split(QLatin1Char('\n'));
        q.escribe(QStringLiteral("MemVar_4"), lineas.first());
        for (const QString& linea : lineas.mid(1)) {
            q.tecla(QStringLiteral("MemVar_4"), Qt::Key_Return);
            QTest::keyClicks(q.control(QStringLiteral("MemVar_4")), linea);
        }
        ASSERT_EQ(q.texto(QStringLiteral("MemVar_4")), cambiada);
        ASSERT_TRUE(q.pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    }
    ASSERT_EQ(TraeQuery(QStringLiteral("Recepcion")), cambiada);
    Imprime();
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("Confirme si desea enviar un correo de anuncio de llegada")});
    const QString texto = pdf->texto();
    for (const char* t : {"Orden de Compra 1", "PROVEEDOR UNO", "Factura F1", "ITEM A1", "ITEM B2", "10,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("99,00"))) << texto.toStdString();
    Consulta rs = db().consulta(QStringLiteral("SELECT * FROM IMP_ORDENCOMPRA ORDER BY IdxId"));
    const QSqlRecord r = rs.record();
    QStringList codigos;
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i).startsWith(QLatin1String("codigoitem"), Qt::CaseInsensitive))
            codigos << r.fieldName(i).toLower();
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("codigoitem"), QStringLiteral("codigoitem:1")}));
    QStringList filas;
    while (rs.next())
        filas << rs.texto(QStringLiteral("NumeroDoc")) + QLatin1Char(' ') +
                     rs.texto(QStringLiteral("CodigoItem")) + QLatin1Char(' ') +
                     rs.texto(QStringLiteral("CodigoItem:1"));
    EXPECT_EQ(filas, (QStringList{QStringLiteral("1 A1 A1"), QStringLiteral("1 B2 B2")}));
}

// Stored texts the print refuses before anything of them stays: a NUL
// (written by another program: the window and the database layer refuse a
// value holding one) that would end PostgreSQL's statement before the
// print's condition, and a large object made by the query. No page, no
// work table, no large object.
TEST_F(ConsultaRecepcionTest, AStoredQueryThatWouldLoseTheConditionOrLeaveSomethingIsRefused) {
    struct Caso {
        const char* nombre;
        bool sqlite, postgres;
        QString antes, despues;  // around the stored text
        const char* razon;
    };
    const Caso casos[] = {
        // A text column of PostgreSQL holds no NUL; there the store's own
        // route is tried (TrabajoAjenoTest).
        {"a NUL before the print's condition",
         true,
         false,
         {},
         QStringLiteral("\nWHERE CAST(? AS text) IS NOT NULL AND CAST(? AS text) IS NOT NULL") + QChar(0) +
             QStringLiteral(" AND"),
         "Un texto de la operación tiene un carácter nulo, que la base de datos no guarda ni busca, "
         "Verifique"},
        {"a large object per line",
         false,
         true,
         QStringLiteral("SELECT CAST(lo_from_bytea(0, CAST(repeat('x', 1048576) AS bytea)) AS text) AS lo, "),
         {},
         "La consulta creó, cambió o borró un objeto grande (large object) de la base de datos, que solo se "
         "deshace deshaciéndola; un reporte o una consulta guardada solo lee datos, Verifique"},
    };
    for (const Caso& caso : casos) {
        if (!(db().esPostgres() ? caso.postgres : caso.sqlite)) continue;
        SCOPED_TRACE(caso.nombre);
        // Written as another program would: a bound value holding a NUL is refused.
        ej(QStringLiteral("UPDATE Query SET Texto = ? WHERE CodigoQuery = 'Recepcion'"),
           {caso.antes + (caso.antes.isEmpty() ? original : original.mid(7))});
        if (!caso.despues.isEmpty()) {
            const int nulo = int(caso.despues.indexOf(QChar(0)));
            ej(QStringLiteral(
                   "UPDATE Query SET Texto = Texto || ? || char(0) || ? WHERE CodigoQuery = 'Recepcion'"),
               {caso.despues.left(nulo), caso.despues.mid(nulo + 1)});
            ASSERT_TRUE(TraeQuery(QStringLiteral("Recepcion")).contains(QChar(0)));
        }
        Imprime();
        ASSERT_EQ(mensajes.cuenta(), 1) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(mensajes.ultimo(), kSeError + QString::fromUtf8(caso.razon));
        EXPECT_FALSE(QFile::exists(pdf->ruta));
        EXPECT_FALSE(db().existeTabla(QStringLiteral("IMP_ORDENCOMPRA")));
        if (db().esPostgres()) {
            EXPECT_EQ(db().valor(QStringLiteral("SELECT count(*) FROM pg_largeobject_metadata")).toInt(), 0);
        }
        Ventanas::descargaTodas();
    }
}

}  // namespace
