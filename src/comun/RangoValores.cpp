/*
 * Checks numbers before a store writes them. LimitesColumna looks up a column's name, or
 * "Tabla.Columna", in a fixed list of bounds. ColumnasEnteras learns which columns of a table are
 * 32-bit integers and caches them per connection and table. NumeroAdmisible joins both into one
 * yes or no answer. RevisaNumeros walks column and value pairs, skips nulls and non-numbers, and
 * throws ValorFueraDeRango at the first refused value; it reads the table's columns only once a
 * numeric value appears.
 */
#include "comun/RangoValores.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>
#include <cmath>
#include <limits>

#include "comun/Textos.h"
#include "platform/Numero.h"

namespace korva {

namespace {

// Columns whose name says what they hold, in every table that has them;
// "Tabla.Columna" where the name alone does not (a "Valor" that is a price).
struct LimiteNombrado {
    const char* columna;
    std::optional<double> minimo;
    std::optional<double> maximo;
};
// Names compare without case, and the first match wins. A bare name matches in any table, a dotted
// one only when the table is given: column "valor" of table "ComprasDetalle" builds
// "ComprasDetalle.valor", which matches, so a negative price there is refused.
const LimiteNombrado kLimites[] = {
    {"Porcentaje", 0.0, 100.0},
    {"PorcentajeIvaFlete", 0.0, 100.0},
    {"PorcentajeRetCompras", 0.0, 100.0},
    {"PorReteIva", 0.0, 100.0},
    {"Descuento", 0.0, 100.0},
    {"Descuentos", 0.0, 100.0},
    {"TazaCambio", 0.0, std::nullopt},
    {"Trm", 0.0, std::nullopt},
    {"TrmRecepcion", 0.0, std::nullopt},
    {"Trmdia", 0.0, std::nullopt},
    {"ValorCotizado", 0.0, std::nullopt},
    {"ValorSegundaMoneda", 0.0, std::nullopt},
    {"ComprasDetalle.Valor", 0.0, std::nullopt},
    {"RequisicionesDetalle.Valor", 0.0, std::nullopt},
};

// The whole-number columns of a table, by lower-case name. Read once per
// connection and table: a table's columns do not change while the program runs.
QSet<QString> ColumnasEnteras(Db& db, const QString& tabla) {
    static QMutex guarda;
    static QHash<QString, QSet<QString>> leidas;
    // The key joins the connection name with the lower-cased table, so "Compras" and "compras"
    // share one entry, while the same table through two connections is read twice.
    const QString clave = db.qdb().connectionName() + QLatin1Char('|') + tabla.toLower();
    {
        // The lock covers only the lookup and the insert, not the query, so two threads may both
        // read one table; the later insert replaces the entry with the same set.
        QMutexLocker l(&guarda);
        const auto it = leidas.constFind(clave);
        if (it != leidas.cend()) return *it;
    }
    QSet<QString> enteras;
    // The columns of an empty result: the driver's table catalogue does not
    // see a table through PostgreSQL's search path.
    const QSqlRecord r = db.consulta(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabla)).record();
    for (int i = 0; i < r.count(); ++i)
        if (r.field(i).metaType().id() == QMetaType::Int) enteras.insert(r.fieldName(i).toLower());
    QMutexLocker l(&guarda);
    leidas.insert(clave, enteras);
    return enteras;
}

void revisa(const QString& tabla, const QString& columna, const QVariant& v, bool entera) {
    // Nulls and values EsNumero rejects pass here without any check.
    if (v.isNull() || !EsNumero(v)) return;
    LimitesNumero l = LimitesColumna(columna, tabla);
    // LimitesColumna always returns entero false, so the whole-number flag comes only from the
    // table's column types.
    l.entero = entera;
    if (!NumeroAdmisible(v.toDouble(), l)) throw ValorFueraDeRango(columna);
}

}  // namespace

LimitesNumero LimitesColumna(const QString& columna, const QString& tabla) {
    const QString calificada = tabla + QLatin1Char('.') + columna;
    for (const LimiteNombrado& k : kLimites)
        if (columna.compare(QLatin1String(k.columna), Qt::CaseInsensitive) == 0 ||
            (!tabla.isEmpty() && calificada.compare(QLatin1String(k.columna), Qt::CaseInsensitive) == 0))
            return {.minimo = k.minimo, .maximo = k.maximo};
    return {};
}

bool NumeroAdmisible(double v, const LimitesNumero& l) {
    // NaN and infinities fail first, and kMayorNumero bounds every column whatever its named
    // limits.
    if (!std::isfinite(v) || std::fabs(v) >= kMayorNumero) return false;
    if (l.entero &&
        (v < double(std::numeric_limits<qint32>::min()) || v > double(std::numeric_limits<qint32>::max())))
        return false;
    // Both bounds are inclusive: a Porcentaje of 100 passes and 100.01 fails. A bound that is
    // absent never refuses.
    return !(l.minimo && v < *l.minimo) && !(l.maximo && v > *l.maximo);
}

ValorFueraDeRango::ValorFueraDeRango(QString c) : DbError(textos::kValorNoValido), columna(std::move(c)) {}

void RevisaNumeros(Db& db, const QString& tabla, const QVariantMap& valores) {
    QSet<QString> enteras;
    bool leidas = false;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        if (it.value().isNull() || !EsNumero(it.value())) continue;
        // The columns are read lazily, so a map holding only texts and nulls sends no query.
        if (!leidas) {
            enteras = ColumnasEnteras(db, tabla);
            leidas = true;
        }
        revisa(tabla, it.key(), it.value(), enteras.contains(it.key().toLower()));
    }
}

void RevisaNumeros(Db& db, const QString& tabla, const QStringList& columnas, const QVariantList& valores) {
    QVariantMap m;
    // Pairs beyond the shorter list are dropped. A column named twice keeps its last value, since
    // insert replaces the earlier one.
    for (qsizetype k = 0; k < columnas.size() && k < valores.size(); ++k) m.insert(columnas[k], valores[k]);
    RevisaNumeros(db, tabla, m);
}

void RevisaNumeroColumna(const QString& columna, const QVariant& valor) {
    // With no table, only bare-name limits apply and no 32-bit check is made.
    revisa(QString(), columna, valor, false);
}

}  // namespace korva
