-- PostgreSQL: keeps the header columns copied on the document lines
-- (9047_stock_copias.sql) equal to the line's header, or Null without one.
--
-- Each line table's trigger is the one place its copies are made: a line
-- added, or one whose key or copies are written, takes its header's values
-- before it is stored (a function per table: it runs for every line written).
-- A header added, deleted, or changed in its key or a copied column touches the
-- lines of its old and new key (an update that sets EstadoDoc to itself; each
-- line once), and their trigger copies again.
--
-- Two connections writing one document at once: a line's trigger cannot see a
-- header change another connection has not committed, nor a header's trigger
-- such a line. So a line's trigger first locks its header row FOR SHARE: a
-- header being changed or deleted makes it wait, and a header change waits for
-- the lines being written; each statement of a READ COMMITTED trigger then
-- reads the other's committed work. A header that does not exist yet cannot be
-- locked: a header added or given a new key, and a line that finds no header,
-- take a lock on that key instead, until they commit (sc_bloquea_documento).
-- Under REPEATABLE READ a snapshot older than the other's commit would still
-- read the old rows: there a line writes its header row (unchanged) instead of
-- locking it, so whichever of the two comes second fails as a serialisation
-- failure, as does a writer that had to wait for a key, and the program runs
-- it again.

-- Waits for every other transaction that adds the document `clave` of the
-- header table `tabla` (its oid: one database may hold several companies'
-- schemas, whose documents are not each other's) or writes a line for it
-- before it exists. Keys share 256 locks per table, so a transaction that adds
-- thousands of documents stays within the server's lock table.
CREATE FUNCTION sc_bloquea_documento(tabla oid, clave text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    k integer := hashtext(lower(clave)) & 255;
BEGIN
    IF pg_try_advisory_xact_lock(hashtext(tabla::text), k) THEN
        RETURN;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext(tabla::text), k);
    IF current_setting('transaction_isolation') <> 'read committed' THEN
        RAISE EXCEPTION 'El documento fue modificado por otra estación mientras se grababa'
            USING ERRCODE = '40001';
    END IF;
END $$;

-- A document's key as text: each key column after a unit separator.
CREATE FUNCTION sc_clave(fila jsonb, columnas text[]) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT string_agg(chr(31) || coalesce(fila ->> lower(c), ''), '' ORDER BY n)
      FROM unnest(columnas) WITH ORDINALITY AS u(c, n)
$$;

-- A header added or given another key, before its row is written. Arguments:
-- the header's key columns.
CREATE FUNCTION sc_bloquea_cabecera() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    clave text := sc_clave(to_jsonb(NEW), TG_ARGV);
BEGIN
    IF TG_OP = 'INSERT' OR clave IS DISTINCT FROM sc_clave(to_jsonb(OLD), TG_ARGV) THEN
        PERFORM sc_bloquea_documento(TG_RELID, clave);
    END IF;
    RETURN NEW;
END $$;

-- Called by a line's trigger before it reads its header: `tabla` is the header
-- table, `columnas` its key columns, `valores` the line's values for them.
CREATE FUNCTION sc_bloquea_linea(tabla text, columnas text[], valores text[]) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    donde text := '';
    bloqueo text;
    filas integer;
    i integer;
BEGIN
    FOR i IN 1 .. array_length(columnas, 1) LOOP
        donde := donde || CASE WHEN i > 1 THEN ' AND ' ELSE '' END
                 || format('%I = CAST(%L AS %s)', columnas[i], valores[i],
                           CASE WHEN columnas[i] IN ('numerodoc', 'numero') THEN 'integer' ELSE 'citext' END);
    END LOOP;
    IF current_setting('transaction_isolation') = 'read committed' THEN
        bloqueo := format('SELECT 1 FROM %I WHERE ', tabla) || donde || ' FOR SHARE';
    ELSE
        bloqueo := format('UPDATE %I SET %I = %I WHERE ', tabla, columnas[1], columnas[1]) || donde;
    END IF;
    EXECUTE bloqueo;
    GET DIAGNOSTICS filas = ROW_COUNT;
    IF filas = 0 THEN
        -- No header (yet): wait for one being added, then lock it if it came.
        PERFORM sc_bloquea_documento(to_regclass(tabla), (SELECT string_agg(chr(31) || coalesce(v, ''), '' ORDER BY n)
                                                          FROM unnest(valores) WITH ORDINALITY AS u(v, n)));
        EXECUTE bloqueo;
    END IF;
END $$;

-- The header's trigger. Arguments: the line table, then pairs of (line column,
-- header column) that match a line to its header.
CREATE FUNCTION sc_toca_lineas() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    donde text := '';
    claves text[] := '{}';
    i integer := 1;
