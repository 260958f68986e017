-- Statements of outside text (report templates, stored queries) run as the
-- database's read-only role ({ROLCONSULTAS}: the database's name followed by
-- "_consultas", platform/RolConsultas.h): it reads every table and view of
-- the program but the users' password hashes, and the connection's temporary
-- work tables as each statement needs them (granted then, one table at a
-- time: nothing the owner makes later is its). It cannot take another role
-- back (set_config is not its to call), so a statement cannot leave it.
-- Roles belong to the whole server: the role is granted only to this
-- database's workstation roles (those that read the hashes here) and has
-- rights in no other database, so another company's workstations, on the
-- same server, never read this one's data through it.
-- Nothing is given to the role (no right, no membership) while a member of it
-- is no workstation role of this database after the connection's role took
-- out what it may: that member would read the company's data through it.
-- A role of that name the program did not make is not touched at all: the
-- program's own carries its mark (a comment naming the database, which only
-- a role that may make roles sets), or, made before the mark, is plainly as
-- the program left it ({ROLESPROPIOS}); only what the program granted, to
-- roles of its own, is ever taken back.
-- The one source of what makes the role and gives it its rights: run when the
-- schema is made, and again by an opening (and by an outside statement) that
-- finds something missing the connection's role may make (platform/RolConsultas).
-- Each part is done by whom it may be: the role, and memberships of it, by a
-- role that may make roles (a superuser, or CREATEROLE); the tables' grants by
-- their owner; set_config kept from PUBLIC by a superuser. What is left the
-- program names to the administrator as one command (db/README.md).
DO $$
DECLARE
    rol CONSTANT text := {ROLCONSULTAS};
    marca CONSTANT text := {MARCAROLCONSULTAS};
    usuarios CONSTANT regclass := 'usuarios_t'::regclass;
    esquema CONSTANT text := (SELECT relnamespace::regnamespace::text FROM pg_class WHERE oid = usuarios);
    dueno CONSTANT boolean := pg_has_role((SELECT relowner FROM pg_class WHERE oid = usuarios), 'USAGE');
    columnas text;
    propios oid[];
    propio boolean;
    limpio boolean;
    x record;
