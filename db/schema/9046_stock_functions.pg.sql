-- The stock and cost rules of the database: SaldoItem, CostoItem (also called
-- Costoitem) and Eqitem.
--
-- The statements inside SaldoItem and CostoItem (between "RETURN (" and ");")
-- are the one definition of each rule on both engines: they are written in SQL
-- both engines read, with the arguments as $1 (item), $2 (warehouse) and $3
-- (moment), and SQLite runs these same texts in the functions the program
-- registers on its connection (src/platform/FuncionesStock.cpp). Keep them
-- engine-neutral.
--
-- PL/pgSQL keeps each statement's plan for the session, so a call costs no
-- planning; the high COST tells the planner a report that calls them once per
-- row is worth running in parallel.

-- Stock of an item in a warehouse at a moment: the posted ('AC') documents dated
-- up to that moment, receptions (lines above 0), returns, entries, adjustments
-- in and transfers received, less adjustments out, transfers sent and issues.
-- An item without any Existencias row, in any warehouse, has stock 0 everywhere.
CREATE FUNCTION SaldoItem(citext, citext, timestamp) RETURNS double precision
LANGUAGE plpgsql STABLE PARALLEL SAFE COST 5000 AS $$
BEGIN
RETURN (
SELECT CASE WHEN EXISTS (SELECT 1 FROM Existencias WHERE Existencias.CodigoItem = $1) THEN
    (SELECT COALESCE(SUM(CASE WHEN e.Transaccion = 'DV' THEN d.CanDespachada
                              WHEN e.Transaccion <> 'DV' THEN -d.CanDespachada ELSE 0 END), 0)
       FROM MovimientoDetalle d INNER JOIN MovimientoEncabezado e ON e.NumeroDoc = d.NumeroDoc
      WHERE d.CodigoItem = $1 AND d.Bodega = $2 AND e.Estado = 'AC' AND e.FechaEntrega <= $3)
  + (SELECT COALESCE(SUM(d.CantidadRecibida), 0)
       FROM RecepcionesDetalle d INNER JOIN Recepciones r ON r.NumeroDoc = d.NumeroDoc AND r.Factura = d.Factura
      WHERE d.CodigoItem = $1 AND d.Bodega = $2 AND d.CantidadRecibida > 0
        AND r.Estado = 'AC' AND r.FechaLlegada <= $3)
  + (SELECT COALESCE(SUM(d.Cantidad), 0)
       FROM TrasladosDetalle d INNER JOIN Traslados t ON t.NumeroDoc = d.NumeroDoc
      WHERE d.CodigoItem = $1 AND d.Bodega = $2 AND t.Estado = 'AC' AND t.Fecha <= $3)
  + (SELECT COALESCE(SUM(CASE WHEN d.Tipo = 'D' THEN d.Cantidad WHEN d.Tipo = 'C' THEN -d.Cantidad ELSE 0 END), 0)
       FROM AjustesDetalle d INNER JOIN Ajustes a ON a.Numero = d.Numero
      WHERE d.Referencia = $1 AND d.Bodega = $2 AND a.Estado = 'AC' AND a.Fecha <= $3)
  + (SELECT COALESCE(SUM(CASE WHEN t.BodegaDestino = $2 THEN d.Cantidad ELSE 0 END)
                   - SUM(CASE WHEN t.BodegaOrigen = $2 THEN d.Cantidad ELSE 0 END), 0)
       FROM TrasBodegaDetalle d INNER JOIN TrasBodega t ON t.NumeroDoc = d.NumeroDoc
      WHERE d.CodigoItem = $1 AND (t.BodegaOrigen = $2 OR t.BodegaDestino = $2)
        AND t.Estado = 'AC' AND t.Fecha <= $3)
ELSE 0 END
);
END
$$;

-- Unit cost of an item in a warehouse at a moment: the weighted average cost
-- that the newest posted line carrying one (receptions, entries, adjustments of
-- both types, transfers received; quantity above 0) wrote, dated up to that
-- moment; Null when there is none. Lines of one moment are taken receptions
-- first, then entries, adjustments and transfers, the highest number first.
CREATE FUNCTION CostoItem(citext, citext, timestamp) RETURNS double precision
LANGUAGE plpgsql STABLE PARALLEL SAFE COST 5000 AS $$
BEGIN
RETURN (
SELECT c.Costo FROM (
    SELECT d.CostoSegundaMoneda AS Costo, r.FechaLlegada AS Fecha, 1 AS Clase, d.NumeroDoc AS Doc, d.IdxId AS Idx
      FROM RecepcionesDetalle d INNER JOIN Recepciones r ON r.NumeroDoc = d.NumeroDoc AND r.Factura = d.Factura
     WHERE d.CodigoItem = $1 AND d.Bodega = $2 AND d.CantidadRecibida > 0 AND r.Estado = 'AC' AND r.FechaLlegada <= $3
    UNION ALL
    SELECT d.ValorSegunaMoneda, t.Fecha, 2, d.NumeroDoc, d.IdxId
      FROM TrasladosDetalle d INNER JOIN Traslados t ON t.NumeroDoc = d.NumeroDoc
     WHERE d.CodigoItem = $1 AND d.Bodega = $2 AND d.Cantidad > 0 AND t.Estado = 'AC' AND t.Fecha <= $3
    UNION ALL
    SELECT d.ValorSegundaMoneda, a.Fecha, 3, d.Numero, d.IdxId
      FROM AjustesDetalle d INNER JOIN Ajustes a ON a.Numero = d.Numero
     WHERE d.Referencia = $1 AND d.Bodega = $2 AND d.Cantidad > 0 AND a.Estado = 'AC' AND a.Fecha <= $3
    UNION ALL
    SELECT d.ValorSegundaMoneda, t.Fecha, 4, d.NumeroDoc, d.IdxId
      FROM TrasBodegaDetalle d INNER JOIN TrasBodega t ON t.NumeroDoc = d.NumeroDoc
     WHERE d.CodigoItem = $1 AND t.BodegaDestino = $2 AND d.Cantidad > 0 AND t.Estado = 'AC' AND t.Fecha <= $3
) c
ORDER BY c.Fecha DESC, c.Clase, c.Doc DESC, c.Idx DESC
LIMIT 1
);
END
$$;

-- The item's equivalent codes as one text, in their order, ", " between them;
-- Null when it has none. (SQLite: src/platform/FuncionesStock.cpp.)
CREATE FUNCTION Eqitem(citext) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT string_agg(CAST(Equivalencia AS text), ', ' ORDER BY IdxId)
  FROM Equivalencias WHERE CodigoItem = $1 AND Equivalencia IS NOT NULL AND Equivalencia <> ''
$$;
