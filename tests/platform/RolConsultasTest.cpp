// A PostgreSQL server without the restricted role of outside statements (an
// installation made before the role existed): lookups work all the same; the
// opening makes the role when the connection's role may make roles, and says
// so once; otherwise a report is refused with the one command that mends it,
// and works as soon as the administrator has run it. Each database has a role
// of its own, which no other company's roles reach. The roles are the test's
// own (roles belong to the whole server, which other test programs share).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTreeWidget>

#include "app/Main.h"
#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "platform/Db.h"
#include "platform/ErroresMotor.h"
#include "platform/Reporte.h"
#include "platform/RolConsultas.h"
#include "reports/RepBalance.h"
#include "support/BaseDatosPrueba.h"
#include "support/RaizFuentes.h"
#include "support/TextoPdf.h"
#include "support/VistasReporte.h"

using namespace korva;
using korva::prueba::ComoAdministrador;
using korva::prueba::Conductor;

namespace {

// The shipped report of destinations on a database: its code cells.
QStringList ReporteDestinos(Db& db) {
    const Plantilla p =
        Plantilla::lee(QDir(RaizFuentes()).filePath(QStringLiteral("reports/SQLRepDestinos.Rpt")));
    QStringList codigos;
    for (const LineaReporte& l :
         GeneraReporte(db, p, {{QStringLiteral("TIPO"), QStringLiteral("TODOS")}}).lineas)
        if (l.tipo == LineaReporte::Detalle) codigos << l.celdas.value(0);
    return codigos;
}

// The statement that marks `rol` (as SQL writes it) as the program's
// read-only role of the database `base`.
QString Marca(const QString& rol, const QString& base) {
    return QStringLiteral("COMMENT ON ROLE %1 IS $$KORVA: rol de consultas de la base de datos %2$$;")
        .arg(rol, base);
}

// The command of the administrator's guide for a database and the role its
// workstations log in as (names as SQL writes them).
QString OrdenGuia(const QString& rol, const QString& usuario, const QString& base) {
    return QStringLiteral("CREATE ROLE %1 NOLOGIN ROLE %2; ").arg(rol, usuario) + Marca(rol, base) +
           QStringLiteral(
               " REVOKE EXECUTE ON FUNCTION set_config(text, text, boolean) "
               "FROM PUBLIC; GRANT EXECUTE ON FUNCTION set_config(text, text, boolean) TO %1;")
               .arg(usuario);
}

// The same as the guide wrote it before the mark.
QString OrdenGuiaSinMarca(const QString& rol, const QString& usuario) {
    return QStringLiteral(
               "CREATE ROLE %1 NOLOGIN ROLE %2; REVOKE EXECUTE ON FUNCTION set_config(text, text, boolean) "
               "FROM PUBLIC; GRANT EXECUTE ON FUNCTION set_config(text, text, boolean) TO %2;")
        .arg(rol, usuario);
}

// The refusal of a report on a database whose role is not ready, with the
// command that mends it.
QString Rechazo(const QString& falta, const QString& base, const QString& sql) {
    return QStringLiteral(
               "Los reportes y las consultas guardadas no pueden correr en este servidor PostgreSQL: %1. Un "
               "superusuario del servidor (postgres) debe ejecutar una vez esta orden:\n"
               "psql -d %2 -c '%3'")
        .arg(falta, base, sql);
}

class RolConsultasTest : public prueba::PruebaBD {
  protected:
    void SetUp() override {
        if (!prueba::EnPostgres()) GTEST_SKIP() << "runs in the PostgreSQL pass";
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        static int n = 0;
        const QString sufijo = QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
        dueno = QStringLiteral("korva_rc_") + sufijo;
        base = dueno + QStringLiteral("_bd");
        // The database's own read-only role: named after it.
        rol = base + QStringLiteral("_consultas");
        // The database and its owner, as the guide's first step makes them
        // (the owner may not make roles); citext by the superuser.
        ComoAdministrador(QStringLiteral("postgres"),
                          {QStringLiteral("CREATE ROLE %1 LOGIN").arg(dueno),
                           QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(base, dueno)});
        ComoAdministrador(base, {QStringLiteral("CREATE EXTENSION citext")});
        caja = new QLineEdit;
        caja->show();
    }
    void TearDown() override {
        if (!prueba::EnPostgres()) return;
        delete caja;
        Ventanas::descarga<BrowseCatalogo>();
        if (propio) std::swap(Cn, propio);
        propio.reset();
        prueba::CierraVistasReporte();
        QStringList sql;
        for (const QString& b : QStringList{base} + otrasBases)
            sql << QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(b);
        for (const QString& r : QStringList{rol} + otrosRoles + QStringList{dueno})
            sql << QStringLiteral("DROP ROLE IF EXISTS %1").arg(r);
        ComoAdministrador(QStringLiteral("postgres"), sql);
        PruebaBD::TearDown();
    }
    // The database opened as its owner (or `login`); it is the program's
    // connection (`Cn`) until the next opening.
    Db& abre(const QString& login = {}) {
        if (propio) std::swap(Cn, propio);
        propio = Db::abrirPostgresConexion(prueba::ConexionComo(login.isEmpty() ? dueno : login, base));
        std::swap(Cn, propio);
        return *Cn;
    }
    // The destinations' lookup (F4) as a storekeeper opens it: its keys.
    QStringList busca() {
        BrowseCatalogo::Abre(1, QStringLiteral("Destinos"), caja);
        QApplication::processEvents();
        QStringList claves;
        BrowseCatalogo* b = Ventanas::cargada<BrowseCatalogo>();
        if (!b || !b->isVisible()) return claves;
        for (int i = 0; i < b->ListView1->topLevelItemCount(); ++i)
            claves << b->ListView1->topLevelItem(i)->text(0);
        Conductor(b).pulsa(QStringLiteral("osale"));
        return claves;
    }
    // The shipped report of destinations: its code cells.
    QStringList reporte() { return ReporteDestinos(*Cn); }
    // An outside statement reads no password hash.
    void sinClaves() {
        try {
            ConsultaAjena(*Cn, QStringLiteral("SELECT Password FROM Usuarios_T"));
            ADD_FAILURE() << "the hash was read";
        } catch (const DbError& e) {
            EXPECT_EQ(e.texto, QString::fromUtf8(kLecturaProhibida));
        }
    }
    bool existeRol() { return Cn->existe(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {rol}); }

