#include "comun/BrowseCatalogoStore.h"

#include "comun/Rutinas.h"
#include "platform/NombresEsquema.h"

namespace korva {

namespace {

// What follows FROM for a source.
QString fuente(const QString& xtabla) {
    const QString t = xtabla.trimmed();
    // A lookup over the users never lists their password hashes: it reads
    // the users' view without them.
    if (t.compare(QLatin1String("Usuarios_T"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("Usuarios"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Con_usuarios");
    if (t.startsWith(QLatin1String("select"), Qt::CaseInsensitive))
        return QStringLiteral("(") + t + QStringLiteral(") fuente");
    return t;
}

// A field name as the engine reported it, quoted so that any name (blanks,
// an expression's text) stays one identifier.
QString identificador(const QString& campo) {
    QString q = campo;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

}  // namespace

Consulta BrowseCatalogoStore::Lista(Db& db, const QString& xtabla, const QVariantList& xvalores, int limite) {
    // A source narrowed by a typed text holding a NUL lists no row.
    if (TieneTextoConNulo(xvalores)) return Consulta();
    return db.consulta(
        QStringLiteral("SELECT * FROM %1 LIMIT %2").arg(fuente(xtabla), QString::number(limite)), xvalores);
}

Consulta BrowseCatalogoStore::Busca(Db& db, const QString& xtabla, const QVariantList& xvalores,
                                    const QString& campo, bool entero, bool avanzada, const QString& texto,
                                    int limite) {
    const QString c = identificador(campo);
    QString cond;
    QVariant valor;
    if (avanzada) {
        cond = (entero ? QStringLiteral("CAST(%1 AS TEXT)").arg(c) : c) + QStringLiteral(" LIKE ?");
        valor = QStringLiteral("%") + texto + QStringLiteral("%");
    } else {
        cond = c + QStringLiteral(" >= ?");
        valor = texto;
    }
    return db.consulta(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3 LIMIT %4")
                           .arg(fuente(xtabla), cond, c, QString::number(limite)),
                       xvalores + QVariantList{valor});
}

QStringList BrowseCatalogoStore::Nombres(const QString& xtabla, const QSqlRecord& campos) {
    return ColumnasDeclaradas(campos, fuente(xtabla));
}

}  // namespace korva
