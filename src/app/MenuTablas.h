#pragma once
// What the main window is made of, as data: the menu tree, the three
// toolbars, the two permission passes of the login and the unload list.
// Menu.cpp builds the window from these tables and acts on them.

#include <span>

namespace korva::menu {

// What choosing an entry does.
enum class Accion {
    Menu,  // a top menu or submenu: opens its list
    Separador,
    Ventana,      // opens the window named in `ventana`
    Impresora,    // "Establecer Impresora"
    Salida,       // ends the program
    Presupuesto,  // prints the filter budget report straight away
    Nada,         // an item with nothing behind it
};

// A value written before the window opens, on every click.
enum class Preset { Ninguno, ValeVS, ValeTS, ValeDV, ModoOT1 };

// How an error raised while a window opens is handled: shown with its own
// description (every item), or passed over without a word ("Catálogo").
enum class Errores { Muestra, Calla };

struct EntradaMenu {
    int nivel;  // 0 top menu, 1 its entries, 2 entries of a submenu
    Accion accion;
    const char* nombre;  // item name (objectName); null for a separator
    const char* texto;   // caption, UTF-8, "&" marks the access key
    const char* ventana = nullptr;
    bool modal = false;
    Preset preset = Preset::Ninguno;
    Errores errores = Errores::Muestra;
    bool oculto = false;
};

struct BotonBarra {
    int barra;          // 1, 2 or 3: Toolbar1..Toolbar3
    const char* texto;  // caption, blanks included
    const char* clave;  // the key (objectName)
    const char* ventana;
    Preset preset = Preset::Ninguno;
    const char* letras = "";  // the picture's initials
};

// Menu pass: the item and its program key.
struct PaseMenu {
    const char* item;
    const char* clave;
};

// Toolbar pass: the button, the menu item set to the same answer (null: the
// check is made on the button) and the program key.
struct PaseBarra {
    const char* boton;
    const char* item;
    const char* clave;
};

std::span<const EntradaMenu> Arbol();
std::span<const BotonBarra> Botones();
std::span<const PaseMenu> PasesMenu();
std::span<const PaseBarra> PasesBarra();
// The windows the main window closes when it unloads, in order.
std::span<const char* const> ListaDescarga();
// Captions of the bands that hold Toolbar1..Toolbar3.
const char* NombreBanda(int barra);

}  // namespace korva::menu
