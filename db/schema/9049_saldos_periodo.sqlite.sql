-- SQLite: keeps SaldosPeriodo (9045_stock.sql) equal to the posted lines.
--
-- Every line written hands what it counted before (taken away) and what it
-- counts now (added) to the view MueveSaldo, whose one trigger holds the
-- rule: the month of the line's date gets its row when it has none (starting
-- from the month before it: the months between had no line counted), then
-- that row and every later one of the item and warehouse change by the
-- quantity. The line tables' own triggers (9048_stock_copias.sqlite.sql)
-- copy the header's state and date onto the lines, so a header change reaches
-- here through its lines; a write that leaves what a line counts as it was
-- (a header touching its lines, a cost written) passes by. One writer at a
-- time holds the database.
-- The rules are SaldoItem's (9046_stock_functions.pg.sql).

CREATE VIEW MueveSaldo AS
SELECT CodigoItem, Bodega, Periodo AS Fecha, Saldo AS Cantidad FROM SaldosPeriodo WHERE 0;

CREATE TRIGGER SP_MueveSaldo INSTEAD OF INSERT ON MueveSaldo
WHEN NEW.CodigoItem IS NOT NULL AND NEW.Bodega IS NOT NULL AND NEW.Fecha IS NOT NULL
     AND NEW.Cantidad IS NOT NULL AND NEW.Cantidad <> 0
BEGIN
    INSERT INTO SaldosPeriodo (CodigoItem, Bodega, Periodo, Saldo, Ultima)
    SELECT NEW.CodigoItem, NEW.Bodega, substr(NEW.Fecha, 1, 7) || '-01 00:00:00',
           COALESCE((SELECT s.Saldo FROM SaldosPeriodo s
                      WHERE s.CodigoItem = NEW.CodigoItem AND s.Bodega = NEW.Bodega
                        AND s.Periodo < substr(NEW.Fecha, 1, 7) || '-01 00:00:00'
                      ORDER BY s.Periodo DESC LIMIT 1), 0),
           NEW.Fecha
     WHERE NOT EXISTS (SELECT 1 FROM SaldosPeriodo s
                        WHERE s.CodigoItem = NEW.CodigoItem AND s.Bodega = NEW.Bodega
                          AND s.Periodo = substr(NEW.Fecha, 1, 7) || '-01 00:00:00');
    -- The line's own month keeps the newest date written in it (Null stays
    -- Null: not known).
    UPDATE SaldosPeriodo SET Saldo = Saldo + NEW.Cantidad,
           Ultima = CASE WHEN Periodo = substr(NEW.Fecha, 1, 7) || '-01 00:00:00' THEN max(Ultima, NEW.Fecha) ELSE Ultima END
     WHERE CodigoItem = NEW.CodigoItem AND Bodega = NEW.Bodega
       AND Periodo >= substr(NEW.Fecha, 1, 7) || '-01 00:00:00';
END;

-- MovimientoDetalle
CREATE TRIGGER SP_MovimientoDetalle_Alta AFTER INSERT ON MovimientoDetalle
WHEN upper(NEW.EstadoDoc) = 'AC'
BEGIN
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT NEW.CodigoItem, NEW.Bodega, NEW.FechaDoc, CASE WHEN upper(NEW.TransaccionDoc) = 'DV' THEN NEW.CanDespachada WHEN upper(NEW.TransaccionDoc) <> 'DV' THEN -NEW.CanDespachada END WHERE upper(NEW.EstadoDoc) = 'AC';
END;

CREATE TRIGGER SP_MovimientoDetalle_Cambio AFTER UPDATE OF CodigoItem, Bodega, CanDespachada, EstadoDoc, FechaDoc, TransaccionDoc ON MovimientoDetalle
WHEN (upper(OLD.EstadoDoc) = 'AC' OR upper(NEW.EstadoDoc) = 'AC')
     AND (OLD.CodigoItem, OLD.Bodega, OLD.CanDespachada, OLD.EstadoDoc, OLD.FechaDoc, OLD.TransaccionDoc) IS NOT (NEW.CodigoItem, NEW.Bodega, NEW.CanDespachada, NEW.EstadoDoc, NEW.FechaDoc, NEW.TransaccionDoc)
BEGIN
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT OLD.CodigoItem, OLD.Bodega, OLD.FechaDoc, -(CASE WHEN upper(OLD.TransaccionDoc) = 'DV' THEN OLD.CanDespachada WHEN upper(OLD.TransaccionDoc) <> 'DV' THEN -OLD.CanDespachada END) WHERE upper(OLD.EstadoDoc) = 'AC';
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT NEW.CodigoItem, NEW.Bodega, NEW.FechaDoc, CASE WHEN upper(NEW.TransaccionDoc) = 'DV' THEN NEW.CanDespachada WHEN upper(NEW.TransaccionDoc) <> 'DV' THEN -NEW.CanDespachada END WHERE upper(NEW.EstadoDoc) = 'AC';
END;

