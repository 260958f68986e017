// No order line is received beyond what it orders: the reception's save
// counts, after the order's lock, what every other invoice holds of each
// order line, whatever grid the workstation showed; a cancellation of the
// rest and a reception meet on the same lock; several workstations saving
// the same pending line at once end as the same saves made one by one.
#include <gtest/gtest.h>

#include <QMutex>

#include "comun/Estado.h"
#include "platform/Clave.h"
#include "platform/Reloj.h"
#include "purchasing/ComprasStore.h"
#include "reception/RecepcionStore.h"
#include "support/BaseDatosPrueba.h"
#include "support/Concurrencia.h"

using namespace korva;
using namespace korva::prueba;

namespace {

const QDateTime kAhora(QDate(2026, 3, 10), QTime(9, 30));

class RecepcionCantidadTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        FijaAhora(kAhora);
        ej(QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('ALM', 'ALM')"));
        ej(
            QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES "
                           "('ALM', 0, 'Frm042', 1, 1), ('ALM', 1, 'PuedeVerRC', 1, 1)"));
        ej(QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion, Password, Perfil) VALUES ('ana', "
                          "'ANA', ?, 'ALM')"),
           {hashClave(QStringLiteral("x"))});
        EntraComo(QStringLiteral("ana"));
        Prepara();
    }
    void ej(const QString& sql, const QVariantList& v = {}) { db().ejecuta(sql, v); }

    // Order 1: X ordered 10, Y ordered 5, both pending, on `d` (fresh data).
    static void Prepara(Db& d) {
        for (const char* t : {"RecepcionesDetalle", "Recepciones", "ComprasDetalle", "Compras",
                              "AjustesDetalle", "Ajustes", "RequisicionesDetalle", "Requisiciones",
                              "UsuariosBodegas", "Existencias", "Catalogo", "Bodegas", "Iva"})
            d.ejecuta(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        d.ejecuta(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'CENTRAL')"));
        d.ejecuta(
            QStringLiteral("INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES ('ana', 0, '01')"));
        d.ejecuta(QStringLiteral("INSERT INTO Iva (CodigoIva, Porcentaje) VALUES ('16', 16)"));
        for (const char* i : {"X", "Y"}) {
            d.ejecuta(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES (?, ?)"),
                      {QString::fromLatin1(i), QString::fromLatin1(i)});
            d.ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES (?, '01')"),
                      {QString::fromLatin1(i)});
        }
        // X holds 10 at 5.00 before any reception.
        d.ejecuta(QStringLiteral("INSERT INTO Ajustes (Numero, Estado, Fecha) VALUES (100, 'AC', ?)"),
                  {kAhora.addDays(-30)});
        d.ejecuta(QStringLiteral(
            "INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, Valor, "
            "ValorSegundaMoneda) VALUES (100, 0, 'D', 'X', '01', 10, 5, 5)"));
        d.ejecuta(QStringLiteral("INSERT INTO Requisiciones (NumeroDoc, Estado) VALUES (7, 'AC')"));
        d.ejecuta(
            QStringLiteral("INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, Estado) "
                           "VALUES (7, 0, 'X', 'AC'), (7, 1, 'Y', 'AC')"));
        d.ejecuta(
            QStringLiteral("INSERT INTO Compras (NumeroDoc, Proveedor, Estado, Autorizado, Compranacional) "
                           "VALUES (1, '900', 'IN', 1, 1)"));
        d.ejecuta(QStringLiteral(
            "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Requisicion, CantidadPedida, "
            "Descuentos, CodigoIva, Valor, CostoGasto, Estado) VALUES "
            "(1, 0, 'X', '01', 7, 10, 0, '16', 6, 0, 'IN'), (1, 1, 'Y', '01', 7, 5, 0, '16', 8, 0, 'IN')"));
    }
    void Prepara() { Prepara(db()); }

    // The lines of a grid as shown, with "Este Pedido" of each row.
    static Lineas LineasDe(const QList<FilaRecepcion>& filas, const QList<double>& cantidades) {
        Lineas r;
        for (int i = 0; i < filas.size(); ++i) {
            const FilaRecepcion& f = filas[i];
            const QVariantMap& o = f.ocultos;
            r << QVariantList{f.item,
                              f.bodega,
                              f.pedida,
                              cantidades.value(i, f.este),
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
    static DocumentoMostrado Nueva(const QString& factura) {
        DocumentoMostrado d;
        d.numero = 1;
        d.segunda = factura;
        return d;
    }
    // A new reception of order 1 under `factura`, from a grid shown now.
    static void Recibe(Db& d, const QString& factura, const QList<double>& cantidades) {
        RecepcionStore s(d);
        s.guarda(Nueva(factura), {{QStringLiteral("FechaLlegada"), kAhora}},
                 LineasDe(s.filasOrden(1, factura), cantidades));
    }
    QString Valor(const QString& sql) { return db().valor(sql).toString().trimmed(); }
    double Recibido(int linea) {
        return db()
            .valor(QStringLiteral("SELECT COALESCE(SUM(CantidadRecibida), 0) FROM RecepcionesDetalle WHERE "
                                  "NumeroDoc = 1 AND COALESCE(IdxIdCompra, IdxId) = ?"),
                   {linea})
            .toDouble();
    }
    double Pedido(int linea) {
        return db()
            .valor(
                QStringLiteral("SELECT CantidadPedida FROM ComprasDetalle WHERE NumeroDoc = 1 AND IdxId = ?"),
                {linea})
            .toDouble();
    }
};

// A grid shown before another invoice's save, then saved: refused inside the
// save, nothing written; the pending quantity shown again is what is left.
TEST_F(RecepcionCantidadTest, UnaGrillaVistaAntesDeOtraFacturaNoPasaDeLoPedido) {
    RecepcionStore s(db());
    const QList<FilaRecepcion> vistas = s.filasOrden(1, QStringLiteral("F2"));
    ASSERT_EQ(vistas.size(), 2);
    EXPECT_EQ(vistas[0].este, 10);
    Recibe(db(), QStringLiteral("F1"), {6, 0});

    try {
        s.guarda(Nueva(QStringLiteral("F2")), {{QStringLiteral("FechaLlegada"), kAhora}},
                 LineasDe(vistas, {10, 0}));
        FAIL() << "saved beyond the order";
    } catch (const RecepcionRechazada& e) {
        EXPECT_EQ(e.rechazo.texto, textos::kRecibidaMayor);
        EXPECT_EQ(e.rechazo.donde, RechazoRecepcion::Donde::Cantidad);
        EXPECT_EQ(e.rechazo.lineaOrden, 0);
        EXPECT_EQ(e.rechazo.fila, 0);
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Recepciones WHERE Factura = 'F2'")),
              QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RecepcionesDetalle WHERE Factura = 'F2'")),
              QStringLiteral("0"));
    EXPECT_EQ(Recibido(0), 6);

    // What is pending now is received whole.
    const QList<FilaRecepcion> ahora = s.filasOrden(1, QStringLiteral("F2"));
    EXPECT_EQ(ahora[0].recibido, 6);
    EXPECT_EQ(ahora[0].este, 4);
    s.guarda(Nueva(QStringLiteral("F2")), {{QStringLiteral("FechaLlegada"), kAhora}}, LineasDe(ahora, {}));
    EXPECT_EQ(Recibido(0), 10);
    EXPECT_EQ(Recibido(1), 5);
}

// Nothing is received below zero, checked in the save's transaction: a row
// of -5 is refused alone, and never offsets a row of +5 of the same item on
// an order received whole; each row refused is named, nothing is written.
TEST_F(RecepcionCantidadTest, NadaBajoCeroNiCompensaOtraLinea) {
    Recibe(db(), QStringLiteral("F1"), {10, 5});
    RecepcionStore s(db());
    const Lineas orden = LineasDe(s.filasOrden(1, QStringLiteral("F2")), {0, 0});
    // A row typed by hand of X (no order line), "Pedido" 5.
    const auto aMano = [&](double cantidad) {
        QVariantList l = orden[0];
        l[RecepcionStore::kPedida] = 5.0;
        l[RecepcionStore::kRecibida] = cantidad;
        l[RecepcionStore::kIdxIdCompra] = -1;
        return l;
    };
    struct Caso {
        const char* nombre;
        Lineas lineas;
        QString texto;
        QList<int> filas;
        int lineaOrden;
    };
    Lineas propia = orden;
    propia[0][RecepcionStore::kRecibida] = -5.0;
    const Caso casos[] = {
        {"-5 sola", Lineas(orden) << aMano(-5), textos::kRecibidaNegativa, {2}, -1},
        {"-5 y +5", Lineas(orden) << aMano(-5) << aMano(5), textos::kRecibidaNegativa, {2}, -1},
        {"+5 y -5", Lineas(orden) << aMano(5) << aMano(-5), textos::kRecibidaNegativa, {3}, -1},
        {"-5 en su linea y +5", Lineas(propia) << aMano(5), textos::kRecibidaNegativa, {0}, 0},
        {"+5 y +1", Lineas(orden) << aMano(5) << aMano(1), textos::kRecibidaMayor, {2, 3}, -1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        try {
            s.guarda(Nueva(QStringLiteral("F2")), {{QStringLiteral("FechaLlegada"), kAhora}}, k.lineas);
            ADD_FAILURE() << "saved";
        } catch (const RecepcionRechazada& e) {
            EXPECT_EQ(e.rechazo.texto, k.texto);
            EXPECT_EQ(e.rechazo.donde, RechazoRecepcion::Donde::Cantidad);
            EXPECT_EQ(e.rechazo.filas, k.filas);
            EXPECT_EQ(e.rechazo.fila, k.filas.first());
            EXPECT_EQ(e.rechazo.lineaOrden, k.lineaOrden);
        }
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Recepciones WHERE Factura = 'F2'")),
                  QStringLiteral("0"));
        EXPECT_EQ(Recibido(0), 10);
    }
    // At zero the rows pass.
    s.guarda(Nueva(QStringLiteral("F2")), {{QStringLiteral("FechaLlegada"), kAhora}},
             Lineas(orden) << aMano(0));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RecepcionesDetalle WHERE Factura = 'F2'")),
              QStringLiteral("3"));
}

// The order line a reception line recorded decides, not its position: rows
// moved with Ctrl+D keep their order line, and a stored reception saved
// again unchanged is not counted twice.
TEST_F(RecepcionCantidadTest, CadaLineaCuentaEnSuLineaDeOrden) {
    RecepcionStore s(db());
    // Only Y's row (order line 1), moved to row 0.
    Lineas lineas = LineasDe(s.filasOrden(1, QStringLiteral("F1")), {0, 5});
    lineas.removeFirst();
    s.guarda(Nueva(QStringLiteral("F1")), {{QStringLiteral("FechaLlegada"), kAhora}}, lineas);
    EXPECT_EQ(Recibido(0), 0);
    EXPECT_EQ(Recibido(1), 5);
    const QList<FilaRecepcion> nueva = s.filasOrden(1, QStringLiteral("F2"));
    EXPECT_EQ(nueva[0].este, 10);
    EXPECT_EQ(nueva[1].este, 0);

    const auto guardada = s.lee(1, QStringLiteral("F1"));
    ASSERT_TRUE(guardada);
    const QList<FilaRecepcion> filas = s.filasRecepcion(1, QStringLiteral("F1"));
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].item, QStringLiteral("Y"));
    EXPECT_EQ(filas[0].recibido, 5);
    s.guarda(*guardada, {{QStringLiteral("FechaLlegada"), kAhora}}, LineasDe(filas, {}));
    EXPECT_THROW(s.guarda(*s.lee(1, QStringLiteral("F1")), {{QStringLiteral("FechaLlegada"), kAhora}},
                          LineasDe(filas, {6})),
                 RecepcionRechazada);
    EXPECT_EQ(Recibido(1), 5);
}

