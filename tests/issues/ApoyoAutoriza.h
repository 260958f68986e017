#pragma once
// What the authorisation tests share: an authoriser "jefe" over the
// requesters "ana" and "luis", items A1, B2 and C3 in warehouse 01, stock
// made by delivered returns, and vouchers made row by row.

#include <QStringList>

#include "support/BaseDatosPrueba.h"

namespace korva::prueba {

class AutorizaBase : public PruebaBD {
  protected:
    void SetUp() override;
    void TearDown() override;
    void ej(const QString& sql, const QVariantList& v = {});

    // A voucher of `login` with lines "ITEM/BODEGA/CANTIDAD[/VALOR]", in `estado`.
    qint64 Vale(const QString& tipo, const QStringList& lineas, const QString& login = QStringLiteral("ana"),
                const QString& estado = QStringLiteral("IN"));
    // `cantidad` of the item in stock: a return delivered yesterday.
    void Existencia(const QString& item, double cantidad, const QString& bodega = QStringLiteral("01"));
    // `cantidad` committed: an issue voucher of "luis" released to the warehouse.
    void Comprometido(const QString& item, double cantidad, const QString& bodega = QStringLiteral("01"));
    QString Estado(qint64 n);
    // The stored lines, "IdxId:Item/Cantidad" each.
    QStringList Lineas(qint64 n);
    // From now on, writing "EN" into a voucher header fails with "sin liberar".
    void FallaAlLiberar();
    // A user's limits and level.
    void Limites(const QString& login, double monto, int nivel);
};

}  // namespace korva::prueba
