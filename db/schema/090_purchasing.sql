-- Quotations and purchase orders: supplier quotations and their quantity discount
-- bands, requests for quotation, purchase orders and their lines, purchase-by-demand
-- contracts and their lines.
--
-- No foreign keys: the windows store typed item, supplier and VAT codes after a hint
-- that does not block the save, a line save runs even when its header save failed,
-- and no delete here is refused because of rows that refer to the row.
-- Codes are stored right-trimmed (the database layer trims every bound text), so a
-- supplier Nit padded to 15 characters by the placement trees arrives without blanks.

-- Supplier quotation of one item. The key is item + supplier + the supplier's
-- quotation number; Numerodoc is a number the engine gives each row, read only by
-- the first/last navigation of the quotation window (rows with Numerodoc > 0).
-- The text-file import adds rows without a quotation number or currency: they take
-- the defaults below (an empty text keeps the key column non-null).
CREATE TABLE Cotizaciones (
    Numerodoc {IDENTITY},                   -- row number given by the engine
    CodigoItem {TEXT(12)} NOT NULL,         -- Catalogo.CodigoItem
    Nit {TEXT(15)} NOT NULL,                -- Proveedores_T.Nit
    NoCotizacion {TEXT(15)} NOT NULL DEFAULT '', -- the supplier's quotation number
    ValorCotizado {REAL} DEFAULT 0,         -- quoted unit price
    Moneda {TEXT(30)} DEFAULT '',           -- currency, an entry of the settings list [MONEDAS]
    Fecha {DATETIME},                       -- quotation date
    CodigoIva {TEXT(50)},                   -- Iva.CodigoIva
    FechaLimite {DATETIME},                 -- last day the quotation holds
    PeriododeEntrega {INT} DEFAULT 0,       -- delivery period in days
    Autorizado {BOOL} DEFAULT 0             -- 0/1; written by no window, filtered on
);
CREATE UNIQUE INDEX UX_Cotizaciones_CodigoItem_Nit_NoCotizacion ON Cotizaciones(CodigoItem, Nit, NoCotizacion);
CREATE INDEX IX_Cotizaciones_CodigoItem_FechaLimite ON Cotizaciones(CodigoItem, FechaLimite);
CREATE INDEX IX_Cotizaciones_Nit ON Cotizaciones(Nit);

-- Quantity discount bands of a quotation, rows 0..5. The band save finds a band by
-- the quotation key + IdxId; the band load and the file import by item + supplier + IdxId.
CREATE TABLE CotizacionesDetalle (
    CodigoItem {TEXT(12)} NOT NULL,         -- Cotizaciones.CodigoItem
    Nit {TEXT(15)} NOT NULL,                -- Cotizaciones.Nit
    NoCotizacion {TEXT(15)} NOT NULL DEFAULT '', -- Cotizaciones.NoCotizacion (the file import writes none)
    IdxId {INT} NOT NULL,                   -- band row 0..5
    Minimo {REAL},                          -- lowest order quantity of the band
    Maximo {REAL},                          -- highest order quantity of the band
    Descuento {REAL} DEFAULT 0,             -- discount percentage of the band
    PRIMARY KEY (CodigoItem, Nit, NoCotizacion, IdxId)
);
CREATE INDEX IX_CotizacionesDetalle_CodigoItem_Nit_IdxId ON CotizacionesDetalle(CodigoItem, Nit, IdxId);

-- Suppliers asked for a quotation on a requisition. NumeroReq stays the first column:
-- the lookup window writes the first column of the chosen row into the requisition box.
-- At most one row per requisition and supplier.
CREATE TABLE ReqCotizadas (
    NumeroReq {INT} NOT NULL,               -- Requisiciones.NumeroDoc
    Id {IDENTITY},                          -- row number given by the engine; selects one supplier's request when printing
    Proveedor {TEXT(15)} NOT NULL,          -- Proveedores_T.Nit
    Seleccionada {BOOL} DEFAULT 0,          -- 1 = a request for quotation is printed for this supplier
    Usuario {TEXT(20)},                     -- login that added the row
    FechaUsuario {DATETIME}                 -- when the row was added
);
CREATE UNIQUE INDEX UX_ReqCotizadas_NumeroReq_Proveedor ON ReqCotizadas(NumeroReq, Proveedor);

