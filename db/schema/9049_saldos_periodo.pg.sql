-- PostgreSQL: keeps SaldosPeriodo (9045_stock.sql) equal to the posted lines.
--
-- One trigger per statement on each line table: what every written line
-- counted before (the old rows) is taken away and what it counts now (the
-- new rows) is added, summed per item, warehouse and month, so a posting of a
-- hundred lines makes one pass whatever it writes. The line tables' own
-- triggers (9048_stock_copias.pg.sql) have already copied the header's state
-- and date onto the rows, so a header change reaches here through its lines.
--
-- Concurrency: the postings lock their item-and-warehouse pairs before they
-- write (src/stock/Bloqueo); a month row added by two transactions at once is
-- added once (ON CONFLICT), and each change is an increment of the stored row,
-- which the update reads after any other writer of it has committed.

-- What one line counts, as a statement over the row source named %1$s (the
-- old or new rows), giving item, warehouse, date and signed quantity. The same
-- rules as SaldoItem (9046_stock_functions.pg.sql).
CREATE FUNCTION sp_aporte(tabla text, fuente text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT format(CASE lower(tabla)
    WHEN 'movimientodetalle' THEN
        'SELECT d.CodigoItem, d.Bodega, d.FechaDoc, CASE WHEN d.TransaccionDoc = ''DV'' THEN d.CanDespachada'
        ' WHEN d.TransaccionDoc <> ''DV'' THEN -d.CanDespachada END FROM %1$s d'
        ' WHERE d.EstadoDoc = ''AC'''
    WHEN 'recepcionesdetalle' THEN
        'SELECT d.CodigoItem, d.Bodega, d.FechaDoc, d.CantidadRecibida FROM %1$s d'
        ' WHERE d.EstadoDoc = ''AC'' AND d.CantidadRecibida > 0'
    WHEN 'trasladosdetalle' THEN
        'SELECT d.CodigoItem, d.Bodega, d.FechaDoc, d.Cantidad FROM %1$s d WHERE d.EstadoDoc = ''AC'''
    WHEN 'ajustesdetalle' THEN
        'SELECT d.Referencia, d.Bodega, d.FechaDoc, CASE WHEN d.Tipo = ''D'' THEN d.Cantidad'
        ' WHEN d.Tipo = ''C'' THEN -d.Cantidad END FROM %1$s d WHERE d.EstadoDoc = ''AC'''
    WHEN 'trasbodegadetalle' THEN
        'SELECT d.CodigoItem, d.BodegaDestinoDoc, d.FechaDoc, d.Cantidad FROM %1$s d WHERE d.EstadoDoc = ''AC'''
        ' UNION ALL SELECT d.CodigoItem, d.BodegaOrigenDoc, d.FechaDoc, -d.Cantidad FROM %1$s d'
        ' WHERE d.EstadoDoc = ''AC'''
    END, fuente)
$$;

CREATE FUNCTION sp_lineas() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    partes text[] := '{}';
    items citext[];
    bodegas citext[];
    periodos timestamp(0)[];
    cantidades double precision[];
    ultimas timestamp(0)[];
    cuentas bigint[];
    consumos text[];
BEGIN
    -- Only posted lines count: the lines of a document not posted (a draft
    -- saved, a cost written before the posting's state) end here.
    IF TG_OP <> 'DELETE' THEN
        IF EXISTS (SELECT 1 FROM nuevas WHERE EstadoDoc = 'AC') THEN
            partes := partes || ('SELECT a.i, a.b, a.f, a.q, 1 FROM (' || sp_aporte(TG_TABLE_NAME, 'nuevas') || ') AS a(i, b, f, q)');
        END IF;
    END IF;
    IF TG_OP <> 'INSERT' THEN
        IF EXISTS (SELECT 1 FROM viejas WHERE EstadoDoc = 'AC') THEN
            partes := partes || ('SELECT a.i, a.b, a.f, -a.q, 0 FROM (' || sp_aporte(TG_TABLE_NAME, 'viejas') || ') AS a(i, b, f, q)');
        END IF;
    END IF;
    IF cardinality(partes) = 0 THEN
        RETURN NULL;
    END IF;
    -- The vouchers' lines also change what was consumed in their months
    -- (ConsumosPeriodo): issues add, returns take off, each line counted.
    IF TG_TABLE_NAME = 'movimientodetalle' THEN
        consumos := '{}';
        IF TG_OP <> 'DELETE' THEN
            consumos := consumos || ('SELECT d.CodigoItem, d.Bodega, d.FechaDoc, CASE d.TransaccionDoc WHEN ''VS'''
                || ' THEN d.CanDespachada ELSE -d.CanDespachada END, 1 FROM nuevas d'
                || ' WHERE d.EstadoDoc = ''AC'' AND d.TransaccionDoc IN (''VS'', ''DV'')');
        END IF;
        IF TG_OP <> 'INSERT' THEN
            consumos := consumos || ('SELECT d.CodigoItem, d.Bodega, d.FechaDoc, -(CASE d.TransaccionDoc WHEN ''VS'''
                || ' THEN d.CanDespachada ELSE -d.CanDespachada END), -1 FROM viejas d'
                || ' WHERE d.EstadoDoc = ''AC'' AND d.TransaccionDoc IN (''VS'', ''DV'')');
        END IF;
        EXECUTE 'SELECT array_agg(m.i), array_agg(m.b), array_agg(m.p), array_agg(CAST(m.q AS double precision)),'
             || ' array_agg(m.n) FROM ('
             || ' SELECT c.i, c.b, date_trunc(''month'', c.f) AS p, SUM(CAST(c.q AS numeric)) AS q, SUM(c.n) AS n FROM ('
             || array_to_string(consumos, ' UNION ALL ')
             || ') AS c(i, b, f, q, n) WHERE c.i IS NOT NULL AND c.b IS NOT NULL AND c.f IS NOT NULL AND c.q IS NOT NULL'
             || ' GROUP BY 1, 2, 3 HAVING SUM(c.n) <> 0 OR SUM(CAST(c.q AS numeric)) <> 0) AS m'
           INTO items, bodegas, periodos, cantidades, cuentas;
        IF items IS NOT NULL THEN
            INSERT INTO ConsumosPeriodo AS c (CodigoItem, Bodega, Periodo, Cantidad, Lineas)
            SELECT m.i, m.b, m.p, m.q, m.n FROM unnest(items, bodegas, periodos, cantidades, cuentas) AS m(i, b, p, q, n)
            ON CONFLICT (CodigoItem, Bodega, Periodo)
            DO UPDATE SET Cantidad = c.Cantidad + EXCLUDED.Cantidad, Lineas = c.Lineas + EXCLUDED.Lineas;
            -- A month loses its row with its last line: only where lines went.
            IF EXISTS (SELECT 1 FROM unnest(cuentas) AS u(n) WHERE u.n < 0) THEN
                DELETE FROM ConsumosPeriodo c USING unnest(items, bodegas, periodos, cuentas) AS m(i, b, p, n)
                 WHERE m.n < 0 AND c.CodigoItem = m.i AND c.Bodega = m.b AND c.Periodo = m.p AND c.Lineas = 0;
            END IF;
        END IF;
    END IF;
    -- Summed exactly, so a line written again as it was (a header touching its
    -- lines, a cost written) leaves every balance as it was. A month whose
    -- lines come to 0 but were not all written again as they were (one moved
    -- within the month, lines of other dates cancelling out) still gets its
    -- row (a month without a row moved nothing) and keeps the newest date
    -- written in it.
    EXECUTE 'SELECT array_agg(m.i), array_agg(m.b), array_agg(m.p), array_agg(CAST(m.q AS double precision)),'
         || ' array_agg(m.u) FROM ('
         || ' SELECT c.i, c.b, date_trunc(''month'', c.f) AS p, SUM(CAST(c.q AS numeric)) AS q,'
         || ' MAX(c.f) FILTER (WHERE c.n = 1 AND c.q <> 0) AS u FROM ('
         || array_to_string(partes, ' UNION ALL ')
         || ') AS c(i, b, f, q, n) WHERE c.i IS NOT NULL AND c.b IS NOT NULL AND c.f IS NOT NULL AND c.q IS NOT NULL'
         || ' GROUP BY 1, 2, 3 HAVING SUM(CAST(c.q AS numeric)) <> 0'
         || ' OR array_agg(ROW(c.f, c.q) ORDER BY c.f, c.q) FILTER (WHERE c.n = 1 AND c.q <> 0)'
         || ' IS DISTINCT FROM array_agg(ROW(c.f, -c.q) ORDER BY c.f, -c.q) FILTER (WHERE c.n = 0 AND c.q <> 0)) AS m'
       INTO items, bodegas, periodos, cantidades, ultimas;
    IF items IS NULL THEN
        RETURN NULL;
    END IF;
    -- A month that had no row: it starts from the month before it (the months
    -- between had no line counted, so that is its balance so far). The months
    -- that have their row are passed over before the month before is looked up.
    INSERT INTO SaldosPeriodo (CodigoItem, Bodega, Periodo, Saldo, Ultima)
    SELECT m.i, m.b, m.p,
           COALESCE((SELECT s.Saldo FROM SaldosPeriodo s
                      WHERE s.CodigoItem = m.i AND s.Bodega = m.b AND s.Periodo < m.p
                      ORDER BY s.Periodo DESC LIMIT 1), 0),
           m.u
      FROM unnest(items, bodegas, periodos, ultimas) AS m(i, b, p, u)
     WHERE NOT EXISTS (SELECT 1 FROM SaldosPeriodo e WHERE e.CodigoItem = m.i AND e.Bodega = m.b AND e.Periodo = m.p)
    ON CONFLICT DO NOTHING;
    -- That month and every later one of the pair; the month's own row keeps
    -- the newest date (Null stays Null: not known).
    UPDATE SaldosPeriodo s SET Saldo = s.Saldo + x.q,
           Ultima = CASE WHEN x.u IS NULL OR s.Ultima IS NULL THEN s.Ultima ELSE GREATEST(s.Ultima, x.u) END
      FROM (SELECT t.CodigoItem, t.Bodega, t.Periodo, SUM(m.q) AS q, MAX(CASE WHEN t.Periodo = m.p THEN m.u END) AS u
              FROM unnest(items, bodegas, periodos, cantidades, ultimas) AS m(i, b, p, q, u)
              JOIN SaldosPeriodo t ON t.CodigoItem = m.i AND t.Bodega = m.b AND t.Periodo >= m.p
             GROUP BY t.CodigoItem, t.Bodega, t.Periodo) AS x
     WHERE s.CodigoItem = x.CodigoItem AND s.Bodega = x.Bodega AND s.Periodo = x.Periodo;
    RETURN NULL;
END $$;

CREATE TRIGGER SP_MovimientoDetalle_Alta AFTER INSERT ON MovimientoDetalle
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION sp_lineas();
CREATE TRIGGER SP_MovimientoDetalle_Cambio AFTER UPDATE ON MovimientoDetalle
    REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION sp_lineas();
CREATE TRIGGER SP_MovimientoDetalle_Baja AFTER DELETE ON MovimientoDetalle
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION sp_lineas();

CREATE TRIGGER SP_RecepcionesDetalle_Alta AFTER INSERT ON RecepcionesDetalle
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION sp_lineas();
CREATE TRIGGER SP_RecepcionesDetalle_Cambio AFTER UPDATE ON RecepcionesDetalle
    REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION sp_lineas();
CREATE TRIGGER SP_RecepcionesDetalle_Baja AFTER DELETE ON RecepcionesDetalle
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION sp_lineas();

CREATE TRIGGER SP_TrasladosDetalle_Alta AFTER INSERT ON TrasladosDetalle
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION sp_lineas();
CREATE TRIGGER SP_TrasladosDetalle_Cambio AFTER UPDATE ON TrasladosDetalle
    REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION sp_lineas();
CREATE TRIGGER SP_TrasladosDetalle_Baja AFTER DELETE ON TrasladosDetalle
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION sp_lineas();

CREATE TRIGGER SP_AjustesDetalle_Alta AFTER INSERT ON AjustesDetalle
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION sp_lineas();
CREATE TRIGGER SP_AjustesDetalle_Cambio AFTER UPDATE ON AjustesDetalle
    REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION sp_lineas();
CREATE TRIGGER SP_AjustesDetalle_Baja AFTER DELETE ON AjustesDetalle
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION sp_lineas();

CREATE TRIGGER SP_TrasBodegaDetalle_Alta AFTER INSERT ON TrasBodegaDetalle
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION sp_lineas();
CREATE TRIGGER SP_TrasBodegaDetalle_Cambio AFTER UPDATE ON TrasBodegaDetalle
    REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION sp_lineas();
CREATE TRIGGER SP_TrasBodegaDetalle_Baja AFTER DELETE ON TrasBodegaDetalle
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION sp_lineas();

-- The lines of one month of every item (the stock and cost of every pair at a
-- moment read the moment's month of lines besides the monthly rows): a block
-- range index on the header's date copied onto the lines. Lines are written
-- about in date order, so a month is a few block ranges; the index is a few
-- pages and costs a posting next to nothing.
CREATE INDEX IX_MovimientoDetalle_FechaDoc ON MovimientoDetalle USING brin (FechaDoc);
CREATE INDEX IX_RecepcionesDetalle_FechaDoc ON RecepcionesDetalle USING brin (FechaDoc);
CREATE INDEX IX_TrasladosDetalle_FechaDoc ON TrasladosDetalle USING brin (FechaDoc);
CREATE INDEX IX_AjustesDetalle_FechaDoc ON AjustesDetalle USING brin (FechaDoc);
CREATE INDEX IX_TrasBodegaDetalle_FechaDoc ON TrasBodegaDetalle USING brin (FechaDoc);
