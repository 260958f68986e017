-- Stock objects both engines share: the item-and-warehouse view and the indexes
-- the stock and cost rules read through. The rules themselves are the functions
-- of 9046_stock_functions.pg.sql.

-- One row per item and warehouse: the item's catalogue row joined with its
-- Existencias row for that warehouse. An item without an Existencias row for a
-- warehouse has no row for it here.
CREATE VIEW ExCatalogo AS
SELECT Existencias.CodigoItem,
       Existencias.Bodega,
       Bodegas.Descripcion AS DesBodega,
       Catalogo.Descripcion,
       Existencias.Ubicacion,
       Catalogo.Categoria,
       Catalogo.Seriable,
       Catalogo.GrupoContable,
       Catalogo.GrupoInventarioM,
       Catalogo.GrupoInventarioS,
       Catalogo.GrupoInventarioD,
       Catalogo.FechaCreacion,
       Catalogo.Referencia,
       Catalogo.Unidad,
       Catalogo.TipoActividad,
       Existencias.Existencia,
       Existencias.ValorPromedio,
       Existencias.ValorSegundaMoneda
FROM Catalogo
INNER JOIN Existencias ON Existencias.CodigoItem = Catalogo.CodigoItem
LEFT JOIN Bodegas ON Bodegas.CodigoBodega = Existencias.Bodega;

-- The stock of one item in one warehouse reads each line table by item and
-- warehouse and reaches the header by its key. These indexes carry what the
-- rules test and sum (the line's quantity and cost, the header's state and
-- date), so neither the line rows nor the header rows themselves are read.
-- The line tables' indexes of this kind are SQLite's only
-- (9045_stock.sqlite.sql).
CREATE INDEX IX_MovimientoEncabezado_Saldo ON MovimientoEncabezado(NumeroDoc, Estado, FechaEntrega, Transaccion);
CREATE INDEX IX_Recepciones_Saldo ON Recepciones(NumeroDoc, Factura, Estado, FechaLlegada);
CREATE INDEX IX_Traslados_Saldo ON Traslados(NumeroDoc, Estado, Fecha);
CREATE INDEX IX_Ajustes_Saldo ON Ajustes(Numero, Estado, Fecha);
CREATE INDEX IX_TrasBodega_Saldo ON TrasBodega(NumeroDoc, Estado, Fecha, BodegaOrigen, BodegaDestino);

-- The lines' indexes by item and warehouse alone: those columns lead the stock
-- indexes (9047_stock_copias.sql), so these add nothing but a write for every
-- line written.
DROP INDEX IX_MovimientoDetalle_CodigoItem_Bodega;
DROP INDEX IX_RecepcionesDetalle_CodigoItem_Bodega;
DROP INDEX IX_TrasladosDetalle_CodigoItem_Bodega;

-- The stock of each item and warehouse at the end of every month in which it
-- moved: the posted documents' lines dated before the first day of the next
-- month, as SaldoItem counts them. SaldoItem then reads the last month closed
-- before the moment asked for and only the lines dated after it, so a figure
-- costs the same whatever the length of the history. The database keeps the
-- rows (9049_saldos_periodo.*.sql) in the transaction that writes the lines or
-- their headers: a month gets its row with the first line of a quantity other
-- than 0 counted in it (so a month without a row moved nothing), and a line
-- added, changed or no longer counted in a month changes that month's row and
-- every later one of its item and warehouse. Ultima is never earlier than the
-- date of any line counted in the month (the newest date a line written there
-- had; a line that goes leaves it as it was): a moment of the month from
-- Ultima on has the month's own balance, and no line need be read. Nothing
-- else writes it.
CREATE TABLE SaldosPeriodo (
    CodigoItem {TEXT} NOT NULL,
    Bodega {TEXT} NOT NULL,
    Periodo {DATETIME} NOT NULL,  -- first day of the month, 00:00
    Saldo {REAL} NOT NULL,
    Ultima {DATETIME},            -- Null: not known, the lines are read
    PRIMARY KEY (CodigoItem, Bodega, Periodo)
);

-- The newest costed line of each item and warehouse within every month that
-- has one, in CostoItem's order (newest date, then kind, document, line):
-- its cost and the keys it was picked by. The cost of many pairs at a moment
-- (stock/Extracto) is then the newest of the moment's own month's lines, or,
-- without one, the row of the last earlier month, instead of a pass over every
-- costed line of the history. Kept by the database (9049_costos_periodo.*.sql)
-- in the transaction that writes the lines or their headers; a line changes
-- only its own month's row. Nothing else writes it.
CREATE TABLE CostosPeriodo (
    CodigoItem {TEXT} NOT NULL,
    Bodega {TEXT} NOT NULL,
    Periodo {DATETIME} NOT NULL,  -- first day of the month, 00:00
    Costo {REAL},
    Fecha {DATETIME} NOT NULL,    -- the line's date
    Clase {INT} NOT NULL,         -- 1 reception, 2 entry, 3 adjustment, 4 transfer between warehouses
    Doc {BIGINT},                 -- reception: its posting sequence; the others: their number
    Idx {INT} NOT NULL,
    PRIMARY KEY (CodigoItem, Bodega, Periodo)
);

-- What the posted issue vouchers took out of each item and warehouse in every
-- month that has one of their lines: the issued quantity less the returned one
-- (VS adds, DV takes off), as the consumption reports count it, and how many
-- lines made it. A line without an item, warehouse, date or quantity counts in
-- no month. The yearly consumption summary reads these rows instead of every
-- voucher line of the history. Kept by the database
-- (9049_consumos_periodo.sqlite.sql; on PostgreSQL inside sp_lineas) in the
-- transaction that writes the lines or their vouchers; a month's row goes
-- when its last line does. Nothing else writes it.
CREATE TABLE ConsumosPeriodo (
    CodigoItem {TEXT} NOT NULL,
    Bodega {TEXT} NOT NULL,
    Periodo {DATETIME} NOT NULL,  -- first day of the month, 00:00
    Cantidad {REAL} NOT NULL,
    Lineas {INT} NOT NULL,
    PRIMARY KEY (CodigoItem, Bodega, Periodo)
);