// A line stored before lines recorded their order line counts on the order
// line at its own position.
TEST_F(RecepcionCantidadTest, UnaLineaAntiguaCuentaEnSuPosicion) {
    ej(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, Estado) VALUES (1, 'F0', 'RE')"));
    ej(
        QStringLiteral("INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
                       "CantidadRecibida, Estado) VALUES (1, 'F0', 1, 'Y', '01', 3, 'RE')"));
    RecepcionStore s(db());
    const QList<FilaRecepcion> filas = s.filasOrden(1, QStringLiteral("F1"));
    EXPECT_EQ(filas[1].recibido, 3);
    EXPECT_THROW(Recibe(db(), QStringLiteral("F1"), {0, 3}), RecepcionRechazada);
    Recibe(db(), QStringLiteral("F1"), {0, 2});
    EXPECT_EQ(Recibido(1), 5);
}

// A row that names no line of the order (a line number the order lacks, or
// no number and a position past the order's lines) is held as a row typed
// by hand, with the same words: no more than its own "Pedido", nor more of X
// than X's line leaves; nothing is written for a refused save.
TEST_F(RecepcionCantidadTest, UnaFilaSinLineaDeLaOrdenSeTrataComoTecleadaAMano) {
    struct Caso {
        double pedido, cantidad;
        QString texto;  // empty: saved
    };
    const Caso casos[] = {{5, 60, textos::kRecibidaMayor},
                          {60, 60, textos::kRecibidaMayor},
                          {60, 11, textos::kRecibidaMayor},
                          {60, -1, textos::kRecibidaNegativa},
                          {60, 10, QString()},
                          {5, 5, QString()}};
    for (const QVariant& idx : {QVariant(7), QVariant()}) {
        for (const Caso& k : casos) {
            SCOPED_TRACE(QStringLiteral("IdxIdCompra %1, pedido %2, recibida %3")
                             .arg(idx.isNull() ? QStringLiteral("vacio") : idx.toString())
                             .arg(k.pedido)
                             .arg(k.cantidad)
                             .toStdString());
            Prepara();
            RecepcionStore s(db());
            // X's line received 0 on this invoice; the row at position 2 is X.
            Lineas lineas = LineasDe(s.filasOrden(1, QStringLiteral("F1")), {0, 0});
            QVariantList fila = lineas[0];
            fila[RecepcionStore::kPedida] = k.pedido;
            fila[RecepcionStore::kRecibida] = k.cantidad;
            fila[RecepcionStore::kIdxIdCompra] = idx;
            lineas << fila;
            try {
                s.guarda(Nueva(QStringLiteral("F1")), {{QStringLiteral("FechaLlegada"), kAhora}}, lineas);
                EXPECT_TRUE(k.texto.isEmpty()) << "saved";
            } catch (const RecepcionRechazada& e) {
                EXPECT_EQ(e.rechazo.texto, k.texto);
                EXPECT_EQ(e.rechazo.filas, QList<int>{2});
                EXPECT_EQ(e.rechazo.lineaOrden, -1);
            }
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RecepcionesDetalle WHERE Factura = 'F1'")),
                      k.texto.isEmpty() ? QStringLiteral("3") : QStringLiteral("0"));
        }
    }
}

