-- Read names of the suppliers.

-- The suppliers under their read name: every row and column of Proveedores_T, Nit first
-- (lookup windows hand back the first column).
CREATE VIEW Proveedores AS
SELECT Nit, Razonsocial, Direccion, Departamento, Ciudad, Telefono1, Telefono2, Contacto, Cargo,
       ContactoAlterno, CargoAlterno, Email, TipoRegimen, AutoRetenedor, GranContribuyente, Milaje,
       PorReteIva, CodigoCuenta, Inactivo, Usuario, HoraUsuario
FROM Proveedores_T;

-- One row per supplier and activity type it serves: the columns of Proveedores_T plus Actividad.
-- A supplier listing the same activity twice still gives one row.
CREATE VIEW Proveedores_Actividad AS
SELECT DISTINCT p.Nit, p.Razonsocial, p.Direccion, p.Departamento, p.Ciudad, p.Telefono1,
                p.Telefono2, p.Contacto, p.Cargo, p.ContactoAlterno, p.CargoAlterno, p.Email,
                p.TipoRegimen, p.AutoRetenedor, p.GranContribuyente, p.Milaje, p.PorReteIva,
                p.CodigoCuenta, p.Inactivo, p.Usuario, p.HoraUsuario,
                a.Actividad
FROM Proveedores_T p
INNER JOIN ProveedorActividad a ON a.Proveedor = p.Nit;
