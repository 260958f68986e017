// The maintenance system's database file: seeks, ordered walks, deletes,
// opening failures, and the file the parameters row names.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Mantenimiento.h"
#include "comun/Estado.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;

namespace {

// A small maintenance file: two machines, work orders of M-01 (one closed),
// a material list of order 10 with one item twice, two material lists.
class MantenimientoTest : public ::testing::Test {
  protected:
    // Each test gets a new maintenance file in its own temporary folder, created by crea and then
    // opened, with the rows the class comment describes.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ruta = dir.filePath(QStringLiteral("Mantenimiento.db"));
        BaseMantenimiento::crea(ruta);
        m = std::make_unique<BaseMantenimiento>(ruta);
        m->db().ejecutaScript(QStringLiteral(
            "INSERT INTO Maquinas (CoidigoMaquina, Descripcion, CodigoClase, Estado) VALUES "
            "('M-02', 'Cargador', 'CG', 'U'), ('M-01', 'Volqueta 1', 'VQ', 'U');"
            "INSERT INTO OT (NumeroOT, Maquina, Descripcion, FechaCierre) VALUES "
            "(12, 'M-01', 'Frenos', NULL), (10, 'M-01', 'Motor', NULL), "
            "(11, 'M-01', 'Llantas', '2026-01-05 00:00:00'), (13, 'M-02', 'Aceite', NULL);"
            "INSERT INTO MaterialesOT (NumeroOT, CodigoItem, Cantidad) VALUES "
            "(10, 'FILTRO', 1), (10, 'ACEITE', 4), (10, 'FILTRO', 2), (12, 'FILTRO', 1);"
            "INSERT INTO Lista (CodigoLista, Descripcion) VALUES ('L002', 'Frenos'), ('L001', 'Motor');"
            "INSERT INTO Listadetalle (CodigoLista, CodigoItem, Cantidad) VALUES "
            "('L002', 'BANDA', 4), ('L001', 'FILTRO', 1), ('L001', 'ACEITE', 5);"));
    }

    // The result is taken by value and read to its end.
    QStringList items(Consulta rs) {
        QStringList out;
        while (rs.next()) out << rs.texto(QStringLiteral("CodigoItem"));
        return out;
    }

    QTemporaryDir dir;
    QString ruta;
    std::unique_ptr<BaseMantenimiento> m;
};

TEST_F(MantenimientoTest, SeekFindsOneRowByItsIndexWithoutRegardToCase) {
    Consulta fila;
    // busca reports whether the seek found a row; the lower-case key still finds M-01.
    ASSERT_TRUE(
        m->busca(fila, QStringLiteral("Maquinas"), QStringLiteral("PrimaryKey"), {QStringLiteral("m-01")}));
    // A found row must still be reached with next before its fields are read.
    ASSERT_TRUE(fila.next());
    EXPECT_EQ(fila.texto(QStringLiteral("Descripcion")), QStringLiteral("Volqueta 1"));
    EXPECT_FALSE(
        m->busca(fila, QStringLiteral("Maquinas"), QStringLiteral("PrimaryKey"), {QStringLiteral("M-03")}));
    // A quote is just a character of the key.
    EXPECT_FALSE(
        m->busca(fila, QStringLiteral("Maquinas"), QStringLiteral("PrimaryKey"), {QStringLiteral("M'01")}));

    // Integer keys seek the same way; order 11 is found though it is closed.
    ASSERT_TRUE(m->busca(fila, QStringLiteral("OT"), QStringLiteral("PrimaryKey"), {11}));
    fila.next();
    EXPECT_EQ(fila.texto(QStringLiteral("Descripcion")), QStringLiteral("Llantas"));
}

