// The reception window as a storekeeper uses it: an authorised order found,
// its lines proposed with what is pending, a delivery received under the
// supplier's invoice into his warehouses, corrected, saved and deleted, and
// what the window refuses on the way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Ventanas.h"
#include "patterns/BarraRegistro.h"
#include "patterns/GrillaLineas.h"
#include "platform/Clave.h"
#include "platform/Reloj.h"
#include "purchasing/RepComprasStore.h"
#include "reception/ComprasRecepcion.h"
#include "support/BaseDatosPrueba.h"
#include "support/Concurrencia.h"
#include "support/SinEdicion.h"

using namespace korva;
using namespace korva::prueba;

namespace {

QString F(const char* nombre, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i); }

QString Foco(const Conductor& c) {
    QWidget* f = c.foco();
    return f ? f->objectName() : QString();
}

class ComprasRecepcionTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        FijaAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        for (const char* p : {"ALM", "VER"})
            ej(QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES (?, ?)"),
               {QString::fromLatin1(p), QString::fromLatin1(p)});
        ej(QStringLiteral(
            "INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'CENTRAL'), ('02', 'SUR')"));
        // ALM: the window's full right and the posting right; VER: the window without its full right.
        ej(
            QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES "
                           "('ALM', 0, 'Frm042', 1, 1), ('ALM', 1, 'PuedeVerRC', 1, 1), "
                           "('VER', 0, 'Frm042', 1, 0)"));
        for (const char* u : {"ana/ALM", "beto/VER"}) {
            const QStringList p = QString::fromLatin1(u).split(QLatin1Char('/'));
            ej(QStringLiteral(
                   "INSERT INTO Usuarios_T (Login, Descripcion, Password, Perfil) VALUES (?, ?, ?, ?)"),
               {p[0], p[0].toUpper(), hashClave(QStringLiteral("x")), p[1]});
            ej(QStringLiteral("INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES (?, 0, '01')"),
               {p[0]});
        }
        for (const char* i : {"A1", "B2", "C3", "D4"})
            ej(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES (?, ?)"),
               {QString::fromLatin1(i), QStringLiteral("ITEM ") + QString::fromLatin1(i)});
        for (const char* e : {"A1/01", "B2/01", "C3/01", "D4/02"}) {
            const QStringList p = QString::fromLatin1(e).split(QLatin1Char('/'));
            ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES (?, ?)"), {p[0], p[1]});
        }
        ej(
            QStringLiteral("INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('900', 'PROVEEDOR UNO'), "
                           "('800', 'TRANSPORTES')"));
        Orden(1, QStringLiteral("IN"), 1, {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")});
        // Another invoice of order 1 received 4 of its second line.
        ej(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado, Usuario) "
                          "VALUES (1, 'F0', ?, 'RE', 'ana')"),
           {QDateTime(QDate(2026, 3, 1), QTime(8, 0))});
        ej(
            QStringLiteral("INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
                           "Requisicion, CantidadPedida, CantidadRecibida, Estado, IdxIdCompra) "
                           "VALUES (1, 'F0', 0, 'B2', '01', 7, 10, 4, 'RE', 1)"));
    }
    void TearDown() override {
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    void ej(const QString& sql, const QVariantList& v = {}) { db().ejecuta(sql, v); }

    // An order of lines of 10 units each, requisition 7, warehouse 01.
    void Orden(int n, const QString& estado, int autorizado, const QStringList& items, int nacional = 1) {
        ej(QStringLiteral("INSERT INTO Compras (NumeroDoc, Proveedor, Estado, Autorizado, Compranacional, "
                          "Autorizo, FechaAutorizo, Otros) VALUES (?, '900', ?, ?, ?, 'jefe', ?, 25)"),
           {n, estado, autorizado, nacional, QDateTime(QDate(2026, 2, 20), QTime(10, 0))});
        for (int i = 0; i < items.size(); ++i)
            ej(QStringLiteral(
                   "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Requisicion, "
                   "CantidadPedida, Descuentos, CodigoIva, Valor, Componente, CostoGasto, Estado) "
                   "VALUES (?, ?, ?, '01', 7, 10, 5, '16', 100, 'K', 0, ?)"),
               {n, i, items[i], estado});
    }

    // An annulled order (3) and an import order whose import is open (5).
    void OrdenesRechazadas() {
        Orden(3, QStringLiteral("AN"), 1, {QStringLiteral("A1")});
        Orden(5, QStringLiteral("IN"), 1, {QStringLiteral("A1")}, 0);
        ej(QStringLiteral("INSERT INTO Importaciones (Estado, NumeroOc) VALUES ('IN', 5)"));
    }
    ComprasRecepcion* Abre(const QString& login = QStringLiteral("ana")) {
        EntraComo(login);
        return Ventanas::instancia<ComprasRecepcion>();
    }
    // Order and invoice typed as a user does.
    void Elige(Conductor& c, const QString& orden, const QString& factura) {
        c.llena(QStringLiteral("MemVar_1"), orden);
        c.enfoca(QStringLiteral("MemVar_2"));
        c.escribe(QStringLiteral("MemVar_2"), factura);
        c.sale(QStringLiteral("MemVar_2"));
    }
    QString Aviso(QWidget* w) {
        MsgC* m = AvisoDe(w);
        return m && m->isVisible() ? m->MsgText->text() : QString();
    }
    void CierraAviso(QWidget* w) {
        if (MsgC* m = AvisoDe(w)) m->Timer1_Timer();
    }
    QString Valor(const QString& sql, const QVariantList& v = {}) {
        return db().valor(sql, v).toString().trimmed();
    }
    // Grid rows "item/warehouse/ordered/received/this invoice".
    QStringList Filas(ComprasRecepcion* w, int cuantas) {
        QStringList r;
        GrillaLineas* g = w->grilla();
        for (int i = 0; i < cuantas; ++i)
            r << QStringLiteral("%1/%2/%3/%4/%5")
                     .arg(g->texto(0, i), g->texto(1, i))
                     .arg(g->valor(2, i).toDouble())
                     .arg(g->valor(3, i).toDouble())
                     .arg(g->valor(4, i).toDouble());
        return r;
    }
    // Stored lines "IdxId:item/warehouse/received/state/order line".
    QStringList Guardadas(const QString& factura, int orden = 1) {
        QStringList r;
        for (const QVariantList& f : db().filas(
                 QStringLiteral("SELECT IdxId, CodigoItem, Bodega, CantidadRecibida, Estado, IdxIdCompra "
                                "FROM RecepcionesDetalle WHERE NumeroDoc = ? AND Factura = ? ORDER BY IdxId"),
                 {orden, factura}))
            r << QStringLiteral("%1:%2/%3/%4/%5/%6")
                     .arg(f[0].toInt())
                     .arg(f[1].toString().trimmed(), f[2].toString().trimmed())
                     .arg(f[3].toDouble())
                     .arg(f[4].toString().trimmed(), f[5].isNull() ? QStringLiteral("-") : f[5].toString());
        return r;
    }
    QString EstadosLineasOrden(int orden = 1) {
        QStringList r;
        for (const QVariantList& f : db().filas(
                 QStringLiteral("SELECT Estado FROM ComprasDetalle WHERE NumeroDoc = ? ORDER BY IdxId"),
                 {orden}))
            r << f[0].toString().trimmed();
        return r.join(QLatin1Char(','));
    }
    // Invoice FV of order 1 as a version before lines recorded their order
    // line left it (IdxIdCompra empty): A1 2, B2 3, C3 5 on the order's
    // lines by position, and A1 typed by hand past them, "Pedido" 5, 1 received.
    void RecepcionAntigua() {
        ej(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado, Usuario) "
                          "VALUES (1, 'FV', ?, 'RE', 'ana')"),
           {QDateTime(QDate(2026, 3, 2), QTime(8, 0))});
        ej(QStringLiteral(
            "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
            "Requisicion, CantidadPedida, CantidadRecibida, Estado) VALUES "
            "(1, 'FV', 0, 'A1', '01', 7, 10, 2, 'RE'), (1, 'FV', 1, 'B2', '01', 7, 10, 3, 'RE'), "
            "(1, 'FV', 2, 'C3', '01', 7, 10, 5, 'RE'), (1, 'FV', 3, 'A1', '01', 7, 5, 1, 'RE')"));
    }
    int Recepciones(const QString& factura) {
        return db()
            .valor(QStringLiteral("SELECT COUNT(*) FROM Recepciones WHERE NumeroDoc = 1 AND Factura = ?"),
                   {factura})
            .toInt();
    }
};

// ------------------------------------------------------------ lines proposed

TEST_F(ComprasRecepcionTest, UnaRecepcionNuevaProponeLoPendienteDeLaOrden) {
    auto* w = Abre();
    Conductor c(w);
    Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
    EXPECT_TRUE(w->okNew->isVisible());
    EXPECT_FALSE(w->okFind->isVisible());
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), QStringLiteral("900"));
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel3")), QStringLiteral("PROVEEDOR UNO"));
    EXPECT_EQ(Filas(w, 4), (QStringList{QStringLiteral("A1/01/10/0/10"), QStringLiteral("B2/01/10/4/6"),
                                        QStringLiteral("C3/01/10/0/10"), QStringLiteral("//0/0/0")}));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(c.habilitado(F("MemVar_10", i))) << i;
    EXPECT_EQ(c.texto(F("SubLabel8", 1)), QStringLiteral("ITEM B2"));
    EXPECT_EQ(c.texto(F("SubLabel13", 1)), QStringLiteral("CENTRAL"));
    EXPECT_EQ(w->panel(QStringLiteral("Estado"))->text(), QStringLiteral("ESTADO: Ingresado"));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(w->SSCommand1->isVisible());
    EXPECT_TRUE(w->SSCommand2->isVisible());
}

TEST_F(ComprasRecepcionTest, UnaLineaRecibidaDelTodoNoAdmiteCantidad) {
    ej(QStringLiteral("UPDATE RecepcionesDetalle SET CantidadRecibida = 10"));
    auto* w = Abre();
    Conductor c(w);
    Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
    EXPECT_EQ(Filas(w, 2)[1], QStringLiteral("B2/01/10/10/0"));
    EXPECT_FALSE(c.habilitado(F("MemVar_10", 1)));
    // Received beyond the order: nothing more proposed, still typed in.
    ej(QStringLiteral("UPDATE RecepcionesDetalle SET CantidadRecibida = 12"));
    Elige(c, QStringLiteral("1"), QStringLiteral("F2"));
    EXPECT_EQ(Filas(w, 2)[1], QStringLiteral("B2/01/10/12/0"));
    EXPECT_TRUE(c.habilitado(F("MemVar_10", 1)));
}

