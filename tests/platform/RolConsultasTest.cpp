// A PostgreSQL server without the restricted role of outside statements (an
// installation made before the role existed): lookups work all the same; the
// opening makes the role when the connection's role may make roles, and says
// so once; otherwise a report is refused with the one command that mends it,
// and works as soon as the administrator has run it. The roles are the test's
// own (roles belong to the whole server, which other test programs share).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTreeWidget>

#include "app/Main.h"
#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "platform/Db.h"
#include "platform/ErroresMotor.h"
#include "platform/Reporte.h"
#include "platform/RolConsultas.h"
#include "support/BaseDatosPrueba.h"
#include "support/RaizFuentes.h"

using namespace korva;
using korva::prueba::ComoAdministrador;
using korva::prueba::Conductor;

namespace {

class RolConsultasTest : public prueba::PruebaBD {
  protected:
    void SetUp() override {
        if (!prueba::EnPostgres()) GTEST_SKIP() << "runs in the PostgreSQL pass";
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        static int n = 0;
        const QString sufijo = QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
        rol = QStringLiteral("korva_consultas_") + sufijo;
        dueno = QStringLiteral("korva_rc_") + sufijo;
        base = dueno + QStringLiteral("_bd");
        FijaRolConsultas(rol);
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
        FijaRolConsultas({});
        ComoAdministrador(QStringLiteral("postgres"),
                          {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base),
                           QStringLiteral("DROP ROLE IF EXISTS %1").arg(rol),
                           QStringLiteral("DROP ROLE IF EXISTS %1").arg(dueno)});
        PruebaBD::TearDown();
    }
    // The database opened as its owner; it is the program's connection
    // (`Cn`) until the next opening.
    Db& abre() {
        if (propio) std::swap(Cn, propio);
        propio = Db::abrirPostgresConexion(prueba::ConexionComo(dueno, base));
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
    QStringList reporte() {
        const Plantilla p =
            Plantilla::lee(QDir(RaizFuentes()).filePath(QStringLiteral("reports/SQLRepDestinos.Rpt")));
        QStringList codigos;
        for (const LineaReporte& l :
             GeneraReporte(*Cn, p, {{QStringLiteral("TIPO"), QStringLiteral("TODOS")}}).lineas)
            if (l.tipo == LineaReporte::Detalle) codigos << l.celdas.value(0);
        return codigos;
    }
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
    const QString sql =
        QStringLiteral(
            "CREATE ROLE %1 NOLOGIN ROLE %2; REVOKE EXECUTE ON FUNCTION set_config(text, text, "
            "boolean) FROM PUBLIC; GRANT EXECUTE ON FUNCTION set_config(text, text, boolean) TO %2;")
            .arg(rol, dueno);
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
// make roles: the schema's creation makes the role, and whoever starts the
// program reads so once.
TEST_F(RolConsultasTest, TheStartUpOnANewDatabaseSaysTheRoleWasMadeOnce) {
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
    EXPECT_EQ(mensajes.textos(),
              QStringList{
                  QStringLiteral("Se creó en el servidor PostgreSQL el rol %1, con el que los reportes y las "
                                 "consultas guardadas leen la base de datos %2 sin poder leer las claves de "
                                 "los usuarios.")
                      .arg(rol, base)});
    EXPECT_TRUE(existeRol());
    Ventanas::descargaTodas();
    mensajes.limpia();
    Main();
    qunsetenv("PGUSER");
    ASSERT_TRUE(Cn && Cn->abierta());
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
}

// The administrator's guide gives the very command the program names for a
// server without any of the role (the README, db/README.md, the manual page).
TEST(GuiaServidor, TheGuideGivesTheCommandTheProgramNames) {
    EstadoRolConsultas e;
    e.necesario = true;
    e.cambiaRol = true;
    e.usuario = QStringLiteral("korva");
    e.base = QStringLiteral("korva");
    const QString orden = OrdenRolConsultas(e);
    EXPECT_EQ(orden, QStringLiteral(
                         "psql -d korva -c 'CREATE ROLE korva_consultas NOLOGIN ROLE korva; REVOKE EXECUTE "
                         "ON FUNCTION set_config(text, text, boolean) FROM PUBLIC; GRANT EXECUTE ON "
                         "FUNCTION set_config(text, text, boolean) TO korva;'"));
    for (const char* archivo : {"README.md", "db/README.md", "packaging/korva.1"}) {
        SCOPED_TRACE(archivo);
        QFile f(QDir(RaizFuentes()).filePath(QString::fromLatin1(archivo)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString texto = QString::fromUtf8(f.readAll());
        // The manual page's escapes of a hyphen and of quotes.
        texto.replace(QLatin1String("\\-"), QLatin1String("-"))
            .replace(QLatin1String("\\(aq"), QLatin1String("'"))
            .replace(QLatin1String("\\(dq"), QLatin1String("\""));
        EXPECT_TRUE(texto.contains(orden));
        // And the variable exported where a login shell would keep it.
        EXPECT_TRUE(texto.contains(QLatin1String("export PGUSER=korva")) ||
                    QLatin1String(archivo) == "db/README.md");
    }
}

}  // namespace
