#include "reports/InformeAlmacen.h"

#include <QLineEdit>
#include <QScrollBar>

#include "comun/Estado.h"
#include "reports/InformeAlmacenStore.h"

namespace korva {

namespace {

DefinicionLineas Declaracion() {
    DefinicionLineas d;
    d.nombre = QStringLiteral("InformeAlmacen");
    d.titulo = QStringLiteral("Informe de Almacén ");
    d.tablaEncabezado = QStringLiteral("InformeAlmacen");
    d.claveEncabezado = QStringLiteral("Columna");
    auto cuenta = [](const char* columna, const char* titulo, const char* nombre) {
        return Campo{.columna = QString::fromLatin1(columna),
                     .titulo = QString::fromLatin1(titulo),
                     .largo = 15,
                     .control = TipoControl::Mascara,
                     .nombre = QString::fromLatin1(nombre),
                     .ancho = 120};
    };
    d.encabezado = {{.columna = QStringLiteral("Columna"),
                     .titulo = QStringLiteral("Columna"),
                     .largo = 4,
                     .control = TipoControl::Mascara,
                     .nombre = QStringLiteral("MemVar_1"),
                     .ancho = 60},
                    {.columna = QStringLiteral("NombreColumna"),
                     .titulo = QStringLiteral("Texto 1"),
                     .largo = 15,
                     .control = TipoControl::Mascara,
                     .nombre = QStringLiteral("MemVar_2"),
                     .ancho = 120},
                    {.columna = QStringLiteral("Descripcion"),
                     .titulo = QStringLiteral("Texto 2"),
                     .largo = 50,
                     .control = TipoControl::Mascara,
                     .nombre = QStringLiteral("MemVar_3"),
                     .ancho = 320},
                    cuenta("ContabInv", "Cuenta Inventario", "MemVar_4"),
                    cuenta("ContabEgr", "Cuenta Egreso", "MemVar_5"),
                    cuenta("ContabCon", "Cuenta Contable", "MemVar_6")};
    d.browseEncabezado = QStringLiteral("InformeAlmacen");
    d.tablaLineas = QStringLiteral("InformeAlmacenDetalle");
    d.claveLineas = QStringLiteral("Columna");
    d.columnas = {{.columna = QStringLiteral("CuentaInventario"),
                   .titulo = QStringLiteral("Cuenta Contable"),
                   .largo = 15,
                   .nombre = QStringLiteral("MemVar_7"),
                   .ancho = 120,
                   .tablaRelacionada = QStringLiteral("GrupoContable"),
                   .claveRelacionada = QStringLiteral("GrupoContab"),
                   .descripcionRelacionada = QStringLiteral("Detalle"),
                   .browse = QStringLiteral("GrupoContable"),
                   .etiqueta = QStringLiteral("SubLabel7"),
                   .anchoEtiqueta = 300,
                   .teclas = {.escape = true, .grabar = true}}};
    d.tituloGrilla = QStringLiteral("Cuenta Contable");
    d.n = 49;
    d.visibles = 11;
    d.paso = 10;
    // The menu opens the window by "Frm034"; its toolbar follows "Frm043".
    d.permiso = QStringLiteral("Frm043");
    d.creaEncabezado = true;
    d.claveEntera = true;
    d.segundoIntento = false;
    d.revisaRelacionadosAlGrabar = true;
    d.textoErrorBorrar = textos::kErrorBorrado;
    return d;
}

}  // namespace

InformeAlmacen::InformeAlmacen(QWidget* parent) : VentanaLineas(Declaracion(), parent) {
    // Ctrl+G in a row saves as "Grabar" does (the same right asked); Esc
    // goes back to "Columna".
    grilla()->grabaTeclado = [this] { EjecutaAccion(QStringLiteral("Grabar")); };
    grilla()->sale = [this] { claveEdit()->setFocus(Qt::OtherFocusReason); };
}

// "Proximo" and "Previo" from a box without a column number start from the
// first and the last column.
void InformeAlmacen::EjecutaAccion(const QString& clave) {
    if (!claveValida() && clave == QLatin1String("Proximo"))
        return VentanaLineas::EjecutaAccion(QStringLiteral("Top"));
    if (!claveValida() && clave == QLatin1String("Previo"))
        return VentanaLineas::EjecutaAccion(QStringLiteral("Bottom"));
    VentanaLineas::EjecutaAccion(clave);
}

int InformeAlmacen::columna() const { return claveTexto().trimmed().toInt(); }

QStringList InformeAlmacen::grupos() const {
    QStringList g;
    for (int i = 0; i <= nUltimaLinea(); ++i)
        if (lineaLlena(i)) g << textoCampo(0, i).trimmed();
    return g;
}

// A group listed twice would be counted twice by every reader (and the
// ledger would receive its cost twice): the first repeated row gets the
// hint, naming the column that already lists the group.
bool InformeAlmacen::revisaGrabar() {
    int fila = -1;
    int otra = 0;
    const bool leido = Protege(this, [&] {
        InformeAlmacenStore store(Conexion());
        QStringList vistos;
        for (int i = 0; i <= nUltimaLinea(); ++i) {
            if (!lineaLlena(i)) continue;
            const QString g = textoCampo(0, i).trimmed().toUpper();
            otra = vistos.contains(g) ? columna() : store.ColumnaDelGrupo(g, columna());
            if (vistos.contains(g) || otra > 0) {
                fila = i;
                return;
            }
            vistos << g;
        }
    });
    if (!leido) return false;
    if (fila < 0) return true;
    oMove->setValue(fila / definicion().paso * definicion().paso);
    if (QWidget* w = campo(0, fila)) {
        w->setFocus(Qt::OtherFocusReason);
        MuestraAviso(w, InformeAlmacenStore::TextoGrupoRepetido(otra));
    }
    return false;
}

// Inside the save's transaction: what another workstation saved meanwhile
// counts too.
void InformeAlmacen::GrabaEncabezado(bool existe) {
    InformeAlmacenStore(Conexion()).RevisaGruposUnicos(columna(), grupos());
    VentanaLineas::GrabaEncabezado(existe);
}

// The column's groups go with it: left behind they would still count in the
// reports.
void InformeAlmacen::BorraRegistro() {
    VentanaLineas::BorraRegistro();
    tablaLineas().borra({columna()});
}

// A box that holds no column number shows nothing new: the window stays as
// it is.
bool InformeAlmacen::claveNoEncontrada() {
    if (!claveValida()) return true;
    return VentanaLineas::claveNoEncontrada();
}

}  // namespace korva
