// The requisition exchange-file reader: the input is split
// at its first NUL byte into a header file and a lines file. The suite runs a
// seeded fuzz of its own as well.
#include <cstddef>
#include <cstdint>

#include "comun/ArchivoProblemas.h"
#include "platform/Numero.h"
#include "requisitions/IntercambioRequisicion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray todo(reinterpret_cast<const char*>(datos), qsizetype(largo));
    const qsizetype corte = todo.indexOf('\0');
    const QByteArray encabezado = corte < 0 ? todo : todo.left(corte);
    const QByteArray lineas = corte < 0 ? QByteArray() : todo.mid(corte + 1);
    const korva::intercambio::Lectura l = korva::intercambio::Lee(encabezado, lineas);
    // A pair read whole holds at most the grid's lines, each with an item
    // that fits its column and holds no control character, and a quantity
    // that is a number not below 0.
    if (l.valida()) {
        if (l.requisicion.lineas.size() > korva::intercambio::kMaximoLineas) __builtin_trap();
        for (const auto& linea : l.requisicion.lineas) {
            if (linea.item.isEmpty() ||
                !korva::RazonTexto(linea.item, korva::intercambio::kLargoItem).isEmpty())
                __builtin_trap();
            const auto cantidad = korva::LeeNumero(linea.cantidad);
            if (!cantidad || *cantidad < 0) __builtin_trap();
        }
        for (const QString* campo :
             {&l.requisicion.destino, &l.requisicion.tipoDocumento, &l.requisicion.documentoDos})
            if (!korva::RazonTexto(*campo, korva::intercambio::kLargoCodigo).isEmpty()) __builtin_trap();
    } else if (!l.requisicion.lineas.isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
