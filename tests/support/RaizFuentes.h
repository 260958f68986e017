#pragma once

#include <QString>

namespace korva {

// The repository's root folder, where the tests find report templates and
// reference outputs. Only its own file knows the path, so the other test
// files compile alike in any clone and the compiler cache serves them.
QString RaizFuentes();

}  // namespace korva
