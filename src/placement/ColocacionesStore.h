#pragma once
// The statements of the placement window: the authorised requisition lines
// and the quotations on file for their items (the comparison tree), the
// filter lists, and the buyer's request for quotation (FormatoPedido, a
// temporary table of the connection, so two buyers printing at once each
// get their own list).

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "platform/Db.h"

namespace korva {

// The texts of the four filter lists; "TODOS" (exactly) is no filter.
struct FiltrosColocacion {
    QString grupo;      // accounting group description
    QString usuario;    // requester login
    QString prioridad;  // its first character, a digit, is the priority (anything
                        // else: 0)
    QString tipo;       // requisition type
};

// One authorised requisition line, in the tree's order.
struct LineaColocacion {
    QString usuario;
    QString descripcion;  // requester's name
    QString destino;
    QString nombreDestino;
    qint64 numero = 0;
    QDateTime fechaProceso;
    QString nacional;
    QString observaciones;
    QString item;  // as read
    QString nombreItem;
    double cantidad = 0;
    QVariant noCot;  // number of quotations of the item (null: none told)
    QString enRQ;
    QString enCO;
    QString observaItem;
};

// One quotation on file for the item of an authorised line, with one of its
// discount bands.
struct CotizacionColocacion {
    qint64 numero = 0;  // the requisition it is shown under
    QString item;       // Cotizaciones.CodigoItem, as read
    QString nit;
    QString noCotizacion;
    QString razonSocial;  // empty when the supplier is not on file
    double valor = 0;
    double descuento = 0;
    QDateTime fechaLimite;
    QDateTime fecha;  // the quotation's own date
};

// A line the buyer marked for the request for quotation.
struct ItemMarcado {
    QString item;
    double cantidad = 0;
    qint64 requisicion = 0;
};

// What an operation on a requisition line came to. Each refusal wrote nothing.
enum class ResultadoColocacion {
    Hecho,
    Oferentes,       // fewer live quotations than the item's activity requires
    SinCotizacion,   // the quotation is no longer on file
    SinRequisicion,  // the requisition is no longer on file
    SinLinea,        // the requisition has no line of the item
    Cambiada,        // another workstation moved the line meanwhile
    SinFilas,        // no row of the order list has its quotation on file
};

// A quotation as a node of the comparison tree shows it.
struct CotizacionNodo {
    QString nit;
    QString numero;
};

// The acceptance of one quotation for a requisition line: the accepted
// quotation and every live quotation shown under the line (the accepted
// one among them), in the tree's order.
struct Aceptacion {
    qint64 requisicion = 0;
    QString item;
    QString nit;
    QString numero;
    QList<CotizacionNodo> vivas;
};

// A line whose quotation was accepted (state "CO"), for the order tree.
struct LineaAceptada {
    QString autorizo;  // login that accepted
    QString proveedor;
    QString razonSocial;
    QString destino;
    QString nombreDestino;
    QString item;
    QString nombreItem;
    double valor = 0;
    QDateTime fechaCotizada;
    QString usuario;  // requester
    qint64 numero = 0;
    int idx = 0;
    double cantidad = 0;
    QString noCotizacion;
};

// The header of a new purchase order, as the third tab holds it.
struct EncabezadoOrden {
    QString proveedor;
    QString destino;
    QDateTime fechaRequerida;
    double valorFlete = 0;
    QString nitTercero;
    double valorFleteTerceros = 0;
    QString cotizacion;
    QDateTime fechaCotizacion;
    QString formaPago;
    double trm = 0;
    QString observaciones;
    QString tipoCompra;
};

// A row of the order list: one accepted requisition line.
struct FilaOrden {
    QString item;
    double cantidad = 0;
    qint64 requisicion = 0;
    QString cotizacion;
};

// What "Procesar" wrote: the order's number (0: none), the notices of the
// rows passed over, or the refusal and the line that caused it.
struct OrdenCreada {
    ResultadoColocacion resultado = ResultadoColocacion::Hecho;
    qint64 numero = 0;
    int lineas = 0;
    QStringList avisos;
    qint64 requisicion = 0;
    QString item;
};

class ColocacionesStore {
  public:
    static inline const QString kTodos = QStringLiteral("TODOS");

    explicit ColocacionesStore(Db& db) : db_(db) {}

    // Lines in state "AU" that pass the filters, by requester, destination,
    // requisition and line.
    QList<LineaColocacion> LineasAutorizadas(const FiltrosColocacion& f) const;
    // The quotations of those lines' items that have a discount band and a
    // VAT code on file; by requisition, item, supplier, quotation and band.
    QList<CotizacionColocacion> CotizacionesDeLineas(const FiltrosColocacion& f) const;

    // The filter lists, in the tables' order.
    QStringList Grupos() const;
    QStringList Logins() const;

    // Fills FormatoPedido afresh: one row per item, its quantities summed,
    // the requisition of the first line met.
    void LlenaFormatoPedido(const QList<ItemMarcado>& marcados) const;

    // "Aceptar Solo esta", in one transaction: the bidder rule (the item's
    // quotations live today against what its activity type requires), then
    // the line from "AU" to "CO" with the supplier, price and quotation,
    // and one RQCotizaciones row per live quotation shown.
    ResultadoColocacion Acepta(const Aceptacion& a, const QString& login, const QDateTime& momento) const;
    // "Anular Item en Cotizacion": the line from "AU" to "AN".
    ResultadoColocacion Anula(qint64 requisicion, const QString& item) const;
    // "Reversar": the line from "CO" back to "AU", its compared quotations
    // deleted.
    ResultadoColocacion Reversa(qint64 requisicion, const QString& item) const;

    // Every accepted line, by accepting login, supplier, destination and item.
    QList<LineaAceptada> LineasAceptadas() const;
    // The accepted line of an item in a requisition as stored now.
    std::optional<LineaAceptada> Aceptada(qint64 requisicion, const QString& item) const;

    // "Procesar": the order header, one line per row whose quotation is on
    // file (its price, VAT code, currency and the band discount of the
    // quantity ordered of the item from this row on), each requisition line
    // from "CO" to "AC" and a requisition whose lines are all "AC" to "AC";
    // all of it or nothing.
    OrdenCreada CreaOrden(const EncabezadoOrden& e, const QList<FilaOrden>& filas, const QString& login,
                          const QDateTime& momento) const;

    // "Cotizar Item": the quotation the quotation window handed back, as
    // its node shows it (the discount of its first band, rounded to a whole
    // number, half to even; 0 without bands); none when it is not on file.
    std::optional<CotizacionColocacion> Cotizacion(const QString& item, const QString& nit,
                                                   const QString& numero) const;
    // The requisition quoted on `fecha` (its `FechaCotizada`); a requisition
    // no longer on file changes nothing.
    void FijaFechaCotizada(qint64 requisicion, const QDateTime& fecha) const;

    // The name of a supplier, and the description of a withholding code;
    // none when not on file.
    std::optional<QString> NombreProveedor(const QString& nit) const;
    std::optional<QString> DescripcionRetefuente(const QString& codigo) const;

  private:
    // The first line of the item in the requisition; none when there is none.
    std::optional<int> lineaDe(qint64 requisicion, const QString& item) const;
    Db& db_;
};

}  // namespace korva
