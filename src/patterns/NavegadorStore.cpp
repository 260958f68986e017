#include "patterns/NavegadorStore.h"

#include <QRegularExpression>
#include <stdexcept>

#include "comun/Estado.h"
#include "patterns/ReporteStore.h"

namespace korva {

NavegadorStore::NavegadorStore(Db& db, TablasNavegador tablas) : db_(db), t_(std::move(tablas)) {}

QString NavegadorStore::Nombre(const QString& declarado) {
    static const QRegularExpression nombre(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?( AS [A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!nombre.match(declarado).hasMatch())
        throw std::invalid_argument("nombre no valido en la declaracion: " + declarado.toStdString());
    return declarado;
}

QString NavegadorStore::de(const QString& tabla, const QString& columna) const {
    return Nombre(tabla) + QLatin1Char('.') + Nombre(columna);
}

// Inner joins all: a line whose item or a document whose destination is
// missing is not browsed.
QString NavegadorStore::origen() const {
    return QStringLiteral(
               " FROM %1 INNER JOIN %2 ON %3 = %4 INNER JOIN %5 ON %6 = %7 INNER JOIN %8 ON %9 = %10")
        .arg(Nombre(t_.encabezado), Nombre(t_.destinos), de(t_.destinos, t_.codigoDestino),
             de(t_.encabezado, t_.destino), Nombre(t_.lineas), de(t_.lineas, t_.numero),
             de(t_.encabezado, t_.numero), Nombre(t_.items), de(t_.items, t_.codigoItem))
        .arg(de(t_.lineas, t_.item));
}

QString NavegadorStore::condicion(const EleccionNavegador& e, QVariantList& valores) const {
    QString c = QStringLiteral("%1 >= ? AND %1 <= ? AND %2 = ?")
                    .arg(de(t_.encabezado, t_.fecha), de(t_.lineas, t_.estadoLinea));
    valores << e.desde << e.hasta << e.estado;
    for (const EleccionNavegador::Filtro& f : e.filtros) {
        c += QStringLiteral(" AND %1 = ?").arg(de(t_.encabezado, f.columna));
        valores << f.valor;
    }
    return c;
}

Consulta NavegadorStore::Documentos(const EleccionNavegador& e) const {
    QVariantList valores;
    const QString sql =
        QStringLiteral(
            "SELECT %1 AS Destino, %2 AS NombreDes, %3 AS Segunda, %4 AS Numero, %5 AS Fecha, %6 AS Item")
            .arg(de(t_.encabezado, t_.destino), de(t_.destinos, t_.nombreDestino),
                 de(t_.encabezado, t_.segunda), de(t_.encabezado, t_.numero), de(t_.encabezado, t_.fecha),
                 de(t_.lineas, t_.item)) +
        origen() + QStringLiteral(" WHERE ") + condicion(e, valores) +
        QStringLiteral(" ORDER BY %1, %2, %3, %4, %5")
            .arg(de(t_.destinos, t_.nombreDestino), de(t_.encabezado, t_.destino),
                 de(t_.encabezado, t_.segunda), de(t_.encabezado, t_.numero), de(t_.lineas, t_.ordenLinea));
    return db_.consulta(sql, valores);
}

Consulta NavegadorStore::Lineas(qint64 numero, const QString& estado, const QStringList& columnas) const {
    QStringList lista;
    for (int i = 0; i < columnas.size(); ++i)
        lista << QStringLiteral("%1 AS C%2").arg(Nombre(columnas[i])).arg(i);
    const QString sql =
        QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + origen() +
        QStringLiteral(" WHERE %1 = ? AND %2 = ? ORDER BY %3")
            .arg(de(t_.encabezado, t_.numero), de(t_.lineas, t_.estadoLinea), de(t_.lineas, t_.ordenLinea));
    return db_.consulta(sql, {numero, estado});
}

void NavegadorStore::CreaTrabajo(const QString& tabla, const QStringList& columnas,
                                 const EleccionNavegador& e) const {
    QStringList lista;
    for (const QString& c : columnas) lista << Nombre(c);
    CondicionReporte c;
    c.texto = condicion(e, c.valores);
    ReporteStore(Conexion())
        .CreaTablaTrabajo(Nombre(tabla),
                          QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + origen(), c,
                          QStringLiteral("ORDER BY %1, %2, %3, %4")
                              .arg(de(t_.encabezado, t_.destino), de(t_.encabezado, t_.segunda),
                                   de(t_.encabezado, t_.numero), de(t_.lineas, t_.ordenLinea)));
}

}  // namespace korva
