/*
 * Fixture helpers for database tests. Each one inserts a single row for a warehouse, item, stock
 * record, destination, profile, user, or a document header or line, through `Db::ejecuta`. Three
 * reference queries, written as plain joins of lines to headers, give the stock, latest cost and
 * presence of costed lines, for comparison with the program's own answers. Each query function
 * builds its positional parameter list in the order the `?` marks appear. Only headers in state
 * 'AC' count in the queries, so a test sets the state to include or exclude a document.
 */
#include "support/Documentos.h"

namespace korva::prueba {

namespace {

// The stock rule written as a plain join of every line to its header.
const char kSaldoPorJoin[] =
    "SELECT CASE WHEN EXISTS (SELECT 1 FROM Existencias WHERE CodigoItem = ?) THEN"
    " (SELECT COALESCE(SUM(CASE WHEN e.Transaccion = 'DV' THEN d.CanDespachada"
    "   WHEN e.Transaccion <> 'DV' THEN -d.CanDespachada ELSE 0 END), 0)"
    "  FROM MovimientoDetalle d JOIN MovimientoEncabezado e ON e.NumeroDoc = d.NumeroDoc"
    "  WHERE d.CodigoItem = ? AND d.Bodega = ? AND e.Estado = 'AC' AND e.FechaEntrega <= ?)"
    " + (SELECT COALESCE(SUM(d.CantidadRecibida), 0) FROM RecepcionesDetalle d"
    "  JOIN Recepciones r ON r.NumeroDoc = d.NumeroDoc AND r.Factura = d.Factura"
    "  WHERE d.CodigoItem = ? AND d.Bodega = ? AND d.CantidadRecibida > 0 AND r.Estado = 'AC'"
    "  AND r.FechaLlegada <= ?)"
    " + (SELECT COALESCE(SUM(d.Cantidad), 0) FROM TrasladosDetalle d JOIN Traslados t ON t.NumeroDoc = "
    "d.NumeroDoc"
    "  WHERE d.CodigoItem = ? AND d.Bodega = ? AND t.Estado = 'AC' AND t.Fecha <= ?)"
    " + (SELECT COALESCE(SUM(CASE WHEN d.Tipo = 'D' THEN d.Cantidad WHEN d.Tipo = 'C' THEN -d.Cantidad"
    "   ELSE 0 END), 0) FROM AjustesDetalle d JOIN Ajustes a ON a.Numero = d.Numero"
    "  WHERE d.Referencia = ? AND d.Bodega = ? AND a.Estado = 'AC' AND a.Fecha <= ?)"
    " + (SELECT COALESCE(SUM(d.Cantidad), 0) FROM TrasBodegaDetalle d JOIN TrasBodega t ON t.NumeroDoc = "
    "d.NumeroDoc"
    "  WHERE d.CodigoItem = ? AND t.BodegaDestino = ? AND t.Estado = 'AC' AND t.Fecha <= ?)"
    " - (SELECT COALESCE(SUM(d.Cantidad), 0) FROM TrasBodegaDetalle d JOIN TrasBodega t ON t.NumeroDoc = "
    "d.NumeroDoc"
    "  WHERE d.CodigoItem = ? AND t.BodegaOrigen = ? AND t.Estado = 'AC' AND t.Fecha <= ?)"
    " ELSE 0 END";

// Unions the incoming lines that carry a cost up to the moment: receipts, entries, adjustments
// with positive quantity, and transfers into the warehouse. It then keeps one row: the latest date
// first, then the lowest `Clase`, then the highest document and line. On equal dates a receipt (1)
// wins over an entry (2), an adjustment (3) and a transfer (4).
const char kCostoPorJoin[] =
    "SELECT c.Costo FROM ("
    " SELECT d.CostoSegundaMoneda AS Costo, r.FechaLlegada AS Fecha, 1 AS Clase, r.Secuencia AS Doc,"
    "  d.IdxId AS Idx FROM RecepcionesDetalle d"
    "  JOIN Recepciones r ON r.NumeroDoc = d.NumeroDoc AND r.Factura = d.Factura"
    "  WHERE d.CodigoItem = ? AND d.Bodega = ? AND r.Estado = 'AC' AND r.FechaLlegada <= ?"
    "  AND d.CantidadRecibida > 0"
    " UNION ALL SELECT d.ValorSegunaMoneda, t.Fecha, 2, d.NumeroDoc, d.IdxId FROM TrasladosDetalle d"
    "  JOIN Traslados t ON t.NumeroDoc = d.NumeroDoc"
    "  WHERE d.CodigoItem = ? AND d.Bodega = ? AND t.Estado = 'AC' AND t.Fecha <= ? AND d.Cantidad > 0"
    " UNION ALL SELECT d.ValorSegundaMoneda, a.Fecha, 3, d.Numero, d.IdxId FROM AjustesDetalle d"
    "  JOIN Ajustes a ON a.Numero = d.Numero"
    "  WHERE d.Referencia = ? AND d.Bodega = ? AND a.Estado = 'AC' AND a.Fecha <= ? AND d.Cantidad > 0"
    " UNION ALL SELECT d.ValorSegundaMoneda, t.Fecha, 4, d.NumeroDoc, d.IdxId FROM TrasBodegaDetalle d"
    "  JOIN TrasBodega t ON t.NumeroDoc = d.NumeroDoc"
    "  WHERE d.CodigoItem = ? AND t.BodegaDestino = ? AND t.Estado = 'AC' AND t.Fecha <= ? AND d.Cantidad > 0"
    ") c ORDER BY c.Fecha DESC, c.Clase, c.Doc DESC, c.Idx DESC LIMIT 1";

// The costed lines of one item and warehouse from one moment to another.
const char kCosteadasPorJoin[] =
    "SELECT (SELECT COUNT(*) FROM RecepcionesDetalle d"
    "  JOIN Recepciones r ON r.NumeroDoc = d.NumeroDoc AND r.Factura = d.Factura"
    "  WHERE d.CodigoItem = ? AND d.Bodega = ? AND r.Estado = 'AC' AND r.FechaLlegada >= ?"
    "  AND r.FechaLlegada <= ? AND d.CantidadRecibida > 0)"
    " + (SELECT COUNT(*) FROM TrasladosDetalle d JOIN Traslados t ON t.NumeroDoc = d.NumeroDoc"
    "  WHERE d.CodigoItem = ? AND d.Bodega = ? AND t.Estado = 'AC' AND t.Fecha >= ? AND t.Fecha <= ?"
    "  AND d.Cantidad > 0)"
    " + (SELECT COUNT(*) FROM AjustesDetalle d JOIN Ajustes a ON a.Numero = d.Numero"
    "  WHERE d.Referencia = ? AND d.Bodega = ? AND a.Estado = 'AC' AND a.Fecha >= ? AND a.Fecha <= ?"
    "  AND d.Cantidad > 0)"
    " + (SELECT COUNT(*) FROM TrasBodegaDetalle d JOIN TrasBodega t ON t.NumeroDoc = d.NumeroDoc"
    "  WHERE d.CodigoItem = ? AND t.BodegaDestino = ? AND t.Estado = 'AC' AND t.Fecha >= ? AND t.Fecha <= ?"
    "  AND d.Cantidad > 0)";

}  // namespace

// 16 parameters in four groups of (item, warehouse, from, to), one group per sub-count. Both ends
// are inclusive. The answer is true when any of the four counts is above 0.
bool HayCosteadas(Db& db, const QString& item, const QString& bodega, const QDateTime& desde,
                  const QDateTime& hasta) {
    QVariantList p;
    for (int i = 0; i < 4; ++i) p << item << bodega << desde << hasta;
    return db.valor(QString::fromLatin1(kCosteadasPorJoin), p).toInt() > 0;
}

// 19 parameters. The first is the EXISTS test on Existencias: an item without that row gives 0.
// Then come six (item, warehouse, moment) groups, one per subquery. Dispatch lines add
// CanDespachada for transaction 'DV' and subtract it otherwise. Receipts and entries add.
// Adjustments add for 'D' and subtract for 'C'. Transfers add at their destination and subtract at
// their origin. A dispatch header with a Null FechaEntrega fails `<= ?` and is not counted.
double SaldoPorJoin(Db& db, const QString& item, const QString& bodega, const QDateTime& f) {
    QVariantList p{item};
    for (int i = 0; i < 6; ++i) p << item << bodega << f;
    return db.valor(QString::fromLatin1(kSaldoPorJoin), p).toDouble();
}

// 12 parameters, as four (item, warehouse, moment) groups in the order of the union. The value is
// returned as `db.valor` gives it.
QVariant CostoPorJoin(Db& db, const QString& item, const QString& bodega, const QDateTime& f) {
    QVariantList p;
    for (int i = 0; i < 4; ++i) p << item << bodega << f;
    return db.valor(QString::fromLatin1(kCostoPorJoin), p);
}

// An empty description is stored as "BODEGA " plus the code.
void Documentos::Bodega(const QString& codigo, const QString& descripcion) {
    db_.ejecuta(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES (?, ?)"),
                {codigo, descripcion.isEmpty() ? QStringLiteral("BODEGA ") + codigo : descripcion});
}

// An empty activity type is stored as Null; the description is "ITEM " plus the code.
void Documentos::Item(const QString& codigo, const QString& grupoContable, const QString& tipoActividad) {
    db_.ejecuta(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion, GrupoContable, TipoActividad) "
                               "VALUES (?, ?, ?, ?)"),
                {codigo, QStringLiteral("ITEM ") + codigo, grupoContable,
                 tipoActividad.isEmpty() ? QVariant() : QVariant(tipoActividad)});
}