-- Purchase order header. Created by the placement (state IN, Autorizado left to its
-- default) or by the legacy loader; kept by the purchase-order window; authorised or
-- rejected by the authorisation tree; received and posted by the reception.
CREATE TABLE Compras (
    NumeroDoc {IDENTITY},                   -- order number, given by the engine
    Proveedor {TEXT(15)},                   -- supplier Nit (Proveedores_T.Nit)
    Destino {TEXT(10)},                     -- Destinos.CodigoDestino of the order
    FechaColocado {DATETIME},               -- date the order was placed
    FechaProceso {DATETIME},                -- processing date (placement: moment of creation)
    FechaRequerida {DATETIME},              -- date the goods are required
    ValorFleteProveedor {REAL} DEFAULT 0,   -- freight charged by the supplier
    NitTercero {TEXT(15)},                  -- Nit of the freight third party
    ValorFleteTerceros {REAL} DEFAULT 0,    -- freight charged by the third party
    Otros {REAL} DEFAULT 0,                 -- other costs; the import liquidation writes them
    DocumentoAnterior {TEXT(30)},           -- associated document (legacy loader: source order number)
    TipoCompra {TEXT(50)},                  -- purchase classification, an entry of the settings list [TIPOS]
    Compranacional {BOOL} DEFAULT 1,        -- 1 national purchase (local prices), 0 import
    Cotizacion {TEXT(15)},                  -- supplier's quotation number
    FechaCotizacion {DATETIME},             -- quotation date
    FormaPago {TEXT(50)},                   -- payment terms
    Trm {REAL} DEFAULT 0,                   -- exchange rate of the order
    TrmRecepcion {REAL} DEFAULT 0,          -- exchange rate at reception (legacy loader writes 0)
    Observaciones {MEMO},                   -- remarks
    Estado {TEXT(2)} DEFAULT 'IN',          -- IN entered, RE received, AC posted, AN annulled
    Autorizado {BOOL} DEFAULT 0,            -- 0 until the authorisation tree sets 1 (also on rejection)
    Usuario {TEXT(20)},                     -- login that created the order
    HoraUsuario {DATETIME},                 -- moment of creation
    Autorizo {TEXT(20)},                    -- login that authorised or rejected it
    FechaAutorizo {DATETIME},               -- when it was authorised or rejected
    ProcesadoIR {BOOL} DEFAULT 0,           -- 1 once the receiving voucher file took the order in
    Factura {TEXT(20)},                     -- supplier's invoice (legacy loader: "ND"); read by reports
    FechaLlegada {DATETIME}                 -- arrival date (legacy loader); read by reports and the stock enquiry
);
CREATE INDEX IX_Compras_Usuario_Estado ON Compras(Usuario, Estado);
CREATE INDEX IX_Compras_Estado_Autorizado ON Compras(Estado, Autorizado);
CREATE INDEX IX_Compras_Autorizado ON Compras(Autorizado);
CREATE INDEX IX_Compras_Proveedor ON Compras(Proveedor);
CREATE INDEX IX_Compras_Destino ON Compras(Destino);
CREATE INDEX IX_Compras_FechaColocado ON Compras(FechaColocado);
CREATE INDEX IX_Compras_FechaLlegada ON Compras(FechaLlegada);

