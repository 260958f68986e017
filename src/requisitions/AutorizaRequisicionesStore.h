#pragma once
// The statements of the requisition authorisation tree: the lines waiting
// for an authoriser (view CREQUISICIONES2), the quotations held for their
// items, and the decisions. A decision writes, in one transaction, each
// line still "IN" as the tree showed it; then the header follows its lines
// ("AN" only when every line is annulled, "AU" when any line is authorised
// or gone on to purchasing, else "IN") and records who decided last.

#include <QDateTime>
#include <QList>
#include <QString>

#include "platform/Db.h"

namespace korva {

class AutorizaRequisicionesStore {
  public:
    explicit AutorizaRequisicionesStore(Db& db) : db_(db) {}

    // The authoriser filter's text that filters nothing (compared exactly).
    static inline const QString kTodos = QStringLiteral("TODOS");

    // The lines waiting for `login`, of requisitions naming `autorizador`
    // (any with kTodos), by requester, destination, number and line.
    Consulta Pendientes(const QString& login, const QString& autorizador);
    // The quotations of the items of those lines, with the supplier's name
    // (none when he has no row) and the VAT description (a quotation whose
    // VAT code has no row is left out); a supplier's newest quotation of an
    // item comes first. `ItemLinea` is the line's own item code.
    Consulta Cotizaciones(const QString& login, const QString& autorizador);

    // A line as the tree showed it.
    struct Linea {
        qint64 numero = 0;
        int idx = 0;
        QString item;
        double cantidad = 0;
    };
    enum class Resultado {
        Decidida,
        Cambiada,     // no longer "IN" as shown: left alone
        NoEncontrada  // the requisition holds no line of that item any more
    };
    struct Decision {
        bool encabezado = false;  // the header was found
        QList<Resultado> lineas;  // one per line asked, in order
    };
    // Sets `estado` ("AU" or "AN") on the shown lines of requisition
    // `numero`, then the header's state by its lines, `Autorizo` and
    // `FechaAutorizo` (when any line was written). One transaction.
    Decision Decide(qint64 numero, const QList<Linea>& lineas, const QString& estado, const QString& login,
                    const QDateTime& ahora);
    // Whether the line is still "IN" as shown.
    bool Pendiente(const Linea& l);

    // The header's state for the counts of its lines.
    static QString EstadoPorLineas(int total, int anuladas, int adelante);

  private:
    Resultado decideLinea(const Linea& l, const QString& estado);

    Db& db_;
};

}  // namespace korva
