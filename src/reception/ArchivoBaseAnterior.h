#pragma once
// The older purchasing database the legacy loader copies from: an SQLite file
// (converted once from the older program's file) holding the tables
// `Compras` (Numero, Proveedor, Fecha, Codigo, Cantidad, Valor) and `Salidas`
// (Numero, Fecha, Destino, Codigo, Cantidad). Read only, each table in the
// order its rows were written.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace korva {

class Db;

struct FilaCompraAnterior {
    QStringList rechazados;  // the fields refused, by name ("Codigo", "Cantidad", ...)
    QString numero;
    QString proveedor;
    QDateTime fecha;
    QString codigo;
    double cantidad = 0;
    double valor = 0;
};

struct FilaSalidaAnterior {
    QStringList rechazados;
    QString numero;
    QDateTime fecha;
    QString destino;
    QString codigo;
    double cantidad = 0;
};

// A source table as read: every row, and when any field was refused, the
// message naming each by row and field (empty when all were taken). A table
// with a refusal is not loaded, but its rows still go through the
// verification pass, so what the system lacks is listed as well.
template <class Fila>
struct TablaAnterior {
    QList<Fila> filas;
    QString rechazo;
};

class ArchivoBaseAnterior {
  public:
    // Opens the file; a missing file, a file that is no database or one
    // without the two tables is a DbError whose text names the file.
    explicit ArchivoBaseAnterior(const QString& archivo);
    ~ArchivoBaseAnterior();
    ArchivoBaseAnterior(const ArchivoBaseAnterior&) = delete;
    ArchivoBaseAnterior& operator=(const ArchivoBaseAnterior&) = delete;

    // The file the settings name under "[BASEANTERIOR]", relative to the
    // settings file's folder unless absolute; "" when they name none.
    static QString ArchivoConfigurado();

    // Every row. Refused: a code with a control character or longer than its
    // column, a quantity or value that is no finite number or is beyond what
    // the stock and value columns keep and print (kMayorNumero in size: the
    // sums a report makes of it would overflow). Quantities and values keep
    // their sign (a return, a credit).
    TablaAnterior<FilaCompraAnterior> Compras();
    TablaAnterior<FilaSalidaAnterior> Salidas();

  private:
    QString archivo_;
    std::unique_ptr<Db> db_;
};

}  // namespace korva
