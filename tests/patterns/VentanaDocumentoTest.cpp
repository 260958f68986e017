// The document window pattern through a short member of its own: a
// declaration, a store and one print.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>

#include "compartidas/Anulaciones.h"
#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Ventanas.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/VentanaDocumento.h"
#include "support/BaseDatosPrueba.h"
#include "support/Conductor.h"
#include "support/SinEdicion.h"

using namespace korva;
using namespace korva::prueba;

namespace {

DefinicionDocumento Tablas() {
    DefinicionDocumento d;
    d.tablaEncabezado = QStringLiteral("MovimientoEncabezado");
    d.tablaLineas = QStringLiteral("MovimientoDetalle");
    d.columnasLineas = {QStringLiteral("CodigoItem"), QStringLiteral("Cantidad")};
    d.textosEstado = {{QStringLiteral("IN"), QStringLiteral("ESTADO: NUEVO")},
                      {QStringLiteral("AC"), QStringLiteral("ESTADO: CERRADO")}};
    return d;
}

// The whole member: what it declares, and its print.
class Pedido : public VentanaDocumento {
  public:
    Pedido()
        : VentanaDocumento({.ventana = QStringLiteral("Pedido"),
                            .titulo = QStringLiteral("Pedidos"),
                            .permiso = QStringLiteral("Frm039"),
                            .derechoVerTodos = QStringLiteral("PuedeVerVS"),
                            .codigoAnulacion = QStringLiteral("PD"),
                            .tipoFoto = QStringLiteral("PD"),
                            .avisoReuso = QStringLiteral("Use el pedido en blanco"),
                            .encabezado = {{.columna = QStringLiteral("Observaciones"),
                                            .titulo = QStringLiteral("Nota"),
                                            .nombre = QStringLiteral("MemVar_2")}},
                            .lineas = {{.columna = QStringLiteral("CodigoItem"),
                                        .titulo = QStringLiteral("Item"),
                                        .nombre = QStringLiteral("MemVar_5"),
                                        .mayusculas = true},
                                       {.columna = QStringLiteral("Cantidad"),
                                        .titulo = QStringLiteral("Cantidad"),
                                        .dato = TipoDato::Numero,
                                        .nombre = QStringLiteral("MemVar_6")}},
                            .n = 9,
                            .filtros = {.entradas = {QStringLiteral("TODOS"), QStringLiteral("CERRADOS")},
                                        .condiciones = {QString(), QStringLiteral("Estado = 'AC'")}}},
                           std::make_unique<DocumentoStore>(Tablas(), Conexion())) {}
    int impresos = 0;

  protected:
    Filtro FiltroPropio() const override {
        return {QStringLiteral("Transaccion = ?"), {QStringLiteral("PD")}};
    }
    qint64 CreaDocumento() override {
        return store().crea(
            {{QStringLiteral("Usuario"), Login}, {QStringLiteral("Transaccion"), QStringLiteral("PD")}});
    }
    void Imprime() override { ++impresos; }
};

// A member that refuses the number of an annulled document with a message,
// as members refuse theirs, and gives the user back the number box.
class PedidoRevisado : public Pedido {
  protected:
    bool RevisaNumero(const QString& texto) override {
        const auto d = store().lee(texto);
        if (!d || d->estado() != QLatin1String("AN")) return true;
        Mensaje(QStringLiteral("Pedido Anulado"), QString(), QMessageBox::Ok, QMessageBox::Information, this);
        MemVar_1->setFocus(Qt::OtherFocusReason);
        return false;
    }
};

class VentanaDocumentoTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        EntraComo(QStringLiteral("admin"));
    }
    void TearDown() override {
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    qint64 Doc(const QString& estado, const QString& tipo = QStringLiteral("PD")) {
        DocumentoStore s(Tablas(), db());
        const qint64 n = s.crea({{QStringLiteral("Usuario"), Login}, {QStringLiteral("Transaccion"), tipo}});
        db().ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET Estado = ? WHERE NumeroDoc = ?"),
                     {estado, n});
        return n;
    }
    QString numero(Conductor& c) { return c.texto(QStringLiteral("MemVar_1")); }
};

