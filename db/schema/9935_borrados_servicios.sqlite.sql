-- A service requisition that a service order or a supplier's quotation names cannot be
-- deleted: the order would point at nothing and the quotation would never be compared.

CREATE TRIGGER BD_RqOs BEFORE DELETE ON RqOs
WHEN EXISTS (SELECT 1 FROM OT WHERE norq = OLD.NumeroDoc)
    OR EXISTS (SELECT 1 FROM CotizacionesOS WHERE NumeroRQOS = OLD.NumeroDoc)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: RqOs.NumeroDoc en uso en OT, CotizacionesOS');
END;
