#pragma once
// What the service requisition and service order windows share beyond the
// document pattern: the right to see every user's documents (the pattern's
// `derechoVerTodos`), whose full access also keeps saving and deleting
// documents past "IN"; without it, a number typed of another user's
// document is not there.

#include <functional>

#include "patterns/VentanaDocumento.h"

namespace korva {

class VentanaServicio : public VentanaDocumento {
    Q_OBJECT
  public:
    using VentanaDocumento::VentanaDocumento;

  protected:
    // Whether the login may still save and delete a document in `estado`.
    bool Editable(const QString& estado) const;
    // Says that the login lacks the right to the action.
    void SinDerecho();
    bool RevisaNumero(const QString& texto) override;
    // "Borrar" of the shown document: the right, the question, then `borra`
    // (the store's delete); a refusal of the database shows `textoError`.
    // True when it was deleted; the window then holds no document.
    bool BorraMostrado(const std::function<void()>& borra, const QString& textoError);
};

}  // namespace korva
