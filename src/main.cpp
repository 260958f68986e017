#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include "app/Conexion.h"
#include "app/Main.h"
#include "comun/Setup.h"

namespace {

// `korva --crear-demo`: creates the database the settings file names and
// loads the demo company into it, then ends. It opens no window, so it runs
// without a display.
int CreaDemo(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    try {
        QStringList items;
        korva::LeeItemsSetup(korva::RutaSetup(), items);
        auto db = korva::AbreConexion(korva::ValorSetup(items, QStringLiteral("[SERVER]")),
                                      korva::ValorSetup(items, QStringLiteral("[DATABASE]")));
        korva::CargaDemo(*db);
        return 0;
    } catch (const korva::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.texto));
        return 1;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--crear-demo") == 0) return CreaDemo(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA"));
    QApplication::setOrganizationName(QStringLiteral("korva"));
    korva::Main();
    return app.exec();
}
