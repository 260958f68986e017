/*
 * Reads and writes the lines one owner (the `dueno_` key columns) holds in `tabla_`, each line a
 * list of values in `columnas_` order. With no `columnaLinea_` a line is found by its position in
 * the `IdxId` column (0, 1, 2 …); otherwise it is found by that column's value. `carga` reads the
 * lines in order and cuts them to `maximo_`. `guarda` does its work in one transaction: it locks
 * the header row, checks the stored lines against `mostradas`, updates or inserts each line, then
 * deletes what is left over.
 */
#include "patterns/LineasTabla.h"

#include "comun/RangoValores.h"
#include "comun/Rutinas.h"
#include "patterns/RegistroTabla.h"
#include "platform/Dialecto.h"

namespace korva {

namespace {

const QString kIdx = QStringLiteral("IdxId");

// One placeholder per value: n = 3 gives "?, ?, ?".
QString marcas(qsizetype n) {
    QStringList m;
    for (qsizetype k = 0; k < n; ++k) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// Every line and every value must match under `MismoValor`; a different count of lines or of
// values is a difference.
bool mismasLineas(const Lineas& a, const Lineas& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return false;
        for (qsizetype k = 0; k < a[i].size(); ++k)
            if (!MismoValor(a[i][k], b[i][k])) return false;
    }
    return true;
}

}  // namespace

LineasTabla::LineasTabla(Db& db, QString tabla, QStringList dueno, QStringList columnas, QString columnaLinea)
    : db_(db),
      tabla_(std::move(tabla)),
      dueno_(std::move(dueno)),
      columnas_(std::move(columnas)),
      columnaLinea_(std::move(columnaLinea)) {}

// `dueno_` {"A", "B"} gives "A = ? AND B = ?", so the owner values must be bound in `dueno_`
// order.
QString LineasTabla::condicionDueno() const {
    QStringList partes;
    for (const QString& k : dueno_) partes << k + QStringLiteral(" = ?");
    return partes.join(QStringLiteral(" AND "));
}

Lineas LineasTabla::leeTodas(const QVariantList& dueno, bool bloquea) const {
    // Lines by their column that also keep their place (an IdxId column of
    // theirs) come back in that order.
    const QString orden = columnaLinea_.isEmpty()    ? kIdx
                          : columnas_.contains(kIdx) ? kIdx + QStringLiteral(", ") + columnaLinea_
                                                     : columnaLinea_;
    // Without a line column `IdxId` is read as one more column at index `columnas_.size()`, which
    // the gap check below reads.
    const QString extra = columnaLinea_.isEmpty() ? QStringLiteral(", ") + kIdx : QString();
    Consulta rs = db_.consulta(QStringLiteral("SELECT %1%2 FROM %3 WHERE %4 ORDER BY %5%6")
                                   .arg(columnas_.join(QStringLiteral(", ")), extra, tabla_, condicionDueno(),
                                        orden, bloquea ? BloqueoFilas(db_) : QString()),
                               dueno);
    Lineas l;
    // With `IdxId` values 0, 1, 3 only two lines come back unless `pasaHuecos_` is set.
    while (rs.next()) {
        // By IdxId the lines are read 0, 1, 2 ... up to the first number missing.
        if (columnaLinea_.isEmpty() && !pasaHuecos_ && rs.value(int(columnas_.size())).toInt() != l.size())
            break;
        QVariantList v;
        for (int k = 0; k < columnas_.size(); ++k) v << rs.value(k);
        l << v;
    }
    return l;
}

Lineas LineasTabla::carga(const QVariantList& dueno) const {
    // An owner named by a text holding a NUL holds no line.
    if (TieneTextoConNulo(dueno)) return {};
    Lineas l = leeTodas(dueno, false);
    // Lines past `maximo_` stay stored but are not shown.
    if (maximo_ > 0 && l.size() > maximo_) l = l.mid(0, maximo_);
    return l;
}

void LineasTabla::guarda(const QVariantList& dueno, const Lineas& lineas,
                         const std::optional<Lineas>& mostradas) const {
    for (const QVariantList& v : lineas) RevisaNumeros(db_, tabla_, columnas_, v);
    Transaccion t(db_);
    // Lines another workstation adds and has not committed yet cannot be
    // seen, nor locked; the header row can: whoever saves this owner's lines
    // holds it until the end of the save.
    if (!tablaEncabezado_.isEmpty() && RegistroTabla(db_, tablaEncabezado_, clavesEncabezado_)
                                           .bloquea(dueno.mid(0, clavesEncabezado_.size()))
                                           .isEmpty())
        throw RegistroCambiado(true);
    // The stored lines are read under a row lock and cut to `maximo_` as `carga` cuts them. Any
    // difference means someone else changed them after the window loaded them, so the save stops
    // with `RegistroCambiado(false)`.
    if (mostradas) {
        // Compared as the window loaded them: as many as it showed.
        Lineas actuales = leeTodas(dueno, true);
        if (maximo_ > 0 && actuales.size() > maximo_) actuales = actuales.mid(0, maximo_);
        if (!mismasLineas(actuales, *mostradas)) throw RegistroCambiado(false);
    }
    QStringList sets;
    for (const QString& c : columnas_) sets << c + QStringLiteral(" = ?");
    if (columnaLinea_.isEmpty()) {
        const QString actualiza = QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND %4 = ?")
                                      .arg(tabla_, sets.join(QStringLiteral(", ")), condicionDueno(), kIdx);
        const QString inserta =
            QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (%5)")
                .arg(tabla_, dueno_.join(QStringLiteral(", ")), kIdx, columnas_.join(QStringLiteral(", ")),
                     marcas(dueno_.size() + 1 + columnas_.size()));
        // Lines 0, 1, 2 ... in order; every stored line after the last one
        // written goes, so no gap and no hidden line remains.
        int n = 0;
        for (const QVariantList& v : lineas) {
            // The bound values follow the SQL text: the SET values, then the owner, then the
            // position. When no row is updated nothing is stored at that position, so the line is
            // inserted.
            if (db_.ejecuta(actualiza, v + dueno + QVariantList{n}) == 0)
                db_.ejecuta(inserta, dueno + QVariantList{n} + v);
            ++n;
        }
        // With `conserva_` and `maximo_` 10, saving 4 lines deletes `IdxId` 4 to 9 only. Lines
        // from 10 on, which the window never showed, are kept.
        const bool hasta = conserva_ && maximo_ > 0;
        db_.ejecuta(QStringLiteral("DELETE FROM %1 WHERE %2 AND %3 >= ?%4")
                        .arg(tabla_, condicionDueno(), kIdx,
                             hasta ? QStringLiteral(" AND %1 < %2").arg(kIdx).arg(maximo_) : QString()),
                    dueno + QVariantList{n});
    } else {
        const int k = int(columnas_.indexOf(columnaLinea_));
        const QString actualiza =
            QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND %4 = ?")
                .arg(tabla_, sets.join(QStringLiteral(", ")), condicionDueno(), columnaLinea_);
        QString sellos;
        // `altas_` columns are written only when a line is inserted. The `values()` call below
        // lists them in the same order as these keys.
        for (auto it = altas_.cbegin(); it != altas_.cend(); ++it) sellos += QStringLiteral(", ") + it.key();
        const QString inserta =
            QStringLiteral("INSERT INTO %1 (%2, %3%4) VALUES (%5)")
                .arg(tabla_, dueno_.join(QStringLiteral(", ")), columnas_.join(QStringLiteral(", ")), sellos,
                     marcas(dueno_.size() + columnas_.size() + altas_.size()));
        const QVariantList valoresAlta = altas_.values();
        QVariantList codigos;
        for (const QVariantList& v : lineas) {
            if (db_.ejecuta(actualiza, v + dueno + QVariantList{v.value(k)}) == 0)
                db_.ejecuta(inserta, dueno + v + valoresAlta);
            codigos << v.value(k);
        }
        // With `conserva_`, stored lines whose code is not in `lineas` are kept.
        if (conserva_) {
            t.commit();
            return;
        }
        // With no lines saved there is no NOT IN part, so every line of the owner is deleted.
        QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabla_, condicionDueno());
        if (!codigos.isEmpty())
            sql += QStringLiteral(" AND %1 NOT IN (%2)").arg(columnaLinea_, marcas(codigos.size()));
        db_.ejecuta(sql, dueno + codigos);
    }
    t.commit();
}

// This delete does not open a transaction of its own, unlike `guarda`.
void LineasTabla::borra(const QVariantList& dueno) const {
    db_.ejecuta(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabla_, condicionDueno()), dueno);
}

}  // namespace korva
