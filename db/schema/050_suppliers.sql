-- Suppliers, their activity types and the carrier data of transfer-out vouchers.

-- Supplier master, one row per supplier, keyed by its tax number.
CREATE TABLE Proveedores_T (
    Nit               {TEXT(15)} NOT NULL PRIMARY KEY, -- tax number, stored as typed
    Razonsocial       {TEXT(69)},                      -- company name
    Direccion         {TEXT(50)},
    Departamento      {TEXT(4)},                       -- Departamentos.Codigo, may be empty
    Ciudad            {TEXT(4)},                       -- Ciudades.Codigo, may be empty
    Telefono1         {TEXT(25)},                      -- fixed telephone
    Telefono2         {TEXT(15)},                      -- mobile telephone
    Contacto          {TEXT(50)},
    Cargo             {TEXT(50)},                      -- the contact's position
    ContactoAlterno   {TEXT(50)},
    CargoAlterno      {TEXT(50)},
    Email             {TEXT(50)},
    TipoRegimen       {TEXT(2)},                       -- tax regime; "S" is tested by the receiving voucher file
    AutoRetenedor     {BOOL} DEFAULT 0,                -- withholds tax itself
    GranContribuyente {BOOL} DEFAULT 0,                -- large taxpayer
    Milaje            {REAL} DEFAULT 0,                -- ICA withholding rate per thousand
    PorReteIva        {REAL} DEFAULT 0,                -- percentage of the VAT withheld (75 is tested)
    CodigoCuenta      {TEXT(20)},                      -- the supplier's accounting account
    Inactivo          {BOOL} DEFAULT 0,                -- supplier deactivated
    Usuario           {TEXT(10)},                      -- who saved last
    HoraUsuario       {DATETIME}                       -- when it was saved
);
CREATE INDEX IX_Proveedores_T_Razonsocial ON Proveedores_T(Razonsocial);

-- Activity types a supplier serves: at most 20 rows per supplier, numbered 0..k-1 without gaps.
-- No relation to Proveedores_T: the activities window writes rows under whatever key it holds.
CREATE TABLE ProveedorActividad (
    Proveedor {TEXT(15)} NOT NULL,  -- Proveedores_T.Nit
    IdxId     {INT} NOT NULL,       -- position in the supplier's list, 0..19
    Actividad {TEXT(50)},           -- TipoActividad.TipoActividad (the window types up to 10)
    PRIMARY KEY (Proveedor, IdxId)
);
CREATE INDEX IX_ProveedorActividad_Actividad ON ProveedorActividad(Actividad);

-- Carrier data of a transfer-out voucher, keyed by the voucher's number (MovimientoEncabezado.NumeroDoc).
CREATE TABLE Transportadores (
    NumeroDoc     {INT} NOT NULL PRIMARY KEY,
    Transportador {TEXT(30)},  -- carrier's name
    Direccion     {TEXT(20)},
    Ciudad        {TEXT(15)},
    Conductor     {TEXT(30)},  -- driver's name
    Placas        {TEXT(8)}    -- vehicle plate
);

-- Reference tables no window writes: departments and cities of the supplier address.
CREATE TABLE Departamentos (
    Codigo      {TEXT(4)} NOT NULL PRIMARY KEY,
    Descripcion {TEXT(50)}
);

CREATE TABLE Ciudades (
    Codigo      {TEXT(4)} NOT NULL PRIMARY KEY,
    Descripcion {TEXT(50)}
);

INSERT INTO Departamentos (Codigo, Descripcion) VALUES ('11', 'BOGOTA D.C.');
INSERT INTO Departamentos (Codigo, Descripcion) VALUES ('05', 'ANTIOQUIA');
INSERT INTO Departamentos (Codigo, Descripcion) VALUES ('08', 'ATLANTICO');
INSERT INTO Departamentos (Codigo, Descripcion) VALUES ('25', 'CUNDINAMARCA');
INSERT INTO Departamentos (Codigo, Descripcion) VALUES ('76', 'VALLE DEL CAUCA');

-- City "01" is the company's own city (the receiving voucher file applies ICA withholding there).
INSERT INTO Ciudades (Codigo, Descripcion) VALUES ('01', 'BOGOTA D.C.');
INSERT INTO Ciudades (Codigo, Descripcion) VALUES ('02', 'MEDELLIN');
INSERT INTO Ciudades (Codigo, Descripcion) VALUES ('03', 'CALI');
INSERT INTO Ciudades (Codigo, Descripcion) VALUES ('04', 'BARRANQUILLA');
