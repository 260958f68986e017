#pragma once
// The equivalence list of a window: labels of a frame or entries of a pop-up
// menu, filled from the stock figures.

#include <QString>

class QObject;

namespace korva {

// Fills a control array with the stock now of each equivalent code of `xItem`
// that does not replace it, one element per warehouse row of the code in
// ExCatalogo, from element 2 on. `oEtiquetas` is any element of the array
// (labels named "Name(i)" in one frame, or the entries of a pop-up menu named
// so); elements 0 and 1 are never touched, missing ones are made from element
// 0, leftovers are hidden. `oNoUsado` is not used. Failing steps are skipped.
// Each filled element also carries its code and warehouse as the properties
// "CodigoItem" and "Bodega".
void MuestraEquivalencias(const QString& xItem, QObject* oNoUsado, QObject* oEtiquetas);

}  // namespace korva
