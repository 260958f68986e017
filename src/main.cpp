#include "app/Main.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <cstdio>
#include <cstring>

#include "app/Conexion.h"
#include "comun/Estado.h"
#include "comun/HorasDeducibles.h"
#include "comun/Setup.h"
#include "platform/Idioma.h"
#include "platform/Migraciones.h"

namespace {

constexpr const char* kUso =
    "Uso: korva [--crear-demo]\n"
    "     korva --help | --version\n"
    "\n"
    "KORVA, gestión de materiales de almacén y compras.\n"
    "Sin opciones muestra la ventana principal.\n"
    "\n"
    "Opciones:\n"
    "  --crear-demo   crea la base de datos que indica KORVA.TXT, carga en ella la\n"
    "                 empresa de demostración, crea la base de datos de mantenimiento\n"
    "                 de demostración en el archivo de [DATABASEM] si no existe y\n"
    "                 termina (no abre ventanas)\n"
    "  -h, --help     muestra este texto y termina\n"
    "  -v, --version  muestra la versión y termina\n"
    "\n"
    "KORVA.TXT se busca en la carpeta del programa, en ~/.config/korva/ y en\n"
    "/etc/korva/, en ese orden. Ver korva(1).\n";

// Options of Qt itself, taken by QApplication: accepted and passed on.
bool OpcionDeQt(const char* a, bool* conValor) {
    static const char* const conV[] = {
        "-platform",   "-platformpluginpath", "-platformtheme", "-plugin",      "-style",
        "-stylesheet", "-qwindowgeometry",    "-qwindowtitle",  "-qwindowicon", "-session",
        "-display",    "-geometry",           "-name"};
    static const char* const sinV[] = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};
    for (const char* o : conV) {
        if (std::strcmp(a, o) == 0 || (a[0] == '-' && a[1] == '-' && std::strcmp(a + 1, o) == 0)) {
            *conValor = true;
            return true;
        }
        const size_t n = std::strlen(o);
        if (std::strncmp(a, o, n) == 0 && a[n] == '=') {
            *conValor = false;
            return true;
        }
    }
    *conValor = false;
    for (const char* o : sinV)
        if (std::strcmp(a, o) == 0) return true;
    return false;
}

// The maintenance part of --crear-demo; false when it failed.
bool DemoMantenimiento(const QStringList& items) {
    korva::DatabaseM = korva::ValorSetup(items, QStringLiteral("[DATABASEM]"));
    const QString archivo = korva::RutaDatabaseM();
    if (archivo.isEmpty()) return true;
    const QString nombre = QDir::toNativeSeparators(archivo);
    try {
        if (korva::CreaDemoMantenimiento(archivo))
            std::printf("korva: base de datos de mantenimiento de demostración creada en %s.\n",
                        qPrintable(nombre));
        else
            std::printf("korva: el archivo %s de [DATABASEM] ya existe; no se modificó.\n",
                        qPrintable(nombre));
        return true;
    } catch (const korva::DbError& e) {
        std::fprintf(stderr, "korva: no se creó la base de datos de mantenimiento de demostración %s: %s\n",
                     qPrintable(nombre), qPrintable(e.texto));
        return false;
    }
}

// `korva --crear-demo`: creates the database the settings file names and
// loads the demo company into it; then makes the maintenance system's demo
// database at the file [DATABASEM] names, when no file is there. It opens no
// window, so it runs without a display. Status 1 when the company was not
// loaded (the maintenance database is made all the same, for a demo company
// loaded before it came with one).
int CreaDemo(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList items;
    const QString ruta = korva::RutaSetup();
    if (!korva::LeeItemsSetup(ruta, items)) {
        std::fprintf(stderr, "%s\n", qPrintable(QFileInfo::exists(ruta) ? ruta : korva::TextoSinSetup()));
        return 1;
    }
    try {
        // Workstations loading at once wait for the one that loads, on
        // SQLite for the file's write lock from the opening on, as long as
        // on PostgreSQL for its lock of loading.
        auto db = korva::AbreConexion(korva::ValorSetup(items, QStringLiteral("[SERVER]")),
                                      korva::ValorSetup(items, QStringLiteral("[DATABASE]")), nullptr,
                                      korva::EsperaPreparacionMs());
        // Data already there, or loaded meanwhile by another workstation:
        // CargaDemo looks under its lock and loads nothing.
        if (!korva::CargaDemo(*db)) {
            std::fprintf(
                stderr,
                "korva: la base de datos %s ya tiene datos; no se cargó la empresa de demostración.\n",
                qPrintable(db->descripcion()));
            DemoMantenimiento(items);
            return 1;
        }
        std::printf("korva: empresa de demostración cargada en la base de datos %s (según %s).\n",
                    qPrintable(db->descripcion()), qPrintable(ruta));
        return DemoMantenimiento(items) ? 0 : 1;
    } catch (const korva::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.texto));
        return 1;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // Options are read before any window system is asked for: --help and
    // --version answer without a display.
    bool demo = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        bool conValor = false;
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            std::fputs(kUso, stdout);
            return 0;
        }
        if (std::strcmp(a, "--version") == 0 || std::strcmp(a, "-v") == 0) {
            std::printf("KORVA %s\n", KORVA_VERSION);
            return 0;
        }
        if (std::strcmp(a, "--crear-demo") == 0) {
            demo = true;
        } else if (OpcionDeQt(a, &conValor)) {
            if (conValor) ++i;
        } else {
            std::fprintf(stderr, "korva: %s: %s\n\n%s",
                         a[0] == '-' ? "opción desconocida" : "argumento desconocido", a, kUso);
            return 2;
        }
    }
    if (demo) return CreaDemo(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA"));
    QApplication::setApplicationVersion(QStringLiteral(KORVA_VERSION));
    QApplication::setOrganizationName(QStringLiteral("korva"));
    QApplication::setDesktopFileName(QStringLiteral("org.korva.Korva"));
    QIcon propio;
    propio.addFile(QStringLiteral(":/korva-48.png"));
    propio.addFile(QStringLiteral(":/korva-256.png"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.korva.Korva"), propio));
    if (!korva::CargaTraduccionesQt())
        std::fprintf(stderr,
                     "korva: no se encontraron las traducciones de Qt (paquete qt6-translations-l10n)\n");
    if (!korva::Main()) return 1;
    return app.exec();
}
