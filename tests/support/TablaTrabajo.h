#pragma once
// A report's work table as text, and the reference files such texts are
// compared with (tests/<folder>/referencias).

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include "platform/Db.h"
#include "platform/Reporte.h"
#include "support/RaizFuentes.h"

namespace korva::prueba {

// The rows of a work table as one text: a heading of column names (lower
// case, as PostgreSQL gives them), then one line per row, tabs between the
// values; numbers with 15 significant digits, dates "yyyy-MM-dd HH:mm:ss",
// Null as nothing. Both engines give the same text for the same rows.
inline QString VolcadoTabla(Db& db, const QString& tabla, const QString& orden) {
    Consulta rs = db.consulta(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tabla, orden));
    const QSqlRecord rec = rs.record();
    QStringList nombres;
    for (int i = 0; i < rec.count(); ++i) nombres << rec.fieldName(i).toLower();
    QString out = nombres.join(QLatin1Char('\t')) + QLatin1Char('\n');
    while (rs.next()) {
        QStringList celdas;
        for (int i = 0; i < rec.count(); ++i) {
            const QVariant v = rs.value(i);
            if (v.isNull()) {
                celdas << QString();
                continue;
            }
            const QDateTime f = leeFecha(v);
            switch (v.typeId()) {
                case QMetaType::Double:
                case QMetaType::Float:
                case QMetaType::Int:
                case QMetaType::LongLong:
                case QMetaType::UInt:
                case QMetaType::ULongLong:
                    celdas << TextoNumero(v.toDouble());
                    break;
                default:
                    celdas << (v.typeId() == QMetaType::QDateTime ||
                                       (f.isValid() && v.toString().size() == 19)
                                   ? f.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                   : v.toString().trimmed());
            }
        }
        out += celdas.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out;
}

// The stored reference file `nombre` of tests/<carpeta>/referencias. With
// KORVA_ESCRIBE_REFERENCIAS set, the file is written from `actual` instead
// (to review and commit a changed layout).
inline QString ReferenciaEn(const QString& carpeta, const QString& nombre, const QString& actual) {
    const QString ruta =
        QDir(RaizFuentes()).filePath(QStringLiteral("tests/%1/referencias/%2").arg(carpeta, nombre));
    QFile f(ruta);
    if (qEnvironmentVariableIsSet("KORVA_ESCRIBE_REFERENCIAS")) {
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(actual.toUtf8());
        return actual;
    }
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(no reference file %1)").arg(ruta);
    return QString::fromUtf8(f.readAll());
}

}  // namespace korva::prueba
