// Batch vouchers as a storekeeper makes them: a file chosen, "Procesar"
// clicked, the question answered; then the vouchers, their lines and the
// requisitions as stored. Rejected records are named and left out; the
// accepted ones still make their documents.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>

#include "Apoyo.h"
#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "comun/VistaTexto.h"
#include "issues/ValesBack.h"
#include "issues/ValesLote.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Builds one fixed-width record of the batch file: item in 12 columns, quantity in 13, destination
// in 10 and date in 10, 45 characters in all, then CR LF. Each field is padded with spaces and cut
// to its width, so it never spills into the next. Registro("A1", "1", "D1") gives "A1" plus 10
// spaces, "1" plus 12 spaces, "D1" plus 8 spaces, then "03/02/2026".
QByteArray Registro(const QString& item, const QString& cantidad, const QString& destino,
                    const QString& fecha = QStringLiteral("03/02/2026")) {
    // Latin-1 keeps a QChar(0) as a zero byte, which lets the control-character test put a NUL
    // inside a code field.
    return (item.leftJustified(12, QLatin1Char(' '), true) +
            cantidad.leftJustified(13, QLatin1Char(' '), true) +
            destino.leftJustified(10, QLatin1Char(' '), true) +
            fecha.leftJustified(10, QLatin1Char(' '), true))
               .toLatin1() +
           "\r\n";
}

// Item codes for bulk loads are "I" and the number zero-padded to four digits, so Item(7) is
// "I0007" and Item(200) is "I0200", and the codes sort in number order.
QString Item(int i) { return QStringLiteral("I%1").arg(i, 4, 10, QLatin1Char('0')); }

// The end of a run that made its documents: the run's words, then what it made.
QString Terminado(qsizetype vales, qsizetype requisiciones = -1) {
    QString t = QStringLiteral("Proceso Terminado\r\nVales elaborados: %1").arg(vales);
    // A negative count leaves out the requisitions line, as the message reads when the requisition
    // box is unticked; Terminado(2, 1) ends "Vales elaborados: 2\r\nRequisiciones elaboradas: 1".
    if (requisiciones >= 0) t += QStringLiteral("\r\nRequisiciones elaboradas: %1").arg(requisiciones);
    return t;
}

