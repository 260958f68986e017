#include "platform/RolConsultas.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "platform/Db.h"

namespace korva {

namespace {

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

// The comment that marks a role as the read-only role the program (or the
// administrator, by its command) made for a database: this, then the name.
constexpr const char* kMarca = "KORVA: rol de consultas de la base de datos ";

}  // namespace

QString ExpresionRolConsultas(const QString& base) {
    // 63 bytes at most: a name of up to 53 bytes keeps "_consultas" whole;
    // a longer one keeps the most characters that fit in 44 bytes, then "_"
    // and 8 digits of its digest. Names beginning "pg_" are PostgreSQL's
    // own: such a database's role is "korva_" and its name cut to 38 bytes
    // with the digest (a database named the same way by hand gets a role
    // marked for another database, and so refused, never shared).
    return QStringLiteral(
               "(SELECT CASE WHEN octet_length(korva_b) <= 53 AND left(korva_b, 3) <> 'pg_' THEN korva_b "
               "ELSE CASE WHEN left(korva_b, 3) = 'pg_' THEN 'korva_' ELSE '' END "
               "|| (SELECT left(korva_b, max(n)) FROM generate_series(0, 44) n "
               "WHERE octet_length(left(korva_b, n)) <= "
               "CASE WHEN left(korva_b, 3) = 'pg_' THEN 38 ELSE 44 END) "
               "|| '_' || left(md5(korva_b), 8) END "
               "|| '_consultas' FROM (SELECT CAST(%1 AS text) AS korva_b) korva_base)")
        .arg(base);
}

QString MarcaRolConsultas(const QString& base) { return QLatin1String(kMarca) + base; }

QString ExpresionMarcaRolConsultas() {
    return QStringLiteral("('%1' || current_database())").arg(QLatin1String(kMarca));
}

QString ExpresionRolesPropios() {
    // Marked: the comment names a database whose role has this name. Not
    // marked (made by an earlier version, or by the guide's command before
    // the mark): named as the program names a database's role (or the one
    // role every database of a server once shared), holding nothing anywhere
    // but grants on tables and schemas (SELECT and INSERT, as the program
    // and its default privileges gave), owning nothing, with no settings;
    // and, to be this database's, given the program's grant on the users
    // here, or granted only to this database's workstation roles.
    // Its aliases are none of the names 9996_consultas.pg.sql declares.
    const QString aqui = ExpresionRolConsultas(QStringLiteral("current_database()"));
    return QStringLiteral(
               "(SELECT coalesce(array_agg(g.oid), '{}') FROM pg_roles g "
               "LEFT JOIN pg_shdescription d ON d.objoid = g.oid AND d.classoid = 'pg_authid'::regclass "
               "WHERE NOT (g.rolcanlogin OR g.rolsuper OR g.rolcreaterole OR g.rolcreatedb "
               "OR g.rolreplication OR g.rolbypassrls) "
               "AND NOT EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.member = g.oid) "
               "AND CASE WHEN d.description IS NOT NULL "
               "THEN left(d.description, %1) = '%2' AND g.rolname = %3 "
               "ELSE (g.rolname = 'korva_consultas' OR g.rolname IN (SELECT %4 FROM pg_database p)) "
               "AND NOT EXISTS (SELECT 1 FROM pg_shdepend s WHERE s.refclassid = 'pg_authid'::regclass "
               "AND s.refobjid = g.oid AND (s.deptype <> 'a' OR s.classid NOT IN ('pg_class'::regclass, "
               "'pg_namespace'::regclass, 'pg_default_acl'::regclass))) "
               "AND NOT EXISTS (SELECT 1 FROM pg_db_role_setting v WHERE v.setrole = g.oid) "
               "AND NOT EXISTS (SELECT 1 FROM pg_class c, aclexplode(c.relacl) a WHERE a.grantee = g.oid "
               "AND a.privilege_type NOT IN ('SELECT', 'INSERT')) "
               "AND (g.rolname <> %5 "
               "OR EXISTS (SELECT 1 FROM pg_attribute c, aclexplode(c.attacl) a "
               "WHERE c.attrelid = 'usuarios_t'::regclass AND c.attname = 'login' AND a.grantee = g.oid) "
               "OR (EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.roleid = g.oid) "
               "AND NOT EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.roleid = g.oid "
               "AND NOT has_column_privilege(m.member, 'usuarios_t'::regclass, 'password', 'SELECT')))) END)")
        .arg(QString::number(qstrlen(kMarca)), QLatin1String(kMarca),
             ExpresionRolConsultas(QStringLiteral("substr(d.description, %1)").arg(qstrlen(kMarca) + 1)),
             ExpresionRolConsultas(QStringLiteral("p.datname")), aqui);
}

QString RolConsultasDe(Db& db) {
    return db.valor(QStringLiteral("SELECT ") + ExpresionRolConsultas(QStringLiteral("current_database()")))
        .toString();
}

QString EstadoRolConsultas::rolSql() const { return ident(rol); }

bool EstadoRolConsultas::porHacer() const {
    if (!necesario) return false;
    // The role's grants wait while a member that is no workstation role of
    // the database stays (one the connection's role cannot take out).
    return (!existe && !ajeno && creaRoles) || (existe && (!miembro || !marcado) && creaRoles) ||
           (!ajenos.isEmpty() && creaRoles) ||
           (existe && (faltanPermisos || leeClaves) && dueno && ajenos.isEmpty()) ||
           (!anteriores.isEmpty() && dueno) || porDefectoPropio ||
           ((cambiaRol || faltaSetConfig) && superusuario);
}

EstadoRolConsultas LeeEstadoRolConsultas(Db& db) {
    // One statement; a role that is missing gives Nulls (read as false)
    // where a check names it. `anteriores` and `pordefecto` are what
    // 9996_consultas.pg.sql takes away, read the same way.
    const QList<QVariantList> filas = db.filas(
        QStringLiteral(
            "WITH n AS (SELECT %1 AS rol), "
            "yo AS (SELECT oid, rolsuper, rolcreaterole FROM pg_roles WHERE rolname = current_user), "
            "t AS (SELECT oid, relnamespace, relowner FROM pg_class WHERE oid = 'usuarios_t'::regclass), "
            "f AS (SELECT oid, proacl IS NULL OR EXISTS (SELECT 1 FROM aclexplode(proacl) a "
            "WHERE a.grantee = 0 AND a.privilege_type = 'EXECUTE') AS publico FROM pg_proc "
            "WHERE oid = 'pg_catalog.set_config(text, text, boolean)'::regprocedure), "
            "propios AS (SELECT unnest(%2) AS oid), "
            "nombre AS (SELECT g.oid FROM pg_roles g, n WHERE g.rolname = n.rol), "
            "r AS (SELECT oid FROM nombre WHERE oid IN (SELECT oid FROM propios)), "
            "anteriores AS (SELECT DISTINCT a.grantee AS oid FROM t, pg_attribute c, aclexplode(c.attacl) a "
            "WHERE c.attrelid = t.oid AND a.privilege_type = 'SELECT' AND a.grantee <> 0 "
            "AND a.grantee NOT IN (SELECT oid FROM r) AND a.grantee IN (SELECT oid FROM propios) "
            "AND NOT has_column_privilege(a.grantee, t.oid, 'password', 'SELECT')), "
            "pordefecto AS (SELECT d.defaclrole, d.defaclnamespace, d.defaclobjtype, a.grantee "
            "FROM pg_default_acl d, aclexplode(d.defaclacl) a GROUP BY 1, 2, 3, 4 "
            "HAVING a.grantee IN (SELECT oid FROM propios)), "
            "estaciones AS (SELECT g.oid, g.rolname FROM pg_roles g, t WHERE NOT g.rolsuper "
            "AND (g.oid = (SELECT datdba FROM pg_database WHERE datname = current_database()) "
            "OR g.rolname = current_user OR g.oid IN (SELECT a.member FROM pg_auth_members a, r "
            "WHERE a.roleid = r.oid AND has_column_privilege(a.member, t.oid, 'password', 'SELECT')))) "
            "SELECT has_column_privilege(t.oid, 'password', 'SELECT'), r.oid IS NOT NULL, "
            "pg_has_role(r.oid, 'MEMBER'), "
            "CASE WHEN r.oid IS NULL THEN f.publico ELSE has_function_privilege(r.oid, f.oid, 'EXECUTE') "
            "END, "
            "has_column_privilege(r.oid, t.oid, 'password', 'SELECT'), "
            "yo.rolsuper, yo.rolsuper OR yo.rolcreaterole, pg_has_role(t.relowner, 'USAGE'), "
            "NOT has_schema_privilege(r.oid, t.relnamespace, 'USAGE') "
            "OR NOT has_column_privilege(r.oid, t.oid, 'login', 'SELECT') "
            "OR EXISTS (SELECT 1 FROM pg_class c WHERE c.relnamespace = t.relnamespace "
            "AND c.relkind IN ('r', 'v', 'm', 'p') AND c.oid <> t.oid "
            "AND NOT has_table_privilege(r.oid, c.oid, 'SELECT')), "
            "EXISTS (SELECT 1 FROM pordefecto p WHERE pg_has_role(p.defaclrole, 'MEMBER')), "
            "NOT f.publico AND EXISTS (SELECT 1 FROM estaciones e "
            "WHERE NOT has_function_privilege(e.oid, f.oid, 'EXECUTE')), "
            "n.rol, current_user, current_database(), t.relnamespace::regnamespace::text, "
            "(SELECT string_agg(quote_ident(g.rolname), ', ' ORDER BY g.rolname) "
            "FROM pg_auth_members a JOIN pg_roles g ON g.oid = a.member "
            "WHERE a.roleid = r.oid AND NOT has_column_privilege(g.oid, t.oid, 'password', 'SELECT')), "
            "(SELECT string_agg(quote_ident(pg_get_userbyid(oid)), ', ' ORDER BY pg_get_userbyid(oid)) "
            "FROM anteriores), "
            "(SELECT string_agg(format('ALTER DEFAULT PRIVILEGES FOR ROLE %I%s REVOKE ALL ON %s FROM %I;', "
            "pg_get_userbyid(p.defaclrole), CASE WHEN p.defaclnamespace = 0 THEN '' "
            "ELSE ' IN SCHEMA ' || p.defaclnamespace::regnamespace::text END, "
            "CASE p.defaclobjtype WHEN 'r' THEN 'TABLES' WHEN 'S' THEN 'SEQUENCES' WHEN 'f' THEN 'FUNCTIONS' "
            "WHEN 'T' THEN 'TYPES' ELSE 'SCHEMAS' END, pg_get_userbyid(p.grantee)), ' ' "
            "ORDER BY pg_get_userbyid(p.defaclrole), p.defaclnamespace, p.defaclobjtype, "
            "pg_get_userbyid(p.grantee)) FROM pordefecto p), "
            "(SELECT string_agg(quote_ident(e.rolname), ', ' ORDER BY e.rolname) FROM estaciones e), "
            "r.oid IS NULL AND EXISTS (SELECT 1 FROM nombre), "
            "shobj_description(r.oid, 'pg_authid') = %3, "
            // A free name for the role that is not the program's: its name
            // and a number, cut on a character to fit 63 bytes.
            "CASE WHEN r.oid IS NULL AND EXISTS (SELECT 1 FROM nombre) THEN (SELECT x.nuevo "
            "FROM generate_series(1, 1000) i, LATERAL (SELECT (SELECT left(n.rol, max(k)) "
            "FROM generate_series(0, 63) k "
            "WHERE octet_length(left(n.rol, k)) <= 63 - octet_length('_' || i)) "
            "|| '_' || i AS nuevo) x WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = x.nuevo) "
            "ORDER BY i LIMIT 1) END "
            "FROM yo CROSS JOIN t CROSS JOIN f CROSS JOIN n LEFT JOIN r ON true")
            .arg(ExpresionRolConsultas(QStringLiteral("current_database()")), ExpresionRolesPropios(),
                 ExpresionMarcaRolConsultas()));
    EstadoRolConsultas e;
    if (filas.isEmpty()) return e;
    const QVariantList& f = filas.first();
    auto si = [&](int i) { return !f.value(i).isNull() && f.value(i).toBool(); };
    auto texto = [&](int i) { return f.value(i).isNull() ? QString() : f.value(i).toString(); };
    e.necesario = si(0);
    e.existe = si(1);
    e.miembro = si(2);
    e.cambiaRol = si(3);
    e.leeClaves = si(4);
    e.superusuario = si(5);
    e.creaRoles = si(6);
    e.dueno = si(7);
    e.faltanPermisos = e.existe && si(8);
    e.porDefectoPropio = si(9);
    e.faltaSetConfig = si(10);
    e.rol = texto(11);
    e.usuario = texto(12);
    e.base = texto(13);
    e.esquema = texto(14);
    e.ajenos = texto(15);
    e.anteriores = texto(16);
    e.porDefecto = texto(17);
    e.estaciones = texto(18);
    e.ajeno = si(19);
    e.marcado = si(20);
    e.renombre = texto(21);
    return e;
}

QString TextoRolCreado(const QString& rol, const QString& base) {
    return QStringLiteral(
               "Se creó en el servidor PostgreSQL el rol %1, con el que los reportes y las consultas "
               "guardadas "
               "leen la base de datos %2 sin poder leer las claves de los usuarios.")
        .arg(rol, base);
}

QString TextoMiembrosAjenos(const EstadoRolConsultas& e) {
    return QStringLiteral(
               "Al rol %1 del servidor PostgreSQL, con el que los reportes y las consultas guardadas leen la "
               "base de datos %2 sin poder leer las claves de los usuarios, no se le da ningún permiso "
               "mientras tenga entre sus miembros roles que no son de las estaciones de esta base de datos "
               "(%3), que el rol %4 de la conexión no puede quitar. Los reportes y las consultas guardadas "
               "no corren hasta que un superusuario del servidor (postgres) ejecute una vez esta orden:\n%5")
        .arg(e.rol, e.base, e.ajenos, e.usuario, OrdenRolConsultas(e));
}

QString TextoAperturaRol(const EstadoRolConsultas& e, bool habia) {
    if (!e.necesario) return {};
    // Made here: and, when something only a superuser may do is still
    // missing (set_config kept from PUBLIC, say), the refusal the first
    // report would meet, with its command, while the administrator is there.
    if (!habia && e.existe)
        return e.listo() ? TextoRolCreado(e.rol, e.base)
                         : TextoRolCreado(e.rol, e.base) + QLatin1Char('\n') + TextoSinRolConsultas(e);
    if (e.existe && !e.ajenos.isEmpty()) return TextoMiembrosAjenos(e);
    return {};
}

bool HayRolConsultas(Db& db) {
    return db.existe(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ") +
                     ExpresionRolConsultas(QStringLiteral("current_database()")));
}

void AvisaRolConsultas(Db& db, bool habia) {
    if (const QString aviso = TextoAperturaRol(LeeEstadoRolConsultas(db), habia); !aviso.isEmpty())
        db.avisaAdministrador(aviso);
}

EstadoRolConsultas PreparaRolConsultas(Db& db) {
    EstadoRolConsultas e = LeeEstadoRolConsultas(db);
    if (!e.porHacer()) return e;
    // One connection of the database at a time (two that grant one table at
    // once fail); the next one waits, then finds what is left to do.
    db.valor(
        QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('korva_consultas:' || current_database()))"));
    e = LeeEstadoRolConsultas(db);
    if (!e.porHacer()) return e;
    QFile f(QStringLiteral(":/db/schema/9996_consultas.pg.sql"));
    if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("No se pudo leer 9996_consultas.pg.sql"));
    db.ejecutaScript(QString::fromUtf8(f.readAll()));
    return LeeEstadoRolConsultas(db);
}

