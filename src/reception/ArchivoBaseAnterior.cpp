#include "reception/ArchivoBaseAnterior.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "comun/ArchivoProblemas.h"
#include "comun/Setup.h"
#include "platform/Db.h"

namespace korva {

namespace {
const char kNombre[] = "la base de datos anterior";

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The rows of one source table, checked as they are read: each refused field
// is named by table, row and field, and marked on its row.
class Revision {
  public:
    explicit Revision(const char* tabla) : tabla_(QString::fromLatin1(tabla)) {}
    void siguienteFila(QStringList* rechazados) {
        ++fila_;
        rechazados_ = rechazados;
    }
    // A code, at most `largo` characters: the column it goes into.
    QString texto(const QVariant& v, const char* campo, int largo) {
        const QString t = Texto(v);
        if (const QString razon = RazonTexto(t, largo); !razon.isEmpty()) refusa(campo, razon, t);
        return t;
    }
    // A quantity or value: a finite number below kMayorNumero in size, sign
    // included (a return or a credit is negative).
    double numero(const QVariant& v, const char* campo) {
        std::optional<double> n;
        if (v.isNull()) {
            // No value is no number: nothing to load.
        } else if (v.typeId() == QMetaType::QString) {
            if (!v.toString().trimmed().isEmpty()) n = LeeNumeroArchivo(v.toString().toUtf8());
        } else {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (ok) n = d;
        }
        // The shared reasons, asked of the magnitude: the sign is the figure's own.
        if (const char* razon = RazonNumero(n ? std::optional<double>(std::fabs(*n)) : n)) {
            refusa(campo, QString::fromLatin1(razon), v.toString());
            return 0;
        }
        return *n;
    }
    QString rechazo() const {
        if (problemas_.isEmpty()) return {};
        return QStringLiteral("No se cargo la tabla %1 de %2, Verifique:\n")
                   .arg(tabla_, QString::fromLatin1(kNombre)) +
               TextoProblemas(problemas_);
    }

  private:
    void refusa(const char* campo, const QString& razon, const QString& valor) {
        problemas_
            << QStringLiteral("%1, fila %2, %3: ").arg(tabla_).arg(fila_).arg(QString::fromLatin1(campo)) +
                   RechazoCampo(razon, valor);
        if (rechazados_) *rechazados_ << QString::fromLatin1(campo);
    }
    QString tabla_;
    int fila_ = 0;
    QStringList* rechazados_ = nullptr;
    QStringList problemas_;
};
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

// Each code checked against the width of the column it goes into: the order's
// document of origin (30), the supplier's tax number (15), the item (12); the
// voucher's document of origin (20) and destination (10).
TablaAnterior<FilaCompraAnterior> ArchivoBaseAnterior::Compras() {
    TablaAnterior<FilaCompraAnterior> t;
    Revision r("Compras");
    Consulta rs = db_->consulta(QStringLiteral(
        "SELECT Numero, Proveedor, Fecha, Codigo, Cantidad, Valor FROM Compras ORDER BY rowid"));
    while (rs.next()) {
        FilaCompraAnterior& f = t.filas.emplace_back();
        r.siguienteFila(&f.rechazados);
        f.numero = r.texto(rs.value(0), "Numero", 30);
        f.proveedor = r.texto(rs.value(1), "Proveedor", 15);
        f.fecha = leeFecha(rs.value(2));
        f.codigo = r.texto(rs.value(3), "Codigo", 12);
        f.cantidad = r.numero(rs.value(4), "Cantidad");
        f.valor = r.numero(rs.value(5), "Valor");
    }
    t.rechazo = r.rechazo();
    return t;
}

TablaAnterior<FilaSalidaAnterior> ArchivoBaseAnterior::Salidas() {
    TablaAnterior<FilaSalidaAnterior> t;
    Revision r("Salidas");
    Consulta rs = db_->consulta(
        QStringLiteral("SELECT Numero, Fecha, Destino, Codigo, Cantidad FROM Salidas ORDER BY rowid"));
    while (rs.next()) {
        FilaSalidaAnterior& f = t.filas.emplace_back();
        r.siguienteFila(&f.rechazados);
        f.numero = r.texto(rs.value(0), "Numero", 20);
        f.fecha = leeFecha(rs.value(1));
        f.destino = r.texto(rs.value(2), "Destino", 10);
        f.codigo = r.texto(rs.value(3), "Codigo", 12);
        f.cantidad = r.numero(rs.value(4), "Cantidad");
    }
    t.rechazo = r.rechazo();
    return t;
}

}  // namespace korva
