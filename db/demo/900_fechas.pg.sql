-- Moves the demo company's dates so that its day 2025-01-31 becomes the day it is loaded:
-- the posted documents then lie in the last weeks and the open ones today.
DO $$
DECLARE
    dias integer := CURRENT_DATE - DATE '2025-01-31';
    c record;
BEGIN
    FOR c IN SELECT * FROM (VALUES
            ('bodegas', 'horausuario'),
            ('grupom', 'horausuario'),
            ('grupod', 'horausuario'),
            ('centrocosto_t', 'horausuario'),
            ('tipoactividad', 'fechausuario'),
            ('catalogo', 'fechacreacion'),
            ('catalogo', 'horausuario'),
            ('proveedores_t', 'horausuario'),
            ('usuarios_t', 'horausuario'),
            ('ajustes', 'fecha'),
            ('ajustes', 'fechaproceso'),
            ('ajustes', 'fechaautoriza'),
            ('ajustes', 'fechaautorizo'),
            ('cotizaciones', 'fecha'),
            ('cotizaciones', 'fechalimite'),
            ('requisiciones', 'fechaproceso'),
            ('requisiciones', 'horausuario'),
            ('requisiciones', 'fechaautorizo'),
            ('requisiciones', 'fechacotizada'),
            ('requisicionesdetalle', 'autorizocomprafecha'),
            ('rqcotizaciones', 'horausuario'),
            ('reqcotizadas', 'fechausuario'),
            ('compras', 'fechacolocado'),
            ('compras', 'fechaproceso'),
            ('compras', 'fecharequerida'),
            ('compras', 'fechacotizacion'),
            ('compras', 'horausuario'),
            ('compras', 'fechaautorizo'),
            ('compras', 'fechallegada'),
            ('recepciones', 'fechallegada'),
            ('recepciones', 'horausuario'),
            ('recepciones', 'fechaautorizo'),
            ('compraspordemanda', 'fechacontrato'),
            ('compraspordemanda', 'fechainiciacion'),
            ('compraspordemanda', 'fechafinalizacion'),
            ('compraspordemanda', 'fechausuario'),
            ('compraspordemanda', 'fechaautoriza'),
            ('traslados', 'fecha'),
            ('traslados', 'fechausuario'),
            ('traslados', 'fechaautorizo'),
            ('trasbodega', 'fecha'),
            ('trasbodega', 'fechausuario'),
            ('movimientoencabezado', 'fechaproceso'),
            ('movimientoencabezado', 'horausuario'),
            ('movimientoencabezado', 'fechaautorizo'),
            ('movimientoencabezado', 'fechaentrega'),
            ('movimientoencabezado', 'horaentrega'),
            ('rqos', 'fecha'),
            ('rqos', 'horaautorizo'),
            ('cotizacionesos', 'fecha'),
            ('cotizacionesos', 'fechalimite'),
            ('trm', 'fecha'),
            ('nombreinformes', 'horausuario')) AS v(tabla, columna) LOOP
        EXECUTE format('UPDATE %I SET %I = %I + $1 * INTERVAL ''1 day''', c.tabla, c.columna, c.columna) USING dias;
    END LOOP;
END $$;
