-- A destination or cost centre that documents or splits refer to cannot be deleted; a
-- destination's own split over cost centres goes with it. Destinations are deleted through
-- their read-only name too (the split window does).

CREATE TRIGGER Destinos_Borra INSTEAD OF DELETE ON Destinos
BEGIN
    DELETE FROM Destinos_T WHERE CodigoDestino = OLD.CodigoDestino;
END;

CREATE TRIGGER Destinos_T_Referencias BEFORE DELETE ON Destinos_T
WHEN EXISTS (SELECT 1 FROM MovimientoEncabezado WHERE Destino = OLD.CodigoDestino)
  OR EXISTS (SELECT 1 FROM Requisiciones WHERE Destino = OLD.CodigoDestino)
  OR EXISTS (SELECT 1 FROM Compras WHERE Destino = OLD.CodigoDestino)
  OR EXISTS (SELECT 1 FROM RqOs WHERE Destino = OLD.CodigoDestino)
  OR EXISTS (SELECT 1 FROM OT WHERE CentroCosto = OLD.CodigoDestino)
BEGIN
    SELECT RAISE(ABORT, 'El destino tiene documentos que lo usan');
END;

CREATE TRIGGER Destinos_T_Reparto AFTER DELETE ON Destinos_T
BEGIN
    DELETE FROM CentroDestino WHERE Destino = OLD.CodigoDestino;
END;

CREATE TRIGGER CentroCosto_T_Referencias BEFORE DELETE ON CentroCosto_T
WHEN EXISTS (SELECT 1 FROM CentroDestino WHERE CentroCosto = OLD.CentroCosto)
BEGIN
    SELECT RAISE(ABORT, 'El centro de costo esta en el reparto de un destino');
END;
