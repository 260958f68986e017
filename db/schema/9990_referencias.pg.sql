-- The "refused while referenced" rules of the delete triggers (korva_borrado_restringido,
-- 9900_borrados and later files) hold under concurrent connections. Under READ COMMITTED the
-- delete's EXISTS cannot see a row another connection is saving and has not committed yet,
-- so a row that names a code locks the code's row FOR KEY SHARE in the same transaction, as
-- a foreign key does: a delete of that code then waits for the saving transaction, and its
-- trigger (each statement of it reads anew) finds the committed row and refuses. A code that
-- has no row yet locks nothing: the windows may store a typed code before its row exists.

-- Arguments: triples (column of this row, table of the code, key column there).
CREATE FUNCTION korva_referencia_bloquea() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    nuevo jsonb := to_jsonb(NEW);
    viejo jsonb := CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) END;
    valor text;
    i integer := 0;
BEGIN
    WHILE i + 2 < TG_NARGS LOOP
        valor := nuevo ->> lower(TG_ARGV[i]);
        IF valor IS NOT NULL AND (viejo IS NULL OR valor IS DISTINCT FROM viejo ->> lower(TG_ARGV[i])) THEN
            EXECUTE format('SELECT 1 FROM %I WHERE %I = CAST($1 AS citext) FOR KEY SHARE',
                           lower(TG_ARGV[i + 1]), lower(TG_ARGV[i + 2]))
                USING valor;
        END IF;
        i := i + 3;
    END LOOP;
    RETURN NEW;
END $$;

-- One writer trigger per referring table, made from the delete triggers themselves, so a rule
-- added there is held here too: for each (referring table, column) a delete trigger names,
-- the row locks the code it names in the table the trigger guards.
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
            SELECT lower(args[k]) AS tabla, lower(args[k + 1]) AS columna, guardada, lower(args[1]) AS clave
              FROM reglas, generate_series(2, array_length(args, 1) - 1, 2) k
             WHERE args[k] <> '' AND args[k + 1] IS NOT NULL AND args[k + 1] <> ''
        )
        SELECT tabla,
               string_agg(DISTINCT quote_ident(columna), ', ') AS columnas,
               string_agg(DISTINCT format('%L, %L, %L', columna, guardada, clave), ', ') AS argumentos
          FROM pares
         GROUP BY tabla
    LOOP
        EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE OF %s ON %I FOR EACH ROW '
                       'EXECUTE FUNCTION korva_referencia_bloquea(%s)',
                       'br_' || r.tabla, r.columnas, r.tabla, r.argumentos);
    END LOOP;
END $$;