TEST_F(VentanaDocumentoTest, NavegacionConSusRespaldosYFiltros) {
    const qint64 a = Doc(QStringLiteral("AC"));
    Doc(QStringLiteral("IN"), QStringLiteral("XX"));  // another kind: never reached
    const qint64 b = Doc(QStringLiteral("IN"));
    auto* w = Ventanas::instancia<Pedido>();
    Conductor c(w);
    EXPECT_EQ(numero(c), QString::number(b));
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: NUEVO");
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(numero(c), QString::number(b));
    c.pulsa(QStringLiteral("Previo"));
    EXPECT_EQ(numero(c), QString::number(a));
    c.pulsa(QStringLiteral("Previo"));
    EXPECT_EQ(numero(c), QString::number(a));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Imprimir")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    c.pulsa(QStringLiteral("Imprimir"));
    EXPECT_EQ(w->impresos, 1);
    c.pulsa(QStringLiteral("Bottom"));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Imprimir")));
    // An empty number box: "Proximo" and "Previo" change nothing.
    c.escribe(QStringLiteral("MemVar_1"), QString());
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_TRUE(numero(c).isEmpty());
    c.pulsa(QStringLiteral("Top"));
    EXPECT_EQ(numero(c), QString::number(a));
    // A filter word: the first of its documents; one that matches nothing
    // leaves the fields and shows the new-document state.
    c.fija(QStringLiteral("Combo5"), QStringLiteral("CERRADOS"));
    EXPECT_EQ(numero(c), QString::number(a));
    db().ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET Estado = 'AN' WHERE NumeroDoc = ?"), {a});
    c.fija(QStringLiteral("Combo5"), QStringLiteral("TODOS"));
    c.fija(QStringLiteral("Combo5"), QStringLiteral("CERRADOS"));
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(numero(c), QString::number(a));  // "TODOS" showed the first one; it stays on screen
    EXPECT_TRUE(w->SinDocumento());
}

// Edits of the shown document are never dropped in silence: closing the
// window, moving to another document, typing another number or "Nuevo" asks
// first. Yes saves, No drops the edits, Cancel stays with them.
TEST_F(VentanaDocumentoTest, LosCambiosSinGrabarSePreguntanAntesDePerderse) {
    const qint64 a = Doc(QStringLiteral("IN"));
    const qint64 b = Doc(QStringLiteral("IN"));
    auto nota = [&](qint64 n) {
        return db()
            .valor(QStringLiteral("SELECT Observaciones FROM MovimientoEncabezado WHERE NumeroDoc = ?"), {n})
            .toString();
    };
    auto lineas = [&](qint64 n) {
        QStringList l;
        Consulta rs = db().consulta(
            QStringLiteral("SELECT CodigoItem FROM MovimientoDetalle WHERE NumeroDoc = ? ORDER BY IdxId"),
            {n});
        while (rs.next()) l << rs.value(0).toString();
        return l;
    };
    struct Caso {
        const char* accion;  // a toolbar key, "cierra", "numero" (the other one typed) or "oNuevo"
        QMessageBox::StandardButton respuesta;
    };
    const Caso casos[] = {
        {"cierra", QMessageBox::Cancel}, {"cierra", QMessageBox::No}, {"cierra", QMessageBox::Yes},
        {"Previo", QMessageBox::Cancel}, {"Previo", QMessageBox::No}, {"Previo", QMessageBox::Yes},
        {"numero", QMessageBox::Cancel}, {"numero", QMessageBox::No}, {"numero", QMessageBox::Yes},
        {"oNuevo", QMessageBox::Cancel}, {"oNuevo", QMessageBox::No},
    };
    int k = 0;
    for (const Caso& caso : casos) {
        const QString accion = QString::fromLatin1(caso.accion);
        SCOPED_TRACE(accion.toStdString() + " " + std::to_string(caso.respuesta));
        db().ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET Observaciones = 'GUARDADA'"));
        db().ejecuta(QStringLiteral("DELETE FROM MovimientoDetalle"));
        auto* w = Ventanas::instancia<Pedido>();
        Conductor c(w);
        c.escribe(QStringLiteral("MemVar_1"), QString::number(b));
        c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
        ASSERT_EQ(numero(c), QString::number(b));
        // Shown and left untouched, nothing is asked.
        mensajes.limpia();
        c.pulsa(QStringLiteral("Previo"));
        EXPECT_EQ(mensajes.cuenta(), 0);
        c.pulsa(QStringLiteral("Proximo"));
        ASSERT_EQ(numero(c), QString::number(b));
        const QString texto = QStringLiteral("EDITADA %1").arg(++k);
        c.llena(QStringLiteral("MemVar_2"), texto);
        c.llena(QStringLiteral("MemVar_5(0)"), QStringLiteral("a1"));
        mensajes.limpia();
        mensajes.responde(caso.respuesta);
        if (accion == QLatin1String("cierra")) {
            w->close();
        } else if (accion == QLatin1String("numero")) {
            c.escribe(QStringLiteral("MemVar_1"), QString::number(a));
            c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
        } else {
            c.pulsa(accion);
        }
        ASSERT_GE(mensajes.cuenta(), 1);
        EXPECT_EQ(mensajes.mostrados.value(0).texto, kPreguntaCambios);
        EXPECT_EQ(mensajes.mostrados.value(0).botones,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (caso.respuesta == QMessageBox::Cancel) {
            // Nothing happened: the document and its edits stay, nothing stored.
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(numero(c), QString::number(b));
            EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), texto);
            EXPECT_EQ(c.texto(QStringLiteral("MemVar_5(0)")), QStringLiteral("A1"));
            EXPECT_EQ(nota(b), QStringLiteral("GUARDADA"));
            // Asked again at the next try; dropped this time.
            mensajes.responde(QMessageBox::No);
            w->close();
        }
        EXPECT_EQ(nota(b), caso.respuesta == QMessageBox::Yes ? texto : QStringLiteral("GUARDADA"));
        EXPECT_EQ(lineas(b),
                  caso.respuesta == QMessageBox::Yes ? QStringList{QStringLiteral("A1")} : QStringList());
        EXPECT_EQ(nota(a), QStringLiteral("GUARDADA"));
        w->close();
        Ventanas::descargaTodas();
    }
}

