-- Code tables that documents name besides the rows checked in 9900_borrados: a warehouse
-- named by a document line or transfer, a VAT code of a reception line or a service
-- quotation, an activity type of a service requisition cannot be deleted either.

CREATE TRIGGER BD_Bodegas_Documentos BEFORE DELETE ON Bodegas FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_restringido('CodigoBodega', 'MovimientoDetalle', 'Bodega', 'AjustesDetalle', 'Bodega', 'TrasladosDetalle', 'Bodega', 'TrasBodega', 'BodegaOrigen', 'TrasBodega', 'BodegaDestino', 'ComprasDetalle', 'Bodega', 'ComprasPorDemanda', 'Bodega', 'RecepcionesDetalle', 'Bodega');

CREATE TRIGGER BD_Iva_Documentos BEFORE DELETE ON Iva FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_restringido('CodigoIva', 'RecepcionesDetalle', 'CodigoIva', 'CotizacionesOS', 'CodigoIva');

CREATE TRIGGER BD_TipoActividad_Documentos BEFORE DELETE ON TipoActividad FOR EACH ROW
    EXECUTE FUNCTION korva_borrado_restringido('TipoActividad', 'RqOs', 'TipoActividad');
