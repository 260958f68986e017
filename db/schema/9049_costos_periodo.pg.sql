-- PostgreSQL: keeps CostosPeriodo (9045_stock.sql) equal to the posted costed
-- lines.
--
-- One trigger per statement on each costed line table. The costed lines the
-- statement wrote (posted, quantity above 0) come first: the newest of them
-- per item, warehouse and month takes its month's row when it is newer in
-- CostoItem's order than the row's pick (the same line again: its cost). Then
-- the costed lines that went (deleted, no longer counted, or changed in what
-- the pick reads): a month whose row still names one of them is read again
-- from the lines (the newest of each kind within the month, backwards on the
-- stock indexes), or loses its row when none is left. The line tables' own
-- triggers (9048_stock_copias.pg.sql) have already copied the header's state
-- and date onto the rows, so a header change reaches here through its lines.
--
-- Concurrency: the postings lock their item-and-warehouse pairs before they
-- write (src/stock/Bloqueo); a month row added by two transactions at once is
-- added once (ON CONFLICT), the newer pick winning.

-- The costed lines of a row source named %1$s (the old or new rows): item,
-- warehouse, cost, date, kind, document, line. The same rules as CostoItem
-- (9046_stock_functions.pg.sql).
CREATE FUNCTION cp_costeadas(tabla text, fuente text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT format(CASE lower(tabla)
    WHEN 'recepcionesdetalle' THEN
        'SELECT d.CodigoItem, d.Bodega, d.CostoSegundaMoneda, d.FechaDoc, 1, d.SecuenciaDoc, d.IdxId FROM %1$s d'
        ' WHERE d.EstadoDoc = ''AC'' AND d.CantidadRecibida > 0'
    WHEN 'trasladosdetalle' THEN
        'SELECT d.CodigoItem, d.Bodega, d.ValorSegunaMoneda, d.FechaDoc, 2, d.NumeroDoc, d.IdxId FROM %1$s d'
        ' WHERE d.EstadoDoc = ''AC'' AND d.Cantidad > 0'
    WHEN 'ajustesdetalle' THEN
        'SELECT d.Referencia, d.Bodega, d.ValorSegundaMoneda, d.FechaDoc, 3, d.Numero, d.IdxId FROM %1$s d'
        ' WHERE d.EstadoDoc = ''AC'' AND d.Cantidad > 0'
    WHEN 'trasbodegadetalle' THEN
        'SELECT d.CodigoItem, d.BodegaDestinoDoc, d.ValorSegundaMoneda, d.FechaDoc, 4, d.NumeroDoc, d.IdxId'
        ' FROM %1$s d WHERE d.EstadoDoc = ''AC'' AND d.Cantidad > 0'
    END, fuente)
$$;

-- The newest costed line of an item and warehouse dated in [desde, hasta), in
-- CostoItem's order: each kind's newest backwards on its stock index, then the
-- pick among those four.
CREATE FUNCTION cp_ultima(citext, citext, timestamp, timestamp)
RETURNS TABLE (Costo double precision, Fecha timestamp(0), Clase integer, Doc bigint, Idx integer)
LANGUAGE sql STABLE AS $$
SELECT c.Costo, c.Fecha, c.Clase, c.Doc, c.Idx FROM (
    SELECT * FROM (
        SELECT d.CostoSegundaMoneda AS Costo, d.FechaDoc AS Fecha, 1 AS Clase, CAST(d.SecuenciaDoc AS bigint) AS Doc,
               d.IdxId AS Idx
          FROM RecepcionesDetalle d
         WHERE d.CodigoItem = $1 AND d.Bodega = $2 AND d.EstadoDoc = 'AC' AND d.FechaDoc >= $3 AND d.FechaDoc < $4
           AND d.CantidadRecibida > 0
         ORDER BY d.FechaDoc DESC, d.SecuenciaDoc DESC, d.IdxId DESC LIMIT 1) AS r
    UNION ALL
    SELECT * FROM (
        SELECT d.ValorSegunaMoneda, d.FechaDoc, 2, CAST(d.NumeroDoc AS bigint), d.IdxId
          FROM TrasladosDetalle d
         WHERE d.CodigoItem = $1 AND d.Bodega = $2 AND d.EstadoDoc = 'AC' AND d.FechaDoc >= $3 AND d.FechaDoc < $4
           AND d.Cantidad > 0
         ORDER BY d.FechaDoc DESC, d.NumeroDoc DESC, d.IdxId DESC LIMIT 1) AS t
    UNION ALL
    SELECT * FROM (
        SELECT d.ValorSegundaMoneda, d.FechaDoc, 3, CAST(d.Numero AS bigint), d.IdxId
          FROM AjustesDetalle d
         WHERE d.Referencia = $1 AND d.Bodega = $2 AND d.EstadoDoc = 'AC' AND d.FechaDoc >= $3 AND d.FechaDoc < $4
           AND d.Cantidad > 0
         ORDER BY d.FechaDoc DESC, d.Numero DESC, d.IdxId DESC LIMIT 1) AS a
    UNION ALL
    SELECT * FROM (
        SELECT d.ValorSegundaMoneda, d.FechaDoc, 4, CAST(d.NumeroDoc AS bigint), d.IdxId
          FROM TrasBodegaDetalle d
         WHERE d.CodigoItem = $1 AND d.BodegaDestinoDoc = $2 AND d.EstadoDoc = 'AC' AND d.FechaDoc >= $3
           AND d.FechaDoc < $4 AND d.Cantidad > 0
         ORDER BY d.FechaDoc DESC, d.NumeroDoc DESC, d.IdxId DESC LIMIT 1) AS b
) c
ORDER BY c.Fecha DESC, c.Clase, c.Doc DESC, c.Idx DESC
LIMIT 1
$$;

CREATE FUNCTION cp_lineas() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    de_nuevas text := cp_costeadas(TG_TABLE_NAME, 'nuevas');
    de_viejas text := cp_costeadas(TG_TABLE_NAME, 'viejas');
    items citext[];
    bodegas citext[];
    periodos timestamp(0)[];
BEGIN
    -- Lines of documents not posted (a draft saved, a cost written before the
    -- posting's state) cost two look-ups, not a statement planned.
    IF TG_OP = 'DELETE' THEN
        NULL;
    ELSIF EXISTS (SELECT 1 FROM nuevas WHERE EstadoDoc = 'AC') THEN
        EXECUTE 'INSERT INTO CostosPeriodo (CodigoItem, Bodega, Periodo, Costo, Fecha, Clase, Doc, Idx)'
             || ' SELECT DISTINCT ON (n.i, n.b, date_trunc(''month'', n.f)) n.i, n.b, date_trunc(''month'', n.f),'
             || ' n.k, n.f, n.c, n.d, n.x FROM (' || de_nuevas || ') AS n(i, b, k, f, c, d, x)'
             || ' WHERE n.i IS NOT NULL AND n.b IS NOT NULL AND n.f IS NOT NULL'
             || ' ORDER BY n.i, n.b, date_trunc(''month'', n.f), n.f DESC, n.c, n.d DESC NULLS LAST, n.x DESC'
             || ' ON CONFLICT (CodigoItem, Bodega, Periodo) DO UPDATE SET Costo = EXCLUDED.Costo,'
             || ' Fecha = EXCLUDED.Fecha, Clase = EXCLUDED.Clase, Doc = EXCLUDED.Doc, Idx = EXCLUDED.Idx'
             || ' WHERE (EXCLUDED.Fecha, -EXCLUDED.Clase, COALESCE(EXCLUDED.Doc, -1), EXCLUDED.Idx)'
             || ' >= (CostosPeriodo.Fecha, -CostosPeriodo.Clase, COALESCE(CostosPeriodo.Doc, -1), CostosPeriodo.Idx)';
    END IF;
    IF TG_OP = 'INSERT' THEN
        NULL;
    ELSIF EXISTS (SELECT 1 FROM viejas WHERE EstadoDoc = 'AC') THEN
        -- The old costed lines not written again as they were, whose month's
        -- row names them.
        EXECUTE 'SELECT array_agg(s.CodigoItem), array_agg(s.Bodega), array_agg(s.Periodo) FROM ('
             || 'SELECT o.i, o.b, o.f, o.c, o.d, o.x FROM (' || de_viejas || ') AS o(i, b, k, f, c, d, x)'
             || CASE WHEN TG_OP = 'UPDATE' THEN
                    ' EXCEPT SELECT n.i, n.b, n.f, n.c, n.d, n.x FROM (' || de_nuevas || ') AS n(i, b, k, f, c, d, x)'
                ELSE '' END
             || ') AS o JOIN CostosPeriodo s ON s.CodigoItem = o.i AND s.Bodega = o.b'
             || ' AND s.Periodo = date_trunc(''month'', o.f) AND s.Fecha = o.f AND s.Clase = o.c'
             || ' AND s.Doc IS NOT DISTINCT FROM o.d AND s.Idx = o.x'
           INTO items, bodegas, periodos;
        IF items IS NOT NULL THEN
            DELETE FROM CostosPeriodo s USING unnest(items, bodegas, periodos) AS m(i, b, p)
             WHERE s.CodigoItem = m.i AND s.Bodega = m.b AND s.Periodo = m.p;
            INSERT INTO CostosPeriodo (CodigoItem, Bodega, Periodo, Costo, Fecha, Clase, Doc, Idx)
            SELECT DISTINCT ON (m.i, m.b, m.p) m.i, m.b, m.p, u.Costo, u.Fecha, u.Clase, u.Doc, u.Idx
              FROM unnest(items, bodegas, periodos) AS m(i, b, p)
             CROSS JOIN LATERAL cp_ultima(m.i, m.b, m.p, CAST(m.p + interval '1 month' AS timestamp)) u
             ORDER BY m.i, m.b, m.p;
        END IF;
    END IF;
    RETURN NULL;
END $$;

CREATE TRIGGER CP_RecepcionesDetalle_Alta AFTER INSERT ON RecepcionesDetalle
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION cp_lineas();
CREATE TRIGGER CP_RecepcionesDetalle_Cambio AFTER UPDATE ON RecepcionesDetalle
    REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION cp_lineas();
CREATE TRIGGER CP_RecepcionesDetalle_Baja AFTER DELETE ON RecepcionesDetalle
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION cp_lineas();

CREATE TRIGGER CP_TrasladosDetalle_Alta AFTER INSERT ON TrasladosDetalle
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION cp_lineas();
CREATE TRIGGER CP_TrasladosDetalle_Cambio AFTER UPDATE ON TrasladosDetalle
    REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION cp_lineas();
CREATE TRIGGER CP_TrasladosDetalle_Baja AFTER DELETE ON TrasladosDetalle
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION cp_lineas();

CREATE TRIGGER CP_AjustesDetalle_Alta AFTER INSERT ON AjustesDetalle
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION cp_lineas();
CREATE TRIGGER CP_AjustesDetalle_Cambio AFTER UPDATE ON AjustesDetalle
    REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION cp_lineas();
CREATE TRIGGER CP_AjustesDetalle_Baja AFTER DELETE ON AjustesDetalle
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION cp_lineas();

CREATE TRIGGER CP_TrasBodegaDetalle_Alta AFTER INSERT ON TrasBodegaDetalle
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION cp_lineas();
CREATE TRIGGER CP_TrasBodegaDetalle_Cambio AFTER UPDATE ON TrasBodegaDetalle
    REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION cp_lineas();
CREATE TRIGGER CP_TrasBodegaDetalle_Baja AFTER DELETE ON TrasBodegaDetalle
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION cp_lineas();