// Invoice F0 was stored before lines recorded their order line: its third
// line, past the order's two, is 6 of X typed by hand. Another invoice may
// then receive only the 4 X's line leaves; F0's line comes back as a row
// typed by hand, "Recibido" its own 6, and saved unchanged passes.
TEST_F(RecepcionCantidadTest, UnaLineaAntiguaFueraDeLaOrdenCuentaEnSuItem) {
    ej(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, Estado) VALUES (1, 'F0', 'RE')"));
    ej(QStringLiteral(
        "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, Requisicion, "
        "CantidadPedida, CantidadRecibida, Estado) VALUES (1, 'F0', 0, 'X', '01', 7, 10, 0, 'RE'), "
        "(1, 'F0', 1, 'Y', '01', 7, 5, 0, 'RE'), (1, 'F0', 2, 'X', '01', 7, 6, 6, 'RE')"));
    RecepcionStore s(db());
    const QList<FilaRecepcion> f0 = s.filasRecepcion(1, QStringLiteral("F0"));
    ASSERT_EQ(f0.size(), 3);
    EXPECT_EQ(f0[0].ocultos.value(QStringLiteral("IdxIdCompra")).toInt(), 0);
    EXPECT_EQ(f0[2].ocultos.value(QStringLiteral("IdxIdCompra")).toInt(), -1);
    EXPECT_EQ(f0[2].recibido, 6);
    // The proposal counts X's line alone; the save counts the item.
    EXPECT_EQ(s.filasOrden(1, QStringLiteral("F1"))[0].este, 10);
    EXPECT_THROW(Recibe(db(), QStringLiteral("F1"), {5, 0}), RecepcionRechazada);
    Recibe(db(), QStringLiteral("F1"), {4, 0});
    EXPECT_EQ(Recibido(0), 4);
    s.guarda(*s.lee(1, QStringLiteral("F0")), {{QStringLiteral("FechaLlegada"), kAhora}}, LineasDe(f0, {}));
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT IdxIdCompra FROM RecepcionesDetalle WHERE Factura = 'F0' AND IdxId = 2")),
              QStringLiteral("-1"));
}

