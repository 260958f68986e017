// The batch voucher file, as a site sends it: any bytes. Never a crash, and
// never an accepted record that breaks the record's rules (45 characters, a
// valid day-first date, a quantity of blanks or one number with a point, not
// below 0, codes without control characters).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "comun/ArchivoProblemas.h"
#include "issues/ArchivoValesPlano.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    const QByteArray a = QByteArray::fromRawData(reinterpret_cast<const char*>(datos), qsizetype(n));
    const korva::LecturaPlano l = korva::LeeArchivoValesPlano(a);
    const QList<QByteArray> lineas = a.split('\n');
    for (const korva::RegistroPlano& r : l.registros) {
        if (r.linea < 1 || r.linea > lineas.size()) std::abort();
        QByteArray fuente = lineas[r.linea - 1];
        if (fuente.endsWith('\r')) fuente.chop(1);
        if (fuente.size() != korva::kLargoRegistroPlano || !r.fecha.isValid() || r.cantidad < 0) std::abort();
        // No accepted code holds a control character (a NUL above all).
        if (!korva::RazonTexto(r.item, 12).isEmpty() || !korva::RazonTexto(r.destino, 10).isEmpty())
            std::abort();
        const QByteArray cantidad = fuente.mid(12, 13);
        if (cantidad.contains(',') || cantidad.count('.') > 1) std::abort();
        for (const korva::ProblemaPlano& p : l.problemas)
            if (p.linea == r.linea) std::abort();
    }
    return 0;
}
