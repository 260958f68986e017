// The purchase-by-demand contract window as a buyer and an authoriser use it:
// a new contract, its header and lines with their checks, authorisation,
// delete, print, and the voucher that then draws on it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include "AyudaCompras.h"
#include "app/Menu.h"
#include "comun/Derechos.h"
#include "comun/MsgC.h"
#include "platform/Clave.h"
#include "purchasing/ComprasPorDemanda.h"
#include "stock/ContratoVale.h"

using namespace korva;
using namespace korva::prueba;

namespace {

QString F(const char* nombre, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i); }

const QString kNoLocalizado = QStringLiteral("Contrato de Compra no Localizado,Verifique");
const QString kSinProveedor = QStringLiteral("No se localizo el nit delProveedor, verifique");
const QString kReuso =
    QStringLiteral("Utilice el Consecutivo que se encuentra en blanco pulse la tecla ENTER");

class ComprasPorDemandaTest : public PruebaCompras {
  protected:
    void SetUp() override {
        PruebaCompras::SetUp();
        if (HasFatalFailure()) return;
        FijaAhora(ahora);
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'CENTRAL'), ('02', 'NORTE');"
            "INSERT INTO Catalogo (CodigoItem, Descripcion, Categoria) VALUES ('X9', 'VIEJO', 1);"
            "INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('A1', '01'), ('B2', '01'), ('B2', '02');"
            "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('COMP', 'Comprador'),"
            " ('NADA', 'Sin permisos');"
            "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES"
            " ('COMP', 0, 'ComprasPorDemanda', 1, 1);"
            "INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('luis', 'LUIS', 'COMP'),"
            " ('eva', 'EVA', 'NADA');"));
        store = std::make_unique<ContratosStore>(db());
    }
    void TearDown() override {
        Ventanas::descargaTodas();
        store.reset();
        PruebaCompras::TearDown();
    }

    ComprasPorDemanda* Abre(const QString& login = QStringLiteral("ana")) {
        EntraComo(login);
        return Ventanas::instancia<ComprasPorDemanda>();
    }
    // A stored contract of `usuario` with lines "ITEM/CANTIDAD/VALOR" at IdxId 0, 1, ...
    qint64 Contrato(const QStringList& lineas, int estado = 0,
                    const QString& usuario = QStringLiteral("ana")) {
        const qint64 n = store->Crea(usuario, ahora.addDays(-1));
        for (int i = 0; i < lineas.size(); ++i) {
            const QStringList p = lineas[i].split(QLatin1Char('/'));
            db().ejecuta(QStringLiteral("INSERT INTO ComprasPorDemandaDetalle (NumeroDoc, IdxId, CodigoItem, "
                                        "Cantidad, Valor) VALUES (?, ?, ?, ?, ?)"),
                         {n, i, p[0], p[1].toDouble(), p[2].toDouble()});
        }
        db().ejecuta(
            QStringLiteral("UPDATE ComprasPorDemanda SET Estado = ?, Bodega = '01' WHERE NumeroDoc = ?"),
            {estado, n});
        return n;
    }
    void Muestra(Conductor& c, qint64 n) {
        c.escribe(QStringLiteral("MemVar_1"), QString::number(n));
        c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    }
    // "Nuevo" and Enter: the new contract shown; its number.
    qint64 Nuevo(Conductor& c) {
        c.pulsa(QStringLiteral("oNuevo"));
        const qint64 n = c.texto(QStringLiteral("MemVar_1")).toLongLong();
        c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
        return n;
    }
    void Linea(Conductor& c, int i, const QString& item, const QString& cantidad, const QString& valor) {
        c.llena(F("MemVar_4", i), item);
        c.llena(F("MemVar_5", i), cantidad);
        c.llena(F("MemVar_7", i), valor);
    }
    QStringList Guardadas(qint64 n) {
        return Filas(db(),
                     QStringLiteral("SELECT IdxId, CodigoItem, Cantidad, Valor FROM ComprasPorDemandaDetalle "
                                    "WHERE NumeroDoc = ? ORDER BY IdxId"),
                     {n});
    }
    QVariant Columna(qint64 n, const char* columna) {
        return db().valor(QStringLiteral("SELECT %1 FROM ComprasPorDemanda WHERE NumeroDoc = ?")
                              .arg(QLatin1String(columna)),
                          {n});
    }
    void CierraAviso(QWidget* w) {
        if (MsgC* m = AvisoDe(w)) m->Timer1_Timer();
    }

    const QDateTime ahora{QDate(2024, 5, 2), QTime(8, 15, 30)};
    std::unique_ptr<ContratosStore> store;
};

