#pragma once
// The store of a purchase order's receptions: one header in Recepciones per
// order and supplier invoice, its lines in RecepcionesDetalle (numbered 0, 1,
// 2 ... by IdxId, each remembering in IdxIdCompra the order line it stands
// for). The window's navigation walks the orders (Compras); a reception is
// reached by the order and the invoice. A save writes the reception, its
// lines, the order and the order lines its rows stand for in one
// transaction, after checking again what the window checks as its boxes are
// left and that no order line receives more than it orders; a deletion
// takes the reception with its lines and gives the order and its lines back
// the state their remaining receptions give.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "patterns/DocumentoStore.h"
#include "patterns/RegistroTabla.h"
#include "stock/Posteo.h"

namespace korva {

namespace textos {
inline const QString kOrdenNoExiste = QStringLiteral("No se localizo la Orden de Compra, Verifique");
inline const QString kOrdenNoAutorizada = QStringLiteral("La Orden de Compra no esta Autorizada, Verifique");
inline const QString kOrdenAnulada = QStringLiteral("La Orden de Compra esta Anulada, Verifique");
inline const QString kSinImportacion = QStringLiteral("No se localizo la IMPORTACION, Verifique");
inline const QString kImportacionAbierta =
    QStringLiteral("No se puede RECEPCIONAR, la Orden de Importacion esta abierta, Verifique");
inline const QString kFacturaEnBlanco = QStringLiteral("Se se permite en blancos");
inline const QString kBodegaNoAutorizadaRecepcion =
    QStringLiteral("Usuario no Autorizado para la Bodega, Por Favor Verifique");
inline const QString kRecibidaMayor =
    QStringLiteral("La Cantidad Recibida no puede ser mayor que la pedida, Verifique");
// Goods given back to a supplier are a return of their own, never a reception below zero.
inline const QString kRecibidaNegativa =
    QStringLiteral("La Cantidad Recibida no puede ser negativa, Verifique");
inline const QString kSinTrm = QStringLiteral("No hay TRM para este dia, Verifique");
}  // namespace textos

// The arrival notice of one requester: his login and what he is told.
struct AvisoLlegada {
    QString usuario;
    QString asunto;
    QString texto;
};

// Why a reception cannot go on, and where the window says it.
struct RechazoRecepcion {
    // Cantidad: an order line would receive more than it orders.
    enum class Donde { Orden, Item, Bodega, Cantidad };
    QString texto;
    Donde donde = Donde::Orden;
    int fila = -1;         // grid row of a line's refusal
    QList<int> filas = {};  // of a quantity's refusal: every row refused for it, `fila` the first
    int lineaOrden = -1;   // the order line (IdxId) of a quantity's refusal; -1: a row typed by hand
    bool mensaje = false;  // a message box (the unauthorised order) rather than a hint
    bool foco = true;      // the focus goes back to the box
    bool detiene = true;   // a save is refused for it (a missing import row is only said)
};

// A refusal found again inside a save's transaction: nothing was written.
class RecepcionRechazada : public DbError {
  public:
    explicit RecepcionRechazada(RechazoRecepcion r) : DbError(r.texto), rechazo(std::move(r)) {}
    RechazoRecepcion rechazo;
};

// One grid row as the window shows it.
struct FilaRecepcion {
    QString item;
    QString bodega;
    double pedida = 0;
    double recibido = 0;  // "Recibido": other invoices (new), every invoice (stored)
    double este = 0;      // "Este Pedido"
    bool abierta = true;  // "Este Pedido" takes typing
    // Values the row carries unseen, by line column (and "Cargada": what this
    // invoice held for the line when it was shown).
    QVariantMap ocultos;
};

class RecepcionStore : public DocumentoStore {
  public:
    explicit RecepcionStore(Db& db);
    static DefinicionDocumento Definicion();

    // The line columns, in the order of the store's lines.
    enum Columna {
        kItem = 0,
        kBodega,
        kPedida,
        kRecibida,
        kExistenciaPrevia,
        kEstado,
        kRequisicion,
        kDescuentos,
        kCodigoIva,
        kValor,
        kComponente,
        kCostoGasto,
        kIdxIdCompra
    };
    static const QString kCargada;  // hidden value: the quantity loaded with a stored line
    // What an order line of `pedida` may still receive once `recibido` of it
    // is received: a line received past its order (lowered after the
    // delivery) takes nothing more, and gives nothing back either.
    static double Pendiente(double pedida, double recibido);

