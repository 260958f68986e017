// The first start of an installed program without any settings file: it says
// where it looked and offers to write the shipped settings in the user's own
// folders; No ends the program, Yes starts it on an embedded database beside
// those settings, and the windows a new user opens find their lists.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include "app/Aperturas.h"
#include "app/Main.h"
#include "app/Menu.h"
#include "comun/Estado.h"
#include "comun/Setup.h"
#include "comun/Ventanas.h"
#include "platform/Db.h"
#include "platform/SistemaOperativo.h"
#include "support/Conductor.h"
#include "support/RaizFuentes.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Every window that fills a list from a section of the settings file.
constexpr const char* kVentanasConListas[] = {"Vales",
                                              "Ajustes",
                                              "Requisiciones",
                                              "NavegadorRQ",
                                              "AutorizaRequisiciones",
                                              "RepAjustesDetallado",
                                              "Cotizaciones",
                                              "CotizacionesOS",
                                              "Colocaciones",
                                              "Compras",
                                              "RepComprasDestino",
                                              "OrdenesTrabajo",
                                              "RepOtDetallada",
                                              "Pagos",
                                              "Importaciones"};

class PrimerArranqueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QFileInfo::exists(QStringLiteral("/etc/korva/KORVA.TXT")))
            GTEST_SKIP() << "a KORVA.TXT of this machine would be read";
        ReiniciaEstado();
        // An installed tree: the program in usr/bin, its data in usr/share/korva.
        const QDir raiz(dir.path());
        ASSERT_TRUE(raiz.mkpath(QStringLiteral("usr/bin")));
        ASSERT_TRUE(raiz.mkpath(QStringLiteral("usr/share/korva/reportes")));
        ASSERT_TRUE(raiz.mkpath(QStringLiteral("casa")));
        programa = raiz.filePath(QStringLiteral("usr/bin"));
        casa = raiz.filePath(QStringLiteral("casa"));
        FijaCarpetaPrograma(programa);
        casa_ = qgetenv("HOME");
        config_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", casa.toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        // No running-copy mark: another test program may hold it.
        runtime_ = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");
        mensajes.instala();
    }
    void TearDown() override {
        Ventanas::descargaTodas();
        mensajes.quita();
        Cn.reset();
        FijaCarpetaPrograma(QString());
        qputenv("HOME", casa_);
        if (!config_.isEmpty()) qputenv("XDG_CONFIG_HOME", config_);
        if (!runtime_.isEmpty()) qputenv("XDG_RUNTIME_DIR", runtime_);
        ReiniciaEstado();
    }
    QString configUsuario() const { return casa + QStringLiteral("/.config/korva/KORVA.TXT"); }

    QTemporaryDir dir;
    QString programa, casa;
    QByteArray casa_, config_, runtime_;
    Mensajes mensajes;
};

TEST_F(PrimerArranqueTest, SinConfiguracionPreguntaYNoTermina) {
    ASSERT_TRUE(ProgramaInstalado(programa));
    mensajes.responde(QMessageBox::No);
    EXPECT_FALSE(Main());
    ASSERT_EQ(mensajes.cuenta(), 1);
    const MensajeMostrado& m = mensajes.mostrados[0];
    EXPECT_EQ(m.botones, QMessageBox::Yes | QMessageBox::No);
    // Where it looked, in order, then what it offers to write.
    for (const QString& lugar :
         {programa + QStringLiteral("/KORVA.TXT"), configUsuario(), QStringLiteral("/etc/korva/KORVA.TXT")})
        EXPECT_TRUE(m.texto.contains(lugar)) << m.texto.toStdString() << " | " << lugar.toStdString();
    EXPECT_TRUE(m.texto.contains(QStringLiteral("¿Crear la configuración inicial en ") + configUsuario() +
                                 QStringLiteral("?")))
        << m.texto.toStdString();
    EXPECT_TRUE(m.texto.contains(casa + QStringLiteral("/.config/korva/korva.db"))) << m.texto.toStdString();
    // A new administrator learns how to get in, and that the password is changed at once.
    EXPECT_TRUE(m.texto.contains(QStringLiteral("usuario admin y la clave admin"))) << m.texto.toStdString();
    EXPECT_TRUE(m.texto.contains(QStringLiteral("cambiarla"))) << m.texto.toStdString();
    EXPECT_FALSE(QFile::exists(configUsuario()));
    EXPECT_FALSE(Cn);
    EXPECT_EQ(Ventanas::cargada<Menu>(), nullptr);  // no login panel left behind
}

