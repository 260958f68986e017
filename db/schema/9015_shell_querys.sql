-- Stored query texts (table Query) of the windows that print documents and fill
-- authorisation trees. A report text is a SELECT that ends where a WHERE clause can
-- follow: the asking window appends its conditions (and its ORDER BY) and makes its
-- work table with "CREATE TEMP TABLE <work table> AS " + the completed text, which both
-- engines run (neither SQLite nor SELECT ... INTO of SQL Server's kind is assumed).
-- A tree text is complete and is run unchanged. An administrator may change any of them
-- in the stored-query window.

INSERT INTO Query (CodigoQuery, Descripcion, Texto, Tipo) VALUES
('Traslado', 'Entradas sin orden de compra (REPTRASLADO)',
'SELECT Traslados.NumeroDoc, Traslados.Fecha, Traslados.Usuario, Traslados.Estado, Traslados.Observaciones,
 Traslados.DocumentoDos, Traslados.Autorizo, Traslados.FechaAutorizo, TrasladosDetalle.IdxId,
 TrasladosDetalle.CodigoItem, Catalogo.Descripcion, Catalogo.Unidad, TrasladosDetalle.Bodega,
 TrasladosDetalle.Cantidad, TrasladosDetalle.Valor, TrasladosDetalle.Cantidad * TrasladosDetalle.Valor AS ValorTotal
FROM Traslados
INNER JOIN TrasladosDetalle ON TrasladosDetalle.NumeroDoc = Traslados.NumeroDoc
LEFT JOIN Catalogo ON Catalogo.CodigoItem = TrasladosDetalle.CodigoItem', 'SQLITE/PG'),

('TrasladoDB', 'Traslados entre bodegas (REPTRASLADO)',
'SELECT TrasBodega.NumeroDoc, TrasBodega.Fecha, TrasBodega.Usuario, TrasBodega.Estado, TrasBodega.Observaciones,
 TrasBodega.BodegaOrigen, Origen.Descripcion AS NombreOrigen, TrasBodega.BodegaDestino,
 Destino.Descripcion AS NombreDestino, TrasBodegaDetalle.IdxId, TrasBodegaDetalle.CodigoItem, Catalogo.Descripcion,
 Catalogo.Unidad, TrasBodegaDetalle.Cantidad, TrasBodegaDetalle.Valor,
 TrasBodegaDetalle.Cantidad * TrasBodegaDetalle.Valor AS ValorTotal
FROM TrasBodega
INNER JOIN TrasBodegaDetalle ON TrasBodegaDetalle.NumeroDoc = TrasBodega.NumeroDoc
LEFT JOIN Catalogo ON Catalogo.CodigoItem = TrasBodegaDetalle.CodigoItem
LEFT JOIN Bodegas Origen ON Origen.CodigoBodega = TrasBodega.BodegaOrigen
LEFT JOIN Bodegas Destino ON Destino.CodigoBodega = TrasBodega.BodegaDestino', 'SQLITE/PG'),

('AutAjuste', 'Ajustes por autorizar (arbol)',
'SELECT Ajustes.Usuario, Ajustes.Numero, Ajustes.FechaProceso,
 (SELECT SUM(L.Cantidad * L.Valor) FROM AjustesDetalle L WHERE L.Numero = Ajustes.Numero) AS Valort,
 AjustesDetalle.Referencia, Catalogo.Descripcion, AjustesDetalle.Cantidad
FROM Ajustes
INNER JOIN AjustesDetalle ON AjustesDetalle.Numero = Ajustes.Numero
LEFT JOIN Catalogo ON Catalogo.CodigoItem = AjustesDetalle.Referencia
WHERE Ajustes.Estado = ''IN''
ORDER BY Ajustes.Usuario, Ajustes.Numero, AjustesDetalle.IdxId', 'SQLITE/PG'),

('AutCompra', 'Ordenes de compra por autorizar (arbol)',
'SELECT Compras.Usuario AS UsuAut, Compras.Proveedor, Proveedores_T.Razonsocial, Compras.NumeroDoc,
 Compras.FechaColocado,
 (SELECT SUM(L.CantidadPedida * L.Valor * (1 - COALESCE(L.Descuentos, 0) / 100.0)
             * (1 + COALESCE(I.Porcentaje, 0) / 100.0))
  FROM ComprasDetalle L LEFT JOIN Iva I ON I.CodigoIva = L.CodigoIva
  WHERE L.NumeroDoc = Compras.NumeroDoc) AS Valort,
 ComprasDetalle.CodigoItem, Catalogo.Descripcion AS Catdes, ComprasDetalle.CantidadPedida
FROM Compras
INNER JOIN ComprasDetalle ON ComprasDetalle.NumeroDoc = Compras.NumeroDoc
LEFT JOIN Proveedores_T ON Proveedores_T.Nit = Compras.Proveedor
LEFT JOIN Catalogo ON Catalogo.CodigoItem = ComprasDetalle.CodigoItem
WHERE Compras.Estado = ''IN'' AND COALESCE(Compras.Autorizado, 0) = 0
ORDER BY Compras.Usuario, Compras.Proveedor, Compras.NumeroDoc, ComprasDetalle.IdxId', 'SQLITE/PG'),

('Rq', 'Impresion de requisiciones (IMPREQ)',
'SELECT Requisiciones.NumeroDoc, Requisiciones.FechaProceso, Requisiciones.Usuario, Requisiciones.Estado,
 Requisiciones.Prioridad, Requisiciones.Nacional, Requisiciones.Destino, Destinos_T.Descripcion AS NombreDestino,
 Requisiciones.TipoDocumento, Requisiciones.DocumentoDos, Requisiciones.Observaciones, Requisiciones.Autorizo,
 Requisiciones.FechaAutorizo, RequisicionesDetalle.IdxId, RequisicionesDetalle.CodigoItem, Catalogo.Descripcion,
 Catalogo.Unidad, RequisicionesDetalle.Cantidad, RequisicionesDetalle.Existencia, RequisicionesDetalle.Disponibles,
 RequisicionesDetalle.Observaciones AS ObservacionesLinea, RequisicionesDetalle.Estado AS EstadoLinea
FROM Requisiciones
INNER JOIN RequisicionesDetalle ON RequisicionesDetalle.NumeroDoc = Requisiciones.NumeroDoc
LEFT JOIN Catalogo ON Catalogo.CodigoItem = RequisicionesDetalle.CodigoItem
LEFT JOIN Destinos_T ON Destinos_T.CodigoDestino = Requisiciones.Destino', 'SQLITE/PG'),

('Compras', 'Impresion de ordenes de compra (IMP_ORDENCOMPRA)',
'SELECT Compras.NumeroDoc, Compras.Proveedor, Proveedores_T.Razonsocial, Proveedores_T.Direccion,
 Proveedores_T.Telefono1, Proveedores_T.Contacto, Compras.Destino, Compras.FechaColocado, Compras.FechaRequerida,
 Compras.FormaPago, Compras.Cotizacion, Compras.Observaciones, Compras.ValorFleteProveedor,
 Compras.ValorFleteTerceros, Compras.Otros, Compras.Trm, Compras.Usuario, Compras.Autorizo, Compras.FechaAutorizo,
 ComprasDetalle.IdxId, ComprasDetalle.CodigoItem, Catalogo.Descripcion AS Catdes, Catalogo.Unidad,
 Existencias.Ubicacion, ComprasDetalle.Bodega, ComprasDetalle.Requisicion, ComprasDetalle.CantidadPedida,
 ComprasDetalle.CantidadRecibida, ComprasDetalle.Valor, ComprasDetalle.ValorSegundaMoneda,
 ComprasDetalle.Descuentos, ComprasDetalle.CodigoIva, Iva.Porcentaje AS PorcentajeIva,
 ComprasDetalle.CantidadPedida * ComprasDetalle.Valor * (1 - COALESCE(ComprasDetalle.Descuentos, 0) / 100.0)
   AS ValorTotal,
 ComprasDetalle.CantidadPedida * ComprasDetalle.ValorSegundaMoneda
   * (1 - COALESCE(ComprasDetalle.Descuentos, 0) / 100.0) AS ValorTotalSegunda
FROM Compras
INNER JOIN ComprasDetalle ON ComprasDetalle.NumeroDoc = Compras.NumeroDoc
LEFT JOIN Proveedores_T ON Proveedores_T.Nit = Compras.Proveedor
LEFT JOIN Catalogo ON Catalogo.CodigoItem = ComprasDetalle.CodigoItem
LEFT JOIN Existencias ON Existencias.CodigoItem = ComprasDetalle.CodigoItem AND Existencias.Bodega = ''01''
LEFT JOIN Iva ON Iva.CodigoIva = ComprasDetalle.CodigoIva', 'SQLITE/PG'),

('Recepcion', 'Impresion de recepciones (IMP_ORDENCOMPRA)',
'SELECT Requisiciones.Usuario, RecepcionesDetalle.NumeroDoc, RecepcionesDetalle.Factura, Recepciones.FechaLlegada,
 Recepciones.Estado, Compras.Proveedor, Proveedores_T.Razonsocial, RecepcionesDetalle.IdxId,
 RecepcionesDetalle.CodigoItem, Catalogo.Descripcion AS Catdes, Catalogo.Unidad, RecepcionesDetalle.Bodega,
 RecepcionesDetalle.Requisicion, RecepcionesDetalle.CantidadPedida, RecepcionesDetalle.CantidadRecibida,
 RecepcionesDetalle.Valor, RecepcionesDetalle.Descuentos, RecepcionesDetalle.CodigoIva
FROM RecepcionesDetalle
INNER JOIN Recepciones ON Recepciones.NumeroDoc = RecepcionesDetalle.NumeroDoc
 AND Recepciones.Factura = RecepcionesDetalle.Factura
LEFT JOIN Compras ON Compras.NumeroDoc = RecepcionesDetalle.NumeroDoc
LEFT JOIN Proveedores_T ON Proveedores_T.Nit = Compras.Proveedor
LEFT JOIN Requisiciones ON Requisiciones.NumeroDoc = RecepcionesDetalle.Requisicion
LEFT JOIN Catalogo ON Catalogo.CodigoItem = RecepcionesDetalle.CodigoItem', 'SQLITE/PG'),

('ComCot', 'Seguimiento compras contra cotizaciones (IMP_COMCOT)',
'SELECT Compras.NumeroDoc, Compras.FechaColocado, Compras.Proveedor, Proveedores_T.Razonsocial,
 ComprasDetalle.IdxId, ComprasDetalle.CodigoItem, Catalogo.Descripcion, ComprasDetalle.CantidadPedida,
 ComprasDetalle.Valor, ComprasDetalle.Requisicion, Requisiciones.FechaProceso AS FechaRequisicion,
 Requisiciones.Destino, Requisiciones.Usuario AS Solicitante, Cotizaciones.NoCotizacion, Cotizaciones.Fecha AS FechaCotizacion,
 Cotizaciones.ValorCotizado, Cotizaciones.Moneda
FROM Compras
INNER JOIN ComprasDetalle ON ComprasDetalle.NumeroDoc = Compras.NumeroDoc
LEFT JOIN Proveedores_T ON Proveedores_T.Nit = Compras.Proveedor
LEFT JOIN Catalogo ON Catalogo.CodigoItem = ComprasDetalle.CodigoItem
LEFT JOIN Requisiciones ON Requisiciones.NumeroDoc = ComprasDetalle.Requisicion
LEFT JOIN Cotizaciones ON Cotizaciones.CodigoItem = ComprasDetalle.CodigoItem
 AND Cotizaciones.Nit = Compras.Proveedor AND Cotizaciones.NoCotizacion = Compras.Cotizacion', 'SQLITE/PG'),

('QITEM', 'Items por requisicion, compra y recepcion (IMP_ITEM)',
'SELECT Catalogo.CodigoItem, Catalogo.Descripcion, Catalogo.GrupoInventarioM, Catalogo.GrupoInventarioS,
 Catalogo.GrupoInventarioD, Requisiciones.NumeroDoc AS Requisicion, Requisiciones.FechaProceso,
 Requisiciones.Destino, Requisiciones.Usuario, RequisicionesDetalle.Cantidad AS CantidadRequerida,
 RequisicionesDetalle.Estado AS EstadoLinea, Compras.NumeroDoc AS Compra, Compras.FechaColocado,
 ComprasDetalle.CantidadPedida, Recepciones.NumeroDoc AS Recepcion, Recepciones.Factura, Recepciones.FechaLlegada,
 RecepcionesDetalle.CantidadRecibida
FROM Requisiciones
INNER JOIN RequisicionesDetalle ON RequisicionesDetalle.NumeroDoc = Requisiciones.NumeroDoc
INNER JOIN Catalogo ON Catalogo.CodigoItem = RequisicionesDetalle.CodigoItem
LEFT JOIN ComprasDetalle ON ComprasDetalle.Requisicion = RequisicionesDetalle.NumeroDoc
 AND ComprasDetalle.CodigoItem = RequisicionesDetalle.CodigoItem
LEFT JOIN Compras ON Compras.NumeroDoc = ComprasDetalle.NumeroDoc
LEFT JOIN RecepcionesDetalle ON RecepcionesDetalle.NumeroDoc = ComprasDetalle.NumeroDoc
 AND RecepcionesDetalle.CodigoItem = ComprasDetalle.CodigoItem
LEFT JOIN Recepciones ON Recepciones.NumeroDoc = RecepcionesDetalle.NumeroDoc
 AND Recepciones.Factura = RecepcionesDetalle.Factura', 'SQLITE/PG'),

('OS', 'Impresion de ordenes de servicio (IMPOT)',
'SELECT OT.NumeroDoc, OT.Proveedor, Proveedores_T.Razonsocial, Proveedores_T.Direccion, Proveedores_T.Telefono1,
 OT.FechaProceso, OT.Valor, OT.Trm, OT.Base, OT.Interventor, OT.CentroCosto, OT.Concepto, OT.Tipoot, OT.Referencia,
 OT.Descripcion, OT.DocumentoDos, OT.norq, RqOs.Destino, RqOs.Solicitante, RqOs.Descripcion AS DescripcionRQOS,
 OT.FechaCierre, OT.Estado, OT.Usuario, OT.Autorizo, OT.FechaAutorizo
FROM OT
LEFT JOIN Proveedores_T ON Proveedores_T.Nit = OT.Proveedor
LEFT JOIN RqOs ON RqOs.NumeroDoc = OT.norq', 'SQLITE/PG'),

('Cotos', 'Ordenes de servicio contra cotizaciones (IMP_COTOS)',
'SELECT OT.NumeroDoc, OT.FechaProceso, OT.Proveedor, Proveedores_T.Razonsocial, OT.Valor, OT.Referencia,
 OT.Estado, RqOs.NumeroDoc AS NumeroRQOS, RqOs.Fecha AS FechaRQOS, RqOs.Destino, RqOs.Descripcion AS DescripcionRQOS,
 RQCotizacionesOS.Proveedor AS ProveedorCotizado, Cotizado.Razonsocial AS RazonsocialCotizado,
 RQCotizacionesOS.NoCotizacion, RQCotizacionesOS.Escogida
FROM OT
LEFT JOIN Proveedores_T ON Proveedores_T.Nit = OT.Proveedor
LEFT JOIN RqOs ON RqOs.NumeroDoc = OT.norq
LEFT JOIN RQCotizacionesOS ON RQCotizacionesOS.NumeroRQOS = RqOs.NumeroDoc
LEFT JOIN Proveedores_T Cotizado ON Cotizado.Nit = RQCotizacionesOS.Proveedor', 'SQLITE/PG');
