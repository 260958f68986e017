// The menu and toolbar passes of the login against a profile's permission
// rows, the items every profile may use, and the items of windows the
// program does not have.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <set>

#include "MenuPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Items outside both passes: usable by every profile.
const std::set<QString>& FueraDePases() {
    static const std::set<QString> s = [] {
        std::set<QString> fuera;
        std::set<QString> enPase;
        for (const auto& p : menu::PasesMenu()) enPase.insert(QString::fromLatin1(p.item));
        for (const auto& p : menu::PasesBarra())
            if (p.item) enPase.insert(QString::fromLatin1(p.item));
        for (const auto& e : menu::Arbol())
            if (e.nombre && e.accion != menu::Accion::Menu && !e.oculto &&
                !enPase.count(QString::fromLatin1(e.nombre)))
                fuera.insert(QString::fromLatin1(e.nombre));
        return fuera;
    }();
    return s;
}

class MenuAccesoTest : public MenuPrueba {
  protected:
    void SetUp() override {
        MenuPrueba::SetUp();
        FalsasParaTodo();
    }
    void EntraConPermisos(const QList<QPair<QString, bool>>& filas) {
        if (!db().existe(QStringLiteral("SELECT 1 FROM Usuarios_T WHERE Login = 'prueba'")))
            CreaUsuario(QStringLiteral("prueba"), QStringLiteral("pw"), QStringLiteral("PRUEBA"));
        Permite(QStringLiteral("PRUEBA"), filas);
        AbreMenu();
        Ingresa(QStringLiteral("prueba"), QStringLiteral("pw"));
        ASSERT_TRUE(menu_->Ingresado()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    }
    // Every item and button that is enabled now, outside-the-pass items left out.
    QStringList Habilitados() {
        QStringList out;
        for (const auto& e : menu::Arbol())
            if (e.nombre && e.accion != menu::Accion::Menu &&
                !FueraDePases().count(QString::fromLatin1(e.nombre)) &&
                c().habilitado(QString::fromLatin1(e.nombre)))
                out << QString::fromLatin1(e.nombre);
        for (const auto& b : menu::Botones())
            if (c().habilitado(QString::fromLatin1(b.clave))) out << QString::fromLatin1(b.clave);
        out.sort();
        return out;
    }
};

TEST_F(MenuAccesoTest, PassesFollowTheProfilesRows) {
    struct Caso {
        const char* nombre;
        QList<QPair<QString, bool>> filas;
        QStringList habilitados;  // items of the passes and buttons enabled afterwards
    } casos[] = {
        {"no rows", {}, {}},
        // The menu key of au3 is misspelt; the toolbar pass sets it again with
        // the right key and decides.
        {"menu key of au3 alone", {{"AutorizaRequsiciones", true}}, {}},
        {"toolbar key of au3", {{"AutorizaRequisiciones", true}}, {"AutRQ", "au3"}},
        // "Consulta" follows its own key and changes no menu item.
        {"stock enquiry", {{"ConsultaExistencias", true}}, {"Consulta"}},
        {"Acceso false", {{"Frm030", false}, {"Unidades", true}}, {"mn012"}},
        {"one key, three items and a button", {{"Frm039", true}}, {"Vales", "m02", "md65", "mt64"}},
        // Keys compare without regard to case: "NavegadorOc" is "NavegadorOC".
        {"purchase-order browser", {{"NavegadorOc", true}}, {"NavOC", "mno65"}},
        // The toolbar pass swaps the keys of the two service browsers.
        {"service-order browser key", {{"NavegadorOS", true}}, {"NavOS", "nav2"}},
        {"service-requisition browser key", {{"NavegadorRQOS", true}}, {"NavRQOS", "nav1"}},
        {"requisitions browser", {{"NavegadorRQ", true}}, {"NavRQ", "nvrq1"}},
        {"no window behind", {{"CierreMes", true}, {"ComprobanteOT", true}}, {"cie", "o6"}},
        {"a key repeated: the first row counts", {{"Iva", true}, {"Iva", false}}, {"mi87"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        conductor_.reset();
        delete menu_.data();
        db().ejecuta(QStringLiteral("DELETE FROM Acceso WHERE Usuario = 'PRUEBA'"));
        EntraConPermisos(k.filas);
        QStringList esperado = k.habilitados;
        esperado.sort();
        EXPECT_EQ(Habilitados().join(QLatin1Char(' ')).toStdString(),
                  esperado.join(QLatin1Char(' ')).toStdString());
        // The items outside the passes are there for every profile.
        for (const QString& n : FueraDePases()) EXPECT_TRUE(c().habilitado(n)) << n.toStdString();
        for (const char* m : {"mn01", "m01", "Au1", "C01", "em1", "mp98", "o01"})
            EXPECT_TRUE(c().habilitado(QString::fromLatin1(m))) << m;
    }
}

TEST_F(MenuAccesoTest, TheItemsOutsideThePassesAreTheOnesNamedForEveryProfile) {
    QStringList fuera;
    for (const QString& n : FueraDePases()) fuera << n;
    for (const char* n :
         {"Ccl", "ep98", "ms65", "ocp", "Rs1", "PreF2", "cc65", "mm22", "au33", "bm87", "mn876"})
        EXPECT_TRUE(fuera.contains(QString::fromLatin1(n))) << n;
    // Everything else outside the passes sits under "&Reportes".
    auto* reportes =
        qobject_cast<QMenu*>(Ventanas::instancia<Menu>()->findChild<QMenu*>(QStringLiteral("mp98")));
    ASSERT_NE(reportes, nullptr);
    for (const QString& n : fuera) {
        if (QStringList{"Ccl", "ep98", "ms65", "ocp", "Rs1"}.contains(n)) continue;
        auto* a = reportes->findChild<QAction*>(n);
        EXPECT_NE(a, nullptr) << n.toStdString();
    }
}

TEST_F(MenuAccesoTest, TheAdministratorProfileMayUseEveryItem) {
    EntraAdministrador();
    for (const auto& e : menu::Arbol()) {
        if (!e.nombre) continue;
        const QString n = QString::fromLatin1(e.nombre);
        EXPECT_EQ(c().habilitado(n), !e.oculto) << e.nombre;
    }
    // The detailed purchase report is shown like every other item.
    EXPECT_TRUE(c().visible(QStringLiteral("mnco12")));
    EXPECT_TRUE(c().habilitado(QStringLiteral("mnco12")));
    for (const auto& b : menu::Botones())
        EXPECT_TRUE(c().habilitado(QString::fromLatin1(b.clave))) << b.clave;
}

TEST_F(MenuAccesoTest, AnItemOfAWindowTheProgramDoesNotHaveStaysDisabled) {
    for (const QString& n : registradas_) RegistraVentana(n, {});
    registradas_.clear();
    Falsa(QStringLiteral("Unidades"));
    AbreMenu();
    Ingresa(QStringLiteral("admin"), QString::fromLatin1(kClaveInicialAdmin));
    ASSERT_TRUE(menu_->Ingresado());
    EXPECT_TRUE(c().habilitado(QStringLiteral("mn012")));
    // Whatever the administrator may, an item opens only a window the
    // program has.
    for (const auto& e : menu::Arbol()) {
        if (e.ventana && !ExisteVentana(QString::fromLatin1(e.ventana))) {
            EXPECT_FALSE(c().habilitado(QString::fromLatin1(e.nombre))) << e.nombre;
        }
    }
    for (const auto& b : menu::Botones()) {
        if (!ExisteVentana(QString::fromLatin1(b.ventana))) {
            EXPECT_FALSE(c().habilitado(QString::fromLatin1(b.clave))) << b.clave;
        }
    }
    // Items with no window behind them are usable.
    for (const char* n : {"ep98", "ms65", "PreF2", "cie", "o6"})
        EXPECT_TRUE(c().habilitado(QString::fromLatin1(n))) << n;
}

TEST_F(MenuAccesoTest, MenuTreeAndToolbarsCarryTheirNamesCaptionsAndBands) {
    AbreMenu();
    struct {
        const char* nombre;
        const char* texto;
    } muestras[] = {
        {"mn01", "&Archivos"},
        {"Au1", "Au&torizaciones"},
        {"mn011", "Catálogo"},
        {"mn1043", "Detalle"},
        {"ep98", "Establecer Impresora"},
        {"mno65", "Navegador OC's"},
        {"o6", "Comprabante Contable"},
        {"PreF2", "Presupuesto Filtros Para PM's"},
        {"Catalogo", "  Catalogo General"},
        {"AutCO", "Ordenes  Compra"},
        {"Requisiciones", "Requsiciones"},
        {"Colocaciones", "  Colocaciones O.C."},
    };
    for (const auto& m : muestras) {
        QObject* o = c().objeto(QString::fromLatin1(m.nombre));
        QString texto = o ? o->property("text").toString() : QString();
        if (auto* mn = qobject_cast<QMenu*>(o)) texto = mn->title();
        EXPECT_EQ(texto.toStdString(), std::string(m.texto)) << m.nombre;
    }
    EXPECT_EQ(menu_->Toolbar1->actions().size(), 9);
    EXPECT_EQ(menu_->Toolbar2->actions().size(), 5);
    EXPECT_EQ(menu_->Toolbar3->actions().size(), 2);
    EXPECT_EQ(menu_->Toolbar1->windowTitle(), QStringLiteral("Generales"));
    EXPECT_EQ(menu_->Toolbar2->windowTitle(), QStringLiteral("Autorizaciones"));
    EXPECT_EQ(menu_->Toolbar3->windowTitle(), QStringLiteral("Compras"));
    for (QAction* a : menu_->Toolbar1->actions())
        EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
}

}  // namespace
