#pragma once
// The restricted role statements of outside text (report templates, stored
// queries) run as on PostgreSQL: it reads every table and view of the program
// but the users' password hashes, and cannot take the connection's role back
// (db/README.md). db/schema/9996_consultas.pg.sql is the one source of what
// makes it and gives it its rights: the schema's creation runs it, and so does
// every opening, and every outside statement, that finds something missing the
// connection's role may make. What only a superuser may do is named to the
// administrator as one command.

#include <QString>

namespace korva {

class Db;

// "korva_consultas". The role is one per server, shared by every database of
// it; tests, which share one server among programs running side by side, use
// one of their own.
QString RolConsultas();
void FijaRolConsultas(const QString& nombre);  // empty: back to korva_consultas
// Its name as an SQL statement writes it (quoted when it must be).
QString RolConsultasSql();

// What the connection's database and role have of the restricted role.
struct EstadoRolConsultas {
    bool necesario = false;        // the connection's own role reads the hashes
    bool existe = false;           // the role is on the server
    bool miembro = false;          // the connection's role may take it
    bool cambiaRol = false;        // it (or, while missing, PUBLIC) may call set_config
    bool leeClaves = false;        // it reads the hashes itself
    bool superusuario = false;     // the connection's role
    bool creaRoles = false;        // the connection's role may make roles
    bool dueno = false;            // the connection's role owns the program's tables
    bool faltanPermisos = false;   // a table or view of the program it cannot read
    bool faltaPorDefecto = false;  // the tables the connection makes later are not granted it
    QString usuario;               // the connection's role
    QString base;                  // the database
    // Outside statements may run: as the role, or without it when the
    // connection's own role cannot read the hashes.
    bool listo() const { return !necesario || (existe && miembro && !cambiaRol && !leeClaves); }
    // Something is missing that the connection's role may make itself.
    bool porHacer() const;
};

EstadoRolConsultas LeeEstadoRolConsultas(Db& db);

// Makes what is missing and the connection's role may make (the role, its
// membership, the grants of the tables, the default grants, set_config kept
// from PUBLIC), in the caller's transaction, when there is any; says so once
// (Db::avisoAdministrador) when it made the role. Answers the state after.
EstadoRolConsultas PreparaRolConsultas(Db& db);

// What the administrator is told, once, when the role was made here.
QString TextoRolCreado(const QString& base);

// The one command a superuser of the server runs, once, for what `e` lacks
// that the connection cannot make: psql -d <database> -c '<statements>'.
// With every part missing it is the command of the administrator's guide.
QString OrdenRolConsultas(const EstadoRolConsultas& e);

// Why outside statements cannot run, with that command.
QString TextoSinRolConsultas(const EstadoRolConsultas& e);

}  // namespace korva
