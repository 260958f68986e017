/*
 * PruebaIR seeds parameters, accounting groups, VAT codes, a warehouse, two items and two
 * suppliers, and gives helpers that insert orders, receptions and detail lines straight into the
 * tables. procesa drives the ComprobanteIR window's Command1 for a date. After it, bytes, lineas,
 * cuadra and comparaReferencia read back the file named by ComprobanteIR::Archivo. The clock is
 * fixed in SetUp and released in TearDown, so every time stamp is known in advance.
 */
#pragma once
// The data the receiving voucher and its report stand on: parameters,
// accounting groups, VAT codes, suppliers, orders and posted receptions
// written straight into the tables as the reception posting leaves them;
// and the voucher file read back by character position.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QMap>

#include "comun/Estado.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "reception/ComprobanteIR.h"
#include "support/BaseDatosPrueba.h"
#include "support/Documentos.h"
#include "support/TablaTrabajo.h"

namespace korva::prueba {

// Message texts the voucher tests expect: the finished notice and the notice for nothing to
// process.
inline const QString kTerminado = QStringLiteral("Comprobante Terminado");
inline const QString kVacio = QStringLiteral("No hay registros que procesar, Verifique");

// The rows of a statement, "|" between values, one line each; dates in
// the one text form of both engines.
inline QString Filas(Db& db, const QString& sql) {
    // Every row ends in '\n', the last one included, so an empty result gives an empty string and
    // one row gives "a|b\n". Values that are not dates pass through TextoVariante and are trimmed.
    QString out;
    for (const QVariantList& fila : db.filas(sql)) {
        QStringList v;
        for (const QVariant& x : fila)
            v << (x.typeId() == QMetaType::QDateTime
                      ? x.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                      : TextoVariante(x).trimmed());
        out += v.join(QLatin1Char('|')) + QLatin1Char('\n');
    }
    return out;
}

// One record of the file, cut at the positions the ledger reads.
struct Linea {
    QString texto;
    // Positions are 1-based and inclusive: campo(15, 24) is mid(14, 10), the ten characters from
    // the fifteenth on.
    QString campo(int desde, int hasta) const { return texto.mid(desde - 1, hasta - desde + 1); }
    QString cuenta() const { return campo(15, 24).trimmed(); }
    QString campo6() const { return campo(25, 34); }
    QString descripcion() const { return campo(46, 75).trimmed(); }
    QString dc() const { return campo(76, 76); }
    // Positions 77 to 91, fifteen characters, read as an integer; toLongLong gives 0 when the
    // field does not parse.
    qint64 centavos() const { return campo(77, 91).toLongLong(); }
    QString impuesto() const { return campo(155, 156); }
    qint64 base() const { return campo(157, 169).toLongLong(); }
    QString tasa() const { return campo(170, 176); }
    // The last seven characters of the trimmed description; cuadra uses them as the key that
    // groups records by order.
    QString orden() const { return descripcion().right(7); }
};

class PruebaIR : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        // Fixed clock, so any date the window stamps from the current time is always 2024-04-02
        // 10:00.
        FijaAhora(F("2024-04-02 10:00:00"));
        QDir().mkpath(carpeta() + QStringLiteral("/reportes"));
        // The trailing slash is part of RutaReporte, so a file name can be appended to it
        // directly.
        RutaReporte = carpeta() + QStringLiteral("/reportes/");
        db().ejecuta(
            QStringLiteral("UPDATE Parametros SET FechaFinalProceso = ?, NumeroComprobanteIR = 77,"
                           " PorcentajeIvaFlete = 16, EsGranContribuyente = 0, Valorminimoret = 100000,"
                           " PorcentajeRetCompras = 2.5"),
            {F("2024-03-31 00:00:00")});
        db().ejecuta(
            QStringLiteral("INSERT INTO GrupoContable (GrupoContab, CtaContable) VALUES"
                           " ('G1', '14050101'), ('G2', '14050202')"));
        db().ejecuta(
            QStringLiteral("INSERT INTO Iva (CodigoIva, Porcentaje, CuentaContable) VALUES"
                           " ('I16', 16, '24080101'), ('I0', 0, '24080199')"));
        Documentos d(db());
        d.Bodega(QStringLiteral("01"));
        d.Item(QStringLiteral("A"), QStringLiteral("G1"));
        d.Item(QStringLiteral("B"), QStringLiteral("G2"));
        // The worked supplier: regime "S" in the company's city, withholds
        // nothing itself, not a large taxpayer.
        proveedor("890.123.456-7", "S", "01", 4, 0, 0, 15, "22050101");
        proveedor("800.200.300-1", "C", "02", 0, 1, 0, 0, "22050505");  // the freight carrier
    }
    void TearDown() override {
        // Releases the fixed clock before the base fixture tears down.
        FijaAhora({});
        PruebaBD::TearDown();
    }
    // Binds the nine values in the order of the column list; nombre defaults to one shared company
    // name.
    void proveedor(const char* nit, const char* regimen, const char* ciudad, double milaje, int auto_,
                   int gran, double reteIva, const char* cuenta, const char* nombre = "PROVEEDOR DE PRUEBA") {
        db().ejecuta(
            QStringLiteral("INSERT INTO Proveedores_T (Nit, Razonsocial, TipoRegimen, Ciudad, Milaje,"
                           " AutoRetenedor, GranContribuyente, PorReteIva, CodigoCuenta)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(nit), QString::fromLatin1(nombre), QString::fromLatin1(regimen),
             QString::fromLatin1(ciudad), milaje, auto_, gran, reteIva, QString::fromLatin1(cuenta)});
    }
    // An order header only, in state AC, authorised and national; its lines come through linea.
    void orden(int numero, const char* nit) {
        db().ejecuta(
            QStringLiteral("INSERT INTO Compras (NumeroDoc, Proveedor, Estado, Autorizado, Compranacional)"
                           " VALUES (?, ?, 'AC', 1, 1)"),
            {numero, QString::fromLatin1(nit)});
    }
    // A null tercero is stored as SQL NULL in NitTercero. ProcesadoIR always starts at 0, so
    // procesadas counts only what a run marked.
    struct Rec {
        int numero;
        const char* factura;
        const char* llegada;
        double fletePro = 0;
        double fleteTer = 0;
        double otros = 0;
        const char* tercero = nullptr;
        const char* estado = "AC";
    };
    void recepcion(const Rec& r) {
        db().ejecuta(
            QStringLiteral("INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, ValorFleteProveedor,"
                           " NitTercero, ValorFleteTerceros, Otros, Estado, ProcesadoIR)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            {r.numero, QString::fromLatin1(r.factura), F(r.llegada), r.fletePro,
             r.tercero ? QVariant(QString::fromLatin1(r.tercero)) : QVariant(), r.fleteTer, r.otros,
             QString::fromLatin1(r.estado)});
    }
    // Warehouse '01', discount 0 and state AC are fixed; only the VAT code can be chosen,
    // defaulting to I16.
    void linea(int numero, const char* factura, int idx, const char* item, double cantidad, double valor,
               const char* iva = "I16") {
        db().ejecuta(
            QStringLiteral("INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega,"
                           " CantidadRecibida, Valor, Descuentos, CodigoIva, Estado)"
                           " VALUES (?, ?, ?, ?, '01', ?, ?, 0, ?, 'AC')"),
            {numero, QString::fromLatin1(factura), idx, QString::fromLatin1(item), cantidad, valor,
             QString::fromLatin1(iva)});
    }
    // The worked order: one row of 1,000,000 with VAT 160,000 and the
    // third party's freight of 30,000.
    void ordenEjemplo(int numero = 12, const char* llegada = "2024-03-15 09:30:00") {
        orden(numero, "890.123.456-7");
        recepcion({.numero = numero,
                   .factura = "F-100",
                   .llegada = llegada,
                   .fleteTer = 30000,
                   .tercero = "800.200.300-1"});
        // Ten units at 100000 give the 1,000,000 row, and I16's 16 gives the 160,000 of VAT.
        linea(numero, "F-100", 0, "A", 10, 100000);
    }

    // Runs the window's "Procesar IR" for `fecha`.
    void procesa(const QDate& fecha = QDate(2024, 3, 20), bool cerrar = false) {
        // A fresh window for each call. Messages are cleared just before pressing, so the caller
        // sees only this run's. A failed ASSERT here returns only from procesa, so callers must
        // check HasFatalFailure.
        ComprobanteIR w;
        Conductor c(&w);
        w.xFecPro->setDate(fecha);
        w.irClose->setChecked(cerrar);
        mensajes.limpia();
        ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    }
    QByteArray bytes() {
        QFile f(ComprobanteIR::Archivo());
        // An unreadable or missing file yields an empty array; lineas then returns no records and
        // cuadra fails on its emptiness check.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file's records; every line is 262 characters and CR LF.
    QList<Linea> lineas() {
        const QByteArray b = bytes();
        QList<Linea> out;
        // Splitting on '\n' leaves an empty piece after the final CR LF, which is skipped. Each
        // other piece keeps its '\r', hence 263 bytes. The text is Latin-1, so byte and character
        // positions agree once the '\r' is chopped.
        for (const QByteArray& l : b.split('\n')) {
            if (l.isEmpty()) continue;
            EXPECT_TRUE(l.endsWith('\r'));
            EXPECT_EQ(l.size(), 263);
            out.append({QString::fromLatin1(l.chopped(1))});
        }
        return out;
    }
    // Debits equal credits for every order of the file.
    void cuadra() {
        QMap<QString, qint64> saldo;
        for (const Linea& l : lineas())
            saldo[l.orden()] += l.dc() == QLatin1String("D") ? l.centavos() : -l.centavos();
        // An empty map fails the check, so a missing or empty file cannot pass as balanced.
        EXPECT_FALSE(saldo.isEmpty());
        for (auto it = saldo.cbegin(); it != saldo.cend(); ++it)
            EXPECT_EQ(it.value(), 0) << it.key().toStdString();
    }
    // The file against its reference (line ends as LF there).
    void comparaReferencia(const char* nombre) {
        // CR LF is turned into LF so the text matches the stored reference's line ends.
        const QString actual =
            QString::fromLatin1(bytes()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_FALSE(actual.isEmpty());
        EXPECT_EQ(
            actual.toStdString(),
            ReferenciaEn(QStringLiteral("reception"), QString::fromLatin1(nombre), actual).toStdString());
    }
    int procesadas() {
        return db().valor(QStringLiteral("SELECT COUNT(*) FROM Recepciones WHERE ProcesadoIR = 1")).toInt();
    }
};

}  // namespace korva::prueba
