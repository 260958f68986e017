-- Demo company: Industrias Metalmecánicas del Valle S.A.S.
-- Loaded by `korva --crear-demo` (scripts/run) into a new database, after the schema.
-- Document dates are written around 2025-01-31 ("today" of the data); the engine's own
-- script that follows moves them so that this day becomes the day the demo is loaded.
-- Stock figures follow from the posted (AC) documents: an opening inventory adjustment,
-- a received purchase order, an entry without order, a transfer between warehouses,
-- delivered issue vouchers and a return. The stored Existencias columns carry the same
-- stock and average cost.

UPDATE Parametros SET NombreCompañia = 'INDUSTRIAS METALMECANICAS DEL VALLE S.A.S.', Nit = '900555123-4',
    PorcentajeIvaFlete = 19, NumeroComprobanteIR = 1, IvaEnCostoItem = 0, CuentasxCobrar = '9010',
    EstaAsociadaKORVA = 0, SegundaMoneda = 0, EsGranContribuyente = 0, Valorminimoret = 1000000,
    PorcentajeRetCompras = 2.5;

-- Warehouses: 01 is the main store.
INSERT INTO Bodegas (CodigoBodega, Descripcion, Usuario, HoraUsuario) VALUES
    ('01', 'ALMACEN PRINCIPAL', 'admin', '2024-12-02 08:00:00'),
    ('02', 'ALMACEN TALLER DE MANTENIMIENTO', 'admin', '2024-12-02 08:00:00'),
    ('03', 'BODEGA COMBUSTIBLES Y LUBRICANTES', 'admin', '2024-12-02 08:00:00');

INSERT INTO Unidades (CodigoUnidad, Descripcion) VALUES
    ('UND', 'UNIDAD'),
    ('KG', 'KILOGRAMO'),
    ('GL', 'GALON'),
    ('LT', 'LITRO'),
    ('MT', 'METRO'),
    ('PAR', 'PAR'),
    ('ROL', 'ROLLO'),
    ('CJ', 'CAJA'),
    ('RES', 'RESMA'),
    ('JGO', 'JUEGO');

INSERT INTO GrupoM (GrupoM, Detalle, Usuario, HoraUsuario) VALUES
    ('01', 'REPUESTOS', 'admin', '2024-12-02 08:00:00'),
    ('02', 'MATERIALES ELECTRICOS', 'admin', '2024-12-02 08:00:00'),
    ('03', 'COMBUSTIBLES Y LUBRICANTES', 'admin', '2024-12-02 08:00:00'),
    ('04', 'ELEMENTOS DE PROTECCION', 'admin', '2024-12-02 08:00:00'),
    ('05', 'PAPELERIA Y ASEO', 'admin', '2024-12-02 08:00:00'),
    ('06', 'HERRAMIENTAS Y EQUIPOS', 'admin', '2024-12-02 08:00:00');

INSERT INTO GrupoS (GrupoS, Detalle) VALUES
    ('01', 'MECANICOS'),
    ('02', 'ELECTRICOS'),
    ('03', 'HIDRAULICOS'),
    ('04', 'CONSUMIBLES'),
    ('05', 'DOTACION');

INSERT INTO GrupoD (GrupoD, Detalle, Usuario, HoraUsuario) VALUES
    ('001', 'RODAMIENTOS', 'admin', '2024-12-02 08:00:00'),
    ('002', 'FILTROS', 'admin', '2024-12-02 08:00:00'),
    ('003', 'CORREAS Y TRANSMISION', 'admin', '2024-12-02 08:00:00'),
    ('004', 'TORNILLERIA', 'admin', '2024-12-02 08:00:00'),
    ('005', 'CABLES Y CONDUCTORES', 'admin', '2024-12-02 08:00:00'),
    ('006', 'ACEITES Y GRASAS', 'admin', '2024-12-02 08:00:00'),
    ('007', 'PROTECCION PERSONAL', 'admin', '2024-12-02 08:00:00'),
    ('008', 'OFICINA', 'admin', '2024-12-02 08:00:00'),
    ('009', 'EQUIPOS', 'admin', '2024-12-02 08:00:00');

-- Accounting groups: seven-character codes, as the catalogue's group filter cuts them.
INSERT INTO GrupoContable (GrupoContab, Detalle, CtaContable, GrupoMayor, PorcentajeVenta) VALUES
    ('1455050', 'REPUESTOS Y ACCESORIOS', '14550501', 'INVENTARIO MATERIALES', 0),
    ('1455100', 'MATERIALES ELECTRICOS', '14551001', 'INVENTARIO MATERIALES', 0),
    ('1455150', 'COMBUSTIBLES Y LUBRICANTES', '14551501', 'INVENTARIO COMBUSTIBLES', 0),
    ('1455200', 'ELEMENTOS DE SEGURIDAD', '14552001', 'INVENTARIO MATERIALES', 0),
    ('1455250', 'PAPELERIA Y ASEO', '14552501', 'INVENTARIO MATERIALES', 0),
    ('1524050', 'HERRAMIENTAS', '15240501', 'ACTIVOS MENORES', 10);

INSERT INTO CentroCosto_T (CentroCosto, Descripcion, CuentaContable, Auxiliar, Activo, Usuario, HoraUsuario) VALUES
    ('1010', 'ADMINISTRACION', '51959501', 1, 1, 'admin', '2024-12-02 08:00:00'),
    ('2010', 'PRODUCCION', '72059501', 2, 1, 'admin', '2024-12-02 08:00:00'),
    ('2020', 'MANTENIMIENTO', '73059501', 3, 1, 'admin', '2024-12-02 08:00:00'),
    ('3010', 'VENTAS', '52959501', 4, 1, 'admin', '2024-12-02 08:00:00'),
    ('9010', 'CUENTAS POR COBRAR TERCEROS', '13809501', 9, 1, 'admin', '2024-12-02 08:00:00'),
    ('9090', 'PROYECTOS CERRADOS', '51959502', 90, 0, 'admin', '2024-12-02 08:00:00');

-- Destinations: cost centres (CC) and machines (MQ, with their maintenance-system code).
INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, Activo, CodigoKORVA, CodigoCentroCosto) VALUES
    ('111', 'ALMACEN STOCK', 'CC', 1, '', '1010'),
    ('ADM', 'ADMINISTRACION GENERAL', 'CC', 1, '', '1010'),
    ('PROD', 'PLANTA DE PRODUCCION', 'CC', 1, '', '2010'),
    ('MANT', 'TALLER DE MANTENIMIENTO', 'CC', 1, '', '2020'),
    ('VTAS', 'AREA COMERCIAL', 'CC', 1, '', '3010'),
    ('MQ001', 'MONTACARGAS TOYOTA 2.5 TON', 'MQ', 1, 'MC-01', '2010'),
    ('MQ002', 'COMPRESOR DE TORNILLO 50 HP', 'MQ', 1, 'CP-01', '2020'),
    ('MQ003', 'TORNO CNC HAAS', 'MQ', 0, 'TR-01', '2010'),
    ('023', 'COMPRAS CARGUE INICIAL', 'CC', 0, '', '1010');

-- Cost-centre split of each destination (percentages add up to 100).
INSERT INTO CentroDestino (Destino, IdxId, CentroCosto, Porcentaje) VALUES
    ('111', 0, '1010', 100),
    ('ADM', 0, '1010', 100),
    ('PROD', 0, '2010', 70),
    ('PROD', 1, '2020', 30),
    ('MANT', 0, '2020', 100),
    ('VTAS', 0, '3010', 100),
    ('MQ001', 0, '2010', 60),
    ('MQ001', 1, '2020', 40),
    ('MQ002', 0, '2020', 50),
    ('MQ002', 1, '2010', 50),
    ('MQ003', 0, '2010', 100),
    ('023', 0, '1010', 100);

