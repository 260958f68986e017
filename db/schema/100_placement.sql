-- Purchase order placement: the quotations compared when a buyer accepts one for a
-- requisition line. The orders the placement creates are Compras / ComprasDetalle
-- (090_purchasing.sql); the quotation request list FormatoPedido is a report work
-- table, made per connection at run time.
--
-- No foreign keys: rows are appended from the placement tree's texts as they stand.

-- One row per live quotation compared at an acceptance (Escogida 1 for the accepted
-- one). Rows are only appended, and deleted per requisition and item by the reversal;
-- two workstations may append the same comparison, so the key is a row number.
CREATE TABLE RQCotizaciones (
    Id {IDENTITY},                          -- row number given by the engine
    Numerorq {INT},                         -- Requisiciones.NumeroDoc
    CodigoItem {TEXT(12)},                  -- Catalogo.CodigoItem
    Proveedor {TEXT(15)},                   -- supplier Nit of the compared quotation
    NoCotizacion {TEXT(15)},                -- Cotizaciones.NoCotizacion
    Escogida {INT} DEFAULT 0,               -- 1 the accepted quotation, 0 the others
    Usuario {TEXT(20)},                     -- login that accepted
    HoraUsuario {DATETIME}                  -- moment of the acceptance
);
CREATE INDEX IX_RQCotizaciones_Numerorq_CodigoItem ON RQCotizaciones(Numerorq, CodigoItem);