void PermisosTrabajo(Db& db, const EstadoRolConsultas& e, const QString& llena) {
    if (!e.necesario || !e.existe) return;
    // The work tables are the connection's temporary tables (made unquoted,
    // so in lower case); those the role cannot read yet, and the one filled
    // when it cannot insert into it.
    const QList<QVariantList> faltan = db.filas(
        QStringLiteral(
            "SELECT c.relname, c.relname = lower(CAST(? AS text)) "
            "FROM pg_class c WHERE c.relnamespace = pg_my_temp_schema() AND c.relkind IN ('r', 'v', 'm', "
            "'p') "
            "AND (NOT has_table_privilege(CAST(? AS name), c.oid, 'SELECT') OR (c.relname = lower(CAST(? AS "
            "text)) AND NOT has_table_privilege(CAST(? AS name), c.oid, 'INSERT')))"),
        {llena, e.rol, llena, e.rol});
    for (const QVariantList& t : faltan)
        db.ejecuta(QStringLiteral("GRANT %1 ON pg_temp.%2 TO %3")
                       .arg(t.value(1).toBool() ? QStringLiteral("SELECT, INSERT") : QStringLiteral("SELECT"),
                            ident(t.value(0).toString()), ident(e.rol)));
}

QString OrdenRolConsultas(const EstadoRolConsultas& e) {
    const QString rol = ident(e.rol);
    const QString usuario = ident(e.usuario);
    // The schema where psql, with its own search path, would not look.
    const QString tablaUsuarios = e.esquema.isEmpty() || e.esquema == QLatin1String("public")
                                      ? QStringLiteral("usuarios_t")
                                      : e.esquema + QStringLiteral(".usuarios_t");
    // The mark as a string the shell passes untouched (dollar-quoted), or,
    // for a name holding a "$", quoted.
    const QString marca = MarcaRolConsultas(e.base);
    const QString literal = marca.contains(QLatin1Char('$'))
                                ? QLatin1Char('\'') +
                                      QString(marca).replace(QLatin1Char('\''), QStringLiteral("''")) +
                                      QLatin1Char('\'')
                                : QStringLiteral("$$") + marca + QStringLiteral("$$");
    const QString marcar = QStringLiteral("COMMENT ON ROLE %1 IS %2;").arg(rol, literal);
    QStringList sql;
    // A role of the name that is not the program's keeps all it has, under
    // another name; the program's is made beside it.
    if (e.ajeno && !e.renombre.isEmpty())
        sql << QStringLiteral("ALTER ROLE %1 RENAME TO %2;").arg(rol, ident(e.renombre));
    if (!e.existe) {
        sql << QStringLiteral("CREATE ROLE %1 NOLOGIN ROLE %2;").arg(rol, usuario) << marcar;
    } else {
        if (!e.marcado) sql << marcar;
        if (!e.miembro) sql << QStringLiteral("GRANT %1 TO %2;").arg(rol, usuario);
    }
    if (!e.ajenos.isEmpty()) sql << QStringLiteral("REVOKE %1 FROM %2;").arg(rol, e.ajenos);
    if (e.leeClaves) sql << QStringLiteral("REVOKE SELECT ON %1 FROM %2;").arg(tablaUsuarios, rol);
    if (!e.anteriores.isEmpty())
        sql << QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM %2;").arg(e.esquema, e.anteriores)
            << QStringLiteral("REVOKE ALL ON SCHEMA %1 FROM %2;").arg(e.esquema, e.anteriores);
    if (!e.porDefecto.isEmpty()) sql << e.porDefecto;
    if (e.cambiaRol) {
        sql << QStringLiteral("REVOKE EXECUTE ON FUNCTION set_config(text, text, boolean) FROM PUBLIC;");
        if (!e.estaciones.isEmpty())
            sql << QStringLiteral("GRANT EXECUTE ON FUNCTION set_config(text, text, boolean) TO %1;")
                       .arg(e.estaciones);
    }
    return QStringLiteral("psql -d %1 -c %2")
        .arg(palabraShell(e.base), palabraShell(sql.join(QLatin1Char(' '))));
}

