#pragma once
// The restricted role statements of outside text (report templates, stored
// queries) run as on PostgreSQL: it reads every table and view of the program
// but the users' password hashes, and cannot take the connection's role back
// (db/README.md). db/schema/9996_consultas.pg.sql is the one source of what
// makes it and gives it its rights: the schema's creation runs it, and so does
// every opening, and every outside statement, that finds something missing the
// connection's role may make. What only a superuser may do is named to the
// administrator as one command.
//
// Each database has a role of its own, named after it ("korva_consultas" for
// the database korva), granted only to that database's workstation roles and
// holding rights in no other database: a role shared by the databases of one
// server would let the workstations of one company read another's.
//
// Roles belong to the whole server: a role of that name the program did not
// make is never touched (no grant to it or of it, no member taken out, no
// SET ROLE into it). The program's own carries a mark (a comment naming the
// database, which only a role that may make roles can set), checked with
// its attributes; one made before the mark is the program's only when it is
// plainly as the program left it (ExpresionRolesPropios).

#include <QString>

namespace korva {

class Db;

// The role's name for the database whose name the SQL expression `base`
// gives ("current_database()", or "?" for a bound name), as an SQL
// expression: the name followed by "_consultas"; a name that would pass
// PostgreSQL's 63 bytes is cut (on a character) and followed by the first
// digits of its digest, so two long names never share a role. A name
// beginning "pg_" (PostgreSQL keeps such role names) gives "korva_", the name
// cut to 38 bytes and the digest.
QString ExpresionRolConsultas(const QString& base);

// The mark of the read-only role of the database `base`: its comment.
QString MarcaRolConsultas(const QString& base);
// The same for the connection's database, as an SQL expression.
QString ExpresionMarcaRolConsultas();

// The roles of the server the program recognises as its own read-only roles
// (of this database or another), as an SQL expression of an oid[]: marked
// and with the attributes the program gives (no login, no right of its own
// over the server, member of no role); or, unmarked, plainly what an earlier
// version or the guide's command made.
QString ExpresionRolesPropios();

// What the connection's database and role have of the restricted role.
struct EstadoRolConsultas {
    bool necesario = false;         // the connection's own role reads the hashes
    bool existe = false;            // the database's role is on the server, the program's own
    bool ajeno = false;             // a role of its name is on the server, not the program's
    bool marcado = false;           // the role carries the program's mark
    bool miembro = false;           // the connection's role may take it
    bool cambiaRol = false;         // it (or, while missing, PUBLIC) may call set_config
    bool leeClaves = false;         // it reads the hashes itself
    bool superusuario = false;      // the connection's role
    bool creaRoles = false;         // the connection's role may make roles
    bool dueno = false;             // the connection's role owns the program's tables
    bool faltanPermisos = false;    // a table or view of the program it cannot read
    bool porDefectoPropio = false;  // of `porDefecto`, some the connection's role may take away
    bool faltaSetConfig = false;    // set_config kept from PUBLIC and from one of `estaciones`
    QString rol;                    // the database's role
    QString rolSql() const;         // its name as an SQL statement writes it
    QString usuario;                // the connection's role
    QString base;                   // the database
    QString esquema;                // the schema of the program's tables, as SQL writes it
    QString renombre;               // a free name the command gives the role not the program's
    // Members of the program's role that cannot read the hashes: no
    // workstation role of this database (the role of another company's
    // workstations, given a role every database of the server once shared;
    // a login that made the role before the database's first opening and
    // joined it). As SQL lists them.
    QString ajenos;
    // Other roles of the program that read the users but not their hashes
    // here: the role every database of the server once shared, or the role
    // of the database this one was copied from or named before. Another
    // role's rights are the administrator's. As SQL lists them.
    QString anteriores;
    // The grants on every table a role makes later that an earlier version
    // gave a read-only role of the program: the statements that take each away.
    QString porDefecto;
    // The roles that call set_config once it is kept from PUBLIC: the
    // database's owner, the connection's role and the workstation roles
    // (members of the role that read the hashes); superusers need no grant.
    // As SQL lists them.
    QString estaciones;
    // Outside statements may run: as the role, or without it when the
    // connection's own role cannot read the hashes.
    bool listo() const {
        return !necesario || (existe && miembro && !cambiaRol && !leeClaves && ajenos.isEmpty() &&
                              anteriores.isEmpty() && porDefecto.isEmpty());
    }
    // Something is missing that the connection's role may make itself.
    bool porHacer() const;
};

EstadoRolConsultas LeeEstadoRolConsultas(Db& db);

// Makes what is missing and the connection's role may make (the role, its
// membership, the grants of the tables, set_config kept from PUBLIC, and what
// an earlier version left to take away), in the caller's transaction, when
// there is any. While the role has a member that is no workstation role of
// the database and the connection's role cannot take it out, the role is
// given nothing. Answers the state after.
EstadoRolConsultas PreparaRolConsultas(Db& db);

// Whether a role of the name of the database's role is on the server, the
// program's or not (an opening asks it before it prepares the database).
bool HayRolConsultas(Db& db);

// What an opening tells the administrator (Db::avisaAdministrador), given
// whether a role of the name was there before it (`habia`): TextoAperturaRol
// of the state after.
void AvisaRolConsultas(Db& db, bool habia);

// Before an outside statement runs as the role: it may read the connection's
// temporary work tables, and insert into `llena` (the work table the
// statement fills; empty when none). Nothing else the connection makes is
// ever granted to it. Granted by the connection's role, which made them.
void PermisosTrabajo(Db& db, const EstadoRolConsultas& e, const QString& llena = {});

// The database's role (the connection's database): the name only.
QString RolConsultasDe(Db& db);

// What the administrator is told, once, when the role was made here.
QString TextoRolCreado(const QString& rol, const QString& base);

// What the administrator is told at an opening that finds the role with
// members that are no workstation roles of the database, left there: the
// role was given nothing, and the command that takes them out.
QString TextoMiembrosAjenos(const EstadoRolConsultas& e);

// What an opening says of the role, from the state after it and whether a
// role of the name was there before it: that it made the role, followed,
// when outside statements cannot run yet, by their refusal with its command
// (what only a superuser may do); or TextoMiembrosAjenos; or nothing.
QString TextoAperturaRol(const EstadoRolConsultas& e, bool habia);

// The one command a superuser of the server runs, once, for what `e` lacks
// that the connection cannot make: psql -d <database> -c '<statements>'.
// With every part missing it is the command of the administrator's guide.
QString OrdenRolConsultas(const EstadoRolConsultas& e);

// Why outside statements cannot run, with that command.
QString TextoSinRolConsultas(const EstadoRolConsultas& e);

}  // namespace korva
