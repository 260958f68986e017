-- A destination or cost centre that documents or splits refer to cannot be deleted; a
-- destination's own split over cost centres goes with it. (The view Destinos is updatable
-- on this engine, so a delete through it reaches Destinos_T and these triggers.)

CREATE FUNCTION destinos_t_borra() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM MovimientoEncabezado WHERE Destino = OLD.CodigoDestino)
       OR EXISTS (SELECT 1 FROM Requisiciones WHERE Destino = OLD.CodigoDestino)
       OR EXISTS (SELECT 1 FROM Compras WHERE Destino = OLD.CodigoDestino)
       OR EXISTS (SELECT 1 FROM RqOs WHERE Destino = OLD.CodigoDestino)
       OR EXISTS (SELECT 1 FROM OT WHERE CentroCosto = OLD.CodigoDestino) THEN
        RAISE EXCEPTION 'El destino tiene documentos que lo usan' USING ERRCODE = '23503';
    END IF;
    DELETE FROM CentroDestino WHERE Destino = OLD.CodigoDestino;
    RETURN OLD;
END $$;

CREATE TRIGGER Destinos_T_Referencias BEFORE DELETE ON Destinos_T
    FOR EACH ROW EXECUTE FUNCTION destinos_t_borra();

CREATE FUNCTION centrocosto_t_borra() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM CentroDestino WHERE CentroCosto = OLD.CentroCosto) THEN
        RAISE EXCEPTION 'El centro de costo esta en el reparto de un destino' USING ERRCODE = '23503';
    END IF;
    RETURN OLD;
END $$;

CREATE TRIGGER CentroCosto_T_Referencias BEFORE DELETE ON CentroCosto_T
    FOR EACH ROW EXECUTE FUNCTION centrocosto_t_borra();