// Fixture for the batch voucher window. Each test starts from the seeded database below, with user
// "ana", and drives the window through a Conductor that types into fields and clicks buttons.
class ValesBackTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // After a fatal failure in the base setup, the seeding below is not attempted.
        if (HasFatalFailure()) return;
        // Login is the user stamped on each voucher; UnValePorDestinoYUnaLineaPorItem checks it as
        // Usuario.
        Login = QStringLiteral("ana");
        // Seed data: warehouses 01 and 02; destinations 111 (shown by default in Combo3 and used
        // for requisitions), D1, and D2, which a file may name by its CodigoKORVA M-7; items A1
        // and B2; X9, an equivalence code that resolves to B2; and a receipt that makes 7.5 the
        // current cost of A1 in warehouse 02. A1 is stocked in both warehouses, B2 only in 02.
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'CENTRAL');"
            "INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('02', 'TALLER');"
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('111', 'Almacen Stock', 'CC');"
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('D1', 'TALLER', 'CC');"
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, CodigoKORVA) VALUES ('D2', 'GRUA', "
            "'MQ', "
            "'M-7');"
            "INSERT INTO Catalogo (CodigoItem, Descripcion, Categoria) VALUES ('A1', 'TORNILLO', 0);"
            "INSERT INTO Catalogo (CodigoItem, Descripcion, Categoria) VALUES ('B2', 'TUERCA', 0);"
            "INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('A1', '01');"
            "INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('A1', '02');"
            "INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('B2', '02');"
            "INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Reemplaza) VALUES ('B2', 0, 'X9', "
            "1);"
            // A1 received into warehouse 02 at 7.5: its current cost there.
            "INSERT INTO Recepciones (NumeroDoc, Factura, Estado, FechaLlegada) VALUES (900, 'F1', 'AC', "
            "'2026-01-05 08:00:00');"
            "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
            "CantidadRecibida, "
            "CostoSegundaMoneda) VALUES (900, 'F1', 0, 'A1', '02', 100, 7.5);"));
    }
    void TearDown() override {
        // Every window the test loaded is unloaded before the base tears the database down.
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    // Adds n catalog items, Item(0) to Item(n-1), each stocked in warehouse 01, for the line-limit
    // cases; all 2n inserts share one transaction.
    void Items(int n) {
        Transaccion t(db());
        for (int i = 0; i < n; ++i) {
            db().ejecuta(QStringLiteral(
                             "INSERT INTO Catalogo (CodigoItem, Descripcion, Categoria) VALUES (?, 'X', 0)"),
                         {Item(i)});
            db().ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES (?, '01')"),
                         {Item(i)});
        }
        t.commit();
    }
    // Writes the batch file as lote.txt in the test's folder, replacing any earlier content, and
    // returns its path for the file dialog. The QFile closes when it leaves scope, before the
    // window opens the path.
    QString Archivo(const QByteArray& contenido) {
        const QString ruta = QDir(carpeta()).filePath(QStringLiteral("lote.txt"));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
        return ruta;
    }
    // The window with the file chosen in the dialog, and the choices made.
    ValesBack* Ventana(const QByteArray& contenido, const QString& tipo = QStringLiteral("VS"),
                       const QString& bodega = QStringLiteral("01"), bool requisicion = false) {
        // The Conductor in c is replaced, so later clicks in the test go to this window.
        auto* w = Ventanas::instancia<ValesBack>();
        c = std::make_unique<Conductor>(w);
        // The dialog's answer must be queued before Command1 is clicked, because the click is what
        // shows the file dialog; the chosen path ends up in Text1.
        dialogos.responde(Archivo(contenido));
        c->pulsa(QStringLiteral("Command1"));
        w->Combo1->setCurrentText(tipo);
        // Warehouse entries read like "01 CENTRAL", so the code is matched as a prefix. A code
        // that matches nothing gives index -1, which leaves no warehouse selected.
        w->Combo2->setCurrentIndex(w->Combo2->findText(bodega, Qt::MatchStartsWith));
        w->Check1->setChecked(requisicion);
        return w;
    }
    // A full run: choose the file and the options, queue Yes for the confirmation question, then
    // click Command3. Yes must be queued before the click, because the question comes during it.
    void Procesa(const QByteArray& contenido, const QString& tipo = QStringLiteral("VS"),
                 const QString& bodega = QStringLiteral("01"), bool requisicion = false) {
        Ventana(contenido, tipo, bodega, requisicion);
        mensajes.responde(QMessageBox::Yes);
        c->pulsa(QStringLiteral("Command3"));
    }
    // Voucher numbers in ascending order, so v[0] is the lowest-numbered voucher.
    QList<qint64> Vales() {
        QList<qint64> v;
        Consulta rs =
            db().consulta(QStringLiteral("SELECT NumeroDoc FROM MovimientoEncabezado ORDER BY NumeroDoc"));
        while (rs.next()) v << rs.value(0).toLongLong();
        return v;
    }
    // "Destino:lineas" of each requisition, in number order.
    QStringList Requisiciones() {
        QStringList r;
        // Each entry reads "Destino:lines:Prioridad:Estado", with the line count taken by a
        // subquery. "111:2:0:IN" is a requisition for destination 111 with two lines, priority 0,
        // state IN.
        Consulta rs = db().consulta(QStringLiteral(
            "SELECT R.NumeroDoc, R.Destino, R.Prioridad, R.Estado, (SELECT COUNT(*) FROM "
            "RequisicionesDetalle D "
            "WHERE D.NumeroDoc = R.NumeroDoc) AS N FROM Requisiciones R ORDER BY R.NumeroDoc"));
        while (rs.next())
            r << QStringLiteral("%1:%2:%3:%4")
                     .arg(rs.texto(QStringLiteral("Destino")))
                     .arg(rs.entero(QStringLiteral("N")))
                     .arg(rs.entero(QStringLiteral("Prioridad")))
                     .arg(rs.texto(QStringLiteral("Estado")));
        return r;
    }
    // The table name is spliced into the SQL; only the fixed table names of these tests are
    // passed.
    int Filas(const QString& tabla) {
        return db().valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
    }
    // Conductor of the window last opened by Ventana. It lives in the fixture so that tests can
    // keep clicking after Ventana returns.
    std::unique_ptr<Conductor> c;
};

