-- SQLite: keeps CostosPeriodo (9045_stock.sql) equal to the posted costed lines.
--
-- A costed line (posted, quantity above 0) written hands itself to the view
-- PoneCosto: its month's row takes it when it is the month's newest in
-- CostoItem's order (the same line again: its cost). A costed line no longer
-- counted, or changed in what the pick is made by, hands its old self to
-- QuitaCosto: when it was the month's pick, the month's row is read again from
-- the lines (the newest of each kind within the month, backwards on the stock
-- indexes), or goes when none is left. The header's state and date reach here through the lines' copies
-- (9048_stock_copias.sqlite.sql). One writer at a time holds the database.

CREATE VIEW PoneCosto AS
SELECT CodigoItem, Bodega, Fecha, Costo, Clase, Doc, Idx FROM CostosPeriodo WHERE 0;

CREATE TRIGGER CP_PoneCosto INSTEAD OF INSERT ON PoneCosto
WHEN NEW.CodigoItem IS NOT NULL AND NEW.Bodega IS NOT NULL AND NEW.Fecha IS NOT NULL
BEGIN
    INSERT INTO CostosPeriodo (CodigoItem, Bodega, Periodo, Costo, Fecha, Clase, Doc, Idx)
    SELECT NEW.CodigoItem, NEW.Bodega, substr(NEW.Fecha, 1, 7) || '-01 00:00:00', NEW.Costo, NEW.Fecha,
           NEW.Clase, NEW.Doc, NEW.Idx WHERE 1
    ON CONFLICT (CodigoItem, Bodega, Periodo) DO UPDATE
       SET Costo = excluded.Costo, Fecha = excluded.Fecha, Clase = excluded.Clase, Doc = excluded.Doc,
           Idx = excluded.Idx
     WHERE (excluded.Fecha, -excluded.Clase, COALESCE(excluded.Doc, -1), excluded.Idx)
           >= (CostosPeriodo.Fecha, -CostosPeriodo.Clase, COALESCE(CostosPeriodo.Doc, -1), CostosPeriodo.Idx);
END;

CREATE VIEW QuitaCosto AS
SELECT CodigoItem, Bodega, Fecha, Clase, Doc, Idx FROM CostosPeriodo WHERE 0;

CREATE TRIGGER CP_QuitaCosto INSTEAD OF INSERT ON QuitaCosto
WHEN EXISTS (SELECT 1 FROM CostosPeriodo s
              WHERE s.CodigoItem = NEW.CodigoItem AND s.Bodega = NEW.Bodega
                AND s.Periodo = substr(NEW.Fecha, 1, 7) || '-01 00:00:00'
                AND s.Fecha = NEW.Fecha AND s.Clase = NEW.Clase AND s.Doc IS NEW.Doc AND s.Idx = NEW.Idx)
