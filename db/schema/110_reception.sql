-- Purchase order reception: reception headers and lines, and the item transactions
-- that the hidden replay of the receiving voucher window applies to the catalogue.
--
-- No foreign keys: a reception is keyed by its order's number and the supplier's
-- invoice, its deletion leaves the lines (the window deletes none), and no delete
-- here is refused because of rows that refer to the row.

-- Reception of a purchase order under one supplier invoice.
CREATE TABLE Recepciones (
    NumeroDoc {INT} NOT NULL,               -- Compras.NumeroDoc of the order received
    Factura {TEXT(20)} NOT NULL,            -- supplier's invoice number ("ND" by default in the window)
    FechaLlegada {DATETIME},                -- arrival of the goods; counts in stock from this moment once posted
    ValorFleteProveedor {REAL} DEFAULT 0,   -- freight charged by the supplier
    NitTercero {TEXT(15)},                  -- Nit of a third party that charged freight, or empty
    ValorFleteTerceros {REAL} DEFAULT 0,    -- freight charged by that third party
    Otros {REAL} DEFAULT 0,                 -- other costs of the delivery
    Estado {TEXT(2)} DEFAULT 'IN',          -- RE after a save, AC once posted (IN, AN shown only)
    ObservacionesRec {MEMO},                -- observations
    Usuario {TEXT(20)},                     -- login of the last header save
    HoraUsuario {DATETIME},                 -- moment of the last header save
    UsuarioAutorizo {TEXT(20)},             -- login that posted the reception
    FechaAutorizo {DATETIME},               -- moment of the posting
    ProcesadoIR {BOOL} DEFAULT 0,           -- 1 once it went into a receiving voucher file
    PRIMARY KEY (NumeroDoc, Factura)
);
CREATE INDEX IX_Recepciones_Estado ON Recepciones(Estado);
CREATE INDEX IX_Recepciones_FechaLlegada ON Recepciones(FechaLlegada);

-- Reception lines, IdxId 0..100 without gaps, each naming the order line it stands for.
CREATE TABLE RecepcionesDetalle (
    NumeroDoc {INT} NOT NULL,               -- Recepciones.NumeroDoc (the order's number)
    Factura {TEXT(20)} NOT NULL,            -- Recepciones.Factura
    IdxId {INT} NOT NULL,                   -- line number from 0, the order line's IdxId
    CodigoItem {TEXT(12)},                  -- Catalogo.CodigoItem
    Bodega {TEXT(2)},                       -- receiving warehouse (Bodegas.CodigoBodega)
    Requisicion {INT},                      -- Requisiciones.NumeroDoc of the order line
    CantidadPedida {REAL} DEFAULT 0,        -- ordered quantity of the line
    CantidadRecibida {REAL} DEFAULT 0,      -- quantity received with this invoice (only > 0 counts in stock)
    ExistenciaPrevia {REAL} DEFAULT 0,      -- stock of the item in the warehouse at the save, before posting
    Descuentos {REAL} DEFAULT 0,            -- discount in percent
    CodigoIva {TEXT(50)},                   -- Iva.CodigoIva
    Valor {REAL} DEFAULT 0,                 -- unit value
    Componente {TEXT(50)},                  -- component text of the order line
    CostoGasto {BOOL} DEFAULT 0,            -- expense flag of the order line
    CostoSegundaMoneda {REAL} DEFAULT 0,    -- weighted average unit cost written at posting
    Estado {TEXT(2)} DEFAULT 'IN',          -- IN first save, RE later saves, AC posted
    IdxIdCompra {INT},                      -- ComprasDetalle.IdxId of the order line it stands for; -1 when typed by hand;
                                            -- Null on a line stored before it was recorded (it stands for the
                                            -- order line at its own position)
    PRIMARY KEY (NumeroDoc, Factura, IdxId)
);
CREATE INDEX IX_RecepcionesDetalle_NumeroDoc_CodigoItem ON RecepcionesDetalle(NumeroDoc, CodigoItem);
CREATE INDEX IX_RecepcionesDetalle_CodigoItem_Bodega ON RecepcionesDetalle(CodigoItem, Bodega);

-- Item transactions replayed onto Catalogo.NE / NV; read only, filled outside the
-- program. Rows are applied in the order of Id.
CREATE TABLE Catalogo_Tran (
    Id {IDENTITY},                          -- row number given by the engine
    CodigoItem {TEXT(12)},                  -- Catalogo.CodigoItem
    Transaccion {TEXT(2)},                  -- "01" to "05"
    Cantidad {REAL} DEFAULT 0,              -- quantity of the transaction
    Valor {REAL} DEFAULT 0                  -- unit value (used by code "03" only)
);
CREATE INDEX IX_Catalogo_Tran_CodigoItem ON Catalogo_Tran(CodigoItem);

-- Daily exchange rates of the second currency; no window writes them. The reception
-- window requires today's row (Fecha at 00:00) when Parametros.SegundaMoneda is set.
CREATE TABLE Trm (
    Fecha {DATETIME} NOT NULL PRIMARY KEY,  -- the day
    Trmdia {REAL} DEFAULT 0                 -- the rate of that day
);
