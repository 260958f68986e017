/*
 * Writes and reads the two exchange files of a requisition. On the writing side, Encabezado and
 * Lineas turn a RequisicionIntercambio into records through Registro, and Escribe saves both with
 * Guarda only after both contents are built. On the reading side, LeeArchivos finds the lines file
 * through ArchivoLineas and reads both files, then hands the bytes to Lee. Lee splits them into
 * records with Registros and into fields with Campos, and collects every fault as a Falla rather
 * than stopping at the first. A Lectura that holds any fault carries an empty requisition.
 */
#include "requisitions/IntercambioRequisicion.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

#include "comun/ArchivoProblemas.h"
#include "comun/InterfazContable.h"
#include "platform/Numero.h"
#include "platform/SistemaOperativo.h"

namespace korva::intercambio {

namespace {

// File tags put in Falla::archivo to say which file of the pair a fault was found in.
const QString kRQE = QStringLiteral("RQE");
const QString kRQD = QStringLiteral("RQD");

// `nombres` must be at least as long as `valores`, because a refused value is named by its entry
// there. For example, the values 12 and 3,5 give "12","3,5" followed by CR LF. The comma inside
// the second value is kept, since the quotes enclose it.
QByteArray Registro(const QStringList& nombres, const QStringList& valores) {
    QString linea;
    for (qsizetype k = 0; k < valores.size(); ++k) {
        if (valores[k].contains(QLatin1Char('"')))
            throw ErrorIntercambio(
                QStringLiteral("El campo %1 contiene comillas, Verifique").arg(nombres[k]));
        if (k > 0) linea += QLatin1Char(',');
        linea += QLatin1Char('"') + valores[k] + QLatin1Char('"');
    }
    // The conversion's own error is thrown again as ErrorIntercambio, so callers of Encabezado,
    // Lineas and Escribe only need to catch one type.
    try {
        return AWindows1252(linea + QStringLiteral("\r\n"));
    } catch (const ErrorInterfaz& e) {
        throw ErrorIntercambio(QString::fromStdString(e.what()));
    }
}

// QSaveFile replaces the target only on commit, so a failure at any of the four steps leaves an
// older file as it was. The error thrown carries the path and Qt's error text.
void Guarda(const QString& ruta, const QByteArray& bytes) {
    QSaveFile f(ruta);
    // Private to the user, as every file the program writes.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(kPermisosPrivados) ||
        f.write(bytes) != bytes.size() || !f.commit())
        throw ErrorIntercambio(
            QStringLiteral("No se pudo escribir el archivo %1: %2").arg(ruta, f.errorString()));
}

// The quoted fields of one record; a fault names the field where it lies.
QStringList Campos(const QString& linea, int* campoMalo, QString* falla) {
    QStringList campos;
    qsizetype i = 0;
    const qsizetype n = linea.size();
    // Walks one quoted field per turn. Tracing "A","B": the quote at 0 closes at 2 and gives A,
    // then the comma at 3 is skipped. The quote at 4 closes at 6 and gives B, and i reaches n,
    // which returns both fields. An empty line fails on field 1. A trailing comma, as in "A",
    // fails on field 2.
    while (true) {
        // Fields are numbered from 1, and a fault reports the number of the field being parsed.
        const int numero = int(campos.size()) + 1;
        if (i >= n || linea[i] != QLatin1Char('"')) {
            *campoMalo = numero;
            *falla = QStringLiteral("se esperaba un valor entre comillas");
            return {};
        }
        const qsizetype cierre = linea.indexOf(QLatin1Char('"'), i + 1);
        if (cierre < 0) {
            *campoMalo = numero;
            *falla = QStringLiteral("comillas sin cerrar");
            return {};
        }
        campos << linea.mid(i + 1, cierre - i - 1);
        i = cierre + 1;
        // Success comes only when the line ends right after a closing quote. A blank after the
        // last quote fails the comma check below.
        if (i == n) return campos;
        if (linea[i] != QLatin1Char(',')) {
            *campoMalo = numero;
            *falla = QStringLiteral("se esperaba una coma despues del valor");
            return {};
        }
        ++i;
    }
}

// The records of a file: its lines without their ends, the empty ones at the end dropped.
QStringList Registros(const QByteArray& bytes) {
    QStringDecoder decodifica("Windows-1252");
    QString texto = decodifica(bytes);
    // CR LF becomes LF before the split, so no line keeps its end. A lone CR is left inside the
    // text.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lineas = texto.split(QLatin1Char('\n'));
    while (!lineas.isEmpty() && lineas.last().trimmed().isEmpty()) lineas.removeLast();
    return lineas;
}

}  // namespace

