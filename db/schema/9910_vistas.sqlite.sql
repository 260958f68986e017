-- PostgreSQL writes through simple views on its own; these triggers let the same
-- statements work on SQLite. (SQLite reports no changed rows for a write made by a
-- trigger: a caller that needs the count reads the row back.)

-- The cost-centre split deletes destinations through their read name.
CREATE TRIGGER Destinos_Borra INSTEAD OF DELETE ON Destinos
BEGIN
    DELETE FROM Destinos_T WHERE CodigoDestino = OLD.CodigoDestino;
END;

-- The user-warehouse window may write a user's name through the users' read name.
CREATE TRIGGER Usuarios_Actualiza INSTEAD OF UPDATE ON Usuarios
BEGIN
    UPDATE Usuarios_T
    SET Login = NEW.Login, Descripcion = NEW.Descripcion, Cargo = NEW.Cargo,
        Email = NEW.Email, MontoMaximoSalidas = NEW.MontoMaximoSalidas, MontoMaximoCompras = NEW.MontoMaximoCompras,
        Perfil = NEW.Perfil, Estado = NEW.Estado, NivelUsuario = NEW.NivelUsuario, Usuario = NEW.Usuario,
        HoraUsuario = NEW.HoraUsuario
    WHERE Login = OLD.Login;
END;
