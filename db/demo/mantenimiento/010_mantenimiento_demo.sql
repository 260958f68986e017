-- Maintenance system's demo database: the machines of Industrias Metalmecánicas del Valle and of its
-- sister company, with the records "Reporte de Disponibilidad" and "Reporte Consumo Por Horometros" read.
-- Made by `korva --crear-demo` (scripts/run) at the file [DATABASEM] names, when no file is there, on
-- the tables of a new maintenance file and in the same transaction.
-- Dates are counted from the day of loading, the temporary table DemoHoy (Dia, 'yyyy-MM-dd') the
-- program puts before this file: "today" of the demo company as well. A reading dated a day holds the
-- hours of the working day before it (06:00 to 06:00), as the maintenance system records them.

INSERT INTO "Compañias" (Descripcion) VALUES
    ('IMV'),
    ('TRANSVALLE');

INSERT INTO ClasesEquipo (CodigoClase, Descripcion) VALUES
    ('MONT', 'MONTACARGAS'),
    ('COMP', 'COMPRESORES'),
    ('TORN', 'TORNOS Y FRESADORAS');

-- The codes the demo company's destinations give (MQ001 MC-01, MQ002 CP-01, MQ003 TR-01). "U": in use;
-- the lathe is out of use and in no report.
INSERT INTO Maquinas (CoidigoMaquina, Descripcion, CodigoClase, Estado, "Compañia") VALUES
    ('MC-01', 'MONTACARGAS TOYOTA 2.5 TON', 'MONT', 'U', 'IMV'),
    ('MC-02', 'MONTACARGAS ELECTRICO 1.8 TON', 'MONT', 'U', 'TRANSVALLE'),
    ('CP-01', 'COMPRESOR DE TORNILLO 50 HP', 'COMP', 'U', 'IMV'),
    ('TR-01', 'TORNO CNC HAAS', 'TORN', 'R', 'IMV');

-- One reading a day for the last 62 days: the forklift MC-01 runs 8 hours of its 10 programmed, MC-02
-- 6 of 8 but for its workshop stay (2 hours before it entered, none inside, 3 after it left), the
-- compressor 20 of 22 but for the 8 hours before it entered the workshop yesterday.
INSERT INTO Horometros (CodigoMaquina, Fecha, LecturaAnterior, LecturaActual, HorasProgramadas)
WITH RECURSIVE Dias(n) AS (
    SELECT -61 UNION ALL SELECT n + 1 FROM Dias WHERE n < 0
), Horas(Maquina, n, Inicial, Horas, Programadas) AS (
    SELECT 'MC-01', n, 4210, 8, 10 FROM Dias
    UNION ALL
    SELECT 'MC-02', n, 1875.5, CASE n WHEN -8 THEN 2 WHEN -7 THEN 0 WHEN -6 THEN 3 ELSE 6 END, 8 FROM Dias
    UNION ALL
    SELECT 'CP-01', n, 12040, CASE n WHEN 0 THEN 8 ELSE 20 END, 22 FROM Dias
)
SELECT Maquina, datetime((SELECT Dia FROM DemoHoy), n || ' days'),
       Inicial + SUM(Horas) OVER w - Horas, Inicial + SUM(Horas) OVER w, Programadas
FROM Horas
WINDOW w AS (PARTITION BY Maquina ORDER BY n);

-- Hours worked that the hour meter did not count: one long before, the others in the last weeks.
INSERT INTO HorasAdicionales (CodigoMaquina, Fecha, HorasTrabajadas) VALUES
    ('MC-01', datetime((SELECT Dia FROM DemoHoy), '-45 days'), 2),
    ('MC-01', datetime((SELECT Dia FROM DemoHoy), '-13 days'), 3),
    ('MC-01', datetime((SELECT Dia FROM DemoHoy), '-6 days'), 2.5),
    ('CP-01', datetime((SELECT Dia FROM DemoHoy), '-3 days'), 4);

-- Workshop stays: MC-02 from nine days ago at 08:00 to seven days ago at 16:00, its hour meter run
-- 1.5 hours in the workshop's tests; the compressor since yesterday at 14:00, still inside.
INSERT INTO EntradaTaller (CodigoMaquina, FechaEntrada, FechaSalida) VALUES
    ('MC-02', datetime((SELECT Dia FROM DemoHoy), '-9 days', '+8 hours'),
              datetime((SELECT Dia FROM DemoHoy), '-7 days', '+16 hours')),
    ('CP-01', datetime((SELECT Dia FROM DemoHoy), '-1 days', '+14 hours'), NULL);

INSERT INTO HorasHtroTaller (CodigoMaquina, Fecha, Horas) VALUES
    ('MC-02', datetime((SELECT Dia FROM DemoHoy), '-8 days'), 1.5);

-- Minor jobs, sheet by sheet: a morning job and one over the lunch break, one inside MC-02's stay,
-- one past midnight, one over the evening break. Of the times only the time of day counts.
INSERT INTO TrabajosMenoresE (NumeroPlanilla, Fecha) VALUES
    (1, datetime((SELECT Dia FROM DemoHoy), '-12 days')),
    (2, datetime((SELECT Dia FROM DemoHoy), '-8 days')),
    (3, datetime((SELECT Dia FROM DemoHoy), '-4 days')),
    (4, datetime((SELECT Dia FROM DemoHoy), '-2 days'));

INSERT INTO TrabajosMenoresD (NumeroPlanilla, CodigoMaquina, HoraInicio, HoraFin) VALUES
    (1, 'MC-01', '1899-12-30 07:30:00', '1899-12-30 09:00:00'),
    (1, 'CP-01', '1899-12-30 12:00:00', '1899-12-30 14:00:00'),
    (2, 'MC-02', '1899-12-30 09:00:00', '1899-12-30 10:30:00'),
    (3, 'MC-01', '1899-12-30 22:00:00', '1899-12-30 01:00:00'),
    (4, 'MC-02', '1899-12-30 18:30:00', '1899-12-30 19:30:00');

-- The calendar of deductible hours, a quarter either side of the day of loading: the lunch break
-- (12:00 to 13:00) and the evening break (18:00 to 19:00) of every day.
INSERT INTO HorasDeducibles (Fecha, PHoraInicial, PHoraFinal, SHoraInicial, SHoraFinal)
WITH RECURSIVE Dias(n) AS (
    SELECT -92 UNION ALL SELECT n + 1 FROM Dias WHERE n < 92
), Fechas(Dia) AS (
    SELECT datetime((SELECT Dia FROM DemoHoy), n || ' days') FROM Dias
)
SELECT Dia, datetime(Dia, '+12 hours'), datetime(Dia, '+13 hours'), datetime(Dia, '+18 hours'),
       datetime(Dia, '+19 hours')
FROM Fechas;

-- The maintenance system's work table of the workshop hours and its saved query, the hours of each
-- machine's stays. The availability run makes both anew as temporary objects of its own connection,
-- which stand in their place there: nothing of a run is written into this file.
CREATE TABLE HORASTALLER (
    CodigoMaquina   TEXT COLLATE NOCASE,
    FechaEntrada    TEXT,
    FechaSalida     TEXT,
    TotalHoras      REAL,
    HorasDeducibles REAL
);

CREATE VIEW R_HorasTaller AS
SELECT CodigoMaquina, SUM(TotalHoras) AS TotalHoras, SUM(HorasDeducibles) AS HorasDeducibles
FROM HORASTALLER
GROUP BY CodigoMaquina;
