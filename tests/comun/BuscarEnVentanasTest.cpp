// The lookup as the voucher window uses it: F4 on the destination (a modal
// lookup) or on a row's item (a modeless one), then Escape or Enter; and the
// codes its boxes look up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "issues/Vales.h"
#include "issues/ValesStore.h"
#include "patterns/EstadoRegistro.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class BuscarEnVentanasTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        EscribeSetup(QStringLiteral("[TIPOSDOCUMENTOS]\nOT\nCD\n"));
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('REQ', 'Solicitante');"
            "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('REQ', 0, 'Frm039', 1, 1);"
            "INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('ana', 'USUARIO ANA', 'REQ');"
            "INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'BODEGA 01');"
            "INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES ('ana', 0, '01');"
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('D1', 'TALLER', 'CC'),"
            " ('ADM', 'ADMINISTRACION GENERAL', 'CC'), ('111', 'ALMACEN', 'CC');"
            "INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES ('A1', 'ITEM A1'),"
            " ('PAPEL-CT', 'PAPEL BOND CARTA 75 G'), ('ROD6205', 'RODAMIENTO 6205');"
            "INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('A1', '01'), ('PAPEL-CT', '01'),"
            " ('ROD6205', '01');"));
        // A voucher of ana's for ADM, its one line PAPEL-CT.
        ValesStore store(db());
        n_ = store.Crea(QStringLiteral("VS"), QStringLiteral("ana"), QDateTime::currentDateTime());
        db().ejecuta(QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, "
                                    "Cantidad) VALUES (?, 0, 'PAPEL-CT', '01', 2)"),
                     {n_});
        db().ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET Destino = 'ADM' WHERE NumeroDoc = ?"),
                     {n_});
    }
    void TearDown() override {
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }

    Vales* abre() {
        EntraComo(QStringLiteral("ana"));
        TransaccionVale = QStringLiteral("VS");
        return static_cast<Vales*>(AbreVales());
    }
    void muestra(Conductor& c) {
        c.escribe(QStringLiteral("MemVar_1"), QString::number(n_));
        c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    }
    // What is stored: the destination and the lines.
    QString guardado() {
        QString t =
            db().valor(QStringLiteral("SELECT Destino FROM MovimientoEncabezado WHERE NumeroDoc = ?"), {n_})
                .toString();
        Consulta rs =
            db().consulta(QStringLiteral("SELECT CodigoItem, Bodega, Cantidad FROM MovimientoDetalle "
                                         "WHERE NumeroDoc = ? ORDER BY IdxId"),
                          {n_});
        while (rs.next())
            t += QStringLiteral("|%1/%2/%3")
                     .arg(rs.texto(QStringLiteral("CodigoItem")), rs.texto(QStringLiteral("Bodega")))
                     .arg(rs.numero(QStringLiteral("Cantidad")));
        return t;
    }

    // F4 on `caja`; `haz` runs on the lookup once it is on screen (the
    // destination's waits, modal; the grid's does not), and it is closed after.
    static void busca(Conductor& c, const QString& caja, const std::function<void(BrowseCatalogo*)>& haz) {
        bool visto = false;
        QTimer espera;
        espera.setInterval(0);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto* b = Ventanas::cargada<BrowseCatalogo>();
            if (visto || !b || !b->isVisible()) return;
            visto = true;
            haz(b);
        });
        espera.start();
        c.enfoca(caja);
        c.tecla(caja, Qt::Key_F4);
        for (int i = 0; i < 100 && !visto; ++i) QApplication::processEvents();
        espera.stop();
        QApplication::processEvents();
        auto* b = Ventanas::cargada<BrowseCatalogo>();
        EXPECT_TRUE(visto);
        EXPECT_FALSE(b && b->isVisible());
    }

    qint64 n_ = 0;
};

struct Caja {
    const char* caja;
    const char* etiqueta;
    const char* valor;
    const char* nombre;
};