TEST_F(ComprasRecepcionTest, LaCantidadRecibidaNoPasaDeLoPendiente) {
    auto* w = Abre();
    Conductor c(w);
    Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
    struct Caso {
        const char* tecleado;
        bool rechazado;
    };
    // Refused as the field is left: the hint, the field back to "0" and the focus kept.
    for (const Caso k : {Caso{"7", true}, Caso{"6", false}, Caso{"6,5", true}}) {
        c.llena(F("MemVar_10", 1), QString::fromLatin1(k.tecleado));
        EXPECT_EQ(Aviso(w) == textos::kRecibidaMayor, k.rechazado) << k.tecleado;
        EXPECT_EQ(c.texto(F("MemVar_10", 1)),
                  k.rechazado ? QStringLiteral("0") : QString::fromLatin1(k.tecleado))
            << k.tecleado;
        if (k.rechazado) {
            EXPECT_EQ(Foco(c), F("MemVar_10", 1)) << k.tecleado;
        }
        CierraAviso(w);
    }
    // Typed and saved without leaving the field: the save refuses it, writes
    // nothing, and the rows keep what was typed, the row refused marked.
    c.llena(F("MemVar_10", 2), QStringLiteral("3"));
    c.escribe(F("MemVar_10", 1), QStringLiteral("6,5"));
    mensajes.limpia();
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.textos(), QStringList{textos::kRecibidaMayor});
    EXPECT_EQ(Aviso(w), textos::kRecibidaMayor);
    EXPECT_EQ(Foco(c), F("MemVar_10", 1));
    EXPECT_EQ(Filas(w, 3), (QStringList{QStringLiteral("A1/01/10/0/10"), QStringLiteral("B2/01/10/4/6.5"),
                                        QStringLiteral("C3/01/10/0/3")}));
    EXPECT_EQ(c.control(F("MemVar_10", 1))->toolTip(), textos::kRecibidaMayor);
    EXPECT_TRUE(c.control(F("MemVar_10", 2))->toolTip().isEmpty());
    EXPECT_EQ(Recepciones(QStringLiteral("F1")), 0);
    CierraAviso(w);
    c.llena(F("MemVar_10", 1), QStringLiteral("6"));
    c.llena(F("MemVar_10", 2), QStringLiteral("10"));
    // A stored reception shown unchanged passes: what it held is not counted twice.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Filas(w, 3)[1], QStringLiteral("B2/01/10/10/6"));
    c.llena(F("MemVar_10", 1), QStringLiteral("6"));
    EXPECT_NE(Aviso(w), textos::kRecibidaMayor);
    EXPECT_EQ(c.texto(F("MemVar_10", 1)), QStringLiteral("6"));
}

// ------------------------------------------------------------ saving

TEST_F(ComprasRecepcionTest, PrimeraYSegundaGrabacion) {
    auto* w = Abre();
    Conductor c(w);
    Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
    c.llena(QStringLiteral("MemVar_5"), QStringLiteral("1.500"));
    c.llena(QStringLiteral("MemVar_12"), QStringLiteral("llego completo"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Recepciones WHERE NumeroDoc = 1 AND Factura = 'F1'")),
              QStringLiteral("RE"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT ValorFleteProveedor FROM Recepciones WHERE Factura = 'F1'"))
                  .toDouble(),
              1500.0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ObservacionesRec FROM Recepciones WHERE Factura = 'F1'")),
              QStringLiteral("llego completo"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Usuario FROM Recepciones WHERE Factura = 'F1'")),
              QStringLiteral("ana"));
    EXPECT_EQ(Guardadas(QStringLiteral("F1")),
              (QStringList{QStringLiteral("0:A1/01/10/IN/0"), QStringLiteral("1:B2/01/6/IN/1"),
                           QStringLiteral("2:C3/01/10/IN/2")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Compras WHERE NumeroDoc = 1")), QStringLiteral("RE"));
    EXPECT_EQ(EstadosLineasOrden(), QStringLiteral("RE,RE,RE"));
    // The order line's values travel with the line.
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT CodigoIva FROM RecepcionesDetalle WHERE Factura = 'F1' AND IdxId = 2")),
        QStringLiteral("16"));
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT Valor FROM RecepcionesDetalle WHERE Factura = 'F1' AND IdxId = 2"))
            .toDouble(),
        100.0);
    // Shown again as stored: "Recibido" counts this invoice too.
    EXPECT_TRUE(w->okFind->isVisible());
    EXPECT_EQ(w->panel(QStringLiteral("Estado"))->text(), QStringLiteral("ESTADO: Recepcionado"));
    EXPECT_EQ(Filas(w, 3), (QStringList{QStringLiteral("A1/01/10/10/10"), QStringLiteral("B2/01/10/10/6"),
                                        QStringLiteral("C3/01/10/10/10")}));
    EXPECT_TRUE(w->SSCommand1->isVisible());
    EXPECT_EQ(Foco(c), QStringLiteral("MemVar_1"));

    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Guardadas(QStringLiteral("F1")),
              (QStringList{QStringLiteral("0:A1/01/10/RE/0"), QStringLiteral("1:B2/01/6/RE/1"),
                           QStringLiteral("2:C3/01/10/RE/2")}));
    EXPECT_EQ(Recepciones(QStringLiteral("F1")), 1);
}

// A grid shown before another workstation received the same pending
// quantity: the save is refused, writes nothing, and the grid shows what is
// pending now.
TEST_F(ComprasRecepcionTest, LoQueOtraFacturaRecibioEntretantoNoSeRecibeDosVeces) {
    auto* w = Abre();
    Conductor c(w);
    Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
    ASSERT_EQ(Filas(w, 2)[1], QStringLiteral("B2/01/10/4/6"));
    ej(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado, Usuario) "
                      "VALUES (1, 'F9', ?, 'RE', 'beto')"),
       {QDateTime(QDate(2026, 3, 9), QTime(8, 0))});
    ej(
        QStringLiteral("INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
                       "Requisicion, CantidadPedida, CantidadRecibida, Estado, IdxIdCompra) "
                       "VALUES (1, 'F9', 0, 'B2', '01', 7, 10, 6, 'RE', 1)"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Aviso(w), textos::kRecibidaMayor);
    EXPECT_EQ(Recepciones(QStringLiteral("F1")), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Compras WHERE NumeroDoc = 1")), QStringLiteral("IN"));
    EXPECT_EQ(Filas(w, 3), (QStringList{QStringLiteral("A1/01/10/0/10"), QStringLiteral("B2/01/10/10/0"),
                                        QStringLiteral("C3/01/10/0/10")}));
    EXPECT_FALSE(c.habilitado(F("MemVar_10", 1)));
    CierraAviso(w);
    // What is pending now saves.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Guardadas(QStringLiteral("F1")),
              (QStringList{QStringLiteral("0:A1/01/10/IN/0"), QStringLiteral("1:B2/01/0/IN/1"),
                           QStringLiteral("2:C3/01/10/IN/2")}));
}

// A row typed by hand stands for no order line: it receives at most the
// "Pedido" typed beside it, and no more of an item of the order than the
// item's line leaves. Refused, the save writes nothing, says why beside the
// quantity, which keeps what was typed and the focus.
TEST_F(ComprasRecepcionTest, UnaLineaTecleadaAManoDiceLoQueRechaza) {
    // Another invoice received the whole of B2's line; D4, not ordered, is kept in 01 too.
    ej(QStringLiteral("UPDATE RecepcionesDetalle SET CantidadRecibida = 10"));
    ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('D4', '01')"));
    auto* w = Abre();
    Conductor c(w);
    Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
    ASSERT_EQ(Filas(w, 3), (QStringList{QStringLiteral("A1/01/10/0/10"), QStringLiteral("B2/01/10/10/0"),
                                        QStringLiteral("C3/01/10/0/10")}));
    struct Caso {
        const char* item;
        const char* pedido;
        const char* este;
    };
    // B2's line is full; A1's 10 pending go on row 0 already.
    for (const Caso k :
         {Caso{"B2", "", "5"}, Caso{"B2", "5", "5"}, Caso{"A1", "5", "5"}, Caso{"D4", "2", "3"}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(k.item), QLatin1String(k.pedido), QLatin1String(k.este))
                         .toStdString());
        c.llena(F("MemVar_8", 3), QString::fromLatin1(k.item));
        c.llena(F("MemVar_13", 3), QStringLiteral("01"));
        c.llena(F("MemVar_9", 3), QString::fromLatin1(k.pedido));
        c.escribe(F("MemVar_10", 3), QString::fromLatin1(k.este));
        mensajes.limpia();
        ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(mensajes.textos(), QStringList{textos::kRecibidaMayor});
        EXPECT_EQ(Aviso(w), textos::kRecibidaMayor);
        EXPECT_EQ(c.texto(F("MemVar_10", 3)), QString::fromLatin1(k.este));
        EXPECT_EQ(Foco(c), F("MemVar_10", 3));
        EXPECT_EQ(Filas(w, 3)[0], QStringLiteral("A1/01/10/0/10"));
        EXPECT_EQ(Recepciones(QStringLiteral("F1")), 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Compras WHERE NumeroDoc = 1")),
                  QStringLiteral("IN"));
        CierraAviso(w);
    }
    // What A1's line leaves, split between its row and a row typed by hand.
    c.llena(F("MemVar_8", 3), QStringLiteral("A1"));
    c.llena(F("MemVar_9", 3), QStringLiteral("5"));
    c.llena(F("MemVar_10", 3), QStringLiteral("4"));
    c.llena(F("MemVar_10", 0), QStringLiteral("6"));
    mensajes.limpia();
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Guardadas(QStringLiteral("F1")),
              (QStringList{QStringLiteral("0:A1/01/6/IN/0"), QStringLiteral("1:B2/01/0/IN/1"),
                           QStringLiteral("2:C3/01/10/IN/2"), QStringLiteral("3:A1/01/4/IN/-1")}));
    // On another invoice what that row received counts on A1 as well.
    Elige(c, QStringLiteral("1"), QStringLiteral("F2"));
    c.llena(F("MemVar_10", 0), QStringLiteral("0"));
    c.llena(F("MemVar_8", 3), QStringLiteral("A1"));
    c.llena(F("MemVar_13", 3), QStringLiteral("01"));
    c.llena(F("MemVar_9", 3), QStringLiteral("1"));
    c.escribe(F("MemVar_10", 3), QStringLiteral("1"));
    mensajes.limpia();
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.textos(), QStringList{textos::kRecibidaMayor});
    EXPECT_EQ(Foco(c), F("MemVar_10", 3));
    EXPECT_EQ(Recepciones(QStringLiteral("F2")), 0);
    CierraAviso(w);
    // Nor may A1's own row take the 4 its line shows pending: F1's row typed
    // by hand took them.
    c.llena(F("MemVar_10", 3), QStringLiteral("0"));
    c.escribe(F("MemVar_10", 0), QStringLiteral("4"));
    mensajes.limpia();
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.textos(), QStringList{textos::kRecibidaMayor});
    EXPECT_EQ(c.texto(F("MemVar_10", 0)), QStringLiteral("4"));
    EXPECT_EQ(Foco(c), F("MemVar_10", 0));
    EXPECT_EQ(Recepciones(QStringLiteral("F2")), 0);
}

// The header's keys: Up from the arrival date and the supplier's freight
// goes back to the invoice; with a supplier's freight the third party's
// boxes are passed over; the other costs lead to the observations.
TEST_F(ComprasRecepcionTest, LasTeclasDelEncabezado) {
    auto* w = Abre();
    Conductor c(w);
    EXPECT_EQ(c.texto(QStringLiteral("Label1")), QStringLiteral("Número Documento"));
    Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
    c.escribe(QStringLiteral("MemVar_5"), QStringLiteral("0"));
    struct Caso {
        const char* caja;
        int tecla;
        const char* destino;
    };
    const QList<Caso> sinFlete = {
        {"MemVar_4", Qt::Key_Up, "MemVar_2"},      {"MemVar_5", Qt::Key_Up, "MemVar_2"},
        {"MemVar_5", Qt::Key_Down, "MemVar_6"},    {"MemVar_5", Qt::Key_Return, "MemVar_6"},
        {"MemVar_6", Qt::Key_Up, "MemVar_5"},      {"MemVar_7", Qt::Key_Down, "MemVar_11"},
        {"MemVar_11", Qt::Key_Up, "MemVar_7"},     {"MemVar_11", Qt::Key_Down, "MemVar_12"},
        {"MemVar_11", Qt::Key_Return, "MemVar_12"}};
    for (const Caso& k : sinFlete) {
        c.tecla(QString::fromLatin1(k.caja), k.tecla);
        EXPECT_EQ(Foco(c), QString::fromLatin1(k.destino)) << k.caja << " " << k.tecla;
    }
    c.escribe(QStringLiteral("MemVar_5"), QStringLiteral("100"));
    ASSERT_FALSE(c.habilitado(QStringLiteral("MemVar_6")));
    for (const int tecla : {int(Qt::Key_Down), int(Qt::Key_Return)}) {
        c.tecla(QStringLiteral("MemVar_5"), tecla);
        EXPECT_EQ(Foco(c), QStringLiteral("MemVar_11")) << tecla;
    }
}

