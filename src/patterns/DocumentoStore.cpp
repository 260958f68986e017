/*
 * Keeps one numbered document as a header row plus optional line rows, through a RegistroTabla for
 * the header and a LineasTabla for the lines, both keyed by the number and, when the definition
 * names one, a second key column. Reading builds a DocumentoMostrado, which later calls hand back
 * as what was shown. Saves and state changes run inside enTransaccion and compare the stored rows
 * with that snapshot, throwing RegistroCambiado when they differ or when the shown state does not
 * allow the step. Derived stores hook in through completaMostrado, completaLineas and the virtual
 * save, annul and authorise calls.
 */
#include "patterns/DocumentoStore.h"

#include <cmath>

#include "comun/RangoValores.h"

namespace korva {

// Joins two filters and keeps their values in placeholder order: "NumeroDoc > 0" with "Estado = ?"
// gives "(NumeroDoc > 0) AND (Estado = ?)", with b's values after a's. An empty side returns the
// other side unchanged.
Filtro Y(const Filtro& a, const Filtro& b) {
    if (a.vacio()) return b;
    if (b.vacio()) return a;
    return {QLatin1Char('(') + a.sql + QStringLiteral(") AND (") + b.sql + QLatin1Char(')'),
            a.valores + b.valores};
}

// Looks the column up by name in the stored header; a missing column gives a null QString, which
// reads as "".
QString DocumentoMostrado::texto(const QString& columna) const {
    const int i = encabezado.indexOf(columna);
    return i < 0 ? QString() : encabezado.value(i).toString().trimmed();
}

QString DocumentoMostrado::estado(const QString& columna) const { return texto(columna); }

// The base store has no authorisation, so every call throws DbError; only a derived store can
// accept it.
void DocumentoStore::autoriza(const DocumentoMostrado&, const QString&, const QDateTime&) {
    throw DbError(QStringLiteral("El documento no se autoriza desde esta ventana"));
}

// Header and lines share the key shape: the number alone, or the number followed by the second
// key, in the same order clave() builds.
DocumentoStore::DocumentoStore(DefinicionDocumento def, Db& db)
    : def_(std::move(def)),
      db_(db),
      encabezado_(db, def_.tablaEncabezado,
                  def_.segundaClave.isEmpty() ? QStringList{def_.numero}
                                              : QStringList{def_.numero, def_.segundaClave}),
      lineas_(db, def_.tablaLineas,
              def_.segundaClave.isEmpty() ? QStringList{def_.numeroLineas}
                                          : QStringList{def_.numeroLineas, def_.segundaClave},
              def_.columnasLineas) {
    lineas_.pasaHuecos();
}

// The state column is forced to the initial state and overrides any value the caller passed. One
// "?" is added per column, so the placeholders match todas.values() in the map's key order.
qint64 DocumentoStore::crea(const QVariantMap& columnas) {
    QVariantMap todas = columnas;
    todas.insert(def_.estado, def_.estadoInicial);
    QStringList marcas;
    for (qsizetype k = 0; k < todas.size(); ++k) marcas << QStringLiteral("?");
    RevisaNumeros(db_, def_.tablaEncabezado, todas);
    qint64 numero = 0;
    enTransaccion(db_, [&] {
        numero = db_.insertaId(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(def_.tablaEncabezado, todas.keys().join(QStringLiteral(", ")),
                                        marcas.join(QStringLiteral(", "))),
                               todas.values(), def_.numero);
    });
    return numero;
}

// The order matches the key columns given to the header and line stores in the constructor.
QVariantList DocumentoStore::clave(const DocumentoMostrado& mostrado) const {
    if (def_.segundaClave.isEmpty()) return {mostrado.numero};
    return {mostrado.numero, mostrado.segunda};
}

// A document that needs a second key and is given none yields nothing before any query runs. Lines
// are loaded only when the definition names a line table.
std::optional<DocumentoMostrado> DocumentoStore::lee(qint64 numero, const QVariant& segunda) const {
    DocumentoMostrado d;
    d.numero = numero;
    d.segunda = segunda;
    if (!def_.segundaClave.isEmpty() && segunda.isNull()) return std::nullopt;
    d.encabezado = encabezado_.busca(clave(d));
    if (d.encabezado.isEmpty()) return std::nullopt;
    if (!def_.tablaLineas.isEmpty()) d.lineas = lineas_.carga(clave(d));
    completaMostrado(d);
    return d;
}

// " 12 " reads as 12; "0", "-3" and "abc" yield nothing.
std::optional<DocumentoMostrado> DocumentoStore::lee(const QString& numero) const {
    bool ok = false;
    const qint64 n = numero.trimmed().toLongLong(&ok);
    if (!ok || n <= 0) return std::nullopt;
    return lee(n);
}

std::optional<qint64> DocumentoStore::navega(const QString& accion, const Filtro& filtro,
                                             qint64 desde) const {
    // Only positive numbers are walked. A separate navigation table is searched with its own key
    // and without the extremos condition.
    const Filtro conNumero = Y({def_.numero + QStringLiteral(" > 0"), {}}, filtro);
    if (!def_.tablaNavegacion.isEmpty()) {
        const RegistroTabla otra(db_, def_.tablaNavegacion, {def_.numero});
        const QSqlRecord r = otra.navega(accion, {desde}, Navegacion::Reabre, conNumero);
        if (r.isEmpty()) return std::nullopt;
        return r.value(def_.numero).toLongLong();
    }
    const QSqlRecord r = encabezado_.navega(accion, {desde}, Navegacion::Reabre, conNumero, def_.extremos);
    if (r.isEmpty()) return std::nullopt;
    return r.value(def_.numero).toLongLong();
}

// The newest matching header is read in full, so a document whose lines exist, or whose state has
// moved on, is not reused.
std::optional<qint64> DocumentoStore::enBlanco(const Filtro& condicion) const {
    const QSqlRecord r = encabezado_.ultimo(Y({def_.numero + QStringLiteral(" > 0"), {}}, condicion));
    if (r.isEmpty()) return std::nullopt;
    const auto d = lee(r.value(def_.numero).toLongLong());
    if (!d || d->estado(def_.estado) != def_.estadoInicial || !d->lineas.isEmpty()) return std::nullopt;
    return d->numero;
}

void DocumentoStore::bloqueaComoMostrado(const DocumentoMostrado& mostrado) const {
    // Writing nothing, the header store locks the row and compares every column.
    encabezado_.actualiza(clave(mostrado), {}, mostrado.encabezado);
    if (def_.tablaLineas.isEmpty()) return;
    // Lines are compared position by position; a count mismatch alone is enough to refuse.
    const Lineas actuales = lineas_.carga(clave(mostrado));
    bool iguales = actuales.size() == mostrado.lineas.size();
    for (qsizetype i = 0; iguales && i < actuales.size(); ++i)
        for (qsizetype k = 0; iguales && k < actuales[i].size(); ++k)
            iguales = MismoValor(actuales[i][k], mostrado.lineas[i].value(k));
    if (!iguales) throw RegistroCambiado(false);
}

// Only RegistroCambiado becomes false; any other failure propagates to the caller.
bool DocumentoStore::comoMostrado(const DocumentoMostrado& mostrado) const {
    try {
        enTransaccion(db_, [&] { bloqueaComoMostrado(mostrado); });
        return true;
    } catch (const RegistroCambiado&) {
        return false;
    }
}

void DocumentoStore::guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                            const Lineas& lineas) {
    // The shown state is checked before any database work, so a non-editable document throws
    // without opening a transaction.
    if (!editable(mostrado.estado(def_.estado))) throw RegistroCambiado(false);
    enTransaccion(db_, [&] {
        // The state is written as the one expected: the stored row must
        // still hold it, as every other column written.
        QVariantMap columnas = encabezado;
        columnas.insert(def_.estado, def_.estadoInicial);
        encabezado_.actualiza(clave(mostrado), columnas, mostrado.encabezado);
        if (def_.tablaLineas.isEmpty()) return;
        Lineas filas = lineas;
        completaLineas(mostrado, encabezado, filas);
        lineas_.guarda(clave(mostrado), filas, mostrado.lineas);
    });
}