// The value shows as money while it is not edited, and is edited and
// stored as the number it is; the supplier's name sits beside its box.
TEST_F(ComprasPorDemandaTest, ValueShowsAsMoneyAndReadsBackUnchanged) {
    const qint64 n = Contrato({QStringLiteral("A1/3/1.126"), QStringLiteral("B2/4/2500.5")});
    ComprasPorDemanda* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    EXPECT_EQ(c.texto(F("MemVar_7", 0)), "$1,13");
    EXPECT_EQ(c.texto(F("MemVar_7", 1)), "$2.500,50");
    // Saved untouched, the value keeps its decimals.
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Guardadas(n), (QStringList{"0:A1:3:1.126", "1:B2:4:2500.5"}));
    // Entering the box gives the plain number; leaving it, the money form.
    auto* caja = v->findChild<QLineEdit*>(F("MemVar_7", 1));
    ASSERT_NE(caja, nullptr);
    caja->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(caja->text(), "2500.5");
    c.llena(F("MemVar_7", 1), QStringLiteral("-7.25"));
    EXPECT_EQ(c.texto(F("MemVar_7", 1)), "($7,25)");
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Guardadas(n), (QStringList{"0:A1:3:1.126", "1:B2:4:-7.25"}));

    QWidget* caja8 = v->findChild<QWidget*>(QStringLiteral("MemVar_8"));
    QWidget* nombre = v->findChild<QWidget*>(QStringLiteral("SubLabel8"));
    ASSERT_TRUE(caja8 && nombre);
    EXPECT_EQ(nombre->parentWidget(), caja8->parentWidget());
    EXPECT_GT(nombre->geometry().left(), caja8->geometry().right());
    EXPECT_LT(std::abs(nombre->geometry().center().y() - caja8->geometry().center().y()), caja8->height());
}