TEST_F(VentanaDocumentoTest, NuevoGrabarYAnularConElCodigoDelMiembro) {
    auto* w = Ventanas::instancia<Pedido>();
    Conductor c(w);
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    c.pulsa(QStringLiteral("oNuevo"));
    const qint64 n = numero(c).toLongLong();
    ASSERT_GT(n, 0);
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    c.llena(QStringLiteral("MemVar_2"), QStringLiteral("URGENTE"));
    c.llena(QStringLiteral("MemVar_5(0)"), QStringLiteral("a1"));
    c.llena(QStringLiteral("MemVar_6(0)"), QStringLiteral("4"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT Observaciones FROM MovimientoEncabezado WHERE NumeroDoc = ?"), {n})
            .toString(),
        "URGENTE");
    EXPECT_EQ(db().valor(QStringLiteral(
                             "SELECT CodigoItem FROM MovimientoDetalle WHERE NumeroDoc = ? AND IdxId = 0"),
                         {n})
                  .toString(),
              "A1");
    // The blank one is offered before another is made... once it has a line, no more.
    c.pulsa(QStringLiteral("oNuevo"));
    EXPECT_GT(numero(c).toLongLong(), n);
    const qint64 m = numero(c).toLongLong();
    EXPECT_FALSE(c.habilitado(QStringLiteral("oNuevo")));  // until a document is shown
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    c.pulsa(QStringLiteral("Top"));
    c.pulsa(QStringLiteral("oNuevo"));
    EXPECT_EQ(numero(c).toLongLong(), m);
    ASSERT_NE(AvisoDe(w), nullptr);
    EXPECT_EQ(AvisoDe(w)->MsgText->text(), "Use el pedido en blanco");

    // "Borrar": the log window comes preset with the member's code.
    c.escribe(QStringLiteral("MemVar_1"), QString::number(n));
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    QString codigo;
    QTimer::singleShot(0, [&] {
        if (auto* a = Ventanas::cargada<Anulaciones>()) {
            Conductor l(a);
            codigo = l.texto(QStringLiteral("MemVar_1"));
            l.escribe(QStringLiteral("MemVar_4"), QStringLiteral("YA NO"));
            l.pulsa(QStringLiteral("Grabar"));
            l.pulsa(QStringLiteral("Salida"));
        }
    });
    c.pulsa(QStringLiteral("Borrar"));
    EXPECT_EQ(codigo, "PD");
    EXPECT_EQ(ObservacionAnulacion(QStringLiteral("PD"), n), "YA NO");
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Estado FROM MovimientoEncabezado WHERE NumeroDoc = ?"), {n})
                  .toString(),
              "AN");
    EXPECT_TRUE(c.visible(QStringLiteral("Label10")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
}

TEST_F(VentanaDocumentoTest, AnularPreguntaElDerechoTotalAlCorrer) {
    auto* w = Ventanas::instancia<Pedido>();
    Conductor c(w);
    c.pulsa(QStringLiteral("oNuevo"));
    const qint64 n = numero(c).toLongLong();
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    c.llena(QStringLiteral("MemVar_5(0)"), QStringLiteral("a1"));
    c.llena(QStringLiteral("MemVar_6(0)"), QStringLiteral("4"));
    c.pulsa(QStringLiteral("Grabar"));
    c.escribe(QStringLiteral("MemVar_1"), QString::number(n));
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    ASSERT_TRUE(c.habilitado(QStringLiteral("Borrar")));
    // Access to the key without full access, or none at all: the window shown
    // before the profile changed refuses at the action.
    db().ejecuta(QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil) VALUES ('VER')"));
    db().ejecuta(QStringLiteral(
        "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('VER', 0, 'Frm039', 1, 0)"));
    for (const char* perfil : {"VER", "NADIE"}) {
        Perfil = QString::fromLatin1(perfil);
        mensajes.limpia();
        c.pulsa(QStringLiteral("Borrar"));
        EXPECT_EQ(mensajes.textos(), QStringList({QString::fromUtf8(kSinDerecho)})) << perfil;
        EXPECT_EQ(Ventanas::cargada<Anulaciones>(), nullptr);
        EXPECT_EQ(
            db().valor(QStringLiteral("SELECT Estado FROM MovimientoEncabezado WHERE NumeroDoc = ?"), {n})
                .toString(),
            "IN");
    }
}

}  // namespace

// A number typed, found, refused or not found, and the navigation keys are
// no edit: nothing is asked, and the user ends where he went or, refused,
// back in the number box.
TEST_F(VentanaDocumentoTest, SinEdicionNadaSePregunta) {
    const QString a = QString::number(Doc(QStringLiteral("IN")));
    const QString anulado = QString::number(Doc(QStringLiteral("AN")));
    const QString b = QString::number(Doc(QStringLiteral("IN")));
    const CasoSinEdicion casos[] = {
        {"rechazado y otro", {anulado, a}, "oNuevo"},
        {"rechazado", {anulado}, "MemVar_1"},
        {"no hallado y otro", {"999", a}, "oNuevo"},
        {"hallado y otro", {a, b}, "oNuevo"},
        {"navegacion", {"Previo", "Proximo", "Top", "Bottom"}, "MemVar_1"},
        {"no hallado y navegacion", {"999", "Bottom", "Previo"}, "MemVar_1"},
    };
    for (const auto& k : casos)
        SinPregunta(
            mensajes, [] { return Ventanas::instancia<PedidoRevisado>(); }, "MemVar_1", k);
}

// An edit is asked about once, whatever number follows; after the answer
// the user is where he went, or back in the number box when he stays.
TEST_F(VentanaDocumentoTest, UnaEdicionSePreguntaUnaVez) {
    const QString a = QString::number(Doc(QStringLiteral("IN")));
    const QString anulado = QString::number(Doc(QStringLiteral("AN")));
    const QString b = QString::number(Doc(QStringLiteral("IN")));
    const CasoEdicion casos[] = {
        {QMessageBox::No, {anulado, a}, a, "oNuevo"},
        {QMessageBox::No, {a, b}, b, "oNuevo"},
        {QMessageBox::Cancel, {a}, b, "MemVar_1"},
    };
    for (const auto& k : casos)
        UnaPregunta(
            mensajes, [] { return Ventanas::instancia<PedidoRevisado>(); },
            [](Conductor& c) { c.llena(QStringLiteral("MemVar_2"), QStringLiteral("EDITADA")); }, "MemVar_1",
            k);
}

// Edits dropped with No leave the screen whatever the number typed then
// brings: a refused number shows the stored document again, a number no
// document has shows none; nothing the user declined stays for a save.
TEST_F(VentanaDocumentoTest, LoQueSeDescartaNoQuedaEnPantalla) {
    const QString anulado = QString::number(Doc(QStringLiteral("AN")));
    const qint64 b = Doc(QStringLiteral("IN"));
    db().ejecuta(
        QStringLiteral("UPDATE MovimientoEncabezado SET Observaciones = 'GUARDADA' WHERE NumeroDoc = ?"),
        {b});
    struct Caso {
        QString numero;
        QString nota;  // what the note box shows after the No ("": not looked at)
        bool documento;
    };
    const Caso casos[] = {{anulado, QStringLiteral("GUARDADA"), true}, {QStringLiteral("999"), {}, false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.numero.toStdString());
        auto* w = Ventanas::instancia<PedidoRevisado>();
        Conductor c(w);
        ASSERT_EQ(numero(c), QString::number(b));
        c.llena(QStringLiteral("MemVar_2"), QStringLiteral("EDITADA"));
        c.llena(QStringLiteral("MemVar_5(0)"), QStringLiteral("X1"));
        mensajes.limpia();
        mensajes.responde(QMessageBox::No);
        c.llena(QStringLiteral("MemVar_1"), k.numero);
        EXPECT_EQ(mensajes.textos().count(kPreguntaCambios), 1);
        EXPECT_EQ(numero(c), k.numero);
        if (!k.nota.isEmpty()) {
            EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), k.nota);
        }
        EXPECT_TRUE(c.texto(QStringLiteral("MemVar_5(0)")).isEmpty());
        EXPECT_EQ(c.visible(QStringLiteral("okFind")), k.documento);
        Ventanas::descargaTodas();
    }
}
