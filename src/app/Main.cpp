#include "app/Main.h"

#include "compartidas/Registro.h"

#include "platform/SistemaOperativo.h"
#include "comun/Estado.h"
#include "app/Menu.h"
#include "comun/Ventanas.h"

namespace korva {

void Main() {
    InstalaServiciosCompartidos();
    Login = NombreUsuarioSistema();
    NivelUsuario = 1;
    Menu* m = Ventanas::instancia<Menu>();
    m->Carga();
    m->show();
}

}  // namespace korva
