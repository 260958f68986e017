// The stand-in windows' meta-object is generated from MenuPrueba.h.
#include "MenuPrueba.h"
