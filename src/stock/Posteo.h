#pragma once
// The weighted average cost posting of a stored document: adjustments, entries
// and warehouse transfers differ only in where the lines and the warehouse
// are, which state they leave and how a line's cost follows from S (stock
// before the document), C (current cost), Q and V. It takes the steps of
// every posting (EsqueletoPosteo): the pairs locked, S and C of every pair read
// once in one statement, every line costed from them, the costs written in
// one statement and the header changed only from the one expected state.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Db.h"
#include "platform/Reloj.h"
#include "stock/EsqueletoPosteo.h"

namespace korva {

// The document was not in the state the posting starts from (another
// workstation posted, annulled or changed it): nothing was written.
class EstadoDistinto : public DbError {
  public:
    explicit EstadoDistinto(const QString& esperado);
};

// A posting refused by its own rule before anything was written (an item
// not in the catalogue, a VAT code without its rate, nothing to post): the
// text is what the window shows.
class PosteoRechazado : public DbError {
  public:
    explicit PosteoRechazado(const QString& texto) : DbError(texto) {}
};

class Posteo : public EsqueletoPosteo {
  public:
    // How a line's cost follows from S, C, Q and V.
    enum class Regla {
        Ajuste,    // "C" takes out: |S×C − Q×V| / (S − Q) while S − Q > 0, else 0;
                   // any other type brings in: (S×C + Q×V) / (S + Q) while S + Q > 0, else 0
        Entrada,   // negative S counts as 0; (S×C + Q×V) / (S + Q), 0 when S + Q is 0
        Traslado,  // (S×C + Q×V) / (S + Q) at the destination, 0 when S + Q is 0
        // Lines with Q > 0 only, S as read (a negative S too):
        // (S×C + L + shares) / (S + Q), (L + shares) / Q when S + Q is 0, with
        // L = Q×V×(1 − D/100), times (1 + P/100) when the parameters put VAT
        // in the item cost; the header's freights and other costs are spread
        // over the lines in proportion to L (to Q when the Ls add up to 0)
        // when their sum is above 0.
        Recepcion,
    };

    struct Documento {
        QString encabezado;        // header table
        QString numero;            // header key
        QString lineas;            // line table
        QString numeroLineas;      // header key on the lines
        QString item;              // item column of the lines
        QString bodega;            // warehouse column of the lines; empty: `bodegaEncabezado`
        QString bodegaEncabezado;  // warehouse column of the header (transfers: the destination)
        // Warehouse column of the header whose stock the lines also move but
        // do not cost (transfers: the origin): locked with the others, so a
        // posting there waits for this one.
        QString bodegaSalida;
        QString tipo;   // line type column (adjustments only)
        QString costo;  // column the line's new cost goes to
        Regla regla = Regla::Ajuste;
        QString desde;  // state a posting starts from
        QString hacia = QStringLiteral("AC");
        QString usuarioPosteo;  // header columns stamped with who and when, when named
        QString fechaPosteo;
        QString segunda;  // second key of header and lines, when named (receptions: the invoice)
        QString cantidad = QStringLiteral("Cantidad");  // Q column of the lines
        QString valor = QStringLiteral("Valor");        // V column of the lines
        QString descuento;                              // discount (percent) column of the lines, when named
        QString iva;            // VAT code column of the lines: its rate (Iva) must exist
        bool catalogo = false;  // every line's item must be in the catalogue
        QStringList fletes;     // header columns of the freights spread over the lines
        QString otros;          // header column of the other costs spread over the lines
        QString estadoLineas;   // line state column: costed lines go to `hacia` too
        // A header of the same number that goes to `hacia` with the document
        // whatever it still waits for (the order a reception receives), and
        // its lines the document's lines stand for (`idxOrigen`, a column or
        // an expression over the lines).
        QString origen, lineasOrigen, idxOrigen;
    };
    static Documento Ajustes();
    static Documento Entradas();
    static Documento Traslados();
    static Documento Recepciones();

    static QString MensajeSinItem(const QString& item);
    static QString MensajeSinIva(const QString& codigo);
    static QString MensajeSinLineas();

    struct Linea {
        int idx = 0;
        QString item, bodega, tipo;
        double cantidad = 0, valor = 0;
        double saldo = 0, costoActual = 0;  // S and C as read
        double costo = 0;                   // the new cost written
        // Receptions: discount and VAT rate, L, the shares of freight and of
        // other costs; `posteada` false for a line that is not costed (Q ≤ 0).
        double descuento = 0, porcentaje = 0, valorLinea = 0, flete = 0, otros = 0;
        QString codigoIva;
        bool sinItem = false, sinIva = false;
        bool posteada = true;
    };

    Posteo(Db& db, Documento documento);

    // Posts document `numero`: answers its lines as costed. Throws
    // EstadoDistinto or DbError; then nothing is written. Serialisation
    // failures and deadlocks are tried again.
    QList<Linea> postea(qint64 numero, const QString& login = {}, const QDateTime& ahora = Ahora());
    // The same for a document of two keys (a reception: order and invoice).
    QList<Linea> postea(qint64 numero, const QString& segunda, const QString& login,
                        const QDateTime& ahora = Ahora());

    // Called inside the transaction once every lock is held and S and C are
    // read (tests record the order the postings took their locks in).
    std::function<void(qint64 numero)> trasBloqueo;

    // A line's new cost by the rule; S and C are single-precision figures and
    // their product is formed so.
    static double Costo(Regla regla, const QString& tipo, double s, double c, double q, double v);
    // A received line's cost from S, C, Q, its value L and its shares.
    static double CostoRecepcion(double s, double c, double q, double l, double partes);

  private:
    QString columnaEncabezado(const QString& columna);
    // "numero = ? [AND segunda = ?]", the columns qualified by `alias` when given.
    QString clave(const QString& numero, const QString& alias = {}) const;
    QVariantList valoresClave() const;
    void reglaRecepcion();
    void leeLineas() override;
    QList<QPair<QString, QString>> paresSoloBloqueo() override;
    void regla() override;
    void escribeLineas() override;
    void cambiaEstado() override;

    Documento doc_;
    qint64 numero_ = 0;
    QString segunda_;
    QString login_;
    QList<Linea> lineas_;
};

}  // namespace korva