// X's first line of 10 holds 13 of invoice F0 (an order lowered after the
// delivery); a second line orders 10 more of X. A new invoice is proposed 0
// on the first line, takes 0 there and the whole second line: what the
// first line holds past its order is taken from no other line of X.
TEST_F(RecepcionCantidadTest, UnaLineaRecibidaDeMasNoQuitaALasDemasDelItem) {
    ej(QStringLiteral(
        "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Requisicion, CantidadPedida, "
        "Descuentos, CodigoIva, Valor, CostoGasto, Estado) VALUES (1, 2, 'X', '01', 7, 10, 0, '16', 6, 0, "
        "'IN')"));
    ej(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, Estado) VALUES (1, 'F0', 'RE')"));
    ej(QStringLiteral(
        "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
        "Requisicion, CantidadRecibida, Estado, IdxIdCompra) VALUES (1, 'F0', 0, 'X', '01', 7, "
        "13, 'RE', 0)"));
    RecepcionStore s(db());
    const QList<FilaRecepcion> filas = s.filasOrden(1, QStringLiteral("F1"));
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[0].recibido, 13);
    EXPECT_EQ(filas[0].este, 0);
    EXPECT_TRUE(filas[0].abierta);
    EXPECT_THROW(Recibe(db(), QStringLiteral("F1"), {1, 5, 10}), RecepcionRechazada);
    EXPECT_THROW(Recibe(db(), QStringLiteral("F1"), {0, 5, 11}), RecepcionRechazada);
    Recibe(db(), QStringLiteral("F1"), {0, 5, 10});
    EXPECT_EQ(Recibido(0), 13);
    EXPECT_EQ(Recibido(2), 10);
}

