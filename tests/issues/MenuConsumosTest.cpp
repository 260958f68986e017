// The three consumption reports are the main window's menu items' windows.
#include <gtest/gtest.h>

#include <cstring>

#include "app/Aperturas.h"
#include "app/MenuTablas.h"
#include "issues/RepConsumoDes.h"
#include "issues/RepConsumoHtro.h"
#include "issues/RepConsumosPonderados.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// For each of three menu names, the test finds the entry in menu::Arbol, checks its text and
// window name and that it is not modal, then opens the window by name, checks its object name and
// closes it. The run must end with no messages counted.
class MenuConsumosTest : public PruebaBD {};

TEST_F(MenuConsumosTest, CadaItemAbreSuReporte) {
    const struct {
        const char* item;
        const char* texto;
        const char* ventana;
    } casos[] = {
        {"cpp1", "Consumos Ponderados", "RepConsumosPonderados"},
        {"rcm90", "Reporte Consumos por Destinos", "RepConsumoDes"},
        {"rc1", "Consumo Por Horometros", "RepConsumoHtro"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.item);
        const menu::EntradaMenu* entrada = nullptr;
        for (const menu::EntradaMenu& e : menu::Arbol())
            if (e.nombre && std::strcmp(e.nombre, k.item) == 0) entrada = &e;
        ASSERT_NE(entrada, nullptr);
        EXPECT_STREQ(entrada->texto, k.texto);
        ASSERT_NE(entrada->ventana, nullptr);
        EXPECT_STREQ(entrada->ventana, k.ventana);
        EXPECT_FALSE(entrada->modal);
        ASSERT_TRUE(ExisteVentana(QString::fromLatin1(k.ventana)));
        QWidget* w = VentanaPorNombre(QString::fromLatin1(k.ventana));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), QString::fromLatin1(k.ventana));
        w->close();
    }
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

}  // namespace
