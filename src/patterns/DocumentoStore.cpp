#include "patterns/DocumentoStore.h"

namespace korva {

Condicion Condicion::y(const Condicion& otra) const {
    if (vacia()) return otra;
    if (otra.vacia()) return *this;
    return {sql + QStringLiteral(" AND ") + otra.sql, valores + otra.valores};
}

QString DocumentoMostrado::estado(const QString& columna) const {
    const int i = encabezado.indexOf(columna);
    return i < 0 ? QString() : encabezado.value(i).toString().trimmed();
}

bool MismosValores(const QSqlRecord& a, const QSqlRecord& b, const QStringList& ignora) {
    for (int ia = 0; ia < a.count(); ++ia) {
        const QString c = a.fieldName(ia);
        const int ib = b.indexOf(c);
        if (ib < 0 || ignora.contains(c, Qt::CaseInsensitive)) continue;
        const QVariant x = a.value(ia);
        const QVariant y = b.value(ib);
        if (x.isNull() != y.isNull()) return false;
        if (x.isNull()) continue;
        if (x.typeId() == QMetaType::Double || y.typeId() == QMetaType::Double) {
            if (x.toDouble() != y.toDouble()) return false;
        } else if (x.typeId() == QMetaType::QDateTime || y.typeId() == QMetaType::QDateTime) {
            if (leeFecha(x) != leeFecha(y)) return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

DocumentoStore::DocumentoStore(DefinicionDocumento def, Db& db) : def_(std::move(def)), db_(db) {}

QString DocumentoStore::textoCambiado() {
    return QStringLiteral(
        "Otra estación cambió el documento después de mostrarlo; se muestra de nuevo como está grabado");
}

qint64 DocumentoStore::crea(const QVariantMap& columnas) {
    QVariantMap todas = columnas;
    todas.insert(def_.estado, def_.estadoInicial);
    QStringList cols, marcas;
    QVariantList vals;
    for (auto it = todas.cbegin(); it != todas.cend(); ++it) {
        cols << it.key();
        marcas << QStringLiteral("?");
        vals << it.value();
    }
    qint64 numero = 0;
    enTransaccion(db_, [&] {
        numero = db_.insertaId(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(def_.tablaEncabezado, cols.join(QStringLiteral(", ")),
                                        marcas.join(QStringLiteral(", "))),
                               vals, def_.numero);
    });
    return numero;
}

QList<QSqlRecord> DocumentoStore::leeLineas(qint64 numero) const {
    QList<QSqlRecord> lineas;
    if (def_.tablaLineas.isEmpty()) return lineas;
    Consulta rs = db_.consulta(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3")
                                   .arg(def_.tablaLineas, def_.numeroLineas, def_.idx),
                               {numero});
    while (rs.next()) lineas << rs.record();
    return lineas;
}

std::optional<DocumentoMostrado> DocumentoStore::lee(qint64 numero) const {
    Consulta rs = db_.consulta(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(def_.tablaEncabezado, def_.numero), {numero});
    if (!rs.next()) return std::nullopt;
    DocumentoMostrado d;
    d.numero = numero;
    d.encabezado = rs.record();
    d.lineas = leeLineas(numero);
    return d;
}

std::optional<DocumentoMostrado> DocumentoStore::lee(const QVariant& numero) const {
    bool ok = false;
    const qint64 n = numero.toString().trimmed().toLongLong(&ok);
    if (!ok || n <= 0) return std::nullopt;
    return lee(n);
}

std::optional<qint64> DocumentoStore::navega(Paso paso, const Condicion& filtro, qint64 desde) const {
    // One query: the first number in `comparacion` order (" > 0" alone, or
    // against `desde`) under the filter.
    const auto una = [&](const QString& comparacion, bool conDesde,
                         bool descendente) -> std::optional<qint64> {
        Condicion c{def_.numero + comparacion, {}};
        if (conDesde) c.valores << desde;
        c = c.y(filtro);
        const QVariant v = db_.valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1%4 LIMIT 1")
                                         .arg(def_.numero, def_.tablaEncabezado, c.sql,
                                              descendente ? QStringLiteral(" DESC") : QString()),
                                     c.valores);
        if (v.isNull()) return std::nullopt;
        return v.toLongLong();
    };
    switch (paso) {
        case Paso::Primero:
            return una(QStringLiteral(" > 0"), false, false);
        case Paso::Ultimo:
            return una(QStringLiteral(" > 0"), false, true);
        case Paso::Siguiente:
            if (auto n = una(QStringLiteral(" > ?"), true, false)) return n;
            return una(QStringLiteral(" >= ?"), true, false);
        case Paso::Anterior:
            if (auto n = una(QStringLiteral(" < ?"), true, true)) return n;
            return una(QStringLiteral(" <= ?"), true, true);
    }
    return std::nullopt;
}

std::optional<qint64> DocumentoStore::masReciente(const Condicion& condicion) const {
    const Condicion c = Condicion{def_.numero + QStringLiteral(" > 0"), {}}.y(condicion);
    const QVariant v = db_.valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 DESC LIMIT 1")
                                     .arg(def_.numero, def_.tablaEncabezado, c.sql),
                                 c.valores);
    if (v.isNull()) return std::nullopt;
    return v.toLongLong();
}

bool DocumentoStore::tieneLineas(qint64 numero) const {
    if (def_.tablaLineas.isEmpty()) return false;
    return db_.existe(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(def_.tablaLineas, def_.numeroLineas), {numero});
}

void DocumentoStore::verificaMostrado(const DocumentoMostrado& mostrado) const {
    if (!mostrado.valido()) throw DocumentoCambiado(textoCambiado());
    // Locked until the end of the transaction (SQLite's write lock is taken
    // by the transaction itself).
    Consulta rs = db_.consulta(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3")
                                   .arg(def_.tablaEncabezado, def_.numero,
                                        db_.esPostgres() ? QStringLiteral(" FOR UPDATE") : QString()),
                               {mostrado.numero});
    if (!rs.next() || !MismosValores(rs.record(), mostrado.encabezado))
        throw DocumentoCambiado(textoCambiado());
    const QList<QSqlRecord> actuales = leeLineas(mostrado.numero);
    bool iguales = actuales.size() == mostrado.lineas.size();
    for (int i = 0; iguales && i < actuales.size(); ++i)
        iguales = MismosValores(actuales[i], mostrado.lineas[i], def_.copiasEnLineas);
    if (!iguales) throw DocumentoCambiado(textoCambiado());
}

void DocumentoStore::actualizaEncabezado(qint64 numero, const QVariantMap& columnas,
                                         const QStringList& desde) {
    QStringList sets, marcas;
    QVariantList vals;
    for (auto it = columnas.cbegin(); it != columnas.cend(); ++it) {
        sets << it.key() + QStringLiteral(" = ?");
        vals << it.value();
    }
    vals << numero;
    for (const QString& e : desde) {
        marcas << QStringLiteral("?");
        vals << e;
    }
    const int n = db_.ejecuta(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4 IN (%5)")
                                  .arg(def_.tablaEncabezado, sets.join(QStringLiteral(", ")), def_.numero,
                                       def_.estado, marcas.join(QStringLiteral(", "))),
                              vals);
    if (n != 1) throw DocumentoCambiado(textoCambiado());
}

void DocumentoStore::guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                            const QList<QVariantMap>& lineas) {
    enTransaccion(db_, [&] {
        verificaMostrado(mostrado);
        if (!encabezado.isEmpty()) actualizaEncabezado(mostrado.numero, encabezado, {def_.estadoInicial});
        if (def_.tablaLineas.isEmpty()) return;
        QList<QVariantMap> filas = lineas;
        completaLineas(mostrado, encabezado, filas);
        db_.ejecuta(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(def_.tablaLineas, def_.numeroLineas),
                    {mostrado.numero});
        QStringList cols{def_.numeroLineas, def_.idx};
        QStringList marcas{QStringLiteral("?"), QStringLiteral("?")};
        for (const QString& c : def_.columnasLineas) {
            cols << c;
            marcas << QStringLiteral("?");
        }
        const QString insert =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(def_.tablaLineas, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        for (int i = 0; i < filas.size(); ++i) {
            QVariantList vals{mostrado.numero, i};
            for (const QString& c : def_.columnasLineas) vals << filas[i].value(c);
            db_.ejecuta(insert, vals);
        }
    });
}

void DocumentoStore::cambiaEstado(const DocumentoMostrado& mostrado, const QStringList& desde,
                                  const QString& hacia, const QVariantMap& columnas) {
    enTransaccion(db_, [&] {
        verificaMostrado(mostrado);
        QVariantMap todas = columnas;
        todas.insert(def_.estado, hacia);
        actualizaEncabezado(mostrado.numero, todas, desde);
    });
}

bool DocumentoStore::anulable(const QString& estado) const {
    return !def_.noAnulables.contains(estado.trimmed(), Qt::CaseInsensitive);
}

void DocumentoStore::anula(const DocumentoMostrado& mostrado, const QVariantMap& columnas) {
    // Any state but the ones never annulled: the expected state is the one
    // shown, so a document that moved meanwhile is refused.
    const QString actual = mostrado.estado(def_.estado);
    if (!anulable(actual)) throw DocumentoCambiado(textoCambiado());
    cambiaEstado(mostrado, {actual}, def_.estadoAnulado, columnas);
}

std::optional<QString> DocumentoStore::textoEstado(const QString& estado) const {
    const auto it = def_.textosEstado.constFind(estado.trimmed().toUpper());
    if (it == def_.textosEstado.cend()) return std::nullopt;
    return it.value();
}

}  // namespace korva
