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
-- one month of lines whatever the history; and none when the moment's month
-- has no row (it moved nothing) or its lines are all dated up to the moment
-- (its Ultima): then the month before's or the month's own balance is the
-- figure. Each line carries its header's state and date (EstadoDoc,
-- FechaDoc, ...: 9047_stock_copias.sql, kept by triggers), so each kind is
-- one range of one index and the headers are not read.
CREATE FUNCTION SaldoItem(citext, citext, timestamp) RETURNS double precision
LANGUAGE plpgsql STABLE PARALLEL SAFE COST 5000 AS $$
BEGIN
RETURN (
SELECT CASE WHEN EXISTS (SELECT 1 FROM Existencias WHERE Existencias.CodigoItem = $1) THEN
    CASE
    -- The month moved nothing: the balance the month before it closed with.
    WHEN m.Periodo IS NULL THEN
        COALESCE((SELECT s.Saldo FROM SaldosPeriodo s
                   WHERE s.CodigoItem = $1 AND s.Bodega = $2 AND s.Periodo < InicioMes($3)
                   ORDER BY s.Periodo DESC LIMIT 1), 0)
    -- Every line of the month is dated up to the moment: the month's balance.
    WHEN m.Ultima <= $3 THEN m.Saldo
    ELSE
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
    END
ELSE 0 END
FROM (SELECT 1 AS Uno) AS x
LEFT JOIN SaldosPeriodo m ON m.CodigoItem = $1 AND m.Bodega = $2 AND m.Periodo = InicioMes($3)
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
-- The month's pick in CostosPeriodo (9049_costos_periodo) answers first: a
-- month without a row has no costed line, so the cost is the pick of the last
-- month before it; a pick dated up to the moment is the newest line up to the
-- moment. Only a moment before its month's pick reads the lines: each kind
-- gives its newest line, read backwards along its stock index (item,
-- warehouse, state, date, document, line), and the outer pick orders those
-- four. So a cost reads one or two rows, at most six, whatever the history.
-- Like SaldoItem it reads the header's state and date from the lines.
CREATE FUNCTION CostoItem(citext, citext, timestamp) RETURNS double precision
LANGUAGE plpgsql STABLE PARALLEL SAFE COST 5000 AS $$
BEGIN
RETURN (
SELECT CASE
    WHEN m.Fecha IS NULL THEN
        (SELECT p.Costo FROM CostosPeriodo p
          WHERE p.CodigoItem = $1 AND p.Bodega = $2 AND p.Periodo < InicioMes($3)
          ORDER BY p.Periodo DESC LIMIT 1)
    WHEN m.Fecha <= $3 THEN m.Costo
    ELSE (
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
        LIMIT 1)
END
FROM (SELECT 1 AS Uno) AS x
LEFT JOIN CostosPeriodo m ON m.CodigoItem = $1 AND m.Bodega = $2 AND m.Periodo = InicioMes($3)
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
