-- Purchase requisitions.

-- Requisition header. NumeroDoc is given by the engine when the row is added.
-- Estado: IN entered, AU authorised, AC ordered or exported, AN annulled.
CREATE TABLE Requisiciones (
    NumeroDoc     {IDENTITY},
    FechaProceso  {DATETIME},                -- requisition date
    Usuario       {TEXT(10)},                -- requester who created it
    HoraUsuario   {DATETIME},                -- creation date and time
    Estado        {TEXT(2)} DEFAULT 'IN',
    Prioridad     {INT} DEFAULT 0,           -- numeric priority
    Nacional      {TEXT(20)},                -- requisition type, an entry of the [TIPOSREQ] list
    Autorizador   {TEXT(10)},                -- login named to authorise, an entry of the [AUTORIZARQ] list
    Destino       {TEXT(10)},                -- Destinos.CodigoDestino
    TipoDocumento {TEXT(10)},                -- second-document type, TiposDocumentos.Documento
    DocumentoDos  {TEXT(10)},                -- second-document number (a voucher number for shortages)
    Observaciones {MEMO},
    Autorizo      {TEXT(10)},                -- who authorised or annulled it in the authorisation tree
    FechaAutorizo {DATETIME},
    FechaCotizada {DATETIME}                 -- written by order placement
);
CREATE INDEX IX_Requisiciones_Usuario_Estado ON Requisiciones(Usuario, Estado);
CREATE INDEX IX_Requisiciones_Estado ON Requisiciones(Estado);
CREATE INDEX IX_Requisiciones_FechaProceso ON Requisiciones(FechaProceso);
CREATE INDEX IX_Requisiciones_Destino ON Requisiciones(Destino);
CREATE INDEX IX_Requisiciones_Autorizador ON Requisiciones(Autorizador);

-- Requisition lines, IdxId 0..100 without gaps (0..199 for batch-made requisitions); at most one line per item.
-- Estado: IN entered, AU authorised, CO in purchasing, AC ordered or exported, AN annulled.
CREATE TABLE RequisicionesDetalle (
    NumeroDoc           {INT} NOT NULL,      -- Requisiciones.NumeroDoc
    IdxId               {INT} NOT NULL,
    CodigoItem          {TEXT(12)},
    Cantidad            {REAL} DEFAULT 0,
    Observaciones       {TEXT(255)},         -- the line's remark
    Existencia          {REAL} DEFAULT 0,    -- stock in warehouse "01" at the last save
    Disponibles         {REAL} DEFAULT 0,    -- stock plus committed quantity in warehouse "01" at the last save
    EnRQ                {MEMO},              -- the item's other open requisitions at the last save
    EnCO                {MEMO},              -- the item's open purchase-order lines at the last save
    Proveedor           {TEXT(15)},          -- supplier chosen by placement
    Valor               {REAL} DEFAULT 0,    -- accepted unit value
    Estado              {TEXT(2)} DEFAULT 'IN',
    NoCotizacion        {TEXT(15)},          -- accepted quotation's number
    AutorizoCompra      {TEXT(10)},          -- login that accepted the quotation
    AutorizoCompraFecha {DATETIME},
    PRIMARY KEY (NumeroDoc, IdxId)
);
CREATE INDEX IX_RequisicionesDetalle_NumeroDoc_CodigoItem ON RequisicionesDetalle(NumeroDoc, CodigoItem);
CREATE INDEX IX_RequisicionesDetalle_CodigoItem_Estado ON RequisicionesDetalle(CodigoItem, Estado);
CREATE INDEX IX_RequisicionesDetalle_Estado ON RequisicionesDetalle(Estado);
