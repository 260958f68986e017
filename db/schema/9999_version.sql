-- The schema's version, one row per version the database was brought to
-- (platform/Migraciones). Made last: a database that has this table has its
-- whole schema.
CREATE TABLE VersionEsquema (Version {INT} PRIMARY KEY, Fecha {DATETIME});
