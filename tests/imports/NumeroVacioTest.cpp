// The number box of the import order and of the payment request windows left
// empty, as a buyer leaves it: with and without a document shown, for another
// box and for "Nuevo".

#include <functional>
#include <memory>

#include "AyudaImportaciones.h"
#include "imports/Importaciones.h"
#include "imports/Pagos.h"
#include "support/Conductor.h"

using namespace korva;
using namespace korva::prueba;

namespace {

const QString kNoRegistrado = QStringLiteral("El Documento no se encuentra Registrado, Verifique");

class NumeroVacioTest : public PruebaImportaciones {
  protected:
    void SetUp() override {
        PruebaImportaciones::SetUp();
        if (HasFatalFailure()) return;
        EscribeSetup(QStringLiteral("[TIPOSPAGOS]\nTRANSFERENCIA\n"));
    }
};

// An empty box names no document: the hint, the focus back in the box and the
// document shown kept, wherever the user goes, save to "Nuevo" from a window
// showing none, where the new number fills the box without a word.
TEST_F(NumeroVacioTest, UnaCajaVaciaNoNombraNingunDocumento) {
    struct Ventana {
        const char* nombre;
        std::function<std::unique_ptr<QWidget>()> abre;
        std::function<void()> documento;  // stores one to show
        const char* otraCaja;             // a header box a user clicks
        const char* muestra;              // a box that shows what the document holds
        const char* valor;
    };
    const Ventana ventanas[] = {
        {"Importaciones", [] { return std::make_unique<Importaciones>(); }, [this] { importacion(1, "IN"); },
         "MemVar_3", "MemVar_3", "MAQUINARIA"},
        {"Pagos", [] { return std::make_unique<Pagos>(); },
         [this] {
             importacion(1, "IN");
             pago(30, 1, {{"FLETE", 100}});
         },
         "MemVar_5", "MemVar_6(0)", "FLETE"},
    };
    struct Caso {
        bool conDocumento;
        bool aNuevo;
        bool aviso;
    };
    const Caso casos[] = {
        {false, false, true}, {false, true, false}, {true, false, true}, {true, true, true}};
    for (const Ventana& v : ventanas)
        for (const Caso& k : casos) {
            SCOPED_TRACE(testing::Message() << v.nombre << (k.conDocumento ? ", shown" : ", none")
                                            << (k.aNuevo ? ", to Nuevo" : ", to another box"));
            db().ejecutaScript(QStringLiteral(
                "DELETE FROM PagosDetalle; DELETE FROM PagosEncabezado; DELETE FROM Importaciones;"));
            if (k.conDocumento) v.documento();
            const auto w = v.abre();
            Conductor c(w.get());
            ASSERT_EQ(c.visible(QStringLiteral("okFind")), k.conDocumento);
            const QString numero = c.texto(QStringLiteral("MemVar_1"));
            mensajes.limpia();
            c.escribe(QStringLiteral("MemVar_1"), QString());
            if (k.aNuevo)
                c.clic(QStringLiteral("Command1"));
            else
                c.enfoca(QString::fromLatin1(v.otraCaja));
            EXPECT_EQ(AvisoVisible(w.get()), k.aviso ? kNoRegistrado : QString());
            EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
            if (k.aNuevo) {
                // The engine's next number (a stored number typed in does not move it).
                const QString nuevo = c.texto(QStringLiteral("MemVar_1"));
                EXPECT_GT(nuevo.toLongLong(), 0);
                EXPECT_NE(nuevo, numero);
            } else {
                EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString());
                EXPECT_EQ(c.texto(QString::fromLatin1(v.muestra)),
                          k.conDocumento ? QString::fromLatin1(v.valor) : QString());
            }
            EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        }
}

}  // namespace
