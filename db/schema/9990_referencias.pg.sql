-- The "refused while referenced" rules of the delete triggers (korva_borrado_restringido,
-- 9900_borrados and later files) hold under concurrent connections. Under READ COMMITTED the
-- delete's EXISTS cannot see a row another connection is saving and has not committed yet,
-- so a row that names a code locks the code's row FOR KEY SHARE in the same transaction, as
-- a foreign key does: a delete of that code then waits for the saving transaction, and its
-- trigger (each statement of it reads anew) finds the committed row and refuses. A code that
-- has no row yet locks nothing: the windows may store a typed code before its row exists.

-- One writer trigger per referring table, made from the delete triggers themselves, so a rule
-- added there is held here too: for each (referring table, column) a delete trigger names,
-- the row locks the code it names in the table the trigger guards. Each function is written
-- out with its own statements (kept planned), as it runs for every row written.
--
-- Lines whose header's delete takes them along (a destination's cost-centre split, a
-- supplier's activities, an item's equivalences) lock their header the same way: the delete
-- then waits for the lines being saved and takes them too, instead of leaving them without
-- a header.
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN
        WITH reglas AS (
            SELECT c.relname AS guardada, a.args
              FROM pg_trigger t
              JOIN pg_class c ON c.oid = t.tgrelid
              JOIN pg_proc p ON p.oid = t.tgfoid
              CROSS JOIN LATERAL (SELECT string_to_array(encode(t.tgargs, 'escape'), '\000') AS args) a
             WHERE p.proname = 'korva_borrado_restringido'
               AND c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())
        ), pares AS (
            SELECT DISTINCT lower(args[k]) AS tabla, lower(args[k + 1]) AS columna, guardada, lower(args[1]) AS clave
              FROM reglas, generate_series(2, array_length(args, 1) - 1, 2) k
             WHERE args[k] <> '' AND args[k + 1] IS NOT NULL AND args[k + 1] <> ''
            UNION
            SELECT tabla, columna, guardada, clave FROM (VALUES
                ('centrodestino', 'destino', 'destinos_t', 'codigodestino'),
                ('proveedoractividad', 'proveedor', 'proveedores_t', 'nit'),
                ('equivalencias', 'codigoitem', 'catalogo', 'codigoitem')) AS lineas (tabla, columna, guardada, clave)
        )
        SELECT tabla,
               string_agg(DISTINCT quote_ident(columna), ', ') AS columnas,
               string_agg(format(
                   '    IF NEW.%1$I IS NOT NULL AND (TG_OP = ''INSERT'' OR NEW.%1$I IS DISTINCT FROM OLD.%1$I) THEN' || chr(10) ||
                   '        PERFORM 1 FROM %2$I WHERE %3$I = NEW.%1$I FOR KEY SHARE;' || chr(10) ||
                   '    END IF;', columna, guardada, clave), chr(10) ORDER BY columna, guardada) AS cuerpo
          FROM pares
         GROUP BY tabla
    LOOP
        EXECUTE format('CREATE FUNCTION %I() RETURNS trigger LANGUAGE plpgsql AS $f$' || chr(10) ||
                       'BEGIN' || chr(10) || '%s' || chr(10) || '    RETURN NEW;' || chr(10) || 'END $f$',
                       'br_' || r.tabla, r.cuerpo);
        EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE OF %s ON %I FOR EACH ROW EXECUTE FUNCTION %I()',
                       'br_' || r.tabla, r.columnas, r.tabla, 'br_' || r.tabla);
    END LOOP;
END $$;