BEGIN
    -- A connection whose role cannot read the hashes runs outside statements
    -- as itself, and has nothing to make here.
    IF NOT has_column_privilege(usuarios, 'password', 'SELECT') THEN
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = rol)
       AND EXISTS (SELECT 1 FROM pg_roles WHERE rolname = current_user AND (rolsuper OR rolcreaterole)) THEN
        BEGIN
            EXECUTE format('CREATE ROLE %I NOLOGIN', rol);
            EXECUTE format('COMMENT ON ROLE %I IS %L', rol, marca);
        EXCEPTION WHEN duplicate_object OR unique_violation THEN
            NULL;  -- made at the same moment by another workstation
        END;
    END IF;
    propios := {ROLESPROPIOS};
    propio := coalesce((SELECT oid FROM pg_roles WHERE rolname = rol) = ANY (propios), false);
    IF propio THEN
        -- One made before the mark gets it (the same check then holds).
        IF shobj_description((SELECT oid FROM pg_roles WHERE rolname = rol), 'pg_authid')
           IS DISTINCT FROM marca THEN
            BEGIN
                EXECUTE format('COMMENT ON ROLE %I IS %L', rol, marca);
            EXCEPTION WHEN insufficient_privilege THEN
                NULL;
            END;
        END IF;
        -- A member that cannot read the hashes is no workstation role of this
        -- database: the role of another company's workstations, made a member
        -- when every database of the server shared one role, or a login of
        -- the server that made the role before this database's first opening
        -- and joined it.
        FOR x IN SELECT m.rolname FROM pg_auth_members a JOIN pg_roles m ON m.oid = a.member
                  WHERE a.roleid = (SELECT oid FROM pg_roles WHERE rolname = rol)
                    AND NOT has_column_privilege(m.oid, usuarios, 'password', 'SELECT') LOOP
            BEGIN
                EXECUTE format('REVOKE %I FROM %I', rol, x.rolname);
            EXCEPTION WHEN insufficient_privilege OR invalid_grant_operation THEN
                NULL;
            END;
        END LOOP;
        -- One left (the connection's role may not take members out): the
        -- role is given nothing; the opening says so, and outside statements
        -- are refused with the command that takes it out.
        limpio := NOT EXISTS (SELECT 1 FROM pg_auth_members a
                               WHERE a.roleid = (SELECT oid FROM pg_roles WHERE rolname = rol)
                                 AND NOT has_column_privilege(a.member, usuarios, 'password', 'SELECT'));
        IF limpio AND NOT pg_has_role(rol, 'MEMBER') THEN
            BEGIN
                EXECUTE format('GRANT %I TO %I', rol, current_user);
            EXCEPTION WHEN insufficient_privilege OR invalid_grant_operation THEN
                NULL;
            END;
        END IF;
        IF limpio AND dueno THEN
            EXECUTE format('GRANT USAGE ON SCHEMA %s TO %I', esquema, rol);
            EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %s TO %I', esquema, rol);
            EXECUTE format('REVOKE SELECT ON %s FROM %I', usuarios, rol);
            SELECT string_agg(quote_ident(attname), ', ') INTO columnas FROM pg_attribute
             WHERE attrelid = usuarios AND attnum > 0 AND NOT attisdropped AND attname <> 'password';
            EXECUTE format('GRANT SELECT (%s) ON %s TO %I', columnas, usuarios, rol);
        END IF;
    END IF;
    -- What an earlier version left. The grants on every table a role makes
    -- later (temporary or not: any table the owner made later was the role's
    -- to write) given to a read-only role of the program.
    -- The same rows are named to the administrator (platform/RolConsultas).
    FOR x IN SELECT DISTINCT d.defaclrole, d.defaclnamespace, d.defaclobjtype, a.grantee
               FROM pg_default_acl d, aclexplode(d.defaclacl) a
              WHERE a.grantee = ANY (propios) LOOP
        IF pg_has_role(x.defaclrole, 'MEMBER') THEN
            EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE %I%s REVOKE ALL ON %s FROM %I',
                           pg_get_userbyid(x.defaclrole),
                           CASE WHEN x.defaclnamespace = 0 THEN ''
                                ELSE ' IN SCHEMA ' || x.defaclnamespace::regnamespace::text END,
                           CASE x.defaclobjtype WHEN 'r' THEN 'TABLES' WHEN 'S' THEN 'SEQUENCES'
                                WHEN 'f' THEN 'FUNCTIONS' WHEN 'T' THEN 'TYPES' ELSE 'SCHEMAS' END,
                           pg_get_userbyid(x.grantee));
        END IF;
    END LOOP;
    -- Another read-only role of the program that reads the users here: the
    -- role every database of the server once shared, or the one of the
    -- database this one was copied from or named before. Its rights here go
    -- (its members may be another company's workstation roles), and so does
    -- the connection's membership of it. Any other role's rights are the
    -- administrator's (a reporting login given some columns, say).
    FOR x IN SELECT DISTINCT g.rolname
               FROM pg_attribute c, aclexplode(c.attacl) a, pg_roles g
              WHERE c.attrelid = usuarios AND a.privilege_type = 'SELECT' AND g.oid = a.grantee
                AND g.oid = ANY (propios)
                AND g.rolname <> rol AND NOT has_column_privilege(g.oid, usuarios, 'password', 'SELECT') LOOP
        IF dueno THEN
            BEGIN
                EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %s FROM %I', esquema, x.rolname);
                EXECUTE format('REVOKE ALL ON SCHEMA %s FROM %I', esquema, x.rolname);
            EXCEPTION WHEN insufficient_privilege THEN
                NULL;
            END;
        END IF;
        IF EXISTS (SELECT 1 FROM pg_auth_members a JOIN pg_roles m ON m.oid = a.member
                    WHERE a.roleid = (SELECT oid FROM pg_roles WHERE rolname = x.rolname)
                      AND m.rolname = current_user) THEN
            BEGIN
                EXECUTE format('REVOKE %I FROM %I', x.rolname, current_user);
            EXCEPTION WHEN insufficient_privilege OR invalid_grant_operation THEN
                NULL;
            END;
        END IF;
    END LOOP;
    -- set_config kept from PUBLIC, so that the role cannot call it; every
    -- role that works on the database keeps it (tools such as pg_dump call
    -- it): the owner, the connection's role and the workstation roles.
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = current_user AND rolsuper) THEN
        REVOKE EXECUTE ON FUNCTION pg_catalog.set_config(text, text, boolean) FROM PUBLIC;
        FOR x IN SELECT g.rolname FROM pg_roles g
                  WHERE NOT g.rolsuper
                    AND (g.oid = (SELECT datdba FROM pg_database WHERE datname = current_database())
                         OR g.rolname = current_user
                         OR g.oid IN (SELECT a.member FROM pg_auth_members a JOIN pg_roles r ON r.oid = a.roleid
                                       WHERE r.rolname = rol AND propio
                                         AND has_column_privilege(a.member, usuarios, 'password', 'SELECT'))) LOOP
            EXECUTE format('GRANT EXECUTE ON FUNCTION pg_catalog.set_config(text, text, boolean) TO %I', x.rolname);
        END LOOP;
    END IF;
END $$;
