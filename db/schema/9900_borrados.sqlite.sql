-- A code or an item that other rows name cannot be deleted: the delete fails with an
-- error the windows show as "Error al borrar el registro, existe relaciones ...". Only
-- deletes are refused; the windows may still store a typed code before its row exists
-- (their hints do not block a save), which a foreign key would forbid.

CREATE TRIGGER BD_GrupoM BEFORE DELETE ON GrupoM
WHEN EXISTS (SELECT 1 FROM Catalogo WHERE GrupoInventarioM = OLD.GrupoM)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: GrupoM.GrupoM en uso en Catalogo');
END;

CREATE TRIGGER BD_GrupoS BEFORE DELETE ON GrupoS
WHEN EXISTS (SELECT 1 FROM Catalogo WHERE GrupoInventarioS = OLD.GrupoS)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: GrupoS.GrupoS en uso en Catalogo');
END;

CREATE TRIGGER BD_GrupoD BEFORE DELETE ON GrupoD
WHEN EXISTS (SELECT 1 FROM Catalogo WHERE GrupoInventarioD = OLD.GrupoD)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: GrupoD.GrupoD en uso en Catalogo');
END;

CREATE TRIGGER BD_GrupoContable BEFORE DELETE ON GrupoContable
WHEN EXISTS (SELECT 1 FROM Catalogo WHERE GrupoContable = OLD.GrupoContab)
    OR EXISTS (SELECT 1 FROM InformeAlmacenDetalle WHERE CuentaInventario = OLD.GrupoContab)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: GrupoContable.GrupoContab en uso en Catalogo, InformeAlmacenDetalle');
END;

CREATE TRIGGER BD_TipoActividad BEFORE DELETE ON TipoActividad
WHEN EXISTS (SELECT 1 FROM Catalogo WHERE TipoActividad = OLD.TipoActividad)
    OR EXISTS (SELECT 1 FROM ProveedorActividad WHERE Actividad = OLD.TipoActividad)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: TipoActividad.TipoActividad en uso en Catalogo, ProveedorActividad');
END;

CREATE TRIGGER BD_Bodegas BEFORE DELETE ON Bodegas
WHEN EXISTS (SELECT 1 FROM Existencias WHERE Bodega = OLD.CodigoBodega)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: Bodegas.CodigoBodega en uso en Existencias');
END;

CREATE TRIGGER BD_CentroCosto_T BEFORE DELETE ON CentroCosto_T
WHEN EXISTS (SELECT 1 FROM CentroDestino WHERE CentroCosto = OLD.CentroCosto)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: CentroCosto_T.CentroCosto en uso en CentroDestino');
END;

CREATE TRIGGER BD_Destinos_T BEFORE DELETE ON Destinos_T
WHEN EXISTS (SELECT 1 FROM MovimientoEncabezado WHERE Destino = OLD.CodigoDestino)
    OR EXISTS (SELECT 1 FROM Requisiciones WHERE Destino = OLD.CodigoDestino)
    OR EXISTS (SELECT 1 FROM Compras WHERE Destino = OLD.CodigoDestino)
    OR EXISTS (SELECT 1 FROM RqOs WHERE Destino = OLD.CodigoDestino)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: Destinos_T.CodigoDestino en uso en MovimientoEncabezado, Requisiciones, Compras, RqOs');
END;

CREATE TRIGGER BD_Iva BEFORE DELETE ON Iva
WHEN EXISTS (SELECT 1 FROM ComprasDetalle WHERE CodigoIva = OLD.CodigoIva)
    OR EXISTS (SELECT 1 FROM Cotizaciones WHERE CodigoIva = OLD.CodigoIva)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: Iva.CodigoIva en uso en ComprasDetalle, Cotizaciones');
END;

CREATE TRIGGER BD_Proveedores_T BEFORE DELETE ON Proveedores_T
WHEN EXISTS (SELECT 1 FROM Compras WHERE Proveedor = OLD.Nit)
    OR EXISTS (SELECT 1 FROM Cotizaciones WHERE Nit = OLD.Nit)
    OR EXISTS (SELECT 1 FROM OT WHERE Proveedor = OLD.Nit)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: Proveedores_T.Nit en uso en Compras, Cotizaciones, OT');
END;

CREATE TRIGGER BD_Catalogo BEFORE DELETE ON Catalogo
WHEN EXISTS (SELECT 1 FROM MovimientoDetalle WHERE CodigoItem = OLD.CodigoItem)
    OR EXISTS (SELECT 1 FROM RequisicionesDetalle WHERE CodigoItem = OLD.CodigoItem)
    OR EXISTS (SELECT 1 FROM ComprasDetalle WHERE CodigoItem = OLD.CodigoItem)
    OR EXISTS (SELECT 1 FROM RecepcionesDetalle WHERE CodigoItem = OLD.CodigoItem)
    OR EXISTS (SELECT 1 FROM AjustesDetalle WHERE Referencia = OLD.CodigoItem)
    OR EXISTS (SELECT 1 FROM TrasladosDetalle WHERE CodigoItem = OLD.CodigoItem)
    OR EXISTS (SELECT 1 FROM TrasBodegaDetalle WHERE CodigoItem = OLD.CodigoItem)
    OR EXISTS (SELECT 1 FROM Cotizaciones WHERE CodigoItem = OLD.CodigoItem)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: Catalogo.CodigoItem en uso en MovimientoDetalle, RequisicionesDetalle, ComprasDetalle, RecepcionesDetalle, AjustesDetalle, TrasladosDetalle, TrasBodegaDetalle, Cotizaciones');
END;