TEST_F(PrimerArranqueTest, SiCreaLaConfiguracionYAbreLaBaseIncorporada) {
    mensajes.responde(QMessageBox::Yes);
    ASSERT_TRUE(Main()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mensajes.cuenta(), 1) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(QFile::exists(configUsuario()));
    ASSERT_TRUE(Cn && Cn->abierta());
    EXPECT_TRUE(QFile::exists(casa + QStringLiteral("/.config/korva/korva.db")));
    EXPECT_EQ(RutaReporte, CarpetaReporteInicial());
    EXPECT_TRUE(RutaReporte.startsWith(casa + QLatin1Char('/'))) << RutaReporte.toStdString();
    EXPECT_TRUE(QFileInfo(RutaReporte).isDir());
    EXPECT_TRUE(QFileInfo(RutaReporte).isWritable());
    auto* m = Ventanas::cargada<Menu>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Label4->text(), QStringLiteral("SQLITE"));
    EXPECT_EQ(m->Label7->text(), QStringLiteral("korva.db"));

    // The windows a new user opens find every list of theirs in it.
    Login = QStringLiteral("admin");
    Perfil = QStringLiteral("ADMIN");
    TransaccionVale = QStringLiteral("VS");
    mensajes.limpia();
    for (const char* nombre : kVentanasConListas) {
        SCOPED_TRACE(nombre);
        QWidget* w = VentanaPorNombre(QString::fromLatin1(nombre));
        ASSERT_NE(w, nullptr);
        Conductor c(w);
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        Ventanas::descargaTodas(m);
        mensajes.limpia();
    }

    // The next start reads it and asks nothing.
    Ventanas::descargaTodas();
    Cn.reset();
    EXPECT_TRUE(Main());
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
}

// The README's smallest settings file, as a new user copies it: every window a
// new user opens finds its lists.
TEST_F(PrimerArranqueTest, ElEjemploMinimoDelReadmeBastaATodasLasVentanas) {
    QFile readme(RaizFuentes() + QStringLiteral("/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(readme.readAll());
    const int desde =
        texto.indexOf(QStringLiteral("```\n"), texto.indexOf(QStringLiteral("The smallest file")));
    ASSERT_GE(desde, 0);
    const int hasta = texto.indexOf(QStringLiteral("```"), desde + 4);
    QString ejemplo = texto.mid(desde + 4, hasta - desde - 4);
    ejemplo.replace(QStringLiteral("\"/home/ana/korva/\""), QLatin1Char('"') + casa + QStringLiteral("/\""));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(configUsuario()).absolutePath()));
    QFile f(configUsuario());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ejemplo.toUtf8());
    f.close();
    ASSERT_TRUE(Main()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(Cn && Cn->abierta());
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    Login = QStringLiteral("admin");
    Perfil = QStringLiteral("ADMIN");
    TransaccionVale = QStringLiteral("VS");
    auto* m = Ventanas::cargada<Menu>();
    for (const char* nombre : kVentanasConListas) {
        SCOPED_TRACE(nombre);
        QWidget* w = VentanaPorNombre(QString::fromLatin1(nombre));
        ASSERT_NE(w, nullptr);
        Conductor c(w);
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        Ventanas::descargaTodas(m);
        mensajes.limpia();
    }
}

// A list missing from the settings file is named, with the file, and the window still opens.
TEST_F(PrimerArranqueTest, UnaListaQueFaltaSeNombraYLaVentanaAbre) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(configUsuario()).absolutePath()));
    QFile f(configUsuario());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        QStringLiteral("[SERVER],SQLITE\n[DATABASE],korva.db\n[RUTAREPORTE],\"%1/\"\n").arg(casa).toUtf8());
    f.close();
    ASSERT_TRUE(Main()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    Login = QStringLiteral("admin");
    Perfil = QStringLiteral("ADMIN");
    auto* m = Ventanas::cargada<Menu>();
    const struct {
        const char* ventana;
        const char* seccion;
    } casos[] = {{"Cotizaciones", "[MONEDAS]"}, {"Pagos", "[TIPOSPAGOS]"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.ventana);
        mensajes.limpia();
        QWidget* w = VentanaPorNombre(QString::fromLatin1(k.ventana));
        ASSERT_NE(w, nullptr);
        Conductor c(w);
        EXPECT_TRUE(w->isVisible());
        ASSERT_GE(mensajes.cuenta(), 1);
        const QString texto = mensajes.mostrados[0].texto;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Error al Cargar Archivo de setup")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Falta la sección %1 en el archivo de configuración %2")
                                       .arg(QString::fromLatin1(k.seccion), configUsuario())))
            << texto.toStdString();
        Ventanas::descargaTodas(m);
    }
}

// A settings file that exists is never overwritten.
TEST_F(PrimerArranqueTest, NoSobrescribeUnaConfiguracion) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(configUsuario()).absolutePath()));
    QFile f(configUsuario());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[SERVER],SQLITE\n");
    f.close();
    QString error;
    EXPECT_FALSE(CreaSetupInicial(&error));
    EXPECT_TRUE(error.contains(configUsuario())) << error.toStdString();
    QFile g(configUsuario());
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("[SERVER],SQLITE\n"));
}

// Outside an installed tree (a program run from its build folder) there is
// no offer: the places looked in are named and the program ends.
TEST_F(PrimerArranqueTest, FueraDeUnaInstalacionSoloAvisaYTermina) {
    QDir(dir.path()).rmpath(QStringLiteral("usr/share/korva/reportes"));
    ASSERT_FALSE(ProgramaInstalado(programa));
    EXPECT_FALSE(Main());
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados[0].botones, QMessageBox::Ok);
    EXPECT_EQ(mensajes.ultimo(), TextoSinSetup());
    EXPECT_FALSE(QFile::exists(configUsuario()));
}

}  // namespace
