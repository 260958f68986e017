#pragma once
// Qt's own texts in Spanish: the standard buttons of every message ("Sí",
// "No", "Aceptar", "Cancelar"), the file and the print dialogs.

class QTranslator;

namespace korva {

// Installs Qt's Spanish catalogue (Debian's qt6-translations-l10n) on the
// running application. Answers the installed translator, owned by the
// application (deleting it takes the texts back to English), or nullptr when
// the catalogue is not on the machine.
QTranslator* CargaTraduccionesQt();

}  // namespace korva
