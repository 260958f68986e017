// The settings file KORVA.TXT, as anyone may write it by hand: every item, the
// single values and the list sections the program reads.
#include <cstddef>
#include <cstdint>

#include "comun/Setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    const QStringList items =
        korva::ItemsSetup(QByteArray::fromRawData(reinterpret_cast<const char*>(datos), qsizetype(n)));
    for (const char* s : {"[SERVER]", "[DATABASE]", "[RUTAREPORTE]", "[DATABASEM]", "[RUTAREPORTEM]"})
        korva::ValorSetup(items, QString::fromLatin1(s));
    for (const char* s : {"[MONEDAS]", "[TIPOSAJUSTES]", "[AUTORIZARQ]", "[OT]"}) {
        QStringList valores;
        korva::ListaSetup(items, QString::fromLatin1(s), valores);
    }
    return 0;
}
