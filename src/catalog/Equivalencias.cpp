/*
 * Sets up the equivalence lines of one item as a line-grid window. The header is the Catalogo
 * item, shared through EncabezadoItem, and the rows come from the Equivalencias table keyed on
 * CodigoItem, with three fields each. The constructor passes row keys to teclaFila and field
 * leaves to campoLineaDejado. claveNoEncontrada uses the shared item check, and deleting the
 * record deletes the item through CatalogoStore.
 */
#include "catalog/Equivalencias.h"

#include <QLineEdit>

#include "catalog/CatalogoStore.h"
#include "catalog/EncabezadoItem.h"

namespace korva {

namespace {

// Field indexes in a row, in the same order as d.columnas.
enum : int { kCodigo = 0, kReemplaza = 1, kFabricante = 2 };

DefinicionLineas declaracion() {
    DefinicionLineas d;
    d.nombre = QStringLiteral("Equivalencias");
    d.titulo = QStringLiteral("Catálogo Equivalencias");
    d.tablaEncabezado = QStringLiteral("Catalogo");
    d.claveEncabezado = QStringLiteral("CodigoItem");
    d.encabezado = EncabezadoItem();
    d.browseEncabezado = QStringLiteral("Con_Existencias");
    d.tablaLineas = QStringLiteral("Equivalencias");
    d.claveLineas = QStringLiteral("CodigoItem");
    d.columnas = {
        {.columna = QStringLiteral("Equivalencia"),
         .titulo = QStringLiteral("Equivalencia"),
         .largo = 20,
         .nombre = QStringLiteral("MemVar_3"),
         .tooltip = QStringLiteral("Digite el nuevo codigo de la equivalencia"),
         .ancho = 160},
        {.columna = QStringLiteral("Reemplaza"),
         .titulo = QStringLiteral("Reemplazo"),
         .control = TipoControl::Marca,
         .nombre = QStringLiteral("MemVar_5"),
         .ancho = 70},
        {.columna = QStringLiteral("Fabricante"),
         .titulo = QStringLiteral("Fabricante"),
         .largo = 20,
         .control = TipoControl::Mascara,
         .nombre = QStringLiteral("MemVar_4"),
         .tooltip = QStringLiteral("Digite el nombre del Fabricante"),
         .ancho = 160},
    };
    d.n = 19;
    d.visibles = 8;
    d.paso = 7;
    d.permiso = QStringLiteral("Frm032");
    // The item is kept in the catalogue: a code that is no item saves nothing.
    d.creaEncabezado = false;
    d.segundoIntento = false;  // past either end: no item, the screen kept
    d.avisoSinEncabezado = AvisoItemNoRegistrado();
    d.conservaNoMostradas = true;  // rows beyond the 20th are neither read nor touched
    return d;
}

}  // namespace

Equivalencias::Equivalencias() : VentanaLineas(declaracion()) {
    PreparaEncabezadoItem(this);
    // Each key pressed in a row field goes to teclaFila first; it returns true only when it has
    // moved the focus itself.
    grilla()->teclaPropia = [this](int f, int i, int tecla, Qt::KeyboardModifiers mods) {
        return teclaFila(f, i, tecla, mods);
    };
    connect(grilla(), &GrillaLineas::campoDejado, this, &Equivalencias::campoLineaDejado);
}

void Equivalencias::MuestraModal() {
    // Modality is set only while the window is hidden, because Qt applies a modality change to a
    // visible window only after it is hidden and shown again; a window already open is just
    // raised.
    if (isHidden()) setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

bool Equivalencias::claveNoEncontrada() { return ItemNoEncontrado(this); }

// Deleting the record deletes the item itself, by the key text.
void Equivalencias::BorraRegistro() { CatalogoStore::BorraItem(claveTexto()); }

void Equivalencias::campoLineaDejado(int f, int i) {
    // Only a non-empty code field is checked, so leaving the check box or the maker field never
    // looks anything up.
    if (f != kCodigo || textoCampo(f, i).isEmpty()) return;
    // Meant to belong to one item only: pointed out, never refused.
    if (!CatalogoStore::OtroItemConEquivalencia(textoCampo(f, i), claveTexto()).isEmpty())
        MuestraAviso(campo(f, i), QStringLiteral("Este codigo de Equivalencia ya se esta usando, Verifique"));
}

bool Equivalencias::teclaFila(int f, int i, int tecla, Qt::KeyboardModifiers mods) {
    // Enter in the code box goes to the maker, over the check box.
    if (f != kCodigo || (mods & Qt::ControlModifier) || (tecla != Qt::Key_Return && tecla != Qt::Key_Enter))
        return false;
    // The focus stays in row i and skips field 1, the replace check box.
    campo(kFabricante, i)->setFocus(Qt::OtherFocusReason);
    return true;
}

}  // namespace korva
