/*
 * Opens the maintenance system's SQLite file and reaches its rows by index, the way that system's
 * tools did. A named index resolves to the SQLite index "table.index" through nombreTabla and
 * columnasIndice. Its columns, with rowid last to break ties, then give the WHERE and ORDER BY of
 * each statement. busca, lista and borra all build their SQL from these same pieces, so a seek and
 * a delete with the same key settle on the same row. creaNueva builds a new file from kEsquema in
 * one transaction and removes the file if any step fails.
 */
#include "platform/Mantenimiento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "platform/SistemaOperativo.h"

namespace korva {

namespace {

// The maintenance system's tables with the columns this system reads, and
// the indexes it seeks on. Texts compare without regard to case, as the
// maintenance system's own indexes did; dates are stored in the program's one
// text form ("yyyy-MM-dd HH:mm:ss"), times of day too (of the minor jobs
// only the time counts, whatever date they carry).
const char* const kEsquema = R"SQL(
CREATE TABLE ClasesEquipo (
    CodigoClase TEXT COLLATE NOCASE NOT NULL,
    Descripcion TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX "ClasesEquipo.PrimaryKey" ON ClasesEquipo (CodigoClase);

CREATE TABLE Maquinas (
    CoidigoMaquina TEXT COLLATE NOCASE NOT NULL,
    Descripcion    TEXT COLLATE NOCASE,
    CodigoClase    TEXT COLLATE NOCASE,
    Estado         TEXT COLLATE NOCASE,
    "Compañia"     TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX "Maquinas.PrimaryKey" ON Maquinas (CoidigoMaquina);
CREATE INDEX "Maquinas.PorClase" ON Maquinas (CodigoClase);

CREATE TABLE OT (
    NumeroOT    INTEGER NOT NULL,
    Maquina     TEXT COLLATE NOCASE,
    Descripcion TEXT COLLATE NOCASE,
    FechaCierre TEXT
);
CREATE UNIQUE INDEX "OT.PrimaryKey" ON OT (NumeroOT);
CREATE INDEX "OT.PorMaquina" ON OT (Maquina);

CREATE TABLE MaterialesOT (
    NumeroOT    INTEGER NOT NULL,
    CodigoItem  TEXT COLLATE NOCASE NOT NULL,
    Descripcion TEXT COLLATE NOCASE,
    Cantidad    REAL
);
CREATE INDEX "MaterialesOT.PorNumeroItem" ON MaterialesOT (NumeroOT, CodigoItem);

CREATE TABLE Lista (
    CodigoLista TEXT COLLATE NOCASE NOT NULL,
    Descripcion TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX "Lista.PrimaryKey" ON Lista (CodigoLista);

CREATE TABLE Listadetalle (
    CodigoLista TEXT COLLATE NOCASE NOT NULL,
    CodigoItem  TEXT COLLATE NOCASE,
    Cantidad    REAL
);
CREATE UNIQUE INDEX "Listadetalle.PrimaryKey" ON Listadetalle (CodigoLista, CodigoItem);
CREATE INDEX "Listadetalle.PorCodigo" ON Listadetalle (CodigoLista);

CREATE TABLE Horometros (
    CodigoMaquina    TEXT COLLATE NOCASE NOT NULL,
    Fecha            TEXT NOT NULL,
    LecturaAnterior  REAL,
    LecturaActual    REAL,
    HorasProgramadas REAL
);
CREATE UNIQUE INDEX "Horometros.PrimaryKey" ON Horometros (CodigoMaquina, Fecha);

CREATE TABLE HorasDeducibles (
    Fecha        TEXT NOT NULL,
    PHoraInicial TEXT,
    PHoraFinal   TEXT,
    SHoraInicial TEXT,
    SHoraFinal   TEXT
);
CREATE UNIQUE INDEX "HorasDeducibles.PrimaryKey" ON HorasDeducibles (Fecha);

CREATE TABLE HorasAdicionales (
    CodigoMaquina   TEXT COLLATE NOCASE NOT NULL,
    Fecha           TEXT NOT NULL,
    HorasTrabajadas REAL
);
CREATE INDEX "HorasAdicionales.PrimaryKey" ON HorasAdicionales (CodigoMaquina, Fecha);

-- Machines name their company by this description (Maquinas.Compañia).
CREATE TABLE "Compañias" (
    Descripcion TEXT COLLATE NOCASE NOT NULL
);
CREATE UNIQUE INDEX "Compañias.PrimaryKey" ON "Compañias" (Descripcion);

CREATE TABLE HorasHtroTaller (
    CodigoMaquina TEXT COLLATE NOCASE NOT NULL,
    Fecha         TEXT NOT NULL,
    Horas         REAL
);
CREATE INDEX "HorasHtroTaller.PrimaryKey" ON HorasHtroTaller (CodigoMaquina, Fecha);
CREATE INDEX "HorasHtroTaller.PorFecha" ON HorasHtroTaller (Fecha);

CREATE TABLE EntradaTaller (
    CodigoMaquina TEXT COLLATE NOCASE NOT NULL,
    FechaEntrada  TEXT NOT NULL,
    FechaSalida   TEXT
);
CREATE INDEX "EntradaTaller.PrimaryKey" ON EntradaTaller (CodigoMaquina, FechaEntrada);
CREATE INDEX "EntradaTaller.PorEntrada" ON EntradaTaller (FechaEntrada);

CREATE TABLE TrabajosMenoresE (
    NumeroPlanilla INTEGER NOT NULL,
    Fecha          TEXT
);
CREATE UNIQUE INDEX "TrabajosMenoresE.PrimaryKey" ON TrabajosMenoresE (NumeroPlanilla);
CREATE INDEX "TrabajosMenoresE.PorFecha" ON TrabajosMenoresE (Fecha);

CREATE TABLE TrabajosMenoresD (
    NumeroPlanilla INTEGER NOT NULL,
    CodigoMaquina  TEXT COLLATE NOCASE NOT NULL,
    HoraInicio     TEXT,
    HoraFin        TEXT
);
CREATE INDEX "TrabajosMenoresD.PorPlanilla" ON TrabajosMenoresD (NumeroPlanilla, CodigoMaquina);
)SQL";

// Quotes a name as an SQL identifier, doubling any quote inside it, so a"b becomes "a""b".
QString ident(const QString& nombre) {
    QString s = nombre;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString nativo(const QString& archivo) { return QDir::toNativeSeparators(archivo); }

}  // namespace

// The database is opened in the initializer, so a path that cannot be opened throws before the
// object exists.
BaseMantenimiento::BaseMantenimiento(const QString& archivo)
    : archivo_(archivo),
      db_(AbreBaseAjena(archivo, QStringLiteral("la base de datos del sistema de mantenimiento"))) {}

BaseMantenimiento::~BaseMantenimiento() = default;

void BaseMantenimiento::crea(const QString& archivo) {
    if (!creaNueva(archivo)) throw DbError(QStringLiteral("Ya existe el archivo %1").arg(nativo(archivo)));
}

bool BaseMantenimiento::creaNueva(const QString& archivo, const std::function<void(Db&)>& llena) {
    // The parent folder is made first, so a path inside a folder that does not exist yet can still
    // be created.
    QDir().mkpath(QFileInfo(archivo).absolutePath());
    // Made private and at once: of two that make it at the same moment one
    // makes it, the other finds it there.
    if (!CreaArchivoPrivado(archivo)) {
        // The file was already there, so this is a refusal rather than a failure, and the existing
        // file is left untouched.
        if (QFileInfo::exists(archivo)) return false;
        throw DbError(QStringLiteral("No se pudo crear el archivo %1").arg(nativo(archivo)));
    }
    try {
        // The schema script and the fill run in one transaction, so a failure in either leaves no
        // tables behind.
        auto db = Db::abrirSQLiteTalCual(archivo, true);
        Transaccion t(*db);
        db->ejecutaScript(QString::fromUtf8(kEsquema));
        if (llena) llena(*db);
        t.commit();
    } catch (...) {
        // Removes SQLite's rollback journal along with the file, so a failed creation leaves
        // neither behind and a later attempt finds the path free.
        QFile::remove(archivo + QStringLiteral("-journal"));
        QFile::remove(archivo);
        throw;
    }
    return true;
}

// Matches the name without regard to case and returns the stored spelling, which every built
// statement then quotes.
QString BaseMantenimiento::nombreTabla(const QString& tabla) {
    const QVariant n = db_->valor(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {tabla});
    if (n.isNull())
        throw DbError(QStringLiteral("La base de datos del sistema de mantenimiento %1 no tiene la tabla %2")
                          .arg(nativo(archivo_), tabla));
    return n.toString();
}

// The table's stored spelling is used to form the index name, so "ot" with "PrimaryKey" looks for
// "OT.PrimaryKey".
QStringList BaseMantenimiento::columnasIndice(const QString& tabla, const QString& indice) {
    const QString t = nombreTabla(tabla);
    const QVariant n = db_->valor(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                                 "tbl_name = ? AND name = ? COLLATE NOCASE"),
                                  {t, t + QLatin1Char('.') + indice});
    if (n.isNull())
        throw DbError(
            QStringLiteral("La tabla %1 del sistema de mantenimiento no tiene el índice %2").arg(t, indice));
    QStringList columnas;
    Consulta rs = db_->consulta(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {n});
    while (rs.next()) columnas << rs.value(0).toString();
    return columnas;
}

// Compares only the first n index columns. With columns NumeroOT and CodigoItem and n = 1, it
// gives "NumeroOT" = ?, which is a prefix seek.
QString BaseMantenimiento::condicionClave(const QStringList& columnas, int n) const {
    QStringList partes;
    for (int i = 0; i < n; ++i) partes << ident(columnas.at(i)) + QStringLiteral(" = ?");
    return partes.join(QStringLiteral(" AND "));
}

namespace {
// Appends rowid so that rows with equal index values still come in one fixed order, and LIMIT 1
// always picks the same row.
QString ordenIndice(const QStringList& columnas) {
    QStringList partes;
    for (const QString& c : columnas) partes << ident(c);
    partes << QStringLiteral("rowid");
    return partes.join(QStringLiteral(", "));
}
}  // namespace

bool BaseMantenimiento::busca(Consulta& fila, const QString& tabla, const QString& indice,
                              const QVariantList& clave) {
    const QStringList cols = columnasIndice(tabla, indice);
    // An empty key, or one with more values than the index has columns, is refused before any SQL
    // is built.
    if (clave.isEmpty() || clave.size() > cols.size())
        throw DbError(QStringLiteral("Clave no válida para el índice %1 de %2").arg(indice, tabla));
    fila = db_->consulta(
        QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3 LIMIT 1")
            .arg(ident(nombreTabla(tabla)), condicionClave(cols, int(clave.size())), ordenIndice(cols)),
        clave);
    if (!fila.next()) return false;
    // next() has already moved onto the found row, so stepping back one lets the caller's own
    // next() land on it.
    fila.retrocedeUno();
    return true;
}

QList<QPair<QString, QString>> BaseMantenimiento::listasMateriales() {
    QList<QPair<QString, QString>> listas;
    // The LEFT JOIN with CodigoItem IS NOT NULL keeps only lists that have at least one item line,
    // and DISTINCT turns their several lines into one row per list.
    Consulta rs = db().consulta(QStringLiteral(
        "SELECT DISTINCT Lista.CodigoLista, Lista.Descripcion FROM Lista LEFT JOIN Listadetalle "
        "ON Lista.CodigoLista = Listadetalle.CodigoLista WHERE Listadetalle.CodigoItem IS NOT NULL "
        "ORDER BY Lista.CodigoLista"));
    while (rs.next())
        listas << qMakePair(rs.texto(QStringLiteral("CodigoLista")), rs.texto(QStringLiteral("Descripcion")));
    return listas;
}

QList<QPair<QString, double>> BaseMantenimiento::lineasLista(const QString& codigo) {
    QList<QPair<QString, double>> lineas;
    // A prefix seek on the one-column PorCodigo index: every detail line of the list, in index
    // order.
    Consulta rs = lista(QStringLiteral("Listadetalle"), QStringLiteral("PorCodigo"), {codigo});
    while (rs.next())
        lineas << qMakePair(rs.texto(QStringLiteral("CodigoItem")), rs.numero(QStringLiteral("Cantidad")));
    return lineas;
}

Consulta BaseMantenimiento::lista(const QString& tabla, const QString& indice, const QVariantList& prefijo) {
    const QStringList cols = columnasIndice(tabla, indice);
    // An empty prefix is allowed here, unlike in busca and borra, and gives the whole table in
    // index order.
    if (prefijo.size() > cols.size())
        throw DbError(QStringLiteral("Clave no válida para el índice %1 de %2").arg(indice, tabla));
    QString sql = QStringLiteral("SELECT * FROM ") + ident(nombreTabla(tabla));
    if (!prefijo.isEmpty()) sql += QStringLiteral(" WHERE ") + condicionClave(cols, int(prefijo.size()));
    sql += QStringLiteral(" ORDER BY ") + ordenIndice(cols);
    return db_->consulta(sql, prefijo);
}

QList<qint64> BaseMantenimiento::otAbiertas(const QString& maquina) {
    QList<qint64> out;
    // A closing date that is NULL or empty counts as open. Maquina compares without regard to case
    // because its column is declared NOCASE.
    Consulta rs = db_->consulta(
        QStringLiteral(
            "SELECT NumeroOT FROM OT WHERE Maquina = ? AND (FechaCierre IS NULL OR FechaCierre = '') "
            "ORDER BY NumeroOT"),
        {maquina});
    while (rs.next()) out << rs.value(0).toLongLong();
    return out;
}

bool BaseMantenimiento::borra(const QString& tabla, const QString& indice, const QVariantList& clave) {
    const QStringList cols = columnasIndice(tabla, indice);
    if (clave.isEmpty() || clave.size() > cols.size())
        throw DbError(QStringLiteral("Clave no válida para el índice %1 de %2").arg(indice, tabla));
    const QString t = ident(nombreTabla(tabla));
    // The subquery chooses its row with the same condition and order as busca, so it deletes
    // exactly the row a seek with this key would find. The result is true when the statement's
    // count is above zero.
    return db_->ejecuta(
               QStringLiteral(
                   "DELETE FROM %1 WHERE rowid = (SELECT rowid FROM %1 WHERE %2 ORDER BY %3 LIMIT 1)")
                   .arg(t, condicionClave(cols, int(clave.size())), ordenIndice(cols)),
               clave) > 0;
}

bool BaseMantenimiento::existeTabla(const QString& nombre) {
    // Only type 'table' counts, so a view with the name gives false.
    return db_->existe(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {nombre});
}

void BaseMantenimiento::exigeTablas(const QList<TablaLeida>& tablas) {
    for (const TablaLeida& t : tablas) {
        // Throws for a missing table before any of its columns are checked, so the first error
        // names the table itself.
        const QString nombre = nombreTabla(t.tabla);
        QSet<QString> hay;
        for (const QVariantList& f :
             db_->filas(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {nombre}))
            hay.insert(f.value(0).toString().toLower());
        for (const QString& c : t.columnas)
            if (!hay.contains(c.toLower()))
                throw DbError(
                    QStringLiteral("La tabla %1 de la base de datos del sistema de mantenimiento %2 no tiene "
                                   "la columna %3")
                        .arg(nombre, nativo(archivo_), c));
    }
}

bool EstaAsociadaKORVA(Db& cn) {
    Consulta rs = cn.consulta(QStringLiteral("SELECT EstaAsociadaKORVA FROM Parametros"));
    // Only the first row of Parametros is read. No row at all gives false.
    return rs.next() && rs.flag(QStringLiteral("EstaAsociadaKORVA"));
}

std::unique_ptr<BaseMantenimiento> AbreMantenimientoAsociado(Db& cn) {
    Consulta rs = cn.consulta(QStringLiteral("SELECT EstaAsociadaKORVA, RutaKORVA FROM Parametros"));
    if (!rs.next() || !rs.flag(QStringLiteral("EstaAsociadaKORVA"))) return nullptr;
    // The constructor throws DbError when the named file cannot be opened, and the error reaches
    // the caller.
    return std::make_unique<BaseMantenimiento>(rs.texto(QStringLiteral("RutaKORVA")));
}

std::optional<OrdenTrabajo> BaseMantenimiento::ot(const QString& numero) {
    bool ok = false;
    // Spaces around the number are allowed: " 42 " is read as 42. Text that is not a number gives
    // no order and runs no query.
    const qint64 n = numero.trimmed().toLongLong(&ok);
    Consulta rs;
    // busca leaves the row to be taken by next(), so the second next() reads the order itself.
    if (!ok || !busca(rs, QStringLiteral("OT"), QStringLiteral("PrimaryKey"), {n}) || !rs.next())
        return std::nullopt;
    return OrdenTrabajo{rs.texto(QStringLiteral("Maquina")).trimmed(),
                        rs.texto(QStringLiteral("Descripcion")),
                        !rs.texto(QStringLiteral("FechaCierre")).trimmed().isEmpty()};
}

}  // namespace korva
