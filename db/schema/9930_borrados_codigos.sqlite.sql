-- Code tables that documents name besides the rows checked in 9900_borrados: a warehouse
-- named by a document line or transfer, a VAT code of a reception line or a service
-- quotation, an activity type of a service requisition cannot be deleted either.

CREATE TRIGGER BD_Bodegas_Documentos BEFORE DELETE ON Bodegas
WHEN EXISTS (SELECT 1 FROM MovimientoDetalle WHERE Bodega = OLD.CodigoBodega)
    OR EXISTS (SELECT 1 FROM AjustesDetalle WHERE Bodega = OLD.CodigoBodega)
    OR EXISTS (SELECT 1 FROM TrasladosDetalle WHERE Bodega = OLD.CodigoBodega)
    OR EXISTS (SELECT 1 FROM TrasBodega WHERE BodegaOrigen = OLD.CodigoBodega)
    OR EXISTS (SELECT 1 FROM TrasBodega WHERE BodegaDestino = OLD.CodigoBodega)
    OR EXISTS (SELECT 1 FROM ComprasDetalle WHERE Bodega = OLD.CodigoBodega)
    OR EXISTS (SELECT 1 FROM ComprasPorDemanda WHERE Bodega = OLD.CodigoBodega)
    OR EXISTS (SELECT 1 FROM RecepcionesDetalle WHERE Bodega = OLD.CodigoBodega)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: Bodegas.CodigoBodega en uso en MovimientoDetalle, AjustesDetalle, TrasladosDetalle, TrasBodega, ComprasDetalle, ComprasPorDemanda, RecepcionesDetalle');
END;

CREATE TRIGGER BD_Iva_Documentos BEFORE DELETE ON Iva
WHEN EXISTS (SELECT 1 FROM RecepcionesDetalle WHERE CodigoIva = OLD.CodigoIva)
    OR EXISTS (SELECT 1 FROM CotizacionesOS WHERE CodigoIva = OLD.CodigoIva)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: Iva.CodigoIva en uso en RecepcionesDetalle, CotizacionesOS');
END;

CREATE TRIGGER BD_TipoActividad_Documentos BEFORE DELETE ON TipoActividad
WHEN EXISTS (SELECT 1 FROM RqOs WHERE TipoActividad = OLD.TipoActividad)
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar: TipoActividad.TipoActividad en uso en RqOs');
END;
