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

-- The first day of the moment's month at 00:00: the month SaldosPeriodo
-- keeps a balance for. (SQLite: src/platform/FuncionesStock.cpp.)
CREATE FUNCTION InicioMes(timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT date_trunc('month', $1) $$;

-- Stock of an item in a warehouse at a moment: the posted ('AC') documents dated
-- up to that moment, receptions (lines above 0), returns, entries, adjustments
-- in and transfers received, less adjustments out, transfers sent and issues.
-- An item without any Existencias row, in any warehouse, has stock 0 everywhere.
-- The balance of the last month closed before the moment's month
-- (SaldosPeriodo, kept by the database with the lines: 9049_saldos_periodo)
-- plus the lines of the moment's own month up to the moment, so a figure reads
-- one month of lines whatever the history. Each line carries its header's
-- state and date (EstadoDoc, FechaDoc, ...: 9047_stock_copias.sql, kept by
-- triggers), so each kind is one range of one index and the headers are not
-- read.
CREATE FUNCTION SaldoItem(citext, citext, timestamp) RETURNS double precision
LANGUAGE plpgsql STABLE PARALLEL SAFE COST 5000 AS $$
BEGIN
RETURN (
SELECT CASE WHEN EXISTS (SELECT 1 FROM Existencias WHERE Existencias.CodigoItem = $1) THEN
    COALESCE((SELECT s.Saldo FROM SaldosPeriodo s
               WHERE s.CodigoItem = $1 AND s.Bodega = $2 AND s.Periodo < InicioMes($3)
               ORDER BY s.Periodo DESC LIMIT 1), 0)
  + (SELECT COALESCE(SUM(CASE WHEN d.TransaccionDoc = 'DV' THEN d.CanDespachada
                              WHEN d.TransaccionDoc <> 'DV' THEN -d.CanDespachada ELSE 0 END), 0)
       FROM MovimientoDetalle d
      WHERE d.CodigoItem = $1 AND d.Bodega = $2 AND d.EstadoDoc = 'AC'
        AND d.FechaDoc >= InicioMes($3) AND d.FechaDoc <= $3)
  + (SELECT COALESCE(SUM(d.CantidadRecibida), 0)
       FROM RecepcionesDetalle d
      WHERE d.CodigoItem = $1 AND d.Bodega = $2 AND d.EstadoDoc = 'AC'
        AND d.FechaDoc >= InicioMes($3) AND d.FechaDoc <= $3
        AND d.CantidadRecibida > 0)
  + (SELECT COALESCE(SUM(d.Cantidad), 0)
       FROM TrasladosDetalle d
      WHERE d.CodigoItem = $1 AND d.Bodega = $2 AND d.EstadoDoc = 'AC'
        AND d.FechaDoc >= InicioMes($3) AND d.FechaDoc <= $3)
  + (SELECT COALESCE(SUM(CASE WHEN d.Tipo = 'D' THEN d.Cantidad WHEN d.Tipo = 'C' THEN -d.Cantidad ELSE 0 END), 0)
       FROM AjustesDetalle d
      WHERE d.Referencia = $1 AND d.Bodega = $2 AND d.EstadoDoc = 'AC'
        AND d.FechaDoc >= InicioMes($3) AND d.FechaDoc <= $3)
  + (SELECT COALESCE(SUM(d.Cantidad), 0)
       FROM TrasBodegaDetalle d
      WHERE d.CodigoItem = $1 AND d.BodegaDestinoDoc = $2 AND d.EstadoDoc = 'AC'
        AND d.FechaDoc >= InicioMes($3) AND d.FechaDoc <= $3)
  - (SELECT COALESCE(SUM(d.Cantidad), 0)
       FROM TrasBodegaDetalle d
      WHERE d.CodigoItem = $1 AND d.BodegaOrigenDoc = $2 AND d.EstadoDoc = 'AC'
        AND d.FechaDoc >= InicioMes($3) AND d.FechaDoc <= $3)
ELSE 0 END
);
END
$$;

-- Unit cost of an item in a warehouse at a moment: the weighted average cost
-- that the newest posted line carrying one (receptions, entries, adjustments of
-- both types, transfers received; quantity above 0) wrote, dated up to that
-- moment; Null when there is none. Lines of one moment are taken receptions
-- first, then entries, adjustments and transfers; within a kind the document
-- posted last (a reception's posting sequence, the others' own numbers), then
-- the highest line, so both engines answer the same.
-- Each kind gives only its newest line, read backwards along its stock index
-- (item, warehouse, state, date, document, line), so the cost reads four index
-- entries whatever the history; the outer pick then orders those four.
-- Like SaldoItem it reads the header's state and date from the lines.
CREATE FUNCTION CostoItem(citext, citext, timestamp) RETURNS double precision
LANGUAGE plpgsql STABLE PARALLEL SAFE COST 5000 AS $$
BEGIN
RETURN (
SELECT c.Costo FROM (
    SELECT * FROM (
        SELECT d.CostoSegundaMoneda AS Costo, d.FechaDoc AS Fecha, 1 AS Clase, d.SecuenciaDoc AS Doc, d.IdxId AS Idx
          FROM RecepcionesDetalle d
         WHERE d.CodigoItem = $1 AND d.Bodega = $2 AND d.EstadoDoc = 'AC' AND d.FechaDoc <= $3
           AND d.CantidadRecibida > 0
         ORDER BY d.FechaDoc DESC, d.SecuenciaDoc DESC, d.IdxId DESC LIMIT 1) AS r
    UNION ALL
    SELECT * FROM (
        SELECT d.ValorSegunaMoneda, d.FechaDoc, 2, d.NumeroDoc, d.IdxId
          FROM TrasladosDetalle d
         WHERE d.CodigoItem = $1 AND d.Bodega = $2 AND d.EstadoDoc = 'AC' AND d.FechaDoc <= $3 AND d.Cantidad > 0
         ORDER BY d.FechaDoc DESC, d.NumeroDoc DESC, d.IdxId DESC LIMIT 1) AS t
    UNION ALL
    SELECT * FROM (
        SELECT d.ValorSegundaMoneda, d.FechaDoc, 3, d.Numero, d.IdxId
          FROM AjustesDetalle d
         WHERE d.Referencia = $1 AND d.Bodega = $2 AND d.EstadoDoc = 'AC' AND d.FechaDoc <= $3 AND d.Cantidad > 0
         ORDER BY d.FechaDoc DESC, d.Numero DESC, d.IdxId DESC LIMIT 1) AS a
    UNION ALL
    SELECT * FROM (
        SELECT d.ValorSegundaMoneda, d.FechaDoc, 4, d.NumeroDoc, d.IdxId
          FROM TrasBodegaDetalle d
         WHERE d.CodigoItem = $1 AND d.BodegaDestinoDoc = $2 AND d.EstadoDoc = 'AC' AND d.FechaDoc <= $3
           AND d.Cantidad > 0
         ORDER BY d.FechaDoc DESC, d.NumeroDoc DESC, d.IdxId DESC LIMIT 1) AS b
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
