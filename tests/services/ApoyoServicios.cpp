/*
 * Shared fixture for the service tests. SetUp, after the base database is ready, writes users and
 * their profiles, the authorisation hierarchy, supervisors, destinations and activity types.
 * TearDown unloads every window before the base TearDown runs. Requisicion writes one RqOs row,
 * either with a given number or with one the engine assigns, and returns that number. Columna
 * reads back any column of a requisition. All writes go through ej.
 */
#include "ApoyoServicios.h"

#include "comun/Ventanas.h"

namespace korva::prueba {

void ServiciosBase::SetUp() {
    PruebaBD::SetUp();
    if (HasFatalFailure()) return;
    // A profile with the window alone: no right to see every requisition,
    // none to authorise from the window.
    ej(QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('SOLO', 'SOLO ROS')"));
    // The SOLO profile has one Acceso row, for the program 'ReqOs'.
    ej(QStringLiteral(
        "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('SOLO', 0, 'ReqOs', 1, 1)"));
    // luis gets SOLO and the others get ADMIN. Descriptions are "USUARIO " plus the upper-cased
    // login, e.g. "USUARIO ANA", which is the text the trees show for user nodes.
    for (const char* u : {"jefe", "ana", "luis", "otro"})
        ej(QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES (?, ?, ?)"),
           {QString::fromLatin1(u), QStringLiteral("USUARIO ") + QString::fromLatin1(u).toUpper(),
            QString::fromLatin1(u) == QLatin1String("luis") ? QStringLiteral("SOLO")
                                                            : QStringLiteral("ADMIN")});
    // IdxId takes 0 for ana and 1 for luis, so the two jefe rows differ. Tests that add a
    // duplicate jefe/ana pair use 2. otro has no row, so nobody authorises otro.
    int i = 0;
    for (const char* u : {"ana", "luis"})
        ej(QStringLiteral("INSERT INTO UsuariosJerarquia (Usuarios, IdxId, Autoriza) VALUES ('jefe', ?, ?)"),
           {i++, QString::fromLatin1(u)});
    ej(
        QStringLiteral("INSERT INTO Interventores (Login, Descripcion) VALUES ('sup', 'SUPERVISOR TALLER'), "
                       "('ana', 'ANA INTERVENTORA')"));
    ej(QStringLiteral(
        "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('CC01', 'TALLER', 'CC'), "
        "('CC02', 'PLANTA', 'CC')"));
    ej(
        QStringLiteral("INSERT INTO TipoActividad (TipoActividad, Descripcion, NumeroOferentes) VALUES "
                       "('ELEC', 'ELECTRICIDAD', 2), ('MEC', 'MECANICA', 1)"));
}

void ServiciosBase::TearDown() {
    Ventanas::descargaTodas();
    PruebaBD::TearDown();
}

void ServiciosBase::ej(const QString& sql, const QVariantList& v) { db().ejecuta(sql, v); }

// Eight columns are written in the order of the list. When numero > 0, it is prepended as
// NumeroDoc for nine placeholders and returned as given, e.g. 55 gives 55. Otherwise insertaId
// returns the number the engine assigned.
qint64 ServiciosBase::Requisicion(const QString& login, const QString& estado, const QString& destino,
                                  const QString& referencia, qint64 numero) {
    const QString columnas = QStringLiteral(
        "Fecha, Usuario, Estado, Destino, Referencia, Descripcion, "
        "Solicitante, TipoActividad");
    QVariantList v{kFecha,
                   login,
                   estado,
                   destino,
                   referencia,
                   QStringLiteral("DETALLE ") + referencia,
                   QStringLiteral("sup"),
                   QStringLiteral("MEC")};
    if (numero > 0) {
        ej(QStringLiteral("INSERT INTO RqOs (NumeroDoc, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
               .arg(columnas),
           QVariantList{numero} + v);
        return numero;
    }
    return db().insertaId(
        QStringLiteral("INSERT INTO RqOs (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)").arg(columnas), v,
        QStringLiteral("NumeroDoc"));
}

// The column name is spliced into the SQL text; only the number is bound.
QVariant ServiciosBase::Columna(qint64 numero, const QString& columna) {
    return db().valor(QStringLiteral("SELECT %1 FROM RqOs WHERE NumeroDoc = ?").arg(columna), {numero});
}

}  // namespace korva::prueba
