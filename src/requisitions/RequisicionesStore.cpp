/*
 * Stores purchase requisitions as a header row and up to 101 detail rows, and answers the window's
 * look-ups. guarda writes a save inside one transaction. The header is written under the state it
 * was shown in. Rows still "IN" are updated, inserted or deleted only if no other save has changed
 * them, and rows in any other state must come back with the same item and are skipped. Each saved
 * row gets fresh stock figures from FigurasItem. anula and MarcaExportada change the header and
 * its lines together in one transaction. Difiere compares the window's values with the shown
 * requisition and ignores trailing blanks and the time of day.
 */
#include "requisitions/RequisicionesStore.h"

#include "comun/RangoValores.h"
#include "comun/Rutinas.h"
#include "patterns/RegistroTabla.h"
#include "platform/Reloj.h"
#include "stock/EstadoItem.h"
#include "stock/Existencias.h"

namespace korva {

namespace {

const QString kIN = QStringLiteral("IN");
const QString kAN = QStringLiteral("AN");
const QString kAU = QStringLiteral("AU");
const QString kAC = QStringLiteral("AC");
// The warehouse whose stock, commitments and descriptions the lines use.
const QString kAlmacen = QStringLiteral("01");

}  // namespace

// The line columns are listed in ColumnaLinea order, so position k of a shown line is column k.
DefinicionDocumento RequisicionesStore::Definicion() {
    DefinicionDocumento d;
    d.tablaEncabezado = QStringLiteral("Requisiciones");
    d.tablaLineas = QStringLiteral("RequisicionesDetalle");
    d.columnasLineas = {QStringLiteral("CodigoItem"),    QStringLiteral("Cantidad"),
                        QStringLiteral("Observaciones"), QStringLiteral("Existencia"),
                        QStringLiteral("Disponibles"),   QStringLiteral("EnRQ"),
                        QStringLiteral("EnCO"),          QStringLiteral("Estado")};
    d.noAnulables = {kAN};
    d.textosEstado = {{kIN, QStringLiteral("ESTADO: Ingresado")},
                      {kAU, QStringLiteral("ESTADO: Autorizado")},
                      {kAC, QStringLiteral("ESTADO: Actualizado")},
                      {kAN, QStringLiteral("ESTADO: Anulado")}};
    return d;
}

RequisicionesStore::RequisicionesStore(Db& db) : DocumentoStore(Definicion(), db) {}

int RequisicionesStore::ValorPrioridad(const QString& texto) {
    const QString t = texto.trimmed();
    // Only an ASCII digit counts, and only the first character is read: "2 - Alta" gives 2, "
    // Urgente" gives 0, and "12" gives 1.
    return !t.isEmpty() && t[0].isDigit() && t[0].unicode() < 128 ? t[0].digitValue() : 0;
}

qint64 RequisicionesStore::Crea(const QString& login, const QDateTime& ahora, const QString& prioridad,
                                const QString& tipo, const QString& autorizador) {
    // FechaProceso keeps only the day of `ahora`, while HoraUsuario keeps the full time.
    return crea({{QStringLiteral("FechaProceso"), QDateTime(ahora.date(), QTime(0, 0))},
                 {QStringLiteral("Usuario"), login},
                 {QStringLiteral("HoraUsuario"), ahora},
                 {QStringLiteral("Prioridad"), ValorPrioridad(prioridad)},
                 {QStringLiteral("Nacional"), tipo},
                 {QStringLiteral("Autorizador"), autorizador}});
}

std::optional<qint64> RequisicionesStore::EnBlanco(const QString& login) const {
    return enBlanco({QStringLiteral("Usuario = ?"), {login}});
}

bool RequisicionesStore::LineaAbierta(const DocumentoMostrado& d, int i) {
    // An index past the shown lines is a new row, and the window may write it.
    if (i < 0 || i >= d.lineas.size()) return true;  // no stored line there
    return d.lineas[i].value(kEstado).toString().trimmed() == kIN;
}

RequisicionesStore::Figuras RequisicionesStore::FigurasItem(const QString& item, qint64 numero) {
    Figuras f;
    f.existencia = ExistenciaFecha(item, kAlmacen, Ahora());
    f.disponibles = f.existencia + CantidadComprometida(item, kAlmacen);
    f.enRQ = ListaRqPendientes(item, numero);
    f.enCO = ListaOcPendientes(item, 0);
    return f;
}

void RequisicionesStore::guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                                const Lineas& lineas) {
    const QString estado = mostrado.estado();
    // A shown state that is empty or "AN" is refused, and so are more than 101 rows (indexes 0 to
    // kUltimaLinea), before anything is written.
    if (estado.isEmpty() || estado == kAN || lineas.size() > kUltimaLinea + 1) throw RegistroCambiado(false);
    QVariantMap columnas = encabezado;
    if (columnas.contains(QStringLiteral("Prioridad")))
        columnas[QStringLiteral("Prioridad")] =
            ValorPrioridad(columnas.value(QStringLiteral("Prioridad")).toString());
    // The date is kept as its day only. An empty or unreadable date is removed from the columns,
    // so the stored date stays as it was.
    if (auto f = columnas.find(QStringLiteral("FechaProceso")); f != columnas.end()) {
        const QDateTime d = leeFecha(f.value());
        if (d.isValid())
            f.value() = QDateTime(d.date(), QTime(0, 0));
        else
            columnas.erase(f);  // an empty date leaves the stored one
    }
    const RegistroTabla cabeza(db(), definicion().tablaEncabezado, {definicion().numero});
    enTransaccion(db(), [&] {
        // The state is written as the one shown: the stored row must still hold it.
        columnas.insert(definicion().estado, estado);
        cabeza.actualiza({mostrado.numero}, columnas, mostrado.encabezado);
        // The loop runs to the longer of the grid and the shown lines, so dropped rows get
        // deleted. With 5 shown and 3 in the grid, rows 3 and 4 are deleted.
        const qsizetype filas = std::max<qsizetype>(lineas.size(), mostrado.lineas.size());
        for (qsizetype i = 0; i < filas && i <= kUltimaLinea; ++i) {
            const bool hay = i < mostrado.lineas.size();
            const bool llena = i < lineas.size();
            // A row whose line has left "IN" must still be in the grid with the same item. If the
            // grid has fewer rows, or a different item there, the whole save is refused.
            if (hay && !LineaAbierta(mostrado, int(i))) {
                // Another step owns it: it must come back as shown, and is not written.
                if (!llena || !MismoValor(lineas[i].value(kItem), mostrado.lineas[i].value(kItem)))
                    throw RegistroCambiado(false);
                continue;
            }
            if (!llena) {
                // The delete must hit exactly one row that is still "IN". Any other count means
                // the line changed elsewhere, and the throw abandons the transaction.
                if (db().ejecuta(QStringLiteral("DELETE FROM RequisicionesDetalle WHERE NumeroDoc = ? AND "
                                                "IdxId = ? AND Estado = 'IN'"),
                                 {mostrado.numero, i}) != 1)
                    throw RegistroCambiado(false);
                continue;
            }
            const QVariantList& l = lineas[i];
            const QString item = l.value(kItem).toString().trimmed();
            // The stock snapshots are taken again on every save, even for rows whose values did
            // not change.
            const Figuras f = FigurasItem(item, mostrado.numero);
            QVariantList valores = {item,         l.value(kCantidad), l.value(kObservaciones),
                                    f.existencia, f.disponibles,      f.enRQ,
                                    f.enCO};
            RevisaNumeros(db(), QStringLiteral("RequisicionesDetalle"),
                          {QStringLiteral("CodigoItem"), QStringLiteral("Cantidad"),
                           QStringLiteral("Observaciones"), QStringLiteral("Existencia"),
                           QStringLiteral("Disponibles"), QStringLiteral("EnRQ"), QStringLiteral("EnCO")},
                          valores);
            if (hay) {
                valores << mostrado.numero << i;
                // The update is conditional on the row still being "IN". A count other than one
                // refuses the save.
                if (db().ejecuta(
                        QStringLiteral("UPDATE RequisicionesDetalle SET CodigoItem = ?, Cantidad = ?, "
                                       "Observaciones = ?, Existencia = ?, Disponibles = ?, EnRQ = ?, "
                                       "EnCO = ? WHERE NumeroDoc = ? AND IdxId = ? AND Estado = 'IN'"),
                        valores) != 1)
                    throw RegistroCambiado(false);
            } else {
                // A row index that was not shown must still be free. A row stored there by another
                // save since it was shown refuses this one.
                if (db().existe(QStringLiteral("SELECT 1 FROM RequisicionesDetalle WHERE NumeroDoc = ? AND "
                                               "IdxId = ?"),
                                {mostrado.numero, i}))
                    throw RegistroCambiado(false);
                // Prepending i and then the number puts the number first, matching the INSERT's
                // NumeroDoc, IdxId order.
                valores.prepend(i);
                valores.prepend(mostrado.numero);
                db().ejecuta(QStringLiteral("INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, "
                                            "Cantidad, Observaciones, Existencia, Disponibles, EnRQ, EnCO) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             valores);
            }
        }
    });
}

// Every line is set to "AN", whatever its state, in the same transaction as the header.
void RequisicionesStore::anula(const DocumentoMostrado& mostrado, const QVariantMap& columnas) {
    enTransaccion(db(), [&] {
        DocumentoStore::anula(mostrado, columnas);
        db().ejecuta(QStringLiteral("UPDATE RequisicionesDetalle SET Estado = 'AN' WHERE NumeroDoc = ?"),
                     {mostrado.numero});
    });
}

void RequisicionesStore::MarcaExportada(const DocumentoMostrado& mostrado) {
    enTransaccion(db(), [&] {
        // Only a header still "AU" moves to "AC". Annulled lines keep "AN".
        cambiaEstado(mostrado, {kAU}, kAC);
        db().ejecuta(QStringLiteral("UPDATE RequisicionesDetalle SET Estado = 'AC' WHERE NumeroDoc = ? AND "
                                    "Estado <> 'AN'"),
                     {mostrado.numero});
    });
}

std::optional<RequisicionesStore::Destino> RequisicionesStore::BuscaDestino(const QString& codigo) const {
    // The code is checked for a NUL character before it is bound to a query.
    if (TieneTextoConNulo({codigo})) return std::nullopt;  // no destination's code holds a NUL
    Consulta rs = db().consulta(
        QStringLiteral("SELECT Descripcion, CodigoKORVA FROM Destinos WHERE CodigoDestino = ?"), {codigo});
    if (!rs.next()) return std::nullopt;
    return Destino{rs.texto(QStringLiteral("Descripcion")),
                   rs.texto(QStringLiteral("CodigoKORVA")).trimmed()};
}

std::optional<RequisicionesStore::Item> RequisicionesStore::BuscaItem(const QString& item) const {
    if (TieneTextoConNulo({item})) return std::nullopt;  // no item's code holds a NUL
    Consulta rs = db().consulta(
        QStringLiteral("SELECT Descripcion, Categoria FROM Catalogo WHERE CodigoItem = ?"), {item});
    if (!rs.next()) return std::nullopt;
    return Item{rs.texto(QStringLiteral("Descripcion")), rs.flag(QStringLiteral("Categoria"))};
}

std::optional<QString> RequisicionesStore::DescripcionAlmacen(const QString& item) const {
    if (TieneTextoConNulo({item})) return std::nullopt;
    Consulta rs = db().consulta(
        QStringLiteral("SELECT Descripcion FROM ExCatalogo WHERE CodigoItem = ? AND Bodega = ?"),
        {item, kAlmacen});
    if (!rs.next()) return std::nullopt;
    return rs.texto(QStringLiteral("Descripcion"));
}

namespace {
// A NULL reads as empty text, and blanks are trimmed at both ends.
QString textoValor(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
}  // namespace

// Only the keys the window passed are compared, so a stored header column the window does not send
// never counts as a change. For example, "3 - Media" equals a stored priority of 3.
bool RequisicionesStore::Difiere(const DocumentoMostrado& d, const QVariantMap& encabezado,
                                 const Lineas& lineas) {
    for (auto it = encabezado.cbegin(); it != encabezado.cend(); ++it) {
        const QVariant guardado = d.encabezado.value(it.key());
        if (it.key() == QLatin1String("Prioridad")) {
            if (ValorPrioridad(it.value().toString()) != guardado.toInt()) return true;
        } else if (it.key() == QLatin1String("FechaProceso")) {
            if (leeFecha(it.value()).date() != leeFecha(guardado).date()) return true;
        } else if (textoValor(it.value()) != textoValor(guardado)) {
            return true;
        }
    }
    // A different number of rows is a change, whatever the rows hold.
    if (lineas.size() != d.lineas.size()) return true;
    for (qsizetype i = 0; i < lineas.size(); ++i)
        for (int k : {kItem, kCantidad, kObservaciones})
            if (!MismoValor(lineas[i].value(k), d.lineas[i].value(k)) &&
                textoValor(lineas[i].value(k)) != textoValor(d.lineas[i].value(k)))
                return true;
    return false;
}

}  // namespace korva
