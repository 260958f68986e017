#include "comun/Estado.h"

namespace korva {

Db& Conexion() {
    // A lost server connection is no reason to refuse: the action itself
    // opens it again when the server is back.
    if (!Cn || !Cn->utilizable()) throw DbError(QStringLiteral("No hay conexión con la base de datos"));
    return *Cn;
}

void ReiniciaEstado() {
    Login.clear();
    NivelUsuario = 1;
    MontoMaximoSalidas = 0;
    MontoMaximoCompras = 0;
    Perfil.clear();
    RutaReporte.clear();
    DatabaseM.clear();
    RutaReporteM.clear();
    TransaccionVale.clear();
    TransaccionEntrega.clear();
    ModoOT = 0;
    DesdeColocaciones = false;
    RutaBaseLocal.clear();
}

}  // namespace korva
