#include "catalog/Ubicaciones.h"

#include <QAction>
#include <QLineEdit>
#include <QToolBar>

#include "catalog/CatalogoStore.h"
#include "catalog/EncabezadoItem.h"
#include "platform/Mensajes.h"
#include "stock/EstadoItem.h"

namespace korva {

namespace {

enum : int { kBodega = 0, kUbicacion = 1 };

DefinicionLineas declaracion() {
    DefinicionLineas d;
    d.nombre = QStringLiteral("Ubicaciones");
    d.titulo = QStringLiteral("Ubicación por Bodega");
    d.tablaEncabezado = QStringLiteral("Catalogo");
    d.claveEncabezado = QStringLiteral("CodigoItem");
    d.encabezado = EncabezadoItem();
    d.browseEncabezado = QStringLiteral("ExCatalogo");
    d.tablaLineas = QStringLiteral("Existencias");
    d.claveLineas = QStringLiteral("CodigoItem");
    d.columnas = {
        {.columna = QStringLiteral("Bodega"),
         .titulo = QStringLiteral("Código Bodega"),
         .largo = 20,
         .nombre = QStringLiteral("MemVar_3"),
         .tooltip = QStringLiteral("Digite la Bodega donde se va a ubicar el Item"),
         .ancho = 90,
         .tablaRelacionada = QStringLiteral("Bodegas"),
         .claveRelacionada = QStringLiteral("CodigoBodega"),
         .descripcionRelacionada = QStringLiteral("Descripcion"),
         .browse = QStringLiteral("Bodegas"),
         .etiqueta = QStringLiteral("SubLabel3"),
         .avisoRelacionado = QStringLiteral("Este codigo de Bodega no esta Registrado, Verifique")},
        {.columna = QStringLiteral("Ubicacion"),
         .titulo = QStringLiteral("Ubicación"),
         .largo = 10,
         .control = TipoControl::Mascara,
         .nombre = QStringLiteral("MemVar_4"),
         .tooltip = QStringLiteral("Digite la Ubicacion Fisica del Item"),
         .ancho = 110},
    };
    // A line is its warehouse: blank rows between filled ones do no harm, and
    // a cleared box never deletes a stored row.
    d.lineaPor = QStringLiteral("Bodega");
    d.conservaNoMostradas = true;
    d.ultimaRevisada = 7;
    d.n = 19;
    d.visibles = 8;
    d.paso = 7;
    d.permiso = QStringLiteral("Ubicaciones");
    d.creaEncabezado = false;
    d.segundoIntento = false;  // past either end: no item, the screen kept
    d.avisoSinEncabezado = AvisoItemNoRegistrado();
    return d;
}

}  // namespace

Ubicaciones::Ubicaciones() : VentanaLineas(declaracion()) {
    PreparaEncabezadoItem(this);
    if (QAction* foto = Tbar->findChild<QAction*>(QStringLiteral("Foto"))) foto->setVisible(false);
    grilla()->teclaPropia = [this](int f, int i, int tecla, Qt::KeyboardModifiers mods) {
        return teclaFila(f, i, tecla, mods);
    };
}

void Ubicaciones::preparaClave() {
    // A replacing equivalent code stands for its item.
    QString codigo = claveTexto();
    if (codigo.isEmpty()) return;
    BuscaEquivalencia(codigo);
    claveEdit()->setText(codigo.toUpper());
}

bool Ubicaciones::claveNoEncontrada() { return ItemNoEncontrado(this); }

void Ubicaciones::BorraRegistro() { CatalogoStore::BorraItem(claveTexto()); }

bool Ubicaciones::teclaFila(int f, int i, int tecla, Qt::KeyboardModifiers mods) {
    if (f != kBodega || !(mods & Qt::ControlModifier)) return false;
    if (tecla == Qt::Key_F4) {
        EjecutaAccion(QStringLiteral("Browse"));  // with Ctrl held too
        return true;
    }
    if (tecla != Qt::Key_D) return false;
    borraUbicacion(i);
    return true;
}

void Ubicaciones::borraUbicacion(int i) {
    // The row belongs to the item the window shows: a key typed and not yet
    // left is looked up first.
    if (Estado().claveCambiada({claveTexto()}) && !buscaClave()) return;
    const QString bodega = textoCampo(kBodega, i);
    const auto r = bodega.isEmpty() ? CatalogoStore::Borrado::NoGuardada
                                    : CatalogoStore::BorraUbicacion(claveTexto(), bodega);
    switch (r) {
        case CatalogoStore::Borrado::ConExistencias:
            Mensaje(QStringLiteral(" No se puede borrar una localizacion hasta ponerle Existencias a Cero"),
                    QString(), QMessageBox::Ok, QMessageBox::Warning, this);
            claveEdit()->setFocus(Qt::OtherFocusReason);
            break;
        case CatalogoStore::Borrado::Borrada:
            // The grid is read again: the row is gone from the table.
            LoadValores();
            break;
        case CatalogoStore::Borrado::NoGuardada:
            // Nothing stored for it: the row leaves the screen only.
            BorraLinea(i);
            break;
    }
}

}  // namespace korva
