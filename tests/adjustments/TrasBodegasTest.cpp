// The transfer window as a storekeeper uses it: choosing the two warehouses,
// typing lines with their checks, saving and posting at the destination's
// weighted average cost, and what it refuses.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QTimer>

#include "AyudaTraslados.h"
#include "adjustments/TrasBodegas.h"
#include "compartidas/Anulaciones.h"
#include "patterns/EstadoRegistro.h"
#include "stock/Existencias.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class TrasBodegasTest : public PruebaTraslados {
  protected:
    void Bodegas(Conductor& c, const QString& origen, const QString& destino) {
        for (const auto& [lista, codigo] : {std::pair{"Combo1", origen}, std::pair{"Combo2", destino}}) {
            auto* l = c.control<QComboBox>(QString::fromLatin1(lista));
            int k = -1;
            for (int j = 0; j < l->count(); ++j)
                if (!codigo.isEmpty() && l->itemText(j).startsWith(codigo)) k = j;
            l->setCurrentIndex(k);
        }
    }
    void Fila(Conductor& c, int i, const QString& item, const QString& cantidad) {
        c.llena(F("MemVar_4", i), item);
        c.llena(F("MemVar_5", i), cantidad);
    }
    // Stored lines "IdxId:ITEM/CANTIDAD/VALOR/COSTO".
    QStringList Lineas(qint64 n) {
        QStringList r;
        Consulta rs = db().consulta(
            QStringLiteral("SELECT * FROM TrasBodegaDetalle WHERE NumeroDoc = ? ORDER BY IdxId"), {n});
        while (rs.next())
            r << QStringLiteral("%1:%2/%3/%4/%5")
                     .arg(rs.entero(QStringLiteral("IdxId")))
                     .arg(rs.texto(QStringLiteral("CodigoItem")))
                     .arg(rs.numero(QStringLiteral("Cantidad")))
                     .arg(rs.numero(QStringLiteral("Valor")))
                     .arg(rs.numero(QStringLiteral("ValorSegundaMoneda")));
        return r;
    }
    double Stock(const char* bodega, const QDateTime& f) {
        return ExistenciaFecha(QStringLiteral("A1"), QString::fromLatin1(bodega), f);
    }
};

// 5 of A1 from 02 (20 at 130) to 01 (10 at 100): the destination's cost
// becomes 110; origin and destination stock move from the transfer's date on,
// never before it nor while it was entered.
TEST_F(TrasBodegasTest, TypedSavedAndPosted) {
    TrasBodegas* v = Abre<TrasBodegas>();
    Conductor c(v);
    EXPECT_EQ(c.texto(QStringLiteral("Combo5")), "TODAS");
    const qint64 n = Nueva(c);
    ASSERT_GT(n, 0);
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: IN");
    Bodegas(c, QStringLiteral("02"), QStringLiteral("01"));
    c.llena(F("MemVar_4", 0), QStringLiteral("a1"));
    EXPECT_EQ(c.texto(F("SubLabel4", 0)), "ITEM A1");
    EXPECT_EQ(LeeNumero(c.texto(F("SubLabel6", 0))).value_or(-1), 20.0);
    EXPECT_EQ(LeeNumero(c.texto(F("MemVar_7", 0))).value_or(-1), 130.0);
    c.llena(F("MemVar_5", 0), QStringLiteral("5"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Lineas(n), QStringList({"0:A1/5/130/0"}));
    EXPECT_EQ(Columna(n, "BodegaOrigen", "TrasBodega").toString(), "02");
    EXPECT_EQ(Columna(n, "BodegaDestino", "TrasBodega").toString(), "01");
    const QDateTime ahora = QDateTime::currentDateTime().addSecs(1);
    EXPECT_EQ(Stock("02", ahora), 20.0);  // while IN

    ASSERT_TRUE(c.habilitado(QStringLiteral("SSCommand3")));
    c.pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Columna(n, "Estado", "TrasBodega").toString(), "AC");
    EXPECT_EQ(Lineas(n), QStringList({"0:A1/5/130/110"}));
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: AC");
    for (const char* b : {"Grabar", "Borrar", "SSCommand3"})
        EXPECT_FALSE(c.habilitado(QString::fromLatin1(b))) << b;
    const QDateTime fecha = leeFecha(Columna(n, "Fecha", "TrasBodega"));
    EXPECT_EQ(Stock("02", fecha.addSecs(1)), 15.0);
    EXPECT_EQ(Stock("01", fecha.addSecs(1)), 15.0);
    EXPECT_EQ(Stock("02", fecha.addSecs(-60)), 20.0);
    EXPECT_EQ(Stock("01", fecha.addSecs(-60)), 10.0);
}

