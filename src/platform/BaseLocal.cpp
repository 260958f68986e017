/*
 * Reads another system's SQLite file, opened read only, through its tables and views looked up by
 * name in any letter case. tiene finds a name in sqlite_master and hands back the file's own
 * spelling. verifica uses that spelling to check the tables, views and PrimaryKey indexes, and lee
 * uses it to build each SELECT, all on the one connection made by the constructor.
 */
#include "platform/BaseLocal.h"

#include <QDir>

namespace korva {

namespace {

const QString kNombre = QStringLiteral("la base de datos local");

// Quotes a name as an SQL identifier and doubles any quote inside it, so a name a"b becomes "a""b"
// and cannot end the identifier early.
QString ident(const QString& nombre) {
    QString s = nombre;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

}  // namespace

BaseLocal::BaseLocal(const QString& archivo) : archivo_(archivo), db_(AbreBaseAjena(archivo, kNombre)) {
    // Set before any read, so every later statement on this connection can only read, and SQLite
    // itself refuses a write.
    db_->ejecuta(QStringLiteral("PRAGMA query_only = ON"));
}

BaseLocal::~BaseLocal() = default;

bool BaseLocal::tiene(const QString& nombre, bool vista, QString* propio) {
    // The second bound value lets a view match only when vista is true. With no row, valor is
    // null, so propio gets an empty text and the answer is false.
    const QVariant n =
        db_->valor(QStringLiteral("SELECT name FROM sqlite_master WHERE name = ? COLLATE NOCASE AND "
                                  "(type = 'table' OR (? AND type = 'view'))"),
                   {nombre, vista});
    if (propio) *propio = n.toString();
    return !n.isNull();
}

void BaseLocal::verifica() {
    const QString ruta = QDir::toNativeSeparators(archivo_);
    auto falta = [&](const QString& que) {
        return DbError(QStringLiteral("La base de datos local %1 no tiene %2").arg(ruta, que));
    };
    for (const char* t :
         {"Usuarios", "Requisiciones", "RequisicionesDetalle", "Cotizaciones", "CotizacionesDetalle"})
        if (!tiene(QString::fromLatin1(t), false))
            throw falta(QStringLiteral("la tabla %1").arg(QLatin1String(t)));
    for (const char* c : {"cRequisiciones3", "Ccotizaciones3"})
        if (!tiene(QString::fromLatin1(c), true))
            throw falta(QStringLiteral("la tabla o consulta %1").arg(QLatin1String(c)));
    for (const char* t : {"Requisiciones", "RequisicionesDetalle"}) {
        QString propio;
        tiene(QString::fromLatin1(t), false, &propio);
        // The index name is built from the table's stored spelling, so a table stored as
        // requisiciones must have requisiciones.PrimaryKey, compared without regard to case.
        if (!db_->existe(
                QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND "
                               "name = ? COLLATE NOCASE"),
                {propio, propio + QStringLiteral(".PrimaryKey")}))
            throw falta(QStringLiteral("el índice PrimaryKey de la tabla %1").arg(QLatin1String(t)));
    }
}

Consulta BaseLocal::lee(const QString& objeto, const QString& columnas) {
    QString propio;
    // A table reads in stored order (an index that covers the columns would
    // otherwise set the order); a view in its own.
    const bool tabla = tiene(objeto, false, &propio);
    // Tables are tried first, and a view is accepted only when no table matches. Otherwise DbError
    // names the file and the object as it was asked for.
    if (!tabla && !tiene(objeto, true, &propio))
        throw DbError(QStringLiteral("La base de datos local %1 no tiene %2")
                          .arg(QDir::toNativeSeparators(archivo_), objeto));
    return db_->consulta(
        QStringLiteral("SELECT %1 FROM %2%3")
            .arg(columnas, ident(propio), tabla ? QStringLiteral(" ORDER BY rowid") : QString()));
}

Consulta BaseLocal::Usuarios() {
    return lee(QStringLiteral("Usuarios"), QStringLiteral("Login, Descripcion"));
}

Consulta BaseLocal::cRequisiciones3() {
    return lee(
        QStringLiteral("cRequisiciones3"),
        QStringLiteral("Usuario, Destino, nombredestino, NumeroDoc, FechaProceso, CodigoItem, nombreitem, "
                       "Cantidad"));
}

Consulta BaseLocal::Ccotizaciones3() {
    return lee(QStringLiteral("Ccotizaciones3"),
               QStringLiteral("NumeroDoc, CodigoItem, Nit, Razonsocial, ValorCotizado, FechaLimite"));
}

}  // namespace korva