    QString rol, dueno, base;
    // A test's other databases and roles, dropped with it.
    QStringList otrasBases, otrosRoles;
    QLineEdit* caja = nullptr;
    std::unique_ptr<Db> propio;
};

TEST_F(RolConsultasTest, WithoutTheRightToMakeRolesAReportNamesTheCommandAndALookupWorks) {
    Db& db = abre();
    EXPECT_FALSE(existeRol());
    EXPECT_EQ(db.tomaAvisoAdministrador(), QString());
    db.ejecuta(QStringLiteral(
        "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('T01', 'Torno', 'MQ')"));
    EXPECT_EQ(busca(), QStringList{QStringLiteral("T01")});
    // Nothing of the role on this server: the whole command of the guide,
    // for this database and this role.
    const QString sql = OrdenGuia(rol, dueno, base);
    try {
        reporte();
        ADD_FAILURE() << "the report ran without the role";
    } catch (const DbError& e) {
        EXPECT_EQ(e.texto,
                  QStringLiteral(
                      "Los reportes y las consultas guardadas no pueden correr en este servidor PostgreSQL: "
                      "falta el rol %1, con el que corren sin poder leer las claves de los usuarios. Un "
                      "superusuario del servidor (postgres) debe ejecutar una vez esta orden:\n"
                      "psql -d %2 -c '%3'")
                      .arg(rol, base, sql));
    }
    EXPECT_EQ(db.profundidad(), 0);
    // The administrator runs it as written; the next report works, on the
    // same connection (the owner grants its tables to the new role then).
    ComoAdministrador(base, {sql});
    EXPECT_EQ(reporte(), QStringList{QStringLiteral("T01")});
    EXPECT_EQ(busca(), QStringList{QStringLiteral("T01")});
    sinClaves();
    EXPECT_EQ(db.tomaAvisoAdministrador(), QString());
}

TEST_F(RolConsultasTest, AnOwnerThatMayMakeRolesGetsTheRoleAtTheNextOpeningAndSaysSoOnce) {
    abre().ejecuta(QStringLiteral(
        "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('T01', 'Torno', 'MQ')"));
    // The installation made before the role: now its owner may make roles,
    // and set_config is kept from PUBLIC (what only a superuser may do).
    ComoAdministrador(QStringLiteral("postgres"), {QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(dueno)});
    ComoAdministrador(
        base, {QStringLiteral("REVOKE EXECUTE ON FUNCTION set_config(text, text, boolean) FROM PUBLIC"),
               QStringLiteral("GRANT EXECUTE ON FUNCTION set_config(text, text, boolean) TO %1").arg(dueno)});
    ASSERT_FALSE(existeRol());
    Db& db = abre();
    EXPECT_EQ(
        db.tomaAvisoAdministrador(),
        QStringLiteral("Se creó en el servidor PostgreSQL el rol %1, con el que los reportes y las consultas "
                       "guardadas leen la base de datos %2 sin poder leer las claves de los usuarios.")
            .arg(rol, base));
    EXPECT_TRUE(existeRol());
    EXPECT_EQ(busca(), QStringList{QStringLiteral("T01")});
    EXPECT_EQ(reporte(), QStringList{QStringLiteral("T01")});
    sinClaves();
    // Said once: the next opening finds the role and says nothing.
    EXPECT_EQ(abre().tomaAvisoAdministrador(), QString());
    EXPECT_EQ(reporte(), QStringList{QStringLiteral("T01")});
}

// The program started from the desktop on a new database whose owner may
// make roles but is no superuser: the schema's creation makes the role, and
// whoever starts the program reads so once, with what only a superuser may
// still do (keep set_config from PUBLIC) and its command; once it has run,
// reports work.
TEST_F(RolConsultasTest, TheStartUpOnANewDatabaseSaysTheRoleWasMadeAndWhatIsStillMissingOnce) {
    ComoAdministrador(QStringLiteral("postgres"), {QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(dueno)});
    const QString conexion = prueba::ConexionComo(dueno, base);
    auto valor = [&](const char* clave) {
        return QRegularExpression(QStringLiteral("%1=(\\S+)").arg(QLatin1String(clave)))
            .match(conexion)
            .captured(1);
    };
    EscribeSetup(QStringLiteral("[SERVER],%1:%2\n[DATABASE],%3\n").arg(valor("host"), valor("port"), base));
    qputenv("PGUSER", dueno.toUtf8());
    std::swap(Cn, propio);  // the fixture's database stays aside
    Main();
    ASSERT_TRUE(Cn && Cn->abierta()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    const QString sql =
        QStringLiteral(
            "REVOKE EXECUTE ON FUNCTION set_config(text, text, boolean) FROM PUBLIC; GRANT EXECUTE "
            "ON FUNCTION set_config(text, text, boolean) TO %1;")
            .arg(dueno);
    const QString falta = Rechazo(
        QStringLiteral("el rol %1, con el que corren sin poder leer las claves de los usuarios, puede "
                       "llamar a la función set_config, con la que una consulta lo dejaría y leería "
                       "las claves como el rol %2 de la conexión")
            .arg(rol, dueno),
        base, sql);
    EXPECT_EQ(
        mensajes.textos(),
        QStringList{QStringLiteral("Se creó en el servidor PostgreSQL el rol %1, con el que los reportes "
                                   "y las consultas guardadas leen la base de datos %2 sin poder leer "
                                   "las claves de los usuarios.\n")
                        .arg(rol, base) +
                    falta});
    EXPECT_TRUE(existeRol());
    Ventanas::descargaTodas();
    mensajes.limpia();
    Main();
    qunsetenv("PGUSER");
    ASSERT_TRUE(Cn && Cn->abierta());
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    Cn->ejecuta(QStringLiteral(
        "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('T01', 'Torno', 'MQ')"));
    try {
        reporte();
        ADD_FAILURE() << "the report ran while the role could call set_config";
    } catch (const DbError& e) {
        EXPECT_EQ(e.texto, falta);
    }
    ComoAdministrador(base, {sql});
    EXPECT_EQ(reporte(), QStringList{QStringLiteral("T01")});
    sinClaves();
}

// The real sequence of a report window on a server without the role: the
// refusal names the command; the administrator runs it as written; the next
// "Ejecutar" of the same window, in the same program, runs. The balance makes
// a work table before its first statement runs as the role, and fills the
// next ones from it; nothing of what the first try made may be missing.
TEST_F(RolConsultasTest, TheReportWindowRunsAtTheNextEjecutarAfterTheCommand) {
    Db& db = abre();
    db.ejecuta(
        QStringLiteral("INSERT INTO GrupoContable (GrupoContab, GrupoMayor, Detalle, PorcentajeVenta) "
                       "VALUES ('G1', 'M1', 'Repuestos', 10)"));
    ASSERT_TRUE(prueba::InstalaPlantilla(QStringLiteral("SQLInformeBalance.Rpt"), RutaReporte));
    const QString pdf = QDir(carpeta()).filePath(QStringLiteral("balance.pdf"));
    prueba::SalidaPdf salida(pdf);
    RepBalance w;
    Conductor c(&w);
    const QString sql = OrdenGuia(rol, dueno, base);
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        EXPECT_EQ(mensajes.textos(),
                  QStringList{Rechazo(QStringLiteral("falta el rol %1, con el que corren sin poder leer las "
                                                     "claves de los usuarios")
                                          .arg(rol),
                                      base, sql)});
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(db.profundidad(), 0);
        mensajes.limpia();
    }
    // The administrator runs it as the message writes it; the same window
    // runs the report at the next "Ejecutar", and again after that.
    ComoAdministrador(base, {sql});
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        QFile::remove(pdf);
        ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(prueba::TextoPdf(pdf).contains(QStringLiteral("Repuestos")));
        EXPECT_EQ(db.valor(QStringLiteral("SELECT count(*) FROM INFBALFINAL_T")).toInt(), 1);
        EXPECT_EQ(db.profundidad(), 0);
    }
    // The role was given its right on the work tables, one at a time:
    // nothing on a table the owner makes later.
    EXPECT_FALSE(db.existe(QStringLiteral("SELECT 1 FROM pg_default_acl")));
    sinClaves();
}

// ---------------------------------------------------------------- two companies on one server