BEGIN
    WHILE i < TG_NARGS LOOP
        donde := donde || CASE WHEN i > 1 THEN ' AND ' ELSE '' END
                 || format('%I = ($1).%I', lower(TG_ARGV[i]), lower(TG_ARGV[i + 1]));
        claves := claves || TG_ARGV[i + 1];
        i := i + 2;
    END LOOP;
    -- A header that keeps its key touches its lines once.
    IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE'
                            AND sc_clave(to_jsonb(OLD), claves) IS DISTINCT FROM sc_clave(to_jsonb(NEW), claves)) THEN
        EXECUTE format('UPDATE %I SET EstadoDoc = EstadoDoc WHERE ', lower(TG_ARGV[0])) || donde USING OLD;
    END IF;
    IF TG_OP <> 'DELETE' THEN
        EXECUTE format('UPDATE %I SET EstadoDoc = EstadoDoc WHERE ', lower(TG_ARGV[0])) || donde USING NEW;
    END IF;
    RETURN NULL;
END $$;

-- MovimientoDetalle / MovimientoEncabezado
CREATE FUNCTION sc_movimientodetalle() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' OR NEW.NumeroDoc IS DISTINCT FROM OLD.NumeroDoc THEN
        -- The usual case written out, kept planned: its header locked.
        IF current_setting('transaction_isolation') = 'read committed' THEN
            PERFORM 1 FROM MovimientoEncabezado h WHERE h.NumeroDoc = NEW.NumeroDoc FOR SHARE;
        END IF;
        IF NOT FOUND OR current_setting('transaction_isolation') <> 'read committed' THEN
            PERFORM sc_bloquea_linea('movimientoencabezado', ARRAY['numerodoc'], ARRAY[NEW.NumeroDoc::text]);
        END IF;
    END IF;
    SELECT h.Estado, h.FechaEntrega, h.Transaccion INTO NEW.EstadoDoc, NEW.FechaDoc, NEW.TransaccionDoc
      FROM MovimientoEncabezado h WHERE h.NumeroDoc = NEW.NumeroDoc;
    RETURN NEW;
END $$;

CREATE TRIGGER SC_MovimientoDetalle BEFORE INSERT OR UPDATE OF NumeroDoc, EstadoDoc, FechaDoc, TransaccionDoc ON MovimientoDetalle
    FOR EACH ROW EXECUTE FUNCTION sc_movimientodetalle();

CREATE TRIGGER SC_MovimientoEncabezado_Bloqueo BEFORE INSERT OR UPDATE OF NumeroDoc ON MovimientoEncabezado
    FOR EACH ROW EXECUTE FUNCTION sc_bloquea_cabecera('NumeroDoc');

CREATE TRIGGER SC_MovimientoEncabezado_Alta AFTER INSERT OR DELETE ON MovimientoEncabezado
    FOR EACH ROW EXECUTE FUNCTION sc_toca_lineas('MovimientoDetalle', 'NumeroDoc', 'NumeroDoc');

CREATE TRIGGER SC_MovimientoEncabezado_Cambio AFTER UPDATE OF NumeroDoc, Estado, FechaEntrega, Transaccion ON MovimientoEncabezado
    FOR EACH ROW WHEN ((OLD.NumeroDoc, OLD.Estado, OLD.FechaEntrega, OLD.Transaccion) IS DISTINCT FROM (NEW.NumeroDoc, NEW.Estado, NEW.FechaEntrega, NEW.Transaccion))
    EXECUTE FUNCTION sc_toca_lineas('MovimientoDetalle', 'NumeroDoc', 'NumeroDoc');

-- RecepcionesDetalle / Recepciones
CREATE FUNCTION sc_recepcionesdetalle() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' OR (NEW.NumeroDoc, NEW.Factura) IS DISTINCT FROM (OLD.NumeroDoc, OLD.Factura) THEN
        -- The usual case written out, kept planned: its header locked.
        IF current_setting('transaction_isolation') = 'read committed' THEN
            PERFORM 1 FROM Recepciones h WHERE h.NumeroDoc = NEW.NumeroDoc AND h.Factura = NEW.Factura FOR SHARE;
        END IF;
        IF NOT FOUND OR current_setting('transaction_isolation') <> 'read committed' THEN
            PERFORM sc_bloquea_linea('recepciones', ARRAY['numerodoc', 'factura'], ARRAY[NEW.NumeroDoc::text, NEW.Factura::text]);
        END IF;
    END IF;
    SELECT h.Estado, h.FechaLlegada, h.Secuencia INTO NEW.EstadoDoc, NEW.FechaDoc, NEW.SecuenciaDoc
      FROM Recepciones h WHERE h.NumeroDoc = NEW.NumeroDoc AND h.Factura = NEW.Factura;
    RETURN NEW;
