#include "shell/Main.h"

#include "platform/SistemaOperativo.h"
#include "shell/Estado.h"
#include "shell/Menu.h"
#include "shell/Ventanas.h"

namespace korva {

void Main() {
    // Set before the menu is fetched, because the menu's load step copies Login into the user
    // field.
    Login = NombreUsuarioSistema();
    NivelUsuario = 1;
    Menu* m = Ventanas::instancia<Menu>();
    m->Carga();
    m->show();
}

}  // namespace korva
