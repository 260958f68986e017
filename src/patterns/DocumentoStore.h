#pragma once
// The store of a numbered document: one header row numbered by the engine and
// its line rows numbered 0, 1, 2 ... by IdxId, on the record core's table and
// line stores. It owns what a document window asks of the database:
// creation, reading, navigation under fixed filters, the save of header and
// lines in one transaction, and the state changes. Every change names the
// state it expects and is refused (RegistroCambiado, nothing written) when
// the document is no longer as it was shown. A document's own store
// (`ValesStore`) declares its tables, state words and line columns and adds
// the rules that are its own.

#include <QDateTime>
#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "patterns/LineasTabla.h"
#include "patterns/RegistroTabla.h"

namespace korva {

// Both conditions (either may be empty).
Filtro Y(const Filtro& a, const Filtro& b);

struct DefinicionDocumento {
    QString tablaEncabezado = {};                        // "MovimientoEncabezado"
    QString numero = QStringLiteral("NumeroDoc");        // engine-numbered key of the header
    QString estado = QStringLiteral("Estado");           // state column
    QString tablaLineas = {};                            // "MovimientoDetalle"; empty: no lines
    QString numeroLineas = QStringLiteral("NumeroDoc");  // header number on the lines
    QStringList columnasLineas = {};                     // read and written, in this order
    QString estadoInicial = QStringLiteral("IN");        // given at creation; the only one the save accepts
    QString estadoAnulado = QStringLiteral("AN");
    QStringList noAnulables = {QStringLiteral("AC"), QStringLiteral("AN")};
    QMap<QString, QString> textosEstado = {};  // status text of each state word; none for the others
    // A document keyed by its number and a second column (an order's
    // reception under the supplier's invoice): header and lines carry both.
    QString segundaClave = {};
    // States in which a save is accepted; empty: the initial one only.
    QStringList estadosEditables = {};
    // The table the navigation keys walk when it is not the header's (the
    // orders a reception is taken from); the window then shows that row.
    QString tablaNavegacion = {};
    // The condition "Top" and "Bottom" add to the filter: the first and last
    // documents they reach ("Proximo" and "Previo" step past it).
    Filtro extremos = {};
};

// A document as a window showed it: the header row and its lines (values in
// the order of the line columns). Saves and state changes compare the stored
// rows with these.
struct DocumentoMostrado {
    qint64 numero = 0;
    QVariant segunda;  // value of the second key column; Null for a row of the navigation table
    QSqlRecord encabezado;
    Lineas lineas;
    // What a document's own store reads beside its rows when it shows one
    // (other documents' figures its save rests on), keyed by its own names.
    QVariantMap propios;
    QString estado(const QString& columna = QStringLiteral("Estado")) const;
    // A stored header column as text, trailing blanks cut ("" for a column the header lacks).
    QString texto(const QString& columna) const;
};

class DocumentoStore {
  public:
    DocumentoStore(DefinicionDocumento def, Db& db);
    virtual ~DocumentoStore() = default;

    const DefinicionDocumento& definicion() const { return def_; }
    Db& db() const { return db_; }

    // Adds a header in the initial state with `columnas` and answers the
    // number the engine gave it.
    qint64 crea(const QVariantMap& columnas);

    // The document as stored now (header and every line in IdxId order,
    // past gaps too); nothing when there is no header of that number.
    std::optional<DocumentoMostrado> lee(qint64 numero, const QVariant& segunda = {}) const;
    // The same from a typed number; nothing for a text that is none.
    std::optional<DocumentoMostrado> lee(const QString& numero) const;

    // The number a navigation key ("Top", "Bottom", "Proximo", "Previo")
    // reaches from `desde` under `filtro`; "Proximo"/"Previo" stay on `desde`
    // when nothing lies beyond it. Nothing when no document qualifies.
    std::optional<qint64> navega(const QString& accion, const Filtro& filtro, qint64 desde = 0) const;
    // What the window shows of the number a navigation key reached (default:
    // the document); a store whose keys walk another table answers that row.
    virtual std::optional<DocumentoMostrado> leeNavegado(qint64 numero) const { return lee(numero); }

    // The newest document under a condition when it is still in the initial
    // state and has no stored lines: one left blank, to be used before
    // another is created.
    std::optional<qint64> enBlanco(const Filtro& condicion) const;
    // Whether the stored document is still as it was shown.
    bool comoMostrado(const DocumentoMostrado& mostrado) const;

    // Writes the header columns and makes the stored lines `lineas`
    // (numbered 0..m-1 in the order given) in one transaction, only while the
    // document is in the initial state and as it was shown.
    // A document with rules of its own (lines owned by later steps) replaces it.
    virtual void guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                        const Lineas& lineas);
    // Moves the shown document from one of `desde` to `hacia`, writing
    // `columnas` too, only while header and lines are stored as shown.
    void cambiaEstado(const DocumentoMostrado& mostrado, const QStringList& desde, const QString& hacia,
                      const QVariantMap& columnas = {});
    // To the annulled state, from any state but the ones never annulled.
    // A document whose lines carry states of their own annuls them too.
    virtual void anula(const DocumentoMostrado& mostrado, const QVariantMap& columnas = {});
    bool anulable(const QString& estado) const;
    // The authorisation of the shown document by `login` (the window's
    // authorise button); a document without one refuses it.
    virtual void autoriza(const DocumentoMostrado& mostrado, const QString& login, const QDateTime& ahora);
    bool editable(const QString& estado) const {
        return def_.estadosEditables.isEmpty() ? estado == def_.estadoInicial
                                               : def_.estadosEditables.contains(estado);
    }

    // Whether lines as a grid holds them are the stored lines shown: texts
    // compared trimmed, numbers as numbers (a posting costs the stored lines,
    // so a grid with changes not stored is refused before it).
    static bool MismasLineas(const Lineas& grilla, const Lineas& guardadas);

    // "ESTADO: ..." of a state; nothing for a state without a text.
    std::optional<QString> textoEstado(const QString& estado) const;

  protected:
    // After a document was read: a document's own store adds `propios`.
    virtual void completaMostrado(DocumentoMostrado& d) const {}
    // Inside the save's transaction, before the lines are written: a
    // document's own store may work out line values (in column order); the
    // lines are still stored as `mostrado` holds them.
    virtual void completaLineas(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                                Lineas& lineas) {}
    // Inside a transaction: the header locked, header and lines still as
    // shown (RegistroCambiado otherwise).
    void bloqueaComoMostrado(const DocumentoMostrado& mostrado) const;
    // The key of the shown document's header (and owner of its lines).
    QVariantList clave(const DocumentoMostrado& mostrado) const;

  private:
    DefinicionDocumento def_;
    Db& db_;
    RegistroTabla encabezado_;
    LineasTabla lineas_;
};

}  // namespace korva
