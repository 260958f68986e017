#include "platform/RolConsultas.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "platform/Db.h"

namespace korva {

namespace {

QString& rolFijado() {
    static QString rol;
    return rol;
}

// `t` as it is when `simple` matches it; otherwise between `comilla`s, each
// one inside written as `dentro`.
QString cita(const QString& t, const QRegularExpression& simple, QChar comilla, const QString& dentro) {
    if (simple.match(t).hasMatch()) return t;
    QString q = t;
    q.replace(comilla, dentro);
    return comilla + q + comilla;
}

// A name as PostgreSQL reads it: a plain lower-case name as it is.
QString ident(const QString& nombre) {
    static const QRegularExpression simple(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    return cita(nombre, simple, QLatin1Char('"'), QStringLiteral("\"\""));
}

// One word of a shell command line, as the shell reads it back.
QString palabraShell(const QString& t) {
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z0-9_./:=-]+$"));
    return cita(t, simple, QLatin1Char('\''), QStringLiteral("'\\''"));
}

}  // namespace

QString RolConsultas() { return rolFijado().isEmpty() ? QStringLiteral("korva_consultas") : rolFijado(); }

void FijaRolConsultas(const QString& nombre) { rolFijado() = nombre; }

QString RolConsultasSql() { return ident(RolConsultas()); }

bool EstadoRolConsultas::porHacer() const {
    if (!necesario) return false;
    if (!existe) return creaRoles;
    return (!miembro && creaRoles) || ((faltanPermisos || leeClaves) && dueno) || faltaPorDefecto ||
           (cambiaRol && superusuario);
}

EstadoRolConsultas LeeEstadoRolConsultas(Db& db) {
    // One statement, the role's name bound; a role that is missing gives
    // Nulls (read as false) where a check names it.
    const QList<QVariantList> filas = db.filas(
        QStringLiteral(
            "SELECT has_column_privilege(t.oid, 'password', 'SELECT'), r.oid IS NOT NULL, "
            "pg_has_role(r.oid, 'MEMBER'), "
            "CASE WHEN r.oid IS NULL THEN f.proacl IS NULL OR EXISTS (SELECT 1 FROM aclexplode(f.proacl) a "
            "WHERE a.grantee = 0 AND a.privilege_type = 'EXECUTE') "
            "ELSE has_function_privilege(r.oid, f.oid, 'EXECUTE') END, "
            "has_column_privilege(r.oid, t.oid, 'password', 'SELECT'), "
            "yo.rolsuper, yo.rolsuper OR yo.rolcreaterole, pg_has_role(t.relowner, 'USAGE'), "
            "NOT has_schema_privilege(r.oid, t.relnamespace, 'USAGE') "
            "OR NOT has_column_privilege(r.oid, t.oid, 'login', 'SELECT') "
            "OR EXISTS (SELECT 1 FROM pg_class c WHERE c.relnamespace = t.relnamespace "
            "AND c.relkind IN ('r', 'v', 'm', 'p') AND c.oid <> t.oid "
            "AND NOT has_table_privilege(r.oid, c.oid, 'SELECT')), "
            "NOT EXISTS (SELECT 1 FROM pg_default_acl d, aclexplode(d.defaclacl) a WHERE d.defaclrole = "
            "yo.oid "
            "AND d.defaclnamespace = 0 AND d.defaclobjtype = 'r' AND a.grantee = r.oid "
            "AND a.privilege_type = 'INSERT'), "
            "current_user, current_database() "
            "FROM pg_roles yo "
            "CROSS JOIN pg_class t "
            "CROSS JOIN pg_proc f "
            "LEFT JOIN pg_roles r ON r.rolname = ? "
            "WHERE yo.rolname = current_user AND t.oid = 'usuarios_t'::regclass "
            "AND f.oid = 'pg_catalog.set_config(text, text, boolean)'::regprocedure"),
        {RolConsultas()});
    EstadoRolConsultas e;
    if (filas.isEmpty()) return e;
    const QVariantList& f = filas.first();
    auto si = [&](int i) { return !f.value(i).isNull() && f.value(i).toBool(); };
    e.necesario = si(0);
    e.existe = si(1);
    e.miembro = si(2);
    e.cambiaRol = si(3);
    e.leeClaves = si(4);
    e.superusuario = si(5);
    e.creaRoles = si(6);
    e.dueno = si(7);
    e.faltanPermisos = e.existe && si(8);
    e.faltaPorDefecto = e.existe && si(9);
    e.usuario = f.value(10).toString();
    e.base = f.value(11).toString();
    return e;
}

QString TextoRolCreado(const QString& base) {
    return QStringLiteral(
               "Se creó en el servidor PostgreSQL el rol %1, con el que los reportes y las consultas "
               "guardadas "
               "leen la base de datos %2 sin poder leer las claves de los usuarios.")
        .arg(RolConsultas(), base);
}

EstadoRolConsultas PreparaRolConsultas(Db& db) {
    EstadoRolConsultas e = LeeEstadoRolConsultas(db);
    if (!e.porHacer()) return e;
    // One connection of the database at a time (two that grant one table at
    // once fail); the next one waits, then finds what is left to do.
    db.valor(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('korva_consultas'))"));
    e = LeeEstadoRolConsultas(db);
    if (!e.porHacer()) return e;
    QFile f(QStringLiteral(":/db/schema/9996_consultas.pg.sql"));
    if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("No se pudo leer 9996_consultas.pg.sql"));
    const bool habia = e.existe;
    db.ejecutaScript(QString::fromUtf8(f.readAll()));
    e = LeeEstadoRolConsultas(db);
    if (!habia && e.existe) db.avisaAdministrador(TextoRolCreado(e.base));
    return e;
}

QString OrdenRolConsultas(const EstadoRolConsultas& e) {
    const QString rol = RolConsultasSql();
    const QString usuario = ident(e.usuario);
    QStringList sql;
    if (!e.existe)
        sql << QStringLiteral("CREATE ROLE %1 NOLOGIN ROLE %2;").arg(rol, usuario);
    else if (!e.miembro)
        sql << QStringLiteral("GRANT %1 TO %2;").arg(rol, usuario);
    if (e.leeClaves) sql << QStringLiteral("REVOKE SELECT ON usuarios_t FROM %1;").arg(rol);
    if (e.cambiaRol)
        sql << QStringLiteral("REVOKE EXECUTE ON FUNCTION set_config(text, text, boolean) FROM PUBLIC;")
            << QStringLiteral("GRANT EXECUTE ON FUNCTION set_config(text, text, boolean) TO %1;")
                   .arg(usuario);
    return QStringLiteral("psql -d %1 -c %2")
        .arg(palabraShell(e.base), palabraShell(sql.join(QLatin1Char(' '))));
}

QString TextoSinRolConsultas(const EstadoRolConsultas& e) {
    const QString falta =
        e.existe
            ? QStringLiteral(
                  "el rol %1, con el que corren sin poder leer las claves de los usuarios, no está "
                  "listo para el rol %2 de la conexión")
                  .arg(RolConsultas(), e.usuario)
            : QStringLiteral("falta el rol %1, con el que corren sin poder leer las claves de los usuarios")
                  .arg(RolConsultas());
    return QStringLiteral(
               "Los reportes y las consultas guardadas no pueden correr en este servidor PostgreSQL: %1. Un "
               "superusuario del servidor (postgres) debe ejecutar una vez esta orden:\n%2")
        .arg(falta, OrdenRolConsultas(e));
}

}  // namespace korva
