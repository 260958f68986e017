-- Lookup source of the purchase-order number in the purchase-order window: one row
-- per order, the order number first (the lookup window returns the first column).
CREATE VIEW Compras_S AS
SELECT Compras.NumeroDoc,
       Compras.Proveedor,
       Proveedores_T.RazonSocial,
       Compras.FechaColocado,
       Compras.Estado,
       Compras.Autorizado
FROM Compras
LEFT JOIN Proveedores_T ON Proveedores_T.Nit = Compras.Proveedor;
