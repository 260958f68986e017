#pragma once
// The delete of a numbered document of the windows whose "Borrar" removes
// it (no cancellation log): header and lines in one transaction, only while
// the document is stored as it was shown and in one of the states allowed.

#include <QStringList>

#include "patterns/DocumentoStore.h"

namespace korva {

// Throws RegistroCambiado when the document changed since it was shown or
// left `estados` (any state when empty); DbError when the database refuses
// (a row that names it).
void BorraDocumento(DocumentoStore& store, const DocumentoMostrado& mostrado,
                    const QStringList& estados = {});

}  // namespace korva
