#pragma once
// The merge of one item code (the source) into another (the destination):
// every document line recorded under the source moves to the destination, the
// source's quotations go, and optionally the source becomes a replacing
// equivalent code of the destination. When the destination is no item yet,
// the item itself (catalogue row and warehouse rows) takes the new code.
// No widgets: the window `PasaMov` asks, this class does the work.

#include <QString>

namespace korva {

class PasaMovStore {
  public:
    static constexpr int kLargoCodigo = 12;    // an item code's width
    static constexpr int kEquivalencias = 20;  // equivalent codes an item may hold

    enum class Rechazo {
        Ninguno,
        FuenteNoLocalizada,       // the source is not an item
        DestinoNoValido,          // empty, equal to the source, or too long
        SinPosicionEquivalencia,  // the equivalence is asked and the destination has no free position
    };

    // Whether the code is an item (has a row in ExCatalogo); its description
    // into `descripcion` when it is.
    static bool BuscaItem(const QString& codigo, QString* descripcion = nullptr);

    // Why the equivalence cannot be added: the destination holds them all.
    static QString TextoSinPosicion(const QString& destino);

    // What refuses the merge of `fuente` into `destino` before anything runs.
    static Rechazo Revisa(const QString& fuente, const QString& destino, bool equivalencia);

    // Runs the whole merge in one transaction, all of it or nothing, retried
    // on a deadlock. It first locks the item-and-warehouse rows of both codes
    // as a posting does (item, then warehouse), then the tables it rewrites
    // against writes until it commits: a line another workstation writes under
    // the source is either moved or written after the commit. Failures reach
    // the caller as DbError with nothing changed.
    static void Traslada(const QString& fuente, const QString& destino, bool equivalencia);
};

}  // namespace korva
