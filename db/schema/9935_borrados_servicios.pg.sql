-- A service requisition that a service order or a supplier's quotation names cannot be
-- deleted: the order would point at nothing and the quotation would never be compared.
-- The key is a number, so the rule is written out here rather than through the text
-- comparison of korva_borrado_restringido. The rows that name a requisition lock it
-- FOR KEY SHARE in their own transaction (as a foreign key does), so a delete running at
-- the same moment waits for them and then sees them.

CREATE FUNCTION korva_borrado_rqos() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM OT WHERE norq = OLD.NumeroDoc) THEN
        RAISE EXCEPTION 'No se puede borrar: RqOs.NumeroDoc en uso en OT' USING ERRCODE = '23503';
    END IF;
    IF EXISTS (SELECT 1 FROM CotizacionesOS WHERE NumeroRQOS = OLD.NumeroDoc) THEN
        RAISE EXCEPTION 'No se puede borrar: RqOs.NumeroDoc en uso en CotizacionesOS' USING ERRCODE = '23503';
    END IF;
    RETURN OLD;
END $$;

CREATE TRIGGER BD_RqOs BEFORE DELETE ON RqOs FOR EACH ROW EXECUTE FUNCTION korva_borrado_rqos();

CREATE FUNCTION korva_bloquea_rqos_ot() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.norq IS NOT NULL AND (TG_OP = 'INSERT' OR NEW.norq IS DISTINCT FROM OLD.norq) THEN
        PERFORM 1 FROM RqOs WHERE NumeroDoc = NEW.norq FOR KEY SHARE;
    END IF;
    RETURN NEW;
END $$;

CREATE TRIGGER BR_OT_RqOs BEFORE INSERT OR UPDATE OF norq ON OT FOR EACH ROW
    EXECUTE FUNCTION korva_bloquea_rqos_ot();

CREATE FUNCTION korva_bloquea_rqos_cotizacion() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' OR NEW.NumeroRQOS IS DISTINCT FROM OLD.NumeroRQOS THEN
        PERFORM 1 FROM RqOs WHERE NumeroDoc = NEW.NumeroRQOS FOR KEY SHARE;
    END IF;
    RETURN NEW;
END $$;

CREATE TRIGGER BR_CotizacionesOS_RqOs BEFORE INSERT OR UPDATE OF NumeroRQOS ON CotizacionesOS FOR EACH ROW
    EXECUTE FUNCTION korva_bloquea_rqos_cotizacion();
