#pragma once
// Each test gets a new database with the whole schema, on the engine the
// environment names: SQLite by default, PostgreSQL when KORVA_TEST_PG holds
// a connection string ("host=... port=... user=... dbname=..."). The schema is
// made once into a template and copied: SQLite, a file beside the test
// program; PostgreSQL, a template database of the server, from which each test
// gets a database of its own (KORVA_TEST_PG names it while the test runs; a
// second database the test asks for is a schema of its own in it), dropped
// afterwards.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "platform/Db.h"
#include "support/Conductor.h"

namespace korva::prueba {

bool EnPostgres();

// A new, empty database with the schema (and its seed rows).
std::unique_ptr<Db> NuevaBaseDatos(QString* esquemaCreado = nullptr, QTemporaryDir* carpeta = nullptr);
void EliminaBaseDatos(Db& db, const QString& esquema);

// PostgreSQL: statements of the server's administrator, run in order as the
// suite's own role (a superuser) on database `base`, on a plain connection
// (no schema made). A statement that fails is a test failure naming it.
void ComoAdministrador(const QString& base, const QStringList& sentencias);
// The suite's connection text, with role `usuario` and database `base`.
QString ConexionComo(const QString& usuario, const QString& base);

// Fixture: `Cn` holds a new database, the program-wide state is reset,
// messages and dialogs are answered by `mensajes` / `dialogos`, and the
// program's folder is a temporary folder (for KORVA.TXT and output files).
class PruebaBD : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    Db& db();
    QString carpeta() const { return dir_.path(); }
    // Writes KORVA.TXT into the temporary program folder.
    void EscribeSetup(const QString& contenido);
    // Logs `login` in as far as the program-wide state goes (profile, limits).
    void EntraComo(const QString& login);

    Mensajes mensajes;
    Dialogos dialogos;

private:
    QTemporaryDir dir_;
    QString esquema_;
};

}  // namespace korva::prueba
