-- SQLite: keeps ConsumosPeriodo (9045_stock.sql) equal to the posted issue
-- vouchers' lines.
--
-- Every voucher line written hands what it counted before (taken away, one
-- line less) and what it counts now (added, one line more) to the view
-- MueveConsumo, whose one trigger holds the rule: the month of the line's
-- date gets its row or has it changed, and loses it with its last line. A line
-- counts when its voucher is posted ('AC') and is an issue ('VS', adding its
-- delivered quantity) or a return ('DV', taking it off). The voucher's state,
-- date and kind reach the line as its copies (9048_stock_copias.sqlite.sql),
-- so a voucher posted, annulled or moved to another date changes its lines'
-- months here. One writer at a time holds the database.

-- A line handed over with Lineas 1 is added, with -1 taken away; the view's
-- trigger turns its kind and delivered quantity into what it consumed.
CREATE VIEW MueveConsumo AS
SELECT CodigoItem, Bodega, Periodo AS Fecha, '' AS Transaccion, Cantidad, Lineas FROM ConsumosPeriodo WHERE 0;

CREATE TRIGGER CS_MueveConsumo INSTEAD OF INSERT ON MueveConsumo
WHEN NEW.CodigoItem IS NOT NULL AND NEW.Bodega IS NOT NULL AND NEW.Fecha IS NOT NULL
     AND NEW.Cantidad IS NOT NULL
BEGIN
    INSERT INTO ConsumosPeriodo (CodigoItem, Bodega, Periodo, Cantidad, Lineas)
    SELECT NEW.CodigoItem, NEW.Bodega, substr(NEW.Fecha, 1, 7) || '-01 00:00:00',
           NEW.Lineas * CASE upper(NEW.Transaccion) WHEN 'VS' THEN NEW.Cantidad ELSE -NEW.Cantidad END, NEW.Lineas
     WHERE true
    ON CONFLICT (CodigoItem, Bodega, Periodo)
    DO UPDATE SET Cantidad = Cantidad + excluded.Cantidad, Lineas = Lineas + excluded.Lineas;
    DELETE FROM ConsumosPeriodo
     WHERE CodigoItem = NEW.CodigoItem AND Bodega = NEW.Bodega
       AND Periodo = substr(NEW.Fecha, 1, 7) || '-01 00:00:00' AND Lineas = 0;
END;

CREATE TRIGGER CS_MovimientoDetalle_Alta AFTER INSERT ON MovimientoDetalle
WHEN NEW.EstadoDoc = 'AC' AND NEW.TransaccionDoc IN ('VS', 'DV')
BEGIN
    INSERT INTO MueveConsumo (CodigoItem, Bodega, Fecha, Transaccion, Cantidad, Lineas)
    VALUES (NEW.CodigoItem, NEW.Bodega, NEW.FechaDoc, NEW.TransaccionDoc, NEW.CanDespachada, 1);
END;

CREATE TRIGGER CS_MovimientoDetalle_Cambio AFTER UPDATE OF CodigoItem, Bodega, CanDespachada, EstadoDoc, FechaDoc, TransaccionDoc ON MovimientoDetalle
WHEN ((OLD.EstadoDoc = 'AC' AND OLD.TransaccionDoc IN ('VS', 'DV'))
      OR (NEW.EstadoDoc = 'AC' AND NEW.TransaccionDoc IN ('VS', 'DV')))
     AND (OLD.CodigoItem, OLD.Bodega, OLD.CanDespachada, OLD.EstadoDoc, OLD.FechaDoc, OLD.TransaccionDoc) IS NOT (NEW.CodigoItem, NEW.Bodega, NEW.CanDespachada, NEW.EstadoDoc, NEW.FechaDoc, NEW.TransaccionDoc)
BEGIN
    INSERT INTO MueveConsumo (CodigoItem, Bodega, Fecha, Transaccion, Cantidad, Lineas)
    SELECT OLD.CodigoItem, OLD.Bodega, OLD.FechaDoc, OLD.TransaccionDoc, OLD.CanDespachada, -1
     WHERE OLD.EstadoDoc = 'AC' AND OLD.TransaccionDoc IN ('VS', 'DV');
    INSERT INTO MueveConsumo (CodigoItem, Bodega, Fecha, Transaccion, Cantidad, Lineas)
    SELECT NEW.CodigoItem, NEW.Bodega, NEW.FechaDoc, NEW.TransaccionDoc, NEW.CanDespachada, 1
     WHERE NEW.EstadoDoc = 'AC' AND NEW.TransaccionDoc IN ('VS', 'DV');
END;

CREATE TRIGGER CS_MovimientoDetalle_Baja AFTER DELETE ON MovimientoDetalle
WHEN OLD.EstadoDoc = 'AC' AND OLD.TransaccionDoc IN ('VS', 'DV')
BEGIN
    INSERT INTO MueveConsumo (CodigoItem, Bodega, Fecha, Transaccion, Cantidad, Lineas)
    VALUES (OLD.CodigoItem, OLD.Bodega, OLD.FechaDoc, OLD.TransaccionDoc, OLD.CanDespachada, -1);
END;
