#pragma once
// The statements of the service requisition window: a requisition is a
// document without lines in `RqOs`, numbered by the engine. A requisition
// past "IN" stays editable to a profile with the full right (the window
// asks it), so the save writes into any state, but only while the
// requisition is stored as it was shown. Deleting is refused by the engine
// while a service order or a quotation names the requisition.

#include <QList>
#include <QPair>
#include <QString>

#include "patterns/DocumentoStore.h"

namespace korva {

class ReqOsStore : public DocumentoStore {
  public:
    explicit ReqOsStore(Db& db);

    // The activity types: code and description, by code.
    QList<QPair<QString, QString>> TiposActividad() const;

    // Writes the fields into the shown requisition, keeping its state.
    void guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                const Lineas& lineas) override;
    // "IN" to "AU" with the authoriser and the moment.
    void autoriza(const DocumentoMostrado& mostrado, const QString& login, const QDateTime& ahora) override;
    // Deletes the shown requisition while it is stored as shown
    // (RegistroCambiado otherwise; DbError when something names it).
    void borra(const DocumentoMostrado& mostrado);
    // The work table IMPRQOS with the requisition, its creator's, authoriser's
    // and destination's names (each empty when it has no row).
    void CreaImpresion(qint64 numero);
};

}  // namespace korva