// A blank row between filled rows stops "Grabar" with its hint and the
// focus in the order number box; the user then clicks the row to mend it:
// the order number was not touched, so nothing is asked and every edit
// stays, on a new reception and on a stored one.
TEST_F(ComprasRecepcionTest, UnaFilaEnBlancoEntreLineasNoSeGraba) {
    struct Ronda {
        const char* cantidad;  // typed in C3's row
        const char* nota;      // typed in the observations
        const char* antes;     // C3's row once the grid is clicked
        const char* guardada;  // C3's stored line afterwards
    };
    // F1 new, then F1 stored by the first round.
    for (const Ronda& k : {Ronda{"3", "nota 1", "C3/01/10/0/3", "2:C3/01/3/IN/2"},
                           Ronda{"2", "nota 2", "C3/01/10/3/2", "2:C3/01/2/RE/2"}}) {
        SCOPED_TRACE(k.nota);
        mensajes.conCajas();
        auto* w = Abre();
        Conductor c(w);
        Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
        const int antes = Recepciones(QStringLiteral("F1"));
        c.llena(F("MemVar_10", 2), QString::fromLatin1(k.cantidad));
        c.llena(QStringLiteral("MemVar_12"), QString::fromLatin1(k.nota));
        c.escribe(F("MemVar_8", 1), QString());
        mensajes.limpia();
        ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(Aviso(w), textos::kLineaEnBlanco);
        EXPECT_EQ(Foco(c), QStringLiteral("MemVar_1"));
        EXPECT_EQ(Recepciones(QStringLiteral("F1")), antes);
        c.enfoca(F("MemVar_8", 1));
        EXPECT_FALSE(mensajes.textos().contains(kPreguntaCambios))
            << mensajes.textos().join(" | ").toStdString();
        EXPECT_EQ(Foco(c), F("MemVar_8", 1));
        EXPECT_EQ(Filas(w, 3)[2], QString::fromLatin1(k.antes));
        EXPECT_TRUE(c.texto(F("MemVar_8", 1)).isEmpty());
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_12")), QString::fromLatin1(k.nota));
        // Mended, the edits are saved.
        c.llena(F("MemVar_8", 1), QStringLiteral("B2"));
        ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(Guardadas(QStringLiteral("F1")).value(2), QString::fromLatin1(k.guardada));
        EXPECT_EQ(Valor(QStringLiteral("SELECT ObservacionesRec FROM Recepciones WHERE Factura = 'F1'")),
                  QString::fromLatin1(k.nota));
        Ventanas::descargaTodas();
    }
}

TEST_F(ComprasRecepcionTest, LasFilasMovidasLlevanSuLineaDeOrden) {
    auto* w = Abre();
    Conductor c(w);
    Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
    // Ctrl+D on the first row: B2 and C3 move up with what they stand for.
    c.tecla(F("MemVar_8", 0), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Filas(w, 3), (QStringList{QStringLiteral("B2/01/10/4/6"), QStringLiteral("C3/01/10/0/10"),
                                        QStringLiteral("//0/0/0")}));
    // Ctrl+I on row 1 and a line typed by hand there.
    c.tecla(F("MemVar_8", 1), Qt::Key_I, Qt::ControlModifier);
    c.llena(F("MemVar_8", 1), QStringLiteral("a1"));
    c.llena(F("MemVar_13", 1), QStringLiteral("01"));
    c.llena(F("MemVar_9", 1), QStringLiteral("5"));
    c.llena(F("MemVar_10", 1), QStringLiteral("5"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Guardadas(QStringLiteral("F1")),
              (QStringList{QStringLiteral("0:B2/01/6/IN/1"), QStringLiteral("1:A1/01/5/IN/-1"),
                           QStringLiteral("2:C3/01/10/IN/2")}));
    // Only the order lines the rows stand for are received.
    EXPECT_EQ(EstadosLineasOrden(), QStringLiteral("IN,RE,RE"));
    // A stored line moved never takes another line's values: delete the
    // first stored row and save again.
    c.tecla(F("MemVar_8", 0), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Guardadas(QStringLiteral("F1")),
              (QStringList{QStringLiteral("0:A1/01/5/RE/-1"), QStringLiteral("1:C3/01/10/RE/2")}));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT CantidadPedida FROM RecepcionesDetalle WHERE Factura = 'F1' "
                                        "AND IdxId = 0"))
                  .toDouble(),
              5.0);
}

// A reception saved after Ctrl+D, read back through the purchase reports:
// B2's 5 at 1,000 stand on B2's order line, not on A1's at 100.
TEST_F(ComprasRecepcionTest, LoRecibidoTrasCtrlDQuedaEnSuLineaEnLosReportes) {
    Orden(904, QStringLiteral("IN"), 1, {QStringLiteral("A1"), QStringLiteral("B2")});
    ej(
        QStringLiteral("UPDATE ComprasDetalle SET CantidadPedida = 5, Valor = 1000 WHERE NumeroDoc = 904 "
                       "AND IdxId = 1"));
    auto* w = Abre();
    Conductor c(w);
    Elige(c, QStringLiteral("904"), QStringLiteral("F1"));
    c.fija(QStringLiteral("MemVar_4"), QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    c.tecla(F("MemVar_8", 0), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(Filas(w, 1)[0], QStringLiteral("B2/01/5/0/5"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(Guardadas(QStringLiteral("F1"), 904), QStringList{QStringLiteral("0:B2/01/5/IN/1")});

    QStringList vista;
    for (const QVariantList& f : db().filas(QStringLiteral(
             "SELECT IdxId, CantidadRecibida FROM CON_RecibidoLineas WHERE NumeroDoc = 904 ORDER BY IdxId")))
        vista << QStringLiteral("%1:%2").arg(f[0].toInt()).arg(f[1].toDouble());
    EXPECT_EQ(vista, (QStringList{QStringLiteral("0:0"), QStringLiteral("1:5")}));

    // Posted, with a destination and a VAT rate for the reports' joins.
    ej(QStringLiteral(
        "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('D1', 'PLANTA', 'CC')"));
    ej(QStringLiteral("INSERT INTO Iva (CodigoIva, Porcentaje) VALUES ('16', 16)"));
    ej(QStringLiteral("UPDATE Compras SET Estado = 'AC', Destino = 'D1' WHERE NumeroDoc = 904"));
    RepComprasStore::ComprasPorProveedor(QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                         QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(
        db().valor(QStringLiteral("SELECT SumaDeValor FROM REPCOMP WHERE Proveedor = '900'")).toDouble(),
        5 * 1000 * 0.95);
    RepComprasStore::ControlIR();
    QStringList control;
    for (const QVariantList& f :
         db().filas(QStringLiteral("SELECT CodigoItem, CantidadRecibida, Valor FROM REPCOMDES WHERE "
                                   "NumeroDoc = 904 ORDER BY CodigoItem")))
        control << QStringLiteral("%1:%2x%3")
                       .arg(f[0].toString().trimmed())
                       .arg(f[1].toDouble())
                       .arg(f[2].toDouble());
    EXPECT_EQ(control, (QStringList{QStringLiteral("A1:0x100"), QStringLiteral("B2:5x1000")}));
}

// ------------------------------------------------------------ guards

TEST_F(ComprasRecepcionTest, ElNumeroDeOrdenSeRevisaAlDejarlo) {
    Orden(2, QStringLiteral("IN"), 0, {QStringLiteral("A1")});
    Orden(3, QStringLiteral("AN"), 1, {QStringLiteral("A1")});
    Orden(4, QStringLiteral("IN"), 1, {QStringLiteral("A1")}, 0);
    Orden(5, QStringLiteral("IN"), 1, {QStringLiteral("A1")}, 0);
    ej(QStringLiteral("INSERT INTO Importaciones (Estado, NumeroOc) VALUES ('IN', 5)"));
    auto* w = Abre();
    Conductor c(w);
    struct Caso {
        const char* orden;
        QString texto;
        bool mensaje;
        bool foco;
    };
    const QList<Caso> casos = {
        {"99", textos::kOrdenNoExiste, false, false},    {"2", textos::kOrdenNoAutorizada, true, true},
        {"3", textos::kOrdenAnulada, true, true},        {"4", textos::kSinImportacion, false, false},
        {"5", textos::kImportacionAbierta, false, true},
    };
    for (const Caso& k : casos) {
        mensajes.limpia();
        CierraAviso(w);
        c.llena(QStringLiteral("MemVar_1"), QString::fromLatin1(k.orden));
        if (k.mensaje)
            EXPECT_EQ(mensajes.ultimo(), k.texto) << k.orden;
        else
            EXPECT_EQ(Aviso(w), k.texto) << k.orden;
        EXPECT_EQ(Foco(c) == QStringLiteral("MemVar_1"), k.foco) << k.orden;
    }
}

// An empty order number box, when left, is looked up as order 0: with no
// such order its hint, with a reception shown or none; the focus moves on.
TEST_F(ComprasRecepcionTest, UnaOrdenVaciaSeBuscaComoCero) {
    for (const bool conRecepcion : {true, false}) {
        SCOPED_TRACE(conRecepcion ? "con recepcion" : "sin recepcion");
        if (!conRecepcion) {
            ej(QStringLiteral("DELETE FROM RecepcionesDetalle"));
            ej(QStringLiteral("DELETE FROM Recepciones"));
        }
        auto* w = Abre();
        Conductor c(w);
        ASSERT_EQ(w->okFind->isVisible(), conRecepcion);
        mensajes.limpia();
        c.llena(QStringLiteral("MemVar_1"), QString());
        EXPECT_EQ(Aviso(w), textos::kOrdenNoExiste);
        EXPECT_EQ(Foco(c), QStringLiteral("MemVar_2"));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        // An order 0 that exists is found.
        ej(
            QStringLiteral("INSERT INTO Compras (NumeroDoc, Proveedor, Estado, Autorizado, Compranacional) "
                           "VALUES (0, '800', 'IN', 1, 1)"));
        CierraAviso(w);
        c.llena(QStringLiteral("MemVar_1"), QString());
        EXPECT_NE(Aviso(w), textos::kOrdenNoExiste);
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), QStringLiteral("800"));
        ej(QStringLiteral("DELETE FROM Compras WHERE NumeroDoc = 0"));
        Ventanas::descargaTodas();
    }
}

TEST_F(ComprasRecepcionTest, LaFacturaNoQuedaEnBlanco) {
    auto* w = Abre();
    Conductor c(w);
    // An order reached by navigation has no invoice yet.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Bottom")));
    c.enfoca(QStringLiteral("MemVar_2"));
    // An empty box proposes "ND", and "Grabar" waits for the invoice.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("ND"));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    c.escribe(QStringLiteral("MemVar_2"), QString());
    c.sale(QStringLiteral("MemVar_2"));
    EXPECT_EQ(Aviso(w), textos::kFacturaEnBlanco);
    // "ND" twice on one order finds the first reception.
    c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("ND"));
    c.sale(QStringLiteral("MemVar_2"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Recepciones(QStringLiteral("ND")), 1);
    Elige(c, QStringLiteral("1"), QStringLiteral("ND"));
    EXPECT_TRUE(w->okFind->isVisible());
}

TEST_F(ComprasRecepcionTest, LasFilasSeRevisanAlDejarlas) {
    auto* w = Abre();
    Conductor c(w);
    Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
    struct Caso {
        const char* columna;
        const char* texto;
        QString aviso;
    };
    const QList<Caso> casos = {
        {"MemVar_8", "ZZ", textos::kRequiereRelacionado},
        {"MemVar_13", "09", textos::kBodegaNoExiste},
        {"MemVar_13", "02", textos::kBodegaNoAutorizadaRecepcion},
    };
    for (const Caso& k : casos) {
        CierraAviso(w);
        c.llena(F(k.columna, 0), QString::fromLatin1(k.texto));
        EXPECT_EQ(Aviso(w), k.aviso) << k.texto;
        c.escribe(F(k.columna, 0), QLatin1String(k.columna) == QLatin1String("MemVar_8")
                                       ? QStringLiteral("A1")
                                       : QStringLiteral("01"));
        c.sale(F(k.columna, 0));
    }
    // An item not stocked in the warehouse.
    CierraAviso(w);
    c.llena(F("MemVar_8", 0), QStringLiteral("D4"));
    c.llena(F("MemVar_13", 0), QStringLiteral("01"));
    EXPECT_EQ(Aviso(w), textos::kItemSinBodega);
}

TEST_F(ComprasRecepcionTest, LaGrabacionRevisaDeNuevoYNoEscribeNada) {
    struct Caso {
        const char* nombre;
        QStringList cambio;  // made by another workstation after the reception was shown
        QStringList vuelta;  // what undoes it for the next case
        QString texto;
    };
    const QList<Caso> casos = {
        {"sin autorizar",
         {"UPDATE Compras SET Autorizado = 0 WHERE NumeroDoc = 1"},
         {"UPDATE Compras SET Autorizado = 1 WHERE NumeroDoc = 1"},
         textos::kOrdenNoAutorizada},
        {"anulada",
         {"UPDATE Compras SET Estado = 'AN' WHERE NumeroDoc = 1"},
         {"UPDATE Compras SET Estado = 'IN' WHERE NumeroDoc = 1"},
         textos::kOrdenAnulada},
        {"importacion abierta",
         {"UPDATE Compras SET Compranacional = 0 WHERE NumeroDoc = 1",
          "INSERT INTO Importaciones (Estado, NumeroOc) VALUES ('IN', 1)"},
         {"UPDATE Compras SET Compranacional = 1 WHERE NumeroDoc = 1", "DELETE FROM Importaciones"},
         textos::kImportacionAbierta},
        {"sin bodega del usuario",
         {"DELETE FROM UsuariosBodegas WHERE Usuario = 'ana'"},
         {"INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES ('ana', 0, '01')"},
         textos::kBodegaNoAutorizadaRecepcion},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        auto* w = Abre();
        Conductor c(w);
        Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
        for (const QString& q : k.cambio) ej(q);
        mensajes.limpia();
        ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        EXPECT_TRUE(mensajes.contiene(k.texto) || Aviso(w) == k.texto)
            << mensajes.textos().join(QLatin1Char('|')).toStdString() << " / " << Aviso(w).toStdString();
        EXPECT_EQ(Recepciones(QStringLiteral("F1")), 0);
        EXPECT_EQ(EstadosLineasOrden(), QStringLiteral("IN,IN,IN"));
        for (const QString& q : k.vuelta) ej(q);
        CierraAviso(w);
        Ventanas::descargaTodas();
    }
}

TEST_F(ComprasRecepcionTest, TrasNavegarGrabarYBorrarPidenLaFactura) {
    auto* w = Abre();
    Conductor c(w);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Bottom")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_12")), QString());
    EXPECT_TRUE(
        w->panel(QStringLiteral("Autorizo"))->text().startsWith(QStringLiteral("AUTORIZO: jefe 2026/02/20")));
    for (const char* clave : {"Grabar", "Borrar"}) {
        CierraAviso(w);
        c.pulsa(QString::fromLatin1(clave));
        EXPECT_EQ(Aviso(w), textos::kFacturaEnBlanco) << clave;
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Compras WHERE NumeroDoc = 1")), QStringLiteral("IN"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Compras")).toInt(), 1);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Recepciones")).toInt(), 1);
    // A new reception after navigating proposes the order's freights.
    c.enfoca(QStringLiteral("MemVar_2"));
    c.escribe(QStringLiteral("MemVar_2"), QStringLiteral("F1"));
    c.sale(QStringLiteral("MemVar_2"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Otros FROM Recepciones WHERE Factura = 'F1'")).toDouble(),
              25.0);
}

