// A report template from the report folder, which users may edit or replace.
#include <cstddef>
#include <cstdint>

#include "platform/Reporte.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(datos), qsizetype(n));
    try {
        korva::Plantilla::desdeTexto(texto, QStringLiteral("SQLFuzz.Rpt"));
    } catch (const korva::ErrorPlantilla&) {
        // A template that is no template is refused with a message: that is fine.
    }
    return 0;
}
