// The split of a destination over cost centres: the sum rule; deleting
// destinations and cost centres that are referred to.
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
