// The reception window's order and invoice boxes with a NUL pasted into them
// (typing one puts nothing there): no stored order or invoice can match such
// a text, so each box answers as for one not stored, and a save of it is
// refused before anything is written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "patterns/GrillaLineas.h"
#include "platform/Clave.h"
#include "platform/Reloj.h"
#include "reception/ComprasRecepcion.h"
#include "reception/RecepcionStore.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

const QString kConNulo = QStringLiteral(
    "Un texto de la operación tiene un carácter nulo, que la base de datos no guarda ni busca, Verifique");

QString F(const char* nombre, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i); }

class RecepcionNuloTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        FijaAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        ej(QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('ALM', 'ALM')"));
        ej(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'CENTRAL')"));
        ej(
            QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES "
                           "('ALM', 0, 'Frm042', 1, 1), ('ALM', 1, 'PuedeVerRC', 1, 1)"));
        ej(QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion, Password, Perfil) "
                          "VALUES ('ana', 'ANA', ?, 'ALM')"),
           {hashClave(QStringLiteral("x"))});
        ej(QStringLiteral("INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES ('ana', 0, '01')"));
        for (const char* i : {"A1", "B2"}) {
            ej(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES (?, ?)"),
               {QString::fromLatin1(i), QStringLiteral("ITEM ") + QString::fromLatin1(i)});
            ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES (?, '01')"),
               {QString::fromLatin1(i)});
        }
        ej(QStringLiteral("INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('900', 'PROVEEDOR UNO')"));
        // Order 1, authorised: 10 of A1 and 10 of B2, of which invoice F0
        // received 4 of B2.
        ej(
            QStringLiteral("INSERT INTO Compras (NumeroDoc, Proveedor, Estado, Autorizado, Compranacional, "
                           "Autorizo) VALUES (1, '900', 'RE', 1, 1, 'jefe')"));
        for (int i = 0; i < 2; ++i)
            ej(QStringLiteral(
                   "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Requisicion, "
                   "CantidadPedida, Valor, Estado) VALUES (1, ?, ?, '01', 7, 10, 100, ?)"),
               {i, i == 0 ? QStringLiteral("A1") : QStringLiteral("B2"),
                i == 0 ? QStringLiteral("IN") : QStringLiteral("RE")});
        ej(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado, Usuario) "
                          "VALUES (1, 'F0', ?, 'RE', 'ana')"),
           {QDateTime(QDate(2026, 3, 1), QTime(8, 0))});
        ej(
            QStringLiteral("INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
                           "Requisicion, CantidadPedida, CantidadRecibida, Estado, IdxIdCompra) "
                           "VALUES (1, 'F0', 0, 'B2', '01', 7, 10, 4, 'RE', 1)"));
        antes_ = Guardado();
    }
    void TearDown() override {
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    void ej(const QString& sql, const QVariantList& v = {}) { db().ejecuta(sql, v); }

    ComprasRecepcion* Abre() {
        EntraComo(QStringLiteral("ana"));
        return Ventanas::instancia<ComprasRecepcion>();
    }
    // Pastes `texto` over what the box holds and leaves it, as a user does;
    // `toma`: the box takes it as it is.
    static void Pega(Conductor& c, const QString& caja, const QString& texto, bool toma = true) {
        auto* e = c.control<QLineEdit>(caja);
        QGuiApplication::clipboard()->setText(texto);
        c.enfoca(caja);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        if (toma) {
            EXPECT_EQ(e->text(), texto);
        }
        c.sale(caja);
    }
    QString Aviso(QWidget* w) {
        MsgC* m = AvisoDe(w);
        return m && m->isVisible() ? m->MsgText->text() : QString();
    }
    // Grid rows "item/ordered/received/this invoice".
    static QStringList Filas(ComprasRecepcion* w, int cuantas) {
        QStringList r;
        GrillaLineas* g = w->grilla();
        for (int i = 0; i < cuantas; ++i)
            r << QStringLiteral("%1/%2/%3/%4")
                     .arg(g->texto(0, i))
                     .arg(g->valor(2, i).toDouble())
                     .arg(g->valor(3, i).toDouble())
                     .arg(g->valor(4, i).toDouble());
        return r;
    }
    // Everything the receptions and the order hold.
    QStringList Guardado() {
        QStringList r;
        for (const char* sql :
             {"SELECT NumeroDoc, Factura, Estado FROM Recepciones ORDER BY Factura",
              "SELECT Factura, IdxId, CodigoItem, CantidadRecibida, Estado FROM RecepcionesDetalle "
              "ORDER BY Factura, IdxId",
              "SELECT Estado FROM Compras", "SELECT IdxId, Estado FROM ComprasDetalle ORDER BY IdxId"})
            for (const QVariantList& f : db().filas(QString::fromLatin1(sql))) {
                QStringList v;
                for (const QVariant& x : f) v << x.toString().trimmed();
                r << v.join(QLatin1Char('/'));
            }
        return r;
    }
    QStringList antes_;
};

