-- What an order received, as the purchasing reports count it. Orders of the legacy
-- loader carry their received quantities, arrival and invoice on the order itself;
-- an order received through the reception window has them on its receptions only.

-- One row per order line: the quantity it received. While no reception line
-- stands for the line it is the line's own CantidadRecibida; otherwise the sum
-- of the reception lines that stand for it, every reception. A reception line
-- stands for the order line it recorded (IdxIdCompra), or, stored before it
-- recorded one, for the order line at its own position.
-- (A database made before this counted by position: db/migraciones/002.)
CREATE VIEW CON_RecibidoLineas AS
SELECT ComprasDetalle.NumeroDoc,
       ComprasDetalle.IdxId,
       COALESCE((SELECT SUM(RecepcionesDetalle.CantidadRecibida)
                 FROM RecepcionesDetalle
                 WHERE RecepcionesDetalle.NumeroDoc = ComprasDetalle.NumeroDoc
                   AND COALESCE(RecepcionesDetalle.IdxIdCompra, RecepcionesDetalle.IdxId)
                       = ComprasDetalle.IdxId),
                ComprasDetalle.CantidadRecibida) AS CantidadRecibida
FROM ComprasDetalle;

-- One row per order: its arrival date and invoice. The order's own where it
-- carries them, otherwise those of its latest reception (latest arrival, then
-- the greatest invoice).
CREATE VIEW CON_LlegadaCompras AS
SELECT Compras.NumeroDoc,
       COALESCE(Compras.FechaLlegada,
                (SELECT MAX(Recepciones.FechaLlegada) FROM Recepciones
                 WHERE Recepciones.NumeroDoc = Compras.NumeroDoc)) AS FechaLlegada,
       CASE WHEN COALESCE(Compras.Factura, '') <> '' THEN Compras.Factura
            ELSE (SELECT Recepciones.Factura FROM Recepciones
                  WHERE Recepciones.NumeroDoc = Compras.NumeroDoc
                  ORDER BY CASE WHEN Recepciones.FechaLlegada IS NULL THEN 1 ELSE 0 END,
                           Recepciones.FechaLlegada DESC, Recepciones.Factura DESC
                  LIMIT 1) END AS Factura
FROM Compras;