void Documentos::Existencia(const QString& item, const QString& bodega) {
    db_.ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES (?, ?)"), {item, bodega});
}

// Sets Categoria to 1 for the item.
void Documentos::Desactiva(const QString& item) {
    db_.ejecuta(QStringLiteral("UPDATE Catalogo SET Categoria = 1 WHERE CodigoItem = ?"), {item});
}

// Type is always 'CC'; an empty description is stored as "DESTINO " plus the code.
void Documentos::Destino(const QString& codigo, const QString& descripcion) {
    db_.ejecuta(
        QStringLiteral("INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES (?, ?, 'CC')"),
        {codigo, descripcion.isEmpty() ? QStringLiteral("DESTINO ") + codigo : descripcion});
}

// The profile code goes in Acceso's Usuario column. Each program gets its own row with IdxId equal
// to its position, starting at 0, and every row gets the same Total. An empty list inserts only
// the profile.
void Documentos::Perfil(const QString& perfil, const QStringList& programas, bool total) {
    db_.ejecuta(QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES (?, ?)"),
                {perfil, QStringLiteral("PERFIL ") + perfil});
    for (int k = 0; k < programas.size(); ++k)
        db_.ejecuta(QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) "
                                   "VALUES (?, ?, ?, 1, ?)"),
                    {perfil, k, programas[k], total ? 1 : 0});
}