// ------------------------------------------------------------ deleting

TEST_F(ComprasRecepcionTest, BorrarDevuelveElEstadoQueDanLasDemasRecepciones) {
    // Order 1 keeps its reception F0 (line 1); order 2 has no other.
    Orden(2, QStringLiteral("IN"), 1, {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")});
    struct Caso {
        int orden;
        const char* estadoOrden;
        const char* lineas;
    };
    for (const Caso k : {Caso{1, "RE", "IN,RE,IN"}, Caso{2, "IN", "IN,IN,IN"}}) {
        SCOPED_TRACE(k.orden);
        auto* w = Abre();
        Conductor c(w);
        Elige(c, QString::number(k.orden), QStringLiteral("F1"));
        ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        ASSERT_EQ(EstadosLineasOrden(k.orden), QStringLiteral("RE,RE,RE"));
        // No leaves everything as it was.
        mensajes.responde(QMessageBox::No);
        ASSERT_TRUE(c.pulsa(QStringLiteral("Borrar")));
        EXPECT_EQ(Guardadas(QStringLiteral("F1"), k.orden).size(), 3);
        ASSERT_TRUE(c.pulsa(QStringLiteral("Borrar")));
        EXPECT_EQ(mensajes.ultimo(), textos::kPreguntaBorrado);
        EXPECT_EQ(db().valor(QStringLiteral(
                                 "SELECT COUNT(*) FROM Recepciones WHERE NumeroDoc = ? AND Factura = 'F1'"),
                             {k.orden})
                      .toInt(),
                  0);
        EXPECT_TRUE(Guardadas(QStringLiteral("F1"), k.orden).isEmpty());
        EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Compras WHERE NumeroDoc = ?"), {k.orden}),
                  QString::fromLatin1(k.estadoOrden));
        EXPECT_EQ(EstadosLineasOrden(k.orden), QString::fromLatin1(k.lineas));
        Ventanas::descargaTodas();
    }
}

// ------------------------------------------------------------ navigation and filter

TEST_F(ComprasRecepcionTest, ElFiltroDeEstadoRecorreLasOrdenes) {
    ej(QStringLiteral("UPDATE Compras SET Estado = 'RE' WHERE NumeroDoc = 1"));
    Orden(2, QStringLiteral("AC"), 1, {QStringLiteral("A1")});
    Orden(3, QStringLiteral("IN"), 1, {QStringLiteral("A1")});
    auto* w = Abre();
    Conductor c(w);
    auto* combo = c.control<QComboBox>(QStringLiteral("Combo2"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("TODAS"));
    struct Caso {
        const char* entrada;
        const char* orden;
        const char* estado;
    };
    for (const Caso k :
         {Caso{"RECEPCIONADAS", "1", "ESTADO: Recepcionado"},
          Caso{"ACTUALIZADAS", "2", "ESTADO: Actualizado"}, Caso{"TODAS", "3", "ESTADO: Ingresado"}}) {
        combo->setCurrentIndex(combo->findText(QString::fromLatin1(k.entrada)));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::fromLatin1(k.orden)) << k.entrada;
        EXPECT_EQ(w->panel(QStringLiteral("Estado"))->text(), QString::fromLatin1(k.estado)) << k.entrada;
    }
    // "Proximo" on the last stays; "Previo" walks back; an empty box counts as 0.
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("3"));
    c.pulsa(QStringLiteral("Previo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("2"));
    c.escribe(QStringLiteral("MemVar_1"), QString());
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
    // An order's lines are shown with what is pending.
    EXPECT_EQ(Filas(w, 1), QStringList{QStringLiteral("A1/01/10/0/10")});
}

TEST_F(ComprasRecepcionTest, AbreEnLaUltimaRecepcion) {
    auto* w = Abre();
    Conductor c(w);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("F0"));
    EXPECT_TRUE(w->okFind->isVisible());
    EXPECT_EQ(Filas(w, 2), (QStringList{QStringLiteral("B2/01/10/4/4"), QStringLiteral("//0/0/0")}));
    EXPECT_EQ(c.control<QObject>(QStringLiteral("Bar1")) != nullptr, true);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Recepción Orden de Compra "));
}

// ------------------------------------------------------------ exchange rate and rights

TEST_F(ComprasRecepcionTest, SinTasaDelDiaLaVentanaSeCierra) {
    ej(QStringLiteral("UPDATE Parametros SET SegundaMoneda = 1"));
    {
        QPointer<ComprasRecepcion> w = Abre();
        Conductor c(w);
        QCoreApplication::processEvents();
        EXPECT_EQ(mensajes.ultimo(), textos::kSinTrm);
        // The window closes itself, and may already be gone.
        EXPECT_TRUE(w.isNull() || !w->isVisible());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mensajes.limpia();
    ej(QStringLiteral("INSERT INTO Trm (Fecha, Trmdia) VALUES (?, 4000)"),
       {QDateTime(QDate(2026, 3, 10), QTime(0, 0))});
    auto* w = Abre();
    Conductor c(w);
    QCoreApplication::processEvents();
    EXPECT_FALSE(mensajes.contiene(textos::kSinTrm));
    EXPECT_TRUE(w->isVisible());
}

// Without the window's full right a stored reception is not saved, while a
// new one is, by whoever works in the window; so his typing on a new one is
// asked about before it is left.
TEST_F(ComprasRecepcionTest, SinDerechoTotalSoloSeGrabaUnaNueva) {
    auto* w = Abre(QStringLiteral("beto"));
    Conductor c(w);
    // A stored reception: the toolbar's keys are off and the posting button hidden.
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    EXPECT_FALSE(w->SSCommand1->isVisible());
    // The keyboard's route is refused where the save runs.
    c.llena(QStringLiteral("MemVar_12"), QStringLiteral("mia"));
    w->EjecutaAccion(QStringLiteral("Grabar"));
    EXPECT_TRUE(mensajes.contiene(QString::fromUtf8(kSinDerecho)));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ObservacionesRec FROM Recepciones WHERE Factura = 'F0'")),
              QString());
    // A new one enables "Grabar" and saves.
    mensajes.limpia();
    Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
    c.llena(F("MemVar_10", 0), QStringLiteral("3"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Guardadas(QStringLiteral("F1")),
              (QStringList{QStringLiteral("0:A1/01/3/IN/0"), QStringLiteral("1:B2/01/6/IN/1"),
                           QStringLiteral("2:C3/01/10/IN/2")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Usuario FROM Recepciones WHERE Factura = 'F1'")),
              QStringLiteral("beto"));
}

// A profile with access to the window but not its full right, on a new
// reception he typed: closing the window, another invoice, another order or
// a navigation key asks first. No drops the typing, Yes saves it, Cancel
// stays on it.
TEST_F(ComprasRecepcionTest, SinDerechoTotalUnaNuevaTecleadaSePregunta) {
    struct Caso {
        const char* paso;  // "Salida", a navigation key, "MemVar_2=F2" or an order number
        QMessageBox::StandardButton respuesta;
        int guardadas;  // lines stored under F1 afterwards
        bool abierta;   // the window still shown
    };
    const Caso casos[] = {
        {"Salida", QMessageBox::No, 0, false},    {"Salida", QMessageBox::Yes, 3, false},
        {"Salida", QMessageBox::Cancel, 0, true}, {"MemVar_2=F2", QMessageBox::No, 0, true},
        {"2", QMessageBox::No, 0, true},          {"Top", QMessageBox::Yes, 3, true},
    };
    Orden(2, QStringLiteral("IN"), 1, {QStringLiteral("A1")});
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.paso) + " " + std::to_string(k.respuesta));
        mensajes.conCajas();
        QPointer<ComprasRecepcion> w = Abre(QStringLiteral("beto"));
        Conductor c(w);
        Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
        c.llena(F("MemVar_10", 0), QStringLiteral("3"));
        c.llena(QStringLiteral("MemVar_12"), QStringLiteral("tecleada"));
        mensajes.limpia();
        mensajes.responde(k.respuesta);
        if (QLatin1String(k.paso) == QLatin1String("Salida"))
            c.pulsa(QStringLiteral("Salida"));
        else
            Recorre(c, QStringLiteral("MemVar_1"), {QString::fromLatin1(k.paso)});
        EXPECT_EQ(mensajes.textos().count(kPreguntaCambios), 1)
            << mensajes.textos().join(" | ").toStdString();
        EXPECT_EQ(Guardadas(QStringLiteral("F1")).size(), k.guardadas);
        EXPECT_EQ(!w.isNull() && w->isVisible(), k.abierta);
        if (k.respuesta == QMessageBox::Cancel) {
            EXPECT_EQ(Filas(w, 1).value(0), QStringLiteral("A1/01/10/0/3"));
            EXPECT_EQ(c.texto(QStringLiteral("MemVar_12")), QStringLiteral("tecleada"));
        }
        mensajes.respondeSiempre(kPreguntaCambios, QMessageBox::No);
        Ventanas::descargaTodas();
        mensajes.fijas.clear();
        mensajes.respuestas.clear();
        ej(QStringLiteral("DELETE FROM RecepcionesDetalle WHERE Factura = 'F1'"));
        ej(QStringLiteral("DELETE FROM Recepciones WHERE Factura = 'F1'"));
        ej(QStringLiteral("UPDATE Compras SET Estado = 'IN'"));
        ej(QStringLiteral("UPDATE ComprasDetalle SET Estado = 'IN'"));
    }
}

// ------------------------------------------------------------ two workstations

TEST_F(ComprasRecepcionTest, DosEstacionesGrabanLaMismaRecepcion) {
    auto* w = Abre();
    Conductor c(w);
    // A stored reception changed elsewhere since it was shown.
    Elige(c, QStringLiteral("1"), QStringLiteral("F0"));
    ej(QStringLiteral("UPDATE Recepciones SET ObservacionesRec = 'de la otra' WHERE Factura = 'F0'"));
    c.llena(QStringLiteral("MemVar_12"), QStringLiteral("mia"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.mostrados.last().titulo, textos::kErrorDatos);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ObservacionesRec FROM Recepciones WHERE Factura = 'F0'")),
              QStringLiteral("de la otra"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_12")), QStringLiteral("de la otra"));
    // A new reception another workstation stored first.
    mensajes.limpia();
    Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
    ej(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado, Usuario) "
                      "VALUES (1, 'F1', ?, 'RE', 'beto')"),
       {QDateTime(QDate(2026, 3, 9), QTime(8, 0))});
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.mostrados.last().titulo, textos::kErrorDatos);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Usuario FROM Recepciones WHERE Factura = 'F1'")),
              QStringLiteral("beto"));
    EXPECT_TRUE(Guardadas(QStringLiteral("F1")).isEmpty());
}

}  // namespace

