-- Default parameters row of a new database: open period = the current month.
INSERT INTO Parametros (NombreCompañia, FechaInicialProceso, FechaFinalProceso)
VALUES ('EMPRESA',
        datetime('now', 'localtime', 'start of month'),
        datetime('now', 'localtime', 'start of month', '+1 month', '-1 second'));