-- Purchase order lines, IdxId 0, 1, 2, ... without gaps (at most 101 lines). Line i
-- of an order and line i of each of its receptions are the same order line.
CREATE TABLE ComprasDetalle (
    NumeroDoc {INT} NOT NULL,               -- Compras.NumeroDoc
    IdxId {INT} NOT NULL,                   -- position of the line from 0
    CodigoItem {TEXT(12)},                  -- Catalogo.CodigoItem, upper case
    Bodega {TEXT(2)},                       -- receiving warehouse (Bodegas.CodigoBodega)
    Requisicion {INT},                      -- Requisiciones.NumeroDoc the line was placed from
    CantidadPedida {REAL} DEFAULT 0,        -- ordered quantity
    CantidadRecibida {REAL} DEFAULT 0,      -- quantity received so far
    ExistenciaPrevia {REAL} DEFAULT 0,      -- previous stock, kept for the reception
    Descuentos {REAL} DEFAULT 0,            -- discount in percent of the unit value
    CodigoIva {TEXT(50)},                   -- Iva.CodigoIva
    Valor {REAL} DEFAULT 0,                 -- unit value in local currency (import: set by the liquidation)
    ValorSegundaMoneda {REAL} DEFAULT 0,    -- unit value in the foreign currency of an import order
    CostoSegundaMoneda {REAL} DEFAULT 0,    -- cost in the second currency, read by the reception
    Moneda {TEXT(30)},                      -- currency of the accepted quotation
    Componente {TEXT(50)},                  -- component text kept for the reception
    CostoGasto {BOOL} DEFAULT 0,            -- expense flag, read by the reception
    Estado {TEXT(2)} DEFAULT 'IN',          -- IN placed, RE received, AC posted, AN annulled
    PRIMARY KEY (NumeroDoc, IdxId)
);
CREATE INDEX IX_ComprasDetalle_CodigoItem ON ComprasDetalle(CodigoItem);
CREATE INDEX IX_ComprasDetalle_Requisicion_CodigoItem ON ComprasDetalle(Requisicion, CodigoItem);
CREATE INDEX IX_ComprasDetalle_Estado ON ComprasDetalle(Estado);

-- Purchase-by-demand contracts. Estado and TipoDemanda are 0/1 flags.
CREATE TABLE ComprasPorDemanda (
    NumeroDoc {IDENTITY},                   -- contract number, given by the engine
    Fechacontrato {DATETIME},               -- contract date
    Bodega {TEXT(2)},                       -- Bodegas.CodigoBodega
    Proveedor {TEXT(15)},                   -- supplier Nit as typed
    NumeroInterno {TEXT(30)},               -- internal number, free text
    Fechainiciacion {DATETIME},             -- start of the contract period
    Fechafinalizacion {DATETIME},           -- end of the contract period
    TipoDemanda {BOOL} DEFAULT 0,           -- 0 "Por Todo el Contrato", 1 "Mensual"
    Observaciones {MEMO},                   -- remarks
    Estado {BOOL} DEFAULT 0,                -- 0 entered, 1 authorised
    Usuario {TEXT(20)},                     -- creating login
    FechaUsuario {DATETIME},                -- moment of creation
    UsuarioAutoriza {TEXT(20)},             -- login of the authoriser
    FechaAutoriza {DATETIME}                -- moment of authorisation
);
CREATE INDEX IX_ComprasPorDemanda_Usuario_Estado ON ComprasPorDemanda(Usuario, Estado);
CREATE INDEX IX_ComprasPorDemanda_Estado ON ComprasPorDemanda(Estado);

-- Contract lines, IdxId 0..49 without gaps; an item stands once per contract.
CREATE TABLE ComprasPorDemandaDetalle (
    NumeroDoc {INT} NOT NULL,               -- ComprasPorDemanda.NumeroDoc
    IdxId {INT} NOT NULL,                   -- line number 0..49
    CodigoItem {TEXT(12)},                  -- Catalogo.CodigoItem, upper case
    Cantidad {REAL} DEFAULT 0,              -- contracted quantity: the vouchers' ceiling
    Valor {REAL} DEFAULT 0,                 -- contracted unit value
    PRIMARY KEY (NumeroDoc, IdxId)
);
CREATE INDEX IX_ComprasPorDemandaDetalle_NumeroDoc_CodigoItem ON ComprasPorDemandaDetalle(NumeroDoc, CodigoItem);
CREATE INDEX IX_ComprasPorDemandaDetalle_CodigoItem ON ComprasPorDemandaDetalle(CodigoItem);
