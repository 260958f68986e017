#include "issues/ConsumosStore.h"

#include <QDateTime>
#include <QLocale>

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "platform/Mantenimiento.h"

namespace korva {

namespace {

// Issues add, returns take off.
const char* const kCantidad =
    "CASE MovimientoEncabezado.Transaccion WHEN 'VS' THEN MovimientoDetalle.CanDespachada"
    " ELSE -MovimientoDetalle.CanDespachada END";
const char* const kValor =
    "CASE MovimientoEncabezado.Transaccion WHEN 'VS' THEN MovimientoDetalle.CanDespachada * "
    "MovimientoDetalle.Valor ELSE -MovimientoDetalle.CanDespachada * MovimientoDetalle.Valor END";

// A voucher whose destination or line whose item has no row is not counted.
const char* const kDesde =
    " FROM MovimientoEncabezado"
    " INNER JOIN Destinos ON Destinos.CodigoDestino = MovimientoEncabezado.Destino"
    " INNER JOIN MovimientoDetalle ON MovimientoDetalle.NumeroDoc = MovimientoEncabezado.NumeroDoc"
    " INNER JOIN Catalogo ON Catalogo.CodigoItem = MovimientoDetalle.CodigoItem";

const char* const kPosteados =
    " WHERE MovimientoEncabezado.Transaccion IN ('VS', 'DV') AND MovimientoEncabezado.Estado = 'AC'";

// Where the sums per item read the counted lines. SQLite reads the vouchers
// of the period along their date index and each one's lines by its number.
// PostgreSQL reads the lines themselves by the copies they carry of their
// voucher's state, date and transaction (a period is a few block ranges of
// the lines' date index) and leaves out, by one anti-join, the lines of a
// voucher whose destination has no row: the same lines, without joining a
// voucher to every line.
struct Fuente {
    const char* desde;
    const char* posteados;
    const char* fecha;
    const char* cantidad;
    const char* destino;
    // How many lines a row stands for, where a row is not one line.
    const char* lineas = nullptr;
};

const Fuente kPorVale = {kDesde, kPosteados, "MovimientoEncabezado.FechaEntrega", kCantidad,
                         " AND MovimientoEncabezado.Destino = ?"};

const Fuente kPorLinea = {
    " FROM MovimientoDetalle"
    " INNER JOIN Catalogo ON Catalogo.CodigoItem = MovimientoDetalle.CodigoItem",
    " WHERE MovimientoDetalle.TransaccionDoc IN ('VS', 'DV') AND MovimientoDetalle.EstadoDoc = 'AC'"
    " AND NOT EXISTS (SELECT 1 FROM MovimientoEncabezado"
    " WHERE MovimientoEncabezado.NumeroDoc = MovimientoDetalle.NumeroDoc"
    " AND NOT EXISTS (SELECT 1 FROM Destinos WHERE Destinos.CodigoDestino = MovimientoEncabezado.Destino))",
    "MovimientoDetalle.FechaDoc",
    "CASE MovimientoDetalle.TransaccionDoc WHEN 'VS' THEN MovimientoDetalle.CanDespachada"
    " ELSE -MovimientoDetalle.CanDespachada END",
    " AND MovimientoDetalle.NumeroDoc IN (SELECT MovimientoEncabezado.NumeroDoc FROM MovimientoEncabezado"
    " WHERE MovimientoEncabezado.Destino = ?)"};

// Whole months: what the posted vouchers consumed per item, warehouse and
// month, less the lines of the vouchers whose destination has no row (they
// are in the months but the reports leave them out). Named as the lines, so
// the filters read it as they read them; a row stands for `Lineas` lines.
const Fuente kPorMes = {
    " FROM (SELECT ConsumosPeriodo.CodigoItem, ConsumosPeriodo.Bodega, ConsumosPeriodo.Periodo,"
    " ConsumosPeriodo.Cantidad, ConsumosPeriodo.Lineas FROM ConsumosPeriodo"
    " UNION ALL SELECT d.CodigoItem, d.Bodega, d.FechaDoc,"
    " -(CASE d.TransaccionDoc WHEN 'VS' THEN d.CanDespachada ELSE -d.CanDespachada END), -1"
    " FROM MovimientoDetalle d WHERE d.NumeroDoc IN (SELECT e.NumeroDoc FROM MovimientoEncabezado e"
    " WHERE NOT EXISTS (SELECT 1 FROM Destinos WHERE Destinos.CodigoDestino = e.Destino))"
    " AND d.EstadoDoc = 'AC' AND d.TransaccionDoc IN ('VS', 'DV') AND d.CodigoItem IS NOT NULL"
    " AND d.Bodega IS NOT NULL AND d.FechaDoc IS NOT NULL AND d.CanDespachada IS NOT NULL) MovimientoDetalle"
    " INNER JOIN Catalogo ON Catalogo.CodigoItem = MovimientoDetalle.CodigoItem",
    " WHERE 1 = 1",
    "MovimientoDetalle.Periodo",
    "MovimientoDetalle.Cantidad",
    nullptr,
    "MovimientoDetalle.Lineas"};

QDateTime Inicio(const QDate& d) { return QDateTime(d, QTime(0, 0, 0)); }
// The end day counts whole.
QDateTime Final(const QDate& d) { return QDateTime(d, QTime(23, 59, 59)); }

struct Sentencia {
    QString texto;
    QVariantList valores;
};

void Rango(Sentencia& s, const QDate& ini, const QDate& fin, const Fuente& fuente = kPorVale) {
    s.texto += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(QLatin1String(fuente.fecha));
    s.valores << Inicio(ini) << Final(fin);
}

void EnBodegas(Sentencia& s, const QStringList& bodegas) {
    QStringList marcas;
    for (const QString& b : bodegas) {
        marcas << QStringLiteral("?");
        s.valores << b;
    }
    s.texto +=
        marcas.isEmpty()
            ? QStringLiteral(" AND 1 = 0")
            : QStringLiteral(" AND MovimientoDetalle.Bodega IN (%1)").arg(marcas.join(QStringLiteral(", ")));
}

// A piece of text anywhere in the description, its own % and _ taken as
// they stand.
QString Contiene(QString texto) {
    texto.replace(QLatin1Char('!'), QLatin1String("!!"))
        .replace(QLatin1Char('%'), QLatin1String("!%"))
        .replace(QLatin1Char('_'), QLatin1String("!_"));
    return QLatin1Char('%') + texto + QLatin1Char('%');
}

void Filtros(Sentencia& s, const FiltrosConsumo& f, const Fuente& fuente = kPorVale) {
    if (!f.destino.isEmpty()) {
        s.texto += QLatin1String(fuente.destino);
        s.valores << f.destino;
    }
    if (f.columna != 0) {
        // A group standing in several rows of the column still counts each line once.
        s.texto += QStringLiteral(
            " AND Catalogo.GrupoContable IN (SELECT CuentaInventario FROM InformeAlmacenDetalle WHERE "
            "Columna = "
            "?)");
        s.valores << f.columna;
    } else {
        if (!f.grupo.isEmpty()) {
            s.texto += QStringLiteral(" AND Catalogo.GrupoContable = ?");
            s.valores << f.grupo;
        }
        if (!f.item.isEmpty()) {
            s.texto += QStringLiteral(" AND MovimientoDetalle.CodigoItem = ?");
            s.valores << f.item;
        }
        if (!f.descripcion.isEmpty()) {
            s.texto += QStringLiteral(" AND Catalogo.Descripcion LIKE ? ESCAPE '!'");
            s.valores << Contiene(f.descripcion);
        }
    }
    EnBodegas(s, f.bodegas);
}

// One SUM per period [desde, hasta), named alias1, alias2 ...: Null where
// nothing was counted.
QString Periodos(Sentencia& s, const QList<QPair<QDate, QDate>>& periodos, const QString& alias,
                 const Fuente& fuente) {
    QStringList cols;
    for (int k = 0; k < periodos.size(); ++k) {
        const QString suma = QStringLiteral("SUM(CASE WHEN %1 >= ? AND %1 < ? THEN %2 END)")
                                 .arg(QLatin1String(fuente.fecha), QLatin1String(fuente.cantidad));
        const QVariantList limites{Inicio(periodos[k].first), Inicio(periodos[k].second)};
        if (fuente.lineas) {
            // A period whose lines were all taken off again counted none.
            cols << QStringLiteral(
                        "CASE WHEN SUM(CASE WHEN %1 >= ? AND %1 < ? THEN %2 END) > 0 THEN %3 END AS %4%5")
                        .arg(QLatin1String(fuente.fecha), QLatin1String(fuente.lineas), suma, alias)
                        .arg(k + 1);
            s.valores << limites;
        } else {
            cols << QStringLiteral("%1 AS %2%3").arg(suma, alias).arg(k + 1);
        }
        s.valores << limites;
    }
    return cols.join(QStringLiteral(", "));
}

// The counted lines summed per item over the periods, then the item's
// description. Grouping by the code alone keeps a long history fast on both
// engines (a description follows from its code).
Sentencia PorItem(const FiltrosConsumo& f, const QList<QPair<QDate, QDate>>& periodos, const QString& alias,
                  const QString& columnaDescripcion, const QString& extra, const QVariantList& valoresExtra,
                  const QDate& ini = {}, const QDate& fin = {}) {
    // Whole months from the monthly sums, unless one destination is asked
    // for (its vouchers are few) or the period cuts a month.
    const bool meses =
        f.destino.isEmpty() && (!ini.isValid() || (ini.day() == 1 && fin.addDays(1).day() == 1));
    const Fuente& fuente = meses ? kPorMes : Conexion().esPostgres() ? kPorLinea : kPorVale;
    Sentencia interna;
    interna.texto = QStringLiteral("SELECT MovimientoDetalle.CodigoItem AS CodigoItem, ") +
                    Periodos(interna, periodos, alias, fuente) + QLatin1String(fuente.desde) +
                    QLatin1String(fuente.posteados);
    if (ini.isValid()) Rango(interna, ini, fin, fuente);
    Filtros(interna, f, fuente);
    interna.texto += QStringLiteral(" GROUP BY MovimientoDetalle.CodigoItem");
    if (fuente.lineas)
        interna.texto += QStringLiteral(" HAVING SUM(%1) > 0").arg(QLatin1String(fuente.lineas));
    QStringList sumas;
    for (int k = 1; k <= periodos.size(); ++k) sumas << QStringLiteral("S.%1%2").arg(alias).arg(k);
    Sentencia s;
    s.texto = QStringLiteral("SELECT S.CodigoItem, Catalogo.Descripcion AS %1, ").arg(columnaDescripcion) +
              sumas.join(QStringLiteral(", ")) + extra + QStringLiteral(" FROM (") + interna.texto +
              QStringLiteral(") S INNER JOIN Catalogo ON Catalogo.CodigoItem = S.CodigoItem");
    s.valores = valoresExtra + interna.valores;
    return s;
}

// Drops this connection's own table of that name and makes it empty again.
void Rehace(Db& db, const QString& tabla, const QString& columnas) {
    const QString temporal = db.esPostgres() ? QStringLiteral("pg_temp.") : QStringLiteral("temp.");
    db.ejecuta(QStringLiteral("DROP TABLE IF EXISTS ") + temporal + tabla);
    db.ejecuta(db.traduce(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(tabla, columnas)));
}

void Llena(const QString& tabla, const QString& columnas, const Sentencia& s) {
    Db& db = Conexion();
    Transaccion t(db, false);
    Rehace(db, tabla, columnas);
    db.ejecuta(QStringLiteral("INSERT INTO ") + tabla + QLatin1Char(' ') + s.texto, s.valores);
    t.commit();
}

}  // namespace

QList<QDate> ConsumosStore::Meses(const QDate& ini) {
    QList<QDate> meses;
    const QDate primero(ini.year(), ini.month(), 1);
    for (int k = 0; k < 6; ++k) meses << primero.addMonths(k);
    return meses;
}

QString ConsumosStore::NombreMes(int mes) {
    return QLocale(QLocale::Spanish).monthName(mes, QLocale::ShortFormat);
}

void ConsumosStore::ConsumosMensuales(const FiltrosConsumo& f, const QDate& ini, const QDate& fin,
                                      const QString& bodega) {
    QList<QPair<QDate, QDate>> meses;
    for (const QDate& m : Meses(ini)) meses << qMakePair(m, m.addMonths(1));
    const Sentencia s = PorItem(f, meses, QStringLiteral("MES"), QStringLiteral("Descripcion"),
                                QStringLiteral(", CAST(? AS VARCHAR) AS Bodega"), {bodega}, ini, fin);
    Llena(QStringLiteral("INF_CON_CPP"),
          QStringLiteral("CodigoItem {TEXT}, Descripcion {TEXT}, MES1 {REAL}, MES2 {REAL}, MES3 {REAL}, "
                         "MES4 {REAL}, MES5 {REAL}, MES6 {REAL}, Bodega {TEXT}"),
          s);
}

void ConsumosStore::ConsumosDestinos(const FiltrosConsumo& f, const QDate& ini, const QDate& fin) {
    // Summed per destination and item, then their descriptions and the class
    // of the destination's machine.
    Sentencia s;
    s.texto =
        QStringLiteral(
            "SELECT ClasesEquipo.Descripcion, S.Destino, Destinos.Descripcion, S.CodigoItem, "
            "Catalogo.Descripcion, S.Cantidad, S.Valor FROM ("
            "SELECT MovimientoEncabezado.Destino AS Destino, MovimientoDetalle.CodigoItem AS CodigoItem,"
            " SUM(%1) AS Cantidad, SUM(%2) AS Valor")
            .arg(QLatin1String(kCantidad), QLatin1String(kValor)) +
        QLatin1String(kDesde) + QLatin1String(kPosteados);
    Rango(s, ini, fin);
    Filtros(s, f);
    s.texto += QStringLiteral(
        " GROUP BY MovimientoEncabezado.Destino, MovimientoDetalle.CodigoItem) S"
        " INNER JOIN Destinos ON Destinos.CodigoDestino = S.Destino"
        " INNER JOIN Catalogo ON Catalogo.CodigoItem = S.CodigoItem"
        " LEFT JOIN Maquinas ON Maquinas.CoidigoMaquina = Destinos.CodigoKORVA"
        " LEFT JOIN ClasesEquipo ON ClasesEquipo.CodigoClase = Maquinas.CodigoClase");
    // Plain text columns: the template sorts a year of destinations and items.
    Llena(QStringLiteral("INF_CON_SAL"),
          QStringLiteral("Descripcion VARCHAR, Destino VARCHAR, DesDescripcion VARCHAR, CodigoItem VARCHAR, "
                         "CatDescripcion VARCHAR, SumaDeCanDespachada {REAL}, VALOR {REAL}"),
          s);
}

void ConsumosStore::ConsumosAnuales(const FiltrosConsumo& f, int anio) {
    // Whole calendar years, newest first: AÑO1 is `anio`.
    QList<QPair<QDate, QDate>> anios;
    for (int k = 0; k < 6; ++k) anios << qMakePair(QDate(anio - k, 1, 1), QDate(anio - k + 1, 1, 1));
    const Sentencia s = PorItem(f, anios, QStringLiteral("AÑO"), QStringLiteral("CatDescripcion"), {}, {});
    Llena(QStringLiteral("INF_CON_SAL_RES"),
          QStringLiteral("CodigoItem VARCHAR, CatDescripcion VARCHAR, AÑO1 {REAL}, AÑO2 {REAL}, AÑO3 {REAL}, "
                         "AÑO4 {REAL}, AÑO5 {REAL}, AÑO6 {REAL}"),
          s);
}

void ConsumosStore::ConsumoItem(const QString& item, const QString& bodega, const QDate& ini,
                                const QDate& fin) {
    Sentencia s;
    s.texto = QStringLiteral(
                  "SELECT MovimientoEncabezado.Destino, SUM(%1), SUM(%2)"
                  " FROM MovimientoEncabezado INNER JOIN MovimientoDetalle"
                  " ON MovimientoDetalle.NumeroDoc = MovimientoEncabezado.NumeroDoc")
                  .arg(QLatin1String(kCantidad), QLatin1String(kValor)) +
              QLatin1String(kPosteados) + QStringLiteral(" AND MovimientoDetalle.CodigoItem = ?");
    s.valores << item;
    Rango(s, ini, fin);
    if (!bodega.isEmpty()) {
        s.texto += QStringLiteral(" AND MovimientoDetalle.Bodega = ?");
        s.valores << bodega;
    }
    s.texto += QStringLiteral(" GROUP BY MovimientoEncabezado.Destino");
    Llena(QStringLiteral("YYYY"), QStringLiteral("Destino {TEXT}, Cantidad {REAL}, Valor {REAL}"), s);
}

void ConsumosStore::HorasMaquinas(BaseMantenimiento& m, const QDate& ini, const QDate& fin) {
    // The maintenance file stores dates as text: a day alone ("2026-03-02") or
    // with its time. A lower bound of the day alone takes both forms of that
    // day; the upper bound is the midnight that starts the day after `fin`.
    const QString desde = ini.toString(QStringLiteral("yyyy-MM-dd"));
    const QString desdeHorometro = ini.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    const QString hasta = textoFecha(Inicio(fin.addDays(1)));
    Consulta horas = m.db().consulta(
        QStringLiteral(
            "SELECT Horometros.CodigoMaquina, SUM(Horometros.LecturaActual - Horometros.LecturaAnterior),"
            " SUM(Horometros.HorasProgramadas), ClasesEquipo.CodigoClase, ClasesEquipo.Descripcion,"
            " Maquinas.\"Compañia\""
            " FROM ClasesEquipo INNER JOIN Maquinas ON ClasesEquipo.CodigoClase = Maquinas.CodigoClase"
            " INNER JOIN Horometros ON Maquinas.CoidigoMaquina = Horometros.CodigoMaquina"
            " WHERE Horometros.Fecha >= ? AND Horometros.Fecha <= ? AND Maquinas.Estado = 'U'"
            " GROUP BY Horometros.CodigoMaquina, ClasesEquipo.CodigoClase, ClasesEquipo.Descripcion,"
            " Maquinas.\"Compañia\" ORDER BY ClasesEquipo.CodigoClase"),
        {desdeHorometro, hasta});
    Consulta adicionales =
        m.db().consulta(QStringLiteral("SELECT CodigoMaquina, SUM(HorasTrabajadas) FROM HorasAdicionales"
                                       " WHERE Fecha >= ? AND Fecha <= ? GROUP BY CodigoMaquina"),
                        {desde, hasta});

    Db& db = Conexion();
    Transaccion t(db, false);
    Rehace(db, QStringLiteral("XXX"),
           QStringLiteral("CodigoMaquina {TEXT}, HTroTotal {REAL}, ProgTotal {REAL}, CodigoClase {TEXT}, "
                          "Descripcion {TEXT}, Compañia {TEXT}"));
    while (horas.next())
        db.ejecuta(
            QStringLiteral("INSERT INTO XXX VALUES (?, ?, ?, ?, ?, ?)"),
            {horas.value(0), horas.value(1), horas.value(2), horas.value(3), horas.value(4), horas.value(5)});
    Rehace(db, QStringLiteral("ZZZZ"), QStringLiteral("CodigoMaquina {TEXT}, SumaDeHorasTrabajadas {REAL}"));
    while (adicionales.next())
        db.ejecuta(QStringLiteral("INSERT INTO ZZZZ VALUES (?, ?)"),
                   {adicionales.value(0), adicionales.value(1)});
    t.commit();
}

bool ConsumosStore::DescripcionItem(const QString& item, QString* descripcion) {
    if (TieneTextoConNulo({item})) return false;  // no item's code holds a NUL
    Consulta rs =
        Conexion().consulta(QStringLiteral("SELECT Descripcion FROM Catalogo WHERE CodigoItem = ?"), {item});
    if (!rs.next()) return false;
    *descripcion = rs.texto(QStringLiteral("Descripcion")).trimmed();
    return true;
}

}  // namespace korva
