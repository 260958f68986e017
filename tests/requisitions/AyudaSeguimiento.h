/*
 * Sets up a fixture over the shared test database for the follow-up report tests. SetUp seeds
 * three users, two destinations, three items and two suppliers, then logs in as "ana". The helpers
 * each insert rows with fixed defaults: rq a requisition and its lines, orden and lineaOrden a
 * purchase order, recepcion a reception, and periodo the process window in Parametros. Momento
 * turns the text dates these helpers take into bound values. TearDown clears the fixed clock and
 * unloads every window before the base fixture tears down.
 */
#pragma once
// What the follow-up report tests share: requesters, destinations, items and
// suppliers, and helpers that write requisitions, purchase orders and
// receptions straight into their tables as the other windows leave them.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"
#include "support/BaseDatosPrueba.h"
#include "support/TablaTrabajo.h"
#include "support/TextoPdf.h"

namespace korva::prueba {

// A moment written "yyyy-MM-dd HH:mm" ("" is none).
inline QVariant Momento(const char* texto) {
    // A null pointer and an empty string both give a null QVariant typed as QDateTime. Text that
    // does not match the format gives an invalid QDateTime from fromString.
    if (!texto || !*texto) return QVariant(QMetaType(QMetaType::QDateTime));
    return QDateTime::fromString(QString::fromLatin1(texto), QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The stored reference file of tests/requisitions/referencias.
inline QString Referencia(const QString& nombre, const QString& actual) {
    return ReferenciaEn(QStringLiteral("requisitions"), nombre, actual);
}

class PruebaSeguimiento : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // A fatal failure in the base SetUp stops the seeding, so nothing is inserted into a
        // database that may not be ready.
        if (HasFatalFailure()) return;
        // The doubled quote in 'o''neil' is SQL escaping, so that login holds an apostrophe.
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Usuarios_T (Login, Descripcion) VALUES ('ana', 'ANA PEREZ'), ('luis', 'LUIS GOMEZ'),"
            " ('o''neil', 'ROSA O''NEIL');"
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('D7', 'TALLER', 'CC'),"
            " ('D8', 'MINA', 'CC');"
            "INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES ('A1', 'FILTRO'), ('B2', 'CORREA'),"
            " ('C3', 'PERNO');"
            "INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('N1', 'ACME LTDA'), ('N2', 'BETA SA');"));
        // Logs in as one of the logins seeded just above.
        EntraComo(QStringLiteral("ana"));
    }
    void TearDown() override {
        FijaAhora({});
        // Windows are unloaded before the base TearDown runs.
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    void periodo(const char* ini, const char* fin) {
        // Both bounds go through Momento, so an empty string leaves that bound NULL.
        db().ejecuta(QStringLiteral("UPDATE Parametros SET FechaInicialProceso = ?, FechaFinalProceso = ?"),
                     {Momento(ini), Momento(fin)});
    }
    // A requisition with its lines "ITEM" or "ITEM:ESTADO" (state AU by default).
    void rq(int numero, const char* usuario, const char* destino, const char* fecha, const char* autorizo,
            std::initializer_list<const char*> lineas) {
        // Every header is written in state AU with priority 2; only the line states vary. The user
        // is read as UTF-8, the other texts as Latin-1.
        db().ejecuta(
            QStringLiteral("INSERT INTO Requisiciones (NumeroDoc, FechaProceso, Usuario, Estado, Prioridad,"
                           " Destino, FechaAutorizo) VALUES (?, ?, ?, 'AU', 2, ?, ?)"),
            {numero, Momento(fecha), QString::fromUtf8(usuario), QString::fromLatin1(destino),
             Momento(autorizo)});
        int idx = 0;
        for (const char* l : lineas) {
            // "A1:PE" splits into ["A1", "PE"]. Plain "A1" gives one part, and value(1, "AU")
            // falls back to AU. Each line gets quantity 10 and an IdxId counted from 0 in list
            // order.
            const QStringList partes = QString::fromLatin1(l).split(QLatin1Char(':'));
            db().ejecuta(QStringLiteral("INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem,"
                                        " Cantidad, Estado) VALUES (?, ?, ?, 10, ?)"),
                         {numero, idx++, partes[0], partes.value(1, QStringLiteral("AU"))});
        }
    }
    void orden(int numero, const char* proveedor, const char* colocado) {
        db().ejecuta(
            QStringLiteral("INSERT INTO Compras (NumeroDoc, Proveedor, FechaColocado) VALUES (?, ?, ?)"),
            {numero, QString::fromLatin1(proveedor), Momento(colocado)});
    }
    void lineaOrden(int numero, int idx, const char* item, int requisicion, double pedida,
                    const char* estado = "IN", double valor = 1500) {
        // The Requisicion column ties the order line to a requisition number. State defaults to IN
        // and value to 1500.
        db().ejecuta(QStringLiteral("INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Requisicion,"
                                    " CantidadPedida, Valor, Estado) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {numero, idx, QString::fromLatin1(item), requisicion, pedida, valor,
                      QString::fromLatin1(estado)});
    }
    // A reception of order `numero` under `factura`, with (item, received) lines.
    void recepcion(int numero, const char* factura, const char* llegada,
                   std::initializer_list<std::pair<const char*, double>> lineas) {
        // Every reception header is stored in state RE.
        db().ejecuta(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado)"
                                    " VALUES (?, ?, ?, 'RE')"),
                     {numero, QString::fromLatin1(factura), Momento(llegada)});
        int idx = 0;
        // Each detail row repeats the order number and invoice, with IdxId counted from 0 in list
        // order.
        for (const auto& [item, recibida] : lineas)
            db().ejecuta(
                QStringLiteral("INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem,"
                               " CantidadRecibida) VALUES (?, ?, ?, ?, ?)"),
                {numero, QString::fromLatin1(factura), idx++, QString::fromLatin1(item), recibida});
    }
    // The last run's lines, as the report engine laid them out.
    static QString tabular() { return oCr().ultimo() ? oCr().ultimo()->textoTabular() : QString(); }

    // The PDF goes to seguimiento.pdf in the folder carpeta() returns when the fixture is
    // constructed, which gtest does before SetUp.
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("seguimiento.pdf"))};
};

}  // namespace korva::prueba
