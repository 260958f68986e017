// The authorisation-tree pattern through a short member of its own: orders
// whose ceiling is checked at the click, each action answered as the test
// says.
#include <gtest/gtest.h>

#include <QMap>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "compartidas/Anulaciones.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "patterns/VentanaAutorizacion.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Text the window must show when a clicked order's value is above the user's ceiling;
// ElTopeSeRevisaAlClic compares the message list against it exactly.
const QString kTope =
    QStringLiteral("El Valor de la Orden de Compra Sobrepasa el Valor Maximo para Usted Asignado, Verifique");

// What the member's store answers for an order: a result, or a failure.
enum class Respuesta { Hecho, Cambiado, Error, FallaSigue, FallaDetiene };

// The whole member: its declaration and four answers.
class Ordenes : public VentanaAutorizacion {
  public:
    // Declares the member as data for the base window. Orders get the key "O"+NumeroDoc and lines
    // "L"+CodigoItem, which Nodo and Orden search for. The ceiling is checked at the click against
    // MontoMaximoCompras, which the fixture sets to 500 for both users. There are three popup
    // entries and one button mapped to tree actions, and the annulment code "OC" that the log
    // window must come preset with.
    Ordenes()
        : VentanaAutorizacion({
              .ventana = QStringLiteral("Ordenes"),
              .titulo = QStringLiteral("Autorizacion Ordenes"),
              .columnaEstado = QStringLiteral("Valor"),
              .columnaBodega = QStringLiteral("Bodega"),
              .letraDocumento = QLatin1Char('O'),
              .claveDocumento =
                  [](const QSqlRecord& r) { return QStringLiteral("O") + r.value("NumeroDoc").toString(); },
              .textoDocumento =
                  [](const QSqlRecord& r) {
                      // The number is padded to ten digits, so order 7 worth 100 reads "OC
                      // 0000000007 100".
                      return QStringLiteral("OC %1 %2")
                          .arg(r.value("NumeroDoc").toLongLong(), 10, 10, QLatin1Char('0'))
                          .arg(r.value("Valor").toDouble());
                  },
              .claveLinea =
                  [](const QSqlRecord& r) { return QStringLiteral("L") + r.value("CodigoItem").toString(); },
              .textoLinea = [](const QSqlRecord& r) { return r.value("CodigoItem").toString(); },
              .imagenDocumento = [](const QSqlRecord&) { return 5; },
              .tope = Tope::AlClic,
              .monto = [] { return double(MontoMaximoCompras); },
              .mensajeTope = kTope,
              .popup = {{.nombre = QStringLiteral("b1"),
                         .texto = QStringLiteral("Autorizar sólo Esta"),
                         .accion = AccionArbol::ApruebaUna},
                        {.nombre = QStringLiteral("b2"),
                         .texto = QStringLiteral("Rechazar"),
                         .accion = AccionArbol::Anula},
                        {.nombre = QStringLiteral("b3"),
                         .texto = QStringLiteral("Todas"),
                         .accion = AccionArbol::ApruebaTodas}},
              .botones = {{.nombre = QStringLiteral("oautoriza"),
                           .texto = QStringLiteral("Autorizar"),
                           .accion = AccionArbol::ApruebaUna}},
              .codigoAnulacion = QStringLiteral("OC"),
              .errorAprueba = QStringLiteral("-1 Se produjo un error al intentar Actualizar Detalle, OT ==>"),
              .errorAnula = QStringLiteral("-2 Se produjo un error al intentar Actualizar Detalle, Vale ==>"),
              .preguntaTodas = QStringLiteral("Todas?"),
              .tituloTodas = QStringLiteral("Masiva"),
          }) {}

    // Scripted answer per order number. QMap::value gives a value-initialised enum for an unlisted
    // order, which is Respuesta::Hecho, so orders the test leaves out are approved or annulled
    // normally.
    QMap<qint64, Respuesta> respuestas;
    // Orders that reached Desenlace::Hecho, in call order; the tests compare these lists to see
    // which orders the window acted on.
    QList<qint64> aprobadas, anuladas;
    // Returned for every document by Pendiente; RechazarPreguntaYRegistraLaAnulacion clears it to
    // make an order look no longer pending.
    bool pendiente = true;