// Cancelling the rest and receiving meet on the order's lock, in both
// orders: whichever comes second works on what the first left.
TEST_F(RecepcionCantidadTest, CancelarElRestoYRecibirEnLosDosOrdenes) {
    for (const bool cancelaPrimero : {true, false}) {
        SCOPED_TRACE(cancelaPrimero ? "cancellation first" : "reception first");
        Prepara();
        Recibe(db(), QStringLiteral("F1"), {4, 5});
        ComprasStore compras(db());
        RecepcionStore recepciones(db());
        // Both shown before either acts.
        const auto orden = compras.lee(1);
        ASSERT_TRUE(orden);
        ASSERT_TRUE(ComprasStore::LineaPendiente(*orden, 0));
        const Lineas grilla = LineasDe(recepciones.filasOrden(1, QStringLiteral("F2")), {});
        ASSERT_EQ(grilla[0].value(RecepcionStore::kRecibida).toDouble(), 6);

        auto recibe = [&] {
            recepciones.guarda(Nueva(QStringLiteral("F2")), {{QStringLiteral("FechaLlegada"), kAhora}},
                               grilla);
        };
        if (cancelaPrimero) {
            compras.CancelaPendiente(*orden, 0);
            EXPECT_THROW(recibe(), RecepcionRechazada);
            EXPECT_EQ(Pedido(0), 4);
            EXPECT_EQ(Recibido(0), 4);
        } else {
            recibe();
            EXPECT_THROW(compras.CancelaPendiente(*orden, 0), RegistroCambiado);
            EXPECT_EQ(Pedido(0), 10);
            EXPECT_EQ(Recibido(0), 10);
        }
    }
}

