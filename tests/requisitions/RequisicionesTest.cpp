// The requisition window as a requester, an authoriser's colleague and a
// buyer use it: real window, typed fields, toolbar keys, then rows and files.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "compartidas/Anulaciones.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Ventanas.h"
#include "patterns/GrillaLineas.h"
#include "platform/Mantenimiento.h"
#include "requisitions/Requisiciones.h"
#include "support/BaseDatosPrueba.h"
#include "support/Conductor.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The object name of a grid cell, for example F("MemVar_6", 0) gives "MemVar_6(0)".
QString F(const char* nombre, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i); }

// The fixture writes the setup lists of types, priorities and authorisers and gives profiles REQ
// and COM access to "Frm051", with "PuedeVerRQ" for COM only. It adds users ana and luis (REQ) and
// compras (COM), warehouse 01, destination D7, and items A1–C3 stocked in 01.
class RequisicionesTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        // A new requisition from the window takes the first entry of each list, NACIONAL, 2 and
        // "jefe", as the creation test checks.
        EscribeSetup(
            QStringLiteral("[TIPOSREQ]\nNACIONAL\nIMPORTADA\n[PRIORIDADES]\n2 NORMAL\n1 URGENTE\n"
                           "[AUTORIZARQ]\njefe\notro\n"));
        ej(QStringLiteral(
            "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('REQ', 'Solicitante')"));
        ej(QStringLiteral(
            "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('COM', 'Compras')"));
        // k gives the two access rows distinct IdxId values, 0 and 1. The extra "PuedeVerRQ" row
        // uses 9 so it does not clash with them.
        int k = 0;
        for (const char* p : {"REQ", "COM"})
            ej(QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES (?, ?, "
                              "'Frm051', 1, 1)"),
               {QString::fromLatin1(p), k++});
        ej(
            QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('COM', 9, "
                           "'PuedeVerRQ', 1, 1)"));
        ej(QStringLiteral(
            "INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('ana', 'ANA', 'REQ')"));
        ej(QStringLiteral(
            "INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('luis', 'LUIS', 'REQ')"));
        ej(QStringLiteral(
            "INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('compras', 'C', 'COM')"));
        ej(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'CENTRAL')"));
        ej(QStringLiteral(
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('D7', 'TALLER', 'CC')"));
        for (const char* i : {"A1", "B2", "C3"}) {
            ej(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES (?, ?)"),
               {QString::fromLatin1(i), QStringLiteral("ITEM ") + QString::fromLatin1(i)});
            ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES (?, '01')"),
               {QString::fromLatin1(i)});
        }
        store = std::make_unique<RequisicionesStore>(db());
    }
    void TearDown() override {
        // Windows are unloaded first, so none is still open when the store and the database go
        // away.
        Ventanas::descargaTodas();
        store.reset();
        PruebaBD::TearDown();
    }
    void ej(const QString& sql, const QVariantList& v = {}) { db().ejecuta(sql, v); }
    // Logs in as `login` and returns the requisition window. The cast relies on
    // instancia<Requisiciones> handing back that type.
    Requisiciones* Abre(const QString& login = QStringLiteral("ana")) {
        EntraComo(login);
        return static_cast<Requisiciones*>(Ventanas::instancia<Requisiciones>());
    }
    // A requisition of `login` with lines "ITEM/CANTIDAD/ESTADO", in `estado`.
    qint64 Rq(const QStringList& lineas, const QString& estado = QStringLiteral("IN"),
              const QString& login = QStringLiteral("ana")) {
        // Created with priority "2". Each line is then inserted with IdxId equal to its position,
        // in "IN" unless a third part is given. The header's state, destination D7, date 5 March
        // 2024, document type "OT" and number "1234" are then overwritten; the export test reads
        // these back.
        const qint64 n = store->Crea(login, QDateTime::currentDateTime(), QStringLiteral("2"),
                                     QStringLiteral("NACIONAL"), QStringLiteral("jefe"));
        for (int i = 0; i < lineas.size(); ++i) {
            const QStringList p = lineas[i].split(QLatin1Char('/'));
            ej(QStringLiteral(
                   "INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, Estado) "
                   "VALUES (?, ?, ?, ?, ?)"),
               {n, i, p[0], p[1].toDouble(), p.value(2, QStringLiteral("IN"))});
        }
        ej(QStringLiteral("UPDATE Requisiciones SET Estado = ?, Destino = 'D7', FechaProceso = ?, "
                          "TipoDocumento = 'OT', DocumentoDos = '1234' WHERE NumeroDoc = ?"),
           {estado, QDateTime(QDate(2024, 3, 5), QTime(0, 0)), n});
        return n;
    }
    // Typing the number into MemVar_1 and pressing Return loads that requisition in the window.
    void Muestra(Conductor& c, qint64 n) {
        c.escribe(QStringLiteral("MemVar_1"), QString::number(n));
        c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    }
    // The text of the window's notice, but only while the notice is visible; otherwise empty.
    QString Aviso(QWidget* w) {
        MsgC* m = AvisoDe(w);
        return m && m->isVisible() ? m->MsgText->text() : QString();
    }
    // Quantities go through QString::number, so 5 reads "5" and 2.5 reads "2.5" in
    // "ITEM/QUANTITY/STATE".
    QStringList Lineas(qint64 n) {
        QStringList e;
        Consulta rs = db().consulta(QStringLiteral("SELECT IdxId, CodigoItem, Cantidad, Estado FROM "
                                                   "RequisicionesDetalle WHERE NumeroDoc = ? ORDER BY IdxId"),
                                    {n});
        while (rs.next())
            e << rs.texto(QStringLiteral("CodigoItem")).trimmed() + QLatin1Char('/') +
                     QString::number(rs.numero(QStringLiteral("Cantidad"))) + QLatin1Char('/') +
                     rs.texto(QStringLiteral("Estado")).trimmed();
        return e;
    }
    // The column name is pasted into the SQL text, so only literal column names are passed here.
    QString Col(qint64 n, const char* c) {
        return db()
            .valor(QStringLiteral("SELECT %1 FROM Requisiciones WHERE NumeroDoc = ?").arg(QLatin1String(c)),
                   {n})
            .toString()
            .trimmed();
    }
    // "Borrar" answered Yes, the cancellation log closed without a reason.
    void Anula(Conductor& c) {
        // The zero-delay timer runs once the event loop turns, which happens while the "Borrar"
        // handler is still running. It notes that the cancellation log opened and closes it with
        // "Salida". The flag is checked only after pulsa returns.
        bool registro = false;
        QTimer::singleShot(0, [&] {
            if (auto* w = Ventanas::cargada<Anulaciones>()) {
                registro = true;
                Conductor(w).pulsa(QStringLiteral("Salida"));
            }
        });
        c.pulsa(QStringLiteral("Borrar"));
        EXPECT_TRUE(registro);
    }
    std::unique_ptr<RequisicionesStore> store;
};