// The description is the login in upper case. Each warehouse gets a row with IdxId equal to its
// position, from 0.
void Documentos::Usuario(const QString& login, const QString& perfil, const QStringList& bodegas) {
    db_.ejecuta(QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES (?, ?, ?)"),
                {login, login.toUpper(), perfil});
    for (int k = 0; k < bodegas.size(); ++k)
        db_.ejecuta(QStringLiteral("INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES (?, ?, ?)"),
                    {login, k, bodegas[k]});
}

// Invalid dates are stored as Null. With a Null delivery date, the header's lines never count in
// `SaldoPorJoin`.
void Documentos::Vale(int numero, const QString& transaccion, const QString& estado, const QDateTime& entrega,
                      const QString& usuario, const QDateTime& proceso) {
    db_.ejecuta(
        QStringLiteral(
            "INSERT INTO MovimientoEncabezado (NumeroDoc, Transaccion, Estado, FechaEntrega, Usuario, "
            "FechaProceso) VALUES (?, ?, ?, ?, ?, ?)"),
        {numero, transaccion, estado, entrega.isValid() ? QVariant(entrega) : QVariant(), usuario,
         proceso.isValid() ? QVariant(proceso) : QVariant()});
}

// `SaldoPorJoin` counts `despachada`, not `cantidad`.
void Documentos::LineaVale(int numero, int idx, const QString& item, const QString& bodega, double cantidad,
                           double despachada) {
    db_.ejecuta(
        QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad, "
                       "CanDespachada) VALUES (?, ?, ?, ?, ?, ?)"),
        {numero, idx, item, bodega, cantidad, despachada});
}

