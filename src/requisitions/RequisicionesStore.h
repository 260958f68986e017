#pragma once
// The purchase requisition's store: headers in Requisiciones, lines in
// RequisicionesDetalle. The window owns only what a requester types (header
// fields, and each line's item, quantity, remark with the stock snapshots
// of the moment) and only on lines still "IN": authorisation, placement and
// purchasing own a line's supplier, value and state, which a save never
// writes. Every write is conditional on what was shown; a line that left
// "IN" elsewhere since refuses the whole save (nothing written).

#include <QDate>

#include "patterns/DocumentoStore.h"

namespace korva {

class RequisicionesStore : public DocumentoStore {
  public:
    // Columns of the lines, in the order of DocumentoMostrado::lineas.
    enum ColumnaLinea { kItem, kCantidad, kObservaciones, kExistencia, kDisponibles, kEnRQ, kEnCO, kEstado };
    static constexpr int kUltimaLinea = 100;  // index of the last line the window holds

    explicit RequisicionesStore(Db& db);
    static DefinicionDocumento Definicion();

    // The stored priority of a list entry: the value of its first character, 0 when no digit.
    static int ValorPrioridad(const QString& texto);

    // A new requisition of `login` dated `ahora`'s day, with the list values shown at "Nuevo".
    qint64 Crea(const QString& login, const QDateTime& ahora, const QString& prioridad, const QString& tipo,
                const QString& autorizador);
    // The login's newest requisition when it is "IN" with no stored line.
    std::optional<qint64> EnBlanco(const QString& login) const;

    // Header columns as the window names them ("Prioridad" as the list's
    // text); `lineas` the grid's filled rows in position order (columns as
    // ColumnaLinea; snapshot and state columns are not read: the snapshots
    // are taken here, the state is the stored line's). Refused unless the
    // requisition still holds the shown state (never "AN") and each shown
    // "IN" line is still "IN"; rows of lines not shown "IN" must come back
    // unchanged and are not written.
    void guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                const Lineas& lineas) override;
    // Header and every line to "AN" in one transaction.
    void anula(const DocumentoMostrado& mostrado, const QVariantMap& columnas = {}) override;
    // After an export: header "AU" to "AC" while as shown, lines not "AN" to "AC".
    void MarcaExportada(const DocumentoMostrado& mostrado);

    // Whether the header values and lines read from the window differ from
    // the requisition as shown: the priority by its value, the date by its
    // day, texts without their trailing blanks; of the lines the item, the
    // quantity and the remark.
    static bool Difiere(const DocumentoMostrado& d, const QVariantMap& encabezado, const Lineas& lineas);

    // Whether a shown line is one the window still owns.
    static bool LineaAbierta(const DocumentoMostrado& d, int i);

    // ---- look-ups of the window
    struct Destino {
        QString descripcion;
        QString maquina;  // its machine in the maintenance system
    };
    std::optional<Destino> BuscaDestino(const QString& codigo) const;
    struct Item {
        QString descripcion;
        bool desactivado = false;
    };
    // An item of the catalogue.
    std::optional<Item> BuscaItem(const QString& item) const;
    // Its description in warehouse "01" of the item-and-warehouse view.
    std::optional<QString> DescripcionAlmacen(const QString& item) const;
    // Builds the print's work table for one requisition.
    void PreparaImpresion(qint64 numero);

    // Stock figures and texts of an item as the lines show and store them.
    struct Figuras {
        double existencia = 0;
        double disponibles = 0;
        QString enRQ;
        QString enCO;
    };
    static Figuras FigurasItem(const QString& item, qint64 numero);
};

}  // namespace korva