namespace {

// The store alone: a save finds again, inside its own transaction, what the
// boxes checked, and writes nothing when it no longer holds.
TEST_F(ComprasRecepcionTest, LaGrabacionRevisaDentroDeSuTransaccion) {
    EntraComo(QStringLiteral("ana"));
    RecepcionStore s(db());
    DocumentoMostrado nueva;
    nueva.numero = 1;
    nueva.segunda = QStringLiteral("F9");
    const Lineas lineas = {{QStringLiteral("A1"), QStringLiteral("01"), 10.0, 8.0, QVariant(), QVariant(), 7,
                            5.0, QStringLiteral("16"), 100.0, QStringLiteral("K"), 0, 0}};
    ej(QStringLiteral("UPDATE Compras SET Autorizado = 0 WHERE NumeroDoc = 1"));
    try {
        s.guarda(nueva, {}, lineas);
        ADD_FAILURE() << "saved for an order not authorised";
    } catch (const RecepcionRechazada& e) {
        EXPECT_EQ(e.rechazo.texto, textos::kOrdenNoAutorizada);
    }
    EXPECT_EQ(Recepciones(QStringLiteral("F9")), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Compras WHERE NumeroDoc = 1")), QStringLiteral("IN"));

    ej(QStringLiteral("UPDATE Compras SET Autorizado = 1 WHERE NumeroDoc = 1"));
    s.guarda(nueva, {}, lineas);
    EXPECT_EQ(Guardadas(QStringLiteral("F9")), QStringList{QStringLiteral("0:A1/01/8/IN/0")});
    EXPECT_EQ(EstadosLineasOrden(), QStringLiteral("RE,IN,IN"));
    // Saved again from what was shown before: refused, the stored rows stay.
    EXPECT_THROW(s.guarda(nueva, {}, lineas), RegistroCambiado);
    EXPECT_EQ(Recepciones(QStringLiteral("F9")), 1);
}

// Two workstations store the same new reception at once: one stores it and
// marks the order line, the other writes nothing.
TEST_F(ComprasRecepcionTest, DosEstacionesGrabanLaMismaRecepcionNueva) {
    EntraComo(QStringLiteral("ana"));
    Concurrencia con(2, db());
    DocumentoMostrado nueva;
    nueva.numero = 1;
    nueva.segunda = QStringLiteral("F9");
    const Lineas lineas = {{QStringLiteral("A1"), QStringLiteral("01"), 10.0, 8.0, QVariant(), QVariant(), 7,
                            5.0, QStringLiteral("16"), 100.0, QStringLiteral("K"), 0, 0}};
    const auto lado = [&](const char* nombre) {
        return Lado{QString::fromLatin1(nombre), [&](Db& d) { RecepcionStore(d).guarda(nueva, {}, lineas); }};
    };
    DosOrdenes(
        con, lado("ana"), lado("luis"), Aislamiento::LecturaConfirmada,
        [&] {
            ej(QStringLiteral("DELETE FROM RecepcionesDetalle WHERE Factura = 'F9'"));
            ej(QStringLiteral("DELETE FROM Recepciones WHERE Factura = 'F9'"));
            ej(QStringLiteral("UPDATE Compras SET Estado = 'IN' WHERE NumeroDoc = 1"));
            ej(QStringLiteral("UPDATE ComprasDetalle SET Estado = 'IN' WHERE NumeroDoc = 1"));
        },
        [&](const korva::prueba::Orden& o) {
            // The serial replay: the first stores it, the second finds it stored.
            EXPECT_TRUE((o.aPrimero ? o.errorA : o.errorB).isEmpty());
            EXPECT_FALSE((o.aPrimero ? o.errorB : o.errorA).isEmpty());
            EXPECT_EQ(Recepciones(QStringLiteral("F9")), 1);
            EXPECT_EQ(Guardadas(QStringLiteral("F9")), QStringList{QStringLiteral("0:A1/01/8/IN/0")});
            EXPECT_EQ(EstadosLineasOrden(), QStringLiteral("RE,IN,IN"));
        });
}

// ------------------------------------------------------------ the unsaved-edits question

// An order number or invoice typed, found, refused or not found, and the
// navigation keys are no edit: nothing is asked, and the user ends where he
// went or, refused, back in the order number box.
TEST_F(ComprasRecepcionTest, SinEdicionNadaSePregunta) {
    OrdenesRechazadas();
    const CasoSinEdicion casos[] = {
        {"anulada y otra", {"3", "1"}, "MemVar_2"},
        {"anulada", {"3"}, "MemVar_1"},
        {"importacion abierta y otra", {"5", "1"}, "MemVar_2"},
        {"importacion abierta", {"5"}, "MemVar_1"},
        {"no hallada y otra", {"99", "1"}, "MemVar_2"},
        {"factura nueva y otra", {"1", "MemVar_2=F9", "MemVar_2=F0"}, "MemVar_3"},
        {"navegacion", {"Proximo", "Previo", "Top", "Bottom"}, "MemVar_1"},
        {"rechazada y navegacion", {"5", "Previo", "Proximo"}, "MemVar_1"},
    };
    for (const auto& k : casos)
        SinPregunta(
            mensajes, [this] { return Abre(); }, "MemVar_1", k);
}

// An edit is asked about once, when another order that may be received
// follows (an order missing or refused before it asks nothing); after the
// answer the user is where he went, or back in the number box when he stays.
TEST_F(ComprasRecepcionTest, UnaEdicionSePreguntaUnaVez) {
    OrdenesRechazadas();
    Orden(2, QStringLiteral("IN"), 1, {QStringLiteral("A1")});
    const CasoEdicion casos[] = {
        {QMessageBox::No, {"99", "2"}, "2", "MemVar_2"},
        {QMessageBox::No, {"5", "", "2"}, "2", "MemVar_2"},
        {QMessageBox::Cancel, {"5", "2"}, "1", "MemVar_1"},
    };
    for (const auto& k : casos)
        UnaPregunta(
            mensajes, [this] { return Abre(); },
            [](Conductor& c) { c.llena(QStringLiteral("MemVar_12"), QStringLiteral("EDITADA")); }, "MemVar_1",
            k);
}

// ------------------------------------------------------------ the invoice, the arrival date and the question

// Another invoice replaces the lines: an edit is asked about once, on the
// reception it was made on. Yes saves it there, No drops it, Cancel keeps it
// with the invoice shown and the focus back in the invoice box. The same
// invoice left again reads nothing and asks nothing.
TEST_F(ComprasRecepcionTest, OtraFacturaTrasUnaEdicionSePregunta) {
    struct Caso {
        QMessageBox::StandardButton respuesta;
        QString factura;  // typed in the invoice box after the edit
        int preguntas;
        QString muestra;  // the invoice box afterwards
        QString fila0;    // the grid's first row afterwards
        QString foco;
        QString f0;  // the stored line of invoice F0
    };
    const QString sinCambio = QStringLiteral("0:B2/01/4/RE/1");
    const Caso casos[] = {
        {QMessageBox::No, QStringLiteral("F0"), 0, QStringLiteral("F0"), QStringLiteral("B2/01/10/4/3"),
         QStringLiteral("MemVar_3"), sinCambio},
        {QMessageBox::Cancel, QStringLiteral("F1"), 1, QStringLiteral("F0"), QStringLiteral("B2/01/10/4/3"),
         QStringLiteral("MemVar_2"), sinCambio},
        {QMessageBox::No, QStringLiteral("F1"), 1, QStringLiteral("F1"), QStringLiteral("A1/01/10/0/10"),
         QStringLiteral("MemVar_3"), sinCambio},
        {QMessageBox::Yes, QStringLiteral("F1"), 1, QStringLiteral("F1"), QStringLiteral("A1/01/10/0/10"),
         QStringLiteral("MemVar_3"), QStringLiteral("0:B2/01/3/RE/1")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.factura.toStdString() + " " + std::to_string(k.respuesta));
        mensajes.conCajas();
        auto* w = Abre();
        Conductor c(w);
        ASSERT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("F0"));
        c.llena(F("MemVar_10", 0), QStringLiteral("3"));
        mensajes.limpia();
        mensajes.responde(k.respuesta);
        c.llena(QStringLiteral("MemVar_2"), k.factura);
        EXPECT_EQ(mensajes.textos().count(kPreguntaCambios), k.preguntas);
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), k.muestra);
        EXPECT_EQ(Filas(w, 1).value(0), k.fila0);
        EXPECT_EQ(Foco(c), k.foco);
        EXPECT_EQ(QApplication::activeWindow(), w);
        EXPECT_EQ(Guardadas(QStringLiteral("F0")), QStringList{k.f0});
        mensajes.respondeSiempre(kPreguntaCambios, QMessageBox::No);
        Ventanas::descargaTodas();
        mensajes.fijas.clear();
        mensajes.respuestas.clear();
    }
}

