// The number box of the service order and of the service requisition windows
// left empty, as a requester leaves it: with and without a document shown,
// for another box and for "Nuevo".
#include <gtest/gtest.h>

#include <functional>

#include "ApoyoOrdenes.h"
#include "app/Aperturas.h"
#include "comun/MsgC.h"
#include "comun/Ventanas.h"
#include "support/Conductor.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class NumeroVacioServiciosTest : public OrdenesBase {};

// Only a number is looked up: an empty box says nothing, wherever the user
// goes and whether a document is shown or not; the focus goes where he put
// it, and "Nuevo" fills the box with the new number.
TEST_F(NumeroVacioServiciosTest, UnaCajaVaciaNoSeBusca) {
    struct Ventana {
        const char* nombre;
        const char* nuevo;
        std::function<qint64()> documento;  // stores one to show; its number
        const char* otraCaja;               // a header box a user clicks
        const char* muestra;                // a box that shows what the document holds
        const char* valor;
    };
    const Ventana ventanas[] = {
        {"OrdenesTrabajo", "oNuevo", [this] { return Orden(QStringLiteral("ana"), QStringLiteral("IN"), 0); },
         "MemVar_5", "MemVar_7", "SER"},
        {"ReqOs", "Command1", [this] { return Requisicion(); }, "MemVar_6", "MemVar_7", "REPARAR MOTOR"},
    };
    struct Caso {
        bool conDocumento;
        bool aNuevo;
    };
    const Caso casos[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Ventana& v : ventanas)
        for (const Caso& k : casos) {
            SCOPED_TRACE(testing::Message() << v.nombre << (k.conDocumento ? ", shown" : ", none")
                                            << (k.aNuevo ? ", to Nuevo" : ", to another box"));
            ej(QStringLiteral("DELETE FROM OT"));
            ej(QStringLiteral("DELETE FROM RqOs"));
            const qint64 n = k.conDocumento ? v.documento() : 0;
            EntraComo(QStringLiteral("ana"));
            QWidget* w = VentanaPorNombre(QString::fromLatin1(v.nombre));
            ASSERT_TRUE(w);
            Conductor c(w);
            ASSERT_EQ(c.texto(QStringLiteral("MemVar_1")).toLongLong(), n);
            mensajes.limpia();
            c.escribe(QStringLiteral("MemVar_1"), QString());
            const QString otra = QString::fromLatin1(v.otraCaja);
            if (k.aNuevo)
                c.clic(QString::fromLatin1(v.nuevo));
            else
                c.enfoca(otra);
            MsgC* aviso = AvisoDe(w);
            EXPECT_FALSE(aviso && aviso->isVisible()) << aviso->MsgText->text().toStdString();
            EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
            if (k.aNuevo) {
                EXPECT_GT(c.texto(QStringLiteral("MemVar_1")).toLongLong(), n);
                EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
            } else {
                EXPECT_EQ(c.foco(), c.control(otra));
                EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString());
                EXPECT_EQ(c.texto(QString::fromLatin1(v.muestra)),
                          k.conDocumento ? QString::fromLatin1(v.valor) : QString());
            }
            Ventanas::descargaTodas();
        }
}

}  // namespace
