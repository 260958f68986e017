// Every window of the window table, on the demo's data, with a NUL pasted
// into each of its boxes (typing one puts nothing there) and the box left as
// a user leaves it: whatever the box looks up takes the text for one no
// stored code matches, and the database layer's refusal of such a text is
// never what the user reads. (Enter in a window's last box saves, and a save
// of such a text is refused with those words: that is not done here.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "MenuPrueba.h"
#include "app/Conexion.h"

using namespace korva;
using namespace korva::prueba;

namespace {

const QString kConNulo = QStringLiteral(
    "Un texto de la operación tiene un carácter nulo, que la base de datos no guarda ni busca, Verifique");

class NuloEnCajasTest : public MenuPrueba {
  protected:
    void SetUp() override {
        MenuPrueba::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(CargaDemo(db()));
        AbreMenu();
        Ingresa(QStringLiteral("admin"), QString::fromLatin1(kClaveInicialAdmin));
        ASSERT_TRUE(menu_->Ingresado()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        mensajes.limpia();
    }
};

TEST_F(NuloEnCajasTest, NingunaCajaDaElRechazoDeLaBaseDeDatos) {
    // A window a box opens modally (a lookup, a question of its own) is
    // closed as a user would, so the sweep goes on.
    QTimer cierra;
    cierra.setInterval(50);
    QObject::connect(&cierra, &QTimer::timeout, [] {
        QWidget* m = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<QDialog*>(m)) {
            d->reject();
        } else if (m) {
            m->close();
        }
    });
    cierra.start();
    QStringList rechazos;
    int cajas = 0;
    for (const QString& nombre : NombresVentanas()) {
        if (nombre == QLatin1String("Menu")) continue;
        TransaccionVale = QStringLiteral("VS");
        ModoOT = 1;
        QPointer<QWidget> w = VentanaPorNombre(nombre);
        if (!w) continue;
        w->show();
        QApplication::processEvents();
        if (!w || !w->isVisible()) continue;
        QList<QPointer<QLineEdit>> editables;
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) editables << e;
        for (const QPointer<QLineEdit>& e : editables) {
            // A code of letters and one of digits: boxes with a validator take neither.
            for (const QString& texto : {QStringLiteral("Z") + QChar(0), QStringLiteral("1") + QChar(0)}) {
                if (!w || !w->isVisible() || !e || !e->isVisible() || !e->isEnabled()) break;
                mensajes.limpia();
                QApplication::setActiveWindow(w);
                e->setFocus(Qt::MouseFocusReason);
                QGuiApplication::clipboard()->setText(texto);
                e->selectAll();
                QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
                ++cajas;
                // Left for another box, as Tab does.
                QWidget* otra = nullptr;
                for (const QPointer<QLineEdit>& o : editables)
                    if (o && o != e && o->isVisible() && o->isEnabled()) {
                        otra = o;
                        break;
                    }
                if (otra)
                    otra->setFocus(Qt::TabFocusReason);
                else if (e)
                    e->clearFocus();
                QApplication::processEvents();
                if (mensajes.contiene(kConNulo))
                    rechazos << nombre + QLatin1Char('/') + (e ? e->objectName() : QString()) +
                                    QStringLiteral(" \"") + texto.left(1) + QStringLiteral("\\0\"");
            }
        }
        mensajes.limpia();
        if (w) w->close();
        QApplication::processEvents();
    }
    cierra.stop();
    EXPECT_GT(cajas, 500);
    EXPECT_TRUE(rechazos.isEmpty()) << rechazos.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
