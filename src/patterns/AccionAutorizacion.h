#pragma once
// What an authorisation tree hands its store and gets back: the document of
// a node, the action, what the action made of it, and a failed write. Widget
// free, so the stores that decide documents need no window header.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include "platform/Db.h"

namespace korva {

// A failed write of an action: the member's numbered text ("-4 Se produjo un
// error al intentar Actualizar Detalle, Vale ==>"), what it names (a document
// number, an item code) and the engine's reason. Nothing of the action stays
// written. `detieneTodas`: an approval of all a requester's documents stops
// here too (otherwise it goes on with the next document).
class FallaAutorizacion : public DbError {
  public:
    FallaAutorizacion(QString numerado, QString referencia, const DbError& causa, bool detieneTodas = true);
    QString numerado;
    QString referencia;
    bool detieneTodas;
    // The text shown: numbered text, reference, a line break, the reason.
    QString mensaje() const;
};

// The document of a node as the tree showed it.
struct DocumentoNodo {
    qint64 numero = 0;      // read back from the node's text (or its data, with `columnaNumero`)
    QString referencia{};   // the member's `columnaReferencia` as read: named beside the number
    QString tipo = {};      // read back from the node's key
    QString solicitante{};  // login of its requester's node
    QVariant valor = {};    // its value as read (Null: none)
    QVariantList huella{};  // the member's `columnasHuella` as read: what the actions compare
};

// What an action made of a document; the node goes in every case.
enum class Desenlace {
    Hecho,      // written
    Cambiado,   // no longer pending as shown (changed, approved or annulled elsewhere): untouched
    SobreTope,  // its value, summed again, lies above the user's ceiling: refused
    Avisado,    // the member has told the user why already
};

// ApruebaGrupo / AnulaGrupo: every document under the clicked one's parent
// node, decided in one call of the member (one confirmation and one
// cancellation log for the rejection).
// Propia: the member's own action on the clicked document (`AccionPropia`).
enum class AccionArbol { Ninguna, ApruebaUna, ApruebaTodas, Anula, ApruebaGrupo, AnulaGrupo, Propia };

}  // namespace korva