QString TextoSinRolConsultas(const EstadoRolConsultas& e) {
    // What the command does to the other role is said before it: whoever
    // copies it changes a role that is not the program's.
    const QString falta =
        e.ajeno
            ? QStringLiteral(
                  "ya hay en el servidor un rol %1, del nombre del rol con el que corren sin poder leer las "
                  "claves de los usuarios, que no es de este programa y no se toca. La orden le da el "
                  "nombre %2 y crea el de esta base de datos: ese rol conserva con el nombre %2 sus "
                  "miembros, sus permisos y sus objetos, y quien entre al servidor como %1 debe usar desde "
                  "entonces el nombre %2 (si su clave está guardada en MD5, PostgreSQL la borra al cambiarle "
                  "el nombre y hay que darle otra)")
                  .arg(e.rol, e.renombre)
        : e.existe && !e.ajenos.isEmpty()
            ? QStringLiteral(
                  "el rol %1, con el que corren sin poder leer las claves de los usuarios, tiene entre sus "
                  "miembros roles que no son de las estaciones de esta base de datos (%2), y no se le da "
                  "ningún permiso mientras los tenga")
                  .arg(e.rol, e.ajenos)
        : e.existe && e.cambiaRol && e.miembro && !e.leeClaves && e.anteriores.isEmpty() &&
                e.porDefecto.isEmpty()
            ? QStringLiteral(
                  "el rol %1, con el que corren sin poder leer las claves de los usuarios, puede llamar a "
                  "la función set_config, con la que una consulta lo dejaría y leería las claves como el "
                  "rol %2 de la conexión")
                  .arg(e.rol, e.usuario)
        : e.existe
            ? QStringLiteral(
                  "el rol %1, con el que corren sin poder leer las claves de los usuarios, no está "
                  "listo para el rol %2 de la conexión")
                  .arg(e.rol, e.usuario)
            : QStringLiteral("falta el rol %1, con el que corren sin poder leer las claves de los usuarios")
                  .arg(e.rol);
    return QStringLiteral(
               "Los reportes y las consultas guardadas no pueden correr en este servidor PostgreSQL: %1. Un "
               "superusuario del servidor (postgres) debe ejecutar una vez esta orden:\n%2")
        .arg(falta, OrdenRolConsultas(e));
}

}  // namespace korva
