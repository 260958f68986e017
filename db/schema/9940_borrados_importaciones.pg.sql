-- An import order that a payment request names cannot be deleted: its payments would
-- never reach a liquidation. The delete's row lock waits for a request being saved
-- against the import (which holds the import FOR KEY SHARE), and the check then reads
-- what that request committed.

CREATE FUNCTION korva_borrado_importacion() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM PagosEncabezado WHERE NumeroOI = OLD.NumeroDoc) THEN
        RAISE EXCEPTION 'No se puede borrar: Importaciones.NumeroDoc en uso en PagosEncabezado'
            USING ERRCODE = '23503';
    END IF;
    RETURN OLD;
END $$;

CREATE TRIGGER BD_Importaciones BEFORE DELETE ON Importaciones FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_importacion();

-- A payment concept that a payment line or a service order names cannot be deleted.
CREATE TRIGGER BD_PagosCuentas BEFORE DELETE ON PagosCuentas FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_restringido('Codigo', 'PagosDetalle', 'CodigoGasto', 'OT', 'Concepto');
