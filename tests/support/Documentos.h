#pragma once
// The data a stock test stands on: warehouses, items and their stock rows,
// the users who operate them and their rights, and posted and pending
// documents written straight into the tables with explicit numbers, as the
// posting windows leave them.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/Db.h"

namespace korva::prueba {

// A moment written "yyyy-MM-dd HH:mm:ss".
inline QDateTime F(const char* texto) {
    return QDateTime::fromString(QString::fromLatin1(texto), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The stock rule written plainly: every line joined to its header, the whole
// history summed (no copies on the lines, no monthly balances).
double SaldoPorJoin(Db& db, const QString& item, const QString& bodega, const QDateTime& f);

// The cost rule written plainly: every costed line of the whole history
// joined to its header and sorted, the first one taken; Null when none.
QVariant CostoPorJoin(Db& db, const QString& item, const QString& bodega, const QDateTime& f);

// Whether a costed line (posted, quantity above 0) of the item and warehouse
// is dated from `desde` to `hasta`, both included, by the same plain join.
bool HayCosteadas(Db& db, const QString& item, const QString& bodega, const QDateTime& desde,
                  const QDateTime& hasta);

class Documentos {
  public:
    explicit Documentos(Db& db) : db_(db) {}

    void Bodega(const QString& codigo, const QString& descripcion = {});
    void Item(const QString& codigo, const QString& grupoContable = QStringLiteral("G1"),
              const QString& tipoActividad = {});
    void Existencia(const QString& item, const QString& bodega);
    // An item that may no longer be moved (Catalogo.Categoria).
    void Desactiva(const QString& item);
    // A destination of the cost-centre kind.
    void Destino(const QString& codigo, const QString& descripcion = {});
    // A profile with a row per program key: access, and total access when `total`.
    void Perfil(const QString& perfil, const QStringList& programas, bool total = true);
    // A user of `perfil` who operates `bodegas`.
    void Usuario(const QString& login, const QString& perfil, const QStringList& bodegas = {});

    // A voucher header with one line per call of LineaVale.
    void Vale(int numero, const QString& transaccion, const QString& estado, const QDateTime& entrega,
              const QString& usuario = QStringLiteral("admin"), const QDateTime& proceso = {});
    void LineaVale(int numero, int idx, const QString& item, const QString& bodega, double cantidad,
                   double despachada);
    void Recepcion(int numero, const QString& factura, const QString& estado, const QDateTime& llegada);
    void LineaRecepcion(int numero, const QString& factura, int idx, const QString& item,
                        const QString& bodega, double recibida, double costo);
    void Entrada(int numero, const QString& estado, const QDateTime& fecha);
    void LineaEntrada(int numero, int idx, const QString& item, const QString& bodega, double cantidad,
                      double costo);
    void Ajuste(int numero, const QString& estado, const QDateTime& fecha);
    void LineaAjuste(int numero, int idx, const QString& tipo, const QString& item, const QString& bodega,
                     double cantidad, double costo);
    void Traslado(int numero, const QString& estado, const QDateTime& fecha, const QString& origen,
                  const QString& destino);
    void LineaTraslado(int numero, int idx, const QString& item, double cantidad, double costo);

  private:
    Db& db_;
};

}  // namespace korva::prueba
