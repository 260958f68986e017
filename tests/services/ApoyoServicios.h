#pragma once
// What the service tests share: the superior "jefe" over the requesters
// "ana" and "luis" (and "otro", whom nobody authorises), a profile that may
// only open the requisition window, supervisors, destinations, activity
// types, and requisitions written row by row.

#include <QDateTime>
#include <QString>

#include "support/BaseDatosPrueba.h"

namespace korva::prueba {

class ServiciosBase : public PruebaBD {
  protected:
    void SetUp() override;
    void TearDown() override;
    void ej(const QString& sql, const QVariantList& v = {});

    // A requisition of `login` in `estado`; `numero` 0: the engine gives it.
    qint64 Requisicion(const QString& login = QStringLiteral("ana"),
                       const QString& estado = QStringLiteral("IN"),
                       const QString& destino = QStringLiteral("CC01"),
                       const QString& referencia = QStringLiteral("REPARAR MOTOR"), qint64 numero = 0);
    // A stored column of a requisition.
    QVariant Columna(qint64 numero, const QString& columna);
    QString Estado(qint64 numero) { return Columna(numero, QStringLiteral("Estado")).toString().trimmed(); }

    // A moment of the requisitions written: their Fecha.
    const QDateTime kFecha = QDateTime(QDate(2026, 12, 5), QTime(9, 30));
};

}  // namespace korva::prueba
