#pragma once
// The typed-value check of the window patterns and the conversions of typed
// texts into numbers and dates that the patterns' saves use.

#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/Numero.h"

class QWidget;

namespace korva {

// Type codes of ValidaCampo.
enum CodigoCampo : int {
    kCampoTexto = 10,    // always valid
    kCampoLibre = 90,    // always valid
    kCampoFechaSel = 6,  // always valid (a date picker)
    kCampoMemo = 7,      // always valid
    kCampoByte = 2,      // 0 .. 255
    kCampoEntero = 3,    // -32768 .. 32767
    kCampoLargo = 4,     // -2147483648 .. 2147483647
    kCampoFecha = 8,     // converts to a date
};

// Checks `texto` against the type code. When it fails, the hint "Valor para
// ese campo no valido" (for code 8, "Fecha no valida") shows beside `control`
// (the window's active control; none: no hint). Any other code is never valid.
bool ValidaCampo(const QString& texto, int tipo, QWidget* control = nullptr);

// The leading number of a text, with a point as decimal separator: blanks are
// skipped, anything after the number ignored, no number gives 0.
double ValorNumerico(const QString& texto);

// A typed date, with or without a time: "yyyy/MM/dd", "yyyy-MM-dd" and
// "dd/MM/yyyy" (day first, the regional form), optionally followed by
// "hh:mm" or "hh:mm:ss". Anything else is an invalid date-time.
QDateTime LeeFechaTexto(const QString& texto);

}  // namespace korva
