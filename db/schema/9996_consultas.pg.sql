-- Statements of outside text (report templates, stored queries) run as the
-- role {ROLCONSULTAS}: it reads every table and view of the program but the
-- users' password hashes, and fills the connection's temporary work tables.
-- It cannot take another role back (set_config is not its to call), so a
-- statement cannot leave it.
-- The one source of what makes the role and gives it its rights: run when the
-- schema is made, and again by an opening (and by an outside statement) that
-- finds something missing the connection's role may make (platform/RolConsultas).
-- Each part is done by whom it may be: the role by a role that may make roles
-- (a superuser, or CREATEROLE); the tables' grants by their owner; the grants
-- of the tables a role makes later by that role; set_config kept from PUBLIC by
-- a superuser. What is left the program names to the administrator as one
-- command (db/README.md).
DO $$
DECLARE
    rol CONSTANT text := '{ROLCONSULTAS}';
    usuarios CONSTANT regclass := 'usuarios_t'::regclass;
    columnas text;
    dueno text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = rol) THEN
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = current_user AND (rolsuper OR rolcreaterole)) THEN
            RETURN;
        END IF;
        BEGIN
            EXECUTE format('CREATE ROLE %I NOLOGIN', rol);
        EXCEPTION WHEN duplicate_object OR unique_violation THEN
            NULL;  -- made at the same moment for another database of the server
        END;
    END IF;
    IF NOT pg_has_role(current_user, rol, 'MEMBER') THEN
        BEGIN
            EXECUTE format('GRANT %I TO %I', rol, current_user);
        EXCEPTION WHEN insufficient_privilege OR invalid_grant_operation THEN
            NULL;
        END;
    END IF;
    IF pg_has_role((SELECT relowner FROM pg_class WHERE oid = usuarios), 'USAGE') THEN
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', current_schema(), rol);
        EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO %I', current_schema(), rol);
        EXECUTE format('REVOKE SELECT ON %s FROM %I', usuarios, rol);
        SELECT string_agg(quote_ident(attname), ', ') INTO columnas FROM pg_attribute
         WHERE attrelid = usuarios AND attnum > 0 AND NOT attisdropped AND attname <> 'password';
        EXECUTE format('GRANT SELECT (%s) ON %s TO %I', columnas, usuarios, rol);
    END IF;
    -- The work tables the connection's role makes later, temporary ones included.
    EXECUTE format('ALTER DEFAULT PRIVILEGES GRANT SELECT, INSERT ON TABLES TO %I', rol);
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = current_user AND rolsuper) THEN
        REVOKE EXECUTE ON FUNCTION pg_catalog.set_config(text, text, boolean) FROM PUBLIC;
        SELECT pg_get_userbyid(datdba) INTO dueno FROM pg_database WHERE datname = current_database();
        EXECUTE format('GRANT EXECUTE ON FUNCTION pg_catalog.set_config(text, text, boolean) TO %I', dueno);
    END IF;
END $$;
