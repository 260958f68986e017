/*
 * Widget-free routines over the current connection (Conexion()): a finder that binds its values as
 * statement parameters, a stored-query lookup, a table test and a text fill.
 */
#include "comun/Rutinas.h"

#include <QVariant>
#include <algorithm>

#include "comun/Estado.h"

namespace korva {

bool TieneTextoConNulo(const QVariantList& valores) {
    return std::any_of(valores.cbegin(), valores.cend(), [](const QVariant& v) {
        return v.typeId() == QMetaType::QString && v.toString().contains(QChar(0));
    });
}

bool BuscaRegistro(Consulta& oRs, const QString& xNomTabla, const QString& xCondicion,
                   const QVariantList& valores) {
    // This check comes before any SQL, so no statement is sent; oRs is reset to an empty Consulta.
    if (TieneTextoConNulo(valores)) {
        oRs = Consulta();
        return true;
    }
    QString sql = QStringLiteral("SELECT * FROM ") + xNomTabla;
    if (!xCondicion.trimmed().isEmpty()) sql += QStringLiteral(" WHERE ") + xCondicion;
    oRs = Conexion().consulta(sql, valores);
    // Calling next() is the only way to learn whether a row exists. retrocedeUno steps back
    // afterwards, so the caller's first next() lands on the first row.
    if (!oRs.next()) return true;
    oRs.retrocedeUno();
    return false;
}

QString TraeQuery(const QString& xCodigoQuery) {
    Consulta rs = Conexion().consulta(QStringLiteral("SELECT Texto FROM Query WHERE CodigoQuery = ?"), {xCodigoQuery});
    if (!rs.next()) return QString();
    return rs.texto(QStringLiteral("Texto"));
}

bool ExisteTabla(const QString& xNomTabla) { return Conexion().existeTabla(xNomTabla); }

QString RellenaIzquierda(QString& xValor, int nLargo, const QString& xCaracter) {
    for (int i = xValor.size(); i < nLargo; ++i) xValor += xCaracter;
    return xValor;
}

}  // namespace korva
