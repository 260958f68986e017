#include "codetables/CentroCosto.h"

namespace korva {

ListaFiltro FiltroActivos(const QString& nombre) {
    return {.nombre = nombre,
            .entradas = {QStringLiteral("REGISTROS ACTIVOS"), QStringLiteral("REGISTROS INACTIVOS"),
                         QStringLiteral("TODOS")},
            .condiciones = {QStringLiteral("Activo = 1"), QStringLiteral("Activo = 0"), QString()}};
}

namespace {

// Choosing an entry only sets the filter; the next step applies it.
ListaFiltro filtroCentros() {
    ListaFiltro l = FiltroActivos(QStringLiteral("Combo1"));
    // The list starts on the entry that puts no condition on the flag.
    l.inicial = QStringLiteral("TODOS");
    return l;
}

}  // namespace

// "Top" and "Bottom" pass over the row "*"; past either end "Proximo" and
// "Previo" show a new record.
CentroCosto::CentroCosto()
    : VentanaTablaCodigos({
          .ventana = QStringLiteral("CentroCosto"),
          .titulo = QStringLiteral("Centros de Costo"),
          .tabla = QStringLiteral("CentroCosto_T"),
          .claves = {QStringLiteral("CentroCosto")},
          .permiso = QStringLiteral("CentroCosto"),
          .sellos = Sellos::UsuarioHora,
          .campos = {{.columna = QStringLiteral("CentroCosto"),
                      .titulo = QStringLiteral("Centro de Costo"),
                      .largo = 50},
                     {.columna = QStringLiteral("Descripcion"),
                      .titulo = QStringLiteral("Descripción"),
                      .largo = 50},
                     {.columna = QStringLiteral("CuentaContable"),
                      .titulo = QStringLiteral("Cuenta Contable"),
                      .largo = 15,
                      .control = TipoControl::Mascara},
                     {.columna = QStringLiteral("Auxiliar"),
                      .titulo = QStringLiteral("Auxiliar"),
                      .largo = 2,
                      .control = TipoControl::Mascara,
                      .dato = TipoDato::Numero},
                     {.columna = QStringLiteral("Activo"),
                      .titulo = QStringLiteral("Activo"),
                      .control = TipoControl::Marca,
                      .nombre = QStringLiteral("xAct")}},
          .navegacion = Navegacion::SinSegundaConsulta,
          .condicionExtremos = QStringLiteral("CentroCosto <> '*'"),
          .listaFiltro = filtroCentros(),
      }) {
    // Combo1 is filled only after the base constructor has built the filter list from
    // .listaFiltro.
    Combo1 = listaFiltro();
}

}  // namespace korva
