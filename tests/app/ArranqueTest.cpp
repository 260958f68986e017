// Start-up: the main window's loading with its settings file and connection.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>

#include "app/Conexion.h"
#include "app/Main.h"
#include "app/Menu.h"
#include "comun/Estado.h"
#include "comun/Setup.h"
#include "comun/Ventanas.h"
#include "platform/Mensajes.h"
#include "platform/SistemaOperativo.h"
#include "support/BaseDatosPrueba.h"
#include "support/Conductor.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture that makes a fresh temporary folder the program's folder for each test and captures
// every message shown, so a test can write its own KORVA.TXT there and check what start-up
// reported.
class ArranqueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Called in both SetUp and TearDown, so each test begins and ends from the same reset
        // program state.
        ReiniciaEstado();
        FijaCarpetaPrograma(dir.path());
        mensajes.instala();
    }
    // Windows are unloaded while the message capture is still installed, then the connection is
    // dropped and the program folder is set back to empty.
    void TearDown() override {
        Ventanas::descargaTodas();
        mensajes.quita();
        Cn.reset();
        FijaCarpetaPrograma(QString());
        ReiniciaEstado();
    }
    // WriteOnly truncates, so each call replaces the previous settings file; the loop over failure
    // cases relies on this. A failed open ends only this helper, not the calling test.
    void setup(const QString& texto) {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("KORVA.TXT")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
    }
    QTemporaryDir dir;
    Mensajes mensajes;
};

TEST_F(ArranqueTest, EmbeddedDatabaseIsCreatedAndLoginProposesTheSystemUser) {
    // The report path is written quoted with a trailing slash; the check on RutaReporte expects
    // the folder plus "/" without the quotes.
    setup(QStringLiteral("[SERVER],SQLITE\n[DATABASE],datos/korva.db\n[RUTAREPORTE],\"%1/\"\n")
              .arg(dir.path()));
    Main();
    auto* m = Ventanas::cargada<Menu>();
    ASSERT_NE(m, nullptr);
    Conductor c(m);
    ASSERT_TRUE(Cn && Cn->abierta()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    // The relative database name is resolved against the program folder, here the temporary one,
    // and the embedded file is created there.
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("datos/korva.db"))));
    EXPECT_EQ(c.texto(QStringLiteral("oUsuario")), NombreUsuarioSistema());
    EXPECT_EQ(c.texto(QStringLiteral("Label4")), QStringLiteral("SQLITE"));
    EXPECT_EQ(c.texto(QStringLiteral("Label7")), QStringLiteral("datos/korva.db"));
    // Before any login the level is 1 and the profile is empty.
    EXPECT_EQ(NivelUsuario, 1);
    EXPECT_TRUE(Perfil.isEmpty());
    EXPECT_EQ(RutaReporte, dir.path() + QStringLiteral("/"));
    EXPECT_TRUE(c.visible(QStringLiteral("SSPanel2")));
    // A second window asked for is the same instance.
    EXPECT_EQ(Ventanas::instancia<Menu>(), m);
}

// Each case has one cause of failure: no [SERVER] line, a server on port 1, or a database path
// that cannot be created. The message must name that value.
TEST_F(ArranqueTest, ConnectionFailuresAreReportedNamingServerAndDatabase) {
    struct {
        QString archivo;
        QString debeDecir;
    } casos[] = {
        {QStringLiteral("[DATABASE],korva\n"), QStringLiteral("[SERVER]")},
        {QStringLiteral("[SERVER],127.0.0.1:1\n[DATABASE],korva_no\n"), QStringLiteral("127.0.0.1:1")},
        {QStringLiteral("[SERVER],SQLITE\n[DATABASE],/proc/no/permitido.db\n"),
         QStringLiteral("/proc/no/permitido.db")},
    };
    for (const auto& c : casos) {
        setup(c.archivo);
        mensajes.limpia();
        Main();
        // ASSERT stops the whole test at the first case that reports nothing, and streams that
        // case's settings.
        ASSERT_EQ(mensajes.cuenta() >= 1, true) << c.archivo.toStdString();
        EXPECT_TRUE(mensajes.contiene(c.debeDecir)) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(Cn && Cn->abierta());
        // Windows and connection are cleared so the next case's Main starts from nothing.
        Ventanas::descargaTodas();
        Cn.reset();
    }
}