END $$;

CREATE TRIGGER SC_RecepcionesDetalle BEFORE INSERT OR UPDATE OF NumeroDoc, Factura, EstadoDoc, FechaDoc, SecuenciaDoc ON RecepcionesDetalle
    FOR EACH ROW EXECUTE FUNCTION sc_recepcionesdetalle();

CREATE TRIGGER SC_Recepciones_Bloqueo BEFORE INSERT OR UPDATE OF NumeroDoc, Factura ON Recepciones
    FOR EACH ROW EXECUTE FUNCTION sc_bloquea_cabecera('NumeroDoc', 'Factura');

-- A reception posted (added as posted, or its state changed to AC) takes the
-- next number of the posting sequence.
CREATE SEQUENCE Recepciones_Secuencia;

CREATE FUNCTION sc_sella_recepcion() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.Estado = 'AC' AND (TG_OP = 'INSERT' OR OLD.Estado IS DISTINCT FROM NEW.Estado) THEN
        NEW.Secuencia := nextval('recepciones_secuencia');
    END IF;
    RETURN NEW;
END $$;

CREATE TRIGGER SC_Recepciones_Sello BEFORE INSERT OR UPDATE OF Estado ON Recepciones
    FOR EACH ROW EXECUTE FUNCTION sc_sella_recepcion();

CREATE TRIGGER SC_Recepciones_Alta AFTER INSERT OR DELETE ON Recepciones
    FOR EACH ROW EXECUTE FUNCTION sc_toca_lineas('RecepcionesDetalle', 'NumeroDoc', 'NumeroDoc', 'Factura', 'Factura');

CREATE TRIGGER SC_Recepciones_Cambio AFTER UPDATE OF NumeroDoc, Factura, Estado, FechaLlegada, Secuencia ON Recepciones
    FOR EACH ROW WHEN ((OLD.NumeroDoc, OLD.Factura, OLD.Estado, OLD.FechaLlegada, OLD.Secuencia) IS DISTINCT FROM (NEW.NumeroDoc, NEW.Factura, NEW.Estado, NEW.FechaLlegada, NEW.Secuencia))
    EXECUTE FUNCTION sc_toca_lineas('RecepcionesDetalle', 'NumeroDoc', 'NumeroDoc', 'Factura', 'Factura');

-- TrasladosDetalle / Traslados
CREATE FUNCTION sc_trasladosdetalle() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' OR NEW.NumeroDoc IS DISTINCT FROM OLD.NumeroDoc THEN
        -- The usual case written out, kept planned: its header locked.
        IF current_setting('transaction_isolation') = 'read committed' THEN
            PERFORM 1 FROM Traslados h WHERE h.NumeroDoc = NEW.NumeroDoc FOR SHARE;
        END IF;
        IF NOT FOUND OR current_setting('transaction_isolation') <> 'read committed' THEN
            PERFORM sc_bloquea_linea('traslados', ARRAY['numerodoc'], ARRAY[NEW.NumeroDoc::text]);
        END IF;
    END IF;
    SELECT h.Estado, h.Fecha INTO NEW.EstadoDoc, NEW.FechaDoc
      FROM Traslados h WHERE h.NumeroDoc = NEW.NumeroDoc;
    RETURN NEW;
END $$;

CREATE TRIGGER SC_TrasladosDetalle BEFORE INSERT OR UPDATE OF NumeroDoc, EstadoDoc, FechaDoc ON TrasladosDetalle
    FOR EACH ROW EXECUTE FUNCTION sc_trasladosdetalle();

CREATE TRIGGER SC_Traslados_Bloqueo BEFORE INSERT OR UPDATE OF NumeroDoc ON Traslados
    FOR EACH ROW EXECUTE FUNCTION sc_bloquea_cabecera('NumeroDoc');

CREATE TRIGGER SC_Traslados_Alta AFTER INSERT OR DELETE ON Traslados
    FOR EACH ROW EXECUTE FUNCTION sc_toca_lineas('TrasladosDetalle', 'NumeroDoc', 'NumeroDoc');

CREATE TRIGGER SC_Traslados_Cambio AFTER UPDATE OF NumeroDoc, Estado, Fecha ON Traslados
    FOR EACH ROW WHEN ((OLD.NumeroDoc, OLD.Estado, OLD.Fecha) IS DISTINCT FROM (NEW.NumeroDoc, NEW.Estado, NEW.Fecha))
    EXECUTE FUNCTION sc_toca_lineas('TrasladosDetalle', 'NumeroDoc', 'NumeroDoc');

