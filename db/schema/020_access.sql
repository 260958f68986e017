-- Users, profiles, permissions, authorisation hierarchy and user warehouses.

-- Warehouses. Created here, ahead of the other code tables, because the user-warehouse
-- rows below refer to them (deleting a warehouse that a user holds is refused).
CREATE TABLE Bodegas (
    CodigoBodega {TEXT(20)} NOT NULL PRIMARY KEY, -- two characters as the lists use it; boxes take up to 20
    Descripcion  {TEXT(50)},
    Usuario      {TEXT(10)},                      -- login of the last save
    HoraUsuario  {DATETIME}                       -- time of the last save
);

-- Profiles: a named set of permissions carried by users.
CREATE TABLE NombrePerfiles (
    CodigoPerfil {TEXT(15)} NOT NULL PRIMARY KEY,
    Descripcion  {TEXT(50)}
);

-- Users. Password holds a salted hash (never plain text); NULL until one is set.
CREATE TABLE Usuarios_T (
    Login              {TEXT(10)} NOT NULL PRIMARY KEY,
    Descripcion        {TEXT(50)},                -- the user's name
    Password           {TEXT(128)},               -- salted hash
    Cargo              {TEXT(30)},                -- position
    Email              {TEXT(30)},
    MontoMaximoSalidas {REAL} DEFAULT 0,          -- ceiling for issue vouchers and service orders
    MontoMaximoCompras {REAL} DEFAULT 0,          -- ceiling for purchase orders and adjustments
    Perfil             {TEXT(15)} REFERENCES NombrePerfiles(CodigoPerfil) ON DELETE RESTRICT,
    Estado             {BOOL} DEFAULT 1,          -- active user
    NivelUsuario       {INT} DEFAULT 1,           -- user level read at login (0..255)
    Usuario            {TEXT(10)},                -- login of whoever last saved the card
    HoraUsuario        {DATETIME}
);
CREATE INDEX IX_Usuarios_T_Perfil ON Usuarios_T(Perfil);

-- Authorisation hierarchy: authoriser Usuarios sees and authorises the documents of Autoriza.
CREATE TABLE UsuariosJerarquia (
    Usuarios {TEXT(10)} NOT NULL REFERENCES Usuarios_T(Login) ON DELETE RESTRICT,
    IdxId    {INT} NOT NULL,                       -- 0..50, without gaps
    Autoriza {TEXT(10)} REFERENCES Usuarios_T(Login) ON DELETE RESTRICT,
    PRIMARY KEY (Usuarios, IdxId)
);
CREATE INDEX IX_UsuariosJerarquia_Autoriza ON UsuariosJerarquia(Autoriza);

-- Warehouses each user may operate.
CREATE TABLE UsuariosBodegas (
    Usuario {TEXT(10)} NOT NULL REFERENCES Usuarios_T(Login) ON DELETE RESTRICT,
    IdxId   {INT} NOT NULL,                        -- 0..19, without gaps
    Bodega  {TEXT(20)} REFERENCES Bodegas(CodigoBodega) ON DELETE RESTRICT,
    PRIMARY KEY (Usuario, IdxId)
);
CREATE INDEX IX_UsuariosBodegas_Usuario_Bodega ON UsuariosBodegas(Usuario, Bodega);
CREATE INDEX IX_UsuariosBodegas_Bodega ON UsuariosBodegas(Bodega);

-- Program keys a permission row can name (menu items, window toolbars, named rights).
-- No window writes it; the permissions window lists and checks keys against it.
CREATE TABLE Programas (
    Programa    {TEXT(21)} NOT NULL PRIMARY KEY,
    Descripcion {TEXT(50)}
);

-- Permissions: one row per profile (Usuario) and line. Acceso grants the menu item or
-- right; Total also grants saving and deleting in the window. The pair Usuario+Programa
-- is expected, not enforced, to be unique.
CREATE TABLE Acceso (
    Usuario  {TEXT(15)} NOT NULL REFERENCES NombrePerfiles(CodigoPerfil) ON DELETE RESTRICT,
    IdxId    {INT} NOT NULL,                       -- line number within the profile, from 0
    Programa {TEXT(21)},
    Acceso   {BOOL} DEFAULT 0,
    Total    {BOOL} DEFAULT 0,
    PRIMARY KEY (Usuario, IdxId)
);
CREATE INDEX IX_Acceso_Usuario_Programa ON Acceso(Usuario, Programa);

