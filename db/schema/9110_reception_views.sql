-- Posted receptions not yet taken into a receiving voucher file, as the receiving
-- voucher and its report read them: one row per reception (order + invoice) and per
-- pair of accounts (the item's accounting-group account, the line's VAT account),
-- with the rows of one order consecutive under ORDER BY NumeroDoc.
-- Valor is the net received value (quantity received x unit value less discount),
-- Iva its VAT; FletePro, FleteTer and Otros are the reception's freights and other
-- costs, repeated on each account-pair row of the reception. Lines with nothing
-- received are left out; a line whose item, accounting group, VAT code or supplier
-- is missing is left out (inner joins); the freight carrier may be missing.
-- Marking receptions processed (ProcesadoIR = 1) takes them out of the view.
CREATE VIEW CON_IR AS
SELECT Recepciones.NumeroDoc,
       Compras.Proveedor,
       Proveedores_T.RazonSocial,
       Proveedores_T.TipoRegimen,
       Proveedores_T.CodigoCuenta,
       Proveedores_T.Ciudad,
       Proveedores_T.Milaje,
       Recepciones.FechaLlegada,
       MAX(COALESCE(Recepciones.ValorFleteProveedor, 0)) AS FletePro,
       Recepciones.NitTercero,
       Tercero.CodigoCuenta AS CtaFleteTer,
       MAX(COALESCE(Recepciones.ValorFleteTerceros, 0)) AS FleteTer,
       SUM(RecepcionesDetalle.CantidadRecibida * COALESCE(RecepcionesDetalle.Valor, 0)
           * (1 - COALESCE(RecepcionesDetalle.Descuentos, 0) / 100)) AS Valor,
       GrupoContable.CtaContable,
       SUM(COALESCE(Iva.Porcentaje, 0) * RecepcionesDetalle.CantidadRecibida * COALESCE(RecepcionesDetalle.Valor, 0)
           * (1 - COALESCE(RecepcionesDetalle.Descuentos, 0) / 100) / 100) AS Iva,
       Iva.CuentaContable,
       MAX(COALESCE(Recepciones.Otros, 0)) AS Otros,
       Recepciones.Factura
FROM Recepciones
INNER JOIN RecepcionesDetalle ON RecepcionesDetalle.NumeroDoc = Recepciones.NumeroDoc
                             AND RecepcionesDetalle.Factura = Recepciones.Factura
INNER JOIN Compras ON Compras.NumeroDoc = Recepciones.NumeroDoc
INNER JOIN Proveedores_T ON Proveedores_T.Nit = Compras.Proveedor
INNER JOIN Catalogo ON Catalogo.CodigoItem = RecepcionesDetalle.CodigoItem
INNER JOIN GrupoContable ON GrupoContable.GrupoContab = Catalogo.GrupoContable
INNER JOIN Iva ON Iva.CodigoIva = RecepcionesDetalle.CodigoIva
LEFT JOIN Proveedores_T Tercero ON Tercero.Nit = Recepciones.NitTercero
WHERE Recepciones.Estado = 'AC'
  AND COALESCE(Recepciones.ProcesadoIR, 0) = 0
  AND RecepcionesDetalle.CantidadRecibida > 0
GROUP BY Recepciones.NumeroDoc, Recepciones.Factura, Compras.Proveedor,
         Proveedores_T.RazonSocial, Proveedores_T.TipoRegimen, Proveedores_T.CodigoCuenta,
         Proveedores_T.Ciudad, Proveedores_T.Milaje, Recepciones.FechaLlegada,
         Recepciones.NitTercero, Tercero.CodigoCuenta, GrupoContable.CtaContable,
         Iva.CuentaContable;