CREATE TRIGGER SP_MovimientoDetalle_Baja AFTER DELETE ON MovimientoDetalle
WHEN upper(OLD.EstadoDoc) = 'AC'
BEGIN
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT OLD.CodigoItem, OLD.Bodega, OLD.FechaDoc, -(CASE WHEN upper(OLD.TransaccionDoc) = 'DV' THEN OLD.CanDespachada WHEN upper(OLD.TransaccionDoc) <> 'DV' THEN -OLD.CanDespachada END) WHERE upper(OLD.EstadoDoc) = 'AC';
END;

-- RecepcionesDetalle
CREATE TRIGGER SP_RecepcionesDetalle_Alta AFTER INSERT ON RecepcionesDetalle
WHEN upper(NEW.EstadoDoc) = 'AC'
BEGIN
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT NEW.CodigoItem, NEW.Bodega, NEW.FechaDoc, CASE WHEN NEW.CantidadRecibida > 0 THEN NEW.CantidadRecibida END WHERE upper(NEW.EstadoDoc) = 'AC';
END;

CREATE TRIGGER SP_RecepcionesDetalle_Cambio AFTER UPDATE OF CodigoItem, Bodega, CantidadRecibida, EstadoDoc, FechaDoc ON RecepcionesDetalle
WHEN (upper(OLD.EstadoDoc) = 'AC' OR upper(NEW.EstadoDoc) = 'AC')
     AND (OLD.CodigoItem, OLD.Bodega, OLD.CantidadRecibida, OLD.EstadoDoc, OLD.FechaDoc) IS NOT (NEW.CodigoItem, NEW.Bodega, NEW.CantidadRecibida, NEW.EstadoDoc, NEW.FechaDoc)
BEGIN
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT OLD.CodigoItem, OLD.Bodega, OLD.FechaDoc, -(CASE WHEN OLD.CantidadRecibida > 0 THEN OLD.CantidadRecibida END) WHERE upper(OLD.EstadoDoc) = 'AC';
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT NEW.CodigoItem, NEW.Bodega, NEW.FechaDoc, CASE WHEN NEW.CantidadRecibida > 0 THEN NEW.CantidadRecibida END WHERE upper(NEW.EstadoDoc) = 'AC';
END;

CREATE TRIGGER SP_RecepcionesDetalle_Baja AFTER DELETE ON RecepcionesDetalle
WHEN upper(OLD.EstadoDoc) = 'AC'
BEGIN
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT OLD.CodigoItem, OLD.Bodega, OLD.FechaDoc, -(CASE WHEN OLD.CantidadRecibida > 0 THEN OLD.CantidadRecibida END) WHERE upper(OLD.EstadoDoc) = 'AC';
END;

-- TrasladosDetalle
CREATE TRIGGER SP_TrasladosDetalle_Alta AFTER INSERT ON TrasladosDetalle
WHEN upper(NEW.EstadoDoc) = 'AC'
BEGIN
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT NEW.CodigoItem, NEW.Bodega, NEW.FechaDoc, NEW.Cantidad WHERE upper(NEW.EstadoDoc) = 'AC';
END;

CREATE TRIGGER SP_TrasladosDetalle_Cambio AFTER UPDATE OF CodigoItem, Bodega, Cantidad, EstadoDoc, FechaDoc ON TrasladosDetalle
WHEN (upper(OLD.EstadoDoc) = 'AC' OR upper(NEW.EstadoDoc) = 'AC')
     AND (OLD.CodigoItem, OLD.Bodega, OLD.Cantidad, OLD.EstadoDoc, OLD.FechaDoc) IS NOT (NEW.CodigoItem, NEW.Bodega, NEW.Cantidad, NEW.EstadoDoc, NEW.FechaDoc)
BEGIN
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT OLD.CodigoItem, OLD.Bodega, OLD.FechaDoc, -(OLD.Cantidad) WHERE upper(OLD.EstadoDoc) = 'AC';
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT NEW.CodigoItem, NEW.Bodega, NEW.FechaDoc, NEW.Cantidad WHERE upper(NEW.EstadoDoc) = 'AC';
END;

CREATE TRIGGER SP_TrasladosDetalle_Baja AFTER DELETE ON TrasladosDetalle
WHEN upper(OLD.EstadoDoc) = 'AC'
BEGIN
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT OLD.CodigoItem, OLD.Bodega, OLD.FechaDoc, -(OLD.Cantidad) WHERE upper(OLD.EstadoDoc) = 'AC';
END;

-- AjustesDetalle
CREATE TRIGGER SP_AjustesDetalle_Alta AFTER INSERT ON AjustesDetalle
WHEN upper(NEW.EstadoDoc) = 'AC'
BEGIN
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT NEW.Referencia, NEW.Bodega, NEW.FechaDoc, CASE WHEN upper(NEW.Tipo) = 'D' THEN NEW.Cantidad WHEN upper(NEW.Tipo) = 'C' THEN -NEW.Cantidad END WHERE upper(NEW.EstadoDoc) = 'AC';
END;