// The pair of warehouses must be two different ones; a quantity above the
// origin's stock shown is a hint only.
TEST_F(TrasBodegasTest, WarehousePairAndStockHint) {
    struct Caso {
        const char* origen;
        const char* destino;
        const char* aviso;
    };
    const Caso casos[] = {
        {"01", "01", "La bodega de DESTINO debe ser Diferente a la de ORIGEN"},
        {"01", "", "Se requiere valor existente, en tabla relacionada"},
        {"", "01", "Se requiere valor existente, en tabla relacionada"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.origen) + "/" + k.destino);
        TrasBodegas* v = Abre<TrasBodegas>();
        Conductor c(v);
        const qint64 n = Nueva(c);
        Bodegas(c, QString::fromLatin1(k.origen), QString::fromLatin1(k.destino));
        c.pulsa(QStringLiteral("Grabar"));
        EXPECT_EQ(Aviso(v), QString::fromLatin1(k.aviso));
        EXPECT_TRUE(Columna(n, "BodegaOrigen", "TrasBodega").isNull());
        Ventanas::descargaTodas();
    }
    TrasBodegas* v = Abre<TrasBodegas>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    Bodegas(c, QStringLiteral("02"), QStringLiteral("01"));
    Fila(c, 0, QStringLiteral("A1"), QStringLiteral("21"));
    EXPECT_EQ(Aviso(v), "Este Item No Tiene Suficiente Cantidad , Vefirique");
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Lineas(n), QStringList({"0:A1/21/130/0"}));
}

// "Nuevo" offers the login's newest transfer while it is blank; an annulled
// newest one gets a new transfer.
TEST_F(TrasBodegasTest, NuevoRefusedOnlyForABlankEnteredTransfer) {
    TrasBodegas* v = Abre<TrasBodegas>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    c.pulsa(QStringLiteral("Grabar"));
    c.pulsa(QStringLiteral("oNuevo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")).toLongLong(), n);
    EXPECT_EQ(Aviso(v), "Utilice el Traslado que se encuentra en blanco pulse la tecla ENTER");
    db().ejecuta(QStringLiteral("UPDATE TrasBodega SET Estado = 'AN' WHERE NumeroDoc = ?"), {n});
    EXPECT_GT(Nueva(c), n);
}

// "Imprimir" in any state: the shown transfer into REPTRASLADO and through
// its template, with both warehouses and the state.
TEST_F(TrasBodegasTest, PrintsTheShownTransfer) {
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLReptrasladosBD.Rpt"), RutaReporte));
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("traslado.pdf"))};
    TrasBodegas* v = Abre<TrasBodegas>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    Bodegas(c, QStringLiteral("02"), QStringLiteral("01"));
    Fila(c, 0, QStringLiteral("A1"), QStringLiteral("2"));
    c.pulsa(QStringLiteral("Grabar"));
    ASSERT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM REPTRASLADO WHERE NumeroDoc = ?"), {n}).toInt(),
              1);
    const QString texto = salida.texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("BODEGA 02"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Estado IN"))) << texto.toStdString();
}

