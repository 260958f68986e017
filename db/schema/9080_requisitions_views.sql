-- Requisition line views read by order placement and by the requisition authorisation tree.
-- Views do not order their rows: a reader that walks runs of rows appends its own ORDER BY.

-- Every requisition line with its header, requester, destination and item:
-- Estado is the line's state (placement lists the AU lines), NoCot the number of quotations
-- of the item, Detalle the description of the item's accounting group.
CREATE VIEW CREQUISICIONES AS
SELECT d.Estado,
       r.Usuario,
       u.Descripcion,
       r.Destino,
       de.Descripcion AS nombredestino,
       r.NumeroDoc,
       r.FechaProceso,
       r.Nacional,
       r.Observaciones,
       d.CodigoItem,
       c.Descripcion AS nombreitem,
       d.Cantidad,
       (SELECT COUNT(*) FROM Cotizaciones q WHERE q.CodigoItem = d.CodigoItem) AS NoCot,
       d.EnRQ,
       d.EnCO,
       d.Observaciones AS ObservaItem,
       g.Detalle,
       r.Prioridad,
       d.IdxId,
       r.Autorizador,
       r.Estado AS EstadoRequisicion
FROM Requisiciones r
INNER JOIN RequisicionesDetalle d ON d.NumeroDoc = r.NumeroDoc
LEFT JOIN Usuarios_T u ON u.Login = r.Usuario
LEFT JOIN Destinos_T de ON de.CodigoDestino = r.Destino
LEFT JOIN Catalogo c ON c.CodigoItem = d.CodigoItem
LEFT JOIN GrupoContable g ON g.GrupoContab = c.GrupoContable;

-- Requisition lines waiting for a decision (line state IN), once per authoriser of the requester:
-- Usuarios is the authoriser's login from the hierarchy (empty when the requester has none),
-- Autorizador the authoriser named on the requisition. The stock figures and the text of other
-- open requisitions are those stored on the line at its last save.
CREATE VIEW CREQUISICIONES2 AS
SELECT j.Usuarios,
       r.Autorizador,
       r.Usuario,
       u.Descripcion,
       r.Destino,
       de.Descripcion AS nombredestino,
       r.NumeroDoc,
       r.FechaProceso,
       r.Observaciones,
       d.CodigoItem,
       c.Descripcion AS nombreitem,
       d.Cantidad,
       d.Observaciones AS ObservaItem,
       d.Existencia,
       d.Disponibles,
       d.EnRQ,
       d.IdxId,
       d.Estado
FROM Requisiciones r
INNER JOIN RequisicionesDetalle d ON d.NumeroDoc = r.NumeroDoc
LEFT JOIN UsuariosJerarquia j ON j.Autoriza = r.Usuario
LEFT JOIN Usuarios_T u ON u.Login = r.Usuario
LEFT JOIN Destinos_T de ON de.CodigoDestino = r.Destino
LEFT JOIN Catalogo c ON c.CodigoItem = d.CodigoItem
WHERE d.Estado = 'IN';
