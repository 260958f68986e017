/*
 * Stores purchase orders. Definicion maps the header to Compras and the lines to ComprasDetalle,
 * and completaMostrado attaches to each shown order the quantity its receptions hold per line
 * position, under "Recibidas". Evalua and EstadoDe turn the ordered and received totals into the
 * panel state and its buttons. guarda, anula and CancelaPendiente each run one transaction that
 * first calls bloqueaOrden, which refuses when the receptions read again differ from the shown
 * map. decideArbol locks the header, sums the order again with ValorOrden, and writes the tree's
 * decision only while the order is still "IN" and undecided.
 */
#include "purchasing/ComprasStore.h"

#include <cmath>

#include "comun/RangoValores.h"
#include "comun/Rutinas.h"
#include "comun/Textos.h"
#include "platform/Numero.h"

namespace korva {

namespace {

const QString kIN = QStringLiteral("IN");
const QString kAN = QStringLiteral("AN");
// Key in DocumentoMostrado::propios under which completaMostrado stores the received map and
// RecibidoPorPosicion reads it back.
const QString kRecibidas = QStringLiteral("Recibidas");
// Tolerance for comparing quantities held as doubles: a pending rest of 1e-10 counts as nothing
// pending.
constexpr double kCero = 1e-9;

// Columns a line keeps wherever it moves: what placement, the reception and
// the import liquidation wrote, never typed here.
const QStringList kMueven = {QStringLiteral("Bodega"),
                             QStringLiteral("Moneda"),
                             QStringLiteral("CostoSegundaMoneda"),
                             QStringLiteral("CantidadRecibida"),
                             QStringLiteral("ExistenciaPrevia"),
                             QStringLiteral("Componente"),
                             QStringLiteral("CostoGasto"),
                             QStringLiteral("Estado")};

// A line added here: the table's defaults, placed ("IN") and nothing received.
QVariantMap LineaNueva() {
    // Only a row with no stored origin takes these values. Its carried columns start empty or zero
    // with state "IN", and an import's local "Valor" starts at 0.0, since no liquidation has
    // written one yet.
    return {{QStringLiteral("Bodega"), QVariant(QMetaType(QMetaType::QString))},
            {QStringLiteral("Moneda"), QVariant(QMetaType(QMetaType::QString))},
            {QStringLiteral("CostoSegundaMoneda"), 0.0},
            {QStringLiteral("CantidadRecibida"), 0.0},
            {QStringLiteral("ExistenciaPrevia"), 0.0},
            {QStringLiteral("Componente"), QVariant(QMetaType(QMetaType::QString))},
            {QStringLiteral("CostoGasto"), 0},
            {QStringLiteral("Estado"), kIN},
            {QStringLiteral("Valor"), 0.0}};
}

// Reads a row's kIdx as its stored position. An empty or non-numeric value gives -1, which guarda
// treats as a new row; " 5 " is trimmed and gives 5.
int Origen(const QVariant& v) {
    bool ok = false;
    const int k = v.toString().trimmed().toInt(&ok);
    return ok ? k : -1;
}

}  // namespace

DefinicionDocumento ComprasStore::Definicion() {
    DefinicionDocumento d;
    d.tablaEncabezado = QStringLiteral("Compras");
    d.tablaLineas = QStringLiteral("ComprasDetalle");
    d.columnasLineas = {QStringLiteral("CodigoItem"),
                        QStringLiteral("Requisicion"),
                        QStringLiteral("CantidadPedida"),
                        QStringLiteral("Descuentos"),
                        QStringLiteral("CodigoIva"),
                        QStringLiteral("Valor"),
                        QStringLiteral("ValorSegundaMoneda"),
                        QStringLiteral("CantidadRecibida"),
                        QStringLiteral("ExistenciaPrevia"),
                        QStringLiteral("Componente"),
                        QStringLiteral("CostoGasto"),
                        QStringLiteral("Estado"),
                        QStringLiteral("IdxId")};
    // Annulled only from "IN" (and nothing received): see `anula`.
    d.noAnulables = {kAN, QStringLiteral("RE"), QStringLiteral("AC")};
    return d;
}

ComprasStore::ComprasStore(Db& db) : DocumentoStore(Definicion(), db) {}

// Example: pedida 10 and recibida 4 leave 6 pending with something received, so the order is
// Parcial with Grabar and Cancelar. With recibida 10 it is Actualizado, and only Imprimir is set.
// The state checks below then override what the quantities decided.
ComprasStore::EstadoOrden ComprasStore::Evalua(double pedida, double recibida, const QString& estado) {
    EstadoOrden e;
    const double pendiente = pedida - recibida;
    e.imprimir = true;
    if (pendiente <= kCero) {
        e.situacion = Situacion::Actualizado;
        e.texto = QStringLiteral("ESTADO: Actualizado");
    } else if (recibida > kCero) {
        e.situacion = Situacion::Parcial;
        e.texto = QStringLiteral("ESTADO: Parcial");
        e.grabar = true;
        e.cancelar = true;
    } else {
        e.situacion = Situacion::Ingresada;
        e.texto = QStringLiteral("ESTADO: Ingresada");
        e.grabar = true;
        e.borrar = true;
    }
    // Only an order still entered is annulled.
    if (estado.trimmed().compare(kIN, Qt::CaseInsensitive) != 0) e.borrar = false;
    // An "AN" state wins over any quantities and turns Grabar off. Imprimir and Cancelar keep what
    // the quantities gave.
    if (estado.trimmed().compare(kAN, Qt::CaseInsensitive) == 0) {
        e.situacion = Situacion::Anulada;
        e.texto = QStringLiteral("ESTADO: Anulada");
        e.grabar = false;
    }
    return e;
}

ComprasStore::EstadoOrden ComprasStore::EstadoDe(const DocumentoMostrado& d) {
    double pedida = 0;
    // O is the sum of every shown line's kCantidad. R comes from the reception map, so a reception
    // at a position no longer shown still counts.
    for (const QVariantList& l : d.lineas) pedida += l.value(kCantidad).toDouble();
    return Evalua(pedida, TotalRecibido(d), d.estado());
}

QMap<int, double> ComprasStore::RecibidoPorPosicion(const DocumentoMostrado& d) {
    QMap<int, double> m;
    const QVariantMap r = d.propios.value(kRecibidas).toMap();
    // The map's keys were written as text by completaMostrado, because QVariantMap keys are
    // strings; here they become positions again.
    for (auto it = r.cbegin(); it != r.cend(); ++it) m.insert(it.key().toInt(), it.value().toDouble());
    return m;
}

double ComprasStore::TotalRecibido(const DocumentoMostrado& d) {
    double total = 0;
    for (double r : RecibidoPorPosicion(d)) total += r;
    return total;
}

bool ComprasStore::LineaRecibida(const DocumentoMostrado& d, int i) {
    // A position outside the shown lines counts as not received.
    if (i < 0 || i >= d.lineas.size()) return false;
    const QVariantList& l = d.lineas[i];
    return RecibidoPorPosicion(d).contains(l.value(kIdx).toInt()) ||
           l.value(kEstado).toString().trimmed().compare(kIN, Qt::CaseInsensitive) != 0;
}

bool ComprasStore::MasLineasQueGrilla(const DocumentoMostrado& d) {
    for (const QVariantList& l : d.lineas)
        if (l.value(kIdx).toInt() > kUltimaLinea) return true;
    return d.lineas.size() > kUltimaLinea + 1;
}

// Returns received quantity per order-line position. The query keeps only positions of 0 or more,
// which leaves out hand-typed reception lines.
QMap<int, double> ComprasStore::recibidas(qint64 numero) const {
    QMap<int, double> m;
    // Each reception line on the order line it recorded (a line typed by
    // hand on none); a line stored before it recorded one, on the order line
    // at its own position.
    Consulta rs = db().consulta(
        QStringLiteral("SELECT COALESCE(IdxIdCompra, IdxId) AS Linea, SUM(CantidadRecibida) AS Recibida "
                       "FROM RecepcionesDetalle WHERE NumeroDoc = ? AND COALESCE(IdxIdCompra, IdxId) >= 0 "
                       "GROUP BY COALESCE(IdxIdCompra, IdxId)"),
        {numero});
    while (rs.next())
        m.insert(rs.isNull(QStringLiteral("Linea")) ? -1 : rs.entero(QStringLiteral("Linea")),
                 rs.numero(QStringLiteral("Recibida")));
    return m;
}

void ComprasStore::completaMostrado(DocumentoMostrado& d) const {
    QVariantMap r;
    const QMap<int, double> m = recibidas(d.numero);
    for (auto it = m.cbegin(); it != m.cend(); ++it) r.insert(QString::number(it.key()), it.value());
    // The stored map is what bloqueaOrden later compares a fresh read against.
    d.propios.insert(kRecibidas, r);
}

void ComprasStore::guarda(const DocumentoMostrado& mostrado, const QVariantMap& encabezado,
                          const Lineas& lineas) {
    // Checked before any transaction opens. An order whose state forbids saving, one with stored
    // lines past the grid, or more than 101 rows is refused outright with nothing written.
    if (!EstadoDe(mostrado).grabar || MasLineasQueGrilla(mostrado) || lineas.size() > kUltimaLinea + 1)
        throw RegistroCambiado(false);
    const QString nac = QStringLiteral("Compranacional");
    // A header value sent by the window decides the purchase kind; otherwise the shown header's
    // value does.
    const bool nacional =
        (encabezado.contains(nac) ? encabezado.value(nac) : mostrado.encabezado.value(nac)).toInt() != 0;
    const RegistroTabla cabeza(db(), definicion().tablaEncabezado, {definicion().numero});
    const qint64 n = mostrado.numero;
    enTransaccion(db(), [&] {
        // Must come first: every read below assumes the order and its receptions still match what
        // was shown.
        bloqueaOrden(mostrado);
        QVariantMap columnas = encabezado;
        // The header's state is written back as shown, so a save never changes it.
        columnas.insert(definicion().estado, mostrado.estado());
        cabeza.actualiza({n}, columnas, mostrado.encabezado);

        // The stored lines by position, with the columns that move with them.
        QMap<int, QVariantMap> guardadas;
        Consulta rs = db().consulta(
            QStringLiteral("SELECT IdxId, CodigoItem, Valor, %1 FROM ComprasDetalle WHERE NumeroDoc = ?")
                .arg(kMueven.join(QStringLiteral(", "))),
            {n});
        while (rs.next()) {
            QVariantMap l;
            for (const QString& c : kMueven) l.insert(c, rs.value(c));
            l.insert(QStringLiteral("Valor"), rs.value(QStringLiteral("Valor")));
            l.insert(QStringLiteral("CodigoItem"), rs.value(QStringLiteral("CodigoItem")));
            // Stored lines keyed by IdxId, each with its carried columns plus Valor and
            // CodigoItem, for use as the source of moved rows.
            guardadas.insert(rs.entero(QStringLiteral("IdxId")), l);
        }
        // A received line keeps its place and its item.
        for (auto it = guardadas.cbegin(); it != guardadas.cend(); ++it) {
            const int k = it.key();
            const bool recibida =
                RecibidoPorPosicion(mostrado).contains(k) || it.value()
                                                                     .value(QStringLiteral("Estado"))
                                                                     .toString()
                                                                     .trimmed()
                                                                     .compare(kIN, Qt::CaseInsensitive) != 0;
            if (!recibida) continue;
            if (k >= lineas.size() || Origen(lineas[k].value(kIdx)) != k ||
                lineas[k].value(kItem).toString().trimmed().compare(
                    it.value().value(QStringLiteral("CodigoItem")).toString().trimmed(),
                    Qt::CaseInsensitive) != 0)
                throw DbError(textos::kLineaNoPendiente);
        }

        QStringList escritas = {QStringLiteral("CodigoItem"),        QStringLiteral("Requisicion"),
                                QStringLiteral("CantidadPedida"),    QStringLiteral("Descuentos"),
                                QStringLiteral("CodigoIva"),         QStringLiteral("Valor"),
                                QStringLiteral("ValorSegundaMoneda")};
        // 7 grid columns plus 8 carried ones make 15 written columns. The INSERT gets 15
        // placeholders from repeat and 2 more for NumeroDoc and IdxId.
        escritas << kMueven;
        QStringList sets;
        for (const QString& c : escritas) sets << c + QStringLiteral(" = ?");
        const QString actualiza =
            QStringLiteral("UPDATE ComprasDetalle SET %1 WHERE NumeroDoc = ? AND IdxId = ?")
                .arg(sets.join(QStringLiteral(", ")));
        const QString inserta =
            QStringLiteral("INSERT INTO ComprasDetalle (%1, NumeroDoc, IdxId) VALUES (%2?, ?)")
                .arg(escritas.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(escritas.size()));
        for (int j = 0; j < lineas.size(); ++j) {
            const QVariantList& l = lineas[j];
            const int origen = Origen(l.value(kIdx));
            // A row pointing at a position that no longer exists in storage means the lines
            // changed since they were shown.
            if (origen >= 0 && !guardadas.contains(origen)) throw RegistroCambiado(true);
            const QVariantMap de = origen >= 0 ? guardadas.value(origen) : LineaNueva();
            // The unit value typed goes to the kind's column; an import keeps
            // the local value its liquidation wrote.
            const QVariant valor = nacional ? l.value(kValor) : de.value(QStringLiteral("Valor"));
            // National orders write the typed value to Valor and 0 to the second currency. Imports
            // write the typed value to ValorSegundaMoneda and keep Valor from the source line.
            const QVariant segunda = nacional ? QVariant(0.0) : l.value(kValor);
            QVariantList v = {l.value(kItem).toString().trimmed().toUpper(),
                              l.value(kRequisicion),
                              l.value(kCantidad),
                              l.value(kDescuento),
                              l.value(kIva),
                              valor,
                              segunda};
            for (const QString& c : kMueven) v << de.value(c);
            // RevisaNumeros receives only the 15 written columns and their values, so it runs
            // before the number and position are appended.
            RevisaNumeros(db(), QStringLiteral("ComprasDetalle"), escritas, v);
            v << n << j;
            db().ejecuta(guardadas.contains(j) ? actualiza : inserta, v);
        }
        // Stored positions past the last row are the lines the buyer removed.
        for (auto it = guardadas.cbegin(); it != guardadas.cend(); ++it)
            if (it.key() >= lineas.size())
                db().ejecuta(QStringLiteral("DELETE FROM ComprasDetalle WHERE NumeroDoc = ? AND IdxId = ?"),
                             {n, it.key()});
    });
}

void ComprasStore::bloqueaOrden(const DocumentoMostrado& mostrado) const {
    bloqueaComoMostrado(mostrado);
    // Any reception added, removed or changed in quantity since display makes the maps differ.
    if (recibidas(mostrado.numero) != RecibidoPorPosicion(mostrado)) throw RegistroCambiado(false);
}

void ComprasStore::anula(const DocumentoMostrado& mostrado, const QVariantMap& columnas) {
    const EstadoOrden e = EstadoDe(mostrado);
    // Compared exactly to "IN" here, unlike Evalua's trimmed, case-insensitive check. Only an
    // order with nothing received gets this far.
    if (mostrado.estado() != kIN || e.situacion != Situacion::Ingresada) throw RegistroCambiado(false);
    QList<qint64> faltan;
    enTransaccion(db(), [&] {
        // Cleared at the start of the transaction body, so the list holds only what this run
        // found.
        faltan.clear();
        bloqueaOrden(mostrado);
        QVariantMap todas = columnas;
        todas.insert(definicion().estado, kAN);
        const RegistroTabla cabeza(db(), definicion().tablaEncabezado, {definicion().numero});
        cabeza.actualiza({mostrado.numero}, todas, mostrado.encabezado);
        db().ejecuta(QStringLiteral("UPDATE ComprasDetalle SET Estado = 'AN' WHERE NumeroDoc = ?"),
                     {mostrado.numero});
        QSet<qint64> vistas;
        for (const QVariantList& l : mostrado.lineas) {
            const qint64 rq = l.value(kRequisicion).toLongLong();
            const QString item = l.value(kItem).toString().trimmed();
            // Only the lowest IdxId row of that requisition and item is reopened, even when
            // several rows match.
            db().ejecuta(
                QStringLiteral("UPDATE RequisicionesDetalle SET Estado = 'AU' WHERE NumeroDoc = ? AND "
                               "IdxId = (SELECT MIN(IdxId) FROM RequisicionesDetalle WHERE NumeroDoc = ? "
                               "AND CodigoItem = ?)"),
                {rq, rq, item});
            // A requisition header that updates no rows is listed once: vistas skips it on later
            // lines. Example: lines on requisitions 7, 7 and 9 with 9 absent give [9].
            if (db().ejecuta(QStringLiteral("UPDATE Requisiciones SET Estado = 'AU' WHERE NumeroDoc = ?"),
                             {rq}) == 0 &&
                !vistas.contains(rq))
                faltan << rq;
            vistas.insert(rq);
        }
    });
    // Assigned only after the transaction returns, so a refused annulment leaves the previous list
    // in place.
    noLocalizadas_ = faltan;
}

double ComprasStore::RecibidoLinea(const DocumentoMostrado& d, int i) {
    if (i < 0 || i >= d.lineas.size()) return 0;
    // A position with no reception gives 0.
    return RecibidoPorPosicion(d).value(d.lineas[i].value(kIdx).toInt());
}

bool ComprasStore::LineaPendiente(const DocumentoMostrado& d, int i) {
    if (i < 0 || i >= d.lineas.size()) return false;
    // Any difference counts, over-receipt too. Ordered 10 against received 12 is pending; 10
    // against 10 is not.
    return std::fabs(d.lineas[i].value(kCantidad).toDouble() - RecibidoLinea(d, i)) > kCero;
}

QString ComprasStore::TextoCancelacion(qint64 orden, double recibidas) {
    return QStringLiteral("La Compra No") + QString::number(orden) + QStringLiteral(" se Cancela con  ") +
           TextoNumeroCampo(recibidas, ClaseNumero::Simple) + QStringLiteral(" Recibidas");
}

bool ComprasStore::CancelaPendiente(const DocumentoMostrado& mostrado, int i) {
    // An unknown row is refused before any transaction opens.
    if (i < 0 || i >= mostrado.lineas.size()) throw RegistroCambiado(false);
    const QVariantList& l = mostrado.lineas[i];
    const double recibidas = RecibidoLinea(mostrado, i);
    const qint64 rq = l.value(kRequisicion).toLongLong();
    bool hallada = false;
    enTransaccion(db(), [&] {
        bloqueaOrden(mostrado);
        // The order line is matched by the shown row's kIdx, its stored position, and its ordered
        // quantity drops to what was received.
        db().ejecuta(
            QStringLiteral("UPDATE ComprasDetalle SET CantidadPedida = ? WHERE NumeroDoc = ? AND IdxId = ?"),
            {recibidas, mostrado.numero, l.value(kIdx)});
        // True only when a requisition row took the remark. The order line's change stays either
        // way.
        hallada = db().ejecuta(
                      QStringLiteral("UPDATE RequisicionesDetalle SET Observaciones = ? WHERE NumeroDoc = ? "
                                     "AND IdxId = (SELECT MIN(IdxId) FROM RequisicionesDetalle WHERE "
                                     "NumeroDoc = ? AND CodigoItem = ?)"),
                      {TextoCancelacion(mostrado.numero, recibidas), rq, rq,
                       l.value(kItem).toString().trimmed()}) > 0;
    });
    return hallada;
}

double ComprasStore::ValorOrden(qint64 numero) const {
    // Lines with no discount or no VAT row count those factors as 0. Example: quantity 2, value
    // 100, discount 10, VAT 19 gives 2 × 100 × 0.9 × 1.19 = 214.2. An order without lines sums to
    // null, which reads as 0.
    return db()
        .valor(QStringLiteral(
                   "SELECT SUM(L.CantidadPedida * L.Valor * (1 - COALESCE(L.Descuentos, 0) / 100.0) * "
                   "(1 + COALESCE(I.Porcentaje, 0) / 100.0)) FROM ComprasDetalle L LEFT JOIN Iva I ON "
                   "I.CodigoIva = L.CodigoIva WHERE L.NumeroDoc = ?"),
               {numero})
        .toDouble();
}

bool ComprasStore::Nacional(qint64 numero) const {
    // A missing order or a null flag reads as 0, which means import.
    return db().valor(QStringLiteral("SELECT Compranacional FROM Compras WHERE NumeroDoc = ?"), {numero})
               .toInt() != 0;
}

bool ComprasStore::PendienteArbol(qint64 numero) const {
    return db().existe(QStringLiteral("SELECT 1 FROM Compras WHERE NumeroDoc = ? AND Estado = 'IN' AND "
                                      "COALESCE(Autorizado, 0) = 0"),
                       {numero});
}

Desenlace ComprasStore::decideArbol(qint64 numero, bool aprueba, const QString& login, double tope,
                                    const QDateTime& ahora) {
    Desenlace r = Desenlace::Hecho;
    enTransaccion(db(), [&] {
        // r is reset at the start of the body, so the outcome reflects only this run.
        r = Desenlace::Hecho;
        // The header locked first: its lines are summed as no save changes them.
        const RegistroTabla cabeza(db(), definicion().tablaEncabezado, {definicion().numero});
        // An empty lock result means no such order. Either that or a decision already taken ends
        // the run as Cambiado.
        if (cabeza.bloquea({numero}).isEmpty() || !PendienteArbol(numero)) {
            r = Desenlace::Cambiado;
            return;
        }
        // The total is summed inside the lock, so no save can change it before the decision is
        // written. Example: tope 200 against 214.2 gives SobreTope with nothing written; a total
        // equal to tope passes.
        if (ValorOrden(numero) > tope) {
            r = Desenlace::SobreTope;
            return;
        }
        const QString estado = aprueba ? kIN : kAN;
        // The same pending conditions guard the UPDATE, which must touch exactly one row. An
        // approval keeps "IN"; a rejection writes "AN".
        if (db().ejecuta(
                QStringLiteral("UPDATE Compras SET Estado = ?, Autorizado = 1, Autorizo = ?, FechaAutorizo = "
                               "? WHERE NumeroDoc = ? AND Estado = 'IN' AND COALESCE(Autorizado, 0) = 0"),
                {estado, login, ahora, numero}) != 1)
            r = Desenlace::Cambiado;
    });
    return r;
}

Desenlace ComprasStore::AutorizaArbol(qint64 numero, const QString& login, double tope,
                                      const QDateTime& ahora) {
    return decideArbol(numero, true, login, tope, ahora);
}

Desenlace ComprasStore::RechazaArbol(qint64 numero, const QString& login, double tope,
                                     const QDateTime& ahora) {
    return decideArbol(numero, false, login, tope, ahora);
}

std::optional<ComprasStore::Item> ComprasStore::BuscaItem(const QString& item) const {
    // The NUL check runs before the query, so such a code is reported as not found without
    // touching the database.
    if (TieneTextoConNulo({item})) return std::nullopt;  // no item's code holds a NUL
    Consulta rs = db().consulta(
        QStringLiteral("SELECT Descripcion, Categoria FROM Catalogo WHERE CodigoItem = ?"), {item});
    if (!rs.next()) return std::nullopt;
    // The Categoria flag becomes desactivado; a code missing from Catalogo gives nullopt.
    return Item{rs.texto(QStringLiteral("Descripcion")), rs.flag(QStringLiteral("Categoria"))};
}

std::optional<QString> ComprasStore::BuscaIva(const QString& codigo) const {
    if (TieneTextoConNulo({codigo})) return std::nullopt;  // no tax code holds a NUL
    // A code missing from Iva gives nullopt; otherwise the result is its description.
    Consulta rs = db().consulta(QStringLiteral("SELECT Descripcion FROM Iva WHERE CodigoIva = ?"), {codigo});
    if (!rs.next()) return std::nullopt;
    return rs.texto(QStringLiteral("Descripcion"));
}

}  // namespace korva
