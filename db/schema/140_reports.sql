-- Inventory reports: the design of the sixteen-column warehouse report and the
-- user-defined multiple reports. The reports' work tables are made by the report
-- windows at run time as temporary tables of their own connection.
--
-- No foreign keys: the windows delete only the header rows and leave their lines,
-- and item rows without a definition row still count in the multiple report.

-- Columns of the warehouse report. Column order matters: the report windows read
-- NombreColumna and Descripcion as the second and third fields.
CREATE TABLE InformeAlmacen (
    Columna {INT} PRIMARY KEY,              -- report column, 1..16
    NombreColumna {TEXT(15)},               -- first heading ("Texto 1"), formulas F1..F16
    Descripcion {TEXT(50)},                 -- second heading ("Texto 2"), formulas F1A..F16A
    ContabInv {TEXT(15)},                   -- inventory account credited by the closing voucher
    ContabEgr {TEXT(15)},                   -- account debited for issues to the receivables cost centre
    ContabCon {TEXT(15)}                    -- account debited for issues to the other cost centres
);

-- Accounting groups of each warehouse report column, rows 0..49 without gaps.
CREATE TABLE InformeAlmacenDetalle (
    Columna {INT} NOT NULL,                 -- InformeAlmacen.Columna
    IdxId {INT} NOT NULL,                   -- position in the column's list
    CuentaInventario {TEXT(15)},            -- GrupoContable.GrupoContab
    PRIMARY KEY (Columna, IdxId)
);
CREATE INDEX IX_InformeAlmacenDetalle_CuentaInventario ON InformeAlmacenDetalle(CuentaInventario);

-- Names of the multiple reports. CodigoNombre must stay the first column
-- (the lookup window returns it).
CREATE TABLE NombreInformes (
    CodigoNombre {TEXT(15)} PRIMARY KEY,    -- report code, stored as typed
    Descripcion {TEXT(50)},                 -- report name
    Usuario {TEXT(20)},                     -- login that saved the row last
    HoraUsuario {DATETIME}                  -- moment of the last save
);

-- Columns of a multiple report. Column order matters: the report run reads
-- NombreColumna and Descripcion as the third and fourth fields.
CREATE TABLE InformeMultiple (
    CodigoInforme {TEXT(15)} NOT NULL,      -- NombreInformes.CodigoNombre, the whole code
    Columna {INT} NOT NULL,                 -- column number, 1..16 in the report run
    NombreColumna {TEXT(15)},               -- first title ("Texto 1")
    Descripcion {TEXT(50)},                 -- second title ("Texto 2")
    PRIMARY KEY (CodigoInforme, Columna)
);
CREATE INDEX IX_InformeMultiple_Columna ON InformeMultiple(Columna);

-- Items listed under a multiple report column, rows 0..49 without gaps.
CREATE TABLE InformeMultipleDetalle (
    CodigoInforme {TEXT(15)} NOT NULL,      -- the report's code
    Columna {INT} NOT NULL,                 -- the column number
    IdxId {INT} NOT NULL,                   -- position of the item in the column's list
    CuentaInventario {TEXT(15)},            -- an item code (Catalogo.CodigoItem)
    PRIMARY KEY (CodigoInforme, Columna, IdxId)
);
CREATE INDEX IX_InformeMultipleDetalle_CuentaInventario ON InformeMultipleDetalle(CuentaInventario);
