#pragma once
// The delivery of a voucher released to the warehouse: "EN" to "AC" in one
// transaction. The item-and-warehouse pairs of its lines are locked first
// (the stock routines' one locking rule), the header is checked, the stock
// of every issue or transfer pair is read again and compared with what the
// voucher's lines deliver of it, the header is stamped only from "EN", and
// each line gets its delivered quantity, serial, stock column 0, the
// authorised quantity and its value (current cost, or the contract price).
// Any refusal or failure writes nothing: no voucher is left half posted.

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

#include "platform/Reloj.h"

namespace korva {

class Db;

// What the dispatcher typed on one row; `idx` is its line's IdxId.
struct FilaEntrega {
    int idx = 0;
    QString item;  // the row's item; empty: the line is not touched
    double despachada = 0;
    QString serie;
    double cantidad = 0;  // the authorised quantity as loaded
};

class PosteoEntrega {
  public:
    explicit PosteoEntrega(Db& db);

    enum class Resultado {
        Posteado,
        NoEncontrado,  // no such voucher
        YaPosteado,    // not "EN" any more: posted, or being posted by another workstation
        SinCatalogo,   // an item is not in the catalogue for its line's warehouse
        SinSaldo,      // an issue or transfer line delivers more than the stock now
    };
    struct Respuesta {
        Resultado resultado = Resultado::Posteado;
        QString mensaje;     // what the window shows; empty when posted
        int idx = -1;        // the row a refusal points at
        QStringList avisos;  // contract lines missing: posted with their old value
    };

    Respuesta postea(qint64 numero, const QList<FilaEntrega>& filas, const QString& login,
                     const QDateTime& ahora = Ahora());

    // Called once the lines are written, before the commit, with the locks
    // held (tests make a failure there, or note the order of the postings).
    std::function<void()> trasLineas;

    static QString MensajeNoEncontrado(qint64 numero);
    static QString MensajeYaPosteado();
    static QString MensajeSinCatalogo(const QString& item);
    static QString MensajeSinSaldo();
    static QString MensajeSinContrato(const QString& item, const QString& contrato);

  private:
    Db& db_;
};

}  // namespace korva