// The text of `nombre` as SQL writes a name, always quoted.
QString Id(const QString& nombre) {
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// A session of its own as `login` in `base`, outside the program (another
// company's workstation role, with psql).
class Sesion {
  public:
    Sesion(const QString& login, const QString& base)
        : nombre_(QStringLiteral("korva_sesion_%1").arg(++cuenta_)) {
        QMap<QString, QString> p;
        for (const QString& par :
             prueba::ConexionComo(login, QStringLiteral("x")).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            p.insert(par.section(QLatin1Char('='), 0, 0), par.section(QLatin1Char('='), 1));
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre_);
        d.setHostName(p.value(QStringLiteral("host")));
        if (p.contains(QStringLiteral("port"))) d.setPort(p.value(QStringLiteral("port")).toInt());
        d.setUserName(login);
        d.setDatabaseName(base);
        abierta_ = d.open();
        EXPECT_TRUE(abierta_) << login.toStdString() << ": " << d.lastError().text().toStdString();
    }
    ~Sesion() {
        QSqlDatabase::database(nombre_, false).close();
        QSqlDatabase::removeDatabase(nombre_);
    }
    bool abierta() const { return abierta_; }
    // Whether it ran; `codigo` gets the SQLSTATE of a refusal.
    bool ejecuta(const QString& sql, QString* codigo = nullptr) {
        QSqlQuery q(QSqlDatabase::database(nombre_, false));
        if (q.exec(sql)) return true;
        if (codigo) *codigo = q.lastError().nativeErrorCode();
        return false;
    }
    QStringList columna(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(nombre_, false));
        QStringList valores;
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        while (q.next()) valores << q.value(0).toString();
        return valores;
    }

  private:
    static inline int cuenta_ = 0;
    QString nombre_;
    bool abierta_ = false;
};

// `login` reads and writes nothing of the company in `base`: not itself, nor
// through SET ROLE to any role it is a member of. Answers those roles
// (itself among them).
QStringList NadaDe(const QString& login, const QString& base) {
    SCOPED_TRACE(login.toStdString() + " in " + base.toStdString());
    Sesion s(login, base);
    EXPECT_TRUE(s.abierta());
    if (!s.abierta()) return {};
    const QStringList roles = s.columna(QStringLiteral(
        "SELECT rolname FROM pg_roles WHERE pg_has_role(current_user, oid, 'MEMBER') ORDER BY 1"));
    for (const QString& r : roles) {
        SCOPED_TRACE(r.toStdString());
        EXPECT_TRUE(s.ejecuta(QStringLiteral("SET ROLE ") + Id(r)));
        EXPECT_EQ(s.columna(QStringLiteral(
                      "SELECT count(*) FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace "
                      "AND c.relkind IN ('r', 'v', 'm', 'p') AND (has_any_column_privilege(c.oid, 'SELECT') "
                      "OR has_any_column_privilege(c.oid, 'INSERT') OR has_any_column_privilege(c.oid, "
                      "'UPDATE') OR has_table_privilege(c.oid, 'DELETE') OR has_table_privilege(c.oid, "
                      "'TRUNCATE'))")),
                  QStringList{QStringLiteral("0")});
        for (const char* sql : {"SELECT count(Login) FROM Usuarios_T", "SELECT count(*) FROM Catalogo",
                                "SELECT count(*) FROM Proveedores", "SELECT count(*) FROM Destinos",
                                "INSERT INTO Unidades DEFAULT VALUES", "DELETE FROM Parametros"}) {
            QString codigo;
            EXPECT_FALSE(s.ejecuta(QLatin1String(sql), &codigo)) << sql;
            EXPECT_EQ(codigo, QStringLiteral("42501")) << sql;
        }
        s.ejecuta(QStringLiteral("RESET ROLE"));
    }
    return roles;
}

// An old installation's grants, as the version before the per-database role
// made them for `rol` (one role shared by every database of the server).
QString GuionAnterior(const QString& rol) {
    return QStringLiteral(R"(DO $$
DECLARE
    rol CONSTANT text := '%1';
    usuarios CONSTANT regclass := 'usuarios_t'::regclass;
    columnas text;
    dueno text;
BEGIN
    IF NOT pg_has_role(current_user, rol, 'MEMBER') THEN
        BEGIN
            EXECUTE format('GRANT %I TO %I', rol, current_user);
        EXCEPTION WHEN insufficient_privilege OR invalid_grant_operation THEN
            NULL;
        END;
    END IF;
    IF pg_has_role((SELECT relowner FROM pg_class WHERE oid = usuarios), 'USAGE') THEN
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', current_schema(), rol);
        EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO %I', current_schema(), rol);
        EXECUTE format('REVOKE SELECT ON %s FROM %I', usuarios, rol);
        SELECT string_agg(quote_ident(attname), ', ') INTO columnas FROM pg_attribute
         WHERE attrelid = usuarios AND attnum > 0 AND NOT attisdropped AND attname <> 'password';
        EXECUTE format('GRANT SELECT (%s) ON %s TO %I', columnas, usuarios, rol);
    END IF;
    EXECUTE format('ALTER DEFAULT PRIVILEGES GRANT SELECT, INSERT ON TABLES TO %I', rol);
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = current_user AND rolsuper) THEN
        REVOKE EXECUTE ON FUNCTION pg_catalog.set_config(text, text, boolean) FROM PUBLIC;
        SELECT pg_get_userbyid(datdba) INTO dueno FROM pg_database WHERE datname = current_database();
        EXECUTE format('GRANT EXECUTE ON FUNCTION pg_catalog.set_config(text, text, boolean) TO %I', dueno);
    END IF;
END $$)")
        .arg(rol);
}

