/*
 * Finds, reads and creates the settings files. A file is looked for in the program folder, then
 * the user's configuration folder, then /etc/korva, and RutaSetup takes the first one that exists.
 * ItemsSetup turns a file's text into one flat list of comma- and line-separated items, where a
 * header item such as "[RUTAREPORTE]" is followed by its value or values; ValorSetup and
 * ListaSetup read those values. The Texto routines build messages telling where a setting was
 * sought and why it failed. A folder fixed by FijaCarpetaPrograma replaces the program folder and
 * can narrow the search.
 */
#include "comun/Setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include "platform/SistemaOperativo.h"

namespace korva {

namespace {
// A function-local static made on first use; an empty value means no folder was fixed.
QString& carpetaFijada() {
    static QString c;
    return c;
}
}  // namespace

QString CarpetaPrograma() {
    if (!carpetaFijada().isEmpty()) return carpetaFijada();
    return QCoreApplication::applicationDirPath();
}

void FijaCarpetaPrograma(const QString& carpeta) { carpetaFijada() = carpeta; }

QStringList LugaresSetup(const QString& archivo) {
    QStringList lugares = {QDir(CarpetaPrograma()).filePath(archivo)};
    // A folder set by a test stands alone (no file of the machine leaks in),
    // unless it is the folder of an installed tree the test made.
    if (!carpetaFijada().isEmpty() && !ProgramaInstalado(carpetaFijada())) return lugares;
    // The order is the search order: RutaSetup returns the first place whose file exists.
    lugares << RutaSetupUsuario(archivo) << QStringLiteral("/etc/korva/") + archivo;
    return lugares;
}

QString RutaSetupUsuario(const QString& archivo) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/korva/") + archivo;
}

QString CarpetaReporteInicial() {
    QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documentos.isEmpty()) documentos = QDir::homePath();
    return QDir(documentos).filePath(QStringLiteral("korva")) + QLatin1Char('/');
}

bool CreaSetupInicial(QString* error) {
    const QString ruta = RutaSetupUsuario();
    // An existing user file is never overwritten; this case fails with a message instead.
    if (QFileInfo::exists(ruta)) {
        *error = QStringLiteral("Ya existe el archivo de configuración ") + ruta;
        return false;
    }
    QFile modelo(QStringLiteral(":/packaging/KORVA.TXT"));
    if (!modelo.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("No se encontró la configuración inicial del programa");
        return false;
    }
    const QString reportes = CarpetaReporteInicial();
    QStringList lineas = QString::fromUtf8(modelo.readAll()).split(QLatin1Char('\n'));
    // Only the report-folder line is rewritten. It points at Documents/korva/, or the home
    // folder's korva/ when Documents is unknown, and the path is quoted so it may hold commas.
    for (QString& l : lineas)
        if (l.startsWith(QLatin1String("[RUTAREPORTE],")))
            l = QStringLiteral("[RUTAREPORTE],\"%1\"").arg(reportes);
    // Both folders are made before writing; mkpath also succeeds when a folder already exists.
    if (!QDir().mkpath(QFileInfo(ruta).absolutePath()) || !QDir().mkpath(reportes)) {
        *error = QStringLiteral("No se pudo crear la carpeta %1 o %2")
                     .arg(QFileInfo(ruta).absolutePath(), reportes);
        return false;
    }
    // QSaveFile writes to a temporary file and renames it at commit, so a failed write leaves no
    // partial settings file.
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(lineas.join(QLatin1Char('\n')).toUtf8()) < 0 ||
        !f.commit()) {
        *error = QStringLiteral("No se pudo escribir %1: %2").arg(ruta, f.errorString());
        return false;
    }
    return true;
}

QString RutaSetup(const QString& archivo) {
    const QStringList lugares = LugaresSetup(archivo);
    for (const QString& l : lugares)
        if (QFileInfo::exists(l)) return l;
    // When no file exists, the program folder's path is returned, so a later open fails to read
    // instead of getting an empty path.
    return lugares.first();
}

QString TextoSinSetup(const QString& archivo) {
    return QStringLiteral("No se encontró el archivo de configuración %1. Se buscó en:\n%2")
        .arg(archivo, LugaresSetup(archivo).join(QLatin1Char('\n')));
}

