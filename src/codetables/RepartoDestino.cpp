#include "codetables/RepartoDestino.h"

#include <cmath>

#include "platform/Db.h"

namespace korva {

bool SumaRepartoCorrecta(const QList<LineaReparto>& filas) {
    double suma = 0;
    bool alguna = false;
    for (const auto& f : filas) {
        if (f.centroCosto.isEmpty()) continue;
        alguna = true;
        suma += f.porcentaje;
    }
    return !alguna || std::fabs(suma - 100.0) <= 0.005;
}

QList<LineaReparto> LeeReparto(Db& db, const QString& destino) {
    QList<LineaReparto> out;
    Consulta rs = db.consulta(
        QStringLiteral("SELECT IdxId, CentroCosto, Porcentaje FROM CentroDestino WHERE Destino = ? ORDER BY IdxId"),
        {destino});
    while (rs.next() && rs.entero(QStringLiteral("IdxId")) == out.size())
        out.append({rs.texto(QStringLiteral("CentroCosto")), rs.numero(QStringLiteral("Porcentaje"))});
    return out;
}

ResultadoReparto GrabaReparto(Db& db, const QString& destino, const QList<LineaReparto>& filas) {
    ResultadoReparto r;
    enTransaccion(db, [&] {
        r = {};
        const QVariant codigo =
            db.valor(QStringLiteral("SELECT CodigoDestino FROM Destinos WHERE CodigoDestino = ?"), {destino});
        if (codigo.isNull()) {
            r.fallo = ResultadoReparto::Destino;
            return;
        }
        for (int i = 0; i < filas.size(); ++i) {
            const QString& cc = filas.at(i).centroCosto;
            if (!cc.isEmpty() &&
                !db.existe(QStringLiteral("SELECT 1 FROM CentroCosto WHERE CentroCosto = ?"), {cc})) {
                r = {ResultadoReparto::CentroCosto, i};
                return;
            }
        }
        if (!SumaRepartoCorrecta(filas)) {
            r.fallo = ResultadoReparto::Suma;
            return;
        }
        db.ejecuta(QStringLiteral("DELETE FROM CentroDestino WHERE Destino = ?"), {codigo});
        int idx = 0;
        for (const auto& f : filas) {
            if (f.centroCosto.isEmpty()) continue;
            db.ejecuta(QStringLiteral("INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, Porcentaje) "
                                      "VALUES (?, ?, ?, ?)"),
                       {codigo, idx++, f.centroCosto, f.porcentaje});
        }
    });
    return r;
}

}  // namespace korva
