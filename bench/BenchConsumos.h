#pragma once
// The consumption reports on the bench company: each run builds its work
// tables and reads its template's rows, as a manager's run does before the
// pages are painted.

#include <memory>
#include <string>

namespace korva {
class Db;

// Registers the four runs for the company `base` (made the connection `Cn`
// while each runs); `sufijo` names the engine and size.
void RegistraConsumos(const std::string& sufijo, std::unique_ptr<Db>& base);

}  // namespace korva
