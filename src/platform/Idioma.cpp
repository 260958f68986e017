#include "platform/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace korva {

QTranslator* CargaTraduccionesQt() {
    auto* t = new QTranslator(QCoreApplication::instance());
    // "qt_es" gathers the catalogues of every Qt module the program uses.
    if (!t->load(QLocale(QLocale::Spanish), QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return nullptr;
    }
    QCoreApplication::installTranslator(t);
    return t;
}

}  // namespace korva
