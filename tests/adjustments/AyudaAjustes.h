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
#include "support/TablaTrabajo.h"
#include "support/TextoPdf.h"

namespace korva::prueba {

// A moment written "yyyy-MM-dd HH:mm:ss".
inline QDateTime Momento(const char* texto) {
    return QDateTime::fromString(QString::fromLatin1(texto), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The stored reference file of tests/adjustments/referencias (see ReferenciaEn).
inline QString Referencia(const QString& nombre, const QString& actual) {
    return ReferenciaEn(QStringLiteral("adjustments"), nombre, actual);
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