  protected:
    // Returns one row per order line, limited to requesters the logged-in user authorises through
    // UsuariosJerarquia, so with Login "jefe" it yields ana's three orders. The ORDER BY keeps
    // each requester's and each order's rows together, in order of number.
    Consulta Pendientes() override {
        return Conexion().consulta(
            QStringLiteral("SELECT J.Autoriza, U.Descripcion AS NombreUsuario, E.NumeroDoc, E.Destino AS "
                           "Valor, D.CodigoItem, "
                           "D.Bodega, (SELECT SUM(X.Cantidad) FROM MovimientoDetalle X WHERE X.NumeroDoc = "
                           "E.NumeroDoc) AS VALOR "
                           "FROM UsuariosJerarquia J INNER JOIN Usuarios U ON U.Login = J.Autoriza "
                           "INNER JOIN MovimientoEncabezado E ON E.Usuario = J.Autoriza "
                           "INNER JOIN MovimientoDetalle D ON D.NumeroDoc = E.NumeroDoc "
                           "WHERE J.Usuarios = ? ORDER BY J.Autoriza, E.NumeroDoc, D.IdxId"),
            {Login});
    }
    Desenlace Aprueba(const DocumentoNodo& d) override { return responde(d, aprobadas); }
    bool Pendiente(const DocumentoNodo&) override { return pendiente; }
    Desenlace Anula(const DocumentoNodo& d) override { return responde(d, anuladas); }

  private:
    // Shared by Aprueba and Anula so both actions follow the same script. Cambiado reports the
    // document as changed without recording it, and Error throws the bare cause. The two Falla
    // cases wrap the cause with a prefix and the order number; the last argument tells the walk
    // over all orders to stop (true) or go on (false), as TodasSigueTrasUnaFallaDeSuSeguimiento
    // shows. Only Hecho appends to the given list.
    Desenlace responde(const DocumentoNodo& d, QList<qint64>& hechas) {
        const DbError causa(QStringLiteral("sin red"));
        switch (respuestas.value(d.numero)) {
            case Respuesta::Cambiado:
                return Desenlace::Cambiado;
            case Respuesta::Error:
                throw causa;
            case Respuesta::FallaSigue:
                throw FallaAutorizacion(QStringLiteral("-4 Falla ==>"), QString::number(d.numero), causa,
                                        false);
            case Respuesta::FallaDetiene:
                throw FallaAutorizacion(QStringLiteral("-10 Falla ==>"), QString::number(d.numero), causa,
                                        true);
            case Respuesta::Hecho:
                break;
        }
        hechas << d.numero;
        return Desenlace::Hecho;
    }
};

