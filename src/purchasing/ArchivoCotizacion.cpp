#include "purchasing/ArchivoCotizacion.h"

#include "comun/ArchivoProblemas.h"
#include "comun/TextoWindows.h"

namespace korva {

namespace {

QString sinBlancosFinales(QString s) {
    qsizetype fin = s.size();
    while (fin > 0 && s.at(fin - 1) == QLatin1Char(' ')) --fin;
    s.truncate(fin);
    return s;
}

// The column (from 0) of the last occurrence of a marker, -1 when none: the
// text from each "[" to the next "]" compared exactly.
int columnaMarca(const QString& cabecera, const QString& marca) {
    int columna = -1;
    for (qsizetype i = cabecera.indexOf(QLatin1Char('[')); i >= 0;
         i = cabecera.indexOf(QLatin1Char('['), i + 1)) {
        const qsizetype cierre = cabecera.indexOf(QLatin1Char(']'), i);
        if (cierre < 0) break;
        if (QStringView(cabecera).mid(i, cierre - i + 1) == marca) columna = int(i);
    }
    return columna;
}

}  // namespace

LecturaCotizacion LeeArchivoCotizacion(const QByteArray& contenido) {
    LecturaCotizacion r;
    // Lines end in LF, a CR before it dropped. Read in place: a file may run
    // to hundreds of thousands of lines.
    qsizetype finCabecera = contenido.indexOf('\n');
    if (finCabecera < 0) finCabecera = contenido.size();
    QByteArray primera = contenido.left(finCabecera);
    if (primera.endsWith('\r')) primera.chop(1);
    // A file whose lines end in CR alone is one line: its header ends at the first CR.
    const bool soloCR = finCabecera == contenido.size() && primera.contains('\r');
    // The header is one comma-delimited item: it ends at its first comma.
    QString cabecera = DesdeWindows1252(primera);
    if (const qsizetype cr = cabecera.indexOf(QLatin1Char('\r')); cr >= 0) cabecera.truncate(cr);
    if (const qsizetype coma = cabecera.indexOf(QLatin1Char(',')); coma >= 0) cabecera.truncate(coma);

    struct Marca {
        const char* texto;
        int ancho;
        int columna = -1;
    };
    Marca marcas[] = {{"[CODIGO]", kAnchoCodigo}, {"[VALOR]", kAnchoValor}, {"[DTO]", kAnchoDescuento}};
    for (Marca& m : marcas) {
        m.columna = columnaMarca(cabecera, QString::fromLatin1(m.texto));
        if (m.columna < 0) {
            r.rechazo = QStringLiteral("El archivo no tiene la marca ") + QString::fromLatin1(m.texto) +
                        QStringLiteral(", Verifique");
            return r;
        }
    }
    // Every problem is counted; the first ones are named.
    const auto problema = [&](int linea, const char* marca, const QString& que, const QString& campo) {
        if (r.problemas.size() < kProblemasNombrados)
            r.problemas
                << QStringLiteral("Linea %1, %2: ").arg(QString::number(linea), QString::fromLatin1(marca)) +
                       RechazoCampo(que, campo);
        ++r.totalProblemas;
    };
    // Windows-1252 is one byte a character: the columns are bytes of the line.
    const auto campo = [](QByteArrayView linea, const Marca& m) {
        return m.columna < linea.size()
                   ? linea.sliced(m.columna, qMin(qsizetype(m.ancho), linea.size() - m.columna))
                   : QByteArrayView();
    };
    int n = 1;  // the header's line
    for (qsizetype desde = finCabecera + 1; desde < contenido.size();) {
        qsizetype fin = contenido.indexOf('\n', desde);
        if (fin < 0) fin = contenido.size();
        qsizetype largo = fin - desde;
        if (largo > 0 && contenido.at(fin - 1) == '\r') --largo;
        const QByteArrayView linea = QByteArrayView(contenido).sliced(desde, largo);
        desde = fin + 1;
        ++n;
        if (linea.isEmpty()) continue;
        RegistroCotizacion reg;
        reg.linea = n;
        bool bien = true;
        for (int k = 1; k < 3; ++k) {
            const QByteArrayView texto = campo(linea, marcas[k]);
            const auto v = LeeNumeroArchivo(texto);
            // A price or a discount is never below 0, and a discount never above 100 %.
            const char* que = k == 2 ? RazonNumero(v, 100, "descuento mayor de 100") : RazonNumero(v);
            if (que) {
                problema(reg.linea, marcas[k].texto, QString::fromLatin1(que),
                         DesdeWindows1252(texto.toByteArray()));
                bien = false;
                continue;
            }
            (k == 1 ? reg.valor : reg.descuento) = *v;
        }
        // The code is read only while the file may still be taken, or to name it.
        if (r.totalProblemas > 0 && r.problemas.size() >= kProblemasNombrados) continue;
        reg.codigo = sinBlancosFinales(DesdeWindows1252(campo(linea, marcas[0]).toByteArray()));
        if (const QString que = RazonTexto(reg.codigo, kAnchoCodigo); !que.isEmpty()) {
            problema(reg.linea, marcas[0].texto, que, reg.codigo);
            bien = false;
        }
        if (bien && r.totalProblemas == 0) r.registros << reg;
    }
    if (r.totalProblemas > 0) {
        r.registros.clear();
    } else if (r.registros.isEmpty()) {
        // Nothing would be imported and nothing said: the file is refused with its reason.
        r.rechazo = soloCR ? QStringLiteral(
                                 "El archivo no tiene registros: sus lineas no terminan en CR LF, "
                                 "Verifique")
                           : QStringLiteral("El archivo no tiene registros, Verifique");
    }
    return r;
}

QString ExtraeCodigo(const QString& campo, const std::function<bool(const QString&)>& existe) {
    QString s;
    for (const QChar c : campo) {
        if (c != QLatin1Char('=')) {
            s += c;
            continue;
        }
        if (s.size() >= 2 && s.at(1) >= QLatin1Char('A') && s.at(1) <= QLatin1Char('Z'))
            s.insert(2, QLatin1Char('-'));
        if (existe && existe(s)) return s;
        s.clear();
    }
    return s;
}

}  // namespace korva