BEGIN
    DELETE FROM CostosPeriodo
     WHERE CodigoItem = NEW.CodigoItem AND Bodega = NEW.Bodega
       AND Periodo = substr(NEW.Fecha, 1, 7) || '-01 00:00:00';
    INSERT INTO CostosPeriodo (CodigoItem, Bodega, Periodo, Costo, Fecha, Clase, Doc, Idx)
    SELECT NEW.CodigoItem, NEW.Bodega, substr(NEW.Fecha, 1, 7) || '-01 00:00:00', c.Costo, c.Fecha, c.Clase, c.Doc, c.Idx
      FROM (SELECT * FROM (SELECT d.CostoSegundaMoneda AS Costo, d.FechaDoc AS Fecha, 1 AS Clase, d.SecuenciaDoc AS Doc, d.IdxId AS Idx
                      FROM RecepcionesDetalle d
                     WHERE d.CodigoItem = NEW.CodigoItem AND d.Bodega = NEW.Bodega AND d.EstadoDoc = 'AC'
                       AND d.FechaDoc >= substr(NEW.Fecha, 1, 7) || '-01 00:00:00'
                       AND d.FechaDoc < date(substr(NEW.Fecha, 1, 7) || '-01', '+1 month') || ' 00:00:00'
                       AND d.CantidadRecibida > 0
                     ORDER BY d.FechaDoc DESC, d.SecuenciaDoc DESC, d.IdxId DESC LIMIT 1)
            UNION ALL SELECT * FROM (SELECT d.ValorSegunaMoneda AS Costo, d.FechaDoc AS Fecha, 2 AS Clase, d.NumeroDoc AS Doc, d.IdxId AS Idx
                      FROM TrasladosDetalle d
                     WHERE d.CodigoItem = NEW.CodigoItem AND d.Bodega = NEW.Bodega AND d.EstadoDoc = 'AC'
                       AND d.FechaDoc >= substr(NEW.Fecha, 1, 7) || '-01 00:00:00'
                       AND d.FechaDoc < date(substr(NEW.Fecha, 1, 7) || '-01', '+1 month') || ' 00:00:00'
                       AND d.Cantidad > 0
                     ORDER BY d.FechaDoc DESC, d.NumeroDoc DESC, d.IdxId DESC LIMIT 1)
            UNION ALL SELECT * FROM (SELECT d.ValorSegundaMoneda AS Costo, d.FechaDoc AS Fecha, 3 AS Clase, d.Numero AS Doc, d.IdxId AS Idx
                      FROM AjustesDetalle d
                     WHERE d.Referencia = NEW.CodigoItem AND d.Bodega = NEW.Bodega AND d.EstadoDoc = 'AC'
                       AND d.FechaDoc >= substr(NEW.Fecha, 1, 7) || '-01 00:00:00'
                       AND d.FechaDoc < date(substr(NEW.Fecha, 1, 7) || '-01', '+1 month') || ' 00:00:00'
                       AND d.Cantidad > 0
                     ORDER BY d.FechaDoc DESC, d.Numero DESC, d.IdxId DESC LIMIT 1)
            UNION ALL SELECT * FROM (SELECT d.ValorSegundaMoneda AS Costo, d.FechaDoc AS Fecha, 4 AS Clase, d.NumeroDoc AS Doc, d.IdxId AS Idx
                      FROM TrasBodegaDetalle d
                     WHERE d.CodigoItem = NEW.CodigoItem AND d.BodegaDestinoDoc = NEW.Bodega AND d.EstadoDoc = 'AC'
                       AND d.FechaDoc >= substr(NEW.Fecha, 1, 7) || '-01 00:00:00'
                       AND d.FechaDoc < date(substr(NEW.Fecha, 1, 7) || '-01', '+1 month') || ' 00:00:00'
                       AND d.Cantidad > 0
                     ORDER BY d.FechaDoc DESC, d.NumeroDoc DESC, d.IdxId DESC LIMIT 1)) c
     ORDER BY c.Fecha DESC, c.Clase, c.Doc DESC, c.Idx DESC LIMIT 1;
END;

-- RecepcionesDetalle
CREATE TRIGGER CP_RecepcionesDetalle_Alta AFTER INSERT ON RecepcionesDetalle
WHEN upper(NEW.EstadoDoc) = 'AC' AND NEW.CantidadRecibida > 0
BEGIN
    INSERT INTO PoneCosto (CodigoItem, Bodega, Fecha, Costo, Clase, Doc, Idx)
    SELECT NEW.CodigoItem, NEW.Bodega, NEW.FechaDoc, NEW.CostoSegundaMoneda, 1, NEW.SecuenciaDoc, NEW.IdxId WHERE upper(NEW.EstadoDoc) = 'AC' AND NEW.CantidadRecibida > 0;
END;

CREATE TRIGGER CP_RecepcionesDetalle_Cambio AFTER UPDATE OF CodigoItem, Bodega, CantidadRecibida, CostoSegundaMoneda, EstadoDoc, FechaDoc, SecuenciaDoc, IdxId ON RecepcionesDetalle
WHEN ((upper(OLD.EstadoDoc) = 'AC' AND OLD.CantidadRecibida > 0) OR (upper(NEW.EstadoDoc) = 'AC' AND NEW.CantidadRecibida > 0))
     AND (OLD.CodigoItem, OLD.Bodega, OLD.CantidadRecibida, OLD.CostoSegundaMoneda, OLD.EstadoDoc, OLD.FechaDoc, OLD.SecuenciaDoc, OLD.IdxId) IS NOT (NEW.CodigoItem, NEW.Bodega, NEW.CantidadRecibida, NEW.CostoSegundaMoneda, NEW.EstadoDoc, NEW.FechaDoc, NEW.SecuenciaDoc, NEW.IdxId)
