#pragma once
// The statements of the service order window: an order (`OT`) is a document
// without lines, numbered by the engine, placed against one authorised
// service requisition (`RqOs`) at the value of one supplier's live quotation
// (`CotizacionesOS`). A save writes the order, ties the requisition to it
// (and frees the one it gave up) and records the quotations compared
// (`RQCotizacionesOS`), all in one transaction; a requisition is held by one
// order at most, whatever other workstations save meanwhile.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "patterns/DocumentoStore.h"

namespace korva {

// A service requisition as the order window offers and copies it.
struct RequisicionOS {
    qint64 numero = 0;
    QString estado;
    qint64 noOS = 0;
    QString referencia;
    QString destino;
    QString descripcion;
    QString solicitante;
};

// A quotation of a requisition still valid now (its `FechaLimite` not before
// the database's present moment), with the least number of bidders the
// requisition's activity asks for.
struct CotizacionViva {
    QString nit;
    QString noCotizacion;
    QString razonSocial;
    int numeroOferentes = 0;
};

// A row of the order list.
struct FilaOrdenServicio {
    qint64 numero = 0;
    QDateTime fecha;
    QDateTime fechaCierre;
    double valor = 0;
    QString referencia;
    QString destino;
    QString usuario;
};

// The choices of the order list.
enum class OpcionOrdenes { Todas, Abiertas, Cerradas, Autorizadas };

class OrdenesTrabajoStore : public DocumentoStore {
  public:
    explicit OrdenesTrabajoStore(Db& db);

    // Refusals of a save that the transaction itself finds.
    static const QString kRequisicionTomada;
    static const QString kSinProveedor;

    // The requisitions an order may take: for an entered order every
    // authorised one and those it holds; otherwise only those it holds
    // (nothing when `veTodas` is false).
    QList<RequisicionOS> Requisiciones(qint64 orden, bool entrada, bool veTodas) const;
    std::optional<RequisicionOS> Requisicion(qint64 numero) const;
    // The live quotations of a requisition, by supplier and quotation
    // number. A supplier missing from the suppliers' table, or a requisition
    // whose activity has no row, gives none.
    QList<CotizacionViva> CotizacionesVivas(qint64 requisicion) const;
    // The value a quotation proposes: the quoted value less the discount of
    // its first detail row (no discount when Null). Nothing without a detail
    // row or a quoted value.
    std::optional<double> ValorCotizacion(qint64 requisicion, const QString& nit,
                                          const QString& noCotizacion) const;
    // A supplier's name; nothing when the suppliers lack it.
    std::optional<QString> NombreProveedor(const QString& nit) const;
    // The 100 newest orders of an option under the visibility filter.
    QList<FilaOrdenServicio> ListaOrdenes(OpcionOrdenes opcion, const Filtro& visibles) const;

    // The save of the shown order (`GrabaOrden`): its columns, "AC" or "AN"
    // when `encabezado` names a state (only from "AU"); the requisition of
    // `norq` to "AC" with the order's number, refused when another order
    // holds it; the requisition the order gave up back to "AU"; the
    // requisition's `RQCotizacionesOS` rows made again from its live
    // quotations, the chosen one (`Proveedor`, and `NoCotizacion` when the
    // map carries one) marked. One transaction.
    void guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                const Lineas& lineas) override;
    void GrabaOrden(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                    const QString& noCotizacion, const QString& login, const QDateTime& ahora);
    // "IN" to "AU" with the authoriser and the moment; no ceiling applies.
    void autoriza(const DocumentoMostrado& mostrado, const QString& login, const QDateTime& ahora) override;
    // Deletes the shown order, frees its requisition ("AU", `NoOS` 0) and
    // deletes that requisition's quotation rows, in one transaction.
    void borra(const DocumentoMostrado& mostrado);
    // The work table IMPOT with the order, from the stored statement given.
    void CreaImpresion(qint64 numero, const QString& seleccion);

    // The quotation number of the next save (the chosen entry's); empty: by supplier only.
    void FijaCotizacionEscogida(const QString& noCotizacion) { noCotizacion_ = noCotizacion; }

  private:
    QString noCotizacion_;
};

}  // namespace korva
