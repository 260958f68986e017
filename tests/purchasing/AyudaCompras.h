/*
 * Gives each purchasing test a fresh database seeded by SetUp and logged in as 'ana', plus insert
 * helpers the tests call in whatever order their scenario needs. Momento turns the text moments
 * those helpers take into QDateTime values, with empty text becoming a typed null. Each helper
 * sends parameterised statements through db().ejecuta, one per row. TearDown undoes the fixed
 * clock and unloads the windows before the base fixture tears down.
 */
#pragma once
// What the purchasing tests share: suppliers, destinations, items, VAT codes
// and accounting groups, and helpers that write requisitions, purchase orders
// and receptions straight into their tables as the other windows leave them.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>

#include "access/AyudaVentanas.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "platform/Reloj.h"
#include "platform/Reporte.h"
#include "support/BaseDatosPrueba.h"
#include "support/TablaTrabajo.h"
#include "support/TextoPdf.h"

namespace korva::prueba {

// A moment written "yyyy-MM-dd HH:mm" or "yyyy-MM-dd HH:mm:ss" ("" is none).
inline QVariant Momento(const char* texto) {
    // A null pointer or empty text gives a null variant that still carries the QDateTime type, not
    // an invalid untyped QVariant.
    if (!texto || !*texto) return QVariant(QMetaType(QMetaType::QDateTime));
    const QString t = QString::fromLatin1(texto);
    // The format is picked by length: "2024-03-01 00:00" has 16 characters and is read without
    // seconds, while "2024-05-02 08:15:30" has 19 and is read with them. Text that fits neither
    // format gives an invalid QDateTime.
    return QDateTime::fromString(
        t, t.size() > 16 ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The stored reference file of tests/purchasing/referencias.
inline QString Referencia(const QString& nombre, const QString& actual) {
    // Only the folder name is fixed here; the lookup itself is ReferenciaEn's.
    return ReferenciaEn(QStringLiteral("purchasing"), nombre, actual);
}

// The fixture the purchasing test classes derive from; every test starts from the rows SetUp
// writes.
class PruebaCompras : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so this check keeps
        // the seed script from running on a fixture that did not come up.
        if (HasFatalFailure()) return;
        // Items A1 and C3 share group G1 and B2 is in G2; suppliers N1, N2 and N3 differ in
        // regime, retention flags and email, N3's email being empty.
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('ana', 'ANA PEREZ', 'ADMIN');"
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('D7', 'TALLER', 'CC'),"
            " ('M1', 'VOLQUETA', 'MQ');"
            "INSERT INTO Iva (CodigoIva, Descripcion, Porcentaje, CuentaContable) VALUES"
            " ('I19', 'GENERAL', 19, '240801'), ('I0', 'EXENTO', 0, '240800');"
            "INSERT INTO GrupoContable (GrupoContab, Detalle, CtaContable) VALUES ('G1', 'REPUESTOS', "
            "'143505'),"
            " ('G2', 'LUBRICANTES', '145505');"
            "INSERT INTO Catalogo (CodigoItem, Descripcion, GrupoContable, TipoActividad) VALUES"
            " ('A1', 'FILTRO', 'G1', 'FER'), ('B2', 'ACEITE', 'G2', 'ELE'), ('C3', 'PERNO', 'G1', 'FER');"
            "INSERT INTO Proveedores_T (Nit, Razonsocial, Email, TipoRegimen, CodigoCuenta, Ciudad, Milaje,"
            " AutoRetenedor, GranContribuyente, PorReteIva) VALUES"
            " ('N1', 'ACME LTDA', 'ventas@acme.co', 'S', '220501', '01', 4.14, 0, 1, 75),"
            " ('N2', 'BETA SA', 'beta@beta.co', 'C', '220502', '02', 0, 1, 0, 0),"
            " ('N3', 'CARGA SAS', '', 'S', '220503', '01', 0, 0, 0, 0);"));
        // Done after the script, once the 'ana' row it names exists.
        EntraComo(QStringLiteral("ana"));
    }
    void TearDown() override {
        // An empty moment undoes any time a test fixed, so that time does not leak into the next
        // test.
        FijaAhora({});
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    void periodo(const char* ini, const char* fin) {
        // With no WHERE clause, every Parametros row gets the period; an empty bound becomes a
        // null date through Momento.
        db().ejecuta(QStringLiteral("UPDATE Parametros SET FechaInicialProceso = ?, FechaFinalProceso = ?"),
                     {Momento(ini), Momento(fin)});
    }
    // Writes a requisition dated 2024-03-01 with one line per item, IdxId counting from 0 and
    // quantity 10 + IdxId. For example, rq(5, "D7", {"A1", "B2"}) gives lines (5, 0, A1, 10) and
    // (5, 1, B2, 11), both in estadoLineas.
    void rq(int numero, const char* destino, std::initializer_list<const char*> items,
            const char* estadoLineas = "AU") {
        db().ejecuta(QStringLiteral("INSERT INTO Requisiciones (NumeroDoc, FechaProceso, Usuario, Estado,"
                                    " Prioridad, Destino) VALUES (?, ?, 'ana', 'AU', 2, ?)"),
                     {numero, Momento("2024-03-01 00:00"), QString::fromLatin1(destino)});
        int idx = 0;
        // The comma operator makes ++idx part of the loop body, so it runs after each insert.
        for (const char* item : items)
            db().ejecuta(
                QStringLiteral("INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem,"
                               " Cantidad, Estado) VALUES (?, ?, ?, ?, ?)"),
                {numero, idx, QString::fromLatin1(item), 10 + idx, QString::fromLatin1(estadoLineas)}),
                ++idx;
    }
    // An order header; the defaults let a test give only number, supplier, destination and
    // placement date. Empty llegada, factura and tercero are written as nulls.
    struct Orden {
        int numero;
        const char* proveedor;
        const char* destino;
        const char* colocado;
        const char* estado = "AC";
        const char* llegada = "";
        const char* factura = "";
        double fletePro = 0, fleteTer = 0, otros = 0;
        int procesadoIR = 0;
        int nacional = 1;
        const char* tercero = "";
    };
    // TipoCompra is always 'REPUESTOS'; an empty factura or tercero is bound as a null string, not
    // as ''.
    void orden(const Orden& o) {
        db().ejecuta(
            QStringLiteral(
                "INSERT INTO Compras (NumeroDoc, Proveedor, Destino, FechaColocado, Estado,"
                " FechaLlegada, Factura, ValorFleteProveedor, ValorFleteTerceros, Otros, ProcesadoIR,"
                " Compranacional, NitTercero, TipoCompra) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                " 'REPUESTOS')"),
            {o.numero, QString::fromLatin1(o.proveedor), QString::fromLatin1(o.destino), Momento(o.colocado),
             QString::fromLatin1(o.estado), Momento(o.llegada),
             *o.factura ? QVariant(QString::fromLatin1(o.factura)) : QVariant(QMetaType(QMetaType::QString)),
             o.fletePro, o.fleteTer, o.otros, o.procesadoIR, o.nacional,
             *o.tercero ? QVariant(QString::fromLatin1(o.tercero))
                        : QVariant(QMetaType(QMetaType::QString))});
    }
    // One order line; the defaults are VAT I19, nothing received, requisition 0 and state IN.
    void linea(int numero, int idx, const char* item, double pedida, double valor, double descuento = 0,
               const char* iva = "I19", double recibida = 0, int requisicion = 0, const char* estado = "IN") {
        db().ejecuta(
            QStringLiteral(
                "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Requisicion, CantidadPedida,"
                " CantidadRecibida, Valor, Descuentos, CodigoIva, Estado) VALUES"
                " (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {numero, idx, QString::fromLatin1(item), requisicion, pedida, recibida, valor, descuento,
             QString::fromLatin1(iva), QString::fromLatin1(estado)});
    }
    // A reception of order `numero` under `factura`, with (position, item, received) lines.
    void recepcion(int numero, const char* factura, const char* llegada,
                   std::initializer_list<std::tuple<int, const char*, double>> lineas,
                   const char* estado = "AC") {
        // The header and each of its lines carry the same order number and invoice pair.
        db().ejecuta(QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, Estado)"
                                    " VALUES (?, ?, ?, ?)"),
                     {numero, QString::fromLatin1(factura), Momento(llegada), QString::fromLatin1(estado)});
        // Positions are written as given, not renumbered, so a test can leave gaps.
        for (const auto& [idx, item, recibida] : lineas)
            db().ejecuta(
                QStringLiteral("INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem,"
                               " CantidadRecibida) VALUES (?, ?, ?, ?, ?)"),
                {numero, QString::fromLatin1(factura), idx, QString::fromLatin1(item), recibida});
    }
    // The last run's lines, as the report engine laid them out.
    static QString tabular() { return oCr().ultimo() ? oCr().ultimo()->textoTabular() : QString(); }

    // Every test gets this output object, aimed at compras.pdf inside carpeta().
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("compras.pdf"))};
};

}  // namespace korva::prueba
