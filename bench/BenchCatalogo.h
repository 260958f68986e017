#pragma once
// The item catalogue window and the item lookup, measured through the real
// windows (offscreen) on the company that `cambia` makes the connection `Cn`
// (called once to make it current, once more to give it back).

#include <functional>
#include <string>

namespace korva {

void RegistraBenchCatalogo(const std::string& sufijo, const std::function<void()>& cambia);

}  // namespace korva
