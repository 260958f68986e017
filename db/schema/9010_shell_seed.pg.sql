-- Default parameters row of a new database: open period = the current month.
INSERT INTO Parametros (NombreCompañia, FechaInicialProceso, FechaFinalProceso)
VALUES ('EMPRESA',
        CAST(date_trunc('month', LOCALTIMESTAMP(0)) AS timestamp(0)),
        CAST(date_trunc('month', LOCALTIMESTAMP(0)) + interval '1 month' - interval '1 second' AS timestamp(0)));
