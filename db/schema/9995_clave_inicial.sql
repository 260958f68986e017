-- A user who must choose a new password before anything else: the administrator
-- of a new database, whose initial password is known to anyone who read the
-- manual. Cleared when the password is changed; the demo company's users keep
-- their documented passwords.
ALTER TABLE Usuarios_T ADD COLUMN CambiarClave {BOOL} DEFAULT 0;
