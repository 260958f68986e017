-- Service requisitions, service orders and service quotations.
--
-- No foreign keys: supervisors, destinations, suppliers and concepts are checked by
-- field hints that do not block the save, the quotation bands are saved even when
-- their header save failed, and the original kept no relations here.

-- Users who may supervise service work; maintained outside the program.
-- Login must stay the first column (the lookup window returns it).
CREATE TABLE Interventores (
    Login {TEXT(20)} PRIMARY KEY,           -- a user's login (Usuarios_T.Login)
    Descripcion {TEXT(50)}                  -- the person's name
);

-- Service requisitions. NumeroDoc must stay the first column.
CREATE TABLE RqOs (
    NumeroDoc {IDENTITY},                   -- requisition number, given by the engine
    Fecha {DATETIME},                       -- requisition date and time
    Usuario {TEXT(20)},                     -- creating login
    Estado {TEXT(2)} DEFAULT 'IN',          -- IN entered, AU authorised, AC taken by a service order, AN annulled
    Descripcion {MEMO},                     -- what is wanted, in full
    Referencia {TEXT(50)},                  -- short reference of the work
    Destino {TEXT(10)},                     -- Destinos.CodigoDestino
    Solicitante {TEXT(20)},                 -- Interventores.Login: who supervises the work
    TipoActividad {TEXT(50)},               -- TipoActividad.TipoActividad: kind of supplier needed
    NoOS {INT} DEFAULT 0,                   -- OT.NumeroDoc that took the requisition; 0 while none
    Autorizo {TEXT(20)},                    -- login that authorised (or rejected) it
    HoraAutorizo {DATETIME}                 -- when it was authorised or rejected
);
CREATE INDEX IX_RqOs_Usuario_Estado ON RqOs(Usuario, Estado);
CREATE INDEX IX_RqOs_Estado ON RqOs(Estado);
CREATE INDEX IX_RqOs_Fecha ON RqOs(Fecha);
CREATE INDEX IX_RqOs_Destino ON RqOs(Destino);
CREATE INDEX IX_RqOs_NoOS ON RqOs(NoOS);

-- Service orders. NumeroDoc must stay the first column.
CREATE TABLE OT (
    NumeroDoc {IDENTITY},                   -- order number, given by the engine
    Proveedor {TEXT(15)},                   -- supplier Nit of the chosen quotation
    FechaProceso {DATETIME},                -- date of the request ("Fecha Solicitado")
    Valor {REAL},                           -- total value of the order
    Trm {REAL} DEFAULT 0,                   -- exchange rate as typed; a new order shows 0
    Base {REAL},                            -- VAT base as typed
    Interventor {TEXT(20)},                 -- Interventores.Login: supervisor of the order
    CentroCosto {TEXT(10)},                 -- Destinos.CodigoDestino
    Concepto {TEXT(10)},                    -- PagosCuentas.Codigo: payment concept
    Tipoot {TEXT(30)},                      -- order type, an item of the settings section [OT]
    Referencia {TEXT(50)},                  -- short description of the work
    Descripcion {MEMO},                     -- object and conditions
    DocumentoDos {TEXT(10)},                -- associated document, required before closing
    norq {INT},                             -- RqOs.NumeroDoc the order serves
    FechaCierre {DATETIME},                 -- closing or rejection date; empty while open
    Estado {TEXT(2)} DEFAULT 'IN',          -- IN entered, AU authorised, AC closed, AN rejected
    Usuario {TEXT(20)},                     -- creating login
    HoraUsuario {DATETIME},                 -- moment of creation
    Autorizo {TEXT(20)},                    -- login of the authoriser
    FechaAutorizo {DATETIME}                -- moment of authorisation
);
CREATE INDEX IX_OT_Usuario_Estado ON OT(Usuario, Estado);
CREATE INDEX IX_OT_Estado ON OT(Estado);
CREATE INDEX IX_OT_FechaProceso ON OT(FechaProceso);
CREATE INDEX IX_OT_norq ON OT(norq);
CREATE INDEX IX_OT_CentroCosto ON OT(CentroCosto);
CREATE INDEX IX_OT_Proveedor ON OT(Proveedor);

-- Quotations compared for a requisition when its order was last saved
-- (replaced as a whole at each save of the order).
CREATE TABLE RQCotizacionesOS (
    NumeroRQOS {INT} NOT NULL,              -- RqOs.NumeroDoc
    Proveedor {TEXT(15)} NOT NULL,          -- supplier Nit
    NoCotizacion {TEXT(15)} NOT NULL,       -- the supplier's quotation number
    Escogida {BOOL} DEFAULT 0,              -- 1 for the chosen supplier's quotation
    Usuario {TEXT(20)},                     -- login that saved the order
    HoraUsuario {DATETIME},                 -- moment of the save
    PRIMARY KEY (NumeroRQOS, Proveedor, NoCotizacion)
);

-- Supplier quotations of a service requisition; the key is typed.
-- NoCotizacion stands first: the quotation-number lookup ("Select * from CotizacionesOS
-- Where ...") hands back the first column of the chosen row.
CREATE TABLE CotizacionesOS (
    NoCotizacion {TEXT(15)} NOT NULL,       -- the supplier's quotation number (today's date as text when left empty)
    NumeroRQOS {INT} NOT NULL,              -- RqOs.NumeroDoc
    Nit {TEXT(15)} NOT NULL,                -- supplier Nit
    ValorCotizado {REAL},                   -- quoted value
    Moneda {TEXT(20)},                      -- currency, an item of the settings section [MONEDAS]
    Fecha {DATETIME},                       -- quotation date
    CodigoIva {TEXT(50)},                   -- Iva.CodigoIva
    FechaLimite {DATETIME},                 -- valid until this moment
    PeriododeEntrega {REAL},                -- delivery period in days
    PRIMARY KEY (NumeroRQOS, Nit, NoCotizacion)
);

-- Quantity bands of a service quotation, rows 0..5.
CREATE TABLE CotizacionesDetalleOS (
    NumeroRQOS {INT} NOT NULL,
    Nit {TEXT(15)} NOT NULL,
    NoCotizacion {TEXT(15)} NOT NULL,
    IdxId {INT} NOT NULL,                   -- grid row 0..5
    Minimo {REAL},                          -- lowest quantity of the band
    Maximo {REAL},                          -- highest quantity of the band
    Descuento {REAL},                       -- discount of the band, percent
    PRIMARY KEY (NumeroRQOS, Nit, NoCotizacion, IdxId)
);
