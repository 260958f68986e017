// The split of a destination over cost centres: the sum rule, the checks and
// the one-transaction save; deleting destinations and cost centres that are
// referred to.
#include <gtest/gtest.h>

#include "codetables/RepartoDestino.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;

namespace {

QList<LineaReparto> filas(std::initializer_list<std::pair<const char*, double>> l) {
    QList<LineaReparto> out;
    for (const auto& [cc, p] : l) out.append({QString::fromLatin1(cc), p});
    return out;
}

TEST(SumaReparto, ExactSumOfRowsWithACostCentre) {
    struct Caso {
        const char* que;
        QList<LineaReparto> filas;
        bool valida;
    };
    const Caso casos[] = {
        {"thirds with one decimal", filas({{"A", 33.3}, {"B", 33.3}, {"C", 33.4}}), true},
        {"halves rounding up to 100", filas({{"A", 50.4}, {"B", 50.4}}), false},
        {"eighths", filas({{"A", 12.5}, {"B", 12.5}, {"C", 75}}), true},
        {"halves that round down", filas({{"A", 50.5}, {"B", 49.5}}), true},
        {"one row of 100", filas({{"A", 100}}), true},
        {"short by a hundredth", filas({{"A", 60}, {"B", 39.99}}), false},
        {"within half a hundredth", filas({{"A", 60}, {"B", 39.996}}), true},
        {"a row without a cost centre is ignored", filas({{"A", 60}, {"", 10}, {"B", 40}}), true},
        {"nor does it make up the sum", filas({{"A", 60}, {"", 40}}), false},
        {"no cost centre at all: the split is removed", filas({{"", 0}, {"", 30}}), true},
        {"a cost centre at 0 percent", filas({{"A", 0}}), false},
    };
    for (const auto& c : casos) EXPECT_EQ(SumaRepartoCorrecta(c.filas), c.valida) << c.que;
}

class RepartoDestinoTest : public prueba::PruebaBD {
protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, Activo) VALUES ('VQ01', 'Volqueta', 'MQ', 1);"
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, Activo) VALUES ('ADM', 'Oficina', 'CC', 1);"
            "INSERT INTO CentroCosto_T (CentroCosto, Descripcion, Activo) VALUES ('C1', 'Mina', 1);"
            "INSERT INTO CentroCosto_T (CentroCosto, Descripcion, Activo) VALUES ('C2', 'Planta', 0);"
            "INSERT INTO CentroCosto_T (CentroCosto, Descripcion, Activo) VALUES ('C3', 'Taller', 1);"
            "INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, Porcentaje) VALUES ('VQ01', 0, 'C1', 20);"
            "INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, Porcentaje) VALUES ('VQ01', 1, 'C2', 30);"
            "INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, Porcentaje) VALUES ('VQ01', 2, 'C3', 50);"));
    }
    QStringList guardado(const QString& destino) {
        QStringList out;
        Consulta rs = db().consulta(QStringLiteral("SELECT IdxId, CentroCosto, Porcentaje FROM CentroDestino "
                                                   "WHERE Destino = ? ORDER BY IdxId"),
                                    {destino});
        while (rs.next())
            out << QStringLiteral("%1 %2 %3")
                       .arg(rs.entero(QStringLiteral("IdxId")))
                       .arg(rs.texto(QStringLiteral("CentroCosto")))
                       .arg(rs.numero(QStringLiteral("Porcentaje")));
        return out;
    }
    const QStringList antes = {QStringLiteral("0 C1 20"), QStringLiteral("1 C2 30"), QStringLiteral("2 C3 50")};
};

