-- Code tables: units, inventory groups, accounting groups, cost centres, destinations and
-- their cost-centre split, activity types, VAT rates, withholding-tax codes.
-- (Warehouses, Bodegas, are created with the user warehouses that refer to them.)
-- Codes are stored exactly as typed; text compares without regard to case.

CREATE TABLE Unidades (
    CodigoUnidad {TEXT(5)} NOT NULL PRIMARY KEY,
    Descripcion  {TEXT(25)}
);

-- Inventory groups: major, secondary, detail (independent of each other).
CREATE TABLE GrupoM (
    GrupoM      {TEXT(10)} NOT NULL PRIMARY KEY,
    Detalle     {TEXT(50)},
    Usuario     {TEXT(10)},
    HoraUsuario {DATETIME}
);

CREATE TABLE GrupoS (
    GrupoS  {TEXT(10)} NOT NULL PRIMARY KEY,
    Detalle {TEXT(50)}
);

CREATE TABLE GrupoD (
    GrupoD      {TEXT(10)} NOT NULL PRIMARY KEY,
    Detalle     {TEXT(50)},
    Usuario     {TEXT(10)},
    HoraUsuario {DATETIME}
);

-- Accounting groups of items.
CREATE TABLE GrupoContable (
    GrupoContab     {TEXT(50)} NOT NULL PRIMARY KEY,
    Detalle         {TEXT(50)},
    CtaContable     {TEXT(15)},        -- ledger account
    GrupoMayor      {TEXT(50)},        -- group it is summarised under (free text)
    PorcentajeVenta {REAL} DEFAULT 0   -- sales increment percentage
);

-- Cost centres; read elsewhere through the view CentroCosto.
CREATE TABLE CentroCosto_T (
    CentroCosto    {TEXT(50)} NOT NULL PRIMARY KEY,
    Descripcion    {TEXT(50)},
    CuentaContable {TEXT(15)},
    Auxiliar       {REAL} DEFAULT 0,   -- two-digit auxiliary number
    Activo         {BOOL} DEFAULT 1,
    Usuario        {TEXT(10)},
    HoraUsuario    {DATETIME}
);
CREATE INDEX IX_CentroCosto_T_Activo ON CentroCosto_T(Activo);

-- Destinations (what an issue is charged to); read elsewhere through the view Destinos.
CREATE TABLE Destinos_T (
    CodigoDestino     {TEXT(10)} NOT NULL PRIMARY KEY, -- upper case
    Descripcion       {TEXT(50)},
    Tipo              {TEXT(2)},                       -- "CC" cost centre, "MQ" machine
    Activo            {BOOL} DEFAULT 1,
    CodigoKORVA       {TEXT(20)},                      -- machine code in the maintenance system
    CodigoCentroCosto {TEXT(20)}                       -- code in the outside ledger (or the party's tax number)
);
CREATE INDEX IX_Destinos_T_Activo ON Destinos_T(Activo);

-- Split of a destination over cost centres (percentages meant to add up to 100).
CREATE TABLE CentroDestino (
    Destino     {TEXT(10)} NOT NULL,   -- destination code
    IdxId       {INT} NOT NULL,        -- 0..19, without gaps
    CentroCosto {TEXT(50)},            -- cost-centre code
    Porcentaje  {REAL} DEFAULT 0,
    PRIMARY KEY (Destino, IdxId)
);
CREATE INDEX IX_CentroDestino_CentroCosto ON CentroDestino(CentroCosto);

-- Activity types; NumeroOferentes is the number of valid quotations an item of the type needs.
CREATE TABLE TipoActividad (
    TipoActividad   {TEXT(50)} NOT NULL PRIMARY KEY,
    Descripcion     {TEXT(50)},
    NumeroOferentes {INT} DEFAULT 0,
    Usuario         {TEXT(10)},
    FechaUsuario    {DATETIME}
);

-- VAT rates.
CREATE TABLE Iva (
    CodigoIva      {TEXT(50)} NOT NULL PRIMARY KEY,
    Descripcion    {TEXT(50)},
    Porcentaje     {REAL} DEFAULT 0,   -- rate in percent
    CuentaContable {TEXT(15)}          -- ledger account of the tax
);

-- Withholding-tax codes.
CREATE TABLE Retefuente (
    Codigo         {TEXT(2)} NOT NULL PRIMARY KEY,
    Descripcion    {TEXT(50)},
    Porcentaje     {REAL} DEFAULT 0,
    ValorMinimo    {REAL} DEFAULT 0,
    CuentaContable {TEXT(15)}
);