// The same two on two workstations at once (PostgreSQL): one holds the
// order's lock uncommitted while the other starts.
TEST_F(RecepcionCantidadTest, CancelarYRecibirALaVez) {
    if (!EnPostgres()) GTEST_SKIP() << "two workstations on one server";
    Concurrencia c(2, db());
    DocumentoMostrado orden;
    Lineas grilla;
    DosOrdenes(
        c, {QStringLiteral("cancelacion"), [&](Db& d) { ComprasStore(d).CancelaPendiente(orden, 0); }},
        {QStringLiteral("recepcion"),
         [&](Db& d) {
             RecepcionStore(d).guarda(Nueva(QStringLiteral("F2")), {{QStringLiteral("FechaLlegada"), kAhora}},
                                      grilla);
         }},
        Aislamiento::LecturaConfirmada,
        [&] {
            Prepara();
            Recibe(db(), QStringLiteral("F1"), {4, 5});
            orden = *ComprasStore(db()).lee(1);
            grilla = LineasDe(RecepcionStore(db()).filasOrden(1, QStringLiteral("F2")), {});
        },
        [&](const Orden& o) {
            // The second of the two is refused, and the order line never
            // ends below what it received.
            EXPECT_TRUE((o.aPrimero ? o.errorB : o.errorA).size() > 0) << o.nombre().toStdString();
            EXPECT_TRUE((o.aPrimero ? o.errorA : o.errorB).isEmpty()) << o.nombre().toStdString();
            EXPECT_GE(Pedido(0), Recibido(0));
            EXPECT_EQ(Recibido(0), o.aPrimero ? 4 : 10);
        });
}

// Two workstations at once (PostgreSQL): one raises to 6 the line typed by
// hand of X that invoice F0 stored before lines recorded their order line
// (past the order's lines), the other receives 6 on X's line with a new
// invoice. Each alone passes; together X's 10 hold only one of them: the
// second to take the order's lock is refused.
TEST_F(RecepcionCantidadTest, UnaLineaAntiguaAManoYUnaNuevaALaVez) {
    if (!EnPostgres()) GTEST_SKIP() << "two workstations on one server";
    Concurrencia c(2, db());
    DocumentoMostrado f0;
    Lineas antigua, nueva;
    DosOrdenes(
        c,
        {QStringLiteral("antigua"),
         [&](Db& d) {
             RecepcionStore(d).guarda(f0, {{QStringLiteral("FechaLlegada"), kAhora}}, antigua);
         }},
        {QStringLiteral("nueva"),
         [&](Db& d) {
             RecepcionStore(d).guarda(Nueva(QStringLiteral("F1")), {{QStringLiteral("FechaLlegada"), kAhora}},
                                      nueva);
         }},
        Aislamiento::LecturaConfirmada,
        [&] {
            Prepara();
            ej(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, Estado) VALUES (1, 'F0', 'RE')"));
            ej(QStringLiteral(
                "INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, Requisicion, "
                "CantidadPedida, CantidadRecibida, Estado) VALUES (1, 'F0', 0, 'X', '01', 7, 10, 0, 'RE'), "
                "(1, 'F0', 1, 'Y', '01', 7, 5, 0, 'RE'), (1, 'F0', 2, 'X', '01', 7, 10, 0, 'RE')"));
            RecepcionStore s(db());
            f0 = *s.lee(1, QStringLiteral("F0"));
            antigua = LineasDe(s.filasRecepcion(1, QStringLiteral("F0")), {0, 0, 6});
            nueva = LineasDe(s.filasOrden(1, QStringLiteral("F1")), {6, 0});
        },
        [&](const Orden& o) {
            EXPECT_TRUE((o.aPrimero ? o.errorA : o.errorB).isEmpty()) << o.nombre().toStdString();
            EXPECT_TRUE((o.aPrimero ? o.errorB : o.errorA).contains(textos::kRecibidaMayor))
                << o.nombre().toStdString();
            EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(CantidadRecibida) FROM RecepcionesDetalle WHERE "
                                           "CodigoItem = 'X'")),
                      QStringLiteral("6"));
        });
}