// The line's cost at the destination (10 of A1 at 100 in 01) for the
// quantity and value moved from 02: the worked example, a value moved into
// no stock, S + Q = 0 giving 0 without any box, and S + Q negative giving
// the formula's result.
TEST_F(TrasBodegasTest, DestinationCostByCase) {
    struct Caso {
        const char* cantidad;
        const char* valor;
        const char* linea;
    };
    const Caso casos[] = {
        {"5", "130", "0:A1/5/130/110"},
        {"-10", "130", "0:A1/-10/130/0"},
        {"-15", "60", "0:A1/-15/60/-20"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cantidad);
        TrasBodegas* v = Abre<TrasBodegas>();
        Conductor c(v);
        const qint64 n = Nueva(c);
        Bodegas(c, QStringLiteral("02"), QStringLiteral("01"));
        Fila(c, 0, QStringLiteral("A1"), QString::fromLatin1(k.cantidad));
        c.llena(F("MemVar_7", 0), QString::fromLatin1(k.valor));
        c.pulsa(QStringLiteral("Grabar"));
        mensajes.limpia();
        c.pulsa(QStringLiteral("SSCommand3"));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        EXPECT_EQ(Lineas(n), QStringList({QString::fromLatin1(k.linea)}));
        EXPECT_EQ(Columna(n, "Estado", "TrasBodega").toString(), "AC");
        // Back to the fixture's stock for the next case.
        ej(QStringLiteral("UPDATE TrasBodega SET Estado = 'AN' WHERE NumeroDoc = ?"), {n});
        Ventanas::descargaTodas();
    }
    // Into 02 from 01, where 02 has no B2: the line gets V.
    ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('B2', '02')"));
    TrasBodegas* v = Abre<TrasBodegas>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    Bodegas(c, QStringLiteral("01"), QStringLiteral("02"));
    Fila(c, 0, QStringLiteral("B2"), QStringLiteral("1"));
    c.llena(F("MemVar_7", 0), QStringLiteral("40"));
    c.pulsa(QStringLiteral("Grabar"));
    mensajes.limpia();
    c.pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(Lineas(n), QStringList({"0:B2/1/40/40"}));
}

// The posting costs at the destination stored with the transfer, whatever
// the list shows now; an annulled transfer moves no stock.
TEST_F(TrasBodegasTest, CostsAtTheStoredDestination) {
    TrasBodegas* v = Abre<TrasBodegas>();
    Conductor c(v);
    const qint64 anulado = Nueva(c);
    Bodegas(c, QStringLiteral("02"), QStringLiteral("01"));
    Fila(c, 0, QStringLiteral("A1"), QStringLiteral("5"));
    c.pulsa(QStringLiteral("Grabar"));
    QString codigo;
    QTimer::singleShot(0, [&codigo] {
        if (auto* w = Ventanas::cargada<Anulaciones>()) {
            codigo = Conductor(w, false).texto(QStringLiteral("MemVar_1"));
            w->close();
        }
    });
    c.pulsa(QStringLiteral("Borrar"));
    EXPECT_EQ(codigo, "TB");
    ASSERT_EQ(Columna(anulado, "Estado", "TrasBodega").toString(), "AN");
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: AN");
    const QDateTime ahora = QDateTime::currentDateTime().addSecs(1);
    EXPECT_EQ(Stock("01", ahora), 10.0);
    EXPECT_EQ(Stock("02", ahora), 20.0);

    const qint64 n = Nueva(c);
    Bodegas(c, QStringLiteral("02"), QStringLiteral("01"));
    Fila(c, 0, QStringLiteral("A1"), QStringLiteral("5"));
    c.llena(F("MemVar_7", 0), QStringLiteral("130"));
    c.pulsa(QStringLiteral("Grabar"));
    // The list changed on screen after the save: 02 would give 130.
    Bodegas(c, QStringLiteral("02"), QStringLiteral("02"));
    mensajes.limpia();
    c.pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Lineas(n), QStringList({"0:A1/5/130/110"}));
    EXPECT_EQ(Columna(n, "BodegaDestino", "TrasBodega").toString(), "01");
    EXPECT_EQ(c.texto(QStringLiteral("Combo2")).left(2), "01");  // shown again as stored
}

