#pragma once
// The purchase order's store: headers in Compras, lines in ComprasDetalle.
// Placement creates the orders; here a buyer corrects the header and the
// lines of an order not fully received. Receptions find an order's lines by
// position (IdxId) and read the columns the window does not show, so a save
// writes the grid's columns by position and moves every other column with
// its line; a line received (a reception line at its position, or a state
// other than "IN") never moves nor changes its item, and a save made while
// a reception changed the order since it was shown writes nothing.

#include <QMap>
#include <QSet>
#include <optional>

#include "patterns/AccionAutorizacion.h"
#include "patterns/DocumentoStore.h"

namespace korva {

class ComprasStore : public DocumentoStore {
  public:
    // Columns of the lines, in the order of DocumentoMostrado::lineas. The
    // grid shows the first six (the unit value as `kValor`, whatever the
    // purchase kind) and keeps `kIdx`, the stored position a row came from.
    enum ColumnaLinea {
        kItem,
        kRequisicion,
        kCantidad,
        kDescuento,
        kIva,
        kValor,
        kValorSegunda,
        kRecibida,
        kExistenciaPrevia,
        kComponente,
        kCostoGasto,
        kEstado,
        kIdx
    };
    static constexpr int kUltimaLinea = 100;  // index of the last line the window holds

    explicit ComprasStore(Db& db);
    static DefinicionDocumento Definicion();

    // The state an order shows, from the ordered quantity O of its lines and
    // the quantity R received on its reception lines (each counted once):
    // nothing pending (O - R <= 0, an order without lines too) is
    // "Actualizado"; pending with something received "Parcial"; pending with
    // nothing received "Ingresada"; an annulled order "Anulada" whatever its
    // quantities, and never saved. "Borrar" only for an order still "IN"
    // with nothing received.
    enum class Situacion { Ingresada, Parcial, Actualizado, Anulada };
    struct EstadoOrden {
        Situacion situacion = Situacion::Actualizado;
        QString texto;          // the panel "Estado"
        bool imprimir = false;  // "Imprimir"
        bool borrar = false;    // "Borrar"
        bool grabar = false;    // "Grabar"
        bool cancelar = false;  // "Cancelar O.C." shown
    };
    static EstadoOrden Evalua(double pedida, double recibida, const QString& estado);
    static EstadoOrden EstadoDe(const DocumentoMostrado& d);

    // What the receptions held of the shown order: the quantity received
    // per line position (a position with a reception line, even of 0), and
    // the total.
    static QMap<int, double> RecibidoPorPosicion(const DocumentoMostrado& d);
    static double TotalRecibido(const DocumentoMostrado& d);
    // Whether shown line i is received: a reception line at its position,
    // or a state other than "IN". Such a line keeps its place and item.
    static bool LineaRecibida(const DocumentoMostrado& d, int i);
    // Whether the order has lines beyond the grid's last row (a save of the
    // grid would delete them).
    static bool MasLineasQueGrilla(const DocumentoMostrado& d);

    // Header columns as the window names them ("Compranacional" decides the
    // unit value's column); `lineas` the grid's filled rows in position
    // order (columns as ColumnaLinea; only the shown ones and `kIdx` are
    // read). One transaction, refused unless the order, its lines and its
    // receptions are as shown; a received line out of its place refuses it
    // with "La linea ya no esta pendiente, Verifique".
    void guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                const Lineas& lineas) override;

    // The annulment of an order nothing arrived on (state "IN", nothing
    // received): header and every stored line "AN", and each requisition
    // line the order's lines cover (the first row of that requisition and
    // item) with its requisition back to "AU", so that placement takes them
    // up again; one transaction, refused unless the order and its receptions
    // are as shown. The requisitions not found are left in
    // `RequisicionesNoLocalizadas` (the rest is done).
    void anula(const DocumentoMostrado& mostrado, const QVariantMap& columnas = {}) override;
    const QList<qint64>& RequisicionesNoLocalizadas() const { return noLocalizadas_; }

    // What the receptions at line i's position hold, and whether its ordered
    // quantity differs from it (the rest an item cancellation would cancel).
    static double RecibidoLinea(const DocumentoMostrado& d, int i);
    static bool LineaPendiente(const DocumentoMostrado& d, int i);
    // The remark the cancellation leaves on the requisition line.
    static QString TextoCancelacion(qint64 orden, double recibidas);
    // The cancellation of shown line i's pending rest: its ordered quantity
    // becomes what was received, and the first requisition line of its
    // requisition and item gets the remark; one transaction, refused unless
    // the order and its receptions are as shown. False when there is no such
    // requisition line (the order line is changed all the same).
    bool CancelaPendiente(const DocumentoMostrado& mostrado, int i);

    // ---- the authorisation tree's decisions on order `numero`: only while
    // it is "IN" and not yet decided (else Cambiado, nothing written), and
    // its total summed again within `tope` (else SobreTope). An approval sets
    // `Autorizado` 1 with the stamps; a rejection also sets "AN", its lines
    // and requisitions untouched. One transaction each.
    Desenlace AutorizaArbol(qint64 numero, const QString& login, double tope, const QDateTime& ahora);
    Desenlace RechazaArbol(qint64 numero, const QString& login, double tope, const QDateTime& ahora);
    bool PendienteArbol(qint64 numero) const;
    // The order's total: over its lines, quantity x value x (1 - discount /
    // 100) x (1 + VAT rate / 100).
    double ValorOrden(qint64 numero) const;
    // Whether the stored order is national (an empty flag is an import).
    bool Nacional(qint64 numero) const;

    // ---- look-ups of the window
    struct Item {
        QString descripcion;
        bool desactivado = false;
    };
    std::optional<Item> BuscaItem(const QString& item) const;
    std::optional<QString> BuscaIva(const QString& codigo) const;

  protected:
    void completaMostrado(DocumentoMostrado& d) const override;

  private:
    QMap<int, double> recibidas(qint64 numero) const;
    // Inside a transaction: the header locked, header, lines and receptions as shown.
    void bloqueaOrden(const DocumentoMostrado& mostrado) const;
    Desenlace decideArbol(qint64 numero, bool aprueba, const QString& login, double tope,
                          const QDateTime& ahora);

    QList<qint64> noLocalizadas_;
};

}  // namespace korva