// No setup call, so no settings file exists; the message lists the single path searched, and no
// connection object is made.
TEST_F(ArranqueTest, MissingSettingsFileIsReported) {
    Main();
    EXPECT_EQ(mensajes.ultimo(),
              QStringLiteral("No se encontró el archivo de configuración KORVA.TXT. Se buscó en:\n%1")
                  .arg(QDir(dir.path()).filePath(QStringLiteral("KORVA.TXT"))));
    EXPECT_FALSE(Cn);
}

// The installed program: its own folder is not the user's, so the settings
// come from the user's configuration folder or the machine's.
class ArranqueInstaladoTest : public ArranqueTest {
  protected:
    // The program folder is cleared, so Main searches the executable's folder, the user's
    // configuration folder and /etc/korva. A real settings file in either machine-wide place would
    // be read, so the test is skipped.
    void SetUp() override {
        ArranqueTest::SetUp();
        FijaCarpetaPrograma(QString());
        if (QFileInfo::exists(QStringLiteral("/etc/korva/KORVA.TXT")) ||
            QFileInfo::exists(
                QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("KORVA.TXT"))))
            GTEST_SKIP() << "a KORVA.TXT of this machine would be read";
        casa_ = qgetenv("HOME");
        config_ = qgetenv("XDG_CONFIG_HOME");
        // With HOME set to the temporary folder and XDG_CONFIG_HOME unset, the user's
        // configuration folder becomes dir/.config/korva, the path configUsuario builds.
        qputenv("HOME", dir.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        datos_ = QDir(dir.path()).filePath(QStringLiteral("datos"));
        QDir().mkpath(datos_);
        FijaCarpetaDatos(datos_);
    }
    // An empty saved XDG_CONFIG_HOME is restored by unsetting the variable.
    void TearDown() override {
        qputenv("HOME", casa_);
        if (config_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", config_);
        FijaCarpetaDatos(QString());
        ArranqueTest::TearDown();
    }
    QString configUsuario() const { return QDir(dir.path()).filePath(QStringLiteral(".config/korva")); }
    void escribeConfigUsuario(const QString& texto) {
        ASSERT_TRUE(QDir().mkpath(configUsuario()));
        QFile f(configUsuario() + QStringLiteral("/KORVA.TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
    }
    QByteArray casa_, config_;
    QString datos_;
};

TEST_F(ArranqueInstaladoTest, MissingSettingsNameEveryPlaceLooked) {
    Main();
    const QString texto = mensajes.ultimo();
    for (const QString& lugar :
         {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("KORVA.TXT")),
          configUsuario() + QStringLiteral("/KORVA.TXT"), QStringLiteral("/etc/korva/KORVA.TXT")})
        EXPECT_TRUE(texto.contains(lugar)) << texto.toStdString() << " | " << lugar.toStdString();
    EXPECT_FALSE(Cn);
}

TEST_F(ArranqueInstaladoTest, UserSettingsAreReadAndTheShippedBackgroundShown) {
    // A report folder of the user's own, without the background picture; no
    // database named, so nothing of an engine is involved.
    escribeConfigUsuario(QStringLiteral("[RUTAREPORTE],\"%1/\"\n").arg(dir.path()));
    // A 64x40 picture saved as Fondo.jpg in the data folder; the Image2 size check confirms this
    // file was loaded.
    QPixmap fondo(64, 40);
    fondo.fill(Qt::darkCyan);
    ASSERT_TRUE(fondo.save(QDir(datos_).filePath(QStringLiteral("Fondo.jpg"))));

    Main();
    auto* m = Ventanas::cargada<Menu>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(RutaReporte, dir.path() + QStringLiteral("/"));
    EXPECT_EQ(m->Image2->pixmap().size(), QSize(64, 40));
    // The settings were found: what is reported is the missing server.
    EXPECT_TRUE(mensajes.contiene(QStringLiteral("[SERVER]")))
        << mensajes.textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(ArranqueInstaladoTest, AnEmbeddedDatabaseIsBesideTheSettingsThatNameIt) {
    // Only the embedded engine writes a database file that can be checked on disk.
    if (prueba::EnPostgres()) GTEST_SKIP() << "the embedded engine's file";
    escribeConfigUsuario(QStringLiteral("[SERVER],SQLITE\n[DATABASE],korva.db\n"));
    Main();
    ASSERT_TRUE(Cn && Cn->abierta()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    // Relative to the settings file, not to the program's folder.
    EXPECT_TRUE(QFile::exists(configUsuario() + QStringLiteral("/korva.db")));
    EXPECT_FALSE(
        QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("korva.db"))));
}

}  // namespace
