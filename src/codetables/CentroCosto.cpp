#include "codetables/CentroCosto.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace korva {

QStringList EntradasFiltroActivos() {
    return {QStringLiteral("REGISTROS ACTIVOS"), QStringLiteral("REGISTROS INACTIVOS"),
            QStringLiteral("TODOS")};
}

QString FiltroActivos(const QString& entrada, const QString& actual) {
    if (entrada == QLatin1String("TODOS")) return {};
    if (entrada == QLatin1String("REGISTROS ACTIVOS")) return QStringLiteral("Activo = 1");
    if (entrada == QLatin1String("REGISTROS INACTIVOS")) return QStringLiteral("Activo = 0");
    return actual;
}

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
      }) {
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems(EntradasFiltroActivos());
    Combo1->setCurrentText(QStringLiteral("TODOS"));
    Contenido()->addWidget(Combo1, 0, Qt::AlignLeft);
    // Choosing an entry only sets the filter; the next step applies it.
    connect(Combo1, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { filtro_ = FiltroActivos(t, filtro_); });
}

}  // namespace korva
