#pragma once
// The program-wide state: what every window reads, set at start-up and at
// login, living as long as the process.

#include <QString>
#include <memory>

#include "platform/Db.h"

namespace korva {

inline std::unique_ptr<Db> Cn;           // the one database connection
inline QString Login;                    // the system user's name, the login after sign-in
inline int NivelUsuario = 1;             // 0..255
inline qint32 MontoMaximoSalidas = 0;    // limit for issue vouchers and service orders
inline qint32 MontoMaximoCompras = 0;    // limit for purchase orders and adjustments
inline QString Perfil;                   // profile code: the key of the permission table
inline QString RutaReporte;              // report folder, ending in "/"
inline QString DatabaseM;                // maintenance database of the machine hours
inline QString RutaReporteM;             // folder of "Disponibilidad.rpt"
inline QString TransaccionVale;          // "VS", "DV" or "TS": how the voucher window opens
inline QString TransaccionEntrega;       // voucher type handed to the delivery window
inline qint32 ModoOT = 0;                // service-order window: 1 create, 2 close, 3 reject
inline bool DesdeColocaciones = false;   // the placement window pre-filled the quotation window
inline QString RutaBaseLocal;            // never assigned; stays empty

// The connection, or an error the caller shows: no window works on a closed
// connection.
Db& Conexion();

// Back to the state before login (tests start from here).
void ReiniciaEstado();

}  // namespace korva
