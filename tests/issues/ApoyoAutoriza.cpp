/*
 * Base fixture for the authorization tests. SetUp seeds four ADMIN users with a limit of 100000
 * and level 0, UsuariosJerarquia rows under jefe for ana and luis, one warehouse, one destination
 * and three items stocked in that warehouse. Vale stores a voucher header with lines given as
 * "Item/Bodega/Cantidad[/Valor]"; Existencia and Comprometido build on Vale, Estado and Lineas
 * read results back, FallaAlLiberar makes a change to state EN fail, and Limites sets a user's
 * amount and level.
 */
#include "ApoyoAutoriza.h"

#include <QDateTime>

#include "comun/Ventanas.h"

namespace korva::prueba {

void AutorizaBase::SetUp() {
    PruebaBD::SetUp();
    // Nothing is seeded when the base SetUp failed fatally.
    if (HasFatalFailure()) return;
    for (const char* u : {"jefe", "ana", "luis", "otro"})
        ej(QStringLiteral(
               "INSERT INTO Usuarios_T (Login, Descripcion, MontoMaximoSalidas, NivelUsuario, Perfil) "
               "VALUES (?, ?, 100000, 0, 'ADMIN')"),
           {QString::fromLatin1(u), QStringLiteral("USUARIO ") + QString(QLatin1String(u)).toUpper()});
    int i = 0;
    // The counter numbers the hierarchy rows 0 and 1.
    for (const char* u : {"ana", "luis"})
        ej(QStringLiteral("INSERT INTO UsuariosJerarquia (Usuarios, IdxId, Autoriza) VALUES ('jefe', ?, ?)"),
           {i++, QString::fromLatin1(u)});
    ej(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'CENTRAL')"));
    ej(QStringLiteral(
        "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('D1', 'TALLER', 'CC')"));
    for (const char* it : {"A1", "B2", "C3"}) {
        ej(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES (?, ?)"),
           {QString::fromLatin1(it), QStringLiteral("ITEM ") + QString::fromLatin1(it)});
        ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES (?, '01')"),
           {QString::fromLatin1(it)});
    }
}

void AutorizaBase::TearDown() {
    Ventanas::descargaTodas();
    PruebaBD::TearDown();
}

void AutorizaBase::ej(const QString& sql, const QVariantList& v) { db().ejecuta(sql, v); }

qint64 AutorizaBase::Vale(const QString& tipo, const QStringList& lineas, const QString& login,
                          const QString& estado) {
    const QDateTime ahora = QDateTime::currentDateTime();
    // insertaId returns the new NumeroDoc; FechaProceso and HoraUsuario take the same moment.
    const qint64 n = db().insertaId(
        QStringLiteral(
            "INSERT INTO MovimientoEncabezado (Transaccion, FechaProceso, Destino, Usuario, HoraUsuario, "
            "Estado) VALUES (?, ?, 'D1', ?, ?, ?)"),
        {tipo, ahora, login, ahora, estado}, QStringLiteral("NumeroDoc"));
    for (int k = 0; k < lineas.size(); ++k) {
        // Parts 0 to 2 must be present; a missing fourth part gives Valor 0, so "A1/01/5" stores
        // item A1, warehouse 01, quantity 5 and value 0.
        const QStringList p = lineas[k].split(QLatin1Char('/'));
        ej(QStringLiteral(
               "INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad, Valor) "
               "VALUES (?, ?, ?, ?, ?, ?)"),
           {n, k, p[0], p[1], p[2].toDouble(), p.value(3, QStringLiteral("0")).toDouble()});
    }
    return n;
}

void AutorizaBase::Existencia(const QString& item, double cantidad, const QString& bodega) {
    // An AC voucher of type DV from otro; its lines are then marked fully dispatched and its
    // FechaEntrega set a day before now.
    const qint64 n = Vale(QStringLiteral("DV"),
                          {item + QLatin1Char('/') + bodega + QLatin1Char('/') + QString::number(cantidad)},
                          QStringLiteral("otro"), QStringLiteral("AC"));
    ej(QStringLiteral("UPDATE MovimientoDetalle SET CanDespachada = Cantidad WHERE NumeroDoc = ?"), {n});
    ej(QStringLiteral("UPDATE MovimientoEncabezado SET FechaEntrega = ? WHERE NumeroDoc = ?"),
       {QDateTime::currentDateTime().addDays(-1), n});
}

void AutorizaBase::Comprometido(const QString& item, double cantidad, const QString& bodega) {
    // A VS voucher from otro left in state EN, with nothing dispatched.
    Vale(QStringLiteral("VS"),
         {item + QLatin1Char('/') + bodega + QLatin1Char('/') + QString::number(cantidad)},
         QStringLiteral("otro"), QStringLiteral("EN"));
}

QString AutorizaBase::Estado(qint64 n) {
    // Estado is trimmed, so a padded stored value still compares equal to its short code.
    return db()
        .valor(QStringLiteral("SELECT Estado FROM MovimientoEncabezado WHERE NumeroDoc = ?"), {n})
        .toString()
        .trimmed();
}

QStringList AutorizaBase::Lineas(qint64 n) {
    QStringList l;
    Consulta rs = db().consulta(
        QStringLiteral(
            "SELECT IdxId, CodigoItem, Cantidad FROM MovimientoDetalle WHERE NumeroDoc = ? ORDER BY IdxId"),
        {n});
    while (rs.next())
        l << QStringLiteral("%1:%2/%3")
                 .arg(rs.entero(QStringLiteral("IdxId")))
                 .arg(rs.texto(QStringLiteral("CodigoItem")).trimmed())
                 .arg(rs.numero(QStringLiteral("Cantidad")));
    return l;
}

void AutorizaBase::FallaAlLiberar() {
    // PostgreSQL needs a trigger function plus a trigger, SQLite a trigger with WHEN and
    // RAISE(ABORT); both reject any update whose new Estado is EN with "sin liberar".
    if (db().esPostgres()) {
        ej(QStringLiteral(
            "CREATE FUNCTION korva_falla() RETURNS trigger AS $$ BEGIN "
            "IF NEW.Estado = 'EN' THEN RAISE EXCEPTION 'sin liberar'; END IF; RETURN NEW; END $$ "
            "LANGUAGE plpgsql"));
        ej(
            QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON MovimientoEncabezado FOR EACH ROW "
                           "EXECUTE FUNCTION korva_falla()"));
    } else {
        ej(QStringLiteral(
            "CREATE TRIGGER falla BEFORE UPDATE ON MovimientoEncabezado WHEN NEW.Estado = 'EN' "
            "BEGIN SELECT RAISE(ABORT, 'sin liberar'); END"));
    }
}

void AutorizaBase::Limites(const QString& login, double monto, int nivel) {
    // Sets the user's maximum amount and level, which SetUp seeded as 100000 and 0.
    ej(QStringLiteral("UPDATE Usuarios_T SET MontoMaximoSalidas = ?, NivelUsuario = ? WHERE Login = ?"),
       {monto, nivel, login});
}

}  // namespace korva::prueba
