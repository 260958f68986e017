// Two workstations saving one owner's lines, or one saving the lines while the
// other deletes their header, step by step in both orders: the first to start
// decides, the second sees what the first left. Lines another workstation
// added and has not committed yet are never overwritten, and no line is left
// without its header. The cost-centre split of a destination is the case: its
// header writes no column of its own.
#include <gtest/gtest.h>

#include "patterns/LineasTabla.h"
#include "patterns/RegistroTabla.h"
#include "support/BaseDatosPrueba.h"
#include "support/Concurrencia.h"

using namespace korva;
using namespace korva::prueba;

namespace {

const QString kDestino = QStringLiteral("D1");
const QString kCambiado = RegistroCambiado(false).texto;
const QString kBorrado = RegistroCambiado(true).texto;

// The split store as the line-grid window builds it.
LineasTabla Reparto(Db& d) {
    LineasTabla l(d, QStringLiteral("CentroDestino"), {QStringLiteral("Destino")},
                  {QStringLiteral("CentroCosto"), QStringLiteral("Porcentaje")});
    l.limita(20);
    l.encabezado(QStringLiteral("Destinos"), {QStringLiteral("CodigoDestino")});
    return l;
}

class LineasConcurrentesTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        for (const char* c : {"C0", "CA", "CB"})
            db().ejecuta(QStringLiteral("INSERT INTO CentroCosto_T (CentroCosto, Descripcion) VALUES (?, ?)"),
                         {QString::fromLatin1(c), QStringLiteral("Centro")});
    }

    // The destination with one line, as both workstations show it.
    void Prepara() {
        db().ejecuta(QStringLiteral("DELETE FROM CentroDestino"));
        db().ejecuta(QStringLiteral("DELETE FROM Destinos_T"));
        db().ejecuta(
            QStringLiteral("INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES (?, ?, 'CC')"),
            {kDestino, QStringLiteral("Planta")});
        Reparto(db()).guarda({kDestino}, Mostradas());
    }
    static Lineas Mostradas() { return {{QStringLiteral("C0"), 60.0}}; }

    QStringList Centros() {
        QStringList l;
        Consulta rs = db().consulta(
            QStringLiteral("SELECT CentroCosto FROM CentroDestino WHERE Destino = ? ORDER BY IdxId"),
            {kDestino});
        while (rs.next()) l << rs.texto(QStringLiteral("CentroCosto"));
        return l;
    }
    int Huerfanas() {
        return db()
            .valor(QStringLiteral("SELECT COUNT(*) FROM CentroDestino WHERE Destino NOT IN "
                                  "(SELECT CodigoDestino FROM Destinos_T)"))
            .toInt();
    }
};

Lado AgregaLinea(const QString& nombre, const QString& centro) {
    return {nombre, [centro](Db& d) {
                Reparto(d).guarda({kDestino}, {{QStringLiteral("C0"), 60.0}, {centro, 40.0}},
                                  Lineas{{QStringLiteral("C0"), 60.0}});
            }};
}

TEST_F(LineasConcurrentesTest, TwoSavesOfOneSplitNeverOverwriteEachOther) {
    Concurrencia c(2, db());
    DosOrdenes(
        c, AgregaLinea(QStringLiteral("adds CA"), QStringLiteral("CA")),
        AgregaLinea(QStringLiteral("adds CB"), QStringLiteral("CB")), Aislamiento::LecturaConfirmada,
        [&] { Prepara(); },
        [&](const Orden& o) {
            // The first keeps what it wrote; the second is told the lines
            // changed since it showed them, and writes nothing.
            const QString primero = o.aPrimero ? QStringLiteral("CA") : QStringLiteral("CB");
            EXPECT_EQ(Centros(), (QStringList{QStringLiteral("C0"), primero}));
            EXPECT_EQ(o.aPrimero ? o.errorA : o.errorB, QString());
            EXPECT_EQ(o.aPrimero ? o.errorB : o.errorA, kCambiado);
        });
}

TEST_F(LineasConcurrentesTest, ASplitSavedWhileItsDestinationIsDeletedLeavesNoOrphanLine) {
    Concurrencia c(2, db());
    const Lado borra{QStringLiteral("deletes the destination"), [](Db& d) {
                         d.ejecuta(QStringLiteral("DELETE FROM Destinos_T WHERE CodigoDestino = ?"),
                                   {kDestino});
                     }};
    DosOrdenes(
        c, AgregaLinea(QStringLiteral("adds CA"), QStringLiteral("CA")), borra,
        Aislamiento::LecturaConfirmada, [&] { Prepara(); },
        [&](const Orden& o) {
            EXPECT_EQ(Huerfanas(), 0);
            EXPECT_EQ(Centros(), QStringList());
            EXPECT_EQ(o.errorB, QString());
            // The save that comes second finds its header gone.
            EXPECT_EQ(o.errorA, o.aPrimero ? QString() : kBorrado);
        });
}

TEST_F(LineasConcurrentesTest, ALineWrittenDirectlyHoldsItsHeaderUntilItCommits) {
    // Any writer of a split line, not only the window: the delete that comes
    // second takes the line along.
    Concurrencia c(2, db());
    const Lado escribe{QStringLiteral("writes a line"), [](Db& d) {
                           d.ejecuta(QStringLiteral("INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, "
                                                    "Porcentaje) VALUES (?, 1, 'CA', 40)"),
                                     {kDestino});
                       }};
    const Lado borra{QStringLiteral("deletes the destination"), [](Db& d) {
                         d.ejecuta(QStringLiteral("DELETE FROM Destinos_T WHERE CodigoDestino = ?"),
                                   {kDestino});
                     }};
    DosOrdenes(
        c, escribe, borra, Aislamiento::LecturaConfirmada, [&] { Prepara(); },
        [&](const Orden& o) {
            EXPECT_EQ(o.errorA, QString());
            EXPECT_EQ(o.errorB, QString());
            // A delete first: the line names a code without a row, as a typed
            // code may; the window's save refuses that case itself (above).
            if (o.aPrimero) {
                EXPECT_EQ(Huerfanas(), 0);
            }
        });
}

}  // namespace