QString TextoFallaSetup(const QString& texto, const QString& seccion, const QString& archivo) {
    const QString ruta = RutaSetup(archivo);
    if (!QFileInfo::exists(ruta)) return texto + QLatin1Char('\n') + TextoSinSetup(archivo);
    QStringList items;
    if (!LeeItemsSetup(ruta, items))
        return texto + QStringLiteral("\nNo se pudo leer el archivo de configuración ") + ruta;
    // A single value's header may stand there without its value.
    if (items.contains(seccion))
        return texto + QStringLiteral("\nLa sección %1 del archivo de configuración %2 no tiene valor")
                           .arg(seccion, ruta);
    return texto +
           QStringLiteral("\nFalta la sección %1 en el archivo de configuración %2").arg(seccion, ruta);
}

QString TextoDondeSetup(const QString& seccion, const QString& archivo) {
    return QStringLiteral("Se indica en la sección %1 del archivo de configuración %2")
        .arg(seccion, RutaSetup(archivo));
}

bool LeeItemsSetup(const QString& ruta, QStringList& items) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    items << ItemsSetup(f.readAll());
    return true;
}

QStringList ItemsSetup(const QByteArray& bytes) {
    QStringList items;
    // Written by hand on any workstation: UTF-8, or the old Windows code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    // Any invalid UTF-8 in the file switches the whole text to Latin-1 decoding, which accepts
    // every byte.
    if (utf8.hasError()) texto = QString::fromLatin1(bytes);

    const int n = texto.size();
    int i = 0;
    while (i < n) {
        // Blanks before an item are not part of it.
        while (i < n && (texto[i] == QLatin1Char(' ') || texto[i] == QLatin1Char('\t'))) ++i;
        if (i >= n) break;
        const QChar c = texto[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++i;  // an empty line holds no item
            continue;
        }
        QString item;
        if (c == QLatin1Char('"')) {
            // A quote with no closing quote takes the rest of the text, line breaks included.
            // Quoted text keeps its blanks and commas: "a, b" ,x gives the items a, b and then x.
            const int fin = texto.indexOf(QLatin1Char('"'), i + 1);
            item = texto.mid(i + 1, (fin < 0 ? n : fin) - i - 1);
            i = fin < 0 ? n : fin + 1;
            // Whatever follows the closing quote up to the separator is dropped.
            while (i < n && texto[i] != QLatin1Char(',') && texto[i] != QLatin1Char('\n') &&
                   texto[i] != QLatin1Char('\r'))
                ++i;
        } else {
            int j = i;
            while (j < n && texto[j] != QLatin1Char(',') && texto[j] != QLatin1Char('\n') &&
                   texto[j] != QLatin1Char('\r'))
                ++j;
            int k = j;
            while (k > i && (texto[k - 1] == QLatin1Char(' ') || texto[k - 1] == QLatin1Char('\t'))) --k;
            item = texto.mid(i, k - i);
            i = j;
        }
        items << item;
        if (i < n && texto[i] == QLatin1Char(',')) {
            ++i;
            // A comma at the end of a line leaves an empty last item.
            int j = i;
            while (j < n && (texto[j] == QLatin1Char(' ') || texto[j] == QLatin1Char('\t'))) ++j;
            // "[A]," at the end of a line gives "[A]" and then "", so the header gets an empty
            // value.
            if (j >= n || texto[j] == QLatin1Char('\n') || texto[j] == QLatin1Char('\r')) items << QString();
            i = j;
        }
    }
    return items;
}

QString ValorSetup(const QStringList& items, const QString& seccion) {
    QString valor;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i] == seccion) {
            // A repeated header gives its last value, and a header that is the final item gives an
            // empty one. The ++i skips the value, so a value spelled like the header is not taken
            // as a new header.
            valor = i + 1 < items.size() ? items[i + 1] : QString();
            ++i;
        }
    }
    return valor;
}

bool ListaSetup(const QStringList& items, const QString& seccion, QStringList& valores) {
    bool encontrada = false;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i] != seccion) continue;
        encontrada = true;
        // Values run up to the next item starting with "[", so a value that starts with "[" ends
        // the list; a repeated header adds its values too. The --i lets the outer ++i land on that
        // next header.
        for (++i; i < items.size() && !items[i].startsWith(QLatin1Char('[')); ++i) valores << items[i];
        --i;
    }
    return encontrada;
}

}  // namespace korva