// "Nuevo": the engine's number, four dates at the moment of creation, shown
// on Enter as entered and not authorised; a second "Nuevo" offers the blank one.
TEST_F(ComprasPorDemandaTest, NuevoMakesAnEnteredContract) {
    ComprasPorDemanda* v = Abre();
    Conductor c(v);
    // No contract yet: the fields as loaded.
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), "01 CENTRAL");
    EXPECT_TRUE(v->Option1->isChecked());
    EXPECT_EQ(c.texto(QStringLiteral("Combo5")), "TODAS");

    const qint64 n = Nuevo(c);
    ASSERT_GT(n, 0);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    for (const char* f : {"Fechacontrato", "FechaUsuario", "Fechainiciacion", "Fechafinalizacion"})
        EXPECT_EQ(leeFecha(Columna(n, f)), ahora) << f;
    for (const char* f : {"MemVar_2", "MemVar_10", "MemVar_11"})
        EXPECT_EQ(c.control<QDateTimeEdit>(QString::fromLatin1(f))->date(), ahora.date()) << f;
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO:  POR AUTORIZAR");
    EXPECT_EQ(c.texto(QStringLiteral("Autorizo")), "AUTORIZO:  ");
    EXPECT_TRUE(c.texto(QStringLiteral("Usuario")).startsWith(QStringLiteral("USUARIO: ana ")));
    EXPECT_TRUE(v->Option1->isChecked());
    EXPECT_EQ(v->Option1->text(), "Por Todo el Contrato");
    EXPECT_EQ(v->objectName(), "ComprasPorDemanda");
    EXPECT_EQ(v->windowTitle(), "Contrato Compras Por Demanda");
    EXPECT_EQ(v->statusBar()->objectName(), "Bar1");
    // The remark is stored empty, not missing.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM ComprasPorDemanda WHERE NumeroDoc = ?"
                                        " AND Observaciones IS NOT NULL AND Observaciones = ''"),
                         {n})
                  .toInt(),
              1);

    // "Nuevo" waits for the next "Grabar", also with the new contract shown
    // and after moving to another and back.
    EXPECT_FALSE(c.habilitado(QStringLiteral("oNuevo")));
    EXPECT_FALSE(c.pulsa(QStringLiteral("oNuevo")));
    c.pulsa(QStringLiteral("Top"));
    Muestra(c, n);
    EXPECT_FALSE(c.habilitado(QStringLiteral("oNuevo")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM ComprasPorDemanda")).toInt(), 1);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_TRUE(c.habilitado(QStringLiteral("oNuevo")));

    // The blank contract is offered before another is made.
    ASSERT_TRUE(c.pulsa(QStringLiteral("oNuevo")));
    EXPECT_EQ(AvisoVisible(v), kReuso);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(n));
    EXPECT_EQ(c.foco(), c.control<QWidget>(QStringLiteral("MemVar_1")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM ComprasPorDemanda")).toInt(), 1);
    CierraAviso(v);

    // With a line stored it is no longer blank: "Nuevo" makes another.
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("1"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Nuevo(c), n + 1);
}

// The header and the lines typed are stored; the supplier's name is shown,
// an unknown one said and saved as typed.
TEST_F(ComprasPorDemandaTest, SavesHeaderAndLines) {
    ComprasPorDemanda* v = Abre();
    Conductor c(v);
    const qint64 n = Nuevo(c);
    c.fija(QStringLiteral("MemVar_3"), QStringLiteral("02 NORTE"));
    c.llena(QStringLiteral("MemVar_8"), QStringLiteral("N9"));
    EXPECT_EQ(mensajes.ultimo(), kSinProveedor);
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel8")), "");
    mensajes.limpia();
    c.llena(QStringLiteral("MemVar_8"), QStringLiteral("N2"));
    EXPECT_EQ(mensajes.cuenta(), 0);
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel8")), "BETA SA");
    c.llena(QStringLiteral("MemVar_9"), QStringLiteral("INT-7"));
    c.fija(QStringLiteral("MemVar_10"), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    c.fija(QStringLiteral("MemVar_11"), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    c.fija(QStringLiteral("Option2"), true);
    c.llena(QStringLiteral("MemVar_12"), QStringLiteral("ASEO GENERAL"));
    Linea(c, 0, QStringLiteral("a1"), QStringLiteral("100"), QStringLiteral("2.500,5"));
    Linea(c, 1, QStringLiteral("B2"), QStringLiteral("4"), QStringLiteral("10"));
    EXPECT_EQ(c.texto(F("MemVar_4", 0)), "A1");
    EXPECT_EQ(c.texto(F("SubLabel4", 0)), "FILTRO");
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Guardadas(n), (QStringList{"0:A1:100:2500.5", "1:B2:4:10"}));
    EXPECT_EQ(Filas(db(),
                    QStringLiteral("SELECT Bodega, Proveedor, NumeroInterno, TipoDemanda, Observaciones, "
                                   "Estado FROM ComprasPorDemanda WHERE NumeroDoc = ?"),
                    {n}),
              QStringList{"02:N2:INT-7:1:ASEO GENERAL:0"});
    EXPECT_EQ(leeFecha(Columna(n, "Fechafinalizacion")).date(), QDate(2024, 12, 31));

    // Shown again from the table as stored.
    c.pulsa(QStringLiteral("Top"));
    Muestra(c, n);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), "02 NORTE");
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel8")), "BETA SA");
    EXPECT_TRUE(v->Option2->isChecked());
    EXPECT_EQ(c.texto(F("SubLabel4", 1)), "ACEITE");

    // An end before the start and an unknown supplier are kept as typed.
    c.llena(QStringLiteral("MemVar_8"), QStringLiteral("N9"));
    c.fija(QStringLiteral("MemVar_11"), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Columna(n, "Proveedor").toString(), "N9");
    EXPECT_EQ(leeFecha(Columna(n, "Fechafinalizacion")).date(), QDate(2024, 1, 1));
}

// Stored lines 0, 1 and 3: the line after the gap is not shown; a saved
// grid of fewer rows deletes the stored lines beyond it.
TEST_F(ComprasPorDemandaTest, ShowsLinesUpToTheFirstGap) {
    const qint64 n = Contrato({QStringLiteral("A1/1/1"), QStringLiteral("B2/2/2")});
    db().ejecuta(
        QStringLiteral("INSERT INTO ComprasPorDemandaDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, "
                       "Valor) VALUES (?, 3, 'C3', 3, 3)"),
        {n});
    ComprasPorDemanda* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    EXPECT_EQ(c.texto(F("MemVar_4", 0)), "A1");
    EXPECT_EQ(c.texto(F("MemVar_4", 1)), "B2");
    EXPECT_EQ(c.texto(F("MemVar_4", 2)), "");
    EXPECT_EQ(c.texto(F("MemVar_4", 3)), "");
    c.tecla(F("MemVar_4", 1), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Guardadas(n), QStringList{"0:A1:1:1"});
}

// An item stands once: typed again below, the cursor goes to the row above
// that holds it; typed above a row that holds it, it is refused there; a
// grid holding it twice is not saved.
TEST_F(ComprasPorDemandaTest, AnItemStandsOnce) {
    db().ejecuta(QStringLiteral(
        "INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Reemplaza) VALUES ('C3', 0, 'Q7', 1)"));
    ComprasPorDemanda* v = Abre();
    Conductor c(v);
    const qint64 n = Nuevo(c);
    c.llena(F("MemVar_4", 0), QStringLiteral("A1"));
    // Below a row that holds it: emptied, silently.
    c.llena(F("MemVar_4", 1), QStringLiteral("a1"));
    EXPECT_EQ(c.texto(F("MemVar_4", 1)), "");
    EXPECT_EQ(AvisoVisible(v), "");
    // An equivalent typed in lower case is its item, checked the same way.
    c.llena(F("MemVar_4", 1), QStringLiteral("C3"));
    c.llena(F("MemVar_4", 2), QStringLiteral("q7"));
    EXPECT_EQ(c.texto(F("MemVar_4", 2)), "");
    // A grid holding an item twice is not saved: refused at the second row.
    c.fija(F("MemVar_4", 2), QStringLiteral("c3"));
    for (int i : {0, 1, 2}) {
        c.fija(F("MemVar_5", i), QStringLiteral("1"));
        c.fija(F("MemVar_7", i), QStringLiteral("1"));
    }
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(AvisoVisible(v), kItemEnContrato);
    EXPECT_TRUE(Guardadas(n).isEmpty());
}

TEST_F(ComprasPorDemandaTest, ChecksTheItemOfALine) {
    db().ejecuta(QStringLiteral(
        "INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Reemplaza) VALUES ('C3', 0, 'Q7', 1)"));
    ComprasPorDemanda* v = Abre();
    Conductor c(v);
    Nuevo(c);
    c.llena(F("MemVar_4", 0), QStringLiteral("q7"));
    EXPECT_EQ(c.texto(F("MemVar_4", 0)), "C3");
    EXPECT_EQ(c.texto(F("SubLabel4", 0)), "PERNO");
    c.llena(F("MemVar_4", 1), QStringLiteral("ZZ"));
    EXPECT_EQ(AvisoVisible(v), textos::kRequiereRelacionado);
    EXPECT_EQ(c.texto(F("SubLabel4", 1)), "");
    EXPECT_EQ(c.foco(), c.control<QWidget>(F("MemVar_4", 1)));
    CierraAviso(v);
    c.fija(F("MemVar_4", 1), QString());
    // The item of a row with a quantity takes no typing until it is cleared.
    c.llena(F("MemVar_5", 0), QStringLiteral("3"));
    c.enfoca(F("MemVar_4", 0));
    EXPECT_TRUE(c.control<QLineEdit>(F("MemVar_4", 0))->isReadOnly());
    c.llena(F("MemVar_5", 0), QString());
    c.enfoca(F("MemVar_4", 0));
    EXPECT_FALSE(c.control<QLineEdit>(F("MemVar_4", 0))->isReadOnly());
    // A deactivated item is described and said.
    c.llena(F("MemVar_4", 3), QStringLiteral("X9"));
    EXPECT_EQ(AvisoVisible(v), textos::kItemDesactivado);
    EXPECT_EQ(c.texto(F("SubLabel4", 3)), "VIEJO");
}

// A filled row needs a quantity and a value, each a number.
TEST_F(ComprasPorDemandaTest, RefusesALineWithoutQuantityOrValue) {
    ComprasPorDemanda* v = Abre();
    Conductor c(v);
    const qint64 n = Nuevo(c);
    struct Caso {
        const char* cantidad;
        const char* valor;
        const char* campo;
    };
    const Caso casos[] = {
        {"", "5", "MemVar_5"}, {"5", "", "MemVar_7"}, {"5x", "5", "MemVar_5"}, {"5", "1,2,3", "MemVar_7"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.campo);
        c.fija(F("MemVar_4", 0), QStringLiteral("A1"));
        c.fija(F("MemVar_5", 0), QString::fromLatin1(k.cantidad));
        c.fija(F("MemVar_7", 0), QString::fromLatin1(k.valor));
        c.pulsa(QStringLiteral("Grabar"));
        EXPECT_EQ(AvisoVisible(v), textos::kValorNoValido);
        EXPECT_EQ(c.foco(), c.control<QWidget>(F(k.campo, 0)));
        EXPECT_TRUE(Guardadas(n).isEmpty());
        CierraAviso(v);
    }
}

// A holder of "PuedeActOCD" authorises (his own contract too): the stored
// values are shown again, the contract no longer saved or deleted.
TEST_F(ComprasPorDemandaTest, AuthorisesWithTheRight) {
    const qint64 n = Contrato({QStringLiteral("A1/100/2500")});
    ComprasPorDemanda* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    EXPECT_TRUE(c.visible(QStringLiteral("SSCommand3")));
    EXPECT_EQ(c.texto(QStringLiteral("SSCommand3")), "Autorizar Contrato");
    c.escribe(QStringLiteral("MemVar_9"), QStringLiteral("SIN GRABAR"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand3")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Columna(n, "Estado").toInt(), 1);
    EXPECT_EQ(Columna(n, "UsuarioAutoriza").toString(), "ana");
    EXPECT_EQ(leeFecha(Columna(n, "FechaAutoriza")), ahora);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_9")), "");
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO:  AUTORIZADO");
    EXPECT_EQ(c.texto(QStringLiteral("Autorizo")), "AUTORIZO: ana 2024/05/02 08:15");
    EXPECT_FALSE(c.visible(QStringLiteral("SSCommand3")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    c.fija(QStringLiteral("Combo5"), QStringLiteral("ACTUALIZADAS"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(n));
}

// Authorised elsewhere since it was shown: refused, the stored contract shown.
TEST_F(ComprasPorDemandaTest, AuthorisedElsewhereIsShownAgain) {
    const qint64 n = Contrato({QStringLiteral("A1/100/2500")});
    ComprasPorDemanda* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    db().ejecuta(QStringLiteral("UPDATE ComprasPorDemanda SET Estado = 1, UsuarioAutoriza = 'luis' WHERE "
                                "NumeroDoc = ?"),
                 {n});
    c.pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(Columna(n, "UsuarioAutoriza").toString(), "luis");
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO:  AUTORIZADO");
    EXPECT_FALSE(c.visible(QStringLiteral("SSCommand3")));
}

// Without "PuedeActOCD" the button never shows, and the authorisation asked
// anyway is refused where it runs.
TEST_F(ComprasPorDemandaTest, NoAuthorisationWithoutTheRight) {
    const qint64 n = Contrato({QStringLiteral("A1/100/2500")});
    ComprasPorDemanda* v = Abre(QStringLiteral("luis"));
    Conductor c(v);
    Muestra(c, n);
    EXPECT_FALSE(c.visible(QStringLiteral("SSCommand3")));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Grabar")));
    v->Autoriza();
    EXPECT_EQ(mensajes.ultimo(), QString::fromUtf8(kSinDerecho));
    EXPECT_EQ(Columna(n, "Estado").toInt(), 0);
}

// A profile without a row for the window's key gets the whole toolbar disabled.
TEST_F(ComprasPorDemandaTest, ProfileWithoutTheWindowKey) {
    const qint64 n = Contrato({QStringLiteral("A1/100/2500")});
    ComprasPorDemanda* v = Abre(QStringLiteral("eva"));
    Conductor c(v);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(n));
    for (const char* k : {"Grabar", "Borrar", "Top", "Proximo", "Imprimir"})
        EXPECT_FALSE(c.habilitado(QString::fromLatin1(k))) << k;
    c.escribe(QStringLiteral("MemVar_9"), QStringLiteral("X"));
    c.tecla(F("MemVar_7", 0), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Columna(n, "NumeroInterno").toString(), "");
}

TEST_F(ComprasPorDemandaTest, FindsAndNavigates) {
    const qint64 a = Contrato({QStringLiteral("A1/1/1")}, 1);
    const qint64 b = Contrato({QStringLiteral("B2/1/1")}, 0, QStringLiteral("luis"));
    ComprasPorDemanda* v = Abre();
    Conductor c(v);
    // The last contract, whoever made it.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(b));
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(b));
    c.pulsa(QStringLiteral("Previo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(a));
    EXPECT_EQ(c.texto(F("MemVar_4", 0)), "A1");
    c.pulsa(QStringLiteral("Previo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(a));
    // A number no contract has: said, and the window stays on what it shows.
    Muestra(c, b + 10);
    EXPECT_EQ(mensajes.ultimo(), kNoLocalizado);
    EXPECT_EQ(c.foco(), c.control<QWidget>(QStringLiteral("MemVar_1")));
    EXPECT_EQ(c.texto(F("MemVar_4", 0)), "A1");
    // The filter binds the navigation, not the find.
    c.fija(QStringLiteral("Combo5"), QStringLiteral("INGRESADAS"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(b));
    c.pulsa(QStringLiteral("Previo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(b));
    mensajes.limpia();
    Muestra(c, a);
    EXPECT_EQ(mensajes.cuenta(), 0);
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO:  AUTORIZADO");
}

// The number box left empty names no contract: the message and the focus
// back in the box, the contract shown kept, with or without one shown and
// wherever the user goes, save to "Nuevo" from a window showing none, where
// the new number fills the box without a word.
TEST_F(ComprasPorDemandaTest, EmptyNumberBoxByCase) {
    struct Caso {
        bool conContrato;
        const char* hacia;  // the control the user clicks
        bool mensaje;
    };
    const Caso casos[] = {
        {false, "MemVar_9", true},
        {false, "oNuevo", false},
        {true, "MemVar_9", true},
        {true, "oNuevo", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.conContrato ? "shown, to " : "none, to ") + k.hacia);
        db().ejecuta(QStringLiteral("DELETE FROM ComprasPorDemandaDetalle"));
        db().ejecuta(QStringLiteral("DELETE FROM ComprasPorDemanda"));
        const qint64 n = k.conContrato ? Contrato({QStringLiteral("A1/5/100")}) : 0;
        ComprasPorDemanda* v = Abre();
        Conductor c(v);
        ASSERT_EQ(c.texto(QStringLiteral("MemVar_1")).toLongLong(), n);
        mensajes.limpia();
        c.escribe(QStringLiteral("MemVar_1"), QString());
        const QString hacia = QString::fromLatin1(k.hacia);
        const bool aNuevo = hacia == QLatin1String("oNuevo");
        aNuevo ? c.clic(hacia) : c.enfoca(hacia);
        EXPECT_EQ(mensajes.textos(), k.mensaje ? QStringList{kNoLocalizado} : QStringList());
        EXPECT_FALSE(AvisoDe(v) && AvisoDe(v)->isVisible());  // a message box, no hint
        EXPECT_EQ(c.foco(), c.control<QWidget>(QStringLiteral("MemVar_1")));
        if (aNuevo) {
            EXPECT_GT(c.texto(QStringLiteral("MemVar_1")).toLongLong(), n);
        } else {
            EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString());
            EXPECT_EQ(c.texto(F("MemVar_4", 0)), k.conContrato ? "A1" : "");
        }
        Ventanas::descargaTodas();
    }
}

// "Borrar" of an entered contract: asked, then the contract and its lines
// are gone and the one before is shown.
TEST_F(ComprasPorDemandaTest, DeletesAnEnteredContract) {
    const qint64 a = Contrato({QStringLiteral("A1/1/1")});
    const qint64 b = Contrato({QStringLiteral("B2/1/1"), QStringLiteral("A1/2/2")});
    ComprasPorDemanda* v = Abre();
    Conductor c(v);
    Muestra(c, b);
    mensajes.responde(QMessageBox::No);
    c.pulsa(QStringLiteral("Borrar"));
    EXPECT_EQ(mensajes.ultimo(), textos::kPreguntaBorrado);
    EXPECT_EQ(Guardadas(b).size(), 2);
    c.pulsa(QStringLiteral("Borrar"));
    EXPECT_FALSE(Columna(b, "NumeroDoc").isValid());
    EXPECT_TRUE(Guardadas(b).isEmpty());
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(a));
    EXPECT_EQ(Guardadas(a), QStringList{"0:A1:1:1"});
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Anulaciones")).toInt(), 0);
}

// The equivalent codes of a line's item, per warehouse, and the choice of one.
TEST_F(ComprasPorDemandaTest, EquivalencesPopup) {
    db().ejecuta(QStringLiteral(
        "INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Reemplaza) VALUES ('A1', 0, 'B2', 0)"));
    ComprasPorDemanda* v = Abre();
    Conductor c(v);
    Nuevo(c);
    c.llena(F("MemVar_4", 0), QStringLiteral("A1"));
    QTest::mouseDClick(c.control<QWidget>(F("MemVar_4", 0)), Qt::LeftButton);
    QMenu* menu = v->findChild<QMenu*>(QStringLiteral("epop"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "Equivalencias");
    QStringList visibles;
    for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator()) visibles << a->text();
    ASSERT_EQ(visibles.size(), 3) << visibles.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(visibles[0], "Codigo            Bodega     Cantidad");
    EXPECT_TRUE(visibles[1].startsWith(QStringLiteral("B2             01"))) << visibles[1].toStdString();
    EXPECT_TRUE(visibles[2].startsWith(QStringLiteral("B2             02"))) << visibles[2].toStdString();
    menu->hide();
    QApplication::setActiveWindow(v);
    emit menu->triggered(menu->findChild<QAction*>(QStringLiteral("eq(2)")));
    EXPECT_EQ(c.texto(F("MemVar_4", 0)), "B2");
    EXPECT_EQ(c.texto(F("SubLabel4", 0)), "ACEITE");
    EXPECT_EQ(c.foco(), c.control<QWidget>(F("MemVar_5", 0)));
}

TEST_F(ComprasPorDemandaTest, PrintsTheShownContract) {
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLContratoCompra.Rpt"), RutaReporte));
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("contrato.pdf"))};
    const qint64 n = Contrato({QStringLiteral("A1/100/2500"), QStringLiteral("B2/4/10")});
    ComprasPorDemanda* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Filas(db(), QStringLiteral(
                              "SELECT CodigoItem, Cantidad, Valor, Total FROM IMPCONTRATO ORDER BY IdxId")),
              (QStringList{"A1:100:2500:250000", "B2:4:10:40"}));
    const QString texto = salida.texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("FILTRO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("250.040,00"))) << texto.toStdString();
}

// Made and authorised in the window, the contract is what a "CD" voucher
// draws on: the line's price, and its quantity as the ceiling.
TEST_F(ComprasPorDemandaTest, AVoucherDrawsOnTheAuthorisedContract) {
    ComprasPorDemanda* v = Abre();
    Conductor c(v);
    const qint64 n = Nuevo(c);
    c.fija(QStringLiteral("MemVar_10"), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    c.fija(QStringLiteral("MemVar_11"), QDateTime(QDate(2024, 5, 31), QTime(0, 0)));
    Linea(c, 0, QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("2500"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand3")));
    ASSERT_EQ(Columna(n, "Estado").toInt(), 1);

    const auto contrato = ContratoVale::De(db(), QStringLiteral("CD"), QString::number(n));
    ASSERT_TRUE(contrato);
    const auto linea = contrato->linea(QStringLiteral("A1"));
    ASSERT_TRUE(linea);
    EXPECT_EQ(linea->valor, 2500.0);
    EXPECT_EQ(linea->cantidad, 100.0);
    EXPECT_FALSE(contrato->linea(QStringLiteral("B2")));
    // 80 drawn by a posted voucher this month: 20 remain under the ceiling.
    db().ejecuta(
        QStringLiteral("INSERT INTO MovimientoEncabezado (NumeroDoc, Transaccion, Estado, FechaProceso, "
                       "FechaEntrega, Usuario, TipoDocumento, DocumentoDos) VALUES (900, 'VS', 'AC', ?, ?, "
                       "'ana', 'CD', ?)"),
        {ahora, ahora, QString::number(n)});
    db().ejecuta(
        QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad, "
                       "CanDespachada, Valor) VALUES (900, 0, 'A1', '01', 80, 80, 2500)"));
    const double drawn = contrato->consumido(QStringLiteral("A1"), 0, ContratoVale::EstadosVigentes());
    EXPECT_EQ(drawn, 80.0);
    EXPECT_LE(drawn + 20, linea->cantidad);
    EXPECT_GT(drawn + 21, linea->cantidad);
}

// The main menu's "Contratos Compras Por Demanda" opens the window modeless,
// whatever the profile holds: the item asks no permission.
TEST_F(ComprasPorDemandaTest, TheMenuItemOpensTheWindow) {
    db().ejecuta(QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion, Password, Perfil) VALUES "
                                "('rosa', 'Rosa', ?, 'NADA')"),
                 {hashClave(QStringLiteral("clave"))});
    Conductor m(Ventanas::instancia<Menu>());
    m.escribe(QStringLiteral("oUsuario"), QStringLiteral("rosa"));
    m.tecla(QStringLiteral("oUsuario"), Qt::Key_Return);
    m.escribe(QStringLiteral("oClave"), QStringLiteral("clave"));
    m.tecla(QStringLiteral("oClave"), Qt::Key_Return);
    ASSERT_TRUE(m.habilitado(QStringLiteral("ocp")));
    ASSERT_TRUE(m.pulsa(QStringLiteral("ocp")));
    auto* w = Ventanas::cargada<ComprasPorDemanda>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
}

}  // namespace
