/*
 * Builds a shared database fixture for the import tests on top of PruebaBD. SetUp runs the base
 * SetUp, seeds users, suppliers, items and orders, logs in as "ana" and fixes the time at
 * 2024-03-14 09:30:15. TearDown undoes these steps in reverse order before the base TearDown. The
 * helpers insert rows directly, always with fixed dates and the user "ana", so each test adds only
 * the imports, payment requests and concepts it needs.
 */
#pragma once
// What the import tests share: a buyer, a customs agent, items, three
// purchase orders (7 abroad with two lines, 8 national, 9 with its kind and
// payment form unset), and helpers that write imports and payment requests
// straight into their tables as the other windows leave them.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <utility>
#include <vector>

#include "access/AyudaVentanas.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"
#include "support/BaseDatosPrueba.h"
#include "support/TextoPdf.h"

namespace korva::prueba {

class PruebaImportaciones : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // Stop if the base fixture failed fatally, so no seed script runs against a database that
        // was never prepared.
        if (HasFatalFailure()) return;
        // Order 7 has two detail lines for ITEM-A and ITEM-B, at IdxId 0 and 1. Orders 8 and 9
        // have no lines. Order 9's NULL Compranacional and FormaPago are its unset kind and
        // payment form.
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('ana', 'ANA PEREZ', 'ADMIN');"
            "INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('890', 'AGENCIA ADUANAS'),"
            " ('900', 'NAVIERA SA');"
            "INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES ('ITEM-A', 'TORNILLO'),"
            " ('ITEM-B', 'TUERCA'), ('ITEM-C', 'ARANDELA');"
            "INSERT INTO Compras (NumeroDoc, Proveedor, FechaColocado, Compranacional, FormaPago)"
            " VALUES (7, '900', '2024-02-01 00:00:00', 0, 'CARTA CREDITO'),"
            " (8, '900', '2024-02-02 00:00:00', 1, 'CONTADO'),"
            " (9, '900', '2024-02-03 00:00:00', NULL, NULL);"
            "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, CantidadPedida) VALUES"
            " (7, 0, 'ITEM-A', 10), (7, 1, 'ITEM-B', 5);"));
        EntraComo(QStringLiteral("ana"));
        // The windows show this time in the user stamp, for example "ana 2024/03/14 09:30".
        FijaAhora(QDateTime(QDate(2024, 3, 14), QTime(9, 30, 15)));
    }
    void TearDown() override {
        // The steps run in reverse of SetUp: clock first, then loaded windows, then the base
        // fixture.
        FijaAhora({});
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    // An import as the import window leaves it.
    void importacion(int numero, const char* estado, int orden = 7, const char* descripcion = "MAQUINARIA") {
        // Fecha is always 2024-03-01 and HoraUsuario is 08:00 that day. orden defaults to 7, the
        // order with two lines.
        db().ejecuta(
            QStringLiteral("INSERT INTO Importaciones (NumeroDoc, Fecha, Usuario, HoraUsuario, Estado,"
                           " NumeroOc, Descripcion) VALUES (?, ?, 'ana', ?, ?, ?, ?)"),
            {numero, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDateTime(QDate(2024, 3, 1), QTime(8, 0)),
             QString::fromLatin1(estado), orden, QString::fromLatin1(descripcion)});
    }
    // A payment request of an import with (concept, amount) lines.
    void pago(int numero, int importacion, const std::vector<std::pair<const char*, double>>& lineas,
              const char* proveedor = "900") {
        // The header always has state 'IN' and payment type 'TRANSFERENCIA'. NumeroOI holds the
        // number of the import it belongs to.
        db().ejecuta(
            QStringLiteral("INSERT INTO PagosEncabezado (NumeroDoc, Fecha, Usuario, Estado, NumeroOI,"
                           " Proveedor, TipoGasto) VALUES (?, ?, 'ana', 'IN', ?, ?, 'TRANSFERENCIA')"),
            {numero, QDateTime(QDate(2024, 3, 5), QTime(0, 0)), importacion, QString::fromLatin1(proveedor)});
        // IdxId counts from 0 for each request, in the order of lineas. An empty list leaves a
        // header with no detail lines.
        int idx = 0;
        for (const auto& [concepto, valor] : lineas)
            db().ejecuta(QStringLiteral("INSERT INTO PagosDetalle (NumeroDoc, IdxId, CodigoGasto, Valor)"
                                        " VALUES (?, ?, ?, ?)"),
                         {numero, idx++, QString::fromLatin1(concepto), valor});
    }
    void concepto(const char* codigo, const char* descripcion, const char* cuenta = "510505") {
        db().ejecuta(
            QStringLiteral("INSERT INTO PagosCuentas (Codigo, Descripcion, CodigoCuenta) VALUES (?, ?, ?)"),
            {QString::fromLatin1(codigo), QString::fromLatin1(descripcion), QString::fromLatin1(cuenta)});
    }

    // The PDF path lies in the test's own folder, so print checks read only this test's output.
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("importaciones.pdf"))};
};

}  // namespace korva::prueba
