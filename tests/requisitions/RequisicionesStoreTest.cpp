// The requisition's store without any window: creation, the save that
// writes only what the requester owns on lines still "IN", the annulment
// and the export's state change.
#include <gtest/gtest.h>

#include "patterns/RegistroTabla.h"
#include "requisitions/RequisicionesStore.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

using S = RequisicionesStore;

// Each test gets a RequisicionesStore on the test database and three catalogue items, A1, B2 and
// C3, which every line written below refers to.
class RequisicionesStoreTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // After a fatal failure in the base setup, stop here so that no store is built and no rows
        // are inserted.
        if (HasFatalFailure()) return;
        store = std::make_unique<RequisicionesStore>(db());
        for (const char* i : {"A1", "B2", "C3"})
            db().ejecuta(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES (?, ?)"),
                         {QString::fromLatin1(i), QStringLiteral("ITEM ") + QString::fromLatin1(i)});
    }
    void TearDown() override {
        // The store is released before the base teardown, while the database it was built on still
        // exists.
        store.reset();
        PruebaBD::TearDown();
    }
    // Creates a requisition for "ana" with priority text "2 NORMAL", type NACIONAL and authoriser
    // "jefe", and returns its number.
    qint64 Nueva() {
        return store->Crea(QStringLiteral("ana"), QDateTime::currentDateTime(), QStringLiteral("2 NORMAL"),
                           QStringLiteral("NACIONAL"), QStringLiteral("jefe"));
    }
    // A grid line of eight values: item code, quantity and observation, with the other five left
    // null. The third value is the one read back later as the line's Observaciones.
    static QVariantList Fila(const char* item, double cantidad, const QString& obs = {}) {
        return {QString::fromLatin1(item),
                cantidad,
                obs,
                QVariant(),
                QVariant(),
                QVariant(),
                QVariant(),
                QVariant()};
    }
    // Reads the requisition just before saving, so what counts as shown matches the stored rows
    // and the store's change check passes. The header gets the given observation and destination
    // "D1".
    void Guarda(qint64 n, const Lineas& lineas, const QString& obs = QStringLiteral("x")) {
        store->guarda(*store->lee(n),
                      {{QStringLiteral("Observaciones"), obs}, {QStringLiteral("Destino"), "D1"}}, lineas);
    }
    // The text is trimmed, so surrounding spaces in a stored value do not affect the comparisons.
    QString Col(const QString& sql, const QVariantList& v) { return db().valor(sql, v).toString().trimmed(); }
    // The lines as "ITEM:STATE" in IdxId order, for example {"A1:IN", "B2:IN"}.
    QStringList Estados(qint64 n) {
        QStringList e;
        Consulta rs = db().consulta(
            QStringLiteral("SELECT IdxId, CodigoItem, Estado FROM RequisicionesDetalle WHERE NumeroDoc = ? "
                           "ORDER BY IdxId"),
            {n});
        while (rs.next())
            e << rs.texto(QStringLiteral("CodigoItem")).trimmed() + QLatin1Char(':') +
                     rs.texto(QStringLiteral("Estado")).trimmed();
        return e;
    }
    std::unique_ptr<RequisicionesStore> store;
};

// Creation keeps the number at the start of the priority text, clears the time of the process date
// to midnight and starts in "IN". EnBlanco then finds ana's blank requisition and finds nothing
// for "luis".
TEST_F(RequisicionesStoreTest, CreaConNumeroPrioridadYFechaSinHora) {
    const qint64 n = Nueva();
    EXPECT_GT(n, 0);
    const auto d = store->lee(n);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->estado(), "IN");
    EXPECT_EQ(d->encabezado.value(QStringLiteral("Prioridad")).toInt(), 2);
    EXPECT_EQ(d->encabezado.value(QStringLiteral("Nacional")).toString().trimmed(), "NACIONAL");
    EXPECT_EQ(d->encabezado.value(QStringLiteral("Autorizador")).toString().trimmed(), "jefe");
    const QDateTime f = leeFecha(d->encabezado.value(QStringLiteral("FechaProceso")));
    EXPECT_EQ(f.date(), QDate::currentDate());
    EXPECT_EQ(f.time(), QTime(0, 0));
    EXPECT_EQ(store->EnBlanco(QStringLiteral("ana")), n);
    EXPECT_FALSE(store->EnBlanco(QStringLiteral("luis")));
}

