-- SQLite: keeps the header columns copied on the document lines
-- (9047_stock_copias.sql) equal to the line's header, or Null without one.
--
-- A line added, or one whose key or copies are written, takes its header's
-- values in its table's _Cambio trigger (only when they differ, so its own
-- update ends there). A header added, deleted, or changed in its key or a
-- copied column writes its values onto the lines of its new key (those that
-- differ) and the values of whatever header now holds the old key (none:
-- Null) onto the lines left behind, so each line is written once; the lines'
-- _Cambio trigger then finds them equal.

-- MovimientoDetalle / MovimientoEncabezado
CREATE TRIGGER SC_MovimientoDetalle_Alta AFTER INSERT ON MovimientoDetalle
BEGIN
    UPDATE MovimientoDetalle SET EstadoDoc = EstadoDoc WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER SC_MovimientoDetalle_Cambio AFTER UPDATE OF NumeroDoc, EstadoDoc, FechaDoc, TransaccionDoc ON MovimientoDetalle
WHEN (NEW.EstadoDoc, NEW.FechaDoc, NEW.TransaccionDoc) IS NOT (SELECT h.Estado, h.FechaEntrega, h.Transaccion FROM MovimientoEncabezado h WHERE h.NumeroDoc = NEW.NumeroDoc)
BEGIN
    UPDATE MovimientoDetalle
       SET (EstadoDoc, FechaDoc, TransaccionDoc) =
           (SELECT h.Estado, h.FechaEntrega, h.Transaccion FROM MovimientoEncabezado h WHERE h.NumeroDoc = NEW.NumeroDoc)
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER SC_MovimientoEncabezado_Alta AFTER INSERT ON MovimientoEncabezado
BEGIN
    UPDATE MovimientoDetalle SET (EstadoDoc, FechaDoc, TransaccionDoc) = (NEW.Estado, NEW.FechaEntrega, NEW.Transaccion)
     WHERE NumeroDoc = NEW.NumeroDoc AND (EstadoDoc, FechaDoc, TransaccionDoc) IS NOT (NEW.Estado, NEW.FechaEntrega, NEW.Transaccion);
END;

CREATE TRIGGER SC_MovimientoEncabezado_Cambio AFTER UPDATE OF NumeroDoc, Estado, FechaEntrega, Transaccion ON MovimientoEncabezado
WHEN (OLD.NumeroDoc, OLD.Estado, OLD.FechaEntrega, OLD.Transaccion) IS NOT (NEW.NumeroDoc, NEW.Estado, NEW.FechaEntrega, NEW.Transaccion)
BEGIN
    UPDATE MovimientoDetalle SET (EstadoDoc, FechaDoc, TransaccionDoc) = (NEW.Estado, NEW.FechaEntrega, NEW.Transaccion)
     WHERE NumeroDoc = NEW.NumeroDoc AND (EstadoDoc, FechaDoc, TransaccionDoc) IS NOT (NEW.Estado, NEW.FechaEntrega, NEW.Transaccion);
    UPDATE MovimientoDetalle SET (EstadoDoc, FechaDoc, TransaccionDoc) = (SELECT h.Estado, h.FechaEntrega, h.Transaccion FROM MovimientoEncabezado h WHERE h.NumeroDoc = OLD.NumeroDoc)
     WHERE (OLD.NumeroDoc) IS NOT (NEW.NumeroDoc) AND NumeroDoc = OLD.NumeroDoc;
END;

CREATE TRIGGER SC_MovimientoEncabezado_Baja AFTER DELETE ON MovimientoEncabezado
BEGIN
    UPDATE MovimientoDetalle SET (EstadoDoc, FechaDoc, TransaccionDoc) = (SELECT h.Estado, h.FechaEntrega, h.Transaccion FROM MovimientoEncabezado h WHERE h.NumeroDoc = OLD.NumeroDoc)
     WHERE NumeroDoc = OLD.NumeroDoc;
END;

-- RecepcionesDetalle / Recepciones
CREATE TRIGGER SC_RecepcionesDetalle_Alta AFTER INSERT ON RecepcionesDetalle
BEGIN
    UPDATE RecepcionesDetalle SET EstadoDoc = EstadoDoc WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER SC_RecepcionesDetalle_Cambio AFTER UPDATE OF NumeroDoc, Factura, EstadoDoc, FechaDoc, SecuenciaDoc ON RecepcionesDetalle
