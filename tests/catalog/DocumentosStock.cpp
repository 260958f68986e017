// The posted-document fixture of the stock tests, built into this program too.
#include "stock/Documentos.cpp"
