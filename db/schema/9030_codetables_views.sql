-- Read-only names of the destinations and cost centres.

CREATE VIEW Destinos AS
SELECT CodigoDestino, Descripcion, Tipo, Activo, CodigoKORVA, CodigoCentroCosto
FROM Destinos_T;

CREATE VIEW CentroCosto AS
SELECT CentroCosto, Descripcion, CuentaContable, Auxiliar, Activo, Usuario, HoraUsuario
FROM CentroCosto_T;