WHEN (NEW.EstadoDoc, NEW.FechaDoc, NEW.SecuenciaDoc) IS NOT (SELECT h.Estado, h.FechaLlegada, h.Secuencia FROM Recepciones h WHERE h.NumeroDoc = NEW.NumeroDoc AND h.Factura = NEW.Factura)
BEGIN
    UPDATE RecepcionesDetalle
       SET (EstadoDoc, FechaDoc, SecuenciaDoc) =
           (SELECT h.Estado, h.FechaLlegada, h.Secuencia FROM Recepciones h WHERE h.NumeroDoc = NEW.NumeroDoc AND h.Factura = NEW.Factura)
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER SC_Recepciones_Alta AFTER INSERT ON Recepciones
BEGIN
    UPDATE RecepcionesDetalle SET (EstadoDoc, FechaDoc, SecuenciaDoc) = (NEW.Estado, NEW.FechaLlegada, NEW.Secuencia)
     WHERE NumeroDoc = NEW.NumeroDoc AND Factura = NEW.Factura AND (EstadoDoc, FechaDoc, SecuenciaDoc) IS NOT (NEW.Estado, NEW.FechaLlegada, NEW.Secuencia);
END;

-- A reception posted (added as posted, or its state changed to AC) takes the
-- next number of the posting sequence. (One writer at a time: MAX is safe.)
CREATE TRIGGER SC_Recepciones_SelloAlta AFTER INSERT ON Recepciones
WHEN upper(NEW.Estado) = 'AC'
BEGIN
    UPDATE Recepciones SET Secuencia = (SELECT COALESCE(MAX(Secuencia), 0) + 1 FROM Recepciones) WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER SC_Recepciones_Sello AFTER UPDATE OF Estado ON Recepciones
WHEN upper(NEW.Estado) = 'AC' AND upper(OLD.Estado) IS NOT 'AC'
BEGIN
    UPDATE Recepciones SET Secuencia = (SELECT COALESCE(MAX(Secuencia), 0) + 1 FROM Recepciones) WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER SC_Recepciones_Cambio AFTER UPDATE OF NumeroDoc, Factura, Estado, FechaLlegada, Secuencia ON Recepciones
WHEN (OLD.NumeroDoc, OLD.Factura, OLD.Estado, OLD.FechaLlegada, OLD.Secuencia) IS NOT (NEW.NumeroDoc, NEW.Factura, NEW.Estado, NEW.FechaLlegada, NEW.Secuencia)
BEGIN
    UPDATE RecepcionesDetalle SET (EstadoDoc, FechaDoc, SecuenciaDoc) = (NEW.Estado, NEW.FechaLlegada, NEW.Secuencia)
     WHERE NumeroDoc = NEW.NumeroDoc AND Factura = NEW.Factura AND (EstadoDoc, FechaDoc, SecuenciaDoc) IS NOT (NEW.Estado, NEW.FechaLlegada, NEW.Secuencia);
    UPDATE RecepcionesDetalle SET (EstadoDoc, FechaDoc, SecuenciaDoc) = (SELECT h.Estado, h.FechaLlegada, h.Secuencia FROM Recepciones h WHERE h.NumeroDoc = OLD.NumeroDoc AND h.Factura = OLD.Factura)
     WHERE (OLD.NumeroDoc, OLD.Factura) IS NOT (NEW.NumeroDoc, NEW.Factura) AND NumeroDoc = OLD.NumeroDoc AND Factura = OLD.Factura;
END;

CREATE TRIGGER SC_Recepciones_Baja AFTER DELETE ON Recepciones
BEGIN
    UPDATE RecepcionesDetalle SET (EstadoDoc, FechaDoc, SecuenciaDoc) = (SELECT h.Estado, h.FechaLlegada, h.Secuencia FROM Recepciones h WHERE h.NumeroDoc = OLD.NumeroDoc AND h.Factura = OLD.Factura)
     WHERE NumeroDoc = OLD.NumeroDoc AND Factura = OLD.Factura;
END;

-- TrasladosDetalle / Traslados
CREATE TRIGGER SC_TrasladosDetalle_Alta AFTER INSERT ON TrasladosDetalle
BEGIN
    UPDATE TrasladosDetalle SET EstadoDoc = EstadoDoc WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER SC_TrasladosDetalle_Cambio AFTER UPDATE OF NumeroDoc, EstadoDoc, FechaDoc ON TrasladosDetalle
