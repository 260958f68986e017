// What the menu items and toolbar keys open, with their presets and
// modality, and how the program ends.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include "MenuPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class MenuVentanasTest : public MenuPrueba {
  protected:
    void SetUp() override {
        MenuPrueba::SetUp();
        EntraAdministrador();
    }
};

TEST_F(MenuVentanasTest, EachItemAndKeyOpensItsWindowWithItsPresetAndModality) {
    struct Caso {
        const char* control;
        const char* ventana;
        Qt::WindowModality modalidad;
        const char* transaccion;  // TransaccionVale afterwards ("" untouched)
        int modo;                 // ModoOT afterwards
    } casos[] = {
        {"m02", "Vales", Qt::ApplicationModal, "VS", 9},
        {"mt64", "Vales", Qt::NonModal, "TS", 9},
        {"md65", "Vales", Qt::NonModal, "DV", 9},
        {"Vales", "Vales", Qt::NonModal, "VS", 9},
        {"mc66", "Compras", Qt::ApplicationModal, "", 9},
        {"o2", "OrdenesTrabajo", Qt::NonModal, "", 1},
        {"OrdenOS", "OrdenesTrabajo", Qt::NonModal, "", 9},  // the key leaves ModoOT alone
        {"mn011", "Catalogo", Qt::NonModal, "", 9},
        {"Catalogo", "Catalogo", Qt::NonModal, "", 9},
        {"Consulta", "ConsultaExistencias", Qt::NonModal, "", 9},
        {"nav1", "NavegadorRqOs", Qt::NonModal, "", 9},
        {"nav2", "NavegadorOS", Qt::NonModal, "", 9},
        {"NavRQOS", "NavegadorRqOs", Qt::NonModal, "", 9},
        {"mn105", "GrupoContabe", Qt::NonModal, "", 9},
        {"nmh4", "ComprobanteImportaciones", Qt::NonModal, "", 9},
        {"Rq2", "AutorizaRQOS", Qt::NonModal, "", 9},
        {"AutRQ", "AutorizaRequisiciones", Qt::NonModal, "", 9},
        {"cc65", "Repcatalogo", Qt::NonModal, "", 9},
        {"Cotizaciones", "Cotizaciones", Qt::NonModal, "", 9},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.control);
        TransaccionVale.clear();
        ModoOT = 9;
        ASSERT_TRUE(c().pulsa(QString::fromLatin1(k.control)));
        VentanaFalsa* w = Cargada(QString::fromLatin1(k.ventana));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowModality(), k.modalidad);
        EXPECT_EQ(TransaccionVale, QString::fromLatin1(k.transaccion));
        EXPECT_EQ(ModoOT, k.modo);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Cargada(QString::fromLatin1(k.ventana)), nullptr);
    }
}

TEST_F(MenuVentanasTest, AWindowAlreadyOpenComesToTheFrontAfterItsPreset) {
    ASSERT_TRUE(c().pulsa(QStringLiteral("Vales")));
    VentanaFalsa* vales = Cargada(QStringLiteral("Vales"));
    ASSERT_NE(vales, nullptr);
    int pedidas = 0;
    Falsa(QStringLiteral("Vales"), [&] { ++pedidas; });
    ASSERT_TRUE(c().pulsa(QStringLiteral("md65")));
    EXPECT_EQ(Cargada(QStringLiteral("Vales")), vales);  // no second copy
    EXPECT_EQ(TransaccionVale, QStringLiteral("DV"));
    // Asked modal while open not modal: it stays as it is, in front.
    ASSERT_TRUE(c().pulsa(QStringLiteral("m02")));
    EXPECT_EQ(TransaccionVale, QStringLiteral("VS"));
    EXPECT_EQ(vales->windowModality(), Qt::NonModal);
    EXPECT_TRUE(vales->isVisible());
    EXPECT_EQ(pedidas, 2);
    EXPECT_EQ(mensajes.cuenta(), 0);
}

TEST_F(MenuVentanasTest, ItemsWithNothingBehindThemLeaveTheProgramAsItWas) {
    for (const char* n : {"o6", "cie"}) {
        EXPECT_TRUE(c().pulsa(QString::fromLatin1(n))) << n;
        EXPECT_TRUE(menu_);
        EXPECT_TRUE(menu_->isVisible());
    }
    EXPECT_TRUE(Cn->abierta());
    EXPECT_EQ(mensajes.cuenta(), 0);
}

TEST_F(MenuVentanasTest, AWindowThatFailsToLoadIsReportedExceptTheCatalogue) {
    auto falla = [] { throw DbError(QStringLiteral("tabla inexistente: Cotizaciones")); };
    Falsa(QStringLiteral("Cotizaciones"), falla);
    Falsa(QStringLiteral("Catalogo"), falla);
    Falsa(QStringLiteral("Bodegas"), falla);

    ASSERT_TRUE(c().pulsa(QStringLiteral("Mc01")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("tabla inexistente: Cotizaciones"));
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("KORVA"));

    mensajes.limpia();
    ASSERT_TRUE(c().pulsa(QStringLiteral("mn011")));
    EXPECT_EQ(mensajes.cuenta(), 0);  // the catalogue's errors are passed over

    // Any other window's failure is shown too, and the program goes on.
    ASSERT_TRUE(c().pulsa(QStringLiteral("bd33")));
    EXPECT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(menu_->isVisible());
}

