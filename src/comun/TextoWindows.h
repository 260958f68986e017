#pragma once
// Text files written on Windows workstations (batch files, previews).

#include <QByteArray>
#include <QString>

namespace korva {

// Windows-1252 bytes as text (the five unassigned bytes map to themselves).
QString DesdeWindows1252(const QByteArray& bytes);

}  // namespace korva
