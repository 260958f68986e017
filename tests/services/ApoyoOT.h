#pragma once
// Service orders written row by row for the tree and report tests, with the
// suppliers, concepts and cities they name.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "ApoyoServicios.h"
#include "platform/Db.h"

namespace korva::prueba {

struct FilaOT {
    qint64 numero;
    QString usuario = QStringLiteral("ana");
    QString estado = QStringLiteral("IN");
    QVariant valor = 1000.0;
    QString proveedor = QStringLiteral("900100200");
    QDateTime fecha = QDateTime(QDate(2026, 12, 5), QTime(0, 0));
    QString referencia = QStringLiteral("REPARACION BOMBA");
    QString destino = QStringLiteral("CC01");
    QString concepto = QStringLiteral("MANT");
    QString interventor = QStringLiteral("sup");
    QString tipo = QStringLiteral("NORMAL");
};

inline void EscribeOT(Db& db, const FilaOT& o) {
    db.ejecuta(QStringLiteral("INSERT INTO OT (NumeroDoc, Proveedor, FechaProceso, Valor, Trm, Interventor, "
                              "CentroCosto, Concepto, Tipoot, Referencia, Descripcion, DocumentoDos, Estado, "
                              "Usuario, HoraUsuario) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {o.numero, o.proveedor, o.fecha, o.valor, o.interventor, o.destino, o.concepto, o.tipo,
                o.referencia, QStringLiteral("OBJETO ") + o.referencia, QStringLiteral("F-%1").arg(o.numero),
                o.estado, o.usuario, o.fecha});
}

// Two suppliers (one with a seven-character Nit and a city), two concepts
// (one with its VAT rate), a city and the supervisor "sup" as a user.
inline void TablasOT(Db& db) {
    db.ejecuta(QStringLiteral("INSERT INTO Ciudades (Codigo, Descripcion) VALUES ('001', 'BOGOTA')"));
    db.ejecuta(QStringLiteral(
        "INSERT INTO Proveedores_T (Nit, Razonsocial, Direccion, Ciudad, Telefono1, Telefono2) VALUES "
        "('900100200', 'TALLERES UNIDOS', 'CALLE 1', '001', '555', '300'), "
        "('8001234', 'SERVICIOS CORTOS', 'CALLE 2', NULL, '556', NULL)"));
    db.ejecuta(QStringLiteral(
        "INSERT INTO PagosCuentas (Codigo, Descripcion) VALUES ('MANT', 'MANTENIMIENTO'), ('ASEO', 'ASEO')"));
    db.ejecuta(QStringLiteral("INSERT INTO Iva_Pagos (Codigo, Porcentaje) VALUES ('MANT', 19)"));
    db.ejecuta(QStringLiteral(
        "INSERT INTO Usuarios_T (Login, Descripcion, Perfil, Cargo) VALUES ('sup', 'SUPERVISOR TALLER', "
        "'ADMIN', 'JEFE TALLER')"));
}

}  // namespace korva::prueba