// The invoice box disables "Grabar" only while it is being settled: after
// it had the focus the question still follows a real edit, whatever key
// comes next, and a navigation key leaves "Grabar" enabled on the order it
// shows, the focus in the order number box (kept where it was when the
// user stays).
TEST_F(ComprasRecepcionTest, LaFacturaEnfocadaNoCallaLaPregunta) {
    Orden(2, QStringLiteral("IN"), 1, {QStringLiteral("A1")});
    const CasoEdicion casos[] = {
        {QMessageBox::No, {"Proximo"}, "2", "MemVar_1"},
        {QMessageBox::No, {"Top"}, "1", "MemVar_1"},
        {QMessageBox::No, {"2"}, "2", "MemVar_2"},
        {QMessageBox::Cancel, {"Previo"}, "1", "MemVar_2"},
    };
    for (const auto& k : casos) {
        UnaPregunta(
            mensajes, [this] { return Abre(); },
            [](Conductor& c) {
                c.llena(F("MemVar_10", 0), QStringLiteral("3"));
                c.enfoca(QStringLiteral("MemVar_2"));
            },
            "MemVar_1", k);
    }
    mensajes.conCajas();
    Conductor c(Abre());
    c.enfoca(QStringLiteral("MemVar_2"));
    c.pulsa(QStringLiteral("Bottom"));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_EQ(Foco(c), QStringLiteral("MemVar_1"));
}

// The arrival date the window proposes on each visit (and on leaving the
// invoice with Enter) is no edit: nothing is asked and nothing the user
// declined is saved. A date the user changes is one.
TEST_F(ComprasRecepcionTest, LaLlegadaPropuestaNoEsUnaEdicion) {
    mensajes.conCajas();
    auto* w = Abre();
    Conductor c(w);
    const QDateTime guardada =
        db().valor(QStringLiteral("SELECT FechaLlegada FROM Recepciones WHERE Factura = 'F0'")).toDateTime();
    c.enfoca(QStringLiteral("MemVar_4"));
    EXPECT_EQ(w->findChild<QDateTimeEdit*>(QStringLiteral("MemVar_4"))->dateTime(), Ahora());
    c.sale(QStringLiteral("MemVar_4"));
    mensajes.limpia();
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
    c.tecla(QStringLiteral("MemVar_2"), Qt::Key_Return);
    c.enfoca(QStringLiteral("MemVar_4"));
    c.pulsa(QStringLiteral("Bottom"));
    EXPECT_FALSE(mensajes.textos().contains(kPreguntaCambios)) << mensajes.textos().join(" | ").toStdString();
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT FechaLlegada FROM Recepciones WHERE Factura = 'F0'")).toDateTime(),
        guardada);
    // The user's own date is asked about.
    Elige(c, QStringLiteral("1"), QStringLiteral("F0"));
    c.fija(QStringLiteral("MemVar_4"), QDateTime(QDate(2026, 3, 5), QTime(7, 0)));
    mensajes.limpia();
    c.pulsa(QStringLiteral("Bottom"));
    EXPECT_EQ(mensajes.textos().count(kPreguntaCambios), 1);
}

// Another order number typed after an edit: No drops the edit, and the
// save that follows, back on the order shown, writes the reception as it
// was stored.
TEST_F(ComprasRecepcionTest, LoDescartadoNoSeGrabaDespues) {
    Orden(2, QStringLiteral("IN"), 1, {QStringLiteral("A1")});
    mensajes.conCajas();
    auto* w = Abre();
    Conductor c(w);
    c.llena(F("MemVar_10", 0), QStringLiteral("3"));
    c.llena(QStringLiteral("MemVar_12"), QStringLiteral("EDITADA"));
    mensajes.limpia();
    mensajes.responde(QMessageBox::No);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("2"));
    EXPECT_EQ(mensajes.textos().count(kPreguntaCambios), 1);
    EXPECT_EQ(Filas(w, 1).value(0), QStringLiteral("B2/01/10/4/4"));
    EXPECT_TRUE(c.texto(QStringLiteral("MemVar_12")).isEmpty());
    Elige(c, QStringLiteral("1"), QStringLiteral("F0"));
    EXPECT_EQ(mensajes.textos().count(kPreguntaCambios), 1);
    EXPECT_EQ(Filas(w, 1).value(0), QStringLiteral("B2/01/10/4/4"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Usuario FROM Recepciones WHERE Factura = 'F0'")),
              QStringLiteral("ana"));
    // Saved: the save stamps the moment.
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT COUNT(*) FROM Recepciones WHERE Factura = 'F0' AND HoraUsuario IS NOT NULL")),
              QStringLiteral("1"));
    EXPECT_EQ(Guardadas(QStringLiteral("F0")), QStringList{QStringLiteral("0:B2/01/4/RE/1")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT ObservacionesRec FROM Recepciones WHERE Factura = 'F0'")),
              QString());
}

// The same invoice left again: with nothing edited the reception is shown
// again as it stands, "Actualizar" by the right of this moment; with an edit
// the screen stays as typed.
TEST_F(ComprasRecepcionTest, LaMismaFacturaMuestraDeNuevoLaRecepcion) {
    auto* w = Abre();
    Conductor c(w);
    ASSERT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("F0"));
    ASSERT_TRUE(w->SSCommand1->isVisible());
    // The right withdrawn and the stored line changed elsewhere since it was shown.
    ej(QStringLiteral("UPDATE Acceso SET Acceso = 0 WHERE Usuario = 'ALM' AND Programa = 'PuedeVerRC'"));
    ej(QStringLiteral("UPDATE RecepcionesDetalle SET CantidadRecibida = 5 WHERE Factura = 'F0'"));
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("F0"));
    EXPECT_FALSE(w->SSCommand1->isVisible());
    EXPECT_EQ(Filas(w, 1).value(0), QStringLiteral("B2/01/10/5/5"));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Grabar")));
    // Given back, and an edit: the same invoice keeps it.
    ej(QStringLiteral("UPDATE Acceso SET Acceso = 1 WHERE Usuario = 'ALM' AND Programa = 'PuedeVerRC'"));
    c.llena(F("MemVar_10", 0), QStringLiteral("3"));
    mensajes.limpia();
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("F0"));
    EXPECT_EQ(Filas(w, 1).value(0), QStringLiteral("B2/01/10/5/3"));
    EXPECT_FALSE(w->SSCommand1->isVisible());
    EXPECT_TRUE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(mensajes.textos().contains(kPreguntaCambios));
    // Saved, the reception shown again shows the button.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_TRUE(w->SSCommand1->isVisible());
}

// ------------------------------------------------------------ nothing received below zero