TEST_F(MantenimientoTest, IndexesAreTheMaintenanceSystemsOwn) {
    // Index names are looked up in the maintenance system's own definitions, and both table and
    // index names ignore case ("listadetalle", "Primarykey").
    EXPECT_EQ(m->columnasIndice(QStringLiteral("MaterialesOT"), QStringLiteral("PorNumeroItem")),
              QStringList({QStringLiteral("NumeroOT"), QStringLiteral("CodigoItem")}));
    EXPECT_EQ(m->columnasIndice(QStringLiteral("listadetalle"), QStringLiteral("Primarykey")),
              QStringList({QStringLiteral("CodigoLista"), QStringLiteral("CodigoItem")}));
    EXPECT_EQ(m->columnasIndice(QStringLiteral("Horometros"), QStringLiteral("PrimaryKey")),
              QStringList({QStringLiteral("CodigoMaquina"), QStringLiteral("Fecha")}));
    // An unknown index or an unknown table is an error, not an empty list.
    EXPECT_THROW(m->columnasIndice(QStringLiteral("OT"), QStringLiteral("PorNada")), DbError);
    EXPECT_THROW(m->columnasIndice(QStringLiteral("Tareas"), QStringLiteral("PrimaryKey")), DbError);
}

TEST_F(MantenimientoTest, ListWalksAnIndexInOrderFromAKey) {
    // The lines of list L001 follow one another in the order of "PorCodigo".
    EXPECT_EQ(items(m->lista(QStringLiteral("Listadetalle"), QStringLiteral("PorCodigo"),
                             {QStringLiteral("L001")})),
              QStringList({QStringLiteral("FILTRO"), QStringLiteral("ACEITE")}));
    QStringList listas;
    // With no key the whole table is walked in index order, L001 before L002 though L002 was
    // inserted first.
    Consulta rs = m->lista(QStringLiteral("Lista"), QStringLiteral("PrimaryKey"));
    while (rs.next()) listas << rs.texto(QStringLiteral("CodigoLista"));
    EXPECT_EQ(listas, QStringList({QStringLiteral("L001"), QStringLiteral("L002")}));
}

TEST_F(MantenimientoTest, OpenWorkOrdersOfAMachine) {
    // Orders come back in ascending number, 10 before 12 though 12 was inserted first, and closed
    // order 11 is left out.
    EXPECT_EQ(m->otAbiertas(QStringLiteral("M-01")), QList<qint64>({10, 12}));
    EXPECT_EQ(m->otAbiertas(QStringLiteral("m-02")), QList<qint64>({13}));
    // A machine with no orders gives an empty list, not an error.
    EXPECT_TRUE(m->otAbiertas(QStringLiteral("M-09")).isEmpty());
}

TEST_F(MantenimientoTest, DeleteRemovesOnlyTheRowTheSeekFinds) {
    // Order 10 has two FILTRO rows, with quantities 1 and 2; the lower-case item still matches,
    // and only the first row the seek finds is deleted.
    EXPECT_TRUE(m->borra(QStringLiteral("MaterialesOT"), QStringLiteral("PorNumeroItem"),
                         {10, QStringLiteral("filtro")}));
    EXPECT_EQ(items(m->lista(QStringLiteral("MaterialesOT"), QStringLiteral("PorNumeroItem"), {10})),
              QStringList({QStringLiteral("ACEITE"), QStringLiteral("FILTRO")}));
    // The remaining FILTRO row is the one with quantity 2.
    EXPECT_EQ(
        m->db()
            .valor(QStringLiteral("SELECT Cantidad FROM MaterialesOT WHERE NumeroOT = 10 AND CodigoItem = "
                                  "'FILTRO'"))
            .toDouble(),
        2.0);
    // No row matches, so borra returns false.
    EXPECT_FALSE(m->borra(QStringLiteral("MaterialesOT"), QStringLiteral("PorNumeroItem"),
                          {10, QStringLiteral("BANDA")}));
    // Order 12's row of the same item is untouched.
    EXPECT_EQ(items(m->lista(QStringLiteral("MaterialesOT"), QStringLiteral("PorNumeroItem"), {12})),
              QStringList({QStringLiteral("FILTRO")}));
}