// Two companies on one PostgreSQL server: databases A and B, each owned by
// the login role its workstations use (a and b), opened by the program.
class DosEmpresasTest : public prueba::PruebaBD {
  protected:
    struct Empresa {
        QString login, base, rol;
        std::unique_ptr<Db> db;
    };
    void SetUp() override {
        if (!prueba::EnPostgres()) GTEST_SKIP() << "runs in the PostgreSQL pass";
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        static int n = 0;
        prefijo = QStringLiteral("korva_de_%1_%2_").arg(QCoreApplication::applicationPid()).arg(++n);
        a.login = prefijo + QStringLiteral("a");
        a.base = a.login + QStringLiteral("_bd");
        a.rol = a.base + QStringLiteral("_consultas");
        b.login = prefijo + QStringLiteral("b");
        b.base = b.login + QStringLiteral("_bd");
        b.rol = b.base + QStringLiteral("_consultas");
    }
    // The logins and databases, as the guide's first step makes them.
    void crea() {
        for (Empresa* e : {&a, &b}) {
            ComoAdministrador(QStringLiteral("postgres"),
                              {QStringLiteral("CREATE ROLE %1 LOGIN").arg(Id(e->login)),
                               QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(Id(e->base), Id(e->login))});
            ComoAdministrador(e->base, {QStringLiteral("CREATE EXTENSION citext")});
        }
    }
    void TearDown() override {
        if (!prueba::EnPostgres()) return;
        a.db.reset();
        b.db.reset();
        QStringList sql;
        for (Empresa* e : {&a, &b})
            sql << QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Id(e->base));
        for (const QString& r : {a.rol, b.rol, a.login, b.login})
            sql << QStringLiteral("DROP ROLE IF EXISTS %1").arg(Id(r));
        ComoAdministrador(QStringLiteral("postgres"), sql);
        PruebaBD::TearDown();
    }
    // The program opens the company's database as its login role.
    Db& abre(Empresa& e) {
        e.db.reset();
        QString valor = e.base;
        valor.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('\''), QStringLiteral("\\'"));
        e.db = Db::abrirPostgresConexion(
            prueba::ConexionComo(e.login, QLatin1Char('\'') + valor + QLatin1Char('\'')));
        e.db->ejecuta(QStringLiteral(
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('T01', 'Torno', 'MQ') "
            "ON CONFLICT DO NOTHING"));
        return *e.db;
    }
    // The refusal of a report, or "" when it ran.
    QString rechazo(Empresa& e) {
        try {
            EXPECT_EQ(ReporteDestinos(*e.db), QStringList{QStringLiteral("T01")});
            return {};
        } catch (const DbError& error) {
            return error.texto;
        }
    }
    // No role `login` may take reads or writes anything of the company in
    // `ajena` (NadaDe); it is a member of some role besides itself.
    void nadaDe(const QString& login, const QString& ajena) {
        const QStringList roles = NadaDe(login, ajena);
        EXPECT_GE(roles.size(), 2) << roles.join(QLatin1Char(' ')).toStdString();
    }
    // A table the owner makes later, permanent or temporary, is no other
    // role's to write, before and after a report ran.
    void tablasPosteriores(Empresa& e) {
        SCOPED_TRACE(e.base.toStdString());
        e.db->ejecuta(QStringLiteral("CREATE TABLE Tardia (x integer)"));
        e.db->ejecuta(QStringLiteral("CREATE TEMP TABLE TardiaTemporal (x integer)"));
        const QString quien = QStringLiteral(
            "SELECT string_agg(DISTINCT g.rolname, ', ') FROM pg_roles g, "
            "unnest(ARRAY['tardia'::regclass, 'pg_temp.tardiatemporal'::regclass]) t "
            "WHERE NOT g.rolsuper AND g.rolname NOT LIKE 'pg\\_%' "
            "AND NOT pg_has_role(g.oid, current_user, 'USAGE') "
            "AND (has_table_privilege(g.oid, t, 'INSERT') OR has_table_privilege(g.oid, t, 'UPDATE') "
            "OR has_table_privilege(g.oid, t, 'DELETE') OR has_table_privilege(g.oid, t, 'TRUNCATE'))");
        EXPECT_EQ(e.db->valor(quien).toString(), QString());
        EXPECT_EQ(rechazo(e), QString());
        EXPECT_EQ(e.db->valor(quien).toString(), QString());
        EXPECT_FALSE(e.db->existe(QStringLiteral("SELECT 1 FROM pg_default_acl")));
    }
    // What set_config answers the login in its own database.
    bool llamaSetConfig(const Empresa& e) {
        Sesion s(e.login, e.base);
        return s.ejecuta(QStringLiteral("SELECT set_config('search_path', 'public', false)"));
    }

    QString prefijo;
    Empresa a, b;
};

// A new server: A's login may make roles, B's may not. Each database gets a
// role of its own, named after it (B's name is long, with blanks, capitals
// and accents); no role of one company's login reaches the other's data.
TEST_F(DosEmpresasTest, EachDatabaseHasItsOwnRoleAndNoLoginReachesTheOtherCompany) {
    // B's name: 63 bytes, cut on a character for its role.
    QString nombre = QStringLiteral("Empresa B ñandú %1 ").arg(prefijo);
    while ((nombre + QStringLiteral("é")).toUtf8().size() <= 63) nombre += QStringLiteral("é");
    b.base = nombre;
    QString corto;
    for (const QChar c : nombre) {
        if ((corto + c).toUtf8().size() > 44) break;
        corto += c;
    }
    b.rol = corto + QLatin1Char('_') +
            QString::fromLatin1(
                QCryptographicHash::hash(nombre.toUtf8(), QCryptographicHash::Md5).toHex().left(8)) +
            QStringLiteral("_consultas");
    ASSERT_LE(b.rol.toUtf8().size(), 63);
    crea();
    ComoAdministrador(QStringLiteral("postgres"),
                      {QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(Id(a.login))});
    // Keeping set_config from PUBLIC is a superuser's alone: done once in A,
    // so that A's own opening leaves its reports nothing to ask for.
    ComoAdministrador(
        a.base,
        {QStringLiteral("REVOKE EXECUTE ON FUNCTION set_config(text, text, boolean) FROM PUBLIC"),
         QStringLiteral("GRANT EXECUTE ON FUNCTION set_config(text, text, boolean) TO %1").arg(Id(a.login))});

    Db& da = abre(a);
    EXPECT_EQ(da.valor(QStringLiteral("SELECT ") + ExpresionRolConsultas(QStringLiteral("?")),
                       {QStringLiteral("korva")})
                  .toString(),
              QStringLiteral("korva_consultas"));
    EXPECT_EQ(da.valor(QStringLiteral("SELECT ") + ExpresionRolConsultas(QStringLiteral("?")),
                       {QStringLiteral("empresa_b")})
                  .toString(),
              QStringLiteral("empresa_b_consultas"));
    EXPECT_EQ(da.tomaAvisoAdministrador(), TextoRolCreado(a.rol, a.base));
    EXPECT_EQ(rechazo(a), QString());

    Db& db = abre(b);
    EXPECT_EQ(db.tomaAvisoAdministrador(), QString());
    const QString sql = OrdenGuia(Id(b.rol), b.login, b.base);
    EXPECT_EQ(
        rechazo(b),
        Rechazo(QStringLiteral("falta el rol %1, con el que corren sin poder leer las claves de los usuarios")
                    .arg(b.rol),
                QLatin1Char('\'') + b.base + QLatin1Char('\''), sql));
    ComoAdministrador(b.base, {sql});
    EXPECT_EQ(rechazo(b), QString());

    // Each role is its database's alone.
    for (const Empresa* e : {&a, &b}) {
        Sesion s(QStringLiteral("postgres"), e->base);
        EXPECT_EQ(
            s.columna(QStringLiteral("SELECT m.rolname FROM pg_auth_members x JOIN pg_roles r ON r.oid = "
                                     "x.roleid JOIN pg_roles m ON m.oid = x.member WHERE r.rolname = ") +
                      QLatin1Char('\'') + e->rol + QLatin1Char('\'')),
            QStringList{e->login});
    }
    nadaDe(b.login, a.base);
    nadaDe(a.login, b.base);
    tablasPosteriores(a);
    tablasPosteriores(b);
    EXPECT_TRUE(llamaSetConfig(a));
    EXPECT_TRUE(llamaSetConfig(b));
}

