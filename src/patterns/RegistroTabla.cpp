/*
 * Reads and writes one row of a table named by its key columns, and refuses a save or delete when
 * another workstation changed the row after it was shown. lee runs each read as SELECT * with
 * LIMIT 1. primero, ultimo and vecino build key-ordered reads on top of it, and navega picks among
 * them for an action name. actualiza and borra run inside a Transaccion, lock the current row with
 * bloquea, compare it with the shown one through MismaFila, and then write. RegistroCambiado says
 * whether the row was gone or changed. The static helpers read whole columns or one description
 * from any table.
 */
#include "patterns/RegistroTabla.h"

#include <QSqlField>

#include "comun/RangoValores.h"
#include "comun/Rutinas.h"
#include "platform/Dialecto.h"

namespace korva {

namespace {

// Drops trailing whitespace only: "ab  " gives "ab", and "  ab" stays as it is.
QString recortaDerecha(QString s) {
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

// One bound marker per value: 3 gives "?, ?, ?", and 0 gives an empty text.
QString marcas(qsizetype n) {
    QStringList m;
    for (qsizetype k = 0; k < n; ++k) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

}  // namespace

// `borrado` true: the row no longer exists; false: it exists but differs from the one shown.
RegistroCambiado::RegistroCambiado(bool b)
    : DbError(b ? QStringLiteral("El registro ya no existe; otra estación lo borró")
                : QStringLiteral("Otra estación cambió el registro después de mostrarlo; vuelva a "
                                 "mostrarlo antes de grabar")),
      borrado(b) {}

// Checks run in order: null against non-null differs and two nulls match; then dates; then
// numbers; then right-trimmed text. So int 5 and double 5.0 match, and "ab " matches "ab".
bool MismoValor(const QVariant& x, const QVariant& y) {
    if (x.isNull() != y.isNull()) return false;
    if (x.isNull()) return true;
    if (x.typeId() == QMetaType::QDateTime || y.typeId() == QMetaType::QDateTime)
        return leeFecha(x) == leeFecha(y);
    // Numbers (and flags) compare as numbers, whatever type the engine gave them.
    if (x.typeId() != QMetaType::QString && y.typeId() != QMetaType::QString) {
        // Reached only when neither value is a text, so the string "5.0" against the number 5
        // falls through to text and differs.
        bool a = false, b = false;
        const double dx = x.toDouble(&a), dy = y.toDouble(&b);
        if (a && b) return dx == dy;
    }
    // The database layer right-trims what it binds.
    return recortaDerecha(x.toString()) == recortaDerecha(y.toString());
}

// With no columns given, every field of `a` is compared. If `a` has no fields, nothing is compared
// and the rows count as the same.
bool MismaFila(const QSqlRecord& a, const QSqlRecord& b, const QStringList& columnas) {
    QStringList cols = columnas;
    if (cols.isEmpty())
        for (int k = 0; k < a.count(); ++k) cols << a.fieldName(k);
    for (const QString& c : cols) {
        const int ia = a.indexOf(c);
        const int ib = b.indexOf(c);
        if (ia < 0 || ib < 0) continue;  // not a column of the table
        if (!MismoValor(a.value(ia), b.value(ib))) return false;
    }
    return true;
}

RegistroTabla::RegistroTabla(Db& db, QString tabla, QStringList claves)
    : db_(db), tabla_(std::move(tabla)), claves_(std::move(claves)) {}

// Keys {"A", "B"} give "A = ? AND B = ?"; the key values must be bound in the order of `claves_`.
QString RegistroTabla::condicionClave() const {
    QStringList partes;
    for (const QString& k : claves_) partes << k + QStringLiteral(" = ?");
    return partes.join(QStringLiteral(" AND "));
}

// `resto` follows the table name directly, so it carries any WHERE and ORDER BY; no row gives an
// empty record.
QSqlRecord RegistroTabla::lee(const QString& resto, const QVariantList& valores) const {
    Consulta rs = db_.consulta(
        QStringLiteral("SELECT * FROM ") + tabla_ + QLatin1Char(' ') + resto + QStringLiteral(" LIMIT 1"),
        valores);
    if (!rs.next()) return QSqlRecord();
    return rs.record();
}

QSqlRecord RegistroTabla::busca(const QVariantList& clave) const {
    // A key for which TieneTextoConNulo holds returns no row, and no query is run.
    if (TieneTextoConNulo(clave)) return QSqlRecord();
    return lee(QStringLiteral("WHERE ") + condicionClave(), clave);
}

bool RegistroTabla::existe(const QVariantList& clave) const { return !busca(clave).isEmpty(); }

// The filter is wrapped in parentheses so its own ORs cannot bind with the ORDER BY. The result is
// the lowest key that passes the filter.
QSqlRecord RegistroTabla::primero(const Filtro& filtro) const {
    const QString donde =
        filtro.vacio() ? QString() : QStringLiteral("WHERE (") + filtro.sql + QStringLiteral(") ");
    return lee(donde + QStringLiteral("ORDER BY ") + claves_.join(QStringLiteral(", ")), filtro.valores);
}

// Same as primero, with every key descending, so it gives the highest key that passes.
QSqlRecord RegistroTabla::ultimo(const Filtro& filtro) const {
    QStringList desc;
    for (const QString& k : claves_) desc << k + QStringLiteral(" DESC");
    const QString donde =
        filtro.vacio() ? QString() : QStringLiteral("WHERE (") + filtro.sql + QStringLiteral(") ");
    return lee(donde + QStringLiteral("ORDER BY ") + desc.join(QStringLiteral(", ")), filtro.valores);
}

// Compares the whole key as a row value. For keys (k1, k2) going forward, not inclusive, this
// builds "WHERE (k1, k2) > (?, ?) ORDER BY k1, k2", which is the next row in key order.
QSqlRecord RegistroTabla::vecino(const QVariantList& clave, const Filtro& filtro, bool adelante,
                                 bool inclusivo) const {
    QStringList claves = claves_;
    QVariantList valores = clave;
    for (qsizetype k = 0; k < valores.size() && k < claves.size(); ++k) {
        if (!TieneTextoConNulo({valores[k]})) continue;
        // A key text holding a NUL (no stored one does) sorts right after its
        // text up to the NUL: the rows after it are those after that text,
        // the rows before it that text's and those before; the columns after
        // it no longer decide.
        const QString t = valores[k].toString();
        // The text "AB\0x" becomes "AB" and later keys are dropped. Forward then runs k1 > 'AB'
        // and backward runs k1 <= 'AB', whatever `inclusivo` the caller passed.
        valores[k] = t.left(t.indexOf(QChar(0)));
        claves = claves.mid(0, k + 1);
        valores = valores.mid(0, k + 1);
        inclusivo = !adelante;
        break;
    }
    // Row values compare key by key: (k1, k2) > (?, ?).
    const QString tupla = claves.size() == 1
                              ? claves.first()
                              : QLatin1Char('(') + claves.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString param = claves.size() == 1 ? QStringLiteral("?")
                                             : QLatin1Char('(') + marcas(claves.size()) + QLatin1Char(')');
    const QString op =
        QString::fromLatin1(adelante ? " >" : " <") + QString::fromLatin1(inclusivo ? "= " : " ");
    const QString y = filtro.vacio() ? QString() : QStringLiteral(" AND (") + filtro.sql + QLatin1Char(')');
    QStringList orden;
    // The order still uses every key, so among equal first keys the nearest row by the full key
    // comes first.
    for (const QString& k : claves_) orden << (adelante ? k : k + QStringLiteral(" DESC"));
    // The key values come before the filter's values, matching the order of the markers.
    return lee(QStringLiteral("WHERE ") + tupla + op + param + y + QStringLiteral(" ORDER BY ") +
                   orden.join(QStringLiteral(", ")),
               valores + filtro.valores);
}

QSqlRecord RegistroTabla::siguiente(const QVariantList& clave, const Filtro& filtro, bool inclusivo) const {
    return vecino(clave, filtro, true, inclusivo);
}

QSqlRecord RegistroTabla::anterior(const QVariantList& clave, const Filtro& filtro, bool inclusivo) const {
    return vecino(clave, filtro, false, inclusivo);
}

// Top and Bottom honour both the end condition `extremos` and the filter. Proximo and Previo step
// only within the filter. Any other action returns no row.
QSqlRecord RegistroTabla::navega(const QString& accion, const QVariantList& clave, Navegacion modo,
                                 const Filtro& filtro, const Filtro& extremos) const {
    // The first and last rows pass the member's end condition and its filter.
    Filtro fin = extremos;
    if (!filtro.vacio()) {
        fin.sql = fin.vacio() ? filtro.sql
                              : QLatin1Char('(') + fin.sql + QStringLiteral(") AND (") + filtro.sql +
                                    QLatin1Char(')');
        fin.valores += filtro.valores;
    }
    // In EnTabla mode an empty table returns no row for any action.
    if (modo == Navegacion::EnTabla && primero().isEmpty()) return {};
    if (accion == QLatin1String("Top")) return primero(fin);
    if (accion == QLatin1String("Bottom")) return ultimo(fin);
    const bool adelante = accion == QLatin1String("Proximo");
    if (!adelante && accion != QLatin1String("Previo")) return {};
    QSqlRecord r = adelante ? siguiente(clave, filtro) : anterior(clave, filtro);
    if (!r.isEmpty()) return r;
    // Reabre retries inclusively, so at the end it returns the row at the key itself when it still
    // exists.
    if (modo == Navegacion::Reabre)
        return adelante ? siguiente(clave, filtro, true) : anterior(clave, filtro, true);
    // EnTabla falls back to the last or first row of the whole table, with no filter.
    if (modo == Navegacion::EnTabla) return adelante ? ultimo() : primero();
    return {};
}

// keys() and values() of a QVariantMap both come in key order, so the columns and the values line
// up.
void RegistroTabla::inserta(const QVariantMap& valores) const {
    RevisaNumeros(db_, tabla_, valores);
    db_.ejecuta(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(tabla_, valores.keys().join(QStringLiteral(", ")), marcas(valores.size())),
                valores.values());
}

// The text from BloqueoFilas follows the key condition directly, so it must start with its own
// space when it is not empty.
QSqlRecord RegistroTabla::bloquea(const QVariantList& clave) const {
    Consulta rs = db_.consulta(
        QStringLiteral("SELECT * FROM %1 WHERE %2%3").arg(tabla_, condicionClave(), BloqueoFilas(db_)),
        clave);
    if (!rs.next()) return QSqlRecord();
    return rs.record();
}

// Only the columns being written are compared, so a change another workstation made to other
// columns does not refuse the save.
void RegistroTabla::actualiza(const QVariantList& clave, const QVariantMap& valores,
                              const QSqlRecord& mostrada) const {
    Transaccion t(db_);
    // The row as it stands now, locked until the end of the save: a value
    // this save writes that another workstation changed since the row was
    // shown is refused, not overwritten.
    const QSqlRecord actual = bloquea(clave);
    if (actual.isEmpty()) throw RegistroCambiado(true);
    if (!MismaFila(actual, mostrada, valores.keys())) throw RegistroCambiado(false);
    // An empty map writes nothing. An UPDATE that touches no row after the lock is reported as the
    // row being deleted.
    if (!valores.isEmpty() && !escribe(clave, valores)) throw RegistroCambiado(true);
    t.commit();
}

// The SET values are bound first and then the key values, in marker order. The result is true when
// at least one row changed.
bool RegistroTabla::escribe(const QVariantList& clave, const QVariantMap& valores) const {
    RevisaNumeros(db_, tabla_, valores);
    QStringList sets;
    for (const QString& c : valores.keys()) sets << c + QStringLiteral(" = ?");
    return db_.ejecuta(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                           .arg(tabla_, sets.join(QStringLiteral(", ")), condicionClave()),
                       valores.values() + clave) > 0;
}

// An empty `mostrada` deletes without comparing; otherwise every column of the row is compared.
// The result says whether a row was deleted.
bool RegistroTabla::borra(const QVariantList& clave, const QSqlRecord& mostrada) const {
    Transaccion t(db_);
    if (!mostrada.isEmpty()) {
        const QSqlRecord actual = bloquea(clave);
        if (actual.isEmpty()) throw RegistroCambiado(true);
        if (!MismaFila(actual, mostrada)) throw RegistroCambiado(false);
    }
    const int n = db_.ejecuta(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabla_, condicionClave()), clave);
    t.commit();
    return n > 0;
}

QStringList RegistroTabla::ValoresColumna(Db& db, const QString& tabla, const QString& columna) {
    return ValoresColumnas(db, tabla, {columna});
}

// Each row becomes one text with its values joined by a space: ("01", "Norte") gives "01 Norte".
QStringList RegistroTabla::ValoresColumnas(Db& db, const QString& tabla, const QStringList& columnas,
                                           bool ordenadas) {
    QStringList l;
    for (const QVariantList& f : Filas(db, tabla, columnas, ordenadas)) {
        QStringList v;
        for (const QVariant& x : f) v << x.toString();
        l << v.join(QLatin1Char(' '));
    }
    return l;
}

// `ordenadas` sorts by the first column only.
QList<QVariantList> RegistroTabla::Filas(Db& db, const QString& tabla, const QStringList& columnas,
                                         bool ordenadas) {
    QList<QVariantList> l;
    Consulta rs =
        db.consulta(QStringLiteral("SELECT %1 FROM %2").arg(columnas.join(QStringLiteral(", ")), tabla) +
                    (ordenadas ? QStringLiteral(" ORDER BY ") + columnas.value(0) : QString()));
    while (rs.next()) {
        QVariantList v;
        for (int k = 0; k < columnas.size(); ++k) v << rs.value(k);
        l << v;
    }
    return l;
}

bool RegistroTabla::Descripcion(Db& db, const QString& tabla, const QString& clave, const QString& columna,
                                const QVariant& codigo, QString* descripcion) {
    // A code for which TieneTextoConNulo holds is no row, and no query is run.
    if (TieneTextoConNulo({codigo})) return false;
    try {
        Consulta rs = db.consulta(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1").arg(columna, tabla, clave), {codigo});
        if (!rs.next()) return false;
        if (descripcion) *descripcion = rs.value(0).toString();
        return true;
    } catch (const DbError& e) {
        // A code the key column cannot take (a text against a number) is no
        // row; any other failure (no server) is said, and the code typed stays.
        if (e.codigo.startsWith(QLatin1String("22"))) return false;
        throw;
    }
}

}  // namespace korva