// The order box takes a number only: a paste holding a NUL is refused whole,
// the box keeps the order it showed, and nothing is looked up or said.
TEST_F(RecepcionNuloTest, LaOrdenNoTomaUnTextoConNulo) {
    auto* w = Abre();
    Conductor c(w);
    ASSERT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
    ASSERT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("F0"));
    for (const QString& orden : {QStringLiteral("2") + QChar(0), QChar(0) + QStringLiteral("2"),
                                 QStringLiteral("2") + QChar(0) + QStringLiteral("2")}) {
        SCOPED_TRACE(QString(orden).replace(QChar(0), QStringLiteral("\\0")).toStdString());
        Pega(c, QStringLiteral("MemVar_1"), orden, false);
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QStringLiteral("1"));
        EXPECT_EQ(Aviso(w), QString());
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("F0"));
        EXPECT_TRUE(w->okFind->isVisible());
    }
    EXPECT_EQ(Guardado(), antes_);
}

// The invoice box: an invoice not stored, so a new reception of the order,
// with every stored invoice counted as another; its save, its photo.
TEST_F(RecepcionNuloTest, UnNuloEnLaFacturaEsUnaRecepcionNuevaQueNoSeGraba) {
    const QString factura = QStringLiteral("F0") + QChar(0);
    auto* w = Abre();
    Conductor c(w);
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("1"));
    c.enfoca(QStringLiteral("MemVar_2"));
    Pega(c, QStringLiteral("MemVar_2"), factura);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->okNew->isVisible());
    EXPECT_FALSE(w->okFind->isVisible());
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), QStringLiteral("900"));
    EXPECT_EQ(Filas(w, 3), (QStringList{QStringLiteral("A1/10/0/10"), QStringLiteral("B2/10/4/6"),
                                        QStringLiteral("/0/0/0")}));
    // The photo: none is stored under it, so a file is asked for (and none given).
    ASSERT_TRUE(c.pulsa(QStringLiteral("Foto")));
    EXPECT_EQ(dialogos.mostrados.size(), 1);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();

    // More than the order leaves: refused before anything is written, and the
    // grid shows again what the other invoices hold.
    c.escribe(F("MemVar_10", 1), QStringLiteral("7"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.textos(), QStringList{textos::kRecibidaMayor});
    EXPECT_EQ(Filas(w, 2), (QStringList{QStringLiteral("A1/10/0/10"), QStringLiteral("B2/10/4/7")}));
    EXPECT_EQ(Guardado(), antes_);

    // Within the order: the invoice itself is refused in the program's words.
    mensajes.limpia();
    if (MsgC* m = AvisoDe(w)) m->Timer1_Timer();
    c.llena(F("MemVar_10", 1), QStringLiteral("6"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.textos(), QStringList{kConNulo});
    EXPECT_EQ(Guardado(), antes_);
    EXPECT_TRUE(w->okNew->isVisible());
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), factura);
}

}  // namespace
