-- A code or an item that other rows name cannot be deleted: the delete fails with an
-- error the windows show as "Error al borrar el registro, existe relaciones ...". Only
-- deletes are refused; the windows may still store a typed code before its row exists
-- (their hints do not block a save), which a foreign key would forbid.

CREATE FUNCTION korva_bd_grupom() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Catalogo WHERE GrupoInventarioM = OLD.GrupoM) THEN
        RAISE EXCEPTION 'No se puede borrar: GrupoM.GrupoM en uso en Catalogo' USING ERRCODE = '23503';
    END IF;
    RETURN OLD;
END $$;
CREATE TRIGGER BD_GrupoM BEFORE DELETE ON GrupoM FOR EACH ROW EXECUTE FUNCTION korva_bd_grupom();

CREATE FUNCTION korva_bd_grupos() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Catalogo WHERE GrupoInventarioS = OLD.GrupoS) THEN
        RAISE EXCEPTION 'No se puede borrar: GrupoS.GrupoS en uso en Catalogo' USING ERRCODE = '23503';
    END IF;
    RETURN OLD;
END $$;
CREATE TRIGGER BD_GrupoS BEFORE DELETE ON GrupoS FOR EACH ROW EXECUTE FUNCTION korva_bd_grupos();

CREATE FUNCTION korva_bd_grupod() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Catalogo WHERE GrupoInventarioD = OLD.GrupoD) THEN
        RAISE EXCEPTION 'No se puede borrar: GrupoD.GrupoD en uso en Catalogo' USING ERRCODE = '23503';
    END IF;
    RETURN OLD;
END $$;
CREATE TRIGGER BD_GrupoD BEFORE DELETE ON GrupoD FOR EACH ROW EXECUTE FUNCTION korva_bd_grupod();

CREATE FUNCTION korva_bd_grupocontable() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Catalogo WHERE GrupoContable = OLD.GrupoContab)
       OR EXISTS (SELECT 1 FROM InformeAlmacenDetalle WHERE CuentaInventario = OLD.GrupoContab) THEN
        RAISE EXCEPTION 'No se puede borrar: GrupoContable.GrupoContab en uso en Catalogo, InformeAlmacenDetalle' USING ERRCODE = '23503';
    END IF;
    RETURN OLD;
END $$;
CREATE TRIGGER BD_GrupoContable BEFORE DELETE ON GrupoContable FOR EACH ROW EXECUTE FUNCTION korva_bd_grupocontable();

CREATE FUNCTION korva_bd_tipoactividad() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Catalogo WHERE TipoActividad = OLD.TipoActividad)
       OR EXISTS (SELECT 1 FROM ProveedorActividad WHERE Actividad = OLD.TipoActividad) THEN
        RAISE EXCEPTION 'No se puede borrar: TipoActividad.TipoActividad en uso en Catalogo, ProveedorActividad' USING ERRCODE = '23503';
    END IF;
    RETURN OLD;
END $$;
CREATE TRIGGER BD_TipoActividad BEFORE DELETE ON TipoActividad FOR EACH ROW EXECUTE FUNCTION korva_bd_tipoactividad();

CREATE FUNCTION korva_bd_bodegas() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Existencias WHERE Bodega = OLD.CodigoBodega) THEN
        RAISE EXCEPTION 'No se puede borrar: Bodegas.CodigoBodega en uso en Existencias' USING ERRCODE = '23503';
    END IF;
    RETURN OLD;
END $$;
CREATE TRIGGER BD_Bodegas BEFORE DELETE ON Bodegas FOR EACH ROW EXECUTE FUNCTION korva_bd_bodegas();

CREATE FUNCTION korva_bd_centrocosto_t() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM CentroDestino WHERE CentroCosto = OLD.CentroCosto) THEN
        RAISE EXCEPTION 'No se puede borrar: CentroCosto_T.CentroCosto en uso en CentroDestino' USING ERRCODE = '23503';
    END IF;
    RETURN OLD;
END $$;
CREATE TRIGGER BD_CentroCosto_T BEFORE DELETE ON CentroCosto_T FOR EACH ROW EXECUTE FUNCTION korva_bd_centrocosto_t();

