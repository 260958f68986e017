-- Item catalogue: items, item-and-warehouse rows, equivalent codes.

-- Items. CodigoItem is kept in upper case by the catalogue window.
CREATE TABLE Catalogo (
    CodigoItem         {TEXT(12)} NOT NULL PRIMARY KEY,
    Descripcion        {TEXT(50)},
    SegundaDescripcion {MEMO},
    Referencia         {TEXT(30)},
    Unidad             {TEXT(5)} REFERENCES Unidades(CodigoUnidad) ON DELETE RESTRICT,
    Minimo             {REAL} DEFAULT 0,
    Maximo             {REAL} DEFAULT 0,
    GrupoInventarioM   {TEXT(10)},       -- GrupoM code (may be empty)
    GrupoInventarioS   {TEXT(10)},       -- GrupoS code (may be empty)
    GrupoInventarioD   {TEXT(10)},       -- GrupoD code (may be empty)
    GrupoContable      {TEXT(50)},       -- GrupoContable.GrupoContab (may be empty)
    CuentaCosto        {TEXT(15)},
    Seriable           {BOOL} DEFAULT 0, -- delivery asks for the serial number
    Categoria          {BOOL} DEFAULT 0, -- item deactivated
    TipoActividad      {TEXT(50)},       -- activity type code (the window writes up to 3 characters)
    FechaCreacion      {DATETIME} DEFAULT {NOW},
    Usuario            {TEXT(10)},
    HoraUsuario        {DATETIME},
    Existencia         {REAL} DEFAULT 0, -- stock figure held in the row; no window of the catalogue writes it
    Ubicacion          {TEXT(10)},       -- shelf location held in the row
    ValorPromedio      {REAL} DEFAULT 0, -- average value held in the row
    NE                 {REAL} DEFAULT 0, -- quantity kept by the item transaction replay
    NV                 {REAL} DEFAULT 0  -- unit value kept by the item transaction replay
);
-- Group and code together: the catalogue window moves through one accounting group in code order.
CREATE INDEX IX_Catalogo_GrupoContable ON Catalogo(GrupoContable, CodigoItem);
CREATE INDEX IX_Catalogo_TipoActividad ON Catalogo(TipoActividad);
CREATE INDEX IX_Catalogo_Descripcion ON Catalogo(Descripcion);
CREATE INDEX IX_Catalogo_GrupoInventarioM ON Catalogo(GrupoInventarioM);
CREATE INDEX IX_Catalogo_GrupoInventarioS ON Catalogo(GrupoInventarioS);
CREATE INDEX IX_Catalogo_GrupoInventarioD ON Catalogo(GrupoInventarioD);

-- One row per item and warehouse. A new item gets one row holding only its code: the
-- warehouse then defaults to the main warehouse "01".
CREATE TABLE Existencias (
    CodigoItem         {TEXT(12)} NOT NULL,
    Bodega             {TEXT(20)} NOT NULL DEFAULT '01',
    Ubicacion          {TEXT(10)},        -- bin location
    Existencia         {REAL} DEFAULT 0,  -- stored stock column (no window writes it)
    ValorPromedio      {REAL} DEFAULT 0,  -- stored average value (no window writes it)
    ValorSegundaMoneda {REAL} DEFAULT 0,
    PRIMARY KEY (CodigoItem, Bodega)
);
CREATE INDEX IX_Existencias_Bodega ON Existencias(Bodega);

-- Equivalent codes of an item (up to 20 per item). Reemplaza: the code may be typed in place
-- of the item code.
CREATE TABLE Equivalencias (
    CodigoItem   {TEXT(12)} NOT NULL,
    IdxId        {INT} NOT NULL,          -- 0..19, without gaps
    Equivalencia {TEXT(20)},
    Fabricante   {TEXT(20)},
    Reemplaza    {BOOL} DEFAULT 0,
    PRIMARY KEY (CodigoItem, IdxId)
);
CREATE INDEX IX_Equivalencias_Equivalencia ON Equivalencias(Equivalencia);
