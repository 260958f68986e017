-- Views of the item catalogue.

-- Item lookup list: the first column is the item code.
CREATE VIEW Con_Existencias AS
SELECT CodigoItem, Descripcion, Referencia, Unidad, GrupoContable, Categoria
FROM Catalogo;

-- Quantity received so far per purchase order and item, over every reception line
-- whatever its reception's state. Orders and items without receptions have no row.
CREATE VIEW CON_Recepcionadas AS
SELECT NumeroDoc, CodigoItem, SUM(CantidadRecibida) AS Recibidas
FROM RecepcionesDetalle
GROUP BY NumeroDoc, CodigoItem;