WHEN (NEW.EstadoDoc, NEW.FechaDoc) IS NOT (SELECT h.Estado, h.Fecha FROM Traslados h WHERE h.NumeroDoc = NEW.NumeroDoc)
BEGIN
    UPDATE TrasladosDetalle
       SET (EstadoDoc, FechaDoc) =
           (SELECT h.Estado, h.Fecha FROM Traslados h WHERE h.NumeroDoc = NEW.NumeroDoc)
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER SC_Traslados_Alta AFTER INSERT ON Traslados
BEGIN
    UPDATE TrasladosDetalle SET (EstadoDoc, FechaDoc) = (NEW.Estado, NEW.Fecha)
     WHERE NumeroDoc = NEW.NumeroDoc AND (EstadoDoc, FechaDoc) IS NOT (NEW.Estado, NEW.Fecha);
END;

CREATE TRIGGER SC_Traslados_Cambio AFTER UPDATE OF NumeroDoc, Estado, Fecha ON Traslados
WHEN (OLD.NumeroDoc, OLD.Estado, OLD.Fecha) IS NOT (NEW.NumeroDoc, NEW.Estado, NEW.Fecha)
BEGIN
    UPDATE TrasladosDetalle SET (EstadoDoc, FechaDoc) = (NEW.Estado, NEW.Fecha)
     WHERE NumeroDoc = NEW.NumeroDoc AND (EstadoDoc, FechaDoc) IS NOT (NEW.Estado, NEW.Fecha);
    UPDATE TrasladosDetalle SET (EstadoDoc, FechaDoc) = (SELECT h.Estado, h.Fecha FROM Traslados h WHERE h.NumeroDoc = OLD.NumeroDoc)
     WHERE (OLD.NumeroDoc) IS NOT (NEW.NumeroDoc) AND NumeroDoc = OLD.NumeroDoc;
END;

CREATE TRIGGER SC_Traslados_Baja AFTER DELETE ON Traslados
BEGIN
    UPDATE TrasladosDetalle SET (EstadoDoc, FechaDoc) = (SELECT h.Estado, h.Fecha FROM Traslados h WHERE h.NumeroDoc = OLD.NumeroDoc)
     WHERE NumeroDoc = OLD.NumeroDoc;
END;

-- AjustesDetalle / Ajustes
CREATE TRIGGER SC_AjustesDetalle_Alta AFTER INSERT ON AjustesDetalle
BEGIN
    UPDATE AjustesDetalle SET EstadoDoc = EstadoDoc WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER SC_AjustesDetalle_Cambio AFTER UPDATE OF Numero, EstadoDoc, FechaDoc ON AjustesDetalle
WHEN (NEW.EstadoDoc, NEW.FechaDoc) IS NOT (SELECT h.Estado, h.Fecha FROM Ajustes h WHERE h.Numero = NEW.Numero)
BEGIN
    UPDATE AjustesDetalle
       SET (EstadoDoc, FechaDoc) =
           (SELECT h.Estado, h.Fecha FROM Ajustes h WHERE h.Numero = NEW.Numero)
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER SC_Ajustes_Alta AFTER INSERT ON Ajustes
BEGIN
    UPDATE AjustesDetalle SET (EstadoDoc, FechaDoc) = (NEW.Estado, NEW.Fecha)
     WHERE Numero = NEW.Numero AND (EstadoDoc, FechaDoc) IS NOT (NEW.Estado, NEW.Fecha);
END;

CREATE TRIGGER SC_Ajustes_Cambio AFTER UPDATE OF Numero, Estado, Fecha ON Ajustes
WHEN (OLD.Numero, OLD.Estado, OLD.Fecha) IS NOT (NEW.Numero, NEW.Estado, NEW.Fecha)
BEGIN
    UPDATE AjustesDetalle SET (EstadoDoc, FechaDoc) = (NEW.Estado, NEW.Fecha)
     WHERE Numero = NEW.Numero AND (EstadoDoc, FechaDoc) IS NOT (NEW.Estado, NEW.Fecha);
    UPDATE AjustesDetalle SET (EstadoDoc, FechaDoc) = (SELECT h.Estado, h.Fecha FROM Ajustes h WHERE h.Numero = OLD.Numero)
     WHERE (OLD.Numero) IS NOT (NEW.Numero) AND Numero = OLD.Numero;