    // The order row shown after a navigation key (no second key, no lines).
    std::optional<DocumentoMostrado> leeNavegado(qint64 numero) const override;
    // The newest reception in key order; nothing on an empty table.
    std::optional<DocumentoMostrado> ultima() const;

    // The checks of an order number as its box is left: the first refusal.
    std::optional<RechazoRecepcion> revisaOrden(qint64 orden) const;
    // The order's supplier (Nit), empty when there is no such order.
    QString proveedorOrden(qint64 orden) const;
    // The grid of a new reception: the order's lines with what the order's
    // other invoices received of each (by requisition and item).
    QList<FilaRecepcion> filasOrden(qint64 orden, const QString& factura) const;
    // The grid of a stored reception: its lines with what every invoice of
    // the order received of each.
    QList<FilaRecepcion> filasRecepcion(qint64 orden, const QString& factura) const;
    // The checks of a save, on the stored rows (the first refusal): the
    // order, then each line's item and warehouse for `login`.
    std::optional<RechazoRecepcion> revisaGrabar(qint64 orden, const Lineas& lineas,
                                                 const QString& login) const;

    // A new reception (`mostrado` without header row) or a stored one still
    // as shown: header, lines, the order and its lines to "RE".
    void guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                const Lineas& lineas) override;
    // The refusal of the last save, when it was refused for one.
    const std::optional<RechazoRecepcion>& ultimoRechazo() const { return rechazo_; }
    void olvidaRechazo() { rechazo_.reset(); }
    // What the order's invoices other than `factura` hold now of each order
    // line (by its IdxId); rows typed by hand stand for none.
    QMap<int, double> recibidoOtras(qint64 orden, const QString& factura) const;
    // Deletes the reception shown with its lines; order and order lines then
    // take the state of their remaining receptions.
    void borra(const DocumentoMostrado& mostrado);

    // Posts the reception shown ("RE" to "AC" with its order) at weighted
    // average cost, only while it is stored as shown. Throws EstadoDistinto,
    // PosteoRechazado (nothing to post, an item or VAT rate missing),
    // RegistroCambiado or DbError: then nothing is written.
    QList<Posteo::Linea> Postea(const DocumentoMostrado& mostrado, const QString& login,
                                const QDateTime& ahora);

    // The print's work tables of order `orden` and invoice `factura`:
    // CONRECEP2 (what every invoice of the order received of each item and
    // requisition) and IMP_ORDENCOMPRA (the stored query "Recepcion", this
    // reception's lines). Throws DbError with the reason.
    void CreaTablasImpresion(qint64 orden, const QString& factura);
    // The arrival notices of the lines in IMP_ORDENCOMPRA: one per requester,
    // in login order, each listing his lines.
    QList<AvisoLlegada> AvisosLlegada() const;

    // Whether the parameters ask for the day's exchange rate, and whether the
    // day has one.
    bool pideTrm() const;
    bool hayTrm(const QDate& dia) const;

  private:
    void guardaEnTransaccion(const DocumentoMostrado& mostrado, const QVariantList& clave,
                             const QVariantMap& encabezado, const Lineas& lineas);
    // Inside the save's transaction, after the order's lock: the rows that
    // receive below zero; else the rows of the order lines that this
    // invoice's `lineas` would raise past what they may still receive once
    // every other invoice of the order is counted (`Pendiente`, as the
    // window's field check has it); the rows typed by
    // hand (and any row that names no line of the order: a line stored
    // before lines recorded their order line, past the order's lines)
    // that receive more than their own "Pedido", or more of an item of
    // the order than the item's lines leave; and the rows of the order
    // lines whose item, with the rows typed by hand of it, would go past
    // what the order asks of that item. One refusal naming every row.
    std::optional<RechazoRecepcion> revisaCantidades(qint64 orden, const QString& factura,
                                                     const Lineas& lineas) const;
    QString estadoSegunRecepciones(qint64 orden, std::optional<int> idxCompra) const;

    std::optional<RechazoRecepcion> rechazo_;
    RegistroTabla cabeza_;
    RegistroTabla compras_;
    LineasTabla lineas_;
};

}  // namespace korva
