-- The header's state and date (and, for vouchers, the transaction; for
-- transfers, both warehouses) carried on every line of the documents the stock
-- and cost rules read, so each kind is answered by one range of one index
-- (item, warehouse, state, date) without visiting the header of every line.
-- The copies always equal the header the line belongs to, or Null when it has
-- none: the triggers of 9048_stock_copias.*.sql keep them, whoever writes the
-- headers or the lines. Nothing else writes them.

ALTER TABLE MovimientoDetalle ADD COLUMN EstadoDoc {TEXT(2)};         -- MovimientoEncabezado.Estado
ALTER TABLE MovimientoDetalle ADD COLUMN FechaDoc {DATETIME};         -- MovimientoEncabezado.FechaEntrega
ALTER TABLE MovimientoDetalle ADD COLUMN TransaccionDoc {TEXT(2)};    -- MovimientoEncabezado.Transaccion

ALTER TABLE RecepcionesDetalle ADD COLUMN EstadoDoc {TEXT(2)};        -- Recepciones.Estado
ALTER TABLE RecepcionesDetalle ADD COLUMN FechaDoc {DATETIME};        -- Recepciones.FechaLlegada
-- Two receptions of one order share its number and line numbers: the number
-- the engine stamps on a reception when it is posted (9048) orders them, so
-- of two posted at one moment the later posting gives the item's cost.
ALTER TABLE Recepciones ADD COLUMN Secuencia {BIGINT};
ALTER TABLE RecepcionesDetalle ADD COLUMN SecuenciaDoc {BIGINT};      -- Recepciones.Secuencia
CREATE INDEX IX_Recepciones_Secuencia ON Recepciones(Secuencia);

ALTER TABLE TrasladosDetalle ADD COLUMN EstadoDoc {TEXT(2)};          -- Traslados.Estado
ALTER TABLE TrasladosDetalle ADD COLUMN FechaDoc {DATETIME};          -- Traslados.Fecha

ALTER TABLE AjustesDetalle ADD COLUMN EstadoDoc {TEXT(2)};            -- Ajustes.Estado
ALTER TABLE AjustesDetalle ADD COLUMN FechaDoc {DATETIME};            -- Ajustes.Fecha

ALTER TABLE TrasBodegaDetalle ADD COLUMN EstadoDoc {TEXT(2)};         -- TrasBodega.Estado
ALTER TABLE TrasBodegaDetalle ADD COLUMN FechaDoc {DATETIME};         -- TrasBodega.Fecha
ALTER TABLE TrasBodegaDetalle ADD COLUMN BodegaOrigenDoc {TEXT(2)};   -- TrasBodega.BodegaOrigen
ALTER TABLE TrasBodegaDetalle ADD COLUMN BodegaDestinoDoc {TEXT(2)};  -- TrasBodega.BodegaDestino

-- Item, warehouse, state and date first (the range the rules ask for), then
-- the document and line that break ties of one date (CostoItem reads each
-- kind backwards in this order and stops at the first line above 0), then
-- everything else SaldoItem and CostoItem read, so the rows themselves are not
-- read.
CREATE INDEX IX_MovimientoDetalle_Stock
    ON MovimientoDetalle(CodigoItem, Bodega, EstadoDoc, FechaDoc, TransaccionDoc, CanDespachada);
CREATE INDEX IX_RecepcionesDetalle_Stock
    ON RecepcionesDetalle(CodigoItem, Bodega, EstadoDoc, FechaDoc, SecuenciaDoc, IdxId, CantidadRecibida, CostoSegundaMoneda);
CREATE INDEX IX_TrasladosDetalle_Stock
    ON TrasladosDetalle(CodigoItem, Bodega, EstadoDoc, FechaDoc, NumeroDoc, IdxId, Cantidad, ValorSegunaMoneda);
CREATE INDEX IX_AjustesDetalle_Stock
    ON AjustesDetalle(Referencia, Bodega, EstadoDoc, FechaDoc, Numero, IdxId, Tipo, Cantidad, ValorSegundaMoneda);
CREATE INDEX IX_TrasBodegaDetalle_StockOrigen
    ON TrasBodegaDetalle(CodigoItem, BodegaOrigenDoc, EstadoDoc, FechaDoc, Cantidad);
CREATE INDEX IX_TrasBodegaDetalle_StockDestino
    ON TrasBodegaDetalle(CodigoItem, BodegaDestinoDoc, EstadoDoc, FechaDoc, NumeroDoc, IdxId, Cantidad, ValorSegundaMoneda);
