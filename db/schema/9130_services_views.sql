-- Service requisitions that still take quotations: every requisition except those
-- whose service order (the order that names it in norq) is authorised or closed.
-- The requisition's own state is not filtered here; the quotation window checks it.
CREATE VIEW CON_RqOS AS
SELECT R.NumeroDoc, R.Fecha, R.Usuario, R.Estado, R.Descripcion, R.Referencia, R.Destino,
       R.Solicitante, R.TipoActividad, R.NoOS, R.Autorizo, R.HoraAutorizo
FROM RqOs R
WHERE NOT EXISTS (SELECT 1 FROM OT O WHERE O.norq = R.NumeroDoc AND O.Estado IN ('AU', 'AC'));