// The item checks as each field is left: not at the origin, not at the
// destination (the row keeps the origin's stock and value), deactivated
// (a hint only); an item typed twice sends the cursor to the first row.
TEST_F(TrasBodegasTest, ItemChecksByCase) {
    ej(QStringLiteral("UPDATE Catalogo SET Categoria = 1 WHERE CodigoItem = 'C3'"));
    ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('C3', '01')"));
    struct Caso {
        const char* item;
        const char* aviso;
        const char* descripcion;
        double existencia;
    };
    const Caso casos[] = {
        {"C3", "Este Item se Encuentra Desactivado, Vefirique con Almacen", "ITEM C3", 0},
        {"B2", "El Item No se Localizo en La Bodega Destino", "", 0},
    };
    TrasBodegas* v = Abre<TrasBodegas>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    Bodegas(c, QStringLiteral("02"), QStringLiteral("01"));
    c.llena(F("MemVar_4", 0), QStringLiteral("B2"));
    EXPECT_EQ(Aviso(v), "El Item No se Localizo en La Bodega Origen");
    EXPECT_EQ(c.foco(), c.control<QWidget>(F("MemVar_4", 0)));
    EXPECT_EQ(c.texto(F("SubLabel4", 0)), "");
    c.fija(F("MemVar_4", 0), QString());

    Bodegas(c, QStringLiteral("01"), QStringLiteral("02"));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.item);
        c.llena(F("MemVar_4", 0), QString::fromLatin1(k.item));
        EXPECT_EQ(Aviso(v), QString::fromLatin1(k.aviso));
        EXPECT_EQ(c.foco(), c.control<QWidget>(F("MemVar_4", 0)));
        EXPECT_EQ(c.texto(F("SubLabel4", 0)), QString::fromLatin1(k.descripcion));
        EXPECT_EQ(c.texto(F("MemVar_4", 0)), QString::fromLatin1(k.item));
        c.fija(F("MemVar_4", 0), QString());
    }
    // B2 is at the origin: its stock (−4) and cost were proposed.
    c.llena(F("MemVar_4", 0), QStringLiteral("B2"));
    EXPECT_EQ(LeeNumero(c.texto(F("SubLabel6", 0))).value_or(0), -4.0);
    c.llena(F("MemVar_5", 0), QStringLiteral("1"));
    EXPECT_EQ(Aviso(v), "Este Item No Tiene Suficiente Cantidad , Vefirique");
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Aviso(v), "El Item No se Localizo en La Bodega Destino");
    EXPECT_TRUE(Lineas(n).isEmpty());

    // The deactivated item is stored from the toolbar; a second C3 jumps.
    c.fija(F("MemVar_4", 0), QStringLiteral("C3"));
    c.llena(F("MemVar_4", 1), QStringLiteral("c3"));
    EXPECT_EQ(c.texto(F("MemVar_4", 1)), "");
    EXPECT_EQ(c.foco(), c.control<QWidget>(F("MemVar_4", 0)));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Lineas(n).size(), 1);
}