// Each test starts with users jefe and ana, both with a ceiling of 500, and jefe authorising ana.
// Ana has three orders worth 100, 500 and 501, whose numbers are kept in insertion order in
// numeros.
class VentanaAutorizacionTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // When the base setup has failed there is no database to fill, so the rest is skipped.
        if (HasFatalFailure()) return;
        for (const char* u : {"jefe", "ana"})
            db().ejecuta(
                QStringLiteral(
                    "INSERT INTO Usuarios_T (Login, Descripcion, MontoMaximoCompras) VALUES (?, ?, 500)"),
                {QString::fromLatin1(u), QString::fromLatin1(u).toUpper()});
        db().ejecuta(QStringLiteral(
            "INSERT INTO UsuariosJerarquia (Usuarios, IdxId, Autoriza) VALUES ('jefe', 0, 'ana')"));
        // Orders of ana worth 100, 500 and 501 (their line quantities).
        for (int valor : {100, 500, 501}) {
            const qint64 n = db().insertaId(
                QStringLiteral(
                    "INSERT INTO MovimientoEncabezado (Usuario, Estado, Destino) VALUES ('ana', 'IN', ?)"),
                {QString::number(valor)}, QStringLiteral("NumeroDoc"));
            db().ejecuta(QStringLiteral(
                             "INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad) "
                             "VALUES (?, 0, 'A1', '01', ?)"),
                         {n, valor});
            numeros << n;
        }
        // Logging in as jefe before the window is made matters because Pendientes filters on
        // Login.
        EntraComo(QStringLiteral("jefe"));
        w = Ventanas::instancia<Ordenes>();
        c = std::make_unique<Conductor>(w);
    }
    void TearDown() override {
        // The driver is dropped before the windows are unloaded, since it refers to w.
        c.reset();
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    // Walks every item of the tree and returns the first whose key matches, or nullptr; the tests
    // read nullptr as "the node left the tree".
    QTreeWidgetItem* Nodo(const QString& clave) {
        for (QTreeWidgetItemIterator it(w->oTree); *it; ++it)
            if (VentanaAutorizacion::Clave(*it) == clave) return *it;
        return nullptr;
    }
    QTreeWidgetItem* Orden(int i) { return Nodo(QStringLiteral("O%1").arg(numeros[i])); }
    // Clicks the centre of the item's visible rectangle, then drains the event queue so the
    // window's click handling has run before the caller checks. A null item fails the test and
    // returns from Clic only.
    void Clic(QTreeWidgetItem* n) {
        ASSERT_NE(n, nullptr);
        QTest::mouseClick(w->oTree->viewport(), Qt::LeftButton, {}, w->oTree->visualItemRect(n).center());
        QApplication::processEvents();
    }
    // Requires a1 to be visible after the click before pressing the named entry; a click refused
    // by the ceiling leaves it hidden and stops the helper.
    void Elige(int i, const char* entrada) {
        Clic(Orden(i));
        ASSERT_TRUE(w->a1->isVisible());
        c->pulsa(QString::fromLatin1(entrada));
    }

    QList<qint64> numeros;
    Ordenes* w = nullptr;
    std::unique_ptr<Conductor> c;
};

TEST_F(VentanaAutorizacionTest, ElTopeSeRevisaAlClic) {
    // Every order stays in the tree, with its value as the tag the member chose.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Orden(i), nullptr);
        EXPECT_EQ(VentanaAutorizacion::Imagen(Orden(i)), 5);
        EXPECT_EQ(w->Documento(Orden(i)).numero, numeros[i]);
        EXPECT_EQ(w->Documento(Orden(i)).solicitante, "ana");
    }
    EXPECT_EQ(VentanaAutorizacion::Etiqueta(Orden(2)), "501");
    // Order 2 is worth 501, above jefe's 500, so the click is refused with kTope.
    Clic(Orden(2));
    EXPECT_FALSE(w->a1->isVisible());
    EXPECT_EQ(mensajes.textos(), QStringList({kTope}));
    Clic(Orden(1));  // equal to the ceiling: within it
    EXPECT_TRUE(w->a1->isVisible());
    // The count stays at one, so the order at 500 raised no second message.
    EXPECT_EQ(mensajes.cuenta(), 1);
}

TEST_F(VentanaAutorizacionTest, CadaDesenlaceDeAprobar) {
    struct Caso {
        Respuesta respuesta;
        bool quedaNodo;
        const char* mensaje;  // "%1" the number
    };
    const Caso casos[] = {
        {Respuesta::Hecho, false, ""},
        {Respuesta::Cambiado, false,
         "El documento ya no esta pendiente o fue modificado en otra estacion, Verifique ==> %1"},
        {Respuesta::Error, true,
         "-1 Se produjo un error al intentar Actualizar Detalle, OT ==>%1\r\nsin red"},
        {Respuesta::FallaDetiene, true, "-10 Falla ==>%1\r\nsin red"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensaje);
        // Command2 is pressed first so that order 0 is back in the tree, since the Hecho and
        // Cambiado cases remove it; otherwise Elige would find no node.
        c->pulsa(QStringLiteral("Command2"));
        mensajes.limpia();
        w->respuestas[numeros[0]] = k.respuesta;
        Elige(0, "b1");
        EXPECT_EQ(Orden(0) != nullptr, k.quedaNodo);
        // The Error and Falla texts are the prefix, the order number, CRLF and the cause, e.g.
        // "-10 Falla ==>7\r\nsin red" for order 7.
        EXPECT_EQ(mensajes.textos().join('|'),
                  k.mensaje[0] ? QString::fromLatin1(k.mensaje).arg(numeros[0]) : QString());
        // xNumero holds the clicked order's number whatever the outcome.
        EXPECT_EQ(w->xNumero, numeros[0]);
        if (k.respuesta == Respuesta::Error || k.respuesta == Respuesta::FallaDetiene) {
            EXPECT_EQ(mensajes.mostrados[0].titulo, QString::fromUtf8("Error de Actualización"));
        }
    }
    // Only the Hecho case recorded anything, so the list holds order 0 once.
    EXPECT_EQ(w->aprobadas, QList<qint64>({numeros[0]}));
}