// Two, four and eight workstations each save a new invoice of 4 for the same
// line pending 10: whatever order they take the order's lock in, the end
// equals the same saves made one by one in that order, never more received
// than ordered, and the stock after posting them is the replay's.
TEST_F(RecepcionCantidadTest, VariasEstacionesComoUnaTrasOtra) {
    if (!EnPostgres()) GTEST_SKIP() << "several workstations on one server";
    auto resultado = [&] {
        QStringList r;
        for (const QVariantList& f :
             db().filas(QStringLiteral("SELECT Factura, SUM(CantidadRecibida) FROM RecepcionesDetalle "
                                       "GROUP BY Factura ORDER BY Factura")))
            r << f[0].toString().trimmed() + QLatin1Char('=') + QString::number(f[1].toDouble());
        // Post every stored reception, one after another by invoice.
        for (const QVariantList& f :
             db().filas(QStringLiteral("SELECT Factura FROM Recepciones ORDER BY Factura"))) {
            RecepcionStore s(db());
            const auto d = s.lee(1, f[0]);
            if (d) s.Postea(*d, QStringLiteral("ana"), kAhora);
        }
        r << QStringLiteral("S=%1").arg(
            db().valor(QStringLiteral("SELECT SaldoItem('X', '01', ?)"), {kAhora.addYears(1)}).toDouble());
        return r;
    };
    for (const int n : {2, 4, 8}) {
        SCOPED_TRACE(n);
        Prepara();
        Concurrencia c(n, db());
        QMutex m;
        QStringList orden;  // the invoices in the order they held the order's lock
        for (int i = 0; i < n; ++i) {
            const QString factura = QStringLiteral("F%1").arg(i);
            c.paso(i, factura, [&, factura](Db& d) {
                d.begin(true);
                try {
                    RecepcionStore s(d);
                    s.guarda(Nueva(factura), {{QStringLiteral("FechaLlegada"), kAhora}},
                             LineasDe(s.filasOrden(1, factura), {4, 0}));
                } catch (...) {
                    {
                        QMutexLocker l(&m);
                        orden << factura;
                    }
                    d.rollback();
                    throw;
                }
                QMutexLocker l(&m);
                orden << factura;
            });
            // The first holds its save uncommitted until every other has started.
            if (i > 0) c.paso(i, factura + QStringLiteral(" commit"), [](Db& d) { d.commit(); });
        }
        c.paso(0, QStringLiteral("F0 commit"), [](Db& d) { d.commit(); });
        c.barrera();
        ASSERT_EQ(orden.size(), n);
        EXPECT_EQ(orden.first(), QStringLiteral("F0"));
        int rechazadas = 0;
        for (const QString& r : c.registro())
            if (r.contains(textos::kRecibidaMayor)) ++rechazadas;
        EXPECT_EQ(rechazadas, n - 2);
        EXPECT_LE(Recibido(0), Pedido(0));
        const QStringList alaVez = resultado();

        Prepara();
        for (const QString& factura : orden) {
            try {
                Recibe(db(), factura, {4, 0});
            } catch (const RecepcionRechazada&) {
            }
        }
        EXPECT_EQ(alaVez, resultado());
        EXPECT_TRUE(CopiasDesiguales(db()).isEmpty());
    }
}

}  // namespace