TEST_F(RequisicionesStoreTest, ValorDePrioridad) {
    // The priority value is the leading number of the text. "3 URGENTE" gives 3, " 1" gives 1
    // despite the space, and "" or "ALTA" give 0.
    const QList<QPair<QString, int>> casos = {{"2", 2}, {"3 URGENTE", 3}, {"", 0}, {"ALTA", 0}, {" 1", 1}};
    for (const auto& [texto, valor] : casos)
        EXPECT_EQ(S::ValorPrioridad(texto), valor) << texto.toStdString();
}

// Saved lines start in "IN". A later save replaces the lines by position, so a single C3 line
// takes IdxId 0 and the earlier second line is removed.
TEST_F(RequisicionesStoreTest, GuardaLineasNuevasEnINYLasBorraPorPosicion) {
    const qint64 n = Nueva();
    Guarda(n, {Fila("A1", 5), Fila("B2", 2.5, QStringLiteral("urgente"))});
    EXPECT_EQ(Estados(n), (QStringList{"A1:IN", "B2:IN"}));
    EXPECT_EQ(
        Col(QStringLiteral("SELECT Observaciones FROM RequisicionesDetalle WHERE NumeroDoc=? AND IdxId=1"),
            {n}),
        "urgente");
    EXPECT_EQ(Col(QStringLiteral("SELECT Destino FROM Requisiciones WHERE NumeroDoc=?"), {n}), "D1");
    Guarda(n, {Fila("C3", 1)});
    EXPECT_EQ(Estados(n), (QStringList{"C3:IN"}));
}

TEST_F(RequisicionesStoreTest, NoEscribeProveedorValorNiEstadoDeLineasAjenas) {
    const qint64 n = Nueva();
    Guarda(n, {Fila("A1", 5), Fila("B2", 2)});
    // Placement accepted line 1 after the window read the requisition.
    const DocumentoMostrado visto = *store->lee(n);
    db().ejecuta(QStringLiteral("UPDATE Requisiciones SET Estado='AU' WHERE NumeroDoc=?"), {n});
    db().ejecuta(QStringLiteral("UPDATE RequisicionesDetalle SET Estado='AU' WHERE NumeroDoc=?"), {n});
    const DocumentoMostrado au = *store->lee(n);
    db().ejecuta(
        QStringLiteral("UPDATE RequisicionesDetalle SET Estado='CO', Proveedor='900', Valor=1234567.891 "
                       "WHERE NumeroDoc=? AND IdxId=1"),
        {n});
    // A save on what was shown before is refused whole.
    EXPECT_THROW(
        store->guarda(visto, {{QStringLiteral("Observaciones"), "y"}}, {Fila("A1", 7), Fila("B2", 9)}),
        RegistroCambiado);
    // Shown authorised, its lines are not written at all: the placement stays.
    EXPECT_NO_THROW(
        store->guarda(au, {{QStringLiteral("Observaciones"), "y"}}, {Fila("A1", 7), Fila("B2", 9)}));
    // Shown as it stands now, the header saves and the owned lines are left alone.
    store->guarda(*store->lee(n), {{QStringLiteral("Observaciones"), "z"}}, {Fila("A1", 7), Fila("B2", 9)});
    EXPECT_EQ(Estados(n), (QStringList{"A1:AU", "B2:CO"}));
    EXPECT_EQ(
        Col(QStringLiteral("SELECT Proveedor FROM RequisicionesDetalle WHERE NumeroDoc=? AND IdxId=1"), {n}),
        "900");
    EXPECT_NEAR(
        db().valor(QStringLiteral("SELECT Valor FROM RequisicionesDetalle WHERE NumeroDoc=? AND IdxId=1"),
                   {n})
            .toDouble(),
        1234567.891, 1e-6);
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT Cantidad FROM RequisicionesDetalle WHERE NumeroDoc=? AND IdxId=1"),
                   {n})
            .toDouble(),
        2);
    EXPECT_EQ(Col(QStringLiteral("SELECT Observaciones FROM Requisiciones WHERE NumeroDoc=?"), {n}), "z");
}

