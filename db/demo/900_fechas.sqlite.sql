-- Moves the demo company's dates so that its day 2025-01-31 becomes the day it is loaded:
-- the posted documents then lie in the last weeks and the open ones today.
-- (SQLite: dates are text 'yyyy-MM-dd HH:mm:ss'.)

CREATE TEMP TABLE DemoDesplazamiento AS
SELECT printf('%+d days', CAST(julianday(date('now', 'localtime')) - julianday('2025-01-31') AS INTEGER)) AS Dias;

UPDATE Bodegas SET
    HoraUsuario = datetime(HoraUsuario, (SELECT Dias FROM DemoDesplazamiento));

UPDATE GrupoM SET
    HoraUsuario = datetime(HoraUsuario, (SELECT Dias FROM DemoDesplazamiento));

UPDATE GrupoD SET
    HoraUsuario = datetime(HoraUsuario, (SELECT Dias FROM DemoDesplazamiento));

UPDATE CentroCosto_T SET
    HoraUsuario = datetime(HoraUsuario, (SELECT Dias FROM DemoDesplazamiento));

UPDATE TipoActividad SET
    FechaUsuario = datetime(FechaUsuario, (SELECT Dias FROM DemoDesplazamiento));

UPDATE Catalogo SET
    FechaCreacion = datetime(FechaCreacion, (SELECT Dias FROM DemoDesplazamiento)),
    HoraUsuario = datetime(HoraUsuario, (SELECT Dias FROM DemoDesplazamiento));

UPDATE Proveedores_T SET
    HoraUsuario = datetime(HoraUsuario, (SELECT Dias FROM DemoDesplazamiento));

UPDATE Usuarios_T SET
    HoraUsuario = datetime(HoraUsuario, (SELECT Dias FROM DemoDesplazamiento));

UPDATE Ajustes SET
    Fecha = datetime(Fecha, (SELECT Dias FROM DemoDesplazamiento)),
    FechaProceso = datetime(FechaProceso, (SELECT Dias FROM DemoDesplazamiento)),
    FechaAutoriza = datetime(FechaAutoriza, (SELECT Dias FROM DemoDesplazamiento)),
    FechaAutorizo = datetime(FechaAutorizo, (SELECT Dias FROM DemoDesplazamiento));

UPDATE Cotizaciones SET
    Fecha = datetime(Fecha, (SELECT Dias FROM DemoDesplazamiento)),
    FechaLimite = datetime(FechaLimite, (SELECT Dias FROM DemoDesplazamiento));

UPDATE Requisiciones SET
    FechaProceso = datetime(FechaProceso, (SELECT Dias FROM DemoDesplazamiento)),
    HoraUsuario = datetime(HoraUsuario, (SELECT Dias FROM DemoDesplazamiento)),
    FechaAutorizo = datetime(FechaAutorizo, (SELECT Dias FROM DemoDesplazamiento)),
    FechaCotizada = datetime(FechaCotizada, (SELECT Dias FROM DemoDesplazamiento));

UPDATE RequisicionesDetalle SET
    AutorizoCompraFecha = datetime(AutorizoCompraFecha, (SELECT Dias FROM DemoDesplazamiento));

UPDATE RQCotizaciones SET
    HoraUsuario = datetime(HoraUsuario, (SELECT Dias FROM DemoDesplazamiento));

UPDATE ReqCotizadas SET
    FechaUsuario = datetime(FechaUsuario, (SELECT Dias FROM DemoDesplazamiento));

UPDATE Compras SET
    FechaColocado = datetime(FechaColocado, (SELECT Dias FROM DemoDesplazamiento)),
    FechaProceso = datetime(FechaProceso, (SELECT Dias FROM DemoDesplazamiento)),
    FechaRequerida = datetime(FechaRequerida, (SELECT Dias FROM DemoDesplazamiento)),
    FechaCotizacion = datetime(FechaCotizacion, (SELECT Dias FROM DemoDesplazamiento)),
    HoraUsuario = datetime(HoraUsuario, (SELECT Dias FROM DemoDesplazamiento)),
    FechaAutorizo = datetime(FechaAutorizo, (SELECT Dias FROM DemoDesplazamiento)),
    FechaLlegada = datetime(FechaLlegada, (SELECT Dias FROM DemoDesplazamiento));

UPDATE Recepciones SET
    FechaLlegada = datetime(FechaLlegada, (SELECT Dias FROM DemoDesplazamiento)),
    HoraUsuario = datetime(HoraUsuario, (SELECT Dias FROM DemoDesplazamiento)),
    FechaAutorizo = datetime(FechaAutorizo, (SELECT Dias FROM DemoDesplazamiento));

UPDATE ComprasPorDemanda SET
    Fechacontrato = datetime(Fechacontrato, (SELECT Dias FROM DemoDesplazamiento)),
    Fechainiciacion = datetime(Fechainiciacion, (SELECT Dias FROM DemoDesplazamiento)),
    Fechafinalizacion = datetime(Fechafinalizacion, (SELECT Dias FROM DemoDesplazamiento)),
    FechaUsuario = datetime(FechaUsuario, (SELECT Dias FROM DemoDesplazamiento)),
    FechaAutoriza = datetime(FechaAutoriza, (SELECT Dias FROM DemoDesplazamiento));

UPDATE Traslados SET
    Fecha = datetime(Fecha, (SELECT Dias FROM DemoDesplazamiento)),
    FechaUsuario = datetime(FechaUsuario, (SELECT Dias FROM DemoDesplazamiento)),
    FechaAutorizo = datetime(FechaAutorizo, (SELECT Dias FROM DemoDesplazamiento));

UPDATE TrasBodega SET
    Fecha = datetime(Fecha, (SELECT Dias FROM DemoDesplazamiento)),
    FechaUsuario = datetime(FechaUsuario, (SELECT Dias FROM DemoDesplazamiento));

UPDATE MovimientoEncabezado SET
    FechaProceso = datetime(FechaProceso, (SELECT Dias FROM DemoDesplazamiento)),
    HoraUsuario = datetime(HoraUsuario, (SELECT Dias FROM DemoDesplazamiento)),
    FechaAutorizo = datetime(FechaAutorizo, (SELECT Dias FROM DemoDesplazamiento)),
    FechaEntrega = datetime(FechaEntrega, (SELECT Dias FROM DemoDesplazamiento)),
    HoraEntrega = datetime(HoraEntrega, (SELECT Dias FROM DemoDesplazamiento));

UPDATE RqOs SET
    Fecha = datetime(Fecha, (SELECT Dias FROM DemoDesplazamiento)),
    HoraAutorizo = datetime(HoraAutorizo, (SELECT Dias FROM DemoDesplazamiento));

UPDATE CotizacionesOS SET
    Fecha = datetime(Fecha, (SELECT Dias FROM DemoDesplazamiento)),
    FechaLimite = datetime(FechaLimite, (SELECT Dias FROM DemoDesplazamiento));

UPDATE Trm SET
    Fecha = datetime(Fecha, (SELECT Dias FROM DemoDesplazamiento));

UPDATE NombreInformes SET
    HoraUsuario = datetime(HoraUsuario, (SELECT Dias FROM DemoDesplazamiento));

DROP TABLE DemoDesplazamiento;