-- Activity types: codes of up to three characters, as the catalogue stores them.
INSERT INTO TipoActividad (TipoActividad, Descripcion, NumeroOferentes, Usuario, FechaUsuario) VALUES
    ('REP', 'REPUESTOS MECANICOS', 2, 'admin', '2024-12-02 08:00:00'),
    ('ELE', 'MATERIAL ELECTRICO', 2, 'admin', '2024-12-02 08:00:00'),
    ('LUB', 'LUBRICANTES Y COMBUSTIBLES', 1, 'admin', '2024-12-02 08:00:00'),
    ('SEG', 'SEGURIDAD INDUSTRIAL', 3, 'admin', '2024-12-02 08:00:00'),
    ('PAP', 'PAPELERIA Y ASEO', 1, 'admin', '2024-12-02 08:00:00'),
    ('HER', 'HERRAMIENTAS', 2, 'admin', '2024-12-02 08:00:00'),
    ('MTO', 'SERVICIOS DE MANTENIMIENTO', 2, 'admin', '2024-12-02 08:00:00'),
    ('TRA', 'TRANSPORTE DE CARGA', 1, 'admin', '2024-12-02 08:00:00');

-- VAT rates: "03", the general rate, is the code the quotation windows propose.
INSERT INTO Iva (CodigoIva, Descripcion, Porcentaje, CuentaContable) VALUES
    ('01', 'EXCLUIDO', 0, '24080599'),
    ('02', 'IVA REDUCIDO 5%', 5, '24080502'),
    ('03', 'IVA GENERAL 19%', 19, '24080501');

INSERT INTO Retefuente (Codigo, Descripcion, Porcentaje, ValorMinimo, CuentaContable) VALUES
    ('01', 'COMPRAS GENERALES', 2.5, 1145000, '23654001'),
    ('02', 'SERVICIOS GENERALES', 4, 199000, '23652501'),
    ('03', 'TRANSPORTE DE CARGA', 1, 199000, '23652502'),
    ('04', 'HONORARIOS', 11, 0, '23651501');

INSERT INTO ClasesEquipo (CodigoClase, Descripcion) VALUES
    ('MONT', 'MONTACARGAS'),
    ('COMP', 'COMPRESORES'),
    ('TORN', 'TORNOS Y FRESADORAS');

INSERT INTO Maquinas (CoidigoMaquina, CodigoClase, Estado, Compañia) VALUES
    ('MC-01', 'MONT', 'U', 'IMV'),
    ('CP-01', 'COMP', 'U', 'IMV'),
    ('TR-01', 'TORN', 'U', 'IMV');

