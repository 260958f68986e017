// Start-up: the main window's loading with its settings file and connection.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "platform/Mensajes.h"
#include "platform/SistemaOperativo.h"
#include "app/Conexion.h"
#include "comun/Estado.h"
#include "app/Main.h"
#include "app/Menu.h"
#include "comun/Setup.h"
#include "comun/Ventanas.h"
#include "support/Conductor.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class ArranqueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstado();
        FijaCarpetaPrograma(dir.path());
        mensajes.instala();
    }
    void TearDown() override {
        Ventanas::descargaTodas();
        mensajes.quita();
        Cn.reset();
        FijaCarpetaPrograma(QString());
        ReiniciaEstado();
    }
    void setup(const QString& texto) {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("KORVA.TXT")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
    }
    QTemporaryDir dir;
    Mensajes mensajes;
};

TEST_F(ArranqueTest, EmbeddedDatabaseIsCreatedAndLoginProposesTheSystemUser) {
    setup(QStringLiteral("[SERVER],SQLITE\n[DATABASE],datos/korva.db\n[RUTAREPORTE],\"%1/\"\n").arg(dir.path()));
    Main();
    auto* m = Ventanas::cargada<Menu>();
    ASSERT_NE(m, nullptr);
    Conductor c(m);
    ASSERT_TRUE(Cn && Cn->abierta()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("datos/korva.db"))));
    EXPECT_EQ(c.texto(QStringLiteral("oUsuario")), NombreUsuarioSistema());
    EXPECT_EQ(c.texto(QStringLiteral("Label4")), QStringLiteral("SQLITE"));
    EXPECT_EQ(c.texto(QStringLiteral("Label7")), QStringLiteral("datos/korva.db"));
    EXPECT_EQ(NivelUsuario, 1);
    EXPECT_TRUE(Perfil.isEmpty());
    EXPECT_EQ(RutaReporte, dir.path() + QStringLiteral("/"));
    EXPECT_TRUE(c.visible(QStringLiteral("SSPanel2")));
    // A second window asked for is the same instance.
    EXPECT_EQ(Ventanas::instancia<Menu>(), m);
}

TEST_F(ArranqueTest, ConnectionFailuresAreReportedNamingServerAndDatabase) {
    struct {
        QString archivo;
        QString debeDecir;
    } casos[] = {
        {QStringLiteral("[DATABASE],korva\n"), QStringLiteral("[SERVER]")},
        {QStringLiteral("[SERVER],127.0.0.1:1\n[DATABASE],korva_no\n"), QStringLiteral("127.0.0.1:1")},
        {QStringLiteral("[SERVER],SQLITE\n[DATABASE],/proc/no/permitido.db\n"), QStringLiteral("/proc/no/permitido.db")},
    };
    for (const auto& c : casos) {
        setup(c.archivo);
        mensajes.limpia();
        Main();
        ASSERT_EQ(mensajes.cuenta() >= 1, true) << c.archivo.toStdString();
        EXPECT_TRUE(mensajes.contiene(c.debeDecir)) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(Cn && Cn->abierta());
        Ventanas::descargaTodas();
        Cn.reset();
    }
}

TEST_F(ArranqueTest, MissingSettingsFileIsReported) {
    Main();
    EXPECT_TRUE(mensajes.contiene(QStringLiteral("KORVA.TXT")));
    EXPECT_FALSE(Cn);
}

}  // namespace