// Unlike `Vale`, the arrival date is bound as given, without mapping an invalid one to Null.
void Documentos::Recepcion(int numero, const QString& factura, const QString& estado,
                           const QDateTime& llegada) {
    db_.ejecuta(QStringLiteral(
                    "INSERT INTO Recepciones (NumeroDoc, Factura, Estado, FechaLlegada) VALUES (?, ?, ?, ?)"),
                {numero, factura, estado, llegada});
}

// Lines join their header on both NumeroDoc and Factura. Only a positive `recibida` counts toward
// stock, cost and costed lines.
void Documentos::LineaRecepcion(int numero, const QString& factura, int idx, const QString& item,
                                const QString& bodega, double recibida, double costo) {
    db_.ejecuta(
        QStringLiteral("INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
                       "CantidadRecibida, CostoSegundaMoneda) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {numero, factura, idx, item, bodega, recibida, costo});
}

void Documentos::Entrada(int numero, const QString& estado, const QDateTime& fecha) {
    db_.ejecuta(QStringLiteral("INSERT INTO Traslados (NumeroDoc, Estado, Fecha) VALUES (?, ?, ?)"),
                {numero, estado, fecha});
}

// The cost goes in the ValorSegunaMoneda column, which the cost query reads. Only a positive
// quantity makes the line a costed one.
void Documentos::LineaEntrada(int numero, int idx, const QString& item, const QString& bodega,
                              double cantidad, double costo) {
    db_.ejecuta(
        QStringLiteral("INSERT INTO TrasladosDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad, "
                       "ValorSegunaMoneda) VALUES (?, ?, ?, ?, ?, ?)"),
        {numero, idx, item, bodega, cantidad, costo});
}

void Documentos::Ajuste(int numero, const QString& estado, const QDateTime& fecha) {
    db_.ejecuta(QStringLiteral("INSERT INTO Ajustes (Numero, Estado, Fecha) VALUES (?, ?, ?)"),
                {numero, estado, fecha});
}

// The item goes in the Referencia column. Type 'D' adds to stock, 'C' subtracts, and any other
// type counts 0.
void Documentos::LineaAjuste(int numero, int idx, const QString& tipo, const QString& item,
                             const QString& bodega, double cantidad, double costo) {
    db_.ejecuta(
        QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, "
                       "ValorSegundaMoneda) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {numero, idx, tipo, item, bodega, cantidad, costo});
}

// The header holds both warehouses; the lines name none.
void Documentos::Traslado(int numero, const QString& estado, const QDateTime& fecha, const QString& origen,
                          const QString& destino) {
    db_.ejecuta(
        QStringLiteral("INSERT INTO TrasBodega (NumeroDoc, Estado, Fecha, BodegaOrigen, BodegaDestino) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {numero, estado, fecha, origen, destino});
}

// With no warehouse on the line, the header's origin and destination decide where the quantity
// moves.
void Documentos::LineaTraslado(int numero, int idx, const QString& item, double cantidad, double costo) {
    db_.ejecuta(QStringLiteral("INSERT INTO TrasBodegaDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, "
                               "ValorSegundaMoneda) VALUES (?, ?, ?, ?, ?)"),
                {numero, idx, item, cantidad, costo});
}

}  // namespace korva::prueba
