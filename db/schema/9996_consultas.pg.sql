-- Statements of outside text (report templates, stored queries) run as the
-- role korva_consultas: it reads every table and view of the program but the
-- users' password hashes, and fills the connection's temporary work tables.
-- It cannot take another role back (set_config is not its to call), so a
-- statement cannot leave it. Making a role needs a superuser or CREATEROLE:
-- without them this does nothing and the administrator makes the role once
-- (db/README.md); the program refuses outside statements until then.
DO $$
DECLARE
    columnas text;
    dueno text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_consultas') THEN
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = current_user AND (rolsuper OR rolcreaterole)) THEN
            RETURN;
        END IF;
        CREATE ROLE korva_consultas NOLOGIN;
    END IF;
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO korva_consultas', current_schema());
    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO korva_consultas', current_schema());
    REVOKE SELECT ON Usuarios_T FROM korva_consultas;
    SELECT string_agg(quote_ident(attname), ', ') INTO columnas FROM pg_attribute
     WHERE attrelid = 'usuarios_t'::regclass AND attnum > 0 AND NOT attisdropped AND attname <> 'password';
    EXECUTE format('GRANT SELECT (%s) ON Usuarios_T TO korva_consultas', columnas);
    -- The work tables the connection makes later, temporary ones included.
    ALTER DEFAULT PRIVILEGES GRANT SELECT, INSERT ON TABLES TO korva_consultas;
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = current_user AND rolsuper) THEN
        REVOKE EXECUTE ON FUNCTION pg_catalog.set_config(text, text, boolean) FROM PUBLIC;
        SELECT pg_get_userbyid(datdba) INTO dueno FROM pg_database WHERE datname = current_database();
        EXECUTE format('GRANT EXECUTE ON FUNCTION pg_catalog.set_config(text, text, boolean) TO %I', dueno);
    END IF;
    IF NOT pg_has_role(current_user, 'korva_consultas', 'MEMBER') THEN
        BEGIN
            EXECUTE format('GRANT korva_consultas TO %I', current_user);
        EXCEPTION WHEN insufficient_privilege OR invalid_grant_operation THEN
            NULL;
        END;
    END IF;
END $$;
