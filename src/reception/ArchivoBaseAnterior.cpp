#include "reception/ArchivoBaseAnterior.h"

#include <QDir>
#include <QFileInfo>

#include "comun/Setup.h"
#include "platform/Db.h"

namespace korva {

namespace {
const char kNombre[] = "la base de datos anterior";

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
}  // namespace

ArchivoBaseAnterior::ArchivoBaseAnterior(const QString& archivo)
    : archivo_(archivo), db_(AbreBaseAjena(archivo, QString::fromLatin1(kNombre))) {
    try {
        for (const char* tabla : {"Compras", "Salidas"})
            if (!db_->existe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"
                                            " COLLATE NOCASE"),
                             {QString::fromLatin1(tabla)}))
                throw DbError(QStringLiteral("%1 %2 no tiene la tabla %3")
                                  .arg(QString::fromLatin1(kNombre), QDir::toNativeSeparators(archivo),
                                       QString::fromLatin1(tabla)));
    } catch (const DbError& e) {
        if (e.texto.contains(QDir::toNativeSeparators(archivo))) throw;
        throw DbError(QStringLiteral("No se pudo abrir %1 %2: %3")
                          .arg(QString::fromLatin1(kNombre), QDir::toNativeSeparators(archivo), e.texto),
                      e.codigo);
    }
}

ArchivoBaseAnterior::~ArchivoBaseAnterior() = default;

QString ArchivoBaseAnterior::ArchivoConfigurado() {
    QStringList items;
    if (!LeeItemsSetup(RutaSetup(), items)) return {};
    const QString archivo = ValorSetup(items, QStringLiteral("[BASEANTERIOR]")).trimmed();
    if (archivo.isEmpty()) return {};
    return QFileInfo(RutaSetup()).absoluteDir().absoluteFilePath(archivo);
}

QList<FilaCompraAnterior> ArchivoBaseAnterior::Compras() {
    QList<FilaCompraAnterior> filas;
    Consulta rs = db_->consulta(QStringLiteral(
        "SELECT Numero, Proveedor, Fecha, Codigo, Cantidad, Valor FROM Compras ORDER BY rowid"));
    while (rs.next()) {
        FilaCompraAnterior f;
        f.numero = Texto(rs.value(0));
        f.proveedor = Texto(rs.value(1));
        f.fecha = leeFecha(rs.value(2));
        f.codigo = Texto(rs.value(3));
        f.cantidad = rs.value(4).toDouble();
        f.valor = rs.value(5).toDouble();
        filas << f;
    }
    return filas;
}

QList<FilaSalidaAnterior> ArchivoBaseAnterior::Salidas() {
    QList<FilaSalidaAnterior> filas;
    Consulta rs = db_->consulta(
        QStringLiteral("SELECT Numero, Fecha, Destino, Codigo, Cantidad FROM Salidas ORDER BY rowid"));
    while (rs.next()) {
        FilaSalidaAnterior f;
        f.numero = Texto(rs.value(0));
        f.fecha = leeFecha(rs.value(1));
        f.destino = Texto(rs.value(2));
        f.codigo = Texto(rs.value(3));
        f.cantidad = rs.value(4).toDouble();
        filas << f;
    }
    return filas;
}

}  // namespace korva
