-- A destination's split over cost centres goes with the destination; service orders that
-- charge it (OT.CentroCosto holds a destination code) keep it from being deleted.

CREATE TRIGGER BD_Destinos_T_OT BEFORE DELETE ON Destinos_T
WHEN EXISTS (SELECT 1 FROM OT WHERE CentroCosto = OLD.CodigoDestino)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: Destinos_T.CodigoDestino en uso en OT');
END;

CREATE TRIGGER AD_Destinos_T_Reparto AFTER DELETE ON Destinos_T
BEGIN
    DELETE FROM CentroDestino WHERE Destino = OLD.CodigoDestino;
END;
