-- Inventory adjustments, entries without purchase order, transfers between warehouses and the physical count.

-- Adjustment header. Numero is given by the engine when the row is added.
-- Estado: IN entered, AU authorised, AC posted, AN annulled.
CREATE TABLE Ajustes (
    Numero          {IDENTITY},
    Fecha           {DATETIME},              -- an AC adjustment counts in stock from this date on
    Observacion     {TEXT(255)},             -- justification
    Usuario         {TEXT(10)},              -- creator, then whoever saved the header last
    FechaProceso    {DATETIME},              -- creation, then last header save
    Estado          {TEXT(2)} DEFAULT 'IN',
    Tipo            {TEXT(30)},              -- adjustment type, an entry of the [TIPOSAJUSTES] list
    UsuarioAutoriza {TEXT(10)},              -- written by the window's own "Autorizar Ajuste"
    FechaAutoriza   {DATETIME},
    UsuarioAutorizo {TEXT(10)},              -- written by the authorisation tree (authorise or reject)
    FechaAutorizo   {DATETIME}
);
CREATE INDEX IX_Ajustes_Usuario_Estado ON Ajustes(Usuario, Estado);
CREATE INDEX IX_Ajustes_Estado ON Ajustes(Estado);
CREATE INDEX IX_Ajustes_Fecha ON Ajustes(Fecha);

-- Adjustment lines, IdxId 0..50 without gaps.
CREATE TABLE AjustesDetalle (
    Numero             {INT} NOT NULL,       -- Ajustes.Numero
    IdxId              {INT} NOT NULL,
    Tipo               {TEXT(1)},            -- D brings stock in, C takes it out
    Referencia         {TEXT(15)},           -- item code
    Bodega             {TEXT(2)},
    Cantidad           {REAL} DEFAULT 0,
    Valor              {REAL} DEFAULT 0,     -- unit value
    ExistenciaPrevia   {REAL} DEFAULT 0,     -- always written as 0
    ValorSegundaMoneda {REAL} DEFAULT 0,     -- new weighted average unit cost, written by the posting
    PRIMARY KEY (Numero, IdxId)
);
CREATE INDEX IX_AjustesDetalle_Referencia_Bodega ON AjustesDetalle(Referencia, Bodega);

-- Entry without purchase order (kind TE), also the receiving side of a transfer-out voucher.
-- Estado: IN entered, AC posted, AN annulled.
CREATE TABLE Traslados (
    NumeroDoc     {IDENTITY},
    Fecha         {DATETIME},                -- an AC entry counts in stock from this date on
    Usuario       {TEXT(10)},                -- creator (first 10 characters of the login)
    FechaUsuario  {DATETIME},                -- creation date and time
    Estado        {TEXT(2)} DEFAULT 'IN',
    Observaciones {MEMO},
    DocumentoDos  {TEXT(10)},                -- associated document: the imported transfer-out voucher, or free text
    Autorizo      {TEXT(10)},                -- who posted it
    FechaAutorizo {DATETIME}                 -- when it was posted
);
CREATE INDEX IX_Traslados_Usuario_Estado ON Traslados(Usuario, Estado);
CREATE INDEX IX_Traslados_Estado ON Traslados(Estado);
CREATE INDEX IX_Traslados_Fecha ON Traslados(Fecha);

-- Entry lines, IdxId 0..49 without gaps.
CREATE TABLE TrasladosDetalle (
    NumeroDoc         {INT} NOT NULL,        -- Traslados.NumeroDoc
    IdxId             {INT} NOT NULL,
    CodigoItem        {TEXT(15)},
    Bodega            {TEXT(2)},             -- warehouse that receives the line
    Cantidad          {REAL} DEFAULT 0,
    Valor             {REAL} DEFAULT 0,      -- unit value
    ValorSegunaMoneda {REAL} DEFAULT 0,      -- new weighted average unit cost, written by the posting (spelled so)
    ExistenciaPrevia  {REAL} DEFAULT 0,      -- no operation writes it
    PRIMARY KEY (NumeroDoc, IdxId)
);
CREATE INDEX IX_TrasladosDetalle_CodigoItem_Bodega ON TrasladosDetalle(CodigoItem, Bodega);

-- Transfer between two warehouses (kinds BS out of the origin, BE into the destination).
-- Estado: IN entered, AC posted, AN annulled.
CREATE TABLE TrasBodega (
    NumeroDoc     {IDENTITY},
    Fecha         {DATETIME},                -- an AC transfer counts in stock from this date on
    Usuario       {TEXT(10)},                -- creator
    FechaUsuario  {DATETIME},                -- creation date and time
    Estado        {TEXT(2)} DEFAULT 'IN',
    Observaciones {MEMO},
    DocumentoDos  {TEXT(20)},                -- free text naming an associated document
    BodegaOrigen  {TEXT(2)},
    BodegaDestino {TEXT(2)}
);
CREATE INDEX IX_TrasBodega_Usuario_Estado ON TrasBodega(Usuario, Estado);
CREATE INDEX IX_TrasBodega_Estado ON TrasBodega(Estado);
CREATE INDEX IX_TrasBodega_Fecha ON TrasBodega(Fecha);
CREATE INDEX IX_TrasBodega_BodegaOrigen ON TrasBodega(BodegaOrigen);
CREATE INDEX IX_TrasBodega_BodegaDestino ON TrasBodega(BodegaDestino);

-- Transfer lines, IdxId 0..49 without gaps.
CREATE TABLE TrasBodegaDetalle (
    NumeroDoc               {INT} NOT NULL,   -- TrasBodega.NumeroDoc
    IdxId                   {INT} NOT NULL,
    CodigoItem              {TEXT(15)},
    Cantidad                {REAL} DEFAULT 0,
    Valor                   {REAL} DEFAULT 0, -- unit value, proposed as the origin's current cost
    ValorSegundaMoneda      {REAL} DEFAULT 0, -- destination's new weighted average unit cost, written by the posting
    ExistenciaPreviaOrigen  {REAL} DEFAULT 0, -- no operation writes it
    ExistenciaPreviaDestino {REAL} DEFAULT 0, -- no operation writes it
    PRIMARY KEY (NumeroDoc, IdxId)
);
CREATE INDEX IX_TrasBodegaDetalle_CodigoItem ON TrasBodegaDetalle(CodigoItem);

-- Physical count card, one row per item.
CREATE TABLE Fisico (
    CodigoItem     {TEXT(12)} NOT NULL PRIMARY KEY,
    CantidadLibros {REAL} DEFAULT 0,         -- book quantity when the count was recorded
    CantidadFisico {REAL} DEFAULT 0,         -- quantity counted
    FechaFisico    {DATETIME}                -- date of the count
);
