/*
 * Builds the month's receiving voucher. ArmaTrabajo fills the work table CON_IR_FINAL from CON_IR,
 * joined with suppliers and orders, for one arrival month. Filas reads that table back in a fixed
 * order. Procesa cuts the rows into runs of one order each, and RegistrosOrden turns each run into
 * its "B" account records and "C" payable records for the interface file. Money is kept in fixed
 * ten-thousandths and rounded to the cent half to even, so spread amounts add up exactly. With the
 * close choice, receptions and orders are marked processed in one transaction that closes the file
 * last. ReplayTransacciones separately recomputes each catalogue item's NE and NV from its
 * transaction log.
 */
#include "reception/ComprobanteIRStore.h"

#include <algorithm>
#include <cmath>

#include "comun/InterfazContable.h"
#include "patterns/ReporteStore.h"
#include "platform/Db.h"
#include "platform/Reloj.h"

namespace korva {

namespace {

// Money in ten-thousandths of a unit.
using Fijo = qint64;
// 1.00 is 10000 in fixed units, and one cent is 100 of them.
constexpr Fijo kUnidad = 10000;
constexpr Fijo kCentavo = 100;

// llround rounds halves away from zero at the fourth decimal: 12.34565 becomes 123457.
Fijo AFijo(double v) { return Fijo(std::llround(v * double(kUnidad))); }
double DeFijo(Fijo f) { return double(f) / double(kUnidad); }

// n / d rounded to the nearest whole, a half going to the even neighbour.
qint64 DivideParejo(__int128 n, __int128 d) {
    const bool negativo = (n < 0) != (d < 0);
    if (n < 0) n = -n;
    if (d < 0) d = -d;
    __int128 q = n / d;
    const __int128 resto = n % d;
    // Worked on magnitudes, with the sign put back afterwards: 25/10 gives q 2 with remainder 5,
    // an exact half, and q is even, so 2 stays; 35/10 gives q 3, odd, so 4; −25/10 gives −2. d
    // must not be zero.
    if (2 * resto > d || (2 * resto == d && (q % 2) != 0)) ++q;
    return qint64(negativo ? -q : q);
}

// A value to the cent, half to even (fixed in, fixed out).
Fijo ACentavos(Fijo f) { return DivideParejo(f, kCentavo) * kCentavo; }

// Round(a × tasa / divisor) to a whole unit, half to even; the rate is taken
// with four decimals, as every money value here.
Fijo RedondeaTasa(Fijo a, double tasa, int divisor) {
    // Both factors carry four decimals, so n is scaled by 10⁸. Dividing by divisor × 10⁸ gives
    // whole units, and the result is scaled back to fixed. For 1,000,000.00 at rate 19 over 100: n
    // = 10¹⁰ × 190000, d = 10¹⁰, q = 190000, which is 190,000.00. The 128-bit product keeps large
    // amounts from overflowing.
    const __int128 n = __int128(a) * __int128(AFijo(tasa));
    return Fijo(DivideParejo(n, __int128(divisor) * kUnidad * kUnidad)) * kUnidad;
}

// A null flag is neither set nor clear, so a test that needs Limpia skips suppliers whose flag is
// null.
bool Puesta(const std::optional<bool>& b) { return b.has_value() && *b; }
bool Limpia(const std::optional<bool>& b) { return b.has_value() && !*b; }

// Keeps a null column apart from false for Puesta and Limpia.
std::optional<bool> Bandera(const Consulta& rs, const QString& columna) {
    if (rs.isNull(columna)) return std::nullopt;
    return rs.flag(columna);
}

// The work table's columns as both of its makers declare them; the voucher's
// table adds the order's other costs and each row's reception.
const char kColumnasInicio[] =
    "NumeroDoc {INT}, Proveedor {TEXT}, RazonSocial {TEXT}, TipoRegimen {TEXT}, CodigoCuenta {TEXT},"
    " Ciudad {TEXT}, Milaje {REAL}, FechaLlegada {DATETIME}, FletePro {REAL}, NitTercero {TEXT},"
    " CtaFleteTer {TEXT}, FleteTer {REAL}, Valor {REAL}, CtaContable {TEXT}, Iva {REAL},"
    " CuentaContable {TEXT}";
const char kColumnasFin[] =
    " AutoRetenedor {BOOL}, GranContribuyente {BOOL}, PorReteIva {REAL}, CompraNacional {BOOL}";
// Ends with a comma so the next selected column follows; the selected columns must stay in the
// same order as the declared columns.
const char kSeleccionInicio[] =
    "SELECT CON_IR.NumeroDoc, CON_IR.Proveedor, CON_IR.RazonSocial, CON_IR.TipoRegimen, CON_IR.CodigoCuenta,"
    " CON_IR.Ciudad, CON_IR.Milaje, CON_IR.FechaLlegada, CON_IR.FletePro, CON_IR.NitTercero,"
    " CON_IR.CtaFleteTer, CON_IR.FleteTer, CON_IR.Valor, CON_IR.CtaContable, CON_IR.Iva,"
    " CON_IR.CuentaContable,";
const char kSeleccionFin[] =
    " Proveedores_T.AutoRetenedor, Proveedores_T.GranContribuyente, Proveedores_T.PorReteIva,"
    " Compras.CompraNacional";
// Inner joins: a CON_IR row with no matching supplier or order never reaches the work table.
const char kOrigen[] =
    " FROM CON_IR INNER JOIN Proveedores_T ON CON_IR.Proveedor = Proveedores_T.Nit"
    " INNER JOIN Compras ON CON_IR.NumeroDoc = Compras.NumeroDoc";

// The order of the rows within an order, the same on both engines whatever
// their collations: reception, then the view's accounts.
bool AntesQue(const FilaIR& a, const FilaIR& b) {
    // Texts are compared lower-cased, one key after another; equal keys return false, so
    // stable_sort keeps the table's own order between them.
    if (a.numeroDoc != b.numeroDoc) return a.numeroDoc < b.numeroDoc;
    const auto clave = [](const FilaIR& f) {
        return QStringList{f.factura.toLower(), f.ctaContable.toLower(), f.cuentaContable.toLower()};
    };
    const QStringList ka = clave(a), kb = clave(b);
    for (int i = 0; i < ka.size(); ++i)
        if (ka[i] != kb[i]) return ka[i] < kb[i];
    return false;
}

}  // namespace

// filas is one order's rows, and the header values come from its last row, u. c is a field buffer
// the caller keeps across orders; it is grown to index kCamposRegistro, and any field not assigned
// here keeps the value the previous record left.
QList<RegistroIR> RegistrosOrden(const QList<FilaIR>& filas, const ParametrosIR& p, const QDate& hoy,
                                 QVariantList& c) {
    QList<RegistroIR> out;
    if (filas.isEmpty()) return out;
    while (c.size() <= kCamposRegistro) c.append(QVariant());
    const FilaIR& u = filas.last();
    // Seven digits with leading zeros, for the descriptions: order 1234 gives "0001234".
    const QString n = QString::number(u.numeroDoc).rightJustified(7, QLatin1Char('0'));
    auto falla = [&](const QString& texto) {
        return ErrorInterfaz(QStringLiteral("Orden %1: %2").arg(u.numeroDoc).arg(texto));
    };
    const QString tercero = NumeroTercero(u.proveedor.isEmpty() ? QVariant() : QVariant(u.proveedor));
    // A supplier number with any non-digit fails the whole order before any record is made.
    for (const QChar ch : tercero)
        if (!ch.isDigit())
            throw falla(QStringLiteral("campo 24, el número del proveedor \"%1\" no es numérico (%2)")
                            .arg(u.proveedor, tercero));

    // The order's freights and other costs, each reception's once (the view
    // repeats them on each of its account rows).
    Fijo fletePro = 0, fleteTer = 0, otros = 0, sv = 0, si = 0;
    QStringList vistas;
    QList<Fijo> valores;
    // The third party's account is that of the reception that carries its
    // freight (the last one that does), not of whichever reception ends the order.
    QString ctaFleteTer = u.ctaFleteTer;
    // Freights and other costs count once per distinct invoice, compared lower-cased; value and
    // IVA count on every row. Two account rows of invoice "F1" that both repeat a freight of 50.00
    // add 50.00, not 100.00.
    for (const FilaIR& f : filas) {
        if (!vistas.contains(f.factura.toLower())) {
            vistas << f.factura.toLower();
            fletePro += ACentavos(AFijo(f.fletePro));
            fleteTer += ACentavos(AFijo(f.fleteTer));
            otros += ACentavos(AFijo(f.otros));
            // Only a positive third-party freight takes its account, so the last reception that
            // carries one wins.
            if (ACentavos(AFijo(f.fleteTer)) > 0) ctaFleteTer = f.ctaFleteTer;
        }
        valores << ACentavos(AFijo(f.valor));
        sv += valores.last();
        si += ACentavos(AFijo(f.iva));
    }
    // Spread by value over the rows, to the cent; the last row takes the rest.
    const Fijo costos = fletePro + fleteTer + otros;
    QList<Fijo> partes;
    Fijo repartido = 0;
    // Every row but the last gets costos × its value / sv, rounded to the cent. With costs of
    // 100.00 over three rows of equal value, the first two get 33.33 each and the last gets 33.34.
    // If sv is 0, every share is 0 and the last row takes all the costs.
    for (int i = 0; i + 1 < filas.size(); ++i) {
        const Fijo parte =
            sv == 0 ? 0 : DivideParejo(__int128(costos) * valores[i], __int128(sv) * kCentavo) * kCentavo;
        partes << parte;
        repartido += parte;
    }
    partes << costos - repartido;

    // Each record is checked as it is made, so a bad field fails with the order's number before
    // Procesa writes anything for that order.
    auto escribe = [&](const QString& tipo) {
        out.append({c, tipo});
        // Fail here, naming the order, rather than half-way through the file.
        try {
            EscribeRegistro(c, tipo, QStringLiteral(" "));
        } catch (const ErrorInterfaz& e) {
            throw falla(e.texto);
        }
    };
    auto comunes = [&](const FilaIR& f) {
        c[1] = f.fechaLlegada.date().toString(QStringLiteral("MM"));
        c[2] = f.fechaLlegada.date().toString(QStringLiteral("MMdd"));
        c[3] = QStringLiteral("XI");
        c[4] = 1;
    };
    // Sets fields 5–24 and 29–31; fields 25–28 and 32–35 are left as they are, and only tipoC sets
    // 25–27 and 32–35.
    auto cuerpo = [&](const QVariant& cuenta, const QVariant& campo6, const QString& descripcion,
                      const char* dc, Fijo monto, const QString& impuesto, const QVariant& base,
                      const QVariant& tasa, const QVariant& c20, const QVariant& c21, const QVariant& c22) {
        c[5] = cuenta;
        c[6] = campo6;
        c[7] = descripcion;
        c[8] = QString::fromLatin1(dc);
        c[9] = DeFijo(monto);
        c[10] = 0;
        c[11] = impuesto;
        c[12] = base;
        c[13] = tasa;
        c[14] = QStringLiteral(" ");
        c[15] = QStringLiteral(" ");
        c[16] = hoy;
        c[17] = QStringLiteral(" ");
        c[18] = hoy;
        c[19] = QStringLiteral("  ");
        c[20] = c20;
        c[21] = c21;
        c[22] = c22;
        c[23] = 0;
        c[24] = tercero;
        c[29] = u.razonSocial;
        c[30] = QStringLiteral("19");
        c[31] = QStringLiteral("A");
    };
    const QString xol = QStringLiteral("XOL");
    const QString blanco = QStringLiteral(" ");

    // 1: inventory, one per row, its own value with its share of the costs.
    for (int i = 0; i < filas.size(); ++i) {
        const FilaIR& f = filas[i];
        comunes(f);
        const Fijo monto = valores[i] + partes[i];
        cuerpo(f.ctaContable, xol, QStringLiteral("Cargue Inventarios IR ") + n, "D", monto,
               QStringLiteral("01"), DeFijo(monto), 16, blanco, blanco, DeFijo(monto));
        escribe(QStringLiteral("B"));
    }

    // The last row's own value, without its share of the costs, is the base shown on the tax
    // records.
    const double valorUltima = DeFijo(valores.last());
    // The base holds goods, supplier freight and other costs; third-party freight stays out of it.
    const Fijo base = sv + fletePro + otros;
    // Freight IVA in whole units: a supplier freight of 150,000.00 at rate 19 gives 28,500.00.
    const Fijo ivaFlete = fletePro > 0 ? RedondeaTasa(fletePro, p.porcentajeIvaFlete, 100) : 0;
    const Fijo iva = si + ivaFlete;
    const bool regimen = u.tipoRegimen == QLatin1String("S") || Puesta(p.esGranContribuyente);
    const Fijo minimo = AFijo(p.valorMinimoRet);
    Fijo wi = 0, wc = 0, wf = 0, wt = 0;

    if (iva > 0) {
        cuerpo(u.cuentaContable, xol, QStringLiteral("IVA IR No") + n, "D", iva, QStringLiteral("ID"),
               valorUltima, 16, blanco, blanco, valorUltima);
        escribe(QStringLiteral("B"));
    }
    // Only for a supplier whose flag is explicitly not set, and only above the minimum; a rate of
    // exactly 75 is coded "RU", any other rate "RQ".
    if (regimen && Limpia(u.granContribuyente) && base > minimo) {
        wi = RedondeaTasa(iva, u.porReteIva, 100);
        cuerpo(QStringLiteral("23670101"), xol, QStringLiteral("Retencion IVA IR No ") + n, "C", wi,
               u.porReteIva == 75 ? QStringLiteral("RU") : QStringLiteral("RQ"), valorUltima, 16, blanco,
               blanco, valorUltima);
        escribe(QStringLiteral("B"));
    }
    // Only for city "01", with no minimum test; milaje is per thousand, so a base of 1,000,000.00
    // at 9.66 gives 9,660.00.
    if (regimen && u.ciudad == QLatin1String("01") && Limpia(u.granContribuyente)) {
        wc = RedondeaTasa(base, u.milaje, 1000);
        cuerpo(QStringLiteral("23680202"), xol, QStringLiteral("Retencion ICA IR No ") + n, "C", wc,
               QStringLiteral("BG"), 0, 16, blanco, blanco, valorUltima);
        escribe(QStringLiteral("B"));
    }
    if (Limpia(u.autoRetenedor) && base > minimo) {
        wf = RedondeaTasa(base, p.porcentajeRetCompras, 100);
        cuerpo(QStringLiteral("23654001"), xol, QStringLiteral("Retencion Fuente IR ") + n, "C", wf,
               QStringLiteral("RK"), 0, 0, blanco, blanco, valorUltima);
        escribe(QStringLiteral("B"));
    }
    // Supplier freight is used when there is any, otherwise third-party freight; above 20,000.00
    // it withholds 1%, so 25,000.00 gives 250.00.
    const Fijo flete = fletePro > 0 ? fletePro : fleteTer;
    if (Limpia(u.autoRetenedor) && (fletePro > 0 || fleteTer > 0) && flete > 20000 * kUnidad) {
        wt = RedondeaTasa(flete, 1, 100);
        cuerpo(QStringLiteral("23652502"), xol, QStringLiteral("Retencion Flete  IR ") + n, "C", wt,
               QStringLiteral("RJ"), 0, 0, blanco, blanco, valorUltima);
        escribe(QStringLiteral("B"));
    }
    const QDateTime llegada = u.fechaLlegada;
    // The due date, field 34, is arrival plus 30 days; field 32 repeats the description already
    // set in field 7.
    auto tipoC = [&](const char* c25, const QVariant& c27) {
        c[25] = QString::fromLatin1(c25);
        c[26] = QString::number(u.numeroDoc);
        c[27] = c27;
        c[32] = c[7];
        c[33] = llegada;
        c[34] = llegada.addDays(30);
        c[35] = llegada;
    };
    if (fleteTer > 0) {
        cuerpo(ctaFleteTer, tercero, QStringLiteral("Cuenta Flete  IR    ") + n, "C", fleteTer, blanco, 0, 0,
               QStringLiteral("."), QString::number(u.numeroDoc), DeFijo(fleteTer));
        tipoC("RM", 0);
        escribe(QStringLiteral("C"));
    }
    // Goods, costs and IVA less every withholding; third-party freight is not in base, so it is
    // not owed to the supplier.
    const Fijo pagar = base + iva - wi - wc - wf - wt;
    cuerpo(u.codigoCuenta, tercero, QStringLiteral("Cuentas x Pagar IR ") + n, "C", pagar,
           QStringLiteral("  "), 0, 0, QStringLiteral("IR"), QString::number(u.numeroDoc), DeFijo(pagar));
    tipoC("IR", QStringLiteral("01"));
    escribe(QStringLiteral("C"));
    return out;
}

// Only the first row of Parametros is read; with no row, the defaults of ParametrosIR are
// returned.
ParametrosIR ComprobanteIRStore::Parametros() {
    ParametrosIR p;
    Consulta rs = db_.consulta(QStringLiteral("SELECT * FROM Parametros"));
    if (!rs.next()) return p;
    p.fechaFinalProceso = rs.fecha(QStringLiteral("FechaFinalProceso"));
    p.numeroComprobante = rs.value(QStringLiteral("NumeroComprobanteIR"));
    p.porcentajeIvaFlete = rs.numero(QStringLiteral("PorcentajeIvaFlete"));
    p.esGranContribuyente = Bandera(rs, QStringLiteral("EsGranContribuyente"));
    p.valorMinimoRet = rs.numero(QStringLiteral("Valorminimoret"));
    p.porcentajeRetCompras = rs.numero(QStringLiteral("PorcentajeRetCompras"));
    return p;
}

// A half-open month: any date in March selects arrivals from 1 March 00:00 up to, but not
// including, 1 April.
void ComprobanteIRStore::ArmaTrabajo(const QDate& fecha) {
    const QDate desde(fecha.year(), fecha.month(), 1);
    ReporteStore(db_).CreaTablaDeclarada(
        QStringLiteral("CON_IR_FINAL"),
        QLatin1String(kColumnasInicio) + QStringLiteral(", Otros {REAL},") + QLatin1String(kColumnasFin) +
            QStringLiteral(", Factura {TEXT}"),
        QLatin1String(kSeleccionInicio) + QStringLiteral(" CON_IR.Otros,") + QLatin1String(kSeleccionFin) +
            QStringLiteral(", CON_IR.Factura") + QLatin1String(kOrigen),
        CondicionReporte{QStringLiteral("CON_IR.FechaLlegada >= ? AND CON_IR.FechaLlegada < ?"),
                         {QDateTime(desde, QTime(0, 0)), QDateTime(desde.addMonths(1), QTime(0, 0))}},
        QStringLiteral(
            "ORDER BY CON_IR.NumeroDoc, CON_IR.Factura, CON_IR.CtaContable, CON_IR.CuentaContable"));
}

// The report's table has no date filter and leaves out the Otros and Factura columns.
void ComprobanteIRStore::ArmaTrabajoReporte() {
    ReporteStore(db_).CreaTablaDeclarada(
        QStringLiteral("CON_IR_FINAL"),
        QLatin1String(kColumnasInicio) + QLatin1Char(',') + QLatin1String(kColumnasFin),
        QLatin1String(kSeleccionInicio) + QLatin1String(kSeleccionFin) + QLatin1String(kOrigen),
        CondicionReporte{QStringLiteral("1=1"), {}},
        QStringLiteral("ORDER BY CON_IR.NumeroDoc, CON_IR.CtaContable, CON_IR.CuentaContable"));
}

// Text columns are trimmed before AntesQue orders the rows.
QList<FilaIR> ComprobanteIRStore::Filas() {
    QList<FilaIR> filas;
    Consulta rs = db_.consulta(QStringLiteral("SELECT * FROM CON_IR_FINAL"));
    while (rs.next()) {
        FilaIR f;
        f.numeroDoc = rs.entero(QStringLiteral("NumeroDoc"));
        f.proveedor = rs.texto(QStringLiteral("Proveedor")).trimmed();
        f.razonSocial = rs.texto(QStringLiteral("RazonSocial")).trimmed();
        f.tipoRegimen = rs.texto(QStringLiteral("TipoRegimen")).trimmed();
        f.codigoCuenta = rs.texto(QStringLiteral("CodigoCuenta")).trimmed();
        f.ciudad = rs.texto(QStringLiteral("Ciudad")).trimmed();
        f.milaje = rs.numero(QStringLiteral("Milaje"));
        f.fechaLlegada = rs.fecha(QStringLiteral("FechaLlegada"));
        f.fletePro = rs.numero(QStringLiteral("FletePro"));
        f.nitTercero = rs.texto(QStringLiteral("NitTercero")).trimmed();
        f.ctaFleteTer = rs.texto(QStringLiteral("CtaFleteTer")).trimmed();
        f.fleteTer = rs.numero(QStringLiteral("FleteTer"));
        f.valor = rs.numero(QStringLiteral("Valor"));
        f.ctaContable = rs.texto(QStringLiteral("CtaContable")).trimmed();
        f.iva = rs.numero(QStringLiteral("Iva"));
        f.cuentaContable = rs.texto(QStringLiteral("CuentaContable")).trimmed();
        f.otros = rs.numero(QStringLiteral("Otros"));
        f.autoRetenedor = Bandera(rs, QStringLiteral("AutoRetenedor"));
        f.granContribuyente = Bandera(rs, QStringLiteral("GranContribuyente"));
        f.porReteIva = rs.numero(QStringLiteral("PorReteIva"));
        f.factura = rs.texto(QStringLiteral("Factura")).trimmed();
        filas << f;
    }
    std::stable_sort(filas.begin(), filas.end(), AntesQue);
    return filas;
}

std::optional<ComprobanteIRStore::Resultado> ComprobanteIRStore::Procesa(const QDate& fecha,
                                                                         const QString& archivo,
                                                                         bool cerrar) {
    ArmaTrabajo(fecha);
    const QList<FilaIR> filas = Filas();
    // An empty month returns before the interface file object is made.
    if (filas.isEmpty()) return std::nullopt;
    const ParametrosIR p = Parametros();
    const QDate hoy = Hoy();
    Resultado r;
    ArchivoInterfaz a(archivo);
    QVariantList campos;
    QList<QPair<int, QString>> recepciones;
    // The runs rely on Filas ordering by order number first, so each order's rows are contiguous.
    for (int i = 0; i < filas.size();) {
        int j = i;
        while (j < filas.size() && filas[j].numeroDoc == filas[i].numeroDoc) ++j;
        const QList<FilaIR> orden = filas.mid(i, j - i);
        for (const RegistroIR& reg : RegistrosOrden(orden, p, hoy, campos)) {
            try {
                a.EscribeRegistro(reg.campos, reg.tipo, QStringLiteral(" "));
            } catch (const ErrorInterfaz& e) {
                // A write failure is rethrown with the order's number.
                throw ErrorInterfaz(QStringLiteral("Orden %1: %2").arg(filas[i].numeroDoc).arg(e.texto));
            }
        }
        // Distinct order and invoice pairs in first-seen order; these are what the close marks.
        for (const FilaIR& f : orden)
            if (!recepciones.contains(qMakePair(f.numeroDoc, f.factura)))
                recepciones.append(qMakePair(f.numeroDoc, f.factura));
        ++r.ordenes;
        i = j;
    }
    r.registros = a.registros();
    // Without the close choice, the file is closed and no row is marked.
    if (!cerrar) {
        a.Cierra();
        return r;
    }
    enTransaccion(db_, [&] {
        r.recepciones = 0;
        QList<int> ordenes;
        for (const auto& [numero, factura] : recepciones) {
            // Only a reception still waiting: one another workstation took
            // into its file meanwhile stops this run.
            if (db_.ejecuta(QStringLiteral(
                                "UPDATE Recepciones SET ProcesadoIR = 1 WHERE NumeroDoc = ? AND Factura = ?"
                                " AND Estado = 'AC' AND COALESCE(ProcesadoIR, 0) = 0"),
                            {numero, factura}) != 1)
                throw ErrorInterfaz(
                    QStringLiteral(
                        "Orden %1: la recepción de la factura %2 ya fue procesada en otro comprobante")
                        .arg(numero)
                        .arg(factura));
            ++r.recepciones;
            if (!ordenes.contains(numero)) ordenes << numero;
        }
        // An order is marked only when no active reception of it is left unprocessed, including
        // receptions outside this run.
        for (int numero : ordenes)
            db_.ejecuta(QStringLiteral(
                            "UPDATE Compras SET ProcesadoIR = 1 WHERE NumeroDoc = ? AND NOT EXISTS"
                            " (SELECT 1 FROM Recepciones WHERE Recepciones.NumeroDoc = Compras.NumeroDoc"
                            " AND Recepciones.Estado = 'AC' AND COALESCE(Recepciones.ProcesadoIR, 0) = 0)"),
                        {numero});
        // The file last: a file that cannot be written undoes the marks.
        a.Cierra();
    });
    return r;
}

// The whole catalogue is done in one transaction. Each item starts from its stored NE and NV and
// applies its log in Id order: codes 01 and 05 add the quantity, 02 and 04 subtract it. Code 03
// also reprices: with NE 10, NV 5, quantity 2 and value 4, NV becomes (50 − 8) / 8 = 5.25 and NE
// becomes 8. A zero remainder divides by 1 instead.
void ComprobanteIRStore::ReplayTransacciones() {
    enTransaccion(db_, [&] {
        const QList<QVariantList> items =
            db_.filas(QStringLiteral("SELECT CodigoItem, NE, NV FROM Catalogo ORDER BY CodigoItem"));
        for (const QVariantList& item : items) {
            const QString codigo = item.value(0).toString();
            Consulta rs = db_.consulta(
                QStringLiteral("SELECT CodigoItem, Transaccion, Cantidad, Valor FROM Catalogo_Tran"
                               " WHERE CodigoItem = ? ORDER BY Id"),
                {codigo});
            double ne = item.value(1).toDouble();
            double nv = item.value(2).toDouble();
            bool cambio = false;
            while (rs.next()) {
                // Stops when a row's trimmed code differs from the item's trimmed code.
                if (rs.texto(QStringLiteral("CodigoItem")).trimmed() != codigo.trimmed()) break;
                const QString t = rs.texto(QStringLiteral("Transaccion"));
                const double q = rs.numero(QStringLiteral("Cantidad"));
                if (t == QLatin1String("01") || t == QLatin1String("05")) {
                    ne += q;
                } else if (t == QLatin1String("02") || t == QLatin1String("04")) {
                    ne -= q;
                } else if (t == QLatin1String("03")) {
                    const double v = rs.numero(QStringLiteral("Valor"));
                    const float d = ne - q == 0 ? 1.0f : float(ne - q);
                    nv = (ne * nv - q * v) / double(d);
                    ne -= q;
                }
                cambio = true;
            }
            // Written only when the item had at least one log row, whatever its code.
            if (cambio)
                db_.ejecuta(QStringLiteral("UPDATE Catalogo SET NE = ?, NV = ? WHERE CodigoItem = ?"),
                            {ne, nv, codigo});
        }
    });
}

}  // namespace korva
