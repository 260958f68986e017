// The transfer window as a storekeeper uses it: choosing the two warehouses,
// typing lines with their checks, saving and posting at the destination's
// weighted average cost, and what it refuses.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>

#include "AyudaTraslados.h"
#include "adjustments/TrasBodegas.h"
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

}  // namespace