// A number no transfer has: the hint beside the number, and the window stays
// on the transfer it showed. The panels: the state and the creator only.
// Enter and Up go through the two lists, which take no typing.
TEST_F(TrasBodegasTest, NumberNotFoundPanelsAndKeys) {
    TrasBodegas* v = Abre<TrasBodegas>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    Bodegas(c, QStringLiteral("02"), QStringLiteral("01"));
    Fila(c, 0, QStringLiteral("A1"), QStringLiteral("1"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_TRUE(c.texto(QStringLiteral("Usuario")).startsWith(QStringLiteral("USUARIO: ana 2")))
        << c.texto(QStringLiteral("Usuario")).toStdString();
    EXPECT_FALSE(c.visible(QStringLiteral("Autorizo")));
    EXPECT_FALSE(c.visible(QStringLiteral("Entrega")));
    EXPECT_EQ(c.texto(QStringLiteral("Label_Combo1")), "Bodega Origen");
    EXPECT_EQ(c.texto(QStringLiteral("Label_Combo2")), "Bodega Destino");

    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("99999"));
    EXPECT_EQ(Aviso(v), "Numero de Traslado no Localizado, Vefirique");
    EXPECT_EQ(c.foco(), c.control<QWidget>(QStringLiteral("MemVar_1")));
    EXPECT_EQ(c.texto(F("MemVar_4", 0)), "A1");
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    // "Grabar" writes nothing while the number names no transfer: the
    // quantity typed is an edit of the transfer still shown, and the number
    // typed asks about it first (answered No).
    c.llena(F("MemVar_5", 0), QStringLiteral("3"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.textos(), QStringList{kPreguntaCambios});
    mensajes.limpia();
    EXPECT_EQ(Lineas(n), QStringList({"0:A1/1/130/0"}));
    // An empty number is not found either.
    AvisoDe(v)->close();
    c.llena(QStringLiteral("MemVar_1"), QString());
    EXPECT_EQ(Aviso(v), "Numero de Traslado no Localizado, Vefirique");
    EXPECT_EQ(c.texto(F("MemVar_4", 0)), "A1");
    c.fija(QStringLiteral("MemVar_1"), QString::number(n));

    RecorreTeclas(c, {
                         {"MemVar_31", Qt::Key_Escape, "MemVar_3"},
                         {"MemVar_31", Qt::Key_Up, "MemVar_1"},
                         {"MemVar_3", Qt::Key_Return, "Combo1"},
                         {"Combo1", Qt::Key_Down, "Combo2"},
                         {"Combo2", Qt::Key_Up, "Combo1"},
                         {"Combo1", Qt::Key_Up, "MemVar_3"},
                         {"Combo1", Qt::Key_Return, "Combo2"},
                         {"Combo2", Qt::Key_Return, "MemVar_4(0)"},
                     });
    c.tecla(QStringLiteral("Combo1"), Qt::Key_0);
    EXPECT_EQ(c.texto(QStringLiteral("Combo1")).left(2), "02");
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

// The number box left empty names no transfer: the hint, the focus back in
// the box and the transfer shown kept, whether one is shown or not and
// wherever the user goes, save to "Nuevo" from a window showing none, where
// the new number fills the box without a word.
TEST_F(TrasBodegasTest, EmptyNumberBoxByCase) {
    const QString noLocalizado = QStringLiteral("Numero de Traslado no Localizado, Vefirique");
    struct Caso {
        bool conTraslado;
        const char* hacia;  // the control the user clicks
        bool aviso;
    };
    const Caso casos[] = {
        {false, "MemVar_31", true},
        {false, "oNuevo", false},
        {true, "MemVar_31", true},
        {true, "oNuevo", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.conTraslado ? "shown, to " : "none, to ") + k.hacia);
        ej(QStringLiteral("DELETE FROM TrasBodegaDetalle"));
        ej(QStringLiteral("DELETE FROM TrasBodega"));
        qint64 n = 0;
        if (k.conTraslado) {
            ej(QStringLiteral("INSERT INTO TrasBodega (Fecha, Usuario, Estado, BodegaOrigen, BodegaDestino) "
                              "VALUES (?, 'ana', 'IN', '02', '01')"),
               {antes});
            n = db().valor(QStringLiteral("SELECT MAX(NumeroDoc) FROM TrasBodega")).toLongLong();
            ej(QStringLiteral("INSERT INTO TrasBodegaDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, Valor) "
                              "VALUES (?, 0, 'A1', 5, 130)"),
               {n});
        }
        TrasBodegas* v = Abre<TrasBodegas>();
        Conductor c(v);
        ASSERT_EQ(c.texto(QStringLiteral("MemVar_1")).toLongLong(), n);
        c.escribe(QStringLiteral("MemVar_1"), QString());
        const QString hacia = QString::fromLatin1(k.hacia);
        const bool aNuevo = hacia == QLatin1String("oNuevo");
        aNuevo ? c.clic(hacia) : c.enfoca(hacia);
        EXPECT_EQ(Aviso(v), k.aviso ? noLocalizado : QString());
        EXPECT_EQ(c.foco(), c.control<QWidget>(QStringLiteral("MemVar_1")));
        if (aNuevo) {
            EXPECT_GT(c.texto(QStringLiteral("MemVar_1")).toLongLong(), n);
        } else {
            EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString());
            EXPECT_EQ(c.texto(F("MemVar_4", 0)), k.conTraslado ? "A1" : "");
        }
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        Ventanas::descargaTodas();
    }
}

// A transfer stored with one warehouse at both ends, or with one end empty
// (written before the pair was checked), is not posted: the hint, and the
// transfer stays entered with nothing written.
TEST_F(TrasBodegasTest, PostingRefusesAStoredPairThatIsNotTwoWarehouses) {
    struct Caso {
        const char* origen;
        const char* destino;
        const char* aviso;
    };
    const Caso casos[] = {
        {"01", "01", "La bodega de DESTINO debe ser Diferente a la de ORIGEN"},
        {"02", "", "Se requiere valor existente, en tabla relacionada"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.origen) + "/" + k.destino);
        ej(QStringLiteral("INSERT INTO TrasBodega (Fecha, Usuario, Estado, BodegaOrigen, BodegaDestino) "
                          "VALUES (?, 'ana', 'IN', ?, ?)"),
           {antes.addDays(1), QString::fromLatin1(k.origen), QString::fromLatin1(k.destino)});
        const qint64 n = db().valor(QStringLiteral("SELECT MAX(NumeroDoc) FROM TrasBodega")).toLongLong();
        ej(QStringLiteral("INSERT INTO TrasBodegaDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, Valor) "
                          "VALUES (?, 0, 'A1', 5, 130)"),
           {n});
        TrasBodegas* v = Abre<TrasBodegas>();
        Conductor c(v);
        ASSERT_EQ(c.texto(QStringLiteral("MemVar_1")).toLongLong(), n);
        ASSERT_TRUE(c.habilitado(QStringLiteral("SSCommand3")));
        c.pulsa(QStringLiteral("SSCommand3"));
        EXPECT_EQ(Aviso(v), QString::fromLatin1(k.aviso));
        EXPECT_EQ(Columna(n, "Estado", "TrasBodega").toString(), "IN");
        EXPECT_EQ(Lineas(n), QStringList({"0:A1/5/130/0"}));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        Ventanas::descargaTodas();
    }
}

