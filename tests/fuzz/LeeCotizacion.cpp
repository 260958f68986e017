// The supplier's quotation file, as it may come: any bytes. Never a crash or
// a hang, and every file either refused with its reason or taken whole: a
// record for each non-empty line after the header, none when anything is
// refused, and no code, price or discount that cannot be.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "purchasing/ArchivoCotizacion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    const QByteArray a = QByteArray::fromRawData(reinterpret_cast<const char*>(datos), qsizetype(n));
    const korva::LecturaCotizacion l = korva::LeeArchivoCotizacion(a);
    if (!l.rechazo.isEmpty() || !l.problemas.isEmpty()) {
        if (!l.registros.isEmpty()) std::abort();
        return 0;
    }
    const QList<QByteArray> lineas = a.split('\n');
    qsizetype llenas = 0;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (!lineas[i].isEmpty() && lineas[i] != "\r") ++llenas;
    // A file taken imports something: one without records is refused.
    if (l.registros.isEmpty() || l.registros.size() != llenas) std::abort();
    for (const korva::RegistroCotizacion& r : l.registros) {
        if (r.linea < 2 || r.linea > lineas.size()) std::abort();
        if (std::isnan(r.valor) || std::isnan(r.descuento)) std::abort();
        if (r.valor < 0 || r.descuento < 0 || r.descuento > 100) std::abort();
        for (const QChar c : r.codigo)
            if (c.unicode() < 0x20) std::abort();
    }
    // The code extraction takes any field.
    for (const korva::RegistroCotizacion& r : l.registros)
        (void)korva::ExtraeCodigo(r.codigo, [](const QString& c) { return c.size() == 7; });
    return 0;
}
