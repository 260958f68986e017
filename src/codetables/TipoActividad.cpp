#include "codetables/TipoActividad.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>

#include "platform/Db.h"

namespace korva {

TipoActividad::TipoActividad()
    : VentanaTablaCodigos({
          .ventana = QStringLiteral("TipoActividad"),
          .titulo = QStringLiteral("Tipo de Actividad"),
          .tabla = QStringLiteral("TipoActividad"),
          .claves = {QStringLiteral("TipoActividad")},
          .permiso = QStringLiteral("TipoActividad"),
          .sellos = Sellos::Usuario,
          .campos = {{.columna = QStringLiteral("TipoActividad"),
                      .titulo = QStringLiteral("Código"),
                      .largo = 50},
                     {.columna = QStringLiteral("Descripcion"),
                      .titulo = QStringLiteral("Descripción"),
                      .largo = 50},
                     {.columna = QStringLiteral("NumeroOferentes"),
                      .titulo = QStringLiteral("No. Oferentes"),
                      .largo = 15,
                      .control = TipoControl::Mascara,
                      .dato = TipoDato::Numero,
                      .minimo = 0,
                      .maximo = 2147483647,
                      .entero = true}},
          .grabaClave = true,
      }) {
    auto* barra = new QStatusBar(this);
    barra->setObjectName(QStringLiteral("Bar1"));
    usuario_ = new QLabel(barra);
    usuario_->setObjectName(QStringLiteral("Usuario"));
    barra->addWidget(usuario_, 1);
    setStatusBar(barra);
}

// Who saved the row last and when; the save itself leaves the panel as it was.
void TipoActividad::AlMostrar(const QSqlRecord& fila) {
    const QDateTime cuando = leeFecha(fila.value(QStringLiteral("FechaUsuario")));
    usuario_->setText(QStringLiteral("USUARIO : ") + fila.value(QStringLiteral("Usuario")).toString() +
                      QLatin1Char(' ') +
                      (cuando.isValid() ? QLocale().toString(cuando, QLocale::ShortFormat) : QString()));
}

bool TipoActividad::PreparaGrabacion(QVariantMap& valores) {
    valores.insert(QStringLiteral("FechaUsuario"), QDateTime::currentDateTime());
    return true;
}

}  // namespace korva