// A freshly opened window has three voucher types in fixed order, non-editable combos, warehouse
// 01 and destination 111 preselected, the requisition box unticked, Command4 and Prog1 hidden, and
// Command3 disabled.
TEST_F(ValesBackTest, VentanaAlAbrir) {
    auto* w = Ventanas::instancia<ValesBack>();
    Conductor c(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Vales en  Lotes"));
    QStringList tipos;
    for (int i = 0; i < w->Combo1->count(); ++i) tipos << w->Combo1->itemText(i);
    EXPECT_EQ(tipos, QStringList({"VS", "DV", "TS"}));
    EXPECT_FALSE(w->Combo1->isEditable());
    EXPECT_FALSE(w->Combo2->isEditable());
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("01 CENTRAL"));
    EXPECT_EQ(w->Combo3->currentText(), QStringLiteral("111        Almacen Stock"));
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_FALSE(c.visible(QStringLiteral("Command4")));
    EXPECT_FALSE(c.visible(QStringLiteral("Prog1")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Command3")));
    // Any text in Text1 enables Command3, even text that names no file.
    c.escribe(QStringLiteral("Text1"), QStringLiteral("x"));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Command3")));
}

// A chosen file makes the preview available, and the preview shows the raw file read-only.
// Choosing again and cancelling empties Text1 and disables Command3 once more.
TEST_F(ValesBackTest, BuscarCanceladoVaciaYVistaPreviaMuestraElArchivo) {
    auto* w = Ventana(Registro("A1", "1", "D1"));
    EXPECT_EQ(dialogos.mostrados.last().titulo, QStringLiteral("Escoger Cotizacion"));
    EXPECT_EQ(dialogos.mostrados.last().filtro, QStringLiteral("Archivos TXT (*.TXT)"));
    EXPECT_TRUE(c->visible(QStringLiteral("Command4")));
    c->pulsa(QStringLiteral("Command4"));
    auto* vista = Ventanas::cargada<VistaTexto>();
    ASSERT_NE(vista, nullptr);
    EXPECT_TRUE(vista->Texto->isReadOnly());
    EXPECT_TRUE(vista->Texto->toPlainText().startsWith(QStringLiteral("A1          1")));
    // An empty answer stands for a cancelled dialog.
    dialogos.responde(QString());
    c->pulsa(QStringLiteral("Command1"));
    EXPECT_EQ(w->Text1->text(), QString());
    EXPECT_FALSE(c->habilitado(QStringLiteral("Command3")));
}

TEST_F(ValesBackTest, UnValePorDestinoYUnaLineaPorItem) {
    // Two records of one destination and item, one item for two destinations
    // (one named by its maintenance code), an equivalent code.
    Procesa(Registro("A1", "   2.5", "D1") + Registro("A1", "3", "D1") + Registro("X9", "", "D1") +
                Registro("A1", "4", "M-7", QStringLiteral("28/02/2026")),
            QStringLiteral("DV"), QStringLiteral("02"), true);
    // The run uses type DV, warehouse 02 and a requisition. The question comes once the file has
    // been checked, before any voucher is written.
    EXPECT_TRUE(mensajes.contiene(
        QStringLiteral("Proceso de Verifiacion Terminado \r\nConfirme Elaboracion de Vales")));
    // The run makes two vouchers (D1 and D2) and one requisition, hence Terminado(2, 1).
    EXPECT_EQ(mensajes.ultimo(), Terminado(2, 1));
    const QList<qint64> v = Vales();
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(ColumnaVale(db(), v[0], QStringLiteral("Destino")).toString(), QStringLiteral("D1"));
    // Expected lines read as index:item/warehouse/quantity. The two A1 records for D1 merge into
    // one line of 2.5 + 3 = 5.5, and X9 is stored as B2 with its blank quantity as 0. Each line
    // takes the warehouse chosen in Combo2.
    EXPECT_EQ(LineasGuardadas(db(), v[0]), QStringList({"0:A1/02/5.5", "1:B2/02/0"}));
    // The M-7 record reached D2 through D2's CodigoKORVA.
    EXPECT_EQ(ColumnaVale(db(), v[1], QStringLiteral("Destino")).toString(), QStringLiteral("D2"));
    EXPECT_EQ(LineasGuardadas(db(), v[1]), QStringList({"0:A1/02/4"}));
    for (qint64 n : v) {
        EXPECT_EQ(ColumnaVale(db(), n, QStringLiteral("Transaccion")).toString(), QStringLiteral("DV"));
        EXPECT_EQ(ColumnaVale(db(), n, QStringLiteral("Estado")).toString(), QStringLiteral("IN"));
        EXPECT_EQ(ColumnaVale(db(), n, QStringLiteral("Usuario")).toString(), QStringLiteral("ana"));
        // The day of processing, not the file's date.
        EXPECT_EQ(leeFecha(ColumnaVale(db(), n, QStringLiteral("FechaProceso"))).date(),
                  QDate::currentDate());
    }
    // Valued at the current cost, as the voucher window's save values lines.
    EXPECT_DOUBLE_EQ(
        db().valor(QStringLiteral("SELECT Valor FROM MovimientoDetalle WHERE NumeroDoc = ? AND IdxId = 0"),
                   {v[0]})
            .toDouble(),
        7.5);
    // One requisition covers all destinations and goes to 111, the destination from Combo3.
    EXPECT_EQ(Requisiciones(), QStringList({"111:2:0:IN"}));
    Consulta rs = db().consulta(QStringLiteral(
        "SELECT IdxId, CodigoItem, Cantidad, Estado FROM RequisicionesDetalle ORDER BY IdxId"));
    QStringList lineas;
    while (rs.next())
        lineas << QStringLiteral("%1:%2/%3/%4")
                      .arg(rs.entero(QStringLiteral("IdxId")))
                      .arg(rs.texto(QStringLiteral("CodigoItem")))
                      .arg(rs.numero(QStringLiteral("Cantidad")))
                      .arg(rs.texto(QStringLiteral("Estado")));
    // Requisition lines merge across destinations: A1 is 2.5 + 3 + 4 = 9.5, and B2 is 0.
    EXPECT_EQ(lineas, QStringList({"0:A1/9.5/IN", "1:B2/0/IN"}));
    // The file's date stays in the work table, with the destination's own code.
    EXPECT_EQ(Filas(QStringLiteral("Vales_Plano")), 4);
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM Vales_Plano WHERE Destino = 'D2' AND Fecha = ?"),
                            {QDateTime(QDate(2026, 2, 28), QTime(0, 0))}));
}

