-- Moves the demo company's dates so that its day 2025-01-31 becomes the day it is loaded:
-- the posted documents then lie in the last weeks and the open ones today.

UPDATE Bodegas SET
    HoraUsuario = HoraUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE GrupoM SET
    HoraUsuario = HoraUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE GrupoD SET
    HoraUsuario = HoraUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE CentroCosto_T SET
    HoraUsuario = HoraUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE TipoActividad SET
    FechaUsuario = FechaUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE Catalogo SET
    FechaCreacion = FechaCreacion + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    HoraUsuario = HoraUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE Proveedores_T SET
    HoraUsuario = HoraUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE Usuarios_T SET
    HoraUsuario = HoraUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE Ajustes SET
    Fecha = Fecha + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaProceso = FechaProceso + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaAutoriza = FechaAutoriza + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaAutorizo = FechaAutorizo + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE Cotizaciones SET
    Fecha = Fecha + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaLimite = FechaLimite + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE Requisiciones SET
    FechaProceso = FechaProceso + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    HoraUsuario = HoraUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaAutorizo = FechaAutorizo + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaCotizada = FechaCotizada + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE RequisicionesDetalle SET
    AutorizoCompraFecha = AutorizoCompraFecha + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE RQCotizaciones SET
    HoraUsuario = HoraUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE ReqCotizadas SET
    FechaUsuario = FechaUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE Compras SET
    FechaColocado = FechaColocado + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaProceso = FechaProceso + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaRequerida = FechaRequerida + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaCotizacion = FechaCotizacion + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    HoraUsuario = HoraUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaAutorizo = FechaAutorizo + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaLlegada = FechaLlegada + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE Recepciones SET
    FechaLlegada = FechaLlegada + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    HoraUsuario = HoraUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaAutorizo = FechaAutorizo + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE ComprasPorDemanda SET
    Fechacontrato = Fechacontrato + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    Fechainiciacion = Fechainiciacion + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    Fechafinalizacion = Fechafinalizacion + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaUsuario = FechaUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaAutoriza = FechaAutoriza + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE Traslados SET
    Fecha = Fecha + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaUsuario = FechaUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaAutorizo = FechaAutorizo + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE TrasBodega SET
    Fecha = Fecha + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaUsuario = FechaUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE MovimientoEncabezado SET
    FechaProceso = FechaProceso + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    HoraUsuario = HoraUsuario + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaAutorizo = FechaAutorizo + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaEntrega = FechaEntrega + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    HoraEntrega = HoraEntrega + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE RqOs SET
    Fecha = Fecha + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    HoraAutorizo = HoraAutorizo + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';

UPDATE CotizacionesOS SET
    Fecha = Fecha + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day',
    FechaLimite = FechaLimite + (CURRENT_DATE - DATE '2025-01-31') * INTERVAL '1 day';