CREATE TRIGGER SP_AjustesDetalle_Cambio AFTER UPDATE OF Referencia, Bodega, Tipo, Cantidad, EstadoDoc, FechaDoc ON AjustesDetalle
WHEN (upper(OLD.EstadoDoc) = 'AC' OR upper(NEW.EstadoDoc) = 'AC')
     AND (OLD.Referencia, OLD.Bodega, OLD.Tipo, OLD.Cantidad, OLD.EstadoDoc, OLD.FechaDoc) IS NOT (NEW.Referencia, NEW.Bodega, NEW.Tipo, NEW.Cantidad, NEW.EstadoDoc, NEW.FechaDoc)
BEGIN
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT OLD.Referencia, OLD.Bodega, OLD.FechaDoc, -(CASE WHEN upper(OLD.Tipo) = 'D' THEN OLD.Cantidad WHEN upper(OLD.Tipo) = 'C' THEN -OLD.Cantidad END) WHERE upper(OLD.EstadoDoc) = 'AC';
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT NEW.Referencia, NEW.Bodega, NEW.FechaDoc, CASE WHEN upper(NEW.Tipo) = 'D' THEN NEW.Cantidad WHEN upper(NEW.Tipo) = 'C' THEN -NEW.Cantidad END WHERE upper(NEW.EstadoDoc) = 'AC';
END;

CREATE TRIGGER SP_AjustesDetalle_Baja AFTER DELETE ON AjustesDetalle
WHEN upper(OLD.EstadoDoc) = 'AC'
BEGIN
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT OLD.Referencia, OLD.Bodega, OLD.FechaDoc, -(CASE WHEN upper(OLD.Tipo) = 'D' THEN OLD.Cantidad WHEN upper(OLD.Tipo) = 'C' THEN -OLD.Cantidad END) WHERE upper(OLD.EstadoDoc) = 'AC';
END;

-- TrasBodegaDetalle
CREATE TRIGGER SP_TrasBodegaDetalle_Alta AFTER INSERT ON TrasBodegaDetalle
WHEN upper(NEW.EstadoDoc) = 'AC'
BEGIN
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT NEW.CodigoItem, NEW.BodegaDestinoDoc, NEW.FechaDoc, NEW.Cantidad WHERE upper(NEW.EstadoDoc) = 'AC'
    UNION ALL SELECT NEW.CodigoItem, NEW.BodegaOrigenDoc, NEW.FechaDoc, -NEW.Cantidad WHERE upper(NEW.EstadoDoc) = 'AC';
END;

CREATE TRIGGER SP_TrasBodegaDetalle_Cambio AFTER UPDATE OF CodigoItem, Cantidad, EstadoDoc, FechaDoc, BodegaOrigenDoc, BodegaDestinoDoc ON TrasBodegaDetalle
WHEN (upper(OLD.EstadoDoc) = 'AC' OR upper(NEW.EstadoDoc) = 'AC')
     AND (OLD.CodigoItem, OLD.Cantidad, OLD.EstadoDoc, OLD.FechaDoc, OLD.BodegaOrigenDoc, OLD.BodegaDestinoDoc) IS NOT (NEW.CodigoItem, NEW.Cantidad, NEW.EstadoDoc, NEW.FechaDoc, NEW.BodegaOrigenDoc, NEW.BodegaDestinoDoc)
BEGIN
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT OLD.CodigoItem, OLD.BodegaDestinoDoc, OLD.FechaDoc, -(OLD.Cantidad) WHERE upper(OLD.EstadoDoc) = 'AC'
    UNION ALL SELECT OLD.CodigoItem, OLD.BodegaOrigenDoc, OLD.FechaDoc, -(-OLD.Cantidad) WHERE upper(OLD.EstadoDoc) = 'AC';
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT NEW.CodigoItem, NEW.BodegaDestinoDoc, NEW.FechaDoc, NEW.Cantidad WHERE upper(NEW.EstadoDoc) = 'AC'
    UNION ALL SELECT NEW.CodigoItem, NEW.BodegaOrigenDoc, NEW.FechaDoc, -NEW.Cantidad WHERE upper(NEW.EstadoDoc) = 'AC';
END;

CREATE TRIGGER SP_TrasBodegaDetalle_Baja AFTER DELETE ON TrasBodegaDetalle
WHEN upper(OLD.EstadoDoc) = 'AC'
BEGIN
    INSERT INTO MueveSaldo (CodigoItem, Bodega, Fecha, Cantidad)
    SELECT OLD.CodigoItem, OLD.BodegaDestinoDoc, OLD.FechaDoc, -(OLD.Cantidad) WHERE upper(OLD.EstadoDoc) = 'AC'
    UNION ALL SELECT OLD.CodigoItem, OLD.BodegaOrigenDoc, OLD.FechaDoc, -(-OLD.Cantidad) WHERE upper(OLD.EstadoDoc) = 'AC';
END;
