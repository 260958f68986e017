#pragma once
// The delivery of a voucher released to the warehouse: "EN" to "AC" in one
// transaction, by the steps of every posting (EsqueletoPosteo). The
// item-and-warehouse pairs of its lines are locked first, their stock and
// cost read in one statement; its own rule checks the header, the catalogue
// rows and, for an issue or transfer, that what the voucher's lines deliver of
// a pair stays within its stock now; each line gets its delivered quantity,
// serial, stock column 0, the authorised quantity and its value (current
// cost, or the contract price), and the header is stamped only from "EN".
// Any refusal or failure writes nothing: no voucher is left half posted.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

#include "platform/Reloj.h"
#include "stock/ContratoVale.h"
#include "stock/EsqueletoPosteo.h"

namespace korva {

// What the dispatcher typed on one row; `idx` is its line's IdxId.
struct FilaEntrega {
    int idx = 0;
    QString item;  // the row's item; empty: the line is not touched
    double despachada = 0;
    QString serie;
    double cantidad = 0;  // the authorised quantity as loaded
};

class PosteoEntrega : public EsqueletoPosteo {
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
    struct LineaGuardada {
        int idx = 0;
        QString item, bodega;
    };
    [[noreturn]] static void rechaza(Resultado r, const QString& mensaje, int idx = -1);
    void leeLineas() override;
    void regla() override;
    void escribeLineas() override;
    void cambiaEstado() override;

    qint64 numero_ = 0;
    QString login_;
    QMap<int, FilaEntrega> porIdx_;
    QList<LineaGuardada> lineas_;
    std::optional<ContratoVale> contrato_;
    Respuesta respuesta_;
};

}  // namespace korva
