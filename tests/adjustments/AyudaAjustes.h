#pragma once
// What the tests of the count and of the adjustment folder's reports share: a
// small company written straight into the tables, and the comparison of a
// work table with its reference file.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlField>
#include <QSqlRecord>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "platform/Reporte.h"
#include "support/BaseDatosPrueba.h"
#include "support/TextoPdf.h"

namespace korva::prueba {

// A moment written "yyyy-MM-dd HH:mm:ss".
inline QDateTime Momento(const char* texto) {
    return QDateTime::fromString(QString::fromLatin1(texto), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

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

// The stored reference file of tests/adjustments/referencias. With
// KORVA_ESCRIBE_REFERENCIAS set, the file is written from `actual` instead
// (to review and commit a changed layout).
inline QString Referencia(const QString& nombre, const QString& actual) {
    const QString ruta = QDir(QStringLiteral(KORVA_SOURCE_DIR))
                             .filePath(QStringLiteral("tests/adjustments/referencias/") + nombre);
    QFile f(ruta);
    if (qEnvironmentVariableIsSet("KORVA_ESCRIBE_REFERENCIAS")) {
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(actual.toUtf8());
        return actual;
    }
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(no reference file %1)").arg(ruta);
    return QString::fromUtf8(f.readAll());
}

// A few warehouses and items, with rows in the warehouses named.
class PruebaAjustes : public PruebaBD {
  protected:
    void Bodega(const QString& codigo, const QString& nombre) {
        db().ejecuta(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES (?, ?)"),
                     {codigo, nombre});
    }
    void Item(const QString& codigo, const QString& descripcion) {
        db().ejecuta(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES (?, ?)"),
                     {codigo, descripcion});
    }
    // An item-and-warehouse row; a null `ubicacion` leaves the column empty.
    void Existencia(const QString& item, const QString& bodega, const QVariant& ubicacion = {}) {
        db().ejecuta(
            QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega, Ubicacion) VALUES (?, ?, ?)"),
            {item, bodega, ubicacion.isNull() ? QVariant(QMetaType(QMetaType::QString)) : ubicacion});
    }
    void Entrada(int numero, const QString& estado, const QDateTime& fecha, const QString& documento = {}) {
        db().ejecuta(QStringLiteral("INSERT INTO Traslados (NumeroDoc, Fecha, Usuario, Estado, DocumentoDos)"
                                    " VALUES (?, ?, 'admin', ?, ?)"),
                     {numero, fecha, estado, documento});
    }
    void LineaEntrada(int numero, int idx, const QString& item, const QString& bodega, double cantidad,
                      double valor) {
        db().ejecuta(
            QStringLiteral("INSERT INTO TrasladosDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad,"
                           " Valor, ValorSegunaMoneda) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {numero, idx, item, bodega, cantidad, valor, valor});
    }
    void Ajuste(int numero, const QString& estado, const QDateTime& fecha, const QString& tipo) {
        db().ejecuta(
            QStringLiteral("INSERT INTO Ajustes (Numero, Fecha, Observacion, Usuario, FechaProceso, Estado,"
                           " Tipo) VALUES (?, ?, ?, 'admin', ?, ?, ?)"),
            {numero, fecha, QStringLiteral("Ajuste %1").arg(numero), fecha, estado, tipo});
    }
    void LineaAjuste(int numero, int idx, const QString& tipo, const QString& item, const QString& bodega,
                     double cantidad, double valor) {
        db().ejecuta(
            QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad,"
                           " Valor, ValorSegundaMoneda) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {numero, idx, tipo, item, bodega, cantidad, valor, valor});
    }
    void Conteo(const QString& item, double libros, double fisico, const QDateTime& fecha) {
        db().ejecuta(
            QStringLiteral("INSERT INTO Fisico (CodigoItem, CantidadLibros, CantidadFisico, FechaFisico)"
                           " VALUES (?, ?, ?, ?)"),
            {item, libros, fisico, fecha});
    }
    // The last run's lines, as the report engine laid them out.
    static QString Tabular() { return oCr().ultimo() ? oCr().ultimo()->textoTabular() : QString(); }
};

}  // namespace korva::prueba