-- AjustesDetalle / Ajustes
CREATE FUNCTION sc_ajustesdetalle() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' OR NEW.Numero IS DISTINCT FROM OLD.Numero THEN
        -- The usual case written out, kept planned: its header locked.
        IF current_setting('transaction_isolation') = 'read committed' THEN
            PERFORM 1 FROM Ajustes h WHERE h.Numero = NEW.Numero FOR SHARE;
        END IF;
        IF NOT FOUND OR current_setting('transaction_isolation') <> 'read committed' THEN
            PERFORM sc_bloquea_linea('ajustes', ARRAY['numero'], ARRAY[NEW.Numero::text]);
        END IF;
    END IF;
    SELECT h.Estado, h.Fecha INTO NEW.EstadoDoc, NEW.FechaDoc
      FROM Ajustes h WHERE h.Numero = NEW.Numero;
    RETURN NEW;
END $$;

CREATE TRIGGER SC_AjustesDetalle BEFORE INSERT OR UPDATE OF Numero, EstadoDoc, FechaDoc ON AjustesDetalle
    FOR EACH ROW EXECUTE FUNCTION sc_ajustesdetalle();

CREATE TRIGGER SC_Ajustes_Bloqueo BEFORE INSERT OR UPDATE OF Numero ON Ajustes
    FOR EACH ROW EXECUTE FUNCTION sc_bloquea_cabecera('Numero');

CREATE TRIGGER SC_Ajustes_Alta AFTER INSERT OR DELETE ON Ajustes
    FOR EACH ROW EXECUTE FUNCTION sc_toca_lineas('AjustesDetalle', 'Numero', 'Numero');

CREATE TRIGGER SC_Ajustes_Cambio AFTER UPDATE OF Numero, Estado, Fecha ON Ajustes
    FOR EACH ROW WHEN ((OLD.Numero, OLD.Estado, OLD.Fecha) IS DISTINCT FROM (NEW.Numero, NEW.Estado, NEW.Fecha))
    EXECUTE FUNCTION sc_toca_lineas('AjustesDetalle', 'Numero', 'Numero');

-- TrasBodegaDetalle / TrasBodega
CREATE FUNCTION sc_trasbodegadetalle() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' OR NEW.NumeroDoc IS DISTINCT FROM OLD.NumeroDoc THEN
        -- The usual case written out, kept planned: its header locked.
        IF current_setting('transaction_isolation') = 'read committed' THEN
            PERFORM 1 FROM TrasBodega h WHERE h.NumeroDoc = NEW.NumeroDoc FOR SHARE;
        END IF;
        IF NOT FOUND OR current_setting('transaction_isolation') <> 'read committed' THEN
            PERFORM sc_bloquea_linea('trasbodega', ARRAY['numerodoc'], ARRAY[NEW.NumeroDoc::text]);
        END IF;
    END IF;
    SELECT h.Estado, h.Fecha, h.BodegaOrigen, h.BodegaDestino INTO NEW.EstadoDoc, NEW.FechaDoc, NEW.BodegaOrigenDoc, NEW.BodegaDestinoDoc
      FROM TrasBodega h WHERE h.NumeroDoc = NEW.NumeroDoc;
    RETURN NEW;
END $$;

CREATE TRIGGER SC_TrasBodegaDetalle BEFORE INSERT OR UPDATE OF NumeroDoc, EstadoDoc, FechaDoc, BodegaOrigenDoc, BodegaDestinoDoc ON TrasBodegaDetalle
    FOR EACH ROW EXECUTE FUNCTION sc_trasbodegadetalle();

CREATE TRIGGER SC_TrasBodega_Bloqueo BEFORE INSERT OR UPDATE OF NumeroDoc ON TrasBodega
    FOR EACH ROW EXECUTE FUNCTION sc_bloquea_cabecera('NumeroDoc');

CREATE TRIGGER SC_TrasBodega_Alta AFTER INSERT OR DELETE ON TrasBodega
    FOR EACH ROW EXECUTE FUNCTION sc_toca_lineas('TrasBodegaDetalle', 'NumeroDoc', 'NumeroDoc');

CREATE TRIGGER SC_TrasBodega_Cambio AFTER UPDATE OF NumeroDoc, Estado, Fecha, BodegaOrigen, BodegaDestino ON TrasBodega
    FOR EACH ROW WHEN ((OLD.NumeroDoc, OLD.Estado, OLD.Fecha, OLD.BodegaOrigen, OLD.BodegaDestino) IS DISTINCT FROM (NEW.NumeroDoc, NEW.Estado, NEW.Fecha, NEW.BodegaOrigen, NEW.BodegaDestino))
    EXECUTE FUNCTION sc_toca_lineas('TrasBodegaDetalle', 'NumeroDoc', 'NumeroDoc');