TEST_F(RepartoDestinoTest, ASaveReplacesTheRowsOfTheDestination) {
    // An inactive cost centre is accepted; the destination is found whatever
    // case it is typed in and stored under its own code.
    const auto r = GrabaReparto(db(), QStringLiteral("vq01"), filas({{"C3", 33.3}, {"c2", 33.3}, {"C1", 33.4}}));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(guardado(QStringLiteral("VQ01")),
              QStringList({QStringLiteral("0 C3 33.3"), QStringLiteral("1 c2 33.3"), QStringLiteral("2 C1 33.4")}));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT DISTINCT Destino FROM CentroDestino")).toString(),
              QStringLiteral("VQ01"));
    EXPECT_EQ(LeeReparto(db(), QStringLiteral("VQ01")).size(), 3);

    // Fewer rows: the rows beyond the last filled one are deleted.
    EXPECT_TRUE(GrabaReparto(db(), QStringLiteral("VQ01"), filas({{"C1", 100}, {"", 0}, {"", 0}})).ok());
    EXPECT_EQ(guardado(QStringLiteral("VQ01")), QStringList({QStringLiteral("0 C1 100")}));
    // No row left: the split is removed.
    EXPECT_TRUE(GrabaReparto(db(), QStringLiteral("VQ01"), filas({{"", 0}})).ok());
    EXPECT_TRUE(guardado(QStringLiteral("VQ01")).isEmpty());
}

TEST_F(RepartoDestinoTest, ARefusedSaveWritesNothing) {
    struct Caso {
        const char* que;
        const char* destino;
        QList<LineaReparto> filas;
        ResultadoReparto::Fallo fallo;
        int fila;
    };
    const Caso casos[] = {
        {"sum of 100.8", "VQ01", filas({{"C1", 50.4}, {"C3", 50.4}}), ResultadoReparto::Suma, -1},
        {"sum of 99", "VQ01", filas({{"C1", 50}, {"C3", 49}}), ResultadoReparto::Suma, -1},
        {"unknown cost centre", "VQ01", filas({{"C1", 50}, {"C9", 50}}), ResultadoReparto::CentroCosto, 1},
        {"unknown destination", "XX01", filas({{"C1", 100}}), ResultadoReparto::Destino, -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const auto r = GrabaReparto(db(), QString::fromLatin1(c.destino), c.filas);
        EXPECT_EQ(r.fallo, c.fallo);
        EXPECT_EQ(r.fila, c.fila);
        EXPECT_EQ(guardado(QStringLiteral("VQ01")), antes);
        EXPECT_TRUE(guardado(QStringLiteral("XX01")).isEmpty());
    }
}

TEST_F(RepartoDestinoTest, ADestinationGoesWithItsSplitUnlessDocumentsUseIt) {
    db().ejecuta(QStringLiteral("INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, Porcentaje) "
                                "VALUES ('ADM', 0, 'C1', 100)"));
    db().ejecuta(QStringLiteral("INSERT INTO MovimientoEncabezado (Transaccion, Destino) VALUES ('VS', 'VQ01')"));
    // Through the read-only name, as the split window deletes.
    EXPECT_THROW(db().ejecuta(QStringLiteral("DELETE FROM Destinos WHERE CodigoDestino = ?"), {QStringLiteral("VQ01")}),
                 DbError);
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM Destinos_T WHERE CodigoDestino = 'VQ01'")));
    EXPECT_EQ(guardado(QStringLiteral("VQ01")), antes);

    db().ejecuta(QStringLiteral("DELETE FROM Destinos WHERE CodigoDestino = ?"), {QStringLiteral("ADM")});
    EXPECT_FALSE(db().existe(QStringLiteral("SELECT 1 FROM Destinos_T WHERE CodigoDestino = 'ADM'")));
    EXPECT_TRUE(guardado(QStringLiteral("ADM")).isEmpty());
}

TEST_F(RepartoDestinoTest, ACostCentreInASplitIsNotDeleted) {
    EXPECT_THROW(db().ejecuta(QStringLiteral("DELETE FROM CentroCosto_T WHERE CentroCosto = 'C2'")), DbError);
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM CentroCosto_T WHERE CentroCosto = 'C2'")));
    db().ejecuta(QStringLiteral("INSERT INTO CentroCosto_T (CentroCosto, Descripcion) VALUES ('C4', 'Libre')"));
    EXPECT_EQ(db().ejecuta(QStringLiteral("DELETE FROM CentroCosto_T WHERE CentroCosto = 'C4'")), 1);
}

}  // namespace
