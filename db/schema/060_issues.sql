-- Stock issue vouchers (issue VS, return DV, transfer out TS) and the objects their windows read.

-- Voucher header. NumeroDoc is given by the engine when the row is added.
-- Estado: IN entered, AU approved (release under way), EN released to the warehouse,
--         ER delivery under way, AC delivered and posted, AN annulled.
CREATE TABLE MovimientoEncabezado (
    NumeroDoc      {IDENTITY},
    Transaccion    {TEXT(2)},                 -- VS, DV or TS
    FechaProceso   {DATETIME},                -- voucher date
    Destino        {TEXT(10)},                -- Destinos.CodigoDestino
    TipoDocumento  {TEXT(10)},                -- second-document type: OT, CD, OS or another listed type
    DocumentoDos   {TEXT(20)},                -- second-document number (work order, contract...)
    Observaciones  {MEMO},
    Usuario        {TEXT(10)},                -- requester who created it
    HoraUsuario    {DATETIME},                -- creation date and time
    Estado         {TEXT(2)} DEFAULT 'IN',
    Autorizo       {TEXT(10)},                -- who released it, or annulled it in the authorisation tree
    FechaAutorizo  {DATETIME},
    UsuarioEntrega {TEXT(10)},                -- dispatcher who delivered it
    FechaEntrega   {DATETIME},                -- delivery date: posted stock counts from it
    HoraEntrega    {DATETIME}
);
CREATE INDEX IX_MovimientoEncabezado_Usuario_Estado ON MovimientoEncabezado(Usuario, Estado);
CREATE INDEX IX_MovimientoEncabezado_Estado ON MovimientoEncabezado(Estado);
CREATE INDEX IX_MovimientoEncabezado_Transaccion ON MovimientoEncabezado(Transaccion);
CREATE INDEX IX_MovimientoEncabezado_FechaProceso ON MovimientoEncabezado(FechaProceso);
CREATE INDEX IX_MovimientoEncabezado_FechaEntrega ON MovimientoEncabezado(FechaEntrega);
CREATE INDEX IX_MovimientoEncabezado_Destino ON MovimientoEncabezado(Destino);
CREATE INDEX IX_MovimientoEncabezado_UsuarioEntrega ON MovimientoEncabezado(UsuarioEntrega);

-- Voucher lines, IdxId 0..100. A line is identified by its position: one item may stand on several lines.
CREATE TABLE MovimientoDetalle (
    NumeroDoc          {INT} NOT NULL,        -- MovimientoEncabezado.NumeroDoc
    IdxId              {INT} NOT NULL,
    CodigoItem         {TEXT(12)},
    Bodega             {TEXT(2)},
    Cantidad           {REAL} DEFAULT 0,      -- quantity asked (for a return: to be given back)
    Valor              {REAL} DEFAULT 0,      -- unit value: current cost, or the contract price
    Existencia         {REAL} DEFAULT 0,      -- stock column kept with the line; the delivery writes 0
    CanDespachada      {REAL} DEFAULT 0,      -- quantity delivered (for a return: received)
    Serie              {TEXT(20)} DEFAULT '', -- serial or reference of the delivered material
    ValorSegundaMoneda {REAL} DEFAULT 0,
    PRIMARY KEY (NumeroDoc, IdxId)
);
CREATE INDEX IX_MovimientoDetalle_CodigoItem_Bodega ON MovimientoDetalle(CodigoItem, Bodega);
CREATE INDEX IX_MovimientoDetalle_NumeroDoc_CodigoItem ON MovimientoDetalle(NumeroDoc, CodigoItem);

-- Reference table no window writes: the second-document types offered by the batch voucher
-- and requisition windows.
CREATE TABLE TiposDocumentos (
    Documento   {TEXT(10)} NOT NULL PRIMARY KEY,
    Descripcion {TEXT(50)}
);
INSERT INTO TiposDocumentos (Documento, Descripcion) VALUES ('OT', 'ORDEN DE TRABAJO MANTENIMIENTO');
INSERT INTO TiposDocumentos (Documento, Descripcion) VALUES ('CD', 'CONTRATO COMPRA POR DEMANDA');
INSERT INTO TiposDocumentos (Documento, Descripcion) VALUES ('OS', 'ORDEN DE SERVICIO');

-- The maintenance system's machines and equipment classes as this database shows them
-- (the consumption reports join destinations to them by Destinos.CodigoKORVA = Maquinas.CoidigoMaquina).
-- Filled from the maintenance system; no window of this system writes them.
CREATE TABLE ClasesEquipo (
    CodigoClase {TEXT(10)} NOT NULL PRIMARY KEY,
    Descripcion {TEXT(50)}
);

CREATE TABLE Maquinas (
    CoidigoMaquina {TEXT(10)} NOT NULL PRIMARY KEY, -- spelled so in the maintenance system
    CodigoClase    {TEXT(10)},                      -- ClasesEquipo.CodigoClase
    Estado         {TEXT(2)},                       -- "U" in use
    Compañia       {TEXT(10)}
);
CREATE INDEX IX_Maquinas_CodigoClase ON Maquinas(CodigoClase);
