// The requisition exchange-file reader: the input is split
// at its first NUL byte into a header file and a lines file. The suite runs a
// seeded fuzz of its own as well.
#include <cstddef>
#include <cstdint>

#include "requisitions/IntercambioRequisicion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray todo(reinterpret_cast<const char*>(datos), qsizetype(largo));
    const qsizetype corte = todo.indexOf('\0');
    const QByteArray encabezado = corte < 0 ? todo : todo.left(corte);
    const QByteArray lineas = corte < 0 ? QByteArray() : todo.mid(corte + 1);
    const korva::intercambio::Lectura l = korva::intercambio::Lee(encabezado, lineas);
    // A pair read whole holds at most the grid's lines, each with an item.
    if (l.valida()) {
        if (l.requisicion.lineas.size() > korva::intercambio::kMaximoLineas) __builtin_trap();
        for (const auto& linea : l.requisicion.lineas)
            if (linea.item.isEmpty()) __builtin_trap();
    } else if (!l.requisicion.lineas.isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
