#pragma once
// The store of a numbered document: one header row numbered by the engine and
// its line rows numbered 0, 1, 2 ... by IdxId. It owns every statement a
// document window needs: creation, reading, navigation under fixed filters,
// the save of header and lines in one transaction, and the state changes.
// Every change names the state it expects and is refused when the document
// is no longer as it was shown (another workstation changed it): nothing is
// then written. A document's own store (`ValesStore`) declares its tables,
// state words and columns and adds the rules that are its own.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "platform/Db.h"

namespace korva {

// A fixed SQL condition (written by the program, never typed) with its bound
// values, such as " Transaccion = ?" and "VS". Conditions join with AND.
struct Condicion {
    QString sql;
    QVariantList valores;
    bool vacia() const { return sql.isEmpty(); }
    Condicion y(const Condicion& otra) const;
};

struct DefinicionDocumento {
    QString tablaEncabezado;                             // "MovimientoEncabezado"
    QString numero = QStringLiteral("NumeroDoc");        // engine-numbered key of the header
    QString estado = QStringLiteral("Estado");           // state column
    QString usuario = QStringLiteral("Usuario");         // creator's login
    QString tablaLineas;                                 // "MovimientoDetalle"; empty: no lines
    QString numeroLineas = QStringLiteral("NumeroDoc");  // header number on the lines
    QString idx = QStringLiteral("IdxId");               // line position
    QStringList columnasLineas;                          // written by the line save, besides number and idx
    QString estadoInicial = QStringLiteral("IN");        // given at creation; the only one the save accepts
    QString estadoAnulado = QStringLiteral("AN");
    QStringList noAnulables = {QStringLiteral("AC"), QStringLiteral("AN")};
    // Status text of each state word; a state without one has none.
    QMap<QString, QString> textosEstado;
    // Columns kept by the database itself (copies of the header on the lines):
    // they never tell whether another workstation changed a line.
    QStringList copiasEnLineas;
};

// A document as a window showed it: the header row and its lines as read.
// Saves and state changes compare the stored rows with these.
struct DocumentoMostrado {
    qint64 numero = 0;
    QSqlRecord encabezado;
    QList<QSqlRecord> lineas;
    bool valido() const { return numero > 0 && !encabezado.isEmpty(); }
    QString estado(const QString& columna = QStringLiteral("Estado")) const;
};

// The document changed (or left the expected state) since it was shown, or
// it no longer exists: the change was not made.
class DocumentoCambiado : public DbError {
  public:
    explicit DocumentoCambiado(const QString& texto) : DbError(texto) {}
};

enum class Paso { Primero, Ultimo, Siguiente, Anterior };

class DocumentoStore {
  public:
    DocumentoStore(DefinicionDocumento def, Db& db);
    virtual ~DocumentoStore() = default;

    const DefinicionDocumento& definicion() const { return def_; }
    Db& db() const { return db_; }

    // Adds a header in the initial state with `columnas` and answers the
    // number the engine gave it.
    qint64 crea(const QVariantMap& columnas);

    // The document as stored now (header and every line in IdxId order, past
    // gaps too); nothing when there is no header of that number.
    std::optional<DocumentoMostrado> lee(qint64 numero) const;
    std::optional<DocumentoMostrado> lee(const QVariant& numero) const;

    // The number of the document a navigation key reaches from `desde` under
    // `filtro`: "Primero"/"Ultimo" the lowest/highest; "Siguiente"/"Anterior"
    // the next beyond `desde`, else `desde` itself when it passes the filter.
    // Nothing when no document qualifies.
    std::optional<qint64> navega(Paso paso, const Condicion& filtro, qint64 desde = 0) const;

    // The newest document (highest number) under a condition.
    std::optional<qint64> masReciente(const Condicion& condicion) const;
    bool tieneLineas(qint64 numero) const;

    // Writes the header columns and replaces the lines (numbered 0..m-1 in
    // the order given) in one transaction, only while the document is in the
    // initial state and as it was shown. Throws DocumentoCambiado or DbError;
    // nothing is written then.
    void guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                const QList<QVariantMap>& lineas);

    // Moves the document from one of `desde` to `hacia`, writing `columnas`
    // too, only when it is as it was shown. Throws as `guarda`.
    void cambiaEstado(const DocumentoMostrado& mostrado, const QStringList& desde, const QString& hacia,
                      const QVariantMap& columnas = {});
    // To the annulled state, from any state but the ones never annulled.
    void anula(const DocumentoMostrado& mostrado, const QVariantMap& columnas = {});
    bool anulable(const QString& estado) const;
    bool editable(const QString& estado) const { return estado == def_.estadoInicial; }

    // "ESTADO: ..." of a state; nothing for a state without a text.
    std::optional<QString> textoEstado(const QString& estado) const;

    static QString textoCambiado();

  protected:
    // Hook of a document's own store: runs inside the save's transaction,
    // after the header and before the lines are written; may complete each
    // line's columns (values worked out at saving).
    virtual void completaLineas(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                                QList<QVariantMap>& lineas) {}

  private:
    // Inside a transaction: the stored header locked and compared with the
    // one shown, and the lines compared likewise.
    void verificaMostrado(const DocumentoMostrado& mostrado) const;
    QList<QSqlRecord> leeLineas(qint64 numero) const;
    void actualizaEncabezado(qint64 numero, const QVariantMap& columnas, const QStringList& desde);

    DefinicionDocumento def_;
    Db& db_;
};

// Whether two readings of a row hold the same values (columns of `a` that
// `b` lacks and the ones in `ignora` do not count).
bool MismosValores(const QSqlRecord& a, const QSqlRecord& b, const QStringList& ignora = {});

}  // namespace korva
