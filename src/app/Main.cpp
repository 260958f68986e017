/*
 * Sets up shared services and typeable dates, takes the system user's name as the login, then
 * loads and shows the main window.
 */
#include "app/Main.h"

#include "app/Menu.h"
#include "compartidas/Registro.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "platform/FechasTecleables.h"
#include "platform/SistemaOperativo.h"

namespace korva {

bool Main() {
    InstalaServiciosCompartidos();
    InstalaFechasTecleables();
    Login = NombreUsuarioSistema();
    NivelUsuario = 1;
    Menu* m = Ventanas::instancia<Menu>();
    // A failed load unloads every window made so far before reporting false.
    if (!m->Carga()) {
        Ventanas::descargaTodas();
        return false;
    }
    m->show();
    return true;
}

}  // namespace korva