CREATE FUNCTION korva_bd_destinos_t() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM MovimientoEncabezado WHERE Destino = OLD.CodigoDestino)
       OR EXISTS (SELECT 1 FROM Requisiciones WHERE Destino = OLD.CodigoDestino)
       OR EXISTS (SELECT 1 FROM Compras WHERE Destino = OLD.CodigoDestino)
       OR EXISTS (SELECT 1 FROM RqOs WHERE Destino = OLD.CodigoDestino) THEN
        RAISE EXCEPTION 'No se puede borrar: Destinos_T.CodigoDestino en uso en MovimientoEncabezado, Requisiciones, Compras, RqOs' USING ERRCODE = '23503';
    END IF;
    RETURN OLD;
END $$;
CREATE TRIGGER BD_Destinos_T BEFORE DELETE ON Destinos_T FOR EACH ROW EXECUTE FUNCTION korva_bd_destinos_t();

CREATE FUNCTION korva_bd_iva() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM ComprasDetalle WHERE CodigoIva = OLD.CodigoIva)
       OR EXISTS (SELECT 1 FROM Cotizaciones WHERE CodigoIva = OLD.CodigoIva) THEN
        RAISE EXCEPTION 'No se puede borrar: Iva.CodigoIva en uso en ComprasDetalle, Cotizaciones' USING ERRCODE = '23503';
    END IF;
    RETURN OLD;
END $$;
CREATE TRIGGER BD_Iva BEFORE DELETE ON Iva FOR EACH ROW EXECUTE FUNCTION korva_bd_iva();

CREATE FUNCTION korva_bd_proveedores_t() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Compras WHERE Proveedor = OLD.Nit)
       OR EXISTS (SELECT 1 FROM Cotizaciones WHERE Nit = OLD.Nit)
       OR EXISTS (SELECT 1 FROM OT WHERE Proveedor = OLD.Nit) THEN
        RAISE EXCEPTION 'No se puede borrar: Proveedores_T.Nit en uso en Compras, Cotizaciones, OT' USING ERRCODE = '23503';
    END IF;
    RETURN OLD;
END $$;
CREATE TRIGGER BD_Proveedores_T BEFORE DELETE ON Proveedores_T FOR EACH ROW EXECUTE FUNCTION korva_bd_proveedores_t();

CREATE FUNCTION korva_bd_catalogo() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM MovimientoDetalle WHERE CodigoItem = OLD.CodigoItem)
       OR EXISTS (SELECT 1 FROM RequisicionesDetalle WHERE CodigoItem = OLD.CodigoItem)
       OR EXISTS (SELECT 1 FROM ComprasDetalle WHERE CodigoItem = OLD.CodigoItem)
       OR EXISTS (SELECT 1 FROM RecepcionesDetalle WHERE CodigoItem = OLD.CodigoItem)
       OR EXISTS (SELECT 1 FROM AjustesDetalle WHERE Referencia = OLD.CodigoItem)
       OR EXISTS (SELECT 1 FROM TrasladosDetalle WHERE CodigoItem = OLD.CodigoItem)
       OR EXISTS (SELECT 1 FROM TrasBodegaDetalle WHERE CodigoItem = OLD.CodigoItem)
       OR EXISTS (SELECT 1 FROM Cotizaciones WHERE CodigoItem = OLD.CodigoItem) THEN
        RAISE EXCEPTION 'No se puede borrar: Catalogo.CodigoItem en uso en MovimientoDetalle, RequisicionesDetalle, ComprasDetalle, RecepcionesDetalle, AjustesDetalle, TrasladosDetalle, TrasBodegaDetalle, Cotizaciones' USING ERRCODE = '23503';
    END IF;
    RETURN OLD;
END $$;
CREATE TRIGGER BD_Catalogo BEFORE DELETE ON Catalogo FOR EACH ROW EXECUTE FUNCTION korva_bd_catalogo();

-- Destinos and CentroCosto are simple views: PostgreSQL deletes through them on its own.
