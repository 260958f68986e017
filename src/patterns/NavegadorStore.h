#pragma once
// The statements of a document browser, built from its member's declaration:
// the header and line tables, the columns that place a document in the tree
// (destination, second key, number, date), the line state, and the columns
// of the line list and of the work table. Every name comes from the
// declaration (and is checked to be a plain column name); what the user
// chose (dates, state, filter texts) reaches SQL only as bound values.
//
//   NavegadorStore s(Conexion(), tablas);
//   Consulta rs = s.Documentos(eleccion);   // Destino, NombreDes, Segunda, Numero, Fecha, Item

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/Db.h"

namespace korva {

// Where a browser's documents live. Header columns are named without their
// table; the store qualifies them.
struct TablasNavegador {
    QString encabezado = {};                         // header table ("Requisiciones")
    QString lineas = {};                             // line table; empty: the list shows the header row
    QString numero = QStringLiteral("NumeroDoc");    // the document number, in both tables
    QString ordenLinea = QStringLiteral("IdxId");    // the lines' order within a document
    QString destino = QStringLiteral("Destino");     // header: the destination code
    QString segunda = QStringLiteral("Usuario");     // header: the second grouping key
    QString fecha = QStringLiteral("FechaProceso");  // header: the date the range applies to
    QString estadoLinea = QStringLiteral("Estado");  // lines: the state the options choose
    QString item = QStringLiteral("CodigoItem");     // lines: the item, joined with `items`
    QString destinos = QStringLiteral("Destinos");   // destination table, its code and description
    QString codigoDestino = QStringLiteral("CodigoDestino");
    QString nombreDestino = QStringLiteral("Descripcion");
    QString items = QStringLiteral("Catalogo");  // item table, its code
    QString codigoItem = QStringLiteral("CodigoItem");
    // The second key's own table, whose name column the tree shows (empty:
    // the tree shows the code itself).
    QString segundas = {};
    QString codigoSegunda = {};
    QString nombreSegunda = {};
    // Destinations: the type column ("MQ", "CC") that picks a node's picture.
    QString tipoDestino = {};
    // Documents listed from their headers, one row each, rather than from
    // their lines; the state options then compare this header column (every
    // state when an option's state is empty) and the lines are all listed.
    bool porEncabezado = false;
    QString estadoEncabezado = {};
    // A summary work table (number first) made again before each tree from a
    // declared SELECT; a document is listed only with a row in it.
    QString resumen = {};
    QString seleccionResumen = {};
    QString agrupacionResumen = {};
    // Further joins of the line list ("INNER JOIN Iva ON ...").
    QString unionesLineas = {};
    // A header column whose text follows the date in a document's node.
    QString referencia = {};
    // One second-level node per destination, named by the second key of the
    // destination's first document; its documents come in number order.
    bool segundaPorDestino = false;
};

// What the user chose: the range (both bounds inclusive, to the second), the
// line state, and one value per header column that filters.
struct EleccionNavegador {
    QDateTime desde = {};
    QDateTime hasta = {};
    QString estado = {};
    struct Filtro {
        QString columna;  // header column
        QString valor;    // compared as typed, bound
    };
    QList<Filtro> filtros = {};
    // Declared conditions of the options chosen (fixed texts, no value typed).
    QStringList condiciones = {};
    // The tree groups by the second key first, then by destination.
    bool porSegunda = false;
};

class NavegadorStore {
  public:
    NavegadorStore(Db& db, TablasNavegador tablas);

    const TablasNavegador& tablas() const { return t_; }

    // One row per line (per document, by header) that passes the choice,
    // with the columns Destino, NombreDes, Segunda, NombreSegunda, TipoDes,
    // Numero, Fecha, Item and Referencia, ordered by destination description,
    // destination code, second key, number and line, so each destination and
    // each of its second keys come as one run; grouped by the second key
    // first, by second key, destination and number.
    Consulta Documentos(const EleccionNavegador& e) const;

    // The lines of one document in one state (any state, by header), in
    // their order (without a line table, the document's own row): the columns named (qualified
    // "Tabla.Columna" of the joined tables) as C0, C1, ...; those whose index is in `calculadas` are declared
    // expressions, taken as written.
    Consulta Lineas(qint64 numero, const QString& estado, const QStringList& columnas,
                    const QList<int>& calculadas = {}) const;

    // Makes the summary work table again (when one is declared).
    void CreaResumen() const;

    // Drops the work table (this connection's own) and makes it again with
    // `columnas` ("Tabla.Columna" or "Tabla.Columna AS Nombre", in order) of
    // every line that passes the choice.
    void CreaTrabajo(const QString& tabla, const QStringList& columnas, const EleccionNavegador& e) const;

    // A declared name: "Columna", "Tabla.Columna" or "Tabla.Columna AS Nombre".
    // Anything else is a fault of the declaration (std::invalid_argument).
    static QString Nombre(const QString& declarado);

  private:
    QString de(const QString& tabla, const QString& columna) const;
    QString origen() const;
    QString origenEncabezado() const;
    QString condicion(const EleccionNavegador& e, QVariantList& valores) const;

    Db& db_;
    TablasNavegador t_;
};

}  // namespace korva
