-- An import order that a payment request names cannot be deleted: its payments would
-- never reach a liquidation.

CREATE TRIGGER BD_Importaciones BEFORE DELETE ON Importaciones
WHEN EXISTS (SELECT 1 FROM PagosEncabezado WHERE NumeroOI = OLD.NumeroDoc)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: Importaciones.NumeroDoc en uso en PagosEncabezado');
END;

-- A payment concept that a payment line or a service order names cannot be deleted.
CREATE TRIGGER BD_PagosCuentas BEFORE DELETE ON PagosCuentas
WHEN EXISTS (SELECT 1 FROM PagosDetalle WHERE CodigoGasto = OLD.Codigo)
    OR EXISTS (SELECT 1 FROM OT WHERE Concepto = OLD.Codigo)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: PagosCuentas.Codigo en uso en PagosDetalle, OT');
END;