// An older server, where every database shared one role: A's database is the
// one that keeps that name (as korva keeps korva_consultas), and B's login
// was made a member of it. Each database moves to its own role at its next
// opening where its login may, and otherwise the refusal names the one
// command; then neither login reaches the other company.
class RolCompartidoTest : public DosEmpresasTest {
  protected:
    void mueve(bool creaA) {
        crea();
        const QString anterior = a.rol;  // the role every database shared
        abre(a);
        abre(b);
        a.db.reset();
        b.db.reset();
        ComoAdministrador(
            QStringLiteral("postgres"),
            {QStringLiteral("CREATE ROLE %1 NOLOGIN ROLE %2, %3").arg(anterior, a.login, b.login)});
        // What the version before left: each owner's grants and default
        // grants; B was opened once by a superuser, too, and set_config kept
        // from PUBLIC in both (the guide's command then).
        for (Empresa* e : {&a, &b}) {
            Sesion s(e->login, e->base);
            ASSERT_TRUE(s.ejecuta(GuionAnterior(anterior)));
            ComoAdministrador(
                e->base,
                {QStringLiteral("REVOKE EXECUTE ON FUNCTION set_config(text, text, boolean) FROM PUBLIC"),
                 QStringLiteral("GRANT EXECUTE ON FUNCTION set_config(text, text, boolean) TO %1")
                     .arg(e->login)});
        }
        ComoAdministrador(b.base, {GuionAnterior(anterior)});
        {
            // What the old role gave away: B's login reads A's users.
            Sesion s(b.login, a.base);
            ASSERT_TRUE(s.ejecuta(QStringLiteral("SET ROLE ") + anterior));
            EXPECT_EQ(s.columna(QStringLiteral("SELECT count(Login) FROM Usuarios_T")), QStringList{"1"});
        }
        ComoAdministrador(QStringLiteral("postgres"),
                          {QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(creaA ? a.login : b.login)});

        // A keeps the role by its name; B's login is no member of it any more.
        Db& da = abre(a);
        if (creaA) {
            EXPECT_EQ(da.tomaAvisoAdministrador(), QString());
            EXPECT_EQ(rechazo(a), QString());
        } else {
            // Made before the mark, plainly as the program left it: the
            // command marks it too. A's login cannot take B's out: the
            // opening says so, with the command.
            const QString sql =
                Marca(anterior, a.base) + QStringLiteral(" REVOKE %1 FROM %2;").arg(anterior, b.login);
            EXPECT_EQ(
                da.tomaAvisoAdministrador(),
                QStringLiteral("Al rol %1 del servidor PostgreSQL, con el que los reportes y las "
                               "consultas guardadas leen la base de datos %2 sin poder leer las claves "
                               "de los usuarios, no se le da ningún permiso mientras tenga entre sus "
                               "miembros roles que no son de las estaciones de esta base de datos (%3), "
                               "que el rol %4 de la conexión no puede quitar. Los reportes y las "
                               "consultas guardadas no corren hasta que un superusuario del servidor "
                               "(postgres) ejecute una vez esta orden:\npsql -d %2 -c '%5'")
                    .arg(a.rol, a.base, b.login, a.login, sql));
            EXPECT_EQ(rechazo(a),
                      Rechazo(QStringLiteral("el rol %1, con el que corren sin poder leer las claves de los "
                                             "usuarios, tiene entre sus miembros roles que no son de las "
                                             "estaciones de esta base de datos (%2), y no se le da ningún "
                                             "permiso mientras los tenga")
                                  .arg(a.rol, b.login),
                              a.base, sql));
            ComoAdministrador(a.base, {sql});
            EXPECT_EQ(rechazo(a), QString());
        }

        // B: its own role; the old one's rights in B go, and the default
        // grants the superuser's opening left are named.
        Db& db = abre(b);
        const QString porDefecto =
            QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE postgres REVOKE ALL ON TABLES FROM %1;")
                .arg(anterior);
        if (creaA) {
            EXPECT_EQ(db.tomaAvisoAdministrador(), QString());
            const QString sql = QStringLiteral("CREATE ROLE %1 NOLOGIN ROLE %2; ").arg(b.rol, b.login) +
                                Marca(b.rol, b.base) + QLatin1Char(' ') + porDefecto;
            EXPECT_EQ(
                rechazo(b),
                Rechazo(QStringLiteral("falta el rol %1, con el que corren sin poder leer las claves de los "
                                       "usuarios")
                            .arg(b.rol),
                        b.base, sql));
            ComoAdministrador(b.base, {sql});
        } else {
            // Made here; what B's login may not take back is said with it.
            const QString falta = Rechazo(QStringLiteral("el rol %1, con el que corren sin poder leer las "
                                                         "claves de los usuarios, no está listo para el rol "
                                                         "%2 de la conexión")
                                              .arg(b.rol, b.login),
                                          b.base, porDefecto);
            EXPECT_EQ(db.tomaAvisoAdministrador(), TextoRolCreado(b.rol, b.base) + QLatin1Char('\n') + falta);
            EXPECT_EQ(rechazo(b), falta);
            ComoAdministrador(b.base, {porDefecto});
        }
        EXPECT_EQ(rechazo(b), QString());
        EXPECT_EQ(rechazo(a), QString());

        nadaDe(b.login, a.base);
        nadaDe(a.login, b.base);
        tablasPosteriores(a);
        tablasPosteriores(b);
        // set_config stays with each workstation role of its database.
        EXPECT_TRUE(llamaSetConfig(a));
        EXPECT_TRUE(llamaSetConfig(b));
    }
};

TEST_F(RolCompartidoTest, EachDatabaseMovesToItsOwnRoleWhenALoginMayMakeRoles) { mueve(true); }

TEST_F(RolCompartidoTest, EachDatabaseMovesToItsOwnRoleWhenBsLoginMayMakeRoles) { mueve(false); }

// A superuser's opening keeps set_config from PUBLIC, and leaves it to every
// workstation role of the database, which tools such as pg_dump need: the
// owner, a user's own role made as the guide's second step says, and one
// given the tables' rights and the read-only role by hand; never to the
// read-only role.
TEST_F(DosEmpresasTest, ASuperusersOpeningLeavesSetConfigToEveryWorkstationRole) {
    crea();
    const QString ana = prefijo + QStringLiteral("ana");
    const QString beto = prefijo + QStringLiteral("beto");
    abre(a);
    a.db.reset();
    ComoAdministrador(
        a.base, {QStringLiteral("CREATE ROLE %1 LOGIN").arg(ana),
                 QStringLiteral("CREATE ROLE %1 LOGIN").arg(beto), OrdenGuia(a.rol, a.login, a.base),
                 QStringLiteral(
                     "GRANT %1, %2 TO %3; GRANT EXECUTE ON FUNCTION set_config(text, text, boolean) TO %3;")
                     .arg(a.login, a.rol, ana),
                 QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1; "
                                "GRANT %2 TO %1;")
                     .arg(beto, a.rol)});
    auto setConfig = [&](const QString& login) {
        Sesion s(login, a.base);
        return s.ejecuta(QStringLiteral("SELECT set_config('search_path', 'public', false)"));
    };
    EXPECT_TRUE(setConfig(a.login));
    EXPECT_TRUE(setConfig(ana));
    EXPECT_FALSE(setConfig(beto));
    // The superuser opens the database with the program.
    Db::abrirPostgresConexion(prueba::ConexionComo(QStringLiteral("postgres"), a.base)).reset();
    for (const QString& login : {a.login, ana, beto}) EXPECT_TRUE(setConfig(login)) << login.toStdString();
    {
        Sesion s(a.login, a.base);
        ASSERT_TRUE(s.ejecuta(QStringLiteral("SET ROLE ") + a.rol));
        QString codigo;
        EXPECT_FALSE(s.ejecuta(QStringLiteral("SELECT set_config('role', 'none', true)"), &codigo));
        EXPECT_EQ(codigo, QStringLiteral("42501"));
        EXPECT_EQ(
            s.columna(QStringLiteral("SELECT count(*) FROM pg_proc p, aclexplode(p.proacl) x WHERE p.oid = "
                                     "'set_config(text, text, boolean)'::regprocedure AND x.grantee = 0")),
            QStringList{QStringLiteral("0")});
    }
    // The owner's workstations run their reports as before.
    abre(a);
    EXPECT_EQ(rechazo(a), QString());
    a.db.reset();
    ComoAdministrador(QStringLiteral("postgres"),
                      {QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(Id(a.base)),
                       QStringLiteral("DROP ROLE %1").arg(ana), QStringLiteral("DROP ROLE %1").arg(beto)});
}

