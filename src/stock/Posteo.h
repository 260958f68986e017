#pragma once
// The weighted average cost posting of a stored document: adjustments, entries
// and warehouse transfers differ only in where the lines and the warehouse
// are, which state they leave and how a line's cost follows from S (stock
// before the document), C (current cost), Q and V. One transaction: the
// item-and-warehouse pairs are locked first (PostgreSQL: their Existencias
// rows FOR UPDATE, item then warehouse, an advisory lock for a pair without a
// row; SQLite: the whole database), S and C of every pair are read once in one
// statement, every line is costed from them, the costs are written in one
// statement and the header changes state only from the one expected.

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

#include "platform/Db.h"
#include "platform/Reloj.h"

namespace korva {

// The document was not in the state the posting starts from (another
// workstation posted, annulled or changed it): nothing was written.
class EstadoDistinto : public DbError {
  public:
    explicit EstadoDistinto(const QString& esperado);
};

class Posteo {
  public:
    // How a line's cost follows from S, C, Q and V.
    enum class Regla {
        Ajuste,    // "C" takes out: |S×C − Q×V| / (S − Q) while S − Q > 0, else 0;
                   // any other type brings in: (S×C + Q×V) / (S + Q) while S + Q > 0, else 0
        Entrada,   // negative S counts as 0; (S×C + Q×V) / (S + Q), 0 when S + Q is 0
        Traslado,  // (S×C + Q×V) / (S + Q) at the destination, 0 when S + Q is 0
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
    };
    static Documento Ajustes();
    static Documento Entradas();
    static Documento Traslados();

    struct Linea {
        int idx = 0;
        QString item, bodega, tipo;
        double cantidad = 0, valor = 0;
        double saldo = 0, costoActual = 0;  // S and C as read
        double costo = 0;                   // the new cost written
    };

    Posteo(Db& db, Documento documento);

    // Posts document `numero`: answers its lines as costed. Throws
    // EstadoDistinto or DbError; then nothing is written. Serialisation
    // failures and deadlocks are tried again.
    QList<Linea> postea(qint64 numero, const QString& login = {}, const QDateTime& ahora = Ahora());

    // Called inside the transaction once every lock is held and S and C are
    // read (tests record the order the postings took their locks in).
    std::function<void(qint64 numero)> trasBloqueo;
    // Off only to show what the PostgreSQL row locks prevent.
    bool conBloqueos = true;

    // A line's new cost by the rule; S and C are single-precision figures and
    // their product is formed so.
    static double Costo(Regla regla, const QString& tipo, double s, double c, double q, double v);

  private:
    QList<Linea> leeLineas(qint64 numero);
    void bloquea(QList<QPair<QString, QString>> pares, const QList<Linea>& lineas, qint64 numero);
    void leeSaldos(const QList<QPair<QString, QString>>& pares, const QDateTime& ahora, QList<double>& s,
                   QList<double>& c);
    void escribe(qint64 numero, const QList<Linea>& lineas, const QString& login, const QDateTime& ahora);

    Db& db_;
    Documento doc_;
};

}  // namespace korva