// A transfer dated before today: the stock of the origin and of the
// destination moves from that date on once it is posted, never before it
// and not while it is entered.
TEST_F(TrasBodegasTest, StockOfBothEndsByDate) {
    const QDateTime fecha = antes.addDays(1);
    TrasBodegas* v = Abre<TrasBodegas>();
    Conductor c(v);
    const qint64 n = Nueva(c);
    c.fija(QStringLiteral("MemVar_2"), fecha);
    Bodegas(c, QStringLiteral("02"), QStringLiteral("01"));
    Fila(c, 0, QStringLiteral("A1"), QStringLiteral("5"));
    c.pulsa(QStringLiteral("Grabar"));
    struct Momento {
        QDateTime cuando;
        double origen, destino;
    };
    const QDateTime ahora = QDateTime::currentDateTime().addSecs(1);
    const Momento entrado[] = {{fecha.addSecs(-60), 20, 10}, {fecha, 20, 10}, {ahora, 20, 10}};
    for (const Momento& m : entrado) {
        SCOPED_TRACE(m.cuando.toString().toStdString());
        EXPECT_EQ(Stock("02", m.cuando), m.origen);
        EXPECT_EQ(Stock("01", m.cuando), m.destino);
    }
    c.pulsa(QStringLiteral("SSCommand3"));
    ASSERT_EQ(Columna(n, "Estado", "TrasBodega").toString(), "AC");
    const Momento posteado[] = {{fecha.addSecs(-60), 20, 10}, {fecha, 15, 15}, {ahora, 15, 15}};
    for (const Momento& m : posteado) {
        SCOPED_TRACE(m.cuando.toString().toStdString());
        EXPECT_EQ(Stock("02", m.cuando), m.origen);
        EXPECT_EQ(Stock("01", m.cuando), m.destino);
    }
}

}  // namespace