TEST_F(ValesBackTest, ValesDeHasta101LineasYRequisicionesDeHasta200) {
    Items(201);
    struct Caso {
        int items;
        QList<int> vales;
        QStringList requisiciones;
    };
    // Each case gives the number of records in the file (one per item, all for D1), the line count
    // of each voucher, and the requisitions. With every record for D1, only the limits split them:
    // 200 items give vouchers of 101 and 99 but one requisition of 200; 201 give 101 and 100 with
    // requisitions of 200 and 1; 101 fit one of each.
    const QList<Caso> casos = {{200, {101, 99}, {"111:200:0:IN"}},
                               {201, {101, 100}, {"111:200:0:IN", "111:1:0:IN"}},
                               {101, {101}, {"111:101:0:IN"}}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.items);
        // Documents from the previous case are cleared, so Vales() and Requisiciones() see only
        // this run; the catalog stays.
        db().ejecuta(QStringLiteral("DELETE FROM MovimientoDetalle"));
        db().ejecuta(QStringLiteral("DELETE FROM MovimientoEncabezado"));
        db().ejecuta(QStringLiteral("DELETE FROM RequisicionesDetalle"));
        db().ejecuta(QStringLiteral("DELETE FROM Requisiciones"));
        QByteArray archivo;
        for (int i = 0; i < caso.items; ++i)
            archivo += Registro(Item(i), QStringLiteral("1"), QStringLiteral("D1"));
        Procesa(archivo, QStringLiteral("VS"), QStringLiteral("01"), true);
        QList<int> lineas;
        for (qint64 n : Vales()) lineas << int(LineasGuardadas(db(), n).size());
        EXPECT_EQ(lineas, caso.vales);
        EXPECT_EQ(Requisiciones(), caso.requisiciones);
        // The final message counts the documents this case made.
        EXPECT_EQ(mensajes.ultimo(), Terminado(caso.vales.size(), caso.requisiciones.size()));
    }
}

