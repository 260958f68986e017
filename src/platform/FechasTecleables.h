#pragma once
// Typing over a date picker: a digit typed into a section replaces the
// section, wherever the caret stood, as typing over a selected section does;
// so "2025" typed after a click in the year gives the year 2025 instead of a
// refused "22024". A picker that shows no date (its blank special value) takes
// the first digit over the program's date, so the year can be typed at once.

namespace korva {

// Installs that behaviour for every date picker of the program; once is enough.
void InstalaFechasTecleables();

}  // namespace korva