TEST_F(RequisicionesStoreTest, LineaQueSalioDeINRechazaElGuardadoSinEscribirNada) {
    const qint64 n = Nueva();
    Guarda(n, {Fila("A1", 5), Fila("B2", 2)});
    const DocumentoMostrado visto = *store->lee(n);
    db().ejecuta(QStringLiteral("UPDATE RequisicionesDetalle SET Estado='AU' WHERE NumeroDoc=? AND IdxId=1"),
                 {n});
    EXPECT_THROW(
        store->guarda(visto, {{QStringLiteral("Observaciones"), "nuevo"}}, {Fila("A1", 8), Fila("B2", 9)}),
        RegistroCambiado);
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT Cantidad FROM RequisicionesDetalle WHERE NumeroDoc=? AND IdxId=0"),
                   {n})
            .toDouble(),
        5);
    EXPECT_EQ(Col(QStringLiteral("SELECT Observaciones FROM Requisiciones WHERE NumeroDoc=?"), {n}), "x");
    // A line not "IN" cannot be removed or replaced by the window either.
    const DocumentoMostrado ahora = *store->lee(n);
    EXPECT_THROW(store->guarda(ahora, {}, {Fila("A1", 8)}), RegistroCambiado);
    // Replacing the locked line at position 1 with C3 is refused just as dropping it is.
    EXPECT_THROW(store->guarda(ahora, {}, {Fila("A1", 8), Fila("C3", 1)}), RegistroCambiado);
    EXPECT_EQ(Estados(n), (QStringList{"A1:IN", "B2:AU"}));
}

// Annulment from "AC" marks the header and every line "AN". A second annulment, or any save on an
// annulled requisition, is refused.
TEST_F(RequisicionesStoreTest, AnulaEncabezadoYTodasLasLineas) {
    const qint64 n = Nueva();
    Guarda(n, {Fila("A1", 5), Fila("B2", 2)});
    db().ejecuta(QStringLiteral("UPDATE Requisiciones SET Estado='AC' WHERE NumeroDoc=?"), {n});
    store->anula(*store->lee(n));
    EXPECT_EQ(store->lee(n)->estado(), "AN");
    EXPECT_EQ(Estados(n), (QStringList{"A1:AN", "B2:AN"}));
    EXPECT_THROW(store->anula(*store->lee(n)), RegistroCambiado);
    EXPECT_THROW(store->guarda(*store->lee(n), {}, {Fila("A1", 5), Fila("B2", 2)}), RegistroCambiado);
}

// The export moves the header and its "AU" line to "AC" and leaves the "AN" line as it was.
// Repeating it with the older read "d" is refused because the state has changed since.
TEST_F(RequisicionesStoreTest, ExportadaPasaAACSalvoLineasAnuladas) {
    const qint64 n = Nueva();
    Guarda(n, {Fila("A1", 5), Fila("B2", 2)});
    db().ejecuta(QStringLiteral("UPDATE Requisiciones SET Estado='AU' WHERE NumeroDoc=?"), {n});
    db().ejecuta(QStringLiteral("UPDATE RequisicionesDetalle SET Estado='AU' WHERE NumeroDoc=? AND IdxId=0"),
                 {n});
    db().ejecuta(QStringLiteral("UPDATE RequisicionesDetalle SET Estado='AN' WHERE NumeroDoc=? AND IdxId=1"),
                 {n});
    const DocumentoMostrado d = *store->lee(n);
    store->MarcaExportada(d);
    EXPECT_EQ(store->lee(n)->estado(), "AC");
    EXPECT_EQ(Estados(n), (QStringList{"A1:AC", "B2:AN"}));
    EXPECT_THROW(store->MarcaExportada(d), RegistroCambiado);
}

}  // namespace