// The administrator's guide gives the very command the program names for a
// server without any of the role (the README, db/README.md, the manual page).
TEST(GuiaServidor, TheGuideGivesTheCommandTheProgramNames) {
    // The guide's database and a second company's on the same server, each
    // with its own read-only role.
    const struct {
        const char* base;
        const char* orden;
    } casos[] = {
        {"korva",
         "psql -d korva -c 'CREATE ROLE korva_consultas NOLOGIN ROLE korva; COMMENT ON ROLE korva_consultas "
         "IS "
         "$$KORVA: rol de consultas de la base de datos korva$$; REVOKE EXECUTE ON FUNCTION "
         "set_config(text, text, boolean) FROM PUBLIC; GRANT EXECUTE ON FUNCTION set_config(text, text, "
         "boolean) "
         "TO korva;'"},
        {"empresa_b",
         "psql -d empresa_b -c 'CREATE ROLE empresa_b_consultas NOLOGIN ROLE empresa_b; COMMENT ON ROLE "
         "empresa_b_consultas IS $$KORVA: rol de consultas de la base de datos empresa_b$$; REVOKE EXECUTE "
         "ON "
         "FUNCTION set_config(text, text, boolean) FROM PUBLIC; GRANT EXECUTE ON FUNCTION set_config(text, "
         "text, boolean) TO empresa_b;'"},
    };
    QStringList textos;
    for (const char* archivo : {"README.md", "db/README.md", "packaging/korva.1"}) {
        QFile f(QDir(RaizFuentes()).filePath(QString::fromLatin1(archivo)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << archivo;
        QString texto = QString::fromUtf8(f.readAll());
        // The manual page's escapes of a hyphen and of quotes.
        texto.replace(QLatin1String("\\-"), QLatin1String("-"))
            .replace(QLatin1String("\\(aq"), QLatin1String("'"))
            .replace(QLatin1String("\\(dq"), QLatin1String("\""));
        textos << texto;
        // And the variable exported where a login shell would keep it.
        EXPECT_TRUE(texto.contains(QLatin1String("export PGUSER=korva")) ||
                    QLatin1String(archivo) == "db/README.md")
            << archivo;
    }
    for (const auto& c : casos) {
        SCOPED_TRACE(c.base);
        EstadoRolConsultas e;
        e.necesario = true;
        e.cambiaRol = true;
        e.usuario = e.estaciones = e.base = QLatin1String(c.base);
        e.rol = e.base + QStringLiteral("_consultas");
        EXPECT_EQ(OrdenRolConsultas(e), QLatin1String(c.orden));
        for (const QString& texto : textos) EXPECT_TRUE(texto.contains(OrdenRolConsultas(e)));
    }
    // A user's own role (the guide's second step): the owner's rights, the
    // read-only role, and set_config.
    for (const QString& texto : textos.mid(0, 2))
        EXPECT_TRUE(
            texto.contains(QLatin1String("psql -d korva -c 'GRANT korva, korva_consultas TO ana; GRANT "
                                         "EXECUTE ON FUNCTION set_config(text, "
                                         "text, boolean) TO ana;'")));
}

// The command for a database whose name holds a "$" (the mark then quoted,
// not dollar-quoted) and for a role of the name that is not the program's
// (renamed first), as the shell reads it.
TEST(OrdenRol, TheMarkAndTheRenameAreWrittenSoTheShellAndPsqlReadThem) {
    const struct {
        const char* base;
        bool ajeno;
        const char* orden;
    } casos[] = {
        {"caja$chica", false,
         "psql -d 'caja$chica' -c 'CREATE ROLE \"caja$chica_consultas\" NOLOGIN ROLE caja; COMMENT ON ROLE "
         "\"caja$chica_consultas\" IS '\\''KORVA: rol de consultas de la base de datos caja$chica'\\'';'"},
        {"korva", true,
         "psql -d korva -c 'ALTER ROLE korva_consultas RENAME TO korva_consultas_1; CREATE ROLE "
         "korva_consultas "
         "NOLOGIN ROLE caja; COMMENT ON ROLE korva_consultas IS $$KORVA: rol de consultas de la base de "
         "datos "
         "korva$$;'"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.base);
        EstadoRolConsultas e;
        e.necesario = true;
        e.ajeno = c.ajeno;
        e.base = QString::fromUtf8(c.base);
        e.usuario = QStringLiteral("caja");
        e.rol = e.base + QStringLiteral("_consultas");
        if (c.ajeno) e.renombre = e.rol + QStringLiteral("_1");
        EXPECT_EQ(OrdenRolConsultas(e), QString::fromUtf8(c.orden));
    }
}

// ---------------------------------------------------------------- roles the program did not make

// What the server holds of a role, seen from `base` as a superuser: its
// members, the roles it is a member of, its comment, and every grant to it
// in `base` (tables, columns, the schema, functions, default privileges).
QStringList Rastro(const QString& rol, const QString& base) {
    Sesion s(QStringLiteral("postgres"), base);
    const QString r = QLatin1Char('\'') + rol + QLatin1Char('\'');
    QStringList rastro;
    rastro
        << QStringLiteral("miembros: ") +
               s.columna(QStringLiteral("SELECT m.rolname FROM pg_auth_members a JOIN pg_roles m ON m.oid = "
                                        "a.member WHERE a.roleid = %1::regrole ORDER BY 1")
                             .arg(r))
                   .join(QLatin1Char(' '))
        << QStringLiteral("de: ") +
               s.columna(QStringLiteral("SELECT g.rolname FROM pg_auth_members a JOIN pg_roles g ON g.oid = "
                                        "a.roleid WHERE a.member = %1::regrole ORDER BY 1")
                             .arg(r))
                   .join(QLatin1Char(' '))
        << QStringLiteral("comentario: ") +
               s.columna(QStringLiteral("SELECT shobj_description(%1::regrole, 'pg_authid')").arg(r))
                   .join(QLatin1Char(' '))
        << QStringLiteral("permisos: ") +
               s.columna(
                    QStringLiteral(
                        "SELECT x.objeto || ' ' || x.privilege_type FROM ("
                        "SELECT c.relname::text AS objeto, a.* FROM pg_class c, aclexplode(c.relacl) a "
                        "UNION ALL SELECT c.attname::text, a.* FROM pg_attribute c, aclexplode(c.attacl) a "
                        "UNION ALL SELECT c.nspname::text, a.* FROM pg_namespace c, aclexplode(c.nspacl) a "
                        "UNION ALL SELECT c.proname::text, a.* FROM pg_proc c, aclexplode(c.proacl) a "
                        "UNION ALL SELECT 'por defecto', a.* FROM pg_default_acl c, aclexplode(c.defaclacl) "
                        "a) x WHERE x.grantee = %1::regrole ORDER BY 1")
                        .arg(r))
                   .join(QLatin1Char(','));
    return rastro;
}

// A role of the name the database's read-only role takes, made beforehand by
// someone else on the server (`atributos`: a login, or a group that logs in
// nowhere), with a member and a database of its own holding a table of its
// own. The first opening, by an owner that may make roles, and then a
// superuser's opening leave it as it was; the report is refused with the
// clash and the one command, which a superuser runs; then reports work, and
// the other role keeps all it had, under the name the command gave it.
class RolAjenoTest : public RolConsultasTest {
  protected:
    void ajeno(const QString& atributos) {
        const QString miembro = dueno + QStringLiteral("_m");
        const QString suya = dueno + QStringLiteral("_suya");
        const QString nuevo = rol + QStringLiteral("_1");
        otrasBases << suya;
        otrosRoles << nuevo << miembro;
        ComoAdministrador(QStringLiteral("postgres"),
                          {QStringLiteral("CREATE ROLE %1 %2").arg(rol, atributos),
                           QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE %2").arg(miembro, rol),
                           QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(suya, rol),
                           QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(dueno)});
        ComoAdministrador(suya, {QStringLiteral("CREATE TABLE propia (x integer)"),
                                 QStringLiteral("ALTER TABLE propia OWNER TO %1").arg(rol)});
        const QStringList antes = Rastro(rol, base);
        ASSERT_EQ(antes.value(0), QStringLiteral("miembros: ") + miembro);

        Db& db = abre();
        EXPECT_EQ(db.tomaAvisoAdministrador(), QString());
        db.ejecuta(QStringLiteral(
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('T01', 'Torno', 'MQ')"));
        Db::abrirPostgresConexion(prueba::ConexionComo(QStringLiteral("postgres"), base)).reset();
        EXPECT_EQ(Rastro(rol, base), antes);
        EXPECT_FALSE(
            db.valor(QStringLiteral("SELECT pg_has_role(current_user, CAST(? AS name), 'MEMBER')"), {rol})
                .toBool());
        EXPECT_EQ(busca(), QStringList{QStringLiteral("T01")});

        const QString sql = QStringLiteral("ALTER ROLE %1 RENAME TO %2; CREATE ROLE %1 NOLOGIN ROLE %3; ")
                                .arg(rol, nuevo, dueno) +
                            Marca(rol, base);
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            try {
                reporte();
                ADD_FAILURE() << "the report ran as a role the program did not make";
            } catch (const DbError& e) {
                EXPECT_EQ(
                    e.texto,
                    Rechazo(QStringLiteral("ya hay en el servidor un rol %1, del nombre del rol con el que "
                                           "corren sin poder leer las claves de los usuarios, que no es de "
                                           "este programa y no se toca. La orden le da el nombre %2 y crea "
                                           "el de esta base de datos: ese rol conserva con el nombre %2 sus "
                                           "miembros, sus permisos y sus objetos, y quien entre al servidor "
                                           "como %1 debe usar desde entonces el nombre %2 (si su clave está "
                                           "guardada en MD5, PostgreSQL la borra al cambiarle el nombre y "
                                           "hay que darle otra)")
                                .arg(rol, nuevo),
                            base, sql));
            }
            EXPECT_EQ(db.profundidad(), 0);
            EXPECT_EQ(Rastro(rol, base), antes);
        }
        ComoAdministrador(base, {sql});
        EXPECT_EQ(reporte(), QStringList{QStringLiteral("T01")});
        sinClaves();
        // The other role: all it had, under its new name.
        EXPECT_EQ(Rastro(nuevo, base), antes);
        Sesion s(QStringLiteral("postgres"), suya);
        EXPECT_EQ(s.columna(QStringLiteral("SELECT pg_get_userbyid(relowner) FROM pg_class WHERE relname = "
                                           "'propia'")),
                  QStringList{nuevo});
        EXPECT_EQ(
            s.columna(QStringLiteral("SELECT rolcanlogin FROM pg_roles WHERE rolname = '%1'").arg(nuevo)),
            QStringList{atributos == QLatin1String("LOGIN") ? QStringLiteral("true")
                                                            : QStringLiteral("false")});
    }
};

TEST_F(RolAjenoTest, ALoginOfTheRolesNameIsLeftAsItWas) { ajeno(QStringLiteral("LOGIN")); }

TEST_F(RolAjenoTest, AGroupOfTheRolesNameOwningATableElsewhereIsLeftAsItWas) {
    ajeno(QStringLiteral("NOLOGIN"));
}

// A database whose name begins as PostgreSQL's own names do ("pg_"), opened
// first by an owner that may make roles, or by a superuser: it gets a role
// of a name PostgreSQL accepts, and its reports run.
TEST_F(RolConsultasTest, ADatabaseNamedLikePostgresqlsOwnGetsItsRoleAndItsReportsRun) {
    ComoAdministrador(QStringLiteral("postgres"), {QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(dueno)});
    for (const QString& quien : {dueno, QStringLiteral("postgres")}) {
        SCOPED_TRACE(quien.toStdString());
        const QString nombre = QStringLiteral("pg_") + base + QLatin1Char('_') + quien.left(1);
        otrasBases << nombre;
        ComoAdministrador(QStringLiteral("postgres"),
                          {QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(nombre, dueno)});
        ComoAdministrador(
            nombre,
            {QStringLiteral("CREATE EXTENSION citext"),
             QStringLiteral("REVOKE EXECUTE ON FUNCTION set_config(text, text, boolean) FROM PUBLIC"),
             QStringLiteral("GRANT EXECUTE ON FUNCTION set_config(text, text, boolean) TO %1").arg(dueno)});
        std::unique_ptr<Db> d = Db::abrirPostgresConexion(prueba::ConexionComo(quien, nombre));
        const QString suyo = RolConsultasDe(*d);
        otrosRoles << suyo;
        EXPECT_TRUE(suyo.startsWith(QLatin1String("korva_pg_"))) << suyo.toStdString();
        EXPECT_LE(suyo.toUtf8().size(), 63);
        EXPECT_EQ(d->tomaAvisoAdministrador(), TextoRolCreado(suyo, nombre));
        d->ejecuta(QStringLiteral(
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('T01', 'Torno', 'MQ')"));
        EXPECT_EQ(ReporteDestinos(*d), QStringList{QStringLiteral("T01")});
    }
}

// An administrator's reporting login given some columns of the users (not
// the hashes) and three tables keeps them over the openings of an owner that
// may make roles and of a superuser: they are not the program's to take.
TEST_F(RolConsultasTest, AReportingLoginKeepsTheRightsTheAdministratorGaveIt) {
    const QString informes = dueno + QStringLiteral("_informes");
    otrosRoles << informes;
    abre();
    ComoAdministrador(QStringLiteral("postgres"), {QStringLiteral("CREATE ROLE %1 LOGIN").arg(informes)});
    ComoAdministrador(
        base, {QStringLiteral("GRANT SELECT (Login, Descripcion) ON Usuarios_T TO %1").arg(informes),
               QStringLiteral("GRANT SELECT ON Catalogo, Proveedores_T, Destinos_T TO %1").arg(informes)});
    const QStringList antes = Rastro(informes, base);
    ASSERT_EQ(antes.value(3), QStringLiteral("permisos: catalogo SELECT,descripcion SELECT,destinos_t "
                                             "SELECT,login SELECT,proveedores_t SELECT"));
    ComoAdministrador(QStringLiteral("postgres"), {QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(dueno)});
    abre();
    EXPECT_EQ(Rastro(informes, base), antes);
    Db::abrirPostgresConexion(prueba::ConexionComo(QStringLiteral("postgres"), base)).reset();
    abre();
    EXPECT_EQ(reporte(), QStringList{});
    EXPECT_EQ(Rastro(informes, base), antes);
    Sesion s(informes, base);
    EXPECT_EQ(s.columna(QStringLiteral("SELECT Login FROM Usuarios_T")),
              QStringList{QStringLiteral("admin")});
}

// A database set up by the guide's command as it was before the mark keeps
// its reports: its role is plainly the program's; the next opening by a role
// that may mark it (a superuser here) marks it.
TEST_F(RolConsultasTest, ADatabaseSetUpByTheGuideBeforeTheMarkKeepsItsReports) {
    ComoAdministrador(base, {OrdenGuiaSinMarca(rol, dueno)});
    abre().ejecuta(QStringLiteral(
        "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('T01', 'Torno', 'MQ')"));
    EXPECT_EQ(reporte(), QStringList{QStringLiteral("T01")});
    sinClaves();
    EXPECT_EQ(Rastro(rol, base).value(2), QStringLiteral("comentario: "));
    Db::abrirPostgresConexion(prueba::ConexionComo(QStringLiteral("postgres"), base)).reset();
    EXPECT_EQ(Rastro(rol, base).value(2),
              QStringLiteral("comentario: KORVA: rol de consultas de la base de datos ") + base);
    EXPECT_EQ(abre().tomaAvisoAdministrador(), QString());
    EXPECT_EQ(reporte(), QStringList{QStringLiteral("T01")});
}

// ---------------------------------------------------------------- a role made beforehand by a tenant

// Another tenant of the server, whose login may make roles, makes the role a
// company's database will get before its first opening, marks it as the
// program does, and joins it. An opening whose login may take the tenant out
// (an owner with CREATEROLE, a superuser) does, and the role is used as
// usual; one whose login may not (the guide's owner) gives the role nothing
// and says so, and reports are refused with the one command, after which
// they work. In every case the tenant reads nothing of the company.
class RolForjadoTest : public RolConsultasTest {
  protected:
    enum class Apertura { Dueno, DuenoQueCreaRoles, Superusuario };
    void forjado(Apertura como) {
        const QString inquilino = dueno + QStringLiteral("_inquilino");
        otrosRoles << inquilino;
        ComoAdministrador(QStringLiteral("postgres"),
                          {QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE").arg(inquilino)});
        {
            Sesion s(inquilino, QStringLiteral("postgres"));
            ASSERT_TRUE(s.ejecuta(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(rol)));
            ASSERT_TRUE(
                s.ejecuta(QStringLiteral("COMMENT ON ROLE %1 IS 'KORVA: rol de consultas de la base de "
                                         "datos %2'")
                              .arg(rol, base)));
            ASSERT_TRUE(s.ejecuta(QStringLiteral("GRANT %1 TO %2").arg(rol, inquilino)));
        }
        const QStringList forjado{
            QStringLiteral("miembros: ") + inquilino, QStringLiteral("de: "),
            QStringLiteral("comentario: KORVA: rol de consultas de la base de datos ") + base,
            QStringLiteral("permisos: ")};
        ASSERT_EQ(Rastro(rol, base), forjado);
        if (como == Apertura::DuenoQueCreaRoles) {
            ComoAdministrador(QStringLiteral("postgres"),
                              {QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(dueno)});
            ComoAdministrador(
                base,
                {QStringLiteral("REVOKE EXECUTE ON FUNCTION set_config(text, text, boolean) FROM PUBLIC"),
                 QStringLiteral("GRANT EXECUTE ON FUNCTION set_config(text, text, boolean) TO %1")
                     .arg(dueno)});
        }

        // The company's first opening.
        Db& db = abre(como == Apertura::Superusuario ? QStringLiteral("postgres") : dueno);
        const QString aviso = db.tomaAvisoAdministrador();
        db.ejecuta(QStringLiteral(
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('T01', 'Torno', 'MQ')"));
        if (como != Apertura::Dueno) {
            // The tenant was taken out: the role is the company's, used as
            // usual (a superuser needs no membership).
            EXPECT_EQ(aviso, QString());
            EXPECT_EQ(Rastro(rol, base).value(0),
                      QStringLiteral("miembros: ") + (como == Apertura::Superusuario ? QString() : dueno));
            EXPECT_NE(Rastro(rol, base).value(3), QStringLiteral("permisos: "));
            EXPECT_EQ(reporte(), QStringList{QStringLiteral("T01")});
            sinClaves();
            EXPECT_EQ(NadaDe(inquilino, base), QStringList{inquilino});
            return;
        }

        // The guide's owner cannot take the tenant out: the role is given
        // nothing, not even the owner's membership, and the opening says so.
        const QString sql =
            QStringLiteral(
                "GRANT %1 TO %2; REVOKE %1 FROM %3; REVOKE EXECUTE ON FUNCTION set_config(text, "
                "text, boolean) FROM PUBLIC; GRANT EXECUTE ON FUNCTION set_config(text, text, "
                "boolean) TO %2;")
                .arg(rol, dueno, inquilino);
        EXPECT_EQ(
            aviso,
            QStringLiteral("Al rol %1 del servidor PostgreSQL, con el que los reportes y las consultas "
                           "guardadas leen la base de datos %2 sin poder leer las claves de los usuarios, no "
                           "se le da ningún permiso mientras tenga entre sus miembros roles que no son de "
                           "las estaciones de esta base de datos (%3), que el rol %4 de la conexión no "
                           "puede quitar. Los reportes y las consultas guardadas no corren hasta que un "
                           "superusuario del servidor (postgres) ejecute una vez esta orden:\n"
                           "psql -d %2 -c '%5'")
                .arg(rol, base, inquilino, dueno, sql));
        QStringList suyos{inquilino, rol};
        std::sort(suyos.begin(), suyos.end());
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            try {
                reporte();
                ADD_FAILURE() << "the report ran as a role a tenant is a member of";
            } catch (const DbError& e) {
                EXPECT_EQ(
                    e.texto,
                    Rechazo(QStringLiteral("el rol %1, con el que corren sin poder leer las claves de los "
                                           "usuarios, tiene entre sus miembros roles que no son de las "
                                           "estaciones de esta base de datos (%2), y no se le da ningún "
                                           "permiso mientras los tenga")
                                .arg(rol, inquilino),
                            base, sql));
            }
            EXPECT_EQ(db.profundidad(), 0);
            EXPECT_EQ(Rastro(rol, base), forjado);
            EXPECT_EQ(NadaDe(inquilino, base), suyos);
        }
        // Said at every opening while it lasts.
        EXPECT_EQ(abre().tomaAvisoAdministrador(), aviso);
        EXPECT_EQ(Rastro(rol, base), forjado);

        // The administrator runs the command: the tenant is out, the owner's
        // reports work, and the tenant still reads nothing.
        ComoAdministrador(base, {sql});
        EXPECT_EQ(reporte(), QStringList{QStringLiteral("T01")});
        sinClaves();
        EXPECT_EQ(Rastro(rol, base).value(0), QStringLiteral("miembros: ") + dueno);
        EXPECT_EQ(NadaDe(inquilino, base), QStringList{inquilino});
        EXPECT_EQ(abre().tomaAvisoAdministrador(), QString());
    }
};

TEST_F(RolForjadoTest, AnOwnerThatMayNotMakeRolesGivesItNothingAndSaysSo) { forjado(Apertura::Dueno); }

TEST_F(RolForjadoTest, AnOwnerThatMayMakeRolesTakesTheTenantOut) { forjado(Apertura::DuenoQueCreaRoles); }

TEST_F(RolForjadoTest, ASuperuserTakesTheTenantOut) { forjado(Apertura::Superusuario); }

}  // namespace
