#pragma once

namespace korva {
// The program's entry: takes the system user's name, shows the main window
// `Menu` and returns; the caller runs the event loop. False when the program
// ends instead (no settings file to start from).
bool Main();
}  // namespace korva