TEST_F(MenuVentanasTest, SalidaClosesEveryWindowThenTheConnection) {
    // Windows of the unload list, one outside it, one loaded but hidden.
    for (const char* control : {"Vales", "bd33", "aOc", "Mrir"})
        ASSERT_TRUE(c().pulsa(QString::fromLatin1(control)));
    QWidget* oculta = VentanaPorNombre(QStringLiteral("Destinos"));
    ASSERT_FALSE(oculta->isVisible());
    QList<QPointer<QWidget>> abiertas;
    for (const char* n : {"Vales", "Bodegas", "AutorizaCompras", "RepIR", "Destinos"}) {
        abiertas << Cargada(QString::fromLatin1(n));
        ASSERT_TRUE(abiertas.last()) << n;
    }
    // A window closing looks at the database, which must still be open.
    bool conexionAlCerrar = false;
    QObject::connect(Cargada(QStringLiteral("Bodegas")), &QObject::destroyed,
                     [&] { conexionAlCerrar = Cn && Cn->abierta(); });

    ASSERT_TRUE(c().pulsa(QStringLiteral("ms65")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (const auto& w : abiertas) EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_FALSE(abiertas[0]);  // the unload list's windows are unloaded
    EXPECT_FALSE(abiertas[1]);
    EXPECT_FALSE(abiertas[4]);
    EXPECT_TRUE(conexionAlCerrar);
    EXPECT_FALSE(Cn->abierta());
    EXPECT_FALSE(menu_);  // the main window is gone: nothing is left open
    EXPECT_EQ(mensajes.cuenta(), 0);
}

TEST_F(MenuVentanasTest, ClosingTheMainWindowUnloadsAsSalidaDoes) {
    ASSERT_TRUE(c().pulsa(QStringLiteral("Requisiciones")));
    QPointer<QWidget> rq = Cargada(QStringLiteral("Requisiciones"));
    menu_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(rq);
    EXPECT_FALSE(Cn->abierta());
}

}  // namespace

namespace {

TEST_F(MenuVentanasTest, ResizingStretchesTheBackgroundAndTheBanner) {
    QPixmap fondo(40, 30);
    fondo.fill(Qt::darkGreen);
    menu_->Image2->setPixmap(fondo);
    for (const QSize tam : {QSize(900, 600), QSize(1200, 800)}) {
        menu_->resize(tam);
        QApplication::processEvents();
        const QWidget* area = menu_->centralWidget();
        EXPECT_EQ(menu_->Image2->size(), area->size());
        EXPECT_EQ(menu_->Image3->width(), area->width());
    }
}

}  // namespace

namespace {

TEST_F(MenuVentanasTest, FitsASmallScreenAndShrinksAgainAfterMaximising) {
    const QSize minimo = menu_->minimumSize();
    EXPECT_GT(minimo.width(), 0);
    EXPECT_LE(minimo.width(), 1024);
    EXPECT_LE(minimo.height(), 768 - 48);  // the desktop's panel takes its share
    // The login panel fits the minimum, and every top menu shows in one row.
    EXPECT_LE(menu_->SSPanel2->width(), minimo.width());
    menu_->resize(minimo);
    QApplication::processEvents();
    for (QAction* a : menu_->menuBar()->actions()) {
        const QRect r = menu_->menuBar()->actionGeometry(a);
        EXPECT_TRUE(r.isValid() && r.right() < menu_->menuBar()->width()) << a->text().toStdString();
    }

    menu_->resize(900, 650);
    QApplication::processEvents();
    const QSize normal = menu_->size();
    menu_->showMaximized();
    QApplication::processEvents();
    menu_->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(menu_->size(), normal);
    // Nothing the maximised window laid out keeps it from its minimum.
    menu_->resize(minimo);
    QApplication::processEvents();
    EXPECT_EQ(menu_->size(), minimo);
    EXPECT_EQ(menu_->Image3->width(), menu_->centralWidget()->width());
}

TEST_F(MenuVentanasTest, BackgroundCoversTheWindowWithoutDistortion) {
    // A picture twice as wide as high, its left quarter red: covering a square
    // area cuts the sides off evenly, so no red shows; stretching would.
    QPixmap fondo(200, 100);
    fondo.fill(Qt::blue);
    {
        QPainter p(&fondo);
        p.fillRect(0, 0, 50, 100, Qt::red);
    }
    menu_->Image2->setPixmap(fondo);
    menu_->Image2->resize(300, 300);
    const QImage imagen = menu_->Image2->grab().toImage();
    ASSERT_EQ(imagen.size(), QSize(300, 300) * imagen.devicePixelRatio());
    for (const QPoint p : {QPoint(5, 150), QPoint(30, 10), QPoint(150, 150), QPoint(295, 290)})
        EXPECT_EQ(QColor(imagen.pixel(p)), QColor(Qt::blue)) << p.x() << "," << p.y();
}

TEST_F(MenuVentanasTest, AWindowOpensWithinTheScreen) {
    Falsa(QStringLiteral("Catalogo"), [this] {
        if (QWidget* w = Cargada(QStringLiteral("Catalogo"))) {
            w->resize(5000, 4000);
            w->move(6000, 6000);
        }
    });
    ASSERT_TRUE(c().pulsa(QStringLiteral("Catalogo")));  // made at this first opening
    ASSERT_TRUE(c().pulsa(QStringLiteral("Catalogo")));  // now large and off the screen
    QWidget* w = Cargada(QStringLiteral("Catalogo"));
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    const QRect pantalla = w->screen()->availableGeometry();
    EXPECT_TRUE(pantalla.contains(w->frameGeometry()))
        << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->frameGeometry().width() << "x"
        << w->frameGeometry().height();
}

}  // namespace
