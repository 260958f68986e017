#include "patterns/EstadoRegistro.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

#include "comun/Textos.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"

namespace korva {

bool MismoTextoClave(const QString& a, const QString& b) {
    auto recorta = [](QString s) {
        while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
        return s;
    };
    return recorta(a).compare(recorta(b), Qt::CaseInsensitive) == 0;
}

void EstadoRegistro::muestra(const QSqlRecord& r, const QStringList& columnasClave,
                             const QStringList& textos) {
    fila = r;
    hayFila = true;
    nuevo = false;
    claveFila.clear();
    for (const QString& k : columnasClave) claveFila << r.value(k);
    claveBuscada = textos;
}

void EstadoRegistro::nuevoRegistro(const QStringList& textos) {
    fila = QSqlRecord();
    hayFila = false;
    claveFila.clear();
    lineas.reset();
    nuevo = true;
    claveBuscada = textos;
}

bool EstadoRegistro::claveCambiada(const QStringList& textos) const {
    if (textos.size() != claveBuscada.size()) return true;
    for (qsizetype k = 0; k < textos.size(); ++k)
        if (!MismoTextoClave(textos[k], claveBuscada[k])) return true;
    return false;
}

void DespachaAccion(const QString& clave, AccionesRegistro& a) {
    if (clave == QLatin1String("Grabar"))
        a.Graba();
    else if (clave == QLatin1String("Salida"))
        a.Salida();
    else if (clave == QLatin1String("Browse"))
        a.Browse();
    else if (clave == QLatin1String("Borrar"))
        a.Borra();
    else if (clave == QLatin1String("Imprimir"))
        a.Imprime();
    else if (clave == QLatin1String("Foto"))
        a.Foto();
    else if (clave == QLatin1String("Top") || clave == QLatin1String("Bottom") ||
             clave == QLatin1String("Proximo") || clave == QLatin1String("Previo"))
        a.Navega(clave);
}

void MuestraFalla(QWidget* ventana, const std::exception& e, const QString& titulo) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    const auto* db = dynamic_cast<const DbError*>(&e);
    MensajeError(db ? db->texto : QString::fromLocal8Bit(e.what()),
                 titulo.isEmpty() ? textos::kErrorDatos : titulo, ventana);
}

void MuestraModal(QWidget* ventana) {
    QPointer<QWidget> yo(ventana);
    ventana->setWindowModality(Qt::ApplicationModal);
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
    QEventLoop bucle;
    QObject::connect(ventana, &QObject::destroyed, &bucle, &QEventLoop::quit);
    // A window that is hidden without being deleted ends the wait as well.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &bucle, [&] {
        if (!yo || !yo->isVisible()) bucle.quit();
    });
    vigia.start(100);
    bucle.exec();
}

}  // namespace korva