// A negative quantity is refused where it is typed (the hint, "0" and the
// focus back), and by the save, alone or beside a row that would take what
// it gives back: on an order line received whole, -5 and +5 typed by hand
// store nothing.
TEST_F(ComprasRecepcionTest, NadaSeRecibeBajoCero) {
    // B2's line received whole by F0; D4 is kept in 01 too.
    ej(QStringLiteral("UPDATE RecepcionesDetalle SET CantidadRecibida = 10"));
    auto* w = Abre();
    Conductor c(w);
    Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
    for (const int fila : {0, 3}) {
        if (fila == 3) {
            c.llena(F("MemVar_8", 3), QStringLiteral("B2"));
            c.llena(F("MemVar_13", 3), QStringLiteral("01"));
            c.llena(F("MemVar_9", 3), QStringLiteral("5"));
        }
        CierraAviso(w);
        c.llena(F("MemVar_10", fila), QStringLiteral("-5"));
        EXPECT_EQ(Aviso(w), textos::kRecibidaNegativa) << fila;
        EXPECT_EQ(c.texto(F("MemVar_10", fila)), QStringLiteral("0")) << fila;
        EXPECT_EQ(Foco(c), F("MemVar_10", fila)) << fila;
    }
    c.llena(F("MemVar_10", 0), QStringLiteral("10"));
    struct Caso {
        const char* nombre;
        QStringList filas;  // rows typed by hand: "item/ordered/this invoice"
        QString texto;
        int enfocada;
        QList<int> marcadas;
    };
    const Caso casos[] = {
        {"-5 sola", {QStringLiteral("B2/5/-5")}, textos::kRecibidaNegativa, 3, {3}},
        {"-5 y +5", {QStringLiteral("B2/5/-5"), QStringLiteral("B2/5/5")}, textos::kRecibidaNegativa, 3, {3}},
        {"+5 y -5", {QStringLiteral("B2/5/5"), QStringLiteral("B2/5/-5")}, textos::kRecibidaNegativa, 4, {4}},
        {"-5 en la linea de orden", {}, textos::kRecibidaNegativa, 0, {0}},
        // Without the row below zero, the +5 is past the order.
        {"+5", {QStringLiteral("B2/5/5"), QStringLiteral("B2/5/0")}, textos::kRecibidaMayor, 3, {3}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        CierraAviso(w);
        for (int i = 3; i < 6; ++i) c.tecla(F("MemVar_8", 3), Qt::Key_D, Qt::ControlModifier);
        c.llena(F("MemVar_10", 0), QStringLiteral("10"));
        for (int i = 0; i < k.filas.size(); ++i) {
            const QStringList p = k.filas[i].split(QLatin1Char('/'));
            c.llena(F("MemVar_8", 3 + i), p[0]);
            c.llena(F("MemVar_13", 3 + i), QStringLiteral("01"));
            c.llena(F("MemVar_9", 3 + i), p[1]);
        }
        // The quantities at zero or above pass the field's check; the one
        // below zero is typed last and saved without leaving the field.
        QString negativa = F("MemVar_10", 0);
        for (int i = 0; i < k.filas.size(); ++i) {
            const QString cantidad = k.filas[i].section(QLatin1Char('/'), 2);
            if (cantidad.startsWith(QLatin1Char('-')))
                negativa = F("MemVar_10", 3 + i);
            else
                c.llena(F("MemVar_10", 3 + i), cantidad);
        }
        if (k.texto == textos::kRecibidaNegativa) c.escribe(negativa, QStringLiteral("-5"));
        CierraAviso(w);
        mensajes.limpia();
        ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(mensajes.textos(), QStringList{k.texto});
        EXPECT_EQ(Aviso(w), k.texto);
        EXPECT_EQ(Foco(c), F("MemVar_10", k.enfocada));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(c.control(F("MemVar_10", i))->toolTip(), k.marcadas.contains(i) ? k.texto : QString())
                << i;
        for (int i = 0; i < k.filas.size(); ++i)
            EXPECT_EQ(c.texto(F("MemVar_10", 3 + i)), k.filas[i].section(QLatin1Char('/'), 2)) << i;
        EXPECT_EQ(Recepciones(QStringLiteral("F1")), 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RecepcionesDetalle WHERE Factura = 'F1'")),
                  QStringLiteral("0"));
    }
}

// ------------------------------------------------------------ a line received past its order

// B2's line of 10 holds 13 of invoice F0 (an order lowered after the
// delivery): a new invoice proposes 0 there, open, and saves untouched, also
// after a refusal of another row; 0 passes the field and Enter goes on,
// anything above is past the order. A stored line below zero from before the
// check is mended to 0 from the keyboard, and the save takes that 0.
TEST_F(ComprasRecepcionTest, UnaLineaRecibidaDeMasNoAtrapa) {
    ej(QStringLiteral("UPDATE RecepcionesDetalle SET CantidadRecibida = 13"));
    auto* w = Abre();
    Conductor c(w);
    const QStringList guardadas = {QStringLiteral("0:A1/01/10/IN/0"), QStringLiteral("1:B2/01/0/IN/1"),
                                   QStringLiteral("2:C3/01/10/IN/2")};
    for (const bool trasRechazo : {false, true}) {
        SCOPED_TRACE(trasRechazo ? "tras un rechazo" : "sin tocar");
        Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
        ASSERT_EQ(Filas(w, 3), (QStringList{QStringLiteral("A1/01/10/0/10"), QStringLiteral("B2/01/10/13/0"),
                                            QStringLiteral("C3/01/10/0/10")}));
        EXPECT_TRUE(c.habilitado(F("MemVar_10", 1)));
        if (trasRechazo) {
            // A1 typed past its order and saved without leaving the field.
            c.escribe(F("MemVar_10", 0), QStringLiteral("11"));
            mensajes.limpia();
            ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
            EXPECT_EQ(mensajes.textos(), QStringList{textos::kRecibidaMayor});
            EXPECT_EQ(Filas(w, 2)[1], QStringLiteral("B2/01/10/13/0"));
            EXPECT_TRUE(c.habilitado(F("MemVar_10", 1)));
            EXPECT_TRUE(c.control(F("MemVar_10", 1))->toolTip().isEmpty());
            CierraAviso(w);
            c.llena(F("MemVar_10", 0), QStringLiteral("10"));
        }
        mensajes.limpia();
        ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Guardadas(QStringLiteral("F1")), guardadas);
        if (!trasRechazo) {
            ej(QStringLiteral("DELETE FROM RecepcionesDetalle WHERE Factura = 'F1'"));
            ej(QStringLiteral("DELETE FROM Recepciones WHERE Factura = 'F1'"));
        }
    }
    // The field, on the stored reception F1 and on a new one: "0" and Enter
    // go on to the next row; 1 is past the order.
    for (const QString& factura : {QStringLiteral("F1"), QStringLiteral("F2")}) {
        SCOPED_TRACE(factura.toStdString());
        Elige(c, QStringLiteral("1"), factura);
        ASSERT_EQ(Filas(w, 2)[1], QStringLiteral("B2/01/10/13/0"));
        CierraAviso(w);
        mensajes.limpia();
        c.escribe(F("MemVar_10", 1), QStringLiteral("0"));
        c.tecla(F("MemVar_10", 1), Qt::Key_Return);
        EXPECT_TRUE(Aviso(w).isEmpty()) << Aviso(w).toStdString();
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Foco(c), F("MemVar_13", 2));
        c.llena(F("MemVar_10", 1), QStringLiteral("1"));
        EXPECT_EQ(Aviso(w), textos::kRecibidaMayor);
        EXPECT_EQ(c.texto(F("MemVar_10", 1)), QStringLiteral("0"));
        EXPECT_EQ(Foco(c), F("MemVar_10", 1));
        CierraAviso(w);
    }
    // Invoice FV stored -3 of B2 before quantities were checked.
    ej(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado, Usuario) "
                      "VALUES (1, 'FV', ?, 'RE', 'ana')"),
       {QDateTime(QDate(2026, 3, 2), QTime(8, 0))});
    ej(
        QStringLiteral("INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
                       "Requisicion, CantidadPedida, CantidadRecibida, Estado, IdxIdCompra) "
                       "VALUES (1, 'FV', 0, 'B2', '01', 7, 10, -3, 'RE', 1)"));
    Elige(c, QStringLiteral("1"), QStringLiteral("FV"));
    ASSERT_EQ(Filas(w, 1)[0], QStringLiteral("B2/01/10/10/-3"));
    c.escribe(F("MemVar_10", 0), QStringLiteral("0"));
    c.tecla(F("MemVar_10", 0), Qt::Key_Return);
    EXPECT_TRUE(Aviso(w).isEmpty()) << Aviso(w).toStdString();
    EXPECT_EQ(Foco(c), F("MemVar_13", 1));
    mensajes.limpia();
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Guardadas(QStringLiteral("FV")), QStringList{QStringLiteral("0:B2/01/0/RE/1")});
}

// ------------------------------------------------------------ an order that is not received

// After an edit (4 typed on A1's line of a new reception) an order number
// that is not found, an emptied box (order 0) or an order that may not be
// received asks nothing and drops nothing: its refusal, and every box keeps
// what it shows. Back on order 1, the save writes the 4.
TEST_F(ComprasRecepcionTest, UnaOrdenQueNoSeRecibeNoPreguntaNiDescarta) {
    OrdenesRechazadas();
    struct Caso {
        const char* orden;
        QString texto;
        bool mensaje;  // a message box rather than a hint
    };
    const Caso casos[] = {
        {"99", textos::kOrdenNoExiste, false},
        {"", textos::kOrdenNoExiste, false},
        {"3", textos::kOrdenAnulada, true},
        {"5", textos::kImportacionAbierta, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.orden);
        mensajes.conCajas();
        auto* w = Abre();
        Conductor c(w);
        Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
        c.llena(F("MemVar_10", 0), QStringLiteral("4"));
        c.llena(QStringLiteral("MemVar_12"), QStringLiteral("parcial"));
        CierraAviso(w);
        mensajes.limpia();
        c.llena(QStringLiteral("MemVar_1"), QString::fromLatin1(k.orden));
        EXPECT_FALSE(mensajes.textos().contains(kPreguntaCambios))
            << mensajes.textos().join(QLatin1Char('|')).toStdString();
        if (k.mensaje)
            EXPECT_EQ(mensajes.textos(), QStringList{k.texto});
        else
            EXPECT_EQ(Aviso(w), k.texto);
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::fromLatin1(k.orden));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("F1"));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_12")), QStringLiteral("parcial"));
        EXPECT_EQ(Filas(w, 3), (QStringList{QStringLiteral("A1/01/10/0/4"), QStringLiteral("B2/01/10/4/6"),
                                            QStringLiteral("C3/01/10/0/10")}));
        // Back to order 1 through the invoice box, which the refused number
        // left with the focus or passes: still nothing asked.
        CierraAviso(w);
        mensajes.limpia();
        Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
        EXPECT_FALSE(mensajes.textos().contains(kPreguntaCambios))
            << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Filas(w, 1).value(0), QStringLiteral("A1/01/10/0/4"));
        mensajes.limpia();
        ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Guardadas(QStringLiteral("F1")),
                  (QStringList{QStringLiteral("0:A1/01/4/IN/0"), QStringLiteral("1:B2/01/6/IN/1"),
                               QStringLiteral("2:C3/01/10/IN/2")}));
        EXPECT_EQ(Valor(QStringLiteral("SELECT ObservacionesRec FROM Recepciones WHERE Factura = 'F1'")),
                  QStringLiteral("parcial"));
        Ventanas::descargaTodas();
        ej(QStringLiteral("DELETE FROM RecepcionesDetalle WHERE Factura = 'F1'"));
        ej(QStringLiteral("DELETE FROM Recepciones WHERE Factura = 'F1'"));
    }
}

// ------------------------------------------------------------ older lines keep their order line

// Invoice FV was stored before lines recorded their order line (IdxIdCompra
// empty). Rows moved by Ctrl+I or Ctrl+D keep the order line they were
// loaded with: a refused save shows each row's "Recibido" of its own line,
// the save's check counts B2 on B2's line (F0 holds 4 of it), and the save
// records every line's order line.
TEST_F(ComprasRecepcionTest, UnaLineaAntiguaMovidaConservaSuLineaDeOrden) {
    struct Caso {
        const char* nombre;
        bool inserta;  // Ctrl+I on row 1 and A1 typed by hand there; else Ctrl+D on row 0
        int filaB2;
        QStringList guardadas;
        QStringList recibido;  // "order line:received" of order 1 afterwards
    };
    const Caso casos[] = {
        {"Ctrl+I",
         true,
         2,
         {QStringLiteral("0:A1/01/2/RE/0"), QStringLiteral("1:A1/01/1/RE/-1"),
          QStringLiteral("2:B2/01/6/RE/1"), QStringLiteral("3:C3/01/5/RE/2")},
         {QStringLiteral("0:2"), QStringLiteral("1:10"), QStringLiteral("2:5")}},
        {"Ctrl+D",
         false,
         0,
         {QStringLiteral("0:B2/01/6/RE/1"), QStringLiteral("1:C3/01/5/RE/2")},
         {QStringLiteral("0:0"), QStringLiteral("1:10"), QStringLiteral("2:5")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ej(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado, Usuario) "
                          "VALUES (1, 'FV', ?, 'RE', 'ana')"),
           {QDateTime(QDate(2026, 3, 2), QTime(8, 0))});
        ej(QStringLiteral(
            "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
            "Requisicion, CantidadPedida, CantidadRecibida, Estado) VALUES "
            "(1, 'FV', 0, 'A1', '01', 7, 10, 2, 'RE'), (1, 'FV', 1, 'B2', '01', 7, 10, 3, 'RE'), "
            "(1, 'FV', 2, 'C3', '01', 7, 10, 5, 'RE')"));
        auto* w = Abre();
        Conductor c(w);
        Elige(c, QStringLiteral("1"), QStringLiteral("FV"));
        ASSERT_EQ(Filas(w, 3), (QStringList{QStringLiteral("A1/01/10/2/2"), QStringLiteral("B2/01/10/7/3"),
                                            QStringLiteral("C3/01/10/5/5")}));
        if (k.inserta) {
            c.tecla(F("MemVar_8", 1), Qt::Key_I, Qt::ControlModifier);
            c.llena(F("MemVar_8", 1), QStringLiteral("A1"));
            c.llena(F("MemVar_13", 1), QStringLiteral("01"));
            c.llena(F("MemVar_9", 1), QStringLiteral("1"));
            c.llena(F("MemVar_10", 1), QStringLiteral("1"));
        } else {
            c.tecla(F("MemVar_8", 0), Qt::Key_D, Qt::ControlModifier);
        }
        // B2 raised to 7 without leaving the field: 4 on F0 and 7 pass its 10.
        c.escribe(F("MemVar_10", k.filaB2), QStringLiteral("7"));
        mensajes.limpia();
        ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(mensajes.textos(), QStringList{textos::kRecibidaMayor});
        EXPECT_EQ(Foco(c), F("MemVar_10", k.filaB2));
        EXPECT_EQ(Filas(w, k.filaB2 + 2).mid(k.filaB2),
                  (QStringList{QStringLiteral("B2/01/10/7/7"), QStringLiteral("C3/01/10/5/5")}));
        EXPECT_EQ(Guardadas(QStringLiteral("FV")).size(), 3);
        CierraAviso(w);
        c.llena(F("MemVar_10", k.filaB2), QStringLiteral("6"));
        mensajes.limpia();
        ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Guardadas(QStringLiteral("FV")), k.guardadas);
        QStringList vista;
        for (const QVariantList& f :
             db().filas(QStringLiteral("SELECT IdxId, CantidadRecibida FROM CON_RecibidoLineas WHERE "
                                       "NumeroDoc = 1 ORDER BY IdxId")))
            vista << QStringLiteral("%1:%2").arg(f[0].toInt()).arg(f[1].toDouble());
        EXPECT_EQ(vista, k.recibido);
        Ventanas::descargaTodas();
        ej(QStringLiteral("DELETE FROM RecepcionesDetalle WHERE Factura = 'FV'"));
        ej(QStringLiteral("DELETE FROM Recepciones WHERE Factura = 'FV'"));
    }
}

