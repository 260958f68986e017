-- A destination's split over cost centres goes with the destination; service orders that
-- charge it (OT.CentroCosto holds a destination code) keep it from being deleted.

CREATE TRIGGER BD_Destinos_T_OT BEFORE DELETE ON Destinos_T FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_restringido('CodigoDestino', 'OT', 'CentroCosto');

CREATE FUNCTION korva_borra_reparto() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM CentroDestino WHERE Destino = OLD.CodigoDestino;
    RETURN OLD;
END $$;

CREATE TRIGGER AD_Destinos_T_Reparto AFTER DELETE ON Destinos_T FOR EACH ROW
    EXECUTE FUNCTION korva_borra_reparto();