-- Program-key vocabulary. Keys compare without regard to case, so key pairs that differ
-- only in case ("pagos"/"Pagos", "NavegadorOc"/"NavegadorOC", "CotizacionesOs"/"CotizacionesOS",
-- "AutorizaRqOs"/"AutorizaRQOS") are one row each.
INSERT INTO Programas (Programa, Descripcion) VALUES
    ('Frm030', 'Catálogo de Ítems'),
    ('Frm032', 'Equivalencias'),
    ('Frm034', 'Diseño Informe de Almacén (menú)'),
    ('Frm037', 'Destinos'),
    ('Frm038', 'Usuarios y Jerarquía'),
    ('Frm039', 'Suministros, Traslados por Salida y Devoluciones'),
    ('Frm040', 'Ingreso Cotizaciones'),
    ('Frm041', 'Gestión de Compras'),
    ('Frm042', 'Recepción Orden de Compra'),
    ('Frm043', 'Diseño Informe de Almacén'),
    ('Frm044', 'Parámetros Aplicación'),
    ('Frm046', 'Centro de Costo-Destinos'),
    ('Frm047', 'Ajustes al Inventario y Devoluciones a Proveedores'),
    ('Frm049', 'Retefuente'),
    ('Frm051', 'Requisiciones'),
    ('Frm053', 'Entradas sin Orden de Compra'),
    ('Frm054', 'Proveedores'),
    ('Frm055', 'Toma Inventario Físico'),
    ('Frm088', 'Perfiles y Control de Acceso'),
    ('Unidades', 'Unidades de Medida'),
    ('GrupoMayor', 'Grupo Mayor'),
    ('GrupoSecundario', 'Grupo Secundario'),
    ('GrupoDetalle', 'Grupo Detalle'),
    ('GrupoContable', 'Grupos Contables'),
    ('CentroCosto', 'Centros de Costo'),
    ('Iva', 'Iva'),
    ('Bodegas', 'Bodegas'),
    ('Ubicaciones', 'Ubicación por Bodega'),
    ('TipoActividad', 'Tipo de Actividad'),
    ('ProveedoresActividad', 'Actividades Proveedores'),
    ('UsuariosBodegas', 'Usuarios Bodegas'),
    ('Perfiles', 'Nombre de Perfiles'),
    ('Querys', 'Querys Internos'),
    ('NombreInformes', 'Definir Informes Múltiples'),
    ('RepInformeMultiple', 'Creación Informes Múltiples'),
    ('PagosCuentas', 'Definición Tipo de Pagos'),
    ('Importaciones', 'Orden de Importación'),
    ('TrasBodegas', 'Traslado entre Bodegas'),
    ('CotizaReq', 'Emisión de Cotizaciones'),
    ('PasaMov', 'Conversión de Códigos'),
    ('ValesBack', 'Importar Salidas de Almacén'),
    ('Entrega', 'Entrega Suministros'),
    ('ComprobanteImp', 'Comprobante Contable Importaciones'),
    ('ComprobanteIr', 'Comprobante IR'),
    ('ComprobanteCierre', 'Comprobante Cierre Almacén'),
    ('ReqOs', 'Requisición Orden de Servicio (ROS)'),
    ('CierreMes', 'Cierre Mensual'),
    ('ComprobanteOT', 'Comprobante Contable Orden de Servicio'),
    ('Pagos', 'Orden de Pago'),
    ('CotizacionesOS', 'Cotización ROS'),
    ('NavegadorOC', 'Navegador OC'),
    ('NavegadorRQ', 'Navegador RQ'),
    ('ConsultaExistencias', 'Consulta Existencias'),
    ('NavegadorOS', 'Navegador Ordenes de Servicio'),
    ('NavegadorRQOS', 'Navegador ROS'),
    ('OrdenesTrabajo', 'Creación Orden de Servicio'),
    ('Colocaciones', 'Colocaciones'),
    ('Autoriza', 'Autorización de Suministros'),
    ('AutorizaRequsiciones', 'Autorización de Requisiciones (menú)'),
    ('AutorizaRequisiciones', 'Autorización de Requisiciones'),
    ('AutorizaCompras', 'Autorización Ordenes de Compra'),
    ('AutorizaAjustes', 'Autoriza Ajustes al Inventario'),
    ('AutorizaOT', 'Autorización Orden de Servicio'),
    ('AutorizaRQOS', 'Autorización ROS'),
    ('RepDisponibilidad', 'Reporte de Disponibilidad'),
    ('ComprasPorDemanda', 'Contratos Compras Por Demanda'),
    ('PuedeActOCD', 'Autorizar Contrato por Demanda'),
    ('PuedeVerJD', 'Actualizar Ajuste'),
    ('PuedeVerRC', 'Actualizar Recepción'),
    ('PuedeVerTE', 'Actualizar Entrada sin Orden de Compra'),
    ('PuedeVerTB', 'Actualizar Traslado entre Bodegas'),
    ('PuedeComprar', 'Aceptar Solo esta (Colocaciones)'),
    ('PuedeVerRQ', 'Ver Requisiciones de todos los usuarios'),
    ('PuedeVerRQOS', 'Ver ROS de todos los usuarios'),
    ('PuedeVerOS', 'Ver Ordenes de Servicio de todos los usuarios'),
    ('PuedeVerVS', 'Ver Vales de todos los usuarios'),
    ('PuedeVerCOS', 'Cotización ROS: ver requisiciones de servicio');

-- Administrator profile with every program granted in full.
INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('ADMIN', 'Administrador');

INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total)
SELECT 'ADMIN', ROW_NUMBER() OVER (ORDER BY Programa) - 1, Programa, 1, 1
FROM Programas;

-- First user; the program sets a fresh salted password hash right after creating the database.
INSERT INTO Usuarios_T (Login, Descripcion, Password, Perfil, Estado, NivelUsuario,
                        MontoMaximoSalidas, MontoMaximoCompras)
VALUES ('admin', 'Administrador', NULL, 'ADMIN', 1, 1, 999999999, 999999999);
