-- The demo rows carry their document numbers; the engine's numbering continues after them.

SELECT setval(pg_get_serial_sequence('movimientoencabezado', 'numerodoc'), COALESCE((SELECT MAX(NumeroDoc) FROM MovimientoEncabezado), 0) + 1, false);
SELECT setval(pg_get_serial_sequence('ajustes', 'numero'), COALESCE((SELECT MAX(Numero) FROM Ajustes), 0) + 1, false);
SELECT setval(pg_get_serial_sequence('traslados', 'numerodoc'), COALESCE((SELECT MAX(NumeroDoc) FROM Traslados), 0) + 1, false);
SELECT setval(pg_get_serial_sequence('trasbodega', 'numerodoc'), COALESCE((SELECT MAX(NumeroDoc) FROM TrasBodega), 0) + 1, false);
SELECT setval(pg_get_serial_sequence('requisiciones', 'numerodoc'), COALESCE((SELECT MAX(NumeroDoc) FROM Requisiciones), 0) + 1, false);
SELECT setval(pg_get_serial_sequence('cotizaciones', 'numerodoc'), COALESCE((SELECT MAX(Numerodoc) FROM Cotizaciones), 0) + 1, false);
SELECT setval(pg_get_serial_sequence('reqcotizadas', 'id'), COALESCE((SELECT MAX(Id) FROM ReqCotizadas), 0) + 1, false);
SELECT setval(pg_get_serial_sequence('compras', 'numerodoc'), COALESCE((SELECT MAX(NumeroDoc) FROM Compras), 0) + 1, false);
SELECT setval(pg_get_serial_sequence('compraspordemanda', 'numerodoc'), COALESCE((SELECT MAX(NumeroDoc) FROM ComprasPorDemanda), 0) + 1, false);
SELECT setval(pg_get_serial_sequence('rqcotizaciones', 'id'), COALESCE((SELECT MAX(Id) FROM RQCotizaciones), 0) + 1, false);
SELECT setval(pg_get_serial_sequence('catalogo_tran', 'id'), COALESCE((SELECT MAX(Id) FROM Catalogo_Tran), 0) + 1, false);
SELECT setval(pg_get_serial_sequence('importaciones', 'numerodoc'), COALESCE((SELECT MAX(NumeroDoc) FROM Importaciones), 0) + 1, false);
SELECT setval(pg_get_serial_sequence('pagosencabezado', 'numerodoc'), COALESCE((SELECT MAX(NumeroDoc) FROM PagosEncabezado), 0) + 1, false);
SELECT setval(pg_get_serial_sequence('rqos', 'numerodoc'), COALESCE((SELECT MAX(NumeroDoc) FROM RqOs), 0) + 1, false);
SELECT setval(pg_get_serial_sequence('ot', 'numerodoc'), COALESCE((SELECT MAX(NumeroDoc) FROM OT), 0) + 1, false);
