#pragma once
// The one number rule of every box of every window, and the one display form
// per kind of number. A pattern reads a box with LeeNumero and refuses the
// save (with "Valor para ese campo no valido") when it answers no value; it
// shows a stored number with TextoNumeroCampo of the field's kind.
//
// Typed numbers are in the program's Spanish form, as the reports print them:
// a point groups thousands, a comma separates decimals ("1.234.567,5"). Kept
// for habit, a single point followed by other than three digits is a decimal
// point ("2.5"). Anything else is no number: never the leading part of a text.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace korva {

// The kinds of numbers a box shows, each in one form everywhere.
enum class ClaseNumero {
    Simple,      // as stored, decimal comma, no grouping: "16,5", "2"
    Importe,     // amounts: thousands grouped, decimals only when there are: "1.234.567", "1.234,50"
    Cantidad,    // quantities: grouped, up to four decimals: "1.500,25"
    Porcentaje,  // percentages: up to two decimals, no grouping: "19,5"
};

// No number a box takes or a column keeps is this large or larger in size:
// beyond it a double no longer holds every cent, and sums of such values
// reach infinity.
inline constexpr double kMayorNumero = 1e15;

// The number a typed text holds; no value for an empty text, for any text
// that is not a whole number in the rule above and for one of kMayorNumero or
// more in size. Blanks around it are allowed; a leading "-" makes it negative.
std::optional<double> LeeNumero(const QString& texto);

// A stored number as a box of that kind shows it.
QString TextoNumeroCampo(double valor, ClaseNumero clase);

// The one display form of dates in boxes and status texts.
inline constexpr const char* kFormatoFecha = "yyyy/MM/dd";
inline constexpr const char* kFormatoFechaHora = "yyyy/MM/dd HH:mm";
QString TextoFechaCampo(const QDateTime& f, bool conHora = false);

// The display of numbers in reports, files and status texts.
// "###,###,##0.00" of 1234567.891 gives "1.234.567,89": the thousands point and
// the decimal comma of the company's regional settings.
QString FormateaNumero(double valor, const QString& formato);

// A number as plain decimal text with at most 15 significant digits, as the
// program always wrote numbers to files and reports: 0.1 + 0.2 gives "0.3".
QString TextoNumero(double valor);

// Whether a database value is a number (of any width).
bool EsNumero(const QVariant& v);
// A database value as plain text: nothing for Null, a number as TextoNumero
// writes it, anything else as it converts to text.
QString TextoVariante(const QVariant& v);

}  // namespace korva