BEGIN
    INSERT INTO PoneCosto (CodigoItem, Bodega, Fecha, Costo, Clase, Doc, Idx)
    SELECT NEW.CodigoItem, NEW.Bodega, NEW.FechaDoc, NEW.CostoSegundaMoneda, 1, NEW.SecuenciaDoc, NEW.IdxId WHERE upper(NEW.EstadoDoc) = 'AC' AND NEW.CantidadRecibida > 0;
    INSERT INTO QuitaCosto (CodigoItem, Bodega, Fecha, Clase, Doc, Idx)
    SELECT OLD.CodigoItem, OLD.Bodega, OLD.FechaDoc, 1, OLD.SecuenciaDoc, OLD.IdxId WHERE upper(OLD.EstadoDoc) = 'AC' AND OLD.CantidadRecibida > 0
       AND NOT (upper(NEW.EstadoDoc) = 'AC' AND NEW.CantidadRecibida > 0 AND NEW.CodigoItem = OLD.CodigoItem AND NEW.Bodega = OLD.Bodega
                AND NEW.FechaDoc IS OLD.FechaDoc AND NEW.SecuenciaDoc IS OLD.SecuenciaDoc AND NEW.IdxId IS OLD.IdxId);
END;

CREATE TRIGGER CP_RecepcionesDetalle_Baja AFTER DELETE ON RecepcionesDetalle
WHEN upper(OLD.EstadoDoc) = 'AC' AND OLD.CantidadRecibida > 0
BEGIN
    INSERT INTO QuitaCosto (CodigoItem, Bodega, Fecha, Clase, Doc, Idx)
    SELECT OLD.CodigoItem, OLD.Bodega, OLD.FechaDoc, 1, OLD.SecuenciaDoc, OLD.IdxId WHERE upper(OLD.EstadoDoc) = 'AC' AND OLD.CantidadRecibida > 0;
END;

-- TrasladosDetalle
CREATE TRIGGER CP_TrasladosDetalle_Alta AFTER INSERT ON TrasladosDetalle
WHEN upper(NEW.EstadoDoc) = 'AC' AND NEW.Cantidad > 0
BEGIN
    INSERT INTO PoneCosto (CodigoItem, Bodega, Fecha, Costo, Clase, Doc, Idx)
    SELECT NEW.CodigoItem, NEW.Bodega, NEW.FechaDoc, NEW.ValorSegunaMoneda, 2, NEW.NumeroDoc, NEW.IdxId WHERE upper(NEW.EstadoDoc) = 'AC' AND NEW.Cantidad > 0;
END;

CREATE TRIGGER CP_TrasladosDetalle_Cambio AFTER UPDATE OF CodigoItem, Bodega, Cantidad, ValorSegunaMoneda, EstadoDoc, FechaDoc, NumeroDoc, IdxId ON TrasladosDetalle
WHEN ((upper(OLD.EstadoDoc) = 'AC' AND OLD.Cantidad > 0) OR (upper(NEW.EstadoDoc) = 'AC' AND NEW.Cantidad > 0))
     AND (OLD.CodigoItem, OLD.Bodega, OLD.Cantidad, OLD.ValorSegunaMoneda, OLD.EstadoDoc, OLD.FechaDoc, OLD.NumeroDoc, OLD.IdxId) IS NOT (NEW.CodigoItem, NEW.Bodega, NEW.Cantidad, NEW.ValorSegunaMoneda, NEW.EstadoDoc, NEW.FechaDoc, NEW.NumeroDoc, NEW.IdxId)