// An empty file with the requisition box ticked makes neither a voucher nor a requisition header.
// A valid record with the box unticked makes a voucher but no requisition.
TEST_F(ValesBackTest, SinRequisicionNiRegistrosNoHaceCabeceras) {
    Procesa(QByteArray(), QStringLiteral("VS"), QStringLiteral("01"), true);
    EXPECT_EQ(Filas(QStringLiteral("MovimientoEncabezado")), 0);
    EXPECT_EQ(Filas(QStringLiteral("Requisiciones")), 0);
    Procesa(Registro("A1", "1", "D1"), QStringLiteral("VS"), QStringLiteral("01"), false);
    EXPECT_EQ(Filas(QStringLiteral("MovimientoEncabezado")), 1);
    EXPECT_EQ(Filas(QStringLiteral("Requisiciones")), 0);
}

// Answering No ends the run with the bare "Proceso Terminado" and writes no voucher. The two
// checked records are already in Vales_Plano, because they are loaded before the question.
TEST_F(ValesBackTest, RespuestaNoNoEscribeDocumentos) {
    Ventana(Registro("A1", "1", "D1") + Registro("A1", "2", "D1"));
    mensajes.responde(QMessageBox::No);
    c->pulsa(QStringLiteral("Command3"));
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("Proceso Terminado"));
    EXPECT_EQ(Filas(QStringLiteral("MovimientoEncabezado")), 0);
    EXPECT_EQ(Filas(QStringLiteral("Vales_Plano")), 2);
}

