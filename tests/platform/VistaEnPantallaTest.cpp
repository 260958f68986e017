// The report preview opens whole inside the screen's available area, its
// title bar in sight, wherever the window that printed stands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "platform/Pantalla.h"
#include "platform/Reporte.h"

using namespace korva;

namespace {

// The available area of a 1366 x 768 screen under a 32 px desktop panel.
const QRect kPantalla(0, 32, 1366, 736);

TEST(VistaEnPantalla, AbreDentroDelAreaDisponible) {
    FijaAreaPantalla(kPantalla);
    for (const QRect& imprime :
         {QRect(0, 0, 1366, 768), QRect(-40, -6, 600, 400), QRect(1200, 700, 500, 300)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(imprime.x()).arg(imprime.y()).toStdString());
        QWidget ventana;
        ventana.setGeometry(imprime);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        auto doc = std::make_shared<DocumentoReporte>();
        doc->titulo = QStringLiteral("Prueba");
        QPointer<QWidget> v = MuestraVistaPrevia(doc);
        ASSERT_NE(v, nullptr);
        QApplication::processEvents();
        const QRect r = v->frameGeometry();
        EXPECT_TRUE(kPantalla.contains(r))
            << "at " << r.x() << "," << r.y() << " size " << r.width() << "x" << r.height();
        delete v;
    }
    FijaAreaPantalla(QRect());
}

}  // namespace
