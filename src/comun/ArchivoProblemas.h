#pragma once
// The fields of a file that comes from outside (a supplier's quotation, a
// batch of material requests, a requisition's exchange files, an older
// database): how a number in it is read, why a field is refused, and the
// problems found as one message a user can read. Every reader refuses the
// same things in the same words.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <limits>
#include <optional>

namespace korva {

// The first `maximo` problems, one a line, then how many more there are of
// `total` (all of `problemas` when not given: a reader may name only the
// first problems and count the rest). A file of thousands of bad lines would
// otherwise make one message of millions of characters that the window takes
// seconds to lay out.
QString TextoProblemas(const QStringList& problemas, int maximo = 50,
                       const QString& separador = QStringLiteral("\n"), qsizetype total = -1);

// A number field: blanks (0), or one number with "." as decimal point and
// nothing else: a sign, digits, at most one point with a digit on one side of
// it. Read from the bytes in place, as files run to hundreds of thousands of
// fields. Nothing when it is no such number or none a double holds.
std::optional<double> LeeNumeroArchivo(QByteArrayView campo);

// Why a quantity, price or discount is refused, or nullptr when it is taken:
// no number (or not a finite one), below 0, above `maximo` (the reason is then
// `mayor`), or kMayorNumero or more ("valor demasiado grande"), the bound of
// every number a column keeps and a report prints.
const char* RazonNumero(std::optional<double> v, double maximo = std::numeric_limits<double>::infinity(),
                        const char* mayor = nullptr);

// Why a code or another text field is refused, or empty when it is taken: a
// control character (a NUL above all: stored, it makes a code no one can
// type or see), or more than `largo` characters (the column's width: the rest
// would be cut in silence). `que` names the field's kind: "codigo", "valor".
QString RazonTexto(QStringView texto, qsizetype largo, const char* que = "codigo");

// A refused field as a message names it: its reason, then its value as the
// file has it, trimmed, each control character shown as "?", a long one cut
// after its first 40 characters: valor negativo "-5".
QString RechazoCampo(const QString& razon, QStringView campo);

}  // namespace korva