// "Nuevo" stores a requisition for the logged user in "IN", with the first priority, type and
// authoriser, and today's date at midnight.
TEST_F(RequisicionesTest, NuevaConPrioridadTipoAutorizadorYHoy) {
    Requisiciones* v = Abre();
    Conductor c(v);
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    c.pulsa(QStringLiteral("SSCommand1"));
    const qint64 n = c.texto(QStringLiteral("MemVar_1")).toLongLong();
    ASSERT_GT(n, 0);
    EXPECT_EQ(Col(n, "Prioridad"), "2");
    EXPECT_EQ(Col(n, "Nacional"), "NACIONAL");
    EXPECT_EQ(Col(n, "Autorizador"), "jefe");
    EXPECT_EQ(Col(n, "Usuario"), "ana");
    EXPECT_EQ(Col(n, "Estado"), "IN");
    EXPECT_EQ(
        leeFecha(db().valor(QStringLiteral("SELECT FechaProceso FROM Requisiciones WHERE NumeroDoc=?"), {n})),
        QDateTime(QDate::currentDate(), QTime(0, 0)));
    // A second "Nuevo" while this one is blank points at it.
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    c.pulsa(QStringLiteral("SSCommand1"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(n));
    EXPECT_EQ(Aviso(v), "Utilice la Requisicion que se encuentra en blanco pulse la tecla ENTER");
    // The refused second "Nuevo" created no row.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Requisiciones")).toInt(), 1);
}

// The destination is cleared so that the first "Grabar" is refused and stores no line.
TEST_F(RequisicionesTest, GrabaConDestinoYLineasTecleadas) {
    const qint64 n = Rq({});
    ej(QStringLiteral("UPDATE Requisiciones SET Destino = NULL WHERE NumeroDoc = ?"), {n});
    Requisiciones* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    // The code typed in lowercase is shown in uppercase, with the item's description beside it.
    c.llena(F("MemVar_6", 0), QStringLiteral("a1"));
    EXPECT_EQ(c.texto(F("MemVar_6", 0)), "A1");
    EXPECT_EQ(c.texto(F("SubLabel6", 0)), "ITEM A1");
    c.llena(F("MemVar_7", 0), QStringLiteral("5"));
    c.llena(F("MemVar_6", 1), QStringLiteral("B2"));
    // The comma is accepted as the decimal separator, so "2,5" is saved as 2.5.
    c.llena(F("MemVar_7", 1), QStringLiteral("2,5"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Aviso(v), "Se requiere que el Documento tenga un Destino, Verifique");
    EXPECT_TRUE(Lineas(n).isEmpty());
    // Once "d7" is entered as the destination, the save goes through with no message.
    c.llena(QStringLiteral("MemVar_4"), QStringLiteral("d7"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Lineas(n), (QStringList{"A1/5/IN", "B2/2.5/IN"}));
    EXPECT_EQ(Col(n, "Destino"), "D7");
    // A quantity that is not a number is refused at the save.
    c.escribe(F("MemVar_7", 1), QStringLiteral("dos"));
    c.pulsa(QStringLiteral("Grabar"));
    // The rejected quantity left both stored lines as they were.
    EXPECT_EQ(Lineas(n), (QStringList{"A1/5/IN", "B2/2.5/IN"}));
}

// Row states read "POR AUTORIZAR" for "IN", "ANULADA" for "AN" and "AUTORIZADA" for "AU". MemVar_8
// lists the item's other requisition, luis's, with its quantity as "RQ n==> 4".
TEST_F(RequisicionesTest, FigurasYEstadosDeLasLineas) {
    const qint64 otra = Rq({QStringLiteral("A1/4/AU")}, QStringLiteral("AU"), QStringLiteral("luis"));
    const qint64 n = Rq({QStringLiteral("A1/3/IN"), QStringLiteral("B2/2/AN"), QStringLiteral("C3/1/AU")});
    Requisiciones* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    EXPECT_EQ(c.texto(F("MemVar_11", 0)), "POR AUTORIZAR");
    EXPECT_EQ(c.texto(F("MemVar_11", 1)), "ANULADA");
    EXPECT_EQ(c.texto(F("MemVar_11", 2)), "AUTORIZADA");
    EXPECT_EQ(c.texto(F("MemVar_8", 0)), QStringLiteral("RQ %1==> 4").arg(otra));
    EXPECT_EQ(c.texto(F("SubLabel6", 0)), "ITEM A1");
    // Lines no longer "IN" take no typing.
    EXPECT_FALSE(c.control<QLineEdit>(F("MemVar_6", 0))->isReadOnly());
    EXPECT_TRUE(c.control<QLineEdit>(F("MemVar_6", 1))->isReadOnly());
    EXPECT_TRUE(c.control<QLineEdit>(F("MemVar_7", 2))->isReadOnly());
    // A click on "ANULADA" shows the reason of the annulment, or that there is none.
    QTest::mouseClick(c.control(F("MemVar_11", 1)), Qt::LeftButton);
    EXPECT_EQ(mensajes.ultimo(), "Sin Observaciones");
    ej(QStringLiteral("INSERT INTO Anulaciones (Transaccion, NumeroDoc, Fecha, Observacion, Usuario) VALUES "
                      "('RQ', ?, ?, 'YA NO SE NECESITA', 'ana')"),
       {n, QDateTime::currentDateTime()});
    QTest::mouseClick(c.control(F("MemVar_11", 1)), Qt::LeftButton);
    EXPECT_EQ(mensajes.ultimo(), "YA NO SE NECESITA");
}

TEST_F(RequisicionesTest, LineaNoPendienteNoSeMueveNiSeBorra) {
    const qint64 n = Rq({QStringLiteral("A1/3/IN"), QStringLiteral("C3/1/AU")});
    Requisiciones* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    c.tecla(F("MemVar_6", 0), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(Aviso(v), "La linea ya no esta pendiente, Verifique");
    c.tecla(F("MemVar_6", 0), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(c.texto(F("MemVar_6", 0)), "A1");
    EXPECT_EQ(c.texto(F("MemVar_6", 1)), "C3");
    // Below the last locked line rows move freely.
    c.tecla(F("MemVar_6", 2), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(c.texto(F("MemVar_6", 1)), "C3");
}

// Entering A1 again on row 1 clears that row and moves the focus to row 0, where A1 already is.
TEST_F(RequisicionesTest, DuplicadoSaltaAlPrimero) {
    const qint64 n = Rq({QStringLiteral("A1/3/IN")});
    Requisiciones* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    c.llena(F("MemVar_6", 1), QStringLiteral("A1"));
    EXPECT_TRUE(c.texto(F("MemVar_6", 1)).isEmpty());
    EXPECT_EQ(c.foco(), c.control(F("MemVar_6", 0)));
}

TEST_F(RequisicionesTest, SoloElDuenoOQuienVeTodasGraba) {
    const qint64 deLuis = Rq({QStringLiteral("A1/3/IN")}, QStringLiteral("IN"), QStringLiteral("luis"));
    Requisiciones* v = Abre();
    Conductor c(v);
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));  // navigation: only ana's own
    Muestra(c, deLuis);
    // Label8 shows the owner's login, here luis and not the logged user.
    EXPECT_EQ(c.texto(QStringLiteral("Label8")), "luis");
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    // Ctrl+G from a line reaches the save, which refuses too.
    c.escribe(F("MemVar_7", 0), QStringLiteral("9"));
    c.tecla(F("MemVar_6", 0), Qt::Key_G, Qt::ControlModifier);
    // The 9 typed on luis's line was not written.
    EXPECT_EQ(Lineas(deLuis), (QStringList{"A1/3/IN"}));
    // Unloading the windows lets the next Abre start a new window as "compras".
    Ventanas::descargaTodas();

    // A buyer holding "PuedeVerRQ" may save and annul an AC requisition.
    ej(QStringLiteral("UPDATE Requisiciones SET Estado = 'AC' WHERE NumeroDoc = ?"), {deLuis});
    v = Abre(QStringLiteral("compras"));
    Conductor d(v);
    // The buyer's window opens on luis's requisition and allows save and annul, but not the export
    // (SSCommand3) of an "AC" one.
    EXPECT_EQ(d.texto(QStringLiteral("MemVar_1")), QString::number(deLuis));
    EXPECT_TRUE(d.habilitado(QStringLiteral("Grabar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("Borrar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("SSCommand3")));
    Anula(d);
    EXPECT_EQ(Col(deLuis, "Estado"), "AN");
    EXPECT_EQ(Lineas(deLuis), (QStringList{"A1/3/AN"}));
    // After the annulment Label12 is shown and "Grabar" is disabled.
    EXPECT_TRUE(d.visible(QStringLiteral("Label12")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("Grabar")));
}

// With no requisition loaded, "Grabar" only shows the notice and creates nothing.
TEST_F(RequisicionesTest, SinRequisicionGrabarNoGuardaNada) {
    Requisiciones* v = Abre();
    Conductor c(v);
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Aviso(v), "Para Crear un Nuevo Documento, Presione Boton NUEVO");
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Requisiciones")).toInt(), 0);
}

TEST_F(RequisicionesTest, GuardarNoDeshaceUnaAutorizacionHechaEntreTanto) {
    const qint64 n = Rq({QStringLiteral("A1/3/IN"), QStringLiteral("B2/2/IN")});
    Requisiciones* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    c.escribe(F("MemVar_7", 0), QStringLiteral("7"));
    // Meanwhile, on another workstation, the authoriser approves line 1.
    ej(QStringLiteral(
           "UPDATE RequisicionesDetalle SET Estado = 'AU', Proveedor = '900' WHERE NumeroDoc = ? AND "
           "IdxId = 1"),
       {n});
    c.pulsa(QStringLiteral("Grabar"));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados.last().titulo, "Error de Datos");
    EXPECT_EQ(Lineas(n), (QStringList{"A1/3/IN", "B2/2/AU"}));
}

// Export is enabled on an "AU" requisition and import (SSCommand2) is not. A changed MemVar_5
// blocks the export. Putting back its stored "1234" counts as no change, so the next press goes
// ahead.
TEST_F(RequisicionesTest, ExportaElParYPasaAAC) {
    const qint64 n =
        Rq({QStringLiteral("ABC-1/5/AU"), QStringLiteral("XYZ/10/AU"), QStringLiteral("A1/1/AN")},
           QStringLiteral("AU"));
    ej(QStringLiteral("UPDATE Requisiciones SET Prioridad = 2 WHERE NumeroDoc = ?"), {n});
    Requisiciones* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    ASSERT_TRUE(c.habilitado(QStringLiteral("SSCommand3")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("SSCommand2")));
    // Unsaved changes on screen: refused.
    c.escribe(QStringLiteral("MemVar_5"), QStringLiteral("999"));
    c.pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(Aviso(v), "Existen cambios sin Grabar, Verifique");
    EXPECT_EQ(Col(n, "Estado"), "AU");
    c.escribe(QStringLiteral("MemVar_5"), QStringLiteral("1234"));
    c.pulsa(QStringLiteral("SSCommand3"));
    // The export writes REQ<number>.RQE and .RQD in the report folder.
    const QString base = QDir(RutaReporte).filePath(QStringLiteral("REQ%1").arg(n));
    QFile e(base + QStringLiteral(".RQE")), d(base + QStringLiteral(".RQD"));
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    // The header file holds number, priority, date as yyyy/MM/dd, destination, document type and
    // document number, each quoted, and the line ends in CRLF.
    EXPECT_EQ(e.readAll(),
              QStringLiteral("\"%1\",\"2\",\"2024/03/05\",\"D7\",\"OT\",\"1234\"\r\n").arg(n).toLatin1());
    // The detail file holds item and quantity for the lines that are not annulled; the "AN" A1
    // line is left out.
    EXPECT_EQ(d.readAll(), QByteArray("\"ABC-1\",\"5\"\r\n\"XYZ\",\"10\"\r\n"));
    EXPECT_EQ(Col(n, "Estado"), "AC");
    EXPECT_EQ(Lineas(n), (QStringList{"ABC-1/5/AC", "XYZ/10/AC", "A1/1/AN"}));
}

// luis exports "origen" first, so its REQ<origen> file pair exists. ana then loads her blank
// requisition, with destination and document fields cleared, to receive the import.
TEST_F(RequisicionesTest, ImportaUnParEnUnaIngresada) {
    const qint64 origen = Rq({QStringLiteral("A1/5/AU"), QStringLiteral("B2/10/AU")}, QStringLiteral("AU"),
                             QStringLiteral("luis"));
    ej(QStringLiteral("UPDATE Requisiciones SET Prioridad = 1 WHERE NumeroDoc = ?"), {origen});
    const qint64 n = Rq({});
    ej(QStringLiteral("UPDATE Requisiciones SET Destino = NULL, TipoDocumento = NULL, DocumentoDos = NULL "
                      "WHERE NumeroDoc = ?"),
       {n});
    {
        Requisiciones* v = Abre(QStringLiteral("luis"));
        Conductor c(v);
        Muestra(c, origen);
        c.pulsa(QStringLiteral("SSCommand3"));
        Ventanas::descargaTodas();
    }
    Requisiciones* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    // A malformed pair: every fault listed, nothing taken.
    const QString malo = QDir(RutaReporte).filePath(QStringLiteral("MALO.RQE"));
    // The detail file's name swaps the last letter of the header file's name for "D".
    QFile me(malo), md(malo.left(malo.size() - 1) + QLatin1Char('D'));
    ASSERT_TRUE(me.open(QIODevice::WriteOnly) && md.open(QIODevice::WriteOnly));
    me.write("\"1\",\"3\",\"2024/01/01\",\"D7\",\"\",\"\"\r\n");
    md.write("\"A1\",\"x\"\r\n\"\",\"2\"\r\n\"B2\",\"-5\"\r\n");
    me.close();
    md.close();
    // The next file dialog answers with this path.
    dialogos.responde(malo);
    c.pulsa(QStringLiteral("SSCommand2"));
    // All three faults in the detail file are reported together, each with its line and field. The
    // grid and the destination stay empty.
    EXPECT_EQ(mensajes.ultimo(),
              "Archivo RQD, linea 1, campo 2: valor no valido \"x\"\n"
              "Archivo RQD, linea 2, campo 1: item vacio\n"
              "Archivo RQD, linea 3, campo 2: valor negativo \"-5\"");
    EXPECT_TRUE(c.texto(F("MemVar_6", 0)).isEmpty());
    EXPECT_TRUE(c.texto(QStringLiteral("MemVar_4")).isEmpty());

    dialogos.responde(QDir(RutaReporte).filePath(QStringLiteral("REQ%1.RQE").arg(origen)));
    c.pulsa(QStringLiteral("SSCommand2"));
    // Two file dialogs have been shown, one for each import.
    ASSERT_EQ(dialogos.mostrados.size(), 2);
    EXPECT_EQ(dialogos.mostrados.last().titulo, "Importar Datos");
    EXPECT_EQ(dialogos.mostrados.last().filtro, "Archivos RQE (*.RQE)");
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_4")), "D7");
    EXPECT_EQ(c.texto(F("MemVar_6", 1)), "B2");
    // The import only fills the screen: destination D7 and rows A1 and B2.
    EXPECT_TRUE(Lineas(n).isEmpty());  // nothing stored until "Grabar"
    c.pulsa(QStringLiteral("Grabar"));
    // After "Grabar" the lines are stored in "IN", and the priority 1 and document number "1234"
    // from the file are saved too.
    EXPECT_EQ(Lineas(n), (QStringList{"A1/5/IN", "B2/10/IN"}));
    EXPECT_EQ(Col(n, "Prioridad"), "1");
    EXPECT_EQ(Col(n, "DocumentoDos"), "1234");
}

}  // namespace

namespace {

// The window opens on ana's newest requisition, b in "AU", and skips luis's. "Previo" goes to a
// and then stays there, since a is her first. The "AUTORIZADAS" filter shows b, and a number typed
// in still loads luis's.
TEST_F(RequisicionesTest, NavegaSoloLasPropiasYOtraPorNumero) {
    const qint64 a = Rq({});
    const qint64 deLuis = Rq({}, QStringLiteral("IN"), QStringLiteral("luis"));
    const qint64 b = Rq({}, QStringLiteral("AU"));
    Requisiciones* v = Abre();
    Conductor c(v);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(b));
    EXPECT_EQ(c.texto(QStringLiteral("Label10")), "AUTORIZADO");
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: Autorizado");
    c.pulsa(QStringLiteral("Previo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(a));
    c.pulsa(QStringLiteral("Previo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(a));
    c.fija(QStringLiteral("Combo5"), QStringLiteral("AUTORIZADAS"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(b));
    Muestra(c, deLuis);
    EXPECT_EQ(c.texto(QStringLiteral("Label8")), "luis");
    // The priority entered empty shows "2".
    c.enfoca(QStringLiteral("MemVar_4"));
    // The priority combo is emptied, and leaving it refills it with "2".
    v->findChild<QComboBox*>(QStringLiteral("MemVar_2"))->setCurrentIndex(-1);
    c.enfoca(QStringLiteral("MemVar_2"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), "2");
}

// A separate maintenance database is created and linked through Parametros. Destination M1, of
// type MQ, maps to machine MAQ1. Work order 500 is open on MAQ1, 501 is closed and 502 belongs to
// MAQ2. Lists L001 (B2×4, C3×1) and L002 (A1×9) follow.
class RequisicionesMantenimientoTest : public RequisicionesTest {
  protected:
    void SetUp() override {
        RequisicionesTest::SetUp();
        if (HasFatalFailure()) return;
        archivo = QDir(carpeta()).filePath(QStringLiteral("Mantenimiento.db"));
        BaseMantenimiento::crea(archivo);
        ej(QStringLiteral("UPDATE Parametros SET EstaAsociadaKORVA = 1, RutaKORVA = ?"), {archivo});
        ej(QStringLiteral(
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, CodigoKORVA) VALUES ('M1', "
            "'VOLQUETA', 'MQ', 'MAQ1')"));
        BaseMantenimiento m(archivo);
        m.db().ejecuta(
            QStringLiteral("INSERT INTO OT (NumeroOT, Maquina, Descripcion) VALUES (500, 'MAQ1', "
                           "'CAMBIO ACEITE')"));
        m.db().ejecuta(
            QStringLiteral("INSERT INTO OT (NumeroOT, Maquina, Descripcion, FechaCierre) VALUES (501, "
                           "'MAQ1', 'FRENOS', '2025-01-01 00:00:00')"));
        m.db().ejecuta(QStringLiteral(
            "INSERT INTO OT (NumeroOT, Maquina, Descripcion) VALUES (502, 'MAQ2', 'LLANTAS')"));
        m.db().ejecuta(
            QStringLiteral("INSERT INTO Lista (CodigoLista, Descripcion) VALUES ('L001', 'MOTOR')"));
        m.db().ejecuta(
            QStringLiteral("INSERT INTO Lista (CodigoLista, Descripcion) VALUES ('L002', 'CAJA')"));
        for (const char* p : {"L001/B2/4", "L001/C3/1", "L002/A1/9"}) {
            const QStringList x = QString::fromLatin1(p).split(QLatin1Char('/'));
            m.db().ejecuta(
                QStringLiteral("INSERT INTO Listadetalle (CodigoLista, CodigoItem, Cantidad) VALUES "
                               "(?, ?, ?)"),
                {x[0], x[1], x[2].toDouble()});
        }
    }
    QString archivo;
};

TEST_F(RequisicionesMantenimientoTest, RevisaLaOTContraLaMaquinaDelDestino) {
    const qint64 n = Rq({});
    Requisiciones* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    c.llena(QStringLiteral("MemVar_4"), QStringLiteral("M1"));
    c.fija(QStringLiteral("Combo1"), QStringLiteral("OT"));
    const struct {
        const char* ot;
        const char* aviso;
    } casos[] = {{"999", "Se requiere valor existente, en tabla relacionada"},
                 {"501", "Esta OT ya esta Cerrada, Verifique"},
                 {"502", "Esta OT no Corresponde a esta Maquina , Verifique"}};
    // Before each case the earlier notice is ended through its timer, so Aviso reads only the
    // notice raised by this work order.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.ot);
        if (MsgC* m = AvisoDe(v)) m->Timer1_Timer();
        c.llena(QStringLiteral("MemVar_5"), QString::fromLatin1(k.ot));
        EXPECT_EQ(Aviso(v), QString::fromLatin1(k.aviso));
    }
    if (MsgC* m = AvisoDe(v)) m->Timer1_Timer();
    // Order 500 is open and on the destination's machine, so it raises no notice and Label9 shows
    // its description.
    c.llena(QStringLiteral("MemVar_5"), QStringLiteral("500"));
    EXPECT_TRUE(Aviso(v).isEmpty());
    EXPECT_TRUE(c.visible(QStringLiteral("Label9")));
    EXPECT_EQ(c.texto(QStringLiteral("Label9")), "CAMBIO ACEITE");
}

// Ticking xLista2 fills Combo2 with the two lists as "code description". Choosing L001 puts B2 and
// C3 on the first two rows and leaves row 2 empty.
TEST_F(RequisicionesMantenimientoTest, ListaMaestraLlenaLaGrilla) {
    const qint64 n = Rq({});
    Requisiciones* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    ASSERT_TRUE(c.visible(QStringLiteral("xLista2")));
    c.fija(QStringLiteral("xLista2"), true);
    auto* combo = c.control<QComboBox>(QStringLiteral("Combo2"));
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "L001 MOTOR");
    emit combo->activated(0);
    EXPECT_EQ(c.texto(F("MemVar_6", 0)), "B2");
    EXPECT_EQ(c.texto(F("MemVar_6", 1)), "C3");
    EXPECT_TRUE(c.texto(F("MemVar_6", 2)).isEmpty());
    EXPECT_EQ(c.texto(F("SubLabel6", 1)), "ITEM C3");
}

}  // namespace

namespace {

// A1 is on order 88 with 4 received, so it reads "IR 88==> 4". B2's order 89 is "AN", so it reads
// "OC CANCELADA". C3 has no order, so it reads "NO HA LLEGADO". MemVar_8 for C3 lists both of
// luis's requisitions with their quantities, the "AU" one and the "IN" one.
TEST_F(RequisicionesTest, TextosDeEstadoConOrdenesYRecepciones) {
    const qint64 r1 = Rq({QStringLiteral("C3/5/AU")}, QStringLiteral("AU"), QStringLiteral("luis"));
    const qint64 r2 = Rq({QStringLiteral("C3/3/IN")}, QStringLiteral("IN"), QStringLiteral("luis"));
    const qint64 n = Rq({QStringLiteral("A1/6/AC"), QStringLiteral("B2/2/AC"), QStringLiteral("C3/1/AC")},
                        QStringLiteral("AC"));
    ej(QStringLiteral(
           "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Requisicion, CantidadPedida, "
           "Estado) VALUES (88, 0, 'A1', ?, 6, 'AC')"),
       {n});
    ej(QStringLiteral(
        "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, CantidadRecibida) "
        "VALUES (88, 'F1', 0, 'A1', 4)"));
    ej(QStringLiteral(
           "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Requisicion, CantidadPedida, "
           "Estado) VALUES (89, 0, 'B2', ?, 2, 'AN')"),
       {n});
    Requisiciones* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    EXPECT_EQ(c.texto(F("MemVar_11", 0)), "IR 88==> 4");
    EXPECT_EQ(c.texto(F("MemVar_11", 1)), "OC CANCELADA");
    EXPECT_EQ(c.texto(F("MemVar_11", 2)), "NO HA LLEGADO");
    EXPECT_EQ(c.texto(F("MemVar_8", 2)), QStringLiteral("RQ %1==> 5, RQ %2==> 3").arg(r1).arg(r2));
    // Posted: only a holder of "PuedeVerRQ" may save or annul it.
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    EXPECT_EQ(c.texto(QStringLiteral("Label10")), "ACTUALIZADO");
}

}  // namespace

namespace {

TEST_F(RequisicionesTest, NuevoSoloSeRehusaPorLaUltimaEnBlancoDelUsuario) {
    // The newest requisition holds a line: a new one is made even though the
    // screen's first row is empty (another user's is shown).
    Rq({QStringLiteral("A1/1/IN")});
    const qint64 deLuis = Rq({}, QStringLiteral("IN"), QStringLiteral("luis"));
    Requisiciones* v = Abre();
    Conductor c(v);
    Muestra(c, deLuis);
    // "Nuevo" checks only ana's newest requisition, which has a line, so it creates one even
    // though luis's blank one is on screen.
    c.pulsa(QStringLiteral("SSCommand1"));
    const qint64 nueva = c.texto(QStringLiteral("MemVar_1")).toLongLong();
    EXPECT_GT(nueva, deLuis);
    EXPECT_EQ(Col(nueva, "Usuario"), "ana");
    // ana now has two: the one with a line and the new one.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Requisiciones WHERE Usuario = 'ana'")).toInt(),
              2);
}

// A double click on a row's code opens the equivalences of its item; the
// entry chosen replaces the code on an editable row, never on a row that is
// no longer pending.
TEST_F(RequisicionesTest, EquivalenciasConDobleClic) {
    // A1 has B2 as its equivalence. Row 0 is "IN" and row 1 is "AU".
    ej(QStringLiteral(
        "INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Reemplaza) VALUES ('A1', 0, 'B2', 0)"));
    const qint64 n = Rq({QStringLiteral("A1/1"), QStringLiteral("A1/1/AU")});
    Requisiciones* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    for (int fila : {0, 1}) {
        SCOPED_TRACE(fila);
        QTest::mouseDClick(c.control(F("MemVar_6", fila)), Qt::LeftButton);
        QMenu* menu = v->findChild<QMenu*>(QStringLiteral("epop"));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), "Equivalencia");
        // The menu entry "eq(2)" is triggered on each row in turn, after the menu is closed.
        QAction* entrada = menu->findChild<QAction*>(QStringLiteral("eq(2)"));
        ASSERT_NE(entrada, nullptr);
        menu->close();
        entrada->trigger();
    }
    // Only the editable row takes B2 and its description; the authorised row keeps A1.
    EXPECT_EQ(c.texto(F("MemVar_6", 0)), "B2");
    EXPECT_EQ(c.texto(F("SubLabel6", 0)), "ITEM B2");
    EXPECT_EQ(c.texto(F("MemVar_6", 1)), "A1");
}

}  // namespace
