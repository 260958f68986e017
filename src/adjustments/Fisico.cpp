#include "adjustments/Fisico.h"

#include <QDate>
#include <QEvent>
#include <QLabel>

#include "adjustments/FisicoStore.h"
#include "adjustments/RepFisico.h"
#include "comun/MsgC.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "platform/Reloj.h"
#include "stock/EstadoItem.h"

namespace korva {

namespace {
enum { kCodigo = 0, kLibros = 1, kFisico = 2, kFecha = 3 };
}

// No toolbar permission check: whoever opens the card may save and delete.
// Past the last or the first code the card stays on screen as new, and a save
// then updates the card of the code shown.
Fisico::Fisico()
    : VentanaTablaCodigos({
          .ventana = QStringLiteral("Fisico"),
          .titulo = QStringLiteral("Inventario Físico"),
          .tabla = QStringLiteral("Fisico"),
          .claves = {QStringLiteral("CodigoItem")},
          .sellos = Sellos::Ninguno,
          .campos = {{.columna = QStringLiteral("CodigoItem"),
                      .titulo = QStringLiteral("Código Item"),
                      .largo = 12,
                      .tablaRelacionada = QStringLiteral("Catalogo"),
                      .claveRelacionada = QStringLiteral("CodigoItem"),
                      .descripcionRelacionada = QStringLiteral("Descripcion"),
                      .mayusculas = true},
                     {.columna = QStringLiteral("CantidadLibros"),
                      .titulo = QStringLiteral("Cantidad en Libros"),
                      .largo = 15,
                      .control = TipoControl::Mascara,
                      .dato = TipoDato::Numero},
                     {.columna = QStringLiteral("CantidadFisico"),
                      .titulo = QStringLiteral("Cantidades  Físicas"),
                      .largo = 15,
                      .control = TipoControl::Mascara,
                      .dato = TipoDato::Numero},
                     {.columna = QStringLiteral("FechaFisico"),
                      .titulo = QStringLiteral("Fecha Inventario"),
                      .largo = 10,
                      .control = TipoControl::Mascara,
                      .dato = TipoDato::Fecha,
                      .formato = QStringLiteral("yyyy/MM/dd")}},
          .navegacion = Navegacion::SinSegundaConsulta,
          .browse = QStringLiteral("ExCatalogo"),
          .actualizaSiExiste = true,
      }) {}

QString Fisico::ClaveTecleada(int, const QString& texto) const {
    QString codigo = texto;
    return BuscaEquivalencia(codigo);
}

// Leaving the code: the item must be in the catalogue, and its book quantity
// now is proposed, also over a stored count.
void Fisico::CampoDejado(int i) {
    if (i != kCodigo) return;
    const FisicoStore::Libros l = FisicoStore::LibrosItem(texto(kCodigo));
    if (!l.existe) {
        subLabel(kCodigo)->clear();
        MuestraAviso(this, campo(kCodigo), textos::kRequiereRelacionado);
        devuelveFoco(kCodigo);
        return;
    }
    subLabel(kCodigo)->setText(l.descripcion);
    ponValor(kLibros, l.existencia);
}

// An empty date leaves the stored one (none on a new card).
bool Fisico::PreparaGrabacion(QVariantMap& valores) {
    if (texto(kFecha).trimmed().isEmpty()) valores.remove(QStringLiteral("FechaFisico"));
    return true;
}

void Fisico::Imprimir() {
    auto* r = Ventanas::instancia<RepFisico>();
    r->setWindowModality(Qt::ApplicationModal);
    r->show();
    r->raise();
    r->activateWindow();
}

// Entering the empty date field proposes today.
bool Fisico::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && o == campo(kFecha) && texto(kFecha).trimmed().isEmpty())
        ponTexto(kFecha, Hoy().toString(QStringLiteral("yyyy/MM/dd")));
    return VentanaTablaCodigos::eventFilter(o, e);
}

}  // namespace korva