-- Items. Minimum and maximum quantities, groups and activity types are those the catalogue window checks.
INSERT INTO Catalogo (CodigoItem, Descripcion, Referencia, Unidad, Minimo, Maximo, GrupoInventarioM, GrupoInventarioS, GrupoInventarioD, GrupoContable, CuentaCosto, Seriable, Categoria, TipoActividad, FechaCreacion, Usuario, HoraUsuario) VALUES
    ('ROD6205', 'RODAMIENTO RIGIDO DE BOLAS 6205-2RS SKF', '6205-2RSH', 'UND', 4, 20, '01', '01', '001', '1455050', '', 0, 0, 'REP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('ROD6205N', 'RODAMIENTO RIGIDO DE BOLAS 6205DDU NSK', '6205DDU', 'UND', 2, 10, '01', '01', '001', '1455050', '', 0, 0, 'REP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('ROD6305', 'RODAMIENTO RIGIDO DE BOLAS 6305-2Z', '6305-2Z', 'UND', 2, 12, '01', '01', '001', '1455050', '', 0, 0, 'REP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('ROD22212', 'RODAMIENTO DE RODILLOS 22212 E', '22212 EK', 'UND', 1, 4, '01', '01', '001', '1455050', '', 0, 0, 'REP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('ROD6204', 'RODAMIENTO 6204 (DESCONTINUADO)', '6204', 'UND', 0, 0, '01', '01', '001', '1455050', '', 0, 1, 'REP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('CORA48', 'CORREA EN V SECCION A-48', 'A48', 'UND', 4, 30, '01', '01', '003', '1455050', '', 0, 0, 'REP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('CORB62', 'CORREA EN V SECCION B-62', 'B62', 'UND', 2, 20, '01', '01', '003', '1455050', '', 0, 0, 'REP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('FIL-P550162', 'FILTRO DE ACEITE MOTOR DONALDSON P550162', 'P550162', 'UND', 6, 24, '01', '01', '002', '1455050', '', 0, 0, 'REP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('FIL-AIRE01', 'FILTRO DE AIRE PRIMARIO MONTACARGAS', 'P822768', 'UND', 2, 8, '01', '01', '002', '1455050', '', 0, 0, 'REP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('FIL-COMB01', 'FILTRO DE COMBUSTIBLE SEPARADOR DE AGUA', 'FS1280', 'UND', 2, 10, '01', '01', '002', '1455050', '', 0, 0, 'REP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('ACE-15W40', 'ACEITE MOTOR DIESEL SAE 15W40', 'RIMULA R4', 'GL', 10, 60, '03', '04', '006', '1455150', '', 0, 0, 'LUB', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('ACE-HID68', 'ACEITE HIDRAULICO ISO VG 68', 'TELLUS 68', 'GL', 10, 60, '03', '03', '006', '1455150', '', 0, 0, 'LUB', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('GRASA-EP2', 'GRASA DE LITIO EP2', 'ALVANIA EP2', 'KG', 5, 40, '03', '04', '006', '1455150', '', 0, 0, 'LUB', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('ACPM', 'COMBUSTIBLE DIESEL ACPM', 'ACPM', 'GL', 200, 2000, '03', '04', '006', '1455150', '', 0, 0, 'LUB', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('TOR-12X2', 'TORNILLO HEXAGONAL 1/2 X 2 GRADO 5', 'G5 1/2X2', 'UND', 50, 500, '01', '04', '004', '1455050', '', 0, 0, 'REP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('TUE-12', 'TUERCA HEXAGONAL 1/2 GRADO 5', 'G5 1/2', 'UND', 50, 500, '01', '04', '004', '1455050', '', 0, 0, 'REP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('ARAN-12', 'ARANDELA PLANA 1/2', 'AP 1/2', 'UND', 50, 500, '01', '04', '004', '1455050', '', 0, 0, 'REP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('CAB-12AWG', 'CABLE ELECTRICO THHN 12 AWG', 'THHN 12', 'MT', 100, 1000, '02', '02', '005', '1455100', '', 0, 0, 'ELE', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('CAB-10AWG', 'CABLE ELECTRICO THHN 10 AWG', 'THHN 10', 'MT', 100, 600, '02', '02', '005', '1455100', '', 0, 0, 'ELE', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('CONT-9A', 'CONTACTOR TRIPOLAR 9A BOBINA 220V', 'LC1D09M7', 'UND', 2, 10, '02', '02', '009', '1455100', '', 0, 0, 'ELE', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('BREAK-20A', 'INTERRUPTOR TERMOMAGNETICO 1X20A', 'BKN 1P 20A', 'UND', 4, 20, '02', '02', '009', '1455100', '', 0, 0, 'ELE', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('LAMP-LED18', 'TUBO LED T8 18W LUZ DIA', 'T8 18W', 'UND', 10, 60, '02', '02', '009', '1455100', '', 0, 0, 'ELE', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('CINTA-AIS', 'CINTA AISLANTE SUPER 33 3M', 'SUPER 33', 'ROL', 10, 60, '02', '04', '005', '1455100', '', 0, 0, 'ELE', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('MANG-HID12', 'MANGUERA HIDRAULICA 1/2 R2', 'R2AT 1/2', 'MT', 10, 60, '01', '03', '009', '1455050', '', 0, 0, 'REP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('MOT-2HP', 'MOTOR ELECTRICO TRIFASICO 2 HP 1800 RPM', 'W22 2HP', 'UND', 0, 2, '02', '02', '009', '1455100', '', 1, 0, 'ELE', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('GUANT-NIT', 'GUANTES DE NITRILO INDUSTRIAL', 'SOL-VEX', 'PAR', 20, 200, '04', '05', '007', '1455200', '', 0, 0, 'SEG', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('CASCO-BL', 'CASCO DE SEGURIDAD BLANCO CON RATCHET', 'V-GARD', 'UND', 5, 30, '04', '05', '007', '1455200', '', 0, 0, 'SEG', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('GAFAS-CL', 'GAFAS DE SEGURIDAD LENTE CLARO', 'SS1', 'UND', 10, 60, '04', '05', '007', '1455200', '', 0, 0, 'SEG', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('BOTA-P40', 'BOTAS DE SEGURIDAD PUNTERA DE ACERO TALLA 40', 'BST-40', 'PAR', 2, 10, '04', '05', '007', '1455200', '', 0, 0, 'SEG', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('PAPEL-CT', 'PAPEL BOND CARTA 75 G', 'BOND 75', 'RES', 10, 60, '05', '04', '008', '1455250', '', 0, 0, 'PAP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('TONER-85A', 'TONER HP 85A NEGRO', 'CE285A', 'UND', 1, 6, '05', '04', '008', '1455250', '', 0, 0, 'PAP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('JABON-LIQ', 'JABON LIQUIDO INDUSTRIAL', 'JL-GAL', 'GL', 4, 20, '05', '04', '008', '1455250', '', 0, 0, 'PAP', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00'),
    ('TAL-PERC12', 'TALADRO PERCUTOR 1/2 PULGADA 750W', 'GSB 13 RE', 'UND', 0, 2, '06', '05', '009', '1524050', '', 1, 0, 'HER', '2024-12-02 08:00:00', 'admin', '2024-12-02 08:00:00');

-- Equivalent codes: a replacing code stands for the item; the others are items of their own.
INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Fabricante, Reemplaza) VALUES
    ('ROD6205', 0, '6205-2RSH', 'SKF', 1),
    ('ROD6205', 1, 'ROD6205N', 'NSK', 0),
    ('ROD6205N', 0, '6205DDU', 'NSK', 1),
    ('ROD6205N', 1, 'ROD6205', 'SKF', 0),
    ('FIL-P550162', 0, 'P550162', 'DONALDSON', 1),
    ('FIL-P550162', 1, 'LF3000', 'FLEETGUARD', 1),
    ('CORA48', 0, 'A-48', 'GATES', 1),
    ('ROD22212', 0, '22212EK', 'FAG', 1),
    ('CONT-9A', 0, 'LC1D09', 'SCHNEIDER', 1),
    ('ACE-15W40', 0, 'DELVAC1300', 'MOBIL', 0);

-- Suppliers with their activity types.
INSERT INTO Proveedores_T (Nit, Razonsocial, Direccion, Departamento, Ciudad, Telefono1, Telefono2, Contacto, Cargo, ContactoAlterno, CargoAlterno, Email, TipoRegimen, AutoRetenedor, GranContribuyente, Milaje, PorReteIva, CodigoCuenta, Inactivo, Usuario, HoraUsuario) VALUES
    ('860001234-5', 'RODAMIENTOS Y TRANSMISIONES DEL ORIENTE S.A.S.', 'CALLE 13 NO. 65-21', '11', '01', '6014123456', '3104567890', 'MARTHA LUCIA PARDO', 'ASESORA COMERCIAL', 'JORGE ESPINOSA', 'GERENTE', 'ventas@rotransoriente.com.co', 'S', 0, 0, 4.14, 15, '22050501', 0, 'compras', '2024-12-17 08:00:00'),
    ('900123456-7', 'LUBRICANTES Y FILTROS DE COLOMBIA LTDA', 'CARRERA 50 NO. 12 SUR-45', '05', '02', '6043216549', '3157894561', 'CARLOS ANDRES MEJIA', 'VENDEDOR', '', '', 'pedidos@lubrifiltros.co', 'S', 0, 0, 0, 15, '22050502', 0, 'compras', '2024-12-17 08:00:00'),
    ('830045678-1', 'ELECTRICOS INDUSTRIALES BOGOTA S.A.S.', 'AVENIDA AMERICAS NO. 56-40', '11', '01', '6017458963', '3001237894', 'DIANA CAROLINA RUIZ', 'EJECUTIVA DE CUENTA', '', '', 'diana.ruiz@electricosbogota.com', 'S', 0, 1, 6.9, 15, '22050503', 0, 'compras', '2024-12-17 08:00:00'),
    ('800987654-3', 'DOTACIONES Y SEGURIDAD INDUSTRIAL S.A.', 'CALLE 30 NO. 4-50', '76', '03', '6028891234', '3186543210', 'PAOLA ANDREA CASTRO', 'COORDINADORA DE VENTAS', '', '', 'ventas@dotaseg.com.co', 'C', 1, 1, 0, 0, '22050504', 0, 'compras', '2024-12-17 08:00:00'),
    ('79456123', 'TALLER MECANICO HERNANDEZ', 'CALLE 8 NO. 22-10', '25', '01', '6018234567', '3112223344', 'LUIS HERNANDEZ', 'PROPIETARIO', '', '', 'tallerhernandez@gmail.com', 'S', 0, 0, 9.66, 15, '23352501', 0, 'compras', '2024-12-17 08:00:00'),
    ('890300111-2', 'TRANSPORTES RAPIDO CARGA S.A.', 'VIA 40 NO. 85-120', '08', '04', '6053567890', '3205556677', 'ERNESTO BARRIOS', 'DESPACHOS', '', '', 'despachos@rapidocarga.com', 'S', 0, 0, 4.14, 15, '23352502', 0, 'compras', '2024-12-17 08:00:00'),
    ('900777888-1', 'FERRETERIA EL TORNILLO S.A.S. (INACTIVO)', 'CALLE 19 NO. 7-33', '11', '01', '6013334455', '', 'RAUL GIRALDO', 'VENDEDOR', '', '', '', 'S', 0, 0, 0, 0, '22050505', 1, 'compras', '2024-12-17 08:00:00');

INSERT INTO ProveedorActividad (Proveedor, IdxId, Actividad) VALUES
    ('860001234-5', 0, 'REP'),
    ('860001234-5', 1, 'HER'),
    ('900123456-7', 0, 'LUB'),
    ('900123456-7', 1, 'REP'),
    ('830045678-1', 0, 'ELE'),
    ('830045678-1', 1, 'HER'),
    ('800987654-3', 0, 'SEG'),
    ('800987654-3', 1, 'PAP'),
    ('79456123', 0, 'MTO'),
    ('79456123', 1, 'REP'),
    ('890300111-2', 0, 'TRA'),
    ('900777888-1', 0, 'REP');

-- Profiles and users. Passwords are salted hashes (libsodium crypto_pwhash_str):
-- almacen / almacen1, compras / compras1, gerente / gerente1; admin keeps the password of a new database.
INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES
    ('ALMACEN', 'Almacenista'),
    ('COMPRAS', 'Comprador');

INSERT INTO Usuarios_T (Login, Descripcion, Password, Cargo, Email, MontoMaximoSalidas, MontoMaximoCompras, Perfil, Estado, NivelUsuario, Usuario, HoraUsuario) VALUES
    ('gerente', 'ANDRES FELIPE RESTREPO', '$argon2id$v=19$m=65536,t=2,p=1$5e3DStwCfGhAcT/2/pogMw$UQd27qM9ZW4o3QWhsl+qJzerAdmhoPo5arylqwJad9Q', 'GERENTE ADMINISTRATIVO', 'arestrepo@imv.com.co', 50000000, 200000000, 'ADMIN', 1, 1, 'admin', '2024-12-02 08:00:00'),
    ('almacen', 'CARLOS ALBERTO GOMEZ', '$argon2id$v=19$m=65536,t=2,p=1$LgG0Cf1UHSuFibV53p1idw$DuHVsMNBrpnaBRsVHP+t8bJQxqdYBZeF7AN7imcFGxY', 'ALMACENISTA', 'cgomez@imv.com.co', 2000000, 1000000, 'ALMACEN', 1, 1, 'admin', '2024-12-02 08:00:00'),
    ('compras', 'LUISA FERNANDA MARTINEZ', '$argon2id$v=19$m=65536,t=2,p=1$n6d53cnwiko/NZnYOdK0Jg$ItyhzoyxogZ26biQKvLtHsMSCgjQc47uOIv+k1RTmBA', 'JEFE DE COMPRAS', 'lmartinez@imv.com.co', 1000000, 20000000, 'COMPRAS', 1, 1, 'admin', '2024-12-02 08:00:00');

UPDATE Usuarios_T SET Descripcion = 'ADMINISTRADOR DEL SISTEMA', Cargo = 'ADMINISTRADOR', Email = 'sistemas@imv.com.co'
WHERE Login = 'admin';

-- Authorisation hierarchy: the manager authorises the storekeeper, the buyer and the administrator;
-- the administrator authorises the storekeeper and the buyer.
INSERT INTO UsuariosJerarquia (Usuarios, IdxId, Autoriza) VALUES
    ('gerente', 0, 'almacen'),
    ('gerente', 1, 'compras'),
    ('gerente', 2, 'admin'),
    ('admin', 0, 'almacen'),
    ('admin', 1, 'compras');

INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES
    ('admin', 0, '01'),
    ('admin', 1, '02'),
    ('admin', 2, '03'),
    ('gerente', 0, '01'),
    ('gerente', 1, '02'),
    ('gerente', 2, '03'),
    ('almacen', 0, '01'),
    ('almacen', 1, '02'),
    ('almacen', 2, '03'),
    ('compras', 0, '01');

-- Permissions of the two working profiles (ADMIN holds every program from the schema).
INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES
    ('ALMACEN', 0, 'Frm030', 1, 1),
    ('ALMACEN', 1, 'Frm032', 1, 1),
    ('ALMACEN', 2, 'Ubicaciones', 1, 1),
    ('ALMACEN', 3, 'Bodegas', 1, 0),
    ('ALMACEN', 4, 'Unidades', 1, 0),
    ('ALMACEN', 5, 'Frm039', 1, 1),
    ('ALMACEN', 6, 'Entrega', 1, 1),
    ('ALMACEN', 7, 'ValesBack', 1, 1),
    ('ALMACEN', 8, 'Frm047', 1, 1),
    ('ALMACEN', 9, 'Frm053', 1, 1),
    ('ALMACEN', 10, 'TrasBodegas', 1, 1),
    ('ALMACEN', 11, 'Frm055', 1, 1),
    ('ALMACEN', 12, 'PasaMov', 1, 1),
    ('ALMACEN', 13, 'ConsultaExistencias', 1, 1),
    ('ALMACEN', 14, 'Frm051', 1, 1),
    ('ALMACEN', 15, 'NavegadorRQ', 1, 0),
    ('ALMACEN', 16, 'Frm042', 1, 1),
    ('ALMACEN', 17, 'PuedeVerRC', 1, 0),
    ('ALMACEN', 18, 'PuedeVerTE', 1, 0),
    ('ALMACEN', 19, 'PuedeVerTB', 1, 0),
    ('ALMACEN', 20, 'PuedeVerVS', 1, 0),
    ('ALMACEN', 21, 'UsuariosBodegas', 1, 0),
    ('ALMACEN', 22, 'ReqOs', 1, 1),
    ('ALMACEN', 23, 'NavegadorRQOS', 1, 0),
    ('ALMACEN', 24, 'ComprobanteCierre', 1, 1),
    ('COMPRAS', 0, 'Frm030', 1, 0),
    ('COMPRAS', 1, 'Frm054', 1, 1),
    ('COMPRAS', 2, 'ProveedoresActividad', 1, 1),
    ('COMPRAS', 3, 'TipoActividad', 1, 1),
    ('COMPRAS', 4, 'Iva', 1, 1),
    ('COMPRAS', 5, 'Frm040', 1, 1),
    ('COMPRAS', 6, 'CotizaReq', 1, 1),
    ('COMPRAS', 7, 'Colocaciones', 1, 1),
    ('COMPRAS', 8, 'PuedeComprar', 1, 0),
    ('COMPRAS', 9, 'Frm041', 1, 1),
    ('COMPRAS', 10, 'ComprasPorDemanda', 1, 1),
    ('COMPRAS', 11, 'NavegadorOC', 1, 1),
    ('COMPRAS', 12, 'NavegadorRQ', 1, 0),
    ('COMPRAS', 13, 'Frm051', 1, 1),
    ('COMPRAS', 14, 'PuedeVerRQ', 1, 1),
    ('COMPRAS', 15, 'ConsultaExistencias', 1, 1),
    ('COMPRAS', 16, 'Importaciones', 1, 1),
    ('COMPRAS', 17, 'Pagos', 1, 1),
    ('COMPRAS', 18, 'PagosCuentas', 1, 1),
    ('COMPRAS', 19, 'ComprobanteImp', 1, 1),
    ('COMPRAS', 20, 'ReqOs', 1, 1),
    ('COMPRAS', 21, 'CotizacionesOS', 1, 1),
    ('COMPRAS', 22, 'PuedeVerCOS', 1, 0),
    ('COMPRAS', 23, 'OrdenesTrabajo', 1, 1),
    ('COMPRAS', 24, 'PuedeVerRQOS', 1, 1),
    ('COMPRAS', 25, 'PuedeVerOS', 1, 1),
    ('COMPRAS', 26, 'NavegadorOS', 1, 0),
    ('COMPRAS', 27, 'NavegadorRQOS', 1, 0),
    ('COMPRAS', 28, 'Frm042', 1, 0),
    ('COMPRAS', 29, 'ComprobanteIr', 1, 1);

INSERT INTO Interventores (Login, Descripcion) VALUES
    ('gerente', 'ANDRES FELIPE RESTREPO'),
    ('almacen', 'CARLOS ALBERTO GOMEZ');

INSERT INTO PagosCuentas (Codigo, Descripcion, CodigoCuenta) VALUES
    ('FLE', 'FLETES INTERNACIONALES', '14650501'),
    ('ARA', 'ARANCELES', '14650502'),
    ('IVA', 'IVA IMPORTACIONES', '24080510'),
    ('AGE', 'AGENCIAMIENTO ADUANERO', '14650503'),
    ('SEG', 'SEGURO DE MERCANCIA', '14650504'),
    ('MTO', 'SERVICIOS DE MANTENIMIENTO', '73059502');

INSERT INTO PagosCuentasDetalles (Codigo, IdxId, Cuenta, Tipo, Porcentaje) VALUES
    ('FLE', 0, '14650501', 'D', 1),
    ('FLE', 1, '22050510', 'C', 1),
    ('ARA', 0, '14650502', 'D', 1),
    ('ARA', 1, '22050510', 'C', 1),
    ('IVA', 0, '24080510', 'D', 1),
    ('IVA', 1, '22050510', 'C', 1),
    ('AGE', 0, '14650503', 'D', 1),
    ('AGE', 1, '24080501', 'D', 0.19),
    ('AGE', 2, '22050510', 'C', 1.19);

INSERT INTO Iva_Pagos (Codigo, Porcentaje) VALUES
    ('AGE', 19),
    ('SEG', 19),
    ('MTO', 19);

INSERT INTO PagosTipos (Codigo, Descripcion) VALUES
    ('ANTICIPO', 'ANTICIPO A PROVEEDOR'),
    ('PAGO FINAL', 'PAGO FINAL DE IMPORTACION');

-- Posted documents. Opening inventory: adjustment 1 (D lines), posted 40 days before today.
INSERT INTO Ajustes (Numero, Fecha, Observacion, Usuario, FechaProceso, Estado, Tipo, UsuarioAutoriza, FechaAutoriza, UsuarioAutorizo, FechaAutorizo) VALUES
    (1, '2024-12-22 07:00:00', 'INVENTARIO INICIAL DE APERTURA DEL SISTEMA', 'almacen', '2024-12-22 07:00:00', 'AC', 'AJUSTE POR INVENTARIO', 'gerente', '2024-12-22 09:00:00', 'gerente', '2024-12-22 09:00:00'),
    (2, '2025-01-29 15:00:00', 'CASCOS ROTOS EN EL TRASLADO A PLANTA', 'almacen', '2025-01-29 15:00:00', 'IN', 'AJUSTE POR DAÑO', NULL, NULL, NULL, NULL);

INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, Valor, ExistenciaPrevia, ValorSegundaMoneda) VALUES
    (1, 0, 'D', 'ROD6205', '01', 12, 18500, 0, 18500),
    (1, 1, 'D', 'ROD6205', '02', 2, 18500, 0, 18500),
    (1, 2, 'D', 'ROD6205N', '01', 6, 17200, 0, 17200),
    (1, 3, 'D', 'ROD6305', '01', 8, 26400, 0, 26400),
    (1, 4, 'D', 'ROD22212', '01', 1, 185000, 0, 185000),
    (1, 5, 'D', 'ROD6204', '01', 3, 15000, 0, 15000),
    (1, 6, 'D', 'CORA48', '01', 10, 23800, 0, 23800),
    (1, 7, 'D', 'CORB62', '01', 6, 31500, 0, 31500),
    (1, 8, 'D', 'FIL-P550162', '01', 14, 42000, 0, 42000),
    (1, 9, 'D', 'FIL-AIRE01', '01', 4, 96000, 0, 96000),
    (1, 10, 'D', 'FIL-COMB01', '01', 5, 58000, 0, 58000),
    (1, 11, 'D', 'ACE-15W40', '03', 35, 98000, 0, 98000),
    (1, 12, 'D', 'ACE-15W40', '01', 4, 98000, 0, 98000),
    (1, 13, 'D', 'ACE-HID68', '03', 28, 86000, 0, 86000),
    (1, 14, 'D', 'GRASA-EP2', '03', 30, 24000, 0, 24000),
    (1, 15, 'D', 'GRASA-EP2', '02', 5, 24000, 0, 24000),
    (1, 16, 'D', 'ACPM', '03', 1200, 10900, 0, 10900),
    (1, 17, 'D', 'TOR-12X2', '01', 300, 850, 0, 850),
    (1, 18, 'D', 'TUE-12', '01', 400, 300, 0, 300),
    (1, 19, 'D', 'ARAN-12', '01', 450, 120, 0, 120),
    (1, 20, 'D', 'CAB-12AWG', '01', 350, 2900, 0, 2900),
    (1, 21, 'D', 'CAB-10AWG', '01', 180, 4300, 0, 4300),
    (1, 22, 'D', 'CONT-9A', '01', 1, 98000, 0, 98000),
    (1, 23, 'D', 'BREAK-20A', '01', 2, 32000, 0, 32000),
    (1, 24, 'D', 'LAMP-LED18', '01', 36, 14500, 0, 14500),
    (1, 25, 'D', 'CINTA-AIS', '01', 24, 6500, 0, 6500),
    (1, 26, 'D', 'MANG-HID12', '02', 25, 38000, 0, 38000),
    (1, 27, 'D', 'GUANT-NIT', '01', 40, 3800, 0, 3800),
    (1, 28, 'D', 'CASCO-BL', '01', 12, 28000, 0, 28000),
    (1, 29, 'D', 'GAFAS-CL', '01', 25, 7500, 0, 7500),
    (1, 30, 'D', 'BOTA-P40', '01', 4, 95000, 0, 95000),
    (1, 31, 'D', 'PAPEL-CT', '01', 30, 14000, 0, 14000),
    (1, 32, 'D', 'TONER-85A', '01', 2, 185000, 0, 185000),
    (1, 33, 'D', 'JABON-LIQ', '01', 8, 18000, 0, 18000),
    (1, 34, 'D', 'TAL-PERC12', '02', 1, 420000, 0, 420000),
    (2, 0, 'C', 'CASCO-BL', '01', 2, 28000, 0, 0);

-- Supplier quotations with their discount bands.
INSERT INTO Cotizaciones (Numerodoc, CodigoItem, Nit, NoCotizacion, ValorCotizado, Moneda, Fecha, CodigoIva, FechaLimite, PeriododeEntrega, Autorizado) VALUES
    (1, 'ROD6205', '860001234-5', 'COT-4501', 19000, 'PESOS', '2024-12-30 10:00:00', '03', '2025-01-27 18:00:00', 5, 0),
    (2, 'CORA48', '860001234-5', 'COT-4501', 24500, 'PESOS', '2024-12-30 10:00:00', '03', '2025-01-27 18:00:00', 5, 0),
    (3, 'ROD22212', '860001234-5', 'COT-4501', 180000, 'PESOS', '2024-12-30 10:00:00', '03', '2025-01-27 18:00:00', 8, 0),
    (4, 'ROD6205', '900123456-7', 'LF-2210', 19800, 'PESOS', '2024-12-31 10:00:00', '03', '2025-01-29 18:00:00', 3, 0),
    (5, 'ACE-15W40', '900123456-7', 'LF-2290', 97000, 'PESOS', '2025-01-25 10:00:00', '03', '2025-03-20 18:00:00', 2, 0),
    (6, 'FIL-P550162', '900123456-7', 'LF-2290', 45000, 'PESOS', '2025-01-25 10:00:00', '03', '2025-03-20 18:00:00', 2, 0),
    (7, 'CONT-9A', '830045678-1', 'EIB-998', 95000, 'PESOS', '2025-01-28 10:00:00', '03', '2025-03-26 18:00:00', 4, 0),
    (8, 'BREAK-20A', '830045678-1', 'EIB-998', 31000, 'PESOS', '2025-01-28 10:00:00', '03', '2025-03-26 18:00:00', 4, 0),
    (9, 'CONT-9A', '860001234-5', 'COT-4620', 101000, 'PESOS', '2025-01-29 10:00:00', '03', '2025-03-28 18:00:00', 6, 0),
    (10, 'BREAK-20A', '800987654-3', 'DS-1177', 33500, 'PESOS', '2025-01-29 10:00:00', '03', '2025-03-28 18:00:00', 3, 0),
    (11, 'GUANT-NIT', '800987654-3', 'DS-1120', 3900, 'PESOS', '2025-01-16 10:00:00', '03', '2025-03-02 18:00:00', 2, 0);

INSERT INTO CotizacionesDetalle (CodigoItem, Nit, NoCotizacion, IdxId, Minimo, Maximo, Descuento) VALUES
    ('ROD6205', '860001234-5', 'COT-4501', 0, 1, 9, 0),
    ('ROD6205', '860001234-5', 'COT-4501', 1, 10, 999, 3),
    ('CORA48', '860001234-5', 'COT-4501', 0, 1, 999, 0),
    ('ROD22212', '860001234-5', 'COT-4501', 0, 1, 999, 0),
    ('CONT-9A', '830045678-1', 'EIB-998', 0, 1, 999, 0),
    ('BREAK-20A', '830045678-1', 'EIB-998', 0, 1, 999, 0),
    ('ACE-15W40', '900123456-7', 'LF-2290', 0, 1, 19, 0),
    ('ACE-15W40', '900123456-7', 'LF-2290', 1, 20, 999, 5);

-- Requisitions: 1 ordered, 2 waiting for authorisation, 3 authorised and waiting for an order.
INSERT INTO Requisiciones (NumeroDoc, FechaProceso, Usuario, HoraUsuario, Estado, Prioridad, Nacional, Autorizador, Destino, TipoDocumento, DocumentoDos, Observaciones, Autorizo, FechaAutorizo, FechaCotizada) VALUES
    (1, '2024-12-28 08:00:00', 'almacen', '2024-12-28 08:15:00', 'AC', 1, 'NORMAL', 'admin', 'MANT', '', '', 'REPOSICION DE RODAMIENTOS Y CORREAS BAJO MINIMO', 'admin', '2024-12-29 11:00:00', '2025-01-01 16:00:00'),
    (2, '2025-01-30 09:00:00', 'almacen', '2025-01-30 09:20:00', 'IN', 2, 'URGENTE', 'admin', 'MQ002', '', '', 'CAMBIO DE MOTOR DEL VENTILADOR DEL COMPRESOR', NULL, NULL, NULL),
    (3, '2025-01-27 10:00:00', 'compras', '2025-01-27 10:05:00', 'AU', 1, 'NORMAL', 'admin', 'PROD', '', '', 'TABLERO ELECTRICO NUEVA LINEA DE CORTE', 'admin', '2025-01-28 08:00:00', NULL);

INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, Observaciones, Existencia, Disponibles, EnRQ, EnCO, Proveedor, Valor, Estado, NoCotizacion, AutorizoCompra, AutorizoCompraFecha) VALUES
    (1, 0, 'ROD6205', 10, 'PARA MOTORES DE BANDAS', 12, 12, '', '', '860001234-5', 19000, 'AC', 'COT-4501', 'compras', '2025-01-01 16:00:00'),
    (1, 1, 'CORA48', 20, '', 10, 10, '', '', '860001234-5', 24500, 'AC', 'COT-4501', 'compras', '2025-01-01 16:00:00'),
    (1, 2, 'ROD22212', 2, 'REDUCTOR PRINCIPAL', 1, 1, '', '', '860001234-5', 180000, 'AC', 'COT-4501', 'compras', '2025-01-01 16:00:00'),
    (2, 0, 'MOT-2HP', 1, 'URGENTE, COMPRESOR PARADO', 0, 0, '', '', NULL, 0, 'IN', NULL, NULL, NULL),
    (2, 1, 'CAB-12AWG', 40, '', 350, 350, '', '', NULL, 0, 'IN', NULL, NULL, NULL),
    (3, 0, 'CONT-9A', 4, '', 1, 1, '', '', NULL, 0, 'AU', NULL, NULL, NULL),
    (3, 1, 'BREAK-20A', 6, '', 2, 2, '', '', NULL, 0, 'AU', NULL, NULL, NULL);

INSERT INTO RQCotizaciones (Numerorq, CodigoItem, Proveedor, NoCotizacion, Escogida, Usuario, HoraUsuario) VALUES
    (1, 'ROD6205', '860001234-5', 'COT-4501', 1, 'compras', '2025-01-01 16:00:00'),
    (1, 'ROD6205', '900123456-7', 'LF-2210', 0, 'compras', '2025-01-01 16:00:00'),
    (1, 'CORA48', '860001234-5', 'COT-4501', 1, 'compras', '2025-01-01 16:00:00'),
    (1, 'ROD22212', '860001234-5', 'COT-4501', 1, 'compras', '2025-01-01 16:00:00');

INSERT INTO ReqCotizadas (NumeroReq, Id, Proveedor, Seleccionada, Usuario, FechaUsuario) VALUES
    (3, 1, '830045678-1', 1, 'compras', '2025-01-28 09:00:00'),
    (3, 2, '860001234-5', 1, 'compras', '2025-01-28 09:00:00'),
    (3, 3, '800987654-3', 0, 'compras', '2025-01-28 09:00:00');

-- Purchase orders: 1 received and posted, 2 placed and waiting for authorisation.
INSERT INTO Compras (NumeroDoc, Proveedor, Destino, FechaColocado, FechaProceso, FechaRequerida, ValorFleteProveedor, NitTercero, ValorFleteTerceros, Otros, DocumentoAnterior, TipoCompra, Compranacional, Cotizacion, FechaCotizacion, FormaPago, Trm, TrmRecepcion, Observaciones, Estado, Autorizado, Usuario, HoraUsuario, Autorizo, FechaAutorizo, ProcesadoIR, Factura, FechaLlegada) VALUES
    (1, '860001234-5', 'MANT', '2025-01-01 16:00:00', '2025-01-01 16:00:00', '2025-01-08 08:00:00', 35000, '890300111-2', 48000, 0, '', 'NACIONAL', 1, 'COT-4501', '2024-12-30 10:00:00', 'CREDITO 30 DIAS', 0, 0, 'ENTREGAR EN PORTERIA 2', 'AC', 1, 'compras', '2025-01-01 16:00:00', 'gerente', '2025-01-02 09:00:00', 0, 'FV-10234', '2025-01-06 11:00:00'),
    (2, '900123456-7', '111', '2025-01-30 11:00:00', '2025-01-30 11:00:00', '2025-02-06 08:00:00', 0, '', 0, 0, '', 'NACIONAL', 1, 'LF-2290', '2025-01-25 10:00:00', 'CREDITO 30 DIAS', 0, 0, 'REPOSICION DE LUBRICANTES', 'IN', 0, 'compras', '2025-01-30 11:00:00', NULL, NULL, 0, NULL, NULL);

INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Requisicion, CantidadPedida, CantidadRecibida, ExistenciaPrevia, Descuentos, CodigoIva, Valor, ValorSegundaMoneda, CostoSegundaMoneda, Moneda, Componente, CostoGasto, Estado) VALUES
    (1, 0, 'ROD6205', '01', 1, 10, 10, 12, 3, '03', 19000, 0, 0, 'PESOS', '', 0, 'AC'),
    (1, 1, 'CORA48', '01', 1, 20, 20, 10, 0, '03', 24500, 0, 0, 'PESOS', '', 0, 'AC'),
    (1, 2, 'ROD22212', '01', 1, 2, 2, 1, 0, '03', 180000, 0, 0, 'PESOS', '', 0, 'AC'),
    (2, 0, 'ACE-15W40', '03', 0, 20, 0, 35, 5, '03', 97000, 0, 0, 'PESOS', '', 0, 'IN'),
    (2, 1, 'FIL-P550162', '01', 0, 12, 0, 14, 0, '03', 45000, 0, 0, 'PESOS', '', 0, 'IN');

INSERT INTO Recepciones (NumeroDoc, Factura, FechaLlegada, ValorFleteProveedor, NitTercero, ValorFleteTerceros, Otros, Estado, ObservacionesRec, Usuario, HoraUsuario, UsuarioAutorizo, FechaAutorizo, ProcesadoIR) VALUES
    (1, 'FV-10234', '2025-01-06 11:00:00', 35000, '890300111-2', 48000, 0, 'AC', 'LLEGO COMPLETO, EMPAQUE EN BUEN ESTADO', 'almacen', '2025-01-06 11:30:00', 'almacen', '2025-01-06 12:00:00', 0);

INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, Requisicion, CantidadPedida, CantidadRecibida, ExistenciaPrevia, Descuentos, CodigoIva, Valor, Componente, CostoGasto, CostoSegundaMoneda, Estado) VALUES
    (1, 'FV-10234', 0, 'ROD6205', '01', 1, 10, 10, 12, 3, '03', 19000, '', 0, 18468.1818, 'AC'),
    (1, 'FV-10234', 1, 'CORA48', '01', 1, 20, 20, 10, 0, '03', 24500, '', 0, 24266.6667, 'AC'),
    (1, 'FV-10234', 2, 'ROD22212', '01', 1, 2, 2, 1, 0, '03', 180000, '', 0, 181666.6667, 'AC');

-- Purchase-by-demand contract for diesel, authorised for the year.
INSERT INTO ComprasPorDemanda (NumeroDoc, Fechacontrato, Bodega, Proveedor, NumeroInterno, Fechainiciacion, Fechafinalizacion, TipoDemanda, Observaciones, Estado, Usuario, FechaUsuario, UsuarioAutoriza, FechaAutoriza) VALUES
    (1, '2024-12-17 08:00:00', '03', '900123456-7', 'CTR-2025-014', '2024-12-17 00:00:00', '2025-12-17 23:59:00', 1, 'SUMINISTRO DE ACPM PARA MONTACARGAS Y PLANTA ELECTRICA', 1, 'compras', '2024-12-17 10:00:00', 'gerente', '2024-12-18 09:00:00');

INSERT INTO ComprasPorDemandaDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, Valor) VALUES
    (1, 0, 'ACPM', 6000, 10900),
    (1, 1, 'ACE-15W40', 120, 96000);

-- Entry without purchase order 1 (posted) and 2 (entered).
INSERT INTO Traslados (NumeroDoc, Fecha, Usuario, FechaUsuario, Estado, Observaciones, DocumentoDos, Autorizo, FechaAutorizo) VALUES
    (1, '2025-01-11 10:00:00', 'almacen', '2025-01-11 10:00:00', 'AC', 'REPOSICION DE DOTACION POR GARANTIA DEL PROVEEDOR', 'REM-5521', 'almacen', '2025-01-11 11:00:00'),
    (2, '2025-01-31 08:00:00', 'almacen', '2025-01-31 08:00:00', 'IN', 'SOBRANTE DE OBRA TABLERO PRINCIPAL', 'ACTA-12', NULL, NULL);

INSERT INTO TrasladosDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad, Valor, ValorSegunaMoneda, ExistenciaPrevia) VALUES
    (1, 0, 'GUANT-NIT', '01', 60, 3900, 3860, 0),
    (1, 1, 'GAFAS-CL', '01', 20, 7200, 7366.6667, 0),
    (2, 0, 'CAB-10AWG', '01', 35, 4300, 0, 0);

-- Transfer between warehouses 1 (posted): main store to the maintenance workshop.
INSERT INTO TrasBodega (NumeroDoc, Fecha, Usuario, FechaUsuario, Estado, Observaciones, DocumentoDos, BodegaOrigen, BodegaDestino) VALUES
    (1, '2025-01-13 14:00:00', 'almacen', '2025-01-13 14:00:00', 'AC', 'DOTACION DEL ALMACEN DEL TALLER', '', '01', '02');

INSERT INTO TrasBodegaDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, Valor, ValorSegundaMoneda, ExistenciaPreviaOrigen, ExistenciaPreviaDestino) VALUES
    (1, 0, 'ROD6205', 4, 18468.1818, 18478.7879, 0, 0),
    (1, 1, 'FIL-P550162', 6, 42000, 42000, 0, 0),
    (1, 2, 'CORA48', 4, 24266.6667, 24266.6667, 0, 0);

-- Issue vouchers: 1 and 2 delivered, 3 a return (received), 4 released to the warehouse, 5 entered.
INSERT INTO MovimientoEncabezado (NumeroDoc, Transaccion, FechaProceso, Destino, TipoDocumento, DocumentoDos, Observaciones, Usuario, HoraUsuario, Estado, Autorizo, FechaAutorizo, UsuarioEntrega, FechaEntrega, HoraEntrega) VALUES
    (1, 'VS', '2025-01-19 08:00:00', 'MANT', '', '', 'MANTENIMIENTO PREVENTIVO BANDAS TRANSPORTADORAS', 'almacen', '2025-01-19 08:00:00', 'AC', 'gerente', '2025-01-19 09:00:00', 'almacen', '2025-01-19 10:00:00', '2025-01-19 10:00:00'),
    (2, 'VS', '2025-01-25 07:00:00', 'MQ001', '', '', 'CAMBIO DE ACEITE Y FILTROS 500 HORAS', 'almacen', '2025-01-25 07:00:00', 'AC', 'admin', '2025-01-25 08:00:00', 'almacen', '2025-01-25 09:00:00', '2025-01-25 09:00:00'),
    (3, 'DV', '2025-01-28 15:00:00', 'MANT', '', '', 'DEVOLUCION DE TORNILLERIA SOBRANTE', 'almacen', '2025-01-28 15:00:00', 'AC', 'gerente', '2025-01-28 16:00:00', 'almacen', '2025-01-28 16:30:00', '2025-01-28 16:30:00'),
    (4, 'VS', '2025-01-30 08:00:00', 'PROD', '', '', 'DOTACION CUADRILLA TURNO NOCHE', 'compras', '2025-01-30 08:00:00', 'EN', 'gerente', '2025-01-30 10:00:00', NULL, NULL, NULL),
    (5, 'VS', '2025-01-31 08:00:00', 'ADM', '', '', 'PAPELERIA DEL MES', 'almacen', '2025-01-31 08:00:00', 'IN', NULL, NULL, NULL, NULL, NULL);

INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad, Valor, Existencia, CanDespachada, Serie) VALUES
    (1, 0, 'GRASA-EP2', '02', 4, 24000, 0, 4, ''),
    (1, 1, 'CORA48', '01', 6, 24266.6667, 0, 6, ''),
    (1, 2, 'TOR-12X2', '01', 40, 850, 0, 40, ''),
    (1, 3, 'TUE-12', '01', 40, 300, 0, 40, ''),
    (1, 4, 'ROD6205', '02', 2, 18478.7879, 0, 2, 'LOTE 2024-11'),
    (2, 0, 'FIL-P550162', '02', 1, 42000, 0, 1, ''),
    (2, 1, 'FIL-AIRE01', '01', 1, 96000, 0, 1, ''),
    (2, 2, 'ACE-15W40', '03', 3, 98000, 0, 3, ''),
    (3, 0, 'TOR-12X2', '01', 8, 850, 0, 8, ''),
    (4, 0, 'GUANT-NIT', '01', 12, 3860, 0, 0, ''),
    (4, 1, 'GAFAS-CL', '01', 6, 7366.6667, 0, 0, ''),
    (4, 2, 'CASCO-BL', '01', 3, 28000, 0, 0, ''),
    (5, 0, 'PAPEL-CT', '01', 10, 14000, 0, 0, ''),
    (5, 1, 'TONER-85A', '01', 1, 185000, 0, 0, '');

-- Service requisition 1 (entered) with two quotations.
INSERT INTO RqOs (NumeroDoc, Fecha, Usuario, Estado, Descripcion, Referencia, Destino, Solicitante, TipoActividad, NoOS, Autorizo, HoraAutorizo) VALUES
    (1, '2025-01-29 10:00:00', 'almacen', 'IN', 'MANTENIMIENTO PREVENTIVO DE 4000 HORAS DEL COMPRESOR DE TORNILLO: CAMBIO DE SEPARADOR, FILTROS Y ACEITE, REVISION DE RODAMIENTOS DEL MOTOR.', 'MTTO 4000 H COMPRESOR', 'MQ002', 'gerente', 'MTO', 0, NULL, NULL);

INSERT INTO CotizacionesOS (NoCotizacion, NumeroRQOS, Nit, ValorCotizado, Moneda, Fecha, CodigoIva, FechaLimite, PeriododeEntrega) VALUES
    ('TH-0331', 1, '79456123', 3450000, 'PESOS', '2025-01-30 09:00:00', '03', '2025-03-01 18:00:00', 5),
    ('RT-8890', 1, '860001234-5', 3980000, 'PESOS', '2025-01-30 11:00:00', '03', '2025-02-19 18:00:00', 8);

-- Exchange rates of the last two weeks (used when Parametros.SegundaMoneda is set).
INSERT INTO Trm (Fecha, Trmdia) VALUES
    ('2025-01-17 00:00:00', 4228.75),
    ('2025-01-18 00:00:00', 4230.5),
    ('2025-01-19 00:00:00', 4232.25),
    ('2025-01-20 00:00:00', 4248.25),
    ('2025-01-21 00:00:00', 4250),
    ('2025-01-22 00:00:00', 4251.75),
    ('2025-01-23 00:00:00', 4267.75),
    ('2025-01-24 00:00:00', 4269.5),
    ('2025-01-25 00:00:00', 4271.25),
    ('2025-01-26 00:00:00', 4287.25),
    ('2025-01-27 00:00:00', 4289),
    ('2025-01-28 00:00:00', 4290.75),
    ('2025-01-29 00:00:00', 4306.75),
    ('2025-01-30 00:00:00', 4308.5),
    ('2025-01-31 00:00:00', 4310.25);

-- Warehouse report design: one column per accounting group, the rest unused.
INSERT INTO InformeAlmacen (Columna, NombreColumna, Descripcion, ContabInv, ContabEgr, ContabCon) VALUES
    (1, 'REPUESTOS', 'Y ACCESORIOS', '14550501', '61350501', '73059501'),
    (2, 'MATERIALES', 'ELECTRICOS', '14551001', '61351001', '73059502'),
    (3, 'COMBUSTIBLES', 'Y LUBRICANTES', '14551501', '61351501', '73059503'),
    (4, 'SEGURIDAD', 'INDUSTRIAL', '14552001', '61352001', '73059504'),
    (5, 'PAPELERIA', 'Y ASEO', '14552501', '61352501', '51959505'),
    (6, 'HERRAMIENTAS', 'MENORES', '15240501', '61352401', '73059506'),
    (7, '', '', '', '', ''),
    (8, '', '', '', '', ''),
    (9, '', '', '', '', ''),
    (10, '', '', '', '', ''),
    (11, '', '', '', '', ''),
    (12, '', '', '', '', ''),
    (13, '', '', '', '', ''),
    (14, '', '', '', '', ''),
    (15, '', '', '', '', ''),
    (16, '', '', '', '', '');

INSERT INTO InformeAlmacenDetalle (Columna, IdxId, CuentaInventario) VALUES
    (1, 0, '1455050'),
    (2, 0, '1455100'),
    (3, 0, '1455150'),
    (4, 0, '1455200'),
    (5, 0, '1455250'),
    (6, 0, '1524050');

-- A multiple report: maintenance consumption by kind of material.
INSERT INTO NombreInformes (CodigoNombre, Descripcion, Usuario, HoraUsuario) VALUES
    ('MAN', 'CONSUMOS DE MANTENIMIENTO', 'admin', '2025-01-01 08:00:00');

INSERT INTO InformeMultiple (CodigoInforme, Columna, NombreColumna, Descripcion) VALUES
    ('MAN', 1, 'RODAMIENTOS', 'Y CORREAS'),
    ('MAN', 2, 'FILTROS', 'MOTOR'),
    ('MAN', 3, 'LUBRICANTES', 'ACEITES Y GRASAS');

INSERT INTO InformeMultipleDetalle (CodigoInforme, Columna, IdxId, CuentaInventario) VALUES
    ('MAN', 1, 0, 'ROD6205'),
    ('MAN', 1, 1, 'ROD6205N'),
    ('MAN', 1, 2, 'ROD6305'),
    ('MAN', 1, 3, 'ROD22212'),
    ('MAN', 1, 4, 'CORA48'),
    ('MAN', 1, 5, 'CORB62'),
    ('MAN', 2, 0, 'FIL-P550162'),
    ('MAN', 2, 1, 'FIL-AIRE01'),
    ('MAN', 2, 2, 'FIL-COMB01'),
    ('MAN', 3, 0, 'ACE-15W40'),
    ('MAN', 3, 1, 'ACE-HID68'),
    ('MAN', 3, 2, 'GRASA-EP2');

-- Stored stock and average cost of each item and warehouse, as the posted documents leave them.
INSERT INTO Existencias (CodigoItem, Bodega, Ubicacion, Existencia, ValorPromedio, ValorSegundaMoneda) VALUES
    ('ROD6205', '01', 'A-01-01', 18, 18468.1818, 0),
    ('ROD6205', '02', 'T-01-01', 4, 18478.7879, 0),
    ('ROD6205N', '01', 'A-01-02', 6, 17200, 0),
    ('ROD6305', '01', 'A-01-03', 8, 26400, 0),
    ('ROD22212', '01', 'A-01-04', 3, 181666.6667, 0),
    ('ROD6204', '01', 'A-01-05', 3, 15000, 0),
    ('CORA48', '01', 'A-02-01', 20, 24266.6667, 0),
    ('CORA48', '02', '', 4, 24266.6667, 0),
    ('CORB62', '01', 'A-02-02', 6, 31500, 0),
    ('FIL-P550162', '01', 'A-03-01', 8, 42000, 0),
    ('FIL-P550162', '02', 'T-02-01', 5, 42000, 0),
    ('FIL-AIRE01', '01', 'A-03-02', 3, 96000, 0),
    ('FIL-COMB01', '01', 'A-03-03', 5, 58000, 0),
    ('ACE-15W40', '01', 'A-09-01', 4, 98000, 0),
    ('ACE-15W40', '03', 'C-01-01', 32, 98000, 0),
    ('ACE-HID68', '03', 'C-01-02', 28, 86000, 0),
    ('GRASA-EP2', '02', 'T-05-01', 1, 24000, 0),
    ('GRASA-EP2', '03', 'C-02-01', 30, 24000, 0),
    ('ACPM', '03', 'TANQUE-1', 1200, 10900, 0),
    ('TOR-12X2', '01', 'B-01-01', 268, 850, 0),
    ('TUE-12', '01', 'B-01-02', 360, 300, 0),
    ('ARAN-12', '01', 'B-01-03', 450, 120, 0),
    ('CAB-12AWG', '01', 'B-02-01', 350, 2900, 0),
    ('CAB-10AWG', '01', 'B-02-02', 180, 4300, 0),
    ('CONT-9A', '01', 'B-03-01', 1, 98000, 0),
    ('BREAK-20A', '01', 'B-03-02', 2, 32000, 0),
    ('LAMP-LED18', '01', 'B-03-03', 36, 14500, 0),
    ('CINTA-AIS', '01', 'B-03-04', 24, 6500, 0),
    ('MANG-HID12', '02', 'T-03-01', 25, 38000, 0),
    ('MOT-2HP', '01', 'D-01-01', 0, 1250000, 0),
    ('GUANT-NIT', '01', 'E-01-01', 100, 3860, 0),
    ('CASCO-BL', '01', 'E-01-02', 12, 28000, 0),
    ('GAFAS-CL', '01', 'E-01-03', 45, 7366.6667, 0),
    ('BOTA-P40', '01', 'E-02-01', 4, 95000, 0),
    ('PAPEL-CT', '01', 'F-01-01', 30, 14000, 0),
    ('TONER-85A', '01', 'F-01-02', 2, 185000, 0),
    ('JABON-LIQ', '01', 'F-02-01', 8, 18000, 0),
    ('TAL-PERC12', '02', 'T-09-01', 1, 420000, 0);
