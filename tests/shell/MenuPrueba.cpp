// The stand-in windows' meta-object lives here.
#include "MenuPrueba.h"