BEGIN
    INSERT INTO PoneCosto (CodigoItem, Bodega, Fecha, Costo, Clase, Doc, Idx)
    SELECT NEW.CodigoItem, NEW.Bodega, NEW.FechaDoc, NEW.ValorSegunaMoneda, 2, NEW.NumeroDoc, NEW.IdxId WHERE upper(NEW.EstadoDoc) = 'AC' AND NEW.Cantidad > 0;
    INSERT INTO QuitaCosto (CodigoItem, Bodega, Fecha, Clase, Doc, Idx)
    SELECT OLD.CodigoItem, OLD.Bodega, OLD.FechaDoc, 2, OLD.NumeroDoc, OLD.IdxId WHERE upper(OLD.EstadoDoc) = 'AC' AND OLD.Cantidad > 0
       AND NOT (upper(NEW.EstadoDoc) = 'AC' AND NEW.Cantidad > 0 AND NEW.CodigoItem = OLD.CodigoItem AND NEW.Bodega = OLD.Bodega
                AND NEW.FechaDoc IS OLD.FechaDoc AND NEW.NumeroDoc IS OLD.NumeroDoc AND NEW.IdxId IS OLD.IdxId);
END;

CREATE TRIGGER CP_TrasladosDetalle_Baja AFTER DELETE ON TrasladosDetalle
WHEN upper(OLD.EstadoDoc) = 'AC' AND OLD.Cantidad > 0
BEGIN
    INSERT INTO QuitaCosto (CodigoItem, Bodega, Fecha, Clase, Doc, Idx)
    SELECT OLD.CodigoItem, OLD.Bodega, OLD.FechaDoc, 2, OLD.NumeroDoc, OLD.IdxId WHERE upper(OLD.EstadoDoc) = 'AC' AND OLD.Cantidad > 0;
END;

-- AjustesDetalle
CREATE TRIGGER CP_AjustesDetalle_Alta AFTER INSERT ON AjustesDetalle
WHEN upper(NEW.EstadoDoc) = 'AC' AND NEW.Cantidad > 0
BEGIN
    INSERT INTO PoneCosto (CodigoItem, Bodega, Fecha, Costo, Clase, Doc, Idx)
    SELECT NEW.Referencia, NEW.Bodega, NEW.FechaDoc, NEW.ValorSegundaMoneda, 3, NEW.Numero, NEW.IdxId WHERE upper(NEW.EstadoDoc) = 'AC' AND NEW.Cantidad > 0;
END;

CREATE TRIGGER CP_AjustesDetalle_Cambio AFTER UPDATE OF Referencia, Bodega, Cantidad, ValorSegundaMoneda, EstadoDoc, FechaDoc, Numero, IdxId ON AjustesDetalle
WHEN ((upper(OLD.EstadoDoc) = 'AC' AND OLD.Cantidad > 0) OR (upper(NEW.EstadoDoc) = 'AC' AND NEW.Cantidad > 0))
     AND (OLD.Referencia, OLD.Bodega, OLD.Cantidad, OLD.ValorSegundaMoneda, OLD.EstadoDoc, OLD.FechaDoc, OLD.Numero, OLD.IdxId) IS NOT (NEW.Referencia, NEW.Bodega, NEW.Cantidad, NEW.ValorSegundaMoneda, NEW.EstadoDoc, NEW.FechaDoc, NEW.Numero, NEW.IdxId)
BEGIN
    INSERT INTO PoneCosto (CodigoItem, Bodega, Fecha, Costo, Clase, Doc, Idx)
    SELECT NEW.Referencia, NEW.Bodega, NEW.FechaDoc, NEW.ValorSegundaMoneda, 3, NEW.Numero, NEW.IdxId WHERE upper(NEW.EstadoDoc) = 'AC' AND NEW.Cantidad > 0;
    INSERT INTO QuitaCosto (CodigoItem, Bodega, Fecha, Clase, Doc, Idx)
    SELECT OLD.Referencia, OLD.Bodega, OLD.FechaDoc, 3, OLD.Numero, OLD.IdxId WHERE upper(OLD.EstadoDoc) = 'AC' AND OLD.Cantidad > 0
       AND NOT (upper(NEW.EstadoDoc) = 'AC' AND NEW.Cantidad > 0 AND NEW.Referencia = OLD.Referencia AND NEW.Bodega = OLD.Bodega
                AND NEW.FechaDoc IS OLD.FechaDoc AND NEW.Numero IS OLD.Numero AND NEW.IdxId IS OLD.IdxId);
END;