TEST_F(MantenimientoTest, TablesAreFoundWithoutRegardToCaseViewsAreNot) {
    // A view is created so that existeTabla can be shown to skip it.
    m->db().ejecuta(QStringLiteral("CREATE VIEW R_HorasTaller AS SELECT CodigoMaquina FROM Horometros"));
    EXPECT_TRUE(m->existeTabla(QStringLiteral("horometros")));
    EXPECT_TRUE(m->existeTabla(QStringLiteral("HORASDEDUCIBLES")));
    EXPECT_FALSE(m->existeTabla(QStringLiteral("R_HorasTaller")));
    EXPECT_FALSE(m->existeTabla(QStringLiteral("HOR_0")));
}

TEST_F(MantenimientoTest, AMissingOrUnreadableFileIsAClearError) {
    struct Caso {
        QString archivo;
        QString texto;
    };
    // 4096 bytes of 'x' make a file that exists but is not a database.
    QFile basura(dir.filePath(QStringLiteral("basura.mdb")));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write(QByteArray(4096, 'x'));
    basura.close();
    const QString falta = dir.filePath(QStringLiteral("no/Mantenimiento.db"));
    // Each message is checked only as a prefix, with the path in native separators.
    const Caso casos[] = {
        {QString(), QStringLiteral("No se ha indicado la base de datos del sistema de mantenimiento")},
        {falta, QStringLiteral("No existe la base de datos del sistema de mantenimiento: ") +
                    QDir::toNativeSeparators(falta)},
        {basura.fileName(),
         QStringLiteral("No se pudo abrir la base de datos del sistema de mantenimiento ") +
             QDir::toNativeSeparators(basura.fileName())},
    };
    for (const auto& c : casos) {
        try {
            BaseMantenimiento b(c.archivo);
            ADD_FAILURE() << "opened " << c.archivo.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.texto.startsWith(c.texto)) << e.texto.toStdString();
        }
    }
    // Nothing was created in place of the missing file.
    EXPECT_FALSE(QFile::exists(falta));
    // A file that exists is not overwritten by a new one.
    EXPECT_THROW(BaseMantenimiento::crea(ruta), DbError);
}

// The file the parameters row names, on both engines.
class MantenimientoAsociadoTest : public prueba::PruebaBD {};

// The parameters row must both mark the system as associated and name its file before it is
// opened.
TEST_F(MantenimientoAsociadoTest, OpenedOnlyWhenTheSystemIsAssociated) {
    const QString ruta = QDir(carpeta()).filePath(QStringLiteral("mant/Mantenimiento.db"));
    BaseMantenimiento::crea(ruta);
    db().ejecuta(QStringLiteral("UPDATE Parametros SET EstaAsociadaKORVA = NULL, RutaKORVA = ?"), {ruta});
    EXPECT_FALSE(EstaAsociadaKORVA(db()));
    // With the mark null the file is not opened, though the path names a valid file.
    EXPECT_EQ(AbreMantenimientoAsociado(db()), nullptr);

    db().ejecuta(QStringLiteral("UPDATE Parametros SET EstaAsociadaKORVA = 1"));
    EXPECT_TRUE(EstaAsociadaKORVA(db()));
    auto m = AbreMantenimientoAsociado(db());
    ASSERT_NE(m, nullptr);
    // The opened file is the one RutaKORVA names.
    EXPECT_EQ(m->archivo(), ruta);
    EXPECT_TRUE(m->existeTabla(QStringLiteral("Maquinas")));

    db().ejecuta(QStringLiteral("UPDATE Parametros SET RutaKORVA = ?"), {ruta + QStringLiteral(".viejo")});
    // Once associated, a path to a file that does not exist is an error and not a null result.
    EXPECT_THROW(AbreMantenimientoAsociado(db()), DbError);
}

}  // namespace