// For example, Falla{"RQD", 3, 2, "x"} gives "Archivo RQD, linea 3, campo 2: x". With campo 0 the
// field part is left out.
QString Falla::describe() const {
    QString t = QStringLiteral("Archivo %1, linea %2").arg(archivo).arg(linea);
    if (campo > 0) t += QStringLiteral(", campo %1").arg(campo);
    return t + QStringLiteral(": ") + texto;
}

QByteArray Encabezado(const RequisicionIntercambio& r) {
    // The field order fixes the header layout, and Lee reads it back by position, c[0] to c[5].
    return Registro(
        {QStringLiteral("Numero"), QStringLiteral("Prioridad"), QStringLiteral("Fecha"),
         QStringLiteral("Destino"), QStringLiteral("Tipo de Documento"), QStringLiteral("Segundo Documento")},
        {r.numero, r.prioridad, r.fecha, r.destino, r.tipoDocumento, r.documentoDos});
}

QByteArray Lineas(const RequisicionIntercambio& r) {
    QByteArray bytes;
    for (qsizetype i = 0; i < r.lineas.size(); ++i) {
        // Names carry the line number from 1, so a refusal points at a name like "Cantidad de la
        // linea 3". With no lines, the result is an empty file.
        const QString fila = QString::number(i + 1);
        bytes += Registro(
            {QStringLiteral("Item de la linea ") + fila, QStringLiteral("Cantidad de la linea ") + fila},
            {r.lineas[i].item, r.lineas[i].cantidad});
    }
    return bytes;
}

// Any ErrorIntercambio from building or saving reaches the caller. The lines file is replaced
// before the header file, so a failure saving the header leaves a new lines file beside an old
// header.
QString Escribe(const QString& carpeta, const RequisicionIntercambio& r) {
    // Both contents first: a value refused leaves no file touched.
    const QByteArray encabezado = Encabezado(r);
    const QByteArray lineas = Lineas(r);
    const QString base = QDir(carpeta).filePath(QStringLiteral("REQ") + r.numero.trimmed());
    Guarda(base + QStringLiteral(".RQD"), lineas);
    Guarda(base + QStringLiteral(".RQE"), encabezado);
    return base + QStringLiteral(".RQE");
}

// Tracing "C:/x/REQ5.RQE": the exact name is "C:/x/REQ5.RQD". If that is absent, a file such as
// "req5.rqd" in the same folder is matched regardless of case. If nothing matches, the exact path
// is answered so that reading it reports a failure under that name.
QString ArchivoLineas(const QString& encabezado) {
    if (encabezado.isEmpty()) return {};
    const QString exacto = encabezado.left(encabezado.size() - 1) + QLatin1Char('D');
    if (QFileInfo::exists(exacto)) return exacto;
    const QFileInfo info(exacto);
    for (const QString& nombre : info.dir().entryList(QDir::Files))
        if (nombre.compare(info.fileName(), Qt::CaseInsensitive) == 0) return info.dir().filePath(nombre);
    return exacto;
}

