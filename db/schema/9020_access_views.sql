-- Read names of the users and the program keys.

-- Users as every other window reads them (lookups, joins on a document's Usuario). The
-- password hash stays in Usuarios_T: only the login reads it, and no view shows it to a
-- report template or a stored query.
CREATE VIEW Usuarios AS
SELECT Login, Descripcion, Cargo, Email, MontoMaximoSalidas, MontoMaximoCompras,
       Perfil, Estado, NivelUsuario, Usuario, HoraUsuario
FROM Usuarios_T;

-- Users list of the users window.
CREATE VIEW Con_usuarios AS
SELECT Login, Descripcion, Cargo, Perfil, Estado
FROM Usuarios_T;

-- Program keys with their descriptions, as the permissions window loads them.
CREATE VIEW Con_Programas AS
SELECT Programa, Descripcion
FROM Programas;