// Escape in the criterion box or on the list: the destination ADM and the
// item PAPEL-CT stay, with their names, though the lookup's key box held
// another row; "Salir" then asks nothing and the voucher stays as stored.
TEST_F(BuscarEnVentanasTest, EscapeDejaLaCajaYSuNombreComoEstaban) {
    const Caja cajas[] = {
        {"MemVar_3", "SubLabel3", "ADM", "ADMINISTRACION GENERAL"},
        {"MemVar_5(0)", "SubLabel5(0)", "PAPEL-CT", "PAPEL BOND CARTA 75 G"},
    };
    // The window may be gone once "Salida" has closed it.
    const QPointer<Vales> v = abre();
    Conductor c(v);
    muestra(c);
    const QString antes = guardado();
    ASSERT_EQ(antes, QStringLiteral("ADM|PAPEL-CT/01/2"));
    mensajes.limpia();
    for (const Caja& k : cajas) {
        const QString caja = QString::fromLatin1(k.caja);
        const QString etiqueta = QString::fromLatin1(k.etiqueta);
        ASSERT_EQ(c.texto(caja), QString::fromLatin1(k.valor));
        ASSERT_EQ(c.texto(etiqueta), QString::fromLatin1(k.nombre));
        for (const bool enLista : {false, true}) {
            SCOPED_TRACE(std::string(k.caja) +
                         (enLista ? ", Escape on the list" : ", Escape in the key box"));
            QString llave;
            busca(c, caja, [&](BrowseCatalogo* b) {
                QWidget* donde = b->ollave;
                if (enLista) {
                    // Another row highlighted than the one the key box shows.
                    if (QTreeWidgetItem* it = b->ListView1->topLevelItem(1)) b->ListView1->setCurrentItem(it);
                    donde = b->ListView1;
                }
                llave = b->ollave->text();
                donde->setFocus();
                QTest::keyClick(donde, Qt::Key_Escape);
            });
            EXPECT_FALSE(llave.isEmpty());
            EXPECT_NE(llave, QString::fromLatin1(k.valor));  // what used to be written back
            EXPECT_EQ(c.texto(caja), QString::fromLatin1(k.valor));
            EXPECT_EQ(c.texto(etiqueta), QString::fromLatin1(k.nombre));
            EXPECT_EQ(c.foco(), c.control(caja));
            // Leaving the box finds nothing to check.
            c.sale(caja);
            EXPECT_EQ(c.texto(caja), QString::fromLatin1(k.valor));
            EXPECT_EQ(c.texto(etiqueta), QString::fromLatin1(k.nombre));
        }
    }
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    c.pulsa(QStringLiteral("Salida"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(!v || !v->isVisible());
    EXPECT_EQ(guardado(), antes);
}

// Enter still takes the key box's row: the destination 111 and the item
// ROD6205, each with its name once its box is left; "Salir" then asks.
TEST_F(BuscarEnVentanasTest, EnterTomaLaFilaElegida) {
    const Caja elegidas[] = {
        {"MemVar_3", "SubLabel3", "111", "ALMACEN"},
        {"MemVar_5(0)", "SubLabel5(0)", "ROD6205", "RODAMIENTO 6205"},
    };
    // The window may be gone once "Salida" has closed it.
    const QPointer<Vales> v = abre();
    Conductor c(v);
    muestra(c);
    const QString antes = guardado();
    for (const Caja& k : elegidas) {
        SCOPED_TRACE(k.caja);
        const QString caja = QString::fromLatin1(k.caja);
        busca(c, caja, [&](BrowseCatalogo* b) {
            b->ollave->setFocus();
            b->ollave->setText(QString::fromLatin1(k.valor));
            QTest::keyClick(b->ollave, Qt::Key_Return);
        });
        EXPECT_EQ(c.texto(caja), QString::fromLatin1(k.valor));
        c.sale(caja);
        EXPECT_EQ(c.texto(QString::fromLatin1(k.etiqueta)), QString::fromLatin1(k.nombre));
    }
    mensajes.limpia();
    mensajes.responde(QMessageBox::No);
    c.pulsa(QStringLiteral("Salida"));
    EXPECT_TRUE(mensajes.contiene(kPreguntaCambios))
        << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(!v || !v->isVisible());
    EXPECT_EQ(guardado(), antes);
}

// A NUL pasted into a box whose code the voucher looks up (typing one puts
// nothing there) can match no stored code: each box answers as for a code not
// stored, with its own hint and no message, and the voucher stays as stored.
TEST_F(BuscarEnVentanasTest, UnNuloEnUnaCajaEsUnCodigoNoLocalizado) {
    // A stored line's item is fixed: the voucher's first row is left to type in.
    db().ejecuta(QStringLiteral("DELETE FROM MovimientoDetalle WHERE NumeroDoc = ?"), {n_});
    const struct {
        const char* caja;
        QString pegado;
        QString aviso;
    } casos[] = {
        {"MemVar_3", QStringLiteral("ADM") + QChar(0), textos::kRequiereRelacionado},    // destination
        {"MemVar_5(0)", QChar(0) + QStringLiteral("A1"), textos::kRequiereRelacionado},  // a row's item
        {"MemVar_11(0)", QStringLiteral("01") + QChar(0), textos::kBodegaNoExiste},      // its warehouse
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caja);
        mensajes.limpia();
        Vales* v = abre();
        Conductor c(v);
        muestra(c);
        const QString antes = guardado();
        const QString caja = QString::fromLatin1(k.caja);
        auto* e = c.control<QLineEdit>(caja);
        ASSERT_NE(e, nullptr);
        c.enfoca(caja);
        QGuiApplication::clipboard()->setText(k.pegado);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_EQ(e->text(), k.pegado);
        c.sale(caja);
        MsgC* aviso = AvisoDe(v);
        EXPECT_EQ(aviso && aviso->isVisible() ? aviso->MsgText->text() : QString(), k.aviso);
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(guardado(), antes);
        Ventanas::descargaTodas();
    }
}

}  // namespace