// A rejected record does not stop the run: the problems are listed, the
// question still comes, and the accepted records make their documents.
TEST_F(ValesBackTest, RegistrosRechazadosNoDetienenLaCorrida) {
    // Record 2 breaks four rules at once: a comma decimal, 31 February, the unknown item ZZ and
    // the unknown destination D9. Record 3 is five characters long, and records 1 and 4 are valid.
    Procesa(Registro("A1", "1", "D1") + Registro("ZZ", "12,5", "D9", QStringLiteral("31/02/2026")) +
                QByteArray("corto\r\n") + Registro("A1", "1", "D1"),
            QStringLiteral("VS"), QStringLiteral("01"), true);
    // The three messages are the problem list, the question and the final count; on failure every
    // text is printed, joined by '|'.
    ASSERT_EQ(mensajes.cuenta(), 3) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    const QString texto = mensajes.mostrados[0].texto;
    for (const char* p :
         {"Cantidad: valor no valido \"12,5\" En Registro ==> 2", "Fecha no valida En Registro ==>2",
          "Codigo No Localizado En Registro ==> 2", "Destino No Localizado En Registro ==> 2",
          "Registro de 5 caracteres, debe tener 45 En Registro ==> 3"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(p))) << p;
    // The valid records are never named in the list.
    EXPECT_FALSE(texto.contains(QStringLiteral("Registro ==> 1"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Registro ==> 4"))) << texto.toStdString();
    EXPECT_EQ(mensajes.mostrados[1].texto,
              QStringLiteral("Proceso de Verifiacion Terminado \r\nConfirme Elaboracion de Vales"));
    // The question comes under the title "Borrado de Registro".
    EXPECT_EQ(mensajes.mostrados[1].titulo, QStringLiteral("Borrado de Registro"));
    EXPECT_EQ(mensajes.ultimo(), Terminado(1, 1));
    // Records 1 and 4 (one destination, one item): one voucher line and one
    // requisition line with their sum.
    const QList<qint64> v = Vales();
    ASSERT_EQ(v.size(), 1);
    // The quantity 2 is 1 + 1, from records 1 and 4.
    EXPECT_EQ(LineasGuardadas(db(), v[0]), QStringList({"0:A1/01/2"}));
    EXPECT_EQ(Requisiciones(), QStringList({"111:1:0:IN"}));
    // Only the two accepted records reach Vales_Plano.
    EXPECT_EQ(Filas(QStringLiteral("Vales_Plano")), 2);
}

// A record whose item or destination code holds a control character (a NUL)
// or whose quantity is below zero is refused with its number and reason: the
// code is not even looked for, and nothing of the record is written.
TEST_F(ValesBackTest, CodigoConNulOCantidadNegativaSeRechazan) {
    // Record 1 has a NUL inside the item code, record 2 a quantity of -5, and record 3 a NUL after
    // the destination code; only record 4 is valid. The requisition box stays unticked, the
    // Procesa default.
    Procesa(Registro(QStringLiteral("A1") + QChar(0) + QStringLiteral("B"), QStringLiteral("1"),
                     QStringLiteral("D1")) +
            Registro(QStringLiteral("A1"), QStringLiteral("-5"), QStringLiteral("D1")) +
            Registro(QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("D1") + QChar(0)) +
            Registro(QStringLiteral("A1"), QStringLiteral("3"), QStringLiteral("D1")));
    ASSERT_EQ(mensajes.cuenta(), 3) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    // The list is exact: one line per rejected record in file order, with the control character
    // shown as '?', then a blank line and the closing sentence.
    EXPECT_EQ(mensajes.mostrados[0].texto,
              QStringLiteral("Item: codigo con caracteres de control \"A1?B\" En Registro ==> 1\n"
                             "Cantidad: valor negativo \"-5\" En Registro ==> 2\n"
                             "Destino: codigo con caracteres de control \"D1?\" En Registro ==> 3\n\n"
                             "Los registros rechazados no entran en los vales"));
    // With no requisition, the final message has no requisitions line.
    EXPECT_EQ(mensajes.ultimo(), Terminado(1));
    const QList<qint64> v = Vales();
    ASSERT_EQ(v.size(), 1);
    // The quantity 3 comes from record 4 alone.
    EXPECT_EQ(LineasGuardadas(db(), v[0]), QStringList({"0:A1/01/3"}));
    EXPECT_EQ(Filas(QStringLiteral("Vales_Plano")), 1);
}

// Every record rejected: the question still comes, and Yes makes nothing,
// with "Crear Requisición" ticked or not.
TEST_F(ValesBackTest, TodosRechazadosPreguntaYNoHaceNada) {
    // Both states of the requisition box are tried. mensajes.limpia() empties the recorded
    // messages, so each pass counts only its own three.
    for (bool requisicion : {true, false}) {
        SCOPED_TRACE(requisicion);
        mensajes.limpia();
        Procesa(Registro("ZZ", "1", "D1") + Registro("A1", "1", "D9"), QStringLiteral("VS"),
                QStringLiteral("01"), requisicion);
        ASSERT_EQ(mensajes.cuenta(), 3) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(
            mensajes.mostrados[0].texto.contains(QStringLiteral("Codigo No Localizado En Registro ==> 1")));
        EXPECT_TRUE(
            mensajes.mostrados[0].texto.contains(QStringLiteral("Destino No Localizado En Registro ==> 2")));
        EXPECT_EQ(mensajes.mostrados[1].texto,
                  QStringLiteral("Proceso de Verifiacion Terminado \r\nConfirme Elaboracion de Vales"));
        // With the box ticked, the final message still reports 0 requisitions; with it unticked,
        // that line is left out.
        EXPECT_EQ(mensajes.ultimo(), Terminado(0, requisicion ? 0 : -1));
        EXPECT_EQ(Filas(QStringLiteral("MovimientoEncabezado")), 0);
        EXPECT_EQ(Filas(QStringLiteral("MovimientoDetalle")), 0);
        EXPECT_EQ(Filas(QStringLiteral("Requisiciones")), 0);
        // Nothing reaches Vales_Plano when every record is rejected.
        EXPECT_EQ(Filas(QStringLiteral("Vales_Plano")), 0);
    }
}

TEST_F(ValesBackTest, UnArchivoConMuchosProblemasMuestraLosPrimerosYCuantosMas) {
    // 200,000 bad records: one message of every line would take the window
    // about a minute to lay out.
    QByteArray contenido;
    // Each short line is 5 characters plus CR LF, and each one is a problem of its own.
    for (int i = 0; i < 200000; ++i) contenido += "corto\r\n";
    Procesa(contenido, QStringLiteral("VS"), QStringLiteral("01"), true);
    ASSERT_GE(mensajes.cuenta(), 1);
    const QString texto = mensajes.mostrados[0].texto;
    EXPECT_TRUE(
        texto.startsWith(QStringLiteral("Registro de 5 caracteres, debe tener 45 En Registro ==> 1\n")));
    // The first 50 problems are listed and the rest only counted: 200000 - 50 = 199950.
    EXPECT_TRUE(texto.contains(QStringLiteral("En Registro ==> 50\n... y 199950 problemas más")));
    EXPECT_FALSE(texto.contains(QStringLiteral("En Registro ==> 51\n")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("Los registros rechazados no entran en los vales")));
    // The cap keeps this message under 5000 characters, although 200,000 records fail.
    EXPECT_LT(texto.size(), 5000);
    EXPECT_EQ(Filas(QStringLiteral("MovimientoEncabezado")), 0);
}

TEST_F(ValesBackTest, SinDerechoNoSeProcesaNada) {
    // Profile NADIE gets kSinDerecho as its only message. The Yes that Procesa queues is never
    // used, because no question is asked.
    Perfil = QStringLiteral("NADIE");
    Procesa(Registro("A1", "1", "D1"));
    EXPECT_EQ(mensajes.textos(), QStringList({QString::fromUtf8(kSinDerecho)}));
    EXPECT_EQ(Filas(QStringLiteral("MovimientoEncabezado")), 0);
}

TEST_F(ValesBackTest, LeeElArchivoQueMuestraText1) {
    auto* w = Ventana(Registro("A1", "1", "D1"));
    // A path typed over the chosen one: that file is read, and a missing one is named.
    const QString otro = QDir(carpeta()).filePath(QStringLiteral("no-existe.txt"));
    // Text1 now names a file that does not exist, and Command3 reads that path rather than the one
    // chosen in the dialog.
    c->escribe(QStringLiteral("Text1"), otro);
    c->pulsa(QStringLiteral("Command3"));
    // The last message names the missing path, and no "Proceso Terminado" follows.
    EXPECT_TRUE(mensajes.ultimo().contains(otro));
    EXPECT_FALSE(mensajes.contiene(QStringLiteral("Proceso Terminado")));
    EXPECT_EQ(Filas(QStringLiteral("MovimientoEncabezado")), 0);
    (void)w;
}

// Mutated files through the store: the accepted records write one voucher
// line per distinct destination and item and one requisition line per item;
// a rejected record writes nothing.
TEST_F(ValesBackTest, FuzzSoloLosRegistrosAceptados) {
    // The seed is fixed, so each round's mutations repeat from run to run and a failure can be
    // replayed from its hex dump.
    QRandomGenerator azar(4711);
    // Three valid records: one through an equivalence code, one through a CodigoKORVA, and one
    // with a blank quantity.
    const QByteArray base =
        Registro("A1", "2", "D1") + Registro("X9", "1.5", "M-7") + Registro("A1", "", "D2");
    // These characters can form digits, separators, line breaks and code letters. Subtracting one
    // from sizeof leaves out the terminating NUL, so there are 12 choices.
    const char alfabeto[] = " 019.,/\r\nAXZ";
    // The store is driven directly, with no window or question: type VS, warehouse 01, requisition
    // on, addressed to 111.
    ValesLote lote(db());
    ValesLote::Opciones o{
        QStringLiteral("VS"),        QStringLiteral("01"), true, QStringLiteral("111"), Login,
        QDateTime::currentDateTime()};
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        QByteArray a = base;
        // Each round makes one to three mutations, and each one overwrites a byte or inserts one
        // at p. Position a.size() can only insert, which appends.
        for (int k = 0, n = 1 + int(azar.bounded(3)); k < n; ++k) {
            const int p = int(azar.bounded(a.size() + 1));
            const char ch = alfabeto[azar.bounded(int(sizeof alfabeto) - 1)];
            if (azar.bounded(2) && p < a.size())
                a[p] = ch;
            else
                a.insert(p, ch);
        }
        // Documents accumulate over the rounds, so the check uses the rise in line rows rather
        // than the totals.
        const int antes =
            Filas(QStringLiteral("MovimientoDetalle")) + Filas(QStringLiteral("RequisicionesDetalle"));
        const LecturaPlano l = LeeArchivoValesPlano(a, lote.Resolutores());
        // Every parsed record must be loaded; the mutated file is printed in hex on failure.
        ASSERT_EQ(lote.CargaPlano(l), l.registros.size()) << a.toHex().constData();
        lote.Elabora(o);
        const int despues =
            Filas(QStringLiteral("MovimientoDetalle")) + Filas(QStringLiteral("RequisicionesDetalle"));
        QSet<QString> vale, req;
        for (const RegistroPlano& r : l.registros) {
            // An accepted record shares no line number with any reported problem, so a line is
            // either used or rejected, never both.
            for (const ProblemaPlano& p : l.problemas) ASSERT_NE(p.linea, r.linea) << a.toHex().constData();
            vale << r.destino + QLatin1Char('|') + r.item;
            req << r.item;
        }
        // The rows written must equal the distinct destination-item pairs (voucher lines) plus the
        // distinct items (requisition lines). With only a handful of records, no document reaches
        // its line limit, so no split changes the count.
        ASSERT_EQ(despues - antes, vale.size() + req.size()) << a.toHex().constData();
    }
}

}  // namespace

namespace {

// A failure late in the run (the requisition lines cannot be written) leaves
// no voucher either: the whole run is one transaction.
TEST_F(ValesBackTest, FalloAlFinalNoDejaNada) {
    // Renaming the table makes the requisition-line writes fail.
    db().ejecuta(QStringLiteral("ALTER TABLE RequisicionesDetalle RENAME TO RequisicionesDetalleFuera"));
    Procesa(Registro("A1", "1", "D1") + Registro("B2", "1", "D2"), QStringLiteral("VS"), QStringLiteral("01"),
            true);
    ASSERT_GE(mensajes.cuenta(), 1);
    // The failure is reported under "Error de Datos", and no completion message follows.
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_FALSE(mensajes.contiene(QStringLiteral("Proceso Terminado")));
    // The table gets its name back before the counts, so the database is whole again for teardown.
    db().ejecuta(QStringLiteral("ALTER TABLE RequisicionesDetalleFuera RENAME TO RequisicionesDetalle"));
    EXPECT_EQ(Filas(QStringLiteral("MovimientoEncabezado")), 0);
    EXPECT_EQ(Filas(QStringLiteral("MovimientoDetalle")), 0);
    EXPECT_EQ(Filas(QStringLiteral("Requisiciones")), 0);
}

// Only the types a voucher window shows: the store refuses any other.
TEST_F(ValesBackTest, ElLoteSoloHaceTiposDeVale) {
    // The record is loaded once and serves every attempt below; a refused Elabora leaves it loaded
    // for the next one.
    ValesLote lote(db());
    ASSERT_TRUE(lote.CargaPlano(LeeArchivoValesPlano(Registro("A1", "1", "D1"), lote.Resolutores())));
    // OT, CD, the empty string and XX each throw DbError, and none of them writes a header.
    for (const char* tipo : {"OT", "CD", "", "XX"}) {
        ValesLote::Opciones o{QString::fromLatin1(tipo),   QStringLiteral("01"), false, {}, Login,
                              QDateTime::currentDateTime()};
        EXPECT_THROW(lote.Elabora(o), DbError) << tipo;
    }
    EXPECT_EQ(Filas(QStringLiteral("MovimientoEncabezado")), 0);
    // Each voucher's number is the engine's, handed back with the run.
    ValesLote::Opciones o{QStringLiteral("TS"),        QStringLiteral("01"), false, {}, Login,
                          QDateTime::currentDateTime()};
    // Hechos.vales holds the numbers of the vouchers made, and TS is accepted.
    const ValesLote::Hechos h = lote.Elabora(o);
    ASSERT_EQ(h.vales.size(), 1);
    EXPECT_EQ(ColumnaVale(db(), h.vales[0], QStringLiteral("Transaccion")).toString(), QStringLiteral("TS"));
}

}  // namespace

namespace {

// Previewing a path that cannot be read gives an "Error de Datos" message and opens no preview
// window.
TEST_F(ValesBackTest, VistaPreviaDeUnArchivoQueNoSeLee) {
    Ventana(Registro("A1", "1", "D1"));
    c->escribe(QStringLiteral("Text1"), QDir(carpeta()).filePath(QStringLiteral("no-existe.txt")));
    c->pulsa(QStringLiteral("Command4"));
    ASSERT_GE(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(Ventanas::cargada<VistaTexto>(), nullptr);
}

}  // namespace