Lectura Lee(const QByteArray& encabezado, const QByteArray& lineas) {
    Lectura l;
    const QStringList cabezas = Registros(encabezado);
    // Each header record is checked, and each well-formed one overwrites the requisition's header
    // fields.
    for (qsizetype k = 0; k < cabezas.size(); ++k) {
        int campo = 0;
        QString falla;
        const QStringList c = Campos(cabezas[k], &campo, &falla);
        if (!falla.isEmpty()) {
            l.fallas << Falla{kRQE, int(k + 1), campo, falla};
            continue;
        }
        if (c.size() != 6) {
            l.fallas << Falla{kRQE, int(k + 1), 0,
                              QStringLiteral("tiene %1 campos en lugar de 6").arg(c.size())};
            continue;
        }
        // No field holds a control character; the codes fit their columns.
        bool bien = true;
        // Fields 4 to 6 are codes held to kLargoCodigo. The first three get their own length as
        // the limit, so only their characters are checked. Each bad field adds its own fault.
        for (int j = 0; j < 6; ++j) {
            const bool codigo = j >= 3;
            const QString razon =
                RazonTexto(c[j], codigo ? kLargoCodigo : c[j].size(), codigo ? "codigo" : "valor");
            if (!razon.isEmpty()) {
                l.fallas << Falla{kRQE, int(k + 1), j + 1, RechazoCampo(razon, c[j])};
                bien = false;
            }
        }
        if (!bien) continue;
        RequisicionIntercambio& r = l.requisicion;
        r.numero = c[0];
        r.prioridad = c[1];
        r.fecha = c[2];
        r.destino = c[3];
        r.tipoDocumento = c[4];
        r.documentoDos = c[5];
    }
    if (cabezas.isEmpty()) l.fallas << Falla{kRQE, 1, 0, QStringLiteral("no tiene registro de encabezado")};

    const QStringList filas = Registros(lineas);
    QSet<QString> vistos;
    for (qsizetype k = 0; k < filas.size(); ++k) {
        const int n = int(k + 1);
        // Only line kMaximoLineas+1 is reported, and reading stops there, so later lines add no
        // faults.
        if (n > kMaximoLineas) {
            l.fallas << Falla{kRQD, n, 0, QStringLiteral("mas de %1 lineas").arg(kMaximoLineas)};
            break;
        }
        int campo = 0;
        QString falla;
        const QStringList c = Campos(filas[k], &campo, &falla);
        if (!falla.isEmpty()) {
            l.fallas << Falla{kRQD, n, campo, falla};
            continue;
        }
        if (c.size() != 2) {
            l.fallas << Falla{kRQD, n, 0, QStringLiteral("tiene %1 campos en lugar de 2").arg(c.size())};
            continue;
        }
        // The item is checked and stored trimmed.
        const QString item = c[0].trimmed();
        if (item.isEmpty()) {
            l.fallas << Falla{kRQD, n, 1, QStringLiteral("item vacio")};
            continue;
        }
        if (const QString razon = RazonTexto(item, kLargoItem); !razon.isEmpty()) {
            l.fallas << Falla{kRQD, n, 1, RechazoCampo(razon, item)};
            continue;
        }
        // The quantity as a box takes it, and never below 0.
        if (const char* razon = RazonNumero(LeeNumero(c[1].trimmed()))) {
            l.fallas << Falla{kRQD, n, 2, RechazoCampo(QString::fromLatin1(razon), c[1])};
            continue;
        }
        if (vistos.contains(item.toUpper())) {
            l.fallas << Falla{kRQD, n, 1, QStringLiteral("el item %1 esta repetido").arg(item)};
            continue;
        }
        vistos.insert(item.toUpper());
        l.requisicion.lineas << RequisicionIntercambio::Linea{item, c[1].trimmed()};
    }
    // Any fault in either file clears the requisition, so nothing partial can be used.
    if (!l.fallas.isEmpty()) l.requisicion = {};
    return l;
}

Lectura LeeArchivos(const QString& encabezado) {
    QByteArray bytes[2];
    const QString rutas[2] = {encabezado, ArchivoLineas(encabezado)};
    const QString tipos[2] = {kRQE, kRQD};
    Lectura fallida;
    for (int k = 0; k < 2; ++k) {
        if (const QString razon = LeeArchivoExterno(rutas[k], bytes[k]); !razon.isEmpty())
            fallida.fallas << Falla{tipos[k], 0, 0,
                                    QStringLiteral("no se pudo leer %1: %2").arg(rutas[k], razon)};
    }
    if (!fallida.fallas.isEmpty()) return fallida;
    return Lee(bytes[0], bytes[1]);
}

}  // namespace korva::intercambio