END;

CREATE TRIGGER SC_Ajustes_Baja AFTER DELETE ON Ajustes
BEGIN
    UPDATE AjustesDetalle SET (EstadoDoc, FechaDoc) = (SELECT h.Estado, h.Fecha FROM Ajustes h WHERE h.Numero = OLD.Numero)
     WHERE Numero = OLD.Numero;
END;

-- TrasBodegaDetalle / TrasBodega
CREATE TRIGGER SC_TrasBodegaDetalle_Alta AFTER INSERT ON TrasBodegaDetalle
BEGIN
    UPDATE TrasBodegaDetalle SET EstadoDoc = EstadoDoc WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER SC_TrasBodegaDetalle_Cambio AFTER UPDATE OF NumeroDoc, EstadoDoc, FechaDoc, BodegaOrigenDoc, BodegaDestinoDoc ON TrasBodegaDetalle
WHEN (NEW.EstadoDoc, NEW.FechaDoc, NEW.BodegaOrigenDoc, NEW.BodegaDestinoDoc) IS NOT (SELECT h.Estado, h.Fecha, h.BodegaOrigen, h.BodegaDestino FROM TrasBodega h WHERE h.NumeroDoc = NEW.NumeroDoc)
BEGIN
    UPDATE TrasBodegaDetalle
       SET (EstadoDoc, FechaDoc, BodegaOrigenDoc, BodegaDestinoDoc) =
           (SELECT h.Estado, h.Fecha, h.BodegaOrigen, h.BodegaDestino FROM TrasBodega h WHERE h.NumeroDoc = NEW.NumeroDoc)
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER SC_TrasBodega_Alta AFTER INSERT ON TrasBodega
BEGIN
    UPDATE TrasBodegaDetalle SET (EstadoDoc, FechaDoc, BodegaOrigenDoc, BodegaDestinoDoc) = (NEW.Estado, NEW.Fecha, NEW.BodegaOrigen, NEW.BodegaDestino)
     WHERE NumeroDoc = NEW.NumeroDoc AND (EstadoDoc, FechaDoc, BodegaOrigenDoc, BodegaDestinoDoc) IS NOT (NEW.Estado, NEW.Fecha, NEW.BodegaOrigen, NEW.BodegaDestino);
END;

CREATE TRIGGER SC_TrasBodega_Cambio AFTER UPDATE OF NumeroDoc, Estado, Fecha, BodegaOrigen, BodegaDestino ON TrasBodega
WHEN (OLD.NumeroDoc, OLD.Estado, OLD.Fecha, OLD.BodegaOrigen, OLD.BodegaDestino) IS NOT (NEW.NumeroDoc, NEW.Estado, NEW.Fecha, NEW.BodegaOrigen, NEW.BodegaDestino)
BEGIN
    UPDATE TrasBodegaDetalle SET (EstadoDoc, FechaDoc, BodegaOrigenDoc, BodegaDestinoDoc) = (NEW.Estado, NEW.Fecha, NEW.BodegaOrigen, NEW.BodegaDestino)
     WHERE NumeroDoc = NEW.NumeroDoc AND (EstadoDoc, FechaDoc, BodegaOrigenDoc, BodegaDestinoDoc) IS NOT (NEW.Estado, NEW.Fecha, NEW.BodegaOrigen, NEW.BodegaDestino);
    UPDATE TrasBodegaDetalle SET (EstadoDoc, FechaDoc, BodegaOrigenDoc, BodegaDestinoDoc) = (SELECT h.Estado, h.Fecha, h.BodegaOrigen, h.BodegaDestino FROM TrasBodega h WHERE h.NumeroDoc = OLD.NumeroDoc)
     WHERE (OLD.NumeroDoc) IS NOT (NEW.NumeroDoc) AND NumeroDoc = OLD.NumeroDoc;
END;

CREATE TRIGGER SC_TrasBodega_Baja AFTER DELETE ON TrasBodega
BEGIN
    UPDATE TrasBodegaDetalle SET (EstadoDoc, FechaDoc, BodegaOrigenDoc, BodegaDestinoDoc) = (SELECT h.Estado, h.Fecha, h.BodegaOrigen, h.BodegaDestino FROM TrasBodega h WHERE h.NumeroDoc = OLD.NumeroDoc)
     WHERE NumeroDoc = OLD.NumeroDoc;
END;
