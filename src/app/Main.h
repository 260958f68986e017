#pragma once

namespace korva {
// The program's entry: takes the system user's name, shows the main window
// `Menu` and returns; the caller runs the event loop.
void Main();
}  // namespace korva
