#pragma once
// The problems found in a file that comes from outside (a supplier's
// quotation, a batch of material requests), as one message a user can read.

#include <QString>
#include <QStringList>

namespace korva {

// The first `maximo` problems, one a line, then how many more there are of
// `total` (all of `problemas` when not given: a reader may name only the
// first problems and count the rest). A file of thousands of bad lines would
// otherwise make one message of millions of characters that the window takes
// seconds to lay out.
QString TextoProblemas(const QStringList& problemas, int maximo = 50,
                       const QString& separador = QStringLiteral("\n"), qsizetype total = -1);

}  // namespace korva
