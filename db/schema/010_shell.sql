-- Application shell: parameters row, stored queries, cancellation log, document photos.

-- Installation settings, a single row. The parameters window edits the first five
-- columns; the others are set by the installation and only read by the program.
CREATE TABLE Parametros (
    NombreCompañia       {TEXT(50)} NOT NULL PRIMARY KEY, -- company name; key field of the parameters window
    Nit                  {TEXT(15)},                      -- company tax number
    PorcentajeIvaFlete   {REAL} DEFAULT 0,                -- VAT percentage applied to freight
    FechaInicialProceso  {DATETIME},                      -- first day of the open processing period
    FechaFinalProceso    {DATETIME},                      -- end of the open processing period (may carry a time)
    EstaAsociadaKORVA    {BOOL} DEFAULT 0,                -- works with the maintenance system's database
    RutaKORVA            {TEXT(255)},                     -- path of the maintenance system's database
    NumeroComprobanteIR  {INT} DEFAULT 0,                 -- default number of the accounting vouchers
    IvaEnCostoItem       {BOOL} DEFAULT 0,                -- VAT enters the item cost when a reception is posted
    CuentasxCobrar       {TEXT(50)},                      -- cost centre of the receivables
    SegundaMoneda        {BOOL} DEFAULT 0,                -- receptions require the day's exchange rate
    EsGranContribuyente  {BOOL} DEFAULT 0,                -- the company is a large taxpayer
    Valorminimoret       {REAL} DEFAULT 0,                -- minimum base of the VAT and income-tax withholdings
    PorcentajeRetCompras {REAL} DEFAULT 0                 -- income-tax withholding percentage on purchases
);

-- Base SQL texts that windows complete with their own WHERE / ORDER BY and run.
CREATE TABLE Query (
    CodigoQuery {TEXT(12)} NOT NULL PRIMARY KEY,
    Descripcion {TEXT(50)},
    Texto       {MEMO},                -- the SQL text
    Tipo        {TEXT(10)}             -- database kind the text is written for ("MSSQL", "ORACOL", "DB2"); informative only
);

-- Cancellation reasons: one row per transaction code and document number; a second
-- cancellation of the same document overwrites the row.
CREATE TABLE Anulaciones (
    Transaccion {TEXT(2)} NOT NULL,    -- VS, TB, TE, AJ, RQ, RO, OS, CO, OC
    NumeroDoc   {INT} NOT NULL,        -- the cancelled document's number
    Fecha       {DATETIME},            -- date and time of the cancellation
    Observacion {MEMO},                -- the reason
    Usuario     {TEXT(10)},            -- login that recorded it
    PRIMARY KEY (Transaccion, NumeroDoc)
);

-- One picture per document. NumeroDoc holds the document kind ("RQ", "RQOS", "OS", "VS",
-- "TE", an item code, or a reception key field) and DocumentoDos the document's number or key.
CREATE TABLE Imagenes (
    NumeroDoc    {TEXT(30)} NOT NULL,
    DocumentoDos {TEXT(30)} NOT NULL,
    Foto         {BLOB},               -- the picture file's bytes
    Usuario      {TEXT(10)},           -- login that attached it
    FechaUsuario {DATETIME},           -- when it was attached
    PRIMARY KEY (NumeroDoc, DocumentoDos)
);
