-- SQLite: the line tables' indexes by item and warehouse that carry the
-- header's key and the quantities (9045_stock.sql). PostgreSQL reads the stock
-- and cost of a pair from the lines' own copies of their header
-- (IX_*_Stock, 9047_stock_copias.sql) and has no statement that wants these,
-- so there a line written does not pay for them.
CREATE INDEX IX_MovimientoDetalle_Saldo ON MovimientoDetalle(CodigoItem, Bodega, NumeroDoc, CanDespachada, Cantidad);
CREATE INDEX IX_RecepcionesDetalle_Saldo ON RecepcionesDetalle(CodigoItem, Bodega, NumeroDoc, Factura, CantidadRecibida, CostoSegundaMoneda);
CREATE INDEX IX_TrasladosDetalle_Saldo ON TrasladosDetalle(CodigoItem, Bodega, NumeroDoc, Cantidad, ValorSegunaMoneda);
CREATE INDEX IX_AjustesDetalle_Saldo ON AjustesDetalle(Referencia, Bodega, Numero, Tipo, Cantidad, ValorSegundaMoneda);
CREATE INDEX IX_TrasBodegaDetalle_Saldo ON TrasBodegaDetalle(CodigoItem, NumeroDoc, Cantidad, ValorSegundaMoneda);

