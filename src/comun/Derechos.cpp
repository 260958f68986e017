#include "comun/Derechos.h"

#include "comun/Estado.h"

namespace korva {

bool TieneDerecho(const QString& programa, bool total) {
    try {
        Consulta rs = Conexion().consulta(
            QStringLiteral(
                "SELECT Acceso, Total FROM Acceso WHERE Usuario = ? AND Programa = ? ORDER BY IdxId"),
            {Perfil, programa});
        if (!rs.next()) return false;
        return rs.flag(total ? QStringLiteral("Total") : QStringLiteral("Acceso"));
    } catch (const DbError&) {
        return false;
    }
}

}  // namespace korva