// FV's line typed by hand comes back as a row typed by hand ("Recibido" its
// own quantity) and is held as one: raised past its own "Pedido", or past
// the 8 that A1's line leaves once FV's row 0 is counted, the save is refused
// with the same words and writes nothing; raised to those 8 it saves, and
// every line records its order line.
TEST_F(ComprasRecepcionTest, UnaLineaAntiguaAManoNoPasaDeLoQueLaOrdenPide) {
    RecepcionAntigua();
    auto* w = Abre();
    Conductor c(w);
    Elige(c, QStringLiteral("1"), QStringLiteral("FV"));
    ASSERT_EQ(Filas(w, 4), (QStringList{QStringLiteral("A1/01/10/2/2"), QStringLiteral("B2/01/10/7/3"),
                                        QStringLiteral("C3/01/10/5/5"), QStringLiteral("A1/01/5/1/1")}));
    const QStringList antes = Guardadas(QStringLiteral("FV"));
    struct Caso {
        const char* pedido;
        const char* este;
    };
    for (const Caso k : {Caso{"5", "60"}, Caso{"60", "60"}, Caso{"60", "9"}}) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(QLatin1String(k.pedido), QLatin1String(k.este)).toStdString());
        c.llena(F("MemVar_9", 3), QString::fromLatin1(k.pedido));
        // Raised without leaving the field: the save's own check answers.
        c.escribe(F("MemVar_10", 3), QString::fromLatin1(k.este));
        mensajes.limpia();
        ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(mensajes.textos(), QStringList{textos::kRecibidaMayor});
        EXPECT_EQ(Aviso(w), textos::kRecibidaMayor);
        EXPECT_EQ(c.texto(F("MemVar_10", 3)), QString::fromLatin1(k.este));
        EXPECT_EQ(Foco(c), F("MemVar_10", 3));
        EXPECT_EQ(Filas(w, 4)[3],
                  QStringLiteral("A1/01/%1/1/%2").arg(QLatin1String(k.pedido), QLatin1String(k.este)));
        EXPECT_EQ(Guardadas(QStringLiteral("FV")), antes);
        EXPECT_EQ(Valor(QStringLiteral(
                      "SELECT COUNT(*) FROM Recepciones WHERE Factura = 'FV' AND HoraUsuario IS NULL")),
                  QStringLiteral("1"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Compras WHERE NumeroDoc = 1")),
                  QStringLiteral("IN"));
        CierraAviso(w);
    }
    c.llena(F("MemVar_9", 3), QStringLiteral("8"));
    c.escribe(F("MemVar_10", 3), QStringLiteral("8"));
    mensajes.limpia();
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Guardadas(QStringLiteral("FV")),
              (QStringList{QStringLiteral("0:A1/01/2/RE/0"), QStringLiteral("1:B2/01/3/RE/1"),
                           QStringLiteral("2:C3/01/5/RE/2"), QStringLiteral("3:A1/01/8/RE/-1")}));
    EXPECT_EQ(Filas(w, 4)[3], QStringLiteral("A1/01/8/8/8"));
    EXPECT_EQ(EstadosLineasOrden(), QStringLiteral("RE,RE,RE"));
}

// Deleting FV puts back to "IN" the order lines its lines stood for by
// position, save the one another invoice still receives: F0's line of B2,
// whether F0 recorded its order line or stood on it by position too; the
// line typed by hand names none. With no other reception the order is "IN".
TEST_F(ComprasRecepcionTest, BorrarUnaRecepcionAntiguaDevuelveSusLineasDeOrden) {
    struct Caso {
        const char* nombre;
        QStringList f0;  // what becomes of F0 before the deletion
        const char* estadoOrden;
        const char* lineas;
    };
    const Caso casos[] = {
        {"F0 on its recorded line", {}, "RE", "IN,RE,IN"},
        {"F0 stored before it too",
         {QStringLiteral("UPDATE RecepcionesDetalle SET IdxId = 1, IdxIdCompra = NULL WHERE Factura = 'F0'")},
         "RE",
         "IN,RE,IN"},
        {"no other reception",
         {QStringLiteral("DELETE FROM RecepcionesDetalle WHERE Factura = 'F0'"),
          QStringLiteral("DELETE FROM Recepciones WHERE Factura = 'F0'")},
         "IN",
         "IN,IN,IN"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        for (const QString& sql : k.f0) ej(sql);
        RecepcionAntigua();
        ej(QStringLiteral("UPDATE Compras SET Estado = 'RE' WHERE NumeroDoc = 1"));
        ej(QStringLiteral("UPDATE ComprasDetalle SET Estado = 'RE' WHERE NumeroDoc = 1"));
        auto* w = Abre();
        Conductor c(w);
        Elige(c, QStringLiteral("1"), QStringLiteral("FV"));
        ASSERT_EQ(Filas(w, 4)[3], QStringLiteral("A1/01/5/1/1"));
        mensajes.limpia();
        ASSERT_TRUE(c.pulsa(QStringLiteral("Borrar")));
        EXPECT_EQ(mensajes.ultimo(), textos::kPreguntaBorrado);
        EXPECT_EQ(Recepciones(QStringLiteral("FV")), 0);
        EXPECT_TRUE(Guardadas(QStringLiteral("FV")).isEmpty());
        EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Compras WHERE NumeroDoc = 1")),
                  QString::fromLatin1(k.estadoOrden));
        EXPECT_EQ(EstadosLineasOrden(), QString::fromLatin1(k.lineas));
        Ventanas::descargaTodas();
    }
}

// ------------------------------------------------------------ what another workstation took

// The rows of order 1 as another workstation's grid shows them under
// `factura`, with "Este Pedido" of each row.
Lineas LineasOtraEstacion(RecepcionStore& s, const QString& factura, const QList<double>& cantidades) {
    Lineas r;
    const QList<FilaRecepcion> filas = s.filasOrden(1, factura);
    for (int i = 0; i < filas.size(); ++i) {
        const QVariantMap& o = filas[i].ocultos;
        r << QVariantList{filas[i].item,
                          filas[i].bodega,
                          filas[i].pedida,
                          cantidades.value(i),
                          0.0,
                          QString(),
                          o.value(QStringLiteral("Requisicion")),
                          o.value(QStringLiteral("Descuentos")),
                          o.value(QStringLiteral("CodigoIva")),
                          o.value(QStringLiteral("Valor")),
                          o.value(QStringLiteral("Componente")),
                          o.value(QStringLiteral("CostoGasto")),
                          o.value(QStringLiteral("IdxIdCompra"))};
    }
    return r;
}

// Two workstations receive the last pending quantity of B2's line: the other
// one, on a connection of its own, saves first. This one's save is refused
// and keeps what was typed (the row typed by hand, the quantities typed, the
// header), shows what is pending now (a quantity it proposed becomes that)
// and marks every row refused; mended, it saves. A stored reception raised
// meanwhile keeps its header edits the same way.
TEST_F(ComprasRecepcionTest, LoQueOtraEstacionTomoNoBorraLoTecleado) {
    ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('D4', '01')"));
    auto* w = Abre();
    Conductor c(w);
    Concurrencia otra(1, db());
    const auto recibeOtra = [&](const QString& factura, const QList<double>& cantidades) {
        ASSERT_TRUE(otra.paso(0, factura, [&](Db& d) {
            RecepcionStore s(d);
            DocumentoMostrado nueva;
            nueva.numero = 1;
            nueva.segunda = factura;
            s.guarda(nueva, {{QStringLiteral("FechaLlegada"), Ahora()}},
                     LineasOtraEstacion(s, factura, cantidades));
        }));
        otra.barrera();
        ASSERT_TRUE(otra.error(factura).isEmpty()) << otra.error(factura).toStdString();
    };

    // A new reception: B2's 6 proposed, C3 typed, A1 typed past what will be left, D4 by hand.
    Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
    c.llena(F("MemVar_10", 0), QStringLiteral("9"));
    c.llena(F("MemVar_10", 2), QStringLiteral("4"));
    c.llena(F("MemVar_8", 3), QStringLiteral("D4"));
    c.llena(F("MemVar_13", 3), QStringLiteral("01"));
    c.llena(F("MemVar_9", 3), QStringLiteral("2"));
    c.llena(F("MemVar_10", 3), QStringLiteral("2"));
    c.llena(QStringLiteral("MemVar_12"), QStringLiteral("mia"));
    // The other workstation takes B2's 6 and 8 of A1.
    recibeOtra(QStringLiteral("F9"), {8, 6, 0});
    mensajes.limpia();
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.textos(), QStringList{textos::kRecibidaMayor});
    EXPECT_EQ(Recepciones(QStringLiteral("F1")), 0);
    EXPECT_EQ(Filas(w, 4), (QStringList{QStringLiteral("A1/01/10/8/9"), QStringLiteral("B2/01/10/10/0"),
                                        QStringLiteral("C3/01/10/0/4"), QStringLiteral("D4/01/2/0/2")}));
    EXPECT_FALSE(c.habilitado(F("MemVar_10", 1)));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_12")), QStringLiteral("mia"));
    // Both rows refused are marked, the first has the hint and the focus.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(c.control(F("MemVar_10", i))->toolTip(), i < 2 ? textos::kRecibidaMayor : QString()) << i;
    EXPECT_EQ(Aviso(w), textos::kRecibidaMayor);
    EXPECT_EQ(Foco(c), F("MemVar_10", 0));
    // A1 mended to what is left: the mark goes, the save passes.
    CierraAviso(w);
    c.llena(F("MemVar_10", 0), QStringLiteral("2"));
    EXPECT_TRUE(c.control(F("MemVar_10", 0))->toolTip().isEmpty());
    mensajes.limpia();
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Guardadas(QStringLiteral("F1")),
              (QStringList{QStringLiteral("0:A1/01/2/IN/0"), QStringLiteral("1:B2/01/0/IN/1"),
                           QStringLiteral("2:C3/01/4/IN/2"), QStringLiteral("3:D4/01/2/IN/-1")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ObservacionesRec FROM Recepciones WHERE Factura = 'F1'")),
              QStringLiteral("mia"));

    // A stored reception: F1 raises C3 to 7 while the other workstation takes 6 of it.
    Elige(c, QStringLiteral("1"), QStringLiteral("F1"));
    c.llena(F("MemVar_10", 2), QStringLiteral("7"));
    c.llena(QStringLiteral("MemVar_12"), QStringLiteral("mia otra vez"));
    c.llena(QStringLiteral("MemVar_11"), QStringLiteral("40"));
    recibeOtra(QStringLiteral("F8"), {0, 0, 6});
    mensajes.limpia();
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.textos(), QStringList{textos::kRecibidaMayor});
    EXPECT_EQ(Filas(w, 3)[2], QStringLiteral("C3/01/10/10/7"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_12")), QStringLiteral("mia otra vez"));
    EXPECT_TRUE(c.texto(QStringLiteral("MemVar_11")).contains(QStringLiteral("40")))
        << c.texto(QStringLiteral("MemVar_11")).toStdString();
    EXPECT_EQ(c.control(F("MemVar_10", 2))->toolTip(), textos::kRecibidaMayor);
    EXPECT_EQ(Foco(c), F("MemVar_10", 2));
    EXPECT_EQ(Guardadas(QStringLiteral("F1")).value(2), QStringLiteral("2:C3/01/4/IN/2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ObservacionesRec FROM Recepciones WHERE Factura = 'F1'")),
              QStringLiteral("mia"));
}

}  // namespace
