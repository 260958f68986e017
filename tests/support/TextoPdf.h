#pragma once
// Reading what a user would read in a generated PDF (pdftotext -layout), and
// the shipped report templates of the source tree.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include "platform/Reporte.h"
#include "support/RaizFuentes.h"

namespace korva::prueba {

// The text of a PDF file, its layout kept; "" when it cannot be read.
inline QString TextoPdf(const QString& archivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), archivo, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The repository's reports/ folder.
inline QString CarpetaPlantillas() { return QDir(RaizFuentes()).absoluteFilePath(QStringLiteral("reports")); }

// Copies a shipped template into the report folder of a test.
inline bool InstalaPlantilla(const QString& nombre, const QString& rutaReporte) {
    QFile::remove(rutaReporte + nombre);
    return QFile::copy(QDir(CarpetaPlantillas()).filePath(nombre), rutaReporte + nombre);
}

// Sends every report run to one PDF file while it lives; then runs go where
// their templates say again.
struct SalidaPdf {
    explicit SalidaPdf(QString archivo) : ruta(std::move(archivo)) {
        FijaDestinoReportes(DestinoReporte::Archivo, ruta);
    }
    ~SalidaPdf() { FijaDestinoReportes(DestinoReporte::Plantilla); }
    SalidaPdf(const SalidaPdf&) = delete;
    SalidaPdf& operator=(const SalidaPdf&) = delete;
    QString texto() const { return TextoPdf(ruta); }
    QString ruta;
};

}  // namespace korva::prueba
