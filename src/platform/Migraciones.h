#pragma once
// The schema's version and the steps that bring a database made by an earlier
// version up to it. A new database gets the schema files of the current
// version whole (Db::creaEsquema); one made before is brought up when it is
// opened: each file db/migraciones/NNN_*.sql with NNN above its stored
// version, in order, in one transaction, then the version's row.

class QString;

namespace korva {

class Db;

// The version a new database is made at and every database is brought to
// (Db::kVersionEsquema is the first, that of databases made before any step).
int VersionEsquemaActual();

// Brings `db` up to VersionEsquemaActual(); nothing when it is there. A
// workstation that opens the database at the same moment waits, then finds
// nothing left to do. Throws DbError naming the file that failed; then
// nothing of it stays.
void ActualizaEsquema(Db& db);

// How long an opening (or the demo's loading) waits for another workstation
// that is preparing the same PostgreSQL database: kEsperaPreparacionMs, or
// the milliseconds of the environment variable KORVA_ESPERA_PREPARACION_MS.
inline constexpr int kEsperaPreparacionMs = 30000;
int EsperaPreparacionMs();

// Takes the PostgreSQL advisory lock named `clave`, of the session or (with
// `deTransaccion`) of the transaction under way, waiting for the
// workstation that holds it no longer than EsperaPreparacionMs(). Throws
// DbError saying another workstation is preparing the database and how long
// was waited.
void TomaBloqueoPreparacion(Db& db, const QString& clave, bool deTransaccion);

}  // namespace korva