CREATE TRIGGER CP_AjustesDetalle_Baja AFTER DELETE ON AjustesDetalle
WHEN upper(OLD.EstadoDoc) = 'AC' AND OLD.Cantidad > 0
BEGIN
    INSERT INTO QuitaCosto (CodigoItem, Bodega, Fecha, Clase, Doc, Idx)
    SELECT OLD.Referencia, OLD.Bodega, OLD.FechaDoc, 3, OLD.Numero, OLD.IdxId WHERE upper(OLD.EstadoDoc) = 'AC' AND OLD.Cantidad > 0;
END;

-- TrasBodegaDetalle
CREATE TRIGGER CP_TrasBodegaDetalle_Alta AFTER INSERT ON TrasBodegaDetalle
WHEN upper(NEW.EstadoDoc) = 'AC' AND NEW.Cantidad > 0
BEGIN
    INSERT INTO PoneCosto (CodigoItem, Bodega, Fecha, Costo, Clase, Doc, Idx)
    SELECT NEW.CodigoItem, NEW.BodegaDestinoDoc, NEW.FechaDoc, NEW.ValorSegundaMoneda, 4, NEW.NumeroDoc, NEW.IdxId WHERE upper(NEW.EstadoDoc) = 'AC' AND NEW.Cantidad > 0;
END;

CREATE TRIGGER CP_TrasBodegaDetalle_Cambio AFTER UPDATE OF CodigoItem, BodegaDestinoDoc, Cantidad, ValorSegundaMoneda, EstadoDoc, FechaDoc, NumeroDoc, IdxId ON TrasBodegaDetalle
WHEN ((upper(OLD.EstadoDoc) = 'AC' AND OLD.Cantidad > 0) OR (upper(NEW.EstadoDoc) = 'AC' AND NEW.Cantidad > 0))
     AND (OLD.CodigoItem, OLD.BodegaDestinoDoc, OLD.Cantidad, OLD.ValorSegundaMoneda, OLD.EstadoDoc, OLD.FechaDoc, OLD.NumeroDoc, OLD.IdxId) IS NOT (NEW.CodigoItem, NEW.BodegaDestinoDoc, NEW.Cantidad, NEW.ValorSegundaMoneda, NEW.EstadoDoc, NEW.FechaDoc, NEW.NumeroDoc, NEW.IdxId)
BEGIN
    INSERT INTO PoneCosto (CodigoItem, Bodega, Fecha, Costo, Clase, Doc, Idx)
    SELECT NEW.CodigoItem, NEW.BodegaDestinoDoc, NEW.FechaDoc, NEW.ValorSegundaMoneda, 4, NEW.NumeroDoc, NEW.IdxId WHERE upper(NEW.EstadoDoc) = 'AC' AND NEW.Cantidad > 0;
    INSERT INTO QuitaCosto (CodigoItem, Bodega, Fecha, Clase, Doc, Idx)
    SELECT OLD.CodigoItem, OLD.BodegaDestinoDoc, OLD.FechaDoc, 4, OLD.NumeroDoc, OLD.IdxId WHERE upper(OLD.EstadoDoc) = 'AC' AND OLD.Cantidad > 0
       AND NOT (upper(NEW.EstadoDoc) = 'AC' AND NEW.Cantidad > 0 AND NEW.CodigoItem = OLD.CodigoItem AND NEW.BodegaDestinoDoc = OLD.BodegaDestinoDoc
                AND NEW.FechaDoc IS OLD.FechaDoc AND NEW.NumeroDoc IS OLD.NumeroDoc AND NEW.IdxId IS OLD.IdxId);
END;

CREATE TRIGGER CP_TrasBodegaDetalle_Baja AFTER DELETE ON TrasBodegaDetalle
WHEN upper(OLD.EstadoDoc) = 'AC' AND OLD.Cantidad > 0
BEGIN
    INSERT INTO QuitaCosto (CodigoItem, Bodega, Fecha, Clase, Doc, Idx)
    SELECT OLD.CodigoItem, OLD.BodegaDestinoDoc, OLD.FechaDoc, 4, OLD.NumeroDoc, OLD.IdxId WHERE upper(OLD.EstadoDoc) = 'AC' AND OLD.Cantidad > 0;
END;
