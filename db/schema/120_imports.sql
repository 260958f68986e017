-- Imports and import payments: import orders, payment requests and their lines,
-- payment concepts with their accounting split, payment types, concept VAT rates,
-- dispatch lists of an import.
--
-- No foreign keys: the windows store typed import, supplier and concept codes after
-- a hint that does not block the save, and a line save runs even when its header
-- save failed; a relation would turn those saves into errors.

-- Import orders. NumeroDoc must stay the first column (the lookup window returns
-- the first column of the chosen row).
CREATE TABLE Importaciones (
    NumeroDoc {IDENTITY},                   -- import number, given by the engine
    Fecha {DATETIME},                       -- creation date (date only)
    Usuario {TEXT(20)},                     -- creating login
    HoraUsuario {DATETIME},                 -- creation date and time
    Estado {TEXT(2)} DEFAULT 'IN',          -- IN entered, AC liquidated, AN annulled
    NumeroOc {INT},                         -- purchase order of the import (Compras.NumeroDoc)
    NumeroInterno {TEXT(30)},               -- internal reference, free text
    Descripcion {TEXT(255)},                -- general description
    TazaCambio {REAL},                      -- exchange rate of the order's currency to pesos
    FormadePago {TEXT(50)},                 -- payment form, proposed from Compras.FormaPago
    CodigoAgente {TEXT(15)},                -- customs agent: a supplier Nit
    FechallegadaPto {DATETIME},             -- arrival at the port
    Fechavencenal {DATETIME},               -- nationalisation due date
    FechaRetiroAduana {DATETIME},           -- withdrawal from customs
    NumeroGuia {TEXT(30)},                  -- waybill number
    FechaGuia {DATETIME},                   -- waybill date
    NumeroDeclaracion {TEXT(30)},           -- import declaration number
    FechaDeclaracion {DATETIME},            -- declaration date
    ValorDeclaracion {REAL},                -- declared value
    CodigoCiudad {TEXT(10)}                 -- Ciudades.Codigo
);
CREATE INDEX IX_Importaciones_Usuario_Estado ON Importaciones(Usuario, Estado);
CREATE INDEX IX_Importaciones_Estado ON Importaciones(Estado);
CREATE INDEX IX_Importaciones_NumeroOc ON Importaciones(NumeroOc);
CREATE INDEX IX_Importaciones_Fecha ON Importaciones(Fecha);

-- Payment concepts. Codigo first: the lookup window returns the first column.
CREATE TABLE PagosCuentas (
    Codigo {TEXT(10)} PRIMARY KEY,          -- concept code
    Descripcion {TEXT(30)},                 -- concept name
    CodigoCuenta {TEXT(15)}                 -- main account; the voucher file posts the first record of a payment to it
);

-- Accounting split of a concept, lines 0..19 without gaps.
CREATE TABLE PagosCuentasDetalles (
    Codigo {TEXT(10)} NOT NULL,             -- PagosCuentas.Codigo
    IdxId {INT} NOT NULL,                   -- line number from 0
    Cuenta {TEXT(10)},                      -- accounting account
    Tipo {TEXT(10)},                        -- debit/credit indicator; its first character ("D"/"C") is used
    Porcentaje {REAL},                      -- factor applied to the payment line's value (1 = the whole value)
    PRIMARY KEY (Codigo, IdxId)
);

-- VAT percentage of a payment concept; maintained outside the program.
CREATE TABLE Iva_Pagos (
    Codigo {TEXT(10)} PRIMARY KEY,          -- PagosCuentas.Codigo
    Porcentaje {REAL}                       -- VAT percentage of the concept
);

-- Payment types; maintained outside the program. PagosEncabezado.TipoGasto joins Codigo.
CREATE TABLE PagosTipos (
    Codigo {TEXT(35)} PRIMARY KEY,
    Descripcion {TEXT(50)}
);

-- Payment requests against an import.
CREATE TABLE PagosEncabezado (
    NumeroDoc {IDENTITY},                   -- request number, given by the engine
    Fecha {DATETIME},                       -- request date
    Usuario {TEXT(20)},                     -- creating login
    HoraUsuario {DATETIME},                 -- moment of creation
    Estado {TEXT(2)} DEFAULT 'IN',          -- IN in process, AC liquidated
    NumeroOI {INT},                         -- Importaciones.NumeroDoc the request pays for
    Proveedor {TEXT(15)},                   -- supplier or beneficiary Nit
    Observaciones {MEMO},                   -- remarks
    TipoGasto {TEXT(35)},                   -- payment type (PagosTipos.Codigo)
    Procesado {BOOL} DEFAULT 0              -- 1 once the request went into the import voucher file
);
CREATE INDEX IX_PagosEncabezado_NumeroOI ON PagosEncabezado(NumeroOI);
CREATE INDEX IX_PagosEncabezado_Usuario_Estado ON PagosEncabezado(Usuario, Estado);
CREATE INDEX IX_PagosEncabezado_Estado ON PagosEncabezado(Estado);
CREATE INDEX IX_PagosEncabezado_Procesado ON PagosEncabezado(Procesado);
CREATE INDEX IX_PagosEncabezado_Fecha ON PagosEncabezado(Fecha);

-- Payment request lines, 0..20 without gaps.
CREATE TABLE PagosDetalle (
    NumeroDoc {INT} NOT NULL,               -- PagosEncabezado.NumeroDoc
    IdxId {INT} NOT NULL,                   -- line number from 0
    CodigoGasto {TEXT(10)},                 -- payment concept (PagosCuentas.Codigo)
    Valor {REAL},                           -- amount of the line
    PRIMARY KEY (NumeroDoc, IdxId)
);
CREATE INDEX IX_PagosDetalle_CodigoGasto ON PagosDetalle(CodigoGasto);

-- Dispatch list of an import: one line per item, found by import and item code.
-- IdxId is the line's position, rewritten at every save; lines removed from the grid
-- keep their old position, so positions may repeat and are not part of the key.
-- NumeroDoc must stay the first column (the lookup window returns it).
CREATE TABLE Despachos (
    NumeroDoc {INT} NOT NULL,               -- Importaciones.NumeroDoc
    CodigoItem {TEXT(15)} NOT NULL,         -- Catalogo.CodigoItem
    Cantidad {REAL},                        -- quantity dispatched
    Usuario {TEXT(20)},                     -- login that added the line
    FechaUsuario {DATETIME},                -- moment the line was added
    IdxId {INT},                            -- position in the list, from 0
    PRIMARY KEY (NumeroDoc, CodigoItem)
);
CREATE INDEX IX_Despachos_NumeroDoc_IdxId ON Despachos(NumeroDoc, IdxId);
