#include "app/Main.h"

#include "app/Menu.h"
#include "compartidas/Registro.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "platform/SistemaOperativo.h"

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
