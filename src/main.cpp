#include <QApplication>
#include <cstdio>

#include "shell/Conexion.h"
#include "shell/Main.h"
#include "shell/Setup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA"));
    QApplication::setOrganizationName(QStringLiteral("korva"));

    // `korva --crear-demo`: creates the database the settings file names and
    // loads the demo company into it, then ends.
    if (app.arguments().contains(QStringLiteral("--crear-demo"))) {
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
    korva::Main();
    return app.exec();
}
