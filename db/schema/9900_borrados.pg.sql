-- A code or an item that other rows name cannot be deleted: the delete fails with an
-- error the windows show as "Error al borrar el registro, existe relaciones ...". Only
-- deletes are refused; the windows may still store a typed code before its row exists
-- (their hints do not block a save), which a foreign key would forbid.

-- One trigger function for every table: its arguments are the key column, then pairs of
-- (table, column) that may name the key.
CREATE FUNCTION korva_borrado_restringido() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    clave text := to_jsonb(OLD) ->> lower(TG_ARGV[0]);
    usada boolean;
    i integer := 1;
BEGIN
    WHILE i < TG_NARGS LOOP
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE %I = CAST($1 AS citext))',
                       lower(TG_ARGV[i]), lower(TG_ARGV[i + 1]))
            INTO usada USING clave;
        IF usada THEN
            RAISE EXCEPTION 'No se puede borrar: %.% en uso en %', TG_TABLE_NAME, TG_ARGV[0], TG_ARGV[i]
                USING ERRCODE = '23503';
        END IF;
        i := i + 2;
    END LOOP;
    RETURN OLD;
END $$;

CREATE TRIGGER BD_GrupoM BEFORE DELETE ON GrupoM FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_restringido('GrupoM', 'Catalogo', 'GrupoInventarioM');

CREATE TRIGGER BD_GrupoS BEFORE DELETE ON GrupoS FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_restringido('GrupoS', 'Catalogo', 'GrupoInventarioS');

CREATE TRIGGER BD_GrupoD BEFORE DELETE ON GrupoD FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_restringido('GrupoD', 'Catalogo', 'GrupoInventarioD');

CREATE TRIGGER BD_GrupoContable BEFORE DELETE ON GrupoContable FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_restringido('GrupoContab', 'Catalogo', 'GrupoContable', 'InformeAlmacenDetalle', 'CuentaInventario');

CREATE TRIGGER BD_TipoActividad BEFORE DELETE ON TipoActividad FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_restringido('TipoActividad', 'Catalogo', 'TipoActividad', 'ProveedorActividad', 'Actividad');

CREATE TRIGGER BD_Bodegas BEFORE DELETE ON Bodegas FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_restringido('CodigoBodega', 'Existencias', 'Bodega');

CREATE TRIGGER BD_CentroCosto_T BEFORE DELETE ON CentroCosto_T FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_restringido('CentroCosto', 'CentroDestino', 'CentroCosto');

CREATE TRIGGER BD_Destinos_T BEFORE DELETE ON Destinos_T FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_restringido('CodigoDestino', 'MovimientoEncabezado', 'Destino', 'Requisiciones', 'Destino', 'Compras', 'Destino', 'RqOs', 'Destino');

CREATE TRIGGER BD_Iva BEFORE DELETE ON Iva FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_restringido('CodigoIva', 'ComprasDetalle', 'CodigoIva', 'Cotizaciones', 'CodigoIva');

CREATE TRIGGER BD_Proveedores_T BEFORE DELETE ON Proveedores_T FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_restringido('Nit', 'Compras', 'Proveedor', 'Cotizaciones', 'Nit', 'OT', 'Proveedor');

CREATE TRIGGER BD_Catalogo BEFORE DELETE ON Catalogo FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_restringido('CodigoItem', 'MovimientoDetalle', 'CodigoItem', 'RequisicionesDetalle', 'CodigoItem', 'ComprasDetalle', 'CodigoItem', 'RecepcionesDetalle', 'CodigoItem', 'AjustesDetalle', 'Referencia', 'TrasladosDetalle', 'CodigoItem', 'TrasBodegaDetalle', 'CodigoItem', 'Cotizaciones', 'CodigoItem');

-- Destinos and CentroCosto are simple views: PostgreSQL deletes through them on its own.
