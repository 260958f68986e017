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

class Posteo : public EsqueletoPosteo {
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

    // A line's new cost by the rule; S and C are single-precision figures and
    // their product is formed so.
    static double Costo(Regla regla, const QString& tipo, double s, double c, double q, double v);

  private:
    QString columnaEncabezado(const QString& columna);
    void leeLineas() override;
    QList<QPair<QString, QString>> paresSoloBloqueo() override;
    void regla() override;
    void escribeLineas() override;
    void cambiaEstado() override;

    Documento doc_;
    qint64 numero_ = 0;
    QString login_;
    QList<Linea> lineas_;
};

}  // namespace korva