TEST_F(VentanaAutorizacionTest, TodasSigueTrasUnaFallaDeSuSeguimiento) {
    w->respuestas[numeros[0]] = Respuesta::FallaSigue;
    // Order 0 fails, but its failure lets the walk continue, so orders 1 and 2 are still approved
    // and only order 0 stays in the tree.
    Elige(1, "b3");
    EXPECT_EQ(mensajes.mostrados[0].texto, "Todas?");
    EXPECT_EQ(mensajes.mostrados[0].titulo, "Masiva");
    EXPECT_EQ(w->aprobadas, QList<qint64>({numeros[1], numeros[2]}));
    EXPECT_NE(Orden(0), nullptr);
    EXPECT_EQ(Orden(1), nullptr);
    EXPECT_NE(Nodo(QStringLiteral("Aana")), nullptr);  // the requester stays, empty or not
    // A failure that stops the walk leaves the rest in the tree.
    c->pulsa(QStringLiteral("Command2"));
    w->aprobadas.clear();
    w->respuestas[numeros[0]] = Respuesta::FallaDetiene;
    // With a stopping failure on order 0, nothing is approved and no order leaves the tree.
    Elige(0, "b3");
    EXPECT_TRUE(w->aprobadas.isEmpty());
    for (int i = 0; i < 3; ++i) EXPECT_NE(Orden(i), nullptr);
}

TEST_F(VentanaAutorizacionTest, RechazarPreguntaYRegistraLaAnulacion) {
    // Answering No to the confirmation leaves the order untouched and anuladas empty.
    mensajes.responde(QMessageBox::No);
    Elige(0, "b2");
    EXPECT_TRUE(w->anuladas.isEmpty());
    EXPECT_EQ(mensajes.mostrados[0].titulo, "Borrado de Registro");
    QString codigo;
    Clic(Orden(0));
    // The check is queued on a zero timer so it runs while pressing b2 is still in progress, once
    // the log window is loaded; it reads the preset code and leaves through Salida.
    QTimer::singleShot(0, [&] {
        if (auto* a = Ventanas::cargada<Anulaciones>()) {
            Conductor r(a);
            codigo = r.texto(QStringLiteral("MemVar_1"));
            r.pulsa(QStringLiteral("Salida"));
        }
    });
    c->pulsa(QStringLiteral("b2"));
    EXPECT_EQ(codigo, "OC");
    EXPECT_EQ(w->anuladas, QList<qint64>({numeros[0]}));
    EXPECT_EQ(Orden(0), nullptr);
    // One no longer pending: no log, no annulment, the node goes.
    w->pendiente = false;
    Elige(1, "b2");
    EXPECT_EQ(w->anuladas.size(), 1);
    EXPECT_EQ(Orden(1), nullptr);
    // The last message names order 1 with the same text the Cambiado outcome shows.
    EXPECT_EQ(mensajes.ultimo(),
              QStringLiteral(
                  "El documento ya no esta pendiente o fue modificado en otra estacion, Verifique ==> %1")
                  .arg(numeros[1]));
}

}  // namespace