void DocumentoStore::cambiaEstado(const DocumentoMostrado& mostrado, const QStringList& desde,
                                  const QString& hacia, const QVariantMap& columnas) {
    // The stored state must be the one shown (compared as a column written),
    // and the one shown one of those expected.
    if (!desde.contains(mostrado.estado(def_.estado))) throw RegistroCambiado(false);
    QVariantMap todas = columnas;
    todas.insert(def_.estado, hacia);
    // The lock-and-compare and the write share one transaction, so no other change can land
    // between them.
    enTransaccion(db_, [&] {
        bloqueaComoMostrado(mostrado);
        encabezado_.actualiza(clave(mostrado), todas, mostrado.encabezado);
    });
}

bool DocumentoStore::anulable(const QString& estado) const {
    return !def_.noAnulables.contains(estado.trimmed(), Qt::CaseInsensitive);
}

// Passing only the shown state as the allowed source means the stored row must still hold exactly
// that state.
void DocumentoStore::anula(const DocumentoMostrado& mostrado, const QVariantMap& columnas) {
    const QString actual = mostrado.estado(def_.estado);
    if (!anulable(actual)) throw RegistroCambiado(false);
    cambiaEstado(mostrado, {actual}, def_.estadoAnulado, columnas);
}

std::optional<QString> DocumentoStore::textoEstado(const QString& estado) const {
    // The lookup key is trimmed and upper-cased, so " an " finds the entry "AN".
    const auto it = def_.textosEstado.constFind(estado.trimmed().toUpper());
    if (it == def_.textosEstado.cend()) return std::nullopt;
    return it.value();
}

// Cells are compared as numbers with a 1e-9 tolerance only when both convert and neither holds a
// QString. Otherwise they are compared as trimmed text, so a string "01" and an int 1 differ.
bool DocumentoStore::MismasLineas(const Lineas& grilla, const Lineas& guardadas) {
    if (grilla.size() != guardadas.size()) return false;
    for (int i = 0; i < grilla.size(); ++i) {
        if (grilla[i].size() != guardadas[i].size()) return false;
        for (int c = 0; c < grilla[i].size(); ++c) {
            const QVariant a = grilla[i].value(c), b = guardadas[i].value(c);
            bool na = false, nb = false;
            const double x = a.toDouble(&na), y = b.toDouble(&nb);
            const bool numeros =
                na && nb && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString;
            if (numeros ? std::fabs(x - y) > 1e-9 : a.toString().trimmed() != b.toString().trimmed())
                return false;
        }
    }
    return true;
}

}  // namespace korva
