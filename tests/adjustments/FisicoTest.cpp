// "Inventario Físico" driven as a storekeeper drives it: codes typed and
// left, quantities and dates typed, toolbar keys clicked; then the rows of
// Fisico read back. The count posts nothing.

#include <QApplication>
#include <QLabel>
#include <QRadioButton>

#include "AyudaAjustes.h"
#include "adjustments/Fisico.h"
#include "adjustments/Registro.h"
#include "adjustments/RepAjustesDetallado.h"
#include "adjustments/RepFisico.h"
#include "adjustments/RepTraslados.h"
#include "app/Menu.h"
#include "comun/BrowseCatalogo.h"
#include "comun/MsgC.h"
#include "comun/Ventanas.h"
#include "platform/Clave.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class FisicoTest : public PruebaAjustes {
  protected:
    void SetUp() override {
        PruebaAjustes::SetUp();
        if (HasFatalFailure()) return;
        Bodega(QStringLiteral("01"), QStringLiteral("Central"));
        Bodega(QStringLiteral("02"), QStringLiteral("Taller"));
        Item(QStringLiteral("AB-9"), QStringLiteral("Perno"));
        Item(QStringLiteral("A1"), QStringLiteral("Tornillo"));
        Item(QStringLiteral("A2"), QStringLiteral("Tuerca"));
        for (const char* i : {"AB-9", "A1", "A2"}) Existencia(QLatin1String(i), QStringLiteral("01"));
        Existencia(QStringLiteral("AB-9"), QStringLiteral("02"));
        // "alt-9" may be typed for the item, whose code the equivalence holds in lower case.
        db().ejecuta(
            QStringLiteral("INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Reemplaza)"
                           " VALUES ('ab-9', 0, 'alt-9', 1), ('A2', 0, 'VIEJO-2', 0)"));
        // The books: 7.5 of AB-9 over both warehouses, 10 of A1; an entry
        // still entered counts for nothing.
        Entrada(1, QStringLiteral("AC"), Momento("2026-03-02 08:00:00"));
        LineaEntrada(1, 0, QStringLiteral("AB-9"), QStringLiteral("01"), 5, 2);
        LineaEntrada(1, 1, QStringLiteral("AB-9"), QStringLiteral("02"), 2.5, 2);
        LineaEntrada(1, 2, QStringLiteral("A1"), QStringLiteral("01"), 10, 3);
        Entrada(2, QStringLiteral("IN"), Momento("2026-03-03 08:00:00"));
        LineaEntrada(2, 0, QStringLiteral("A1"), QStringLiteral("01"), 100, 3);
        Conteo(QStringLiteral("A1"), 3, 4, Momento("2026-03-01 00:00:00"));
        Conteo(QStringLiteral("A2"), 6, 5, Momento("2026-03-05 00:00:00"));
    }
    void TearDown() override {
        Ventanas::descargaTodas();
        PruebaAjustes::TearDown();
    }
    Fisico* abre() {
        w = Ventanas::instancia<Fisico>();
        c = std::make_unique<Conductor>(w);
        return w;
    }
    // The stored card of a code: book quantity, counted quantity, date ("" when none).
    QString fila(const QString& codigo) {
        Consulta rs = db().consulta(QStringLiteral("SELECT * FROM Fisico WHERE CodigoItem = ?"), {codigo});
        if (!rs.next()) return QStringLiteral("(none)");
        const QDateTime f = rs.fecha(QStringLiteral("FechaFisico"));
        return QStringLiteral("%1 %2 %3 %4")
            .arg(rs.texto(QStringLiteral("CodigoItem")),
                 TextoNumero(rs.numero(QStringLiteral("CantidadLibros"))),
                 TextoNumero(rs.numero(QStringLiteral("CantidadFisico"))),
                 f.isValid() ? f.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("-"));
    }
    int cuenta() { return db().valor(QStringLiteral("SELECT COUNT(*) FROM Fisico")).toInt(); }
    QString hoy() const { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
    QString aviso() { return AvisoDe(w) ? AvisoDe(w)->MsgText->text() : QString(); }

    Fisico* w = nullptr;
    std::unique_ptr<Conductor> c;
};

TEST_F(FisicoTest, AbreEnLaPrimeraTarjetaConSusTextos) {
    abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Inventario Físico"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("A1"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel1")), QStringLiteral("Tornillo"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QStringLiteral("3"));  // the stored book quantity
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3")), QStringLiteral("4"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_4")), QStringLiteral("2026/03/01"));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    for (const char* l : {"Código Item", "Cantidad en Libros", "Cantidades  Físicas", "Fecha Inventario"})
        EXPECT_TRUE(w->findChildren<QLabel*>().end() !=
                    std::find_if(w->findChildren<QLabel*>().begin(), w->findChildren<QLabel*>().end(),
                                 [&](QLabel* x) { return x->text() == QString::fromUtf8(l); }))
            << l;
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(FisicoTest, TarjetasTecleadas) {
    struct Caso {
        const char* codigo;    // typed in the code field
        const char* muestra;   // the code shown after leaving it
        const char* libros;    // book quantity proposed
        const char* fisico;    // counted quantity typed ("" leaves what is shown)
        const char* fecha;     // date typed ("" leaves it empty)
        bool teclado;          // saved by Enter in the date field (else "Grabar")
        const char* guardada;  // the stored card afterwards
    } const casos[] = {
        // A replacement code shows and saves its item, upper case, with the books now.
        {"alt-9", "AB-9", "7.5", "12,5", "", true, "AB-9 7.5 12.5 today"},
        // A counted item: its count shown, the book quantity replaced by today's.
        {"a1", "A1", "10", "", "2026/03/20", false, "A1 10 4 2026-03-20"},
        // An empty date keeps the stored one; a point is a decimal point too.
        {"A2", "A2", "0", "12.5", "", false, "A2 0 12.5 2026-03-05"},
        // A code that replaces nothing is typed as it is.
        {"viejo-2", "VIEJO-2", "", "", "", false, "(none)"},
    };
    abre();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        mensajes.limpia();
        c->llena(QStringLiteral("MemVar_1"), QString::fromUtf8(k.codigo));
        EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QString::fromUtf8(k.muestra));
        if (QLatin1String(k.guardada) == QLatin1String("(none)")) {
            // Not in the catalogue: the hint, the focus back, no description.
            QApplication::processEvents();
            EXPECT_EQ(aviso(), QStringLiteral("Se requiere valor existente, en tabla relacionada"));
            EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_1")));
            EXPECT_EQ(c->texto(QStringLiteral("SubLabel1")), QString());
            EXPECT_EQ(fila(QString::fromUtf8(k.muestra)), QStringLiteral("(none)"));
            continue;
        }
        EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QString::fromUtf8(k.libros));
        if (*k.fisico) c->escribe(QStringLiteral("MemVar_3"), QString::fromUtf8(k.fisico));
        if (k.teclado) {
            // Entering the empty date proposes today; Enter there saves and goes back to the code.
            c->fija(QStringLiteral("MemVar_4"), QString());
            c->enfoca(QStringLiteral("MemVar_4"));
            EXPECT_EQ(c->texto(QStringLiteral("MemVar_4")),
                      QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
            c->tecla(QStringLiteral("MemVar_4"), Qt::Key_Return);
            EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_1")));
        } else {
            if (*k.fecha)
                c->escribe(QStringLiteral("MemVar_4"), QString::fromUtf8(k.fecha));
            else
                c->fija(QStringLiteral("MemVar_4"), QString());
            EXPECT_TRUE(c->pulsa(QStringLiteral("Grabar")));
        }
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        QString esperada = QString::fromUtf8(k.guardada);
        esperada.replace(QStringLiteral("today"), hoy());
        EXPECT_EQ(fila(QString::fromUtf8(k.muestra)), esperada);
        EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    }
    // The count posts nothing: the books are as they were.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT SaldoItem('AB-9', '01', ?)"), {QDateTime::currentDateTime()})
                  .toDouble(),
              5);
}

TEST_F(FisicoTest, NuevaTarjetaSinFechaNoGuardaFecha) {
    db().ejecuta(QStringLiteral("DELETE FROM Fisico"));
    abre();
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("ab-9"));
    c->escribe(QStringLiteral("MemVar_3"), QStringLiteral("7"));
    EXPECT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(fila(QStringLiteral("AB-9")), QStringLiteral("AB-9 7.5 7 -"));
}

TEST_F(FisicoTest, CantidadOFechaQueNoLoSonNoSeGuardan) {
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("A2"));
    // A counted quantity that is not a number: the hint when leaving it ...
    c->llena(QStringLiteral("MemVar_3"), QStringLiteral("12,5x"));
    QApplication::processEvents();
    EXPECT_EQ(aviso(), QStringLiteral("Valor para ese campo no valido"));
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_3")));
    // ... and the save refused under "Error de Datos", nothing written.
    EXPECT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("Valor para ese campo no valido"));
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(fila(QStringLiteral("A2")), QStringLiteral("A2 6 5 2026-03-05"));
    // A date that is not a date fails the save the same way.
    c->escribe(QStringLiteral("MemVar_3"), QStringLiteral("12,5"));
    c->escribe(QStringLiteral("MemVar_4"), QStringLiteral("2026/02/30"));
    EXPECT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(mensajes.cuenta(), 2);
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Error de Datos"));
    EXPECT_EQ(fila(QStringLiteral("A2")), QStringLiteral("A2 6 5 2026-03-05"));
    // Mended, it saves: "12,5" is twelve and a half.
    c->escribe(QStringLiteral("MemVar_4"), QStringLiteral("2026/03/28"));
    EXPECT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(fila(QStringLiteral("A2")), QStringLiteral("A2 0 12.5 2026-03-28"));
}

TEST_F(FisicoTest, NavegacionMuestraLoGuardadoYMasAllaActualizaLaTarjeta) {
    Conteo(QStringLiteral("AB-9"), 1, 2, Momento("2026-03-07 00:00:00"));
    abre();
    struct Paso {
        const char* tecla;
        const char* codigo;  // shown afterwards
        const char* libros;  // the stored book quantity, not today's
        bool nuevo;
    } const pasos[] = {
        {"Bottom", "AB-9", "1", false}, {"Proximo", "AB-9", "1", true}, {"Top", "A1", "3", false},
        {"Previo", "A1", "3", true},    {"Proximo", "A2", "6", false},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.tecla);
        EXPECT_TRUE(c->pulsa(QString::fromLatin1(p.tecla)));
        EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QString::fromLatin1(p.codigo));
        EXPECT_EQ(c->texto(QStringLiteral("MemVar_2")), QString::fromLatin1(p.libros));
        EXPECT_EQ(c->visible(QStringLiteral("okNew")), p.nuevo);
    }
    // Past the last card, a save updates the card of the code shown (the
    // code field left on the way proposes today's books again).
    c->pulsa(QStringLiteral("Bottom"));
    c->pulsa(QStringLiteral("Proximo"));
    c->escribe(QStringLiteral("MemVar_3"), QStringLiteral("3"));
    EXPECT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(fila(QStringLiteral("AB-9")), QStringLiteral("AB-9 7.5 3 2026-03-07"));
    EXPECT_EQ(cuenta(), 3);
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
}

TEST_F(FisicoTest, BorrarPreguntaEImprimirMuestraElReporte) {
    abre();
    mensajes.responde(QMessageBox::No);
    EXPECT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(
        mensajes.ultimo(),
        QStringLiteral("Esta seguro de Borrar el Registro \r\nLas relaciones si las hay seran borradas"));
    EXPECT_EQ(mensajes.mostrados.last().titulo, QStringLiteral("Borrado de Registro"));
    EXPECT_EQ(cuenta(), 2);
    EXPECT_TRUE(c->pulsa(QStringLiteral("Borrar")));  // answered Yes
    EXPECT_EQ(fila(QStringLiteral("A1")), QStringLiteral("(none)"));
    EXPECT_EQ(cuenta(), 1);

    EXPECT_TRUE(c->pulsa(QStringLiteral("Imprimir")));
    RepFisico* r = Ventanas::cargada<RepFisico>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(r->Option1->isChecked());
    EXPECT_TRUE(c->pulsa(QStringLiteral("Foto")));  // no action
}

// F4 or "Browse" in the code field looks the items up in ExCatalogo, without
// waiting; elsewhere they do nothing.
TEST_F(FisicoTest, BuscarEnElCatalogoDesdeElCodigo) {
    abre();
    c->tecla(QStringLiteral("MemVar_3"), Qt::Key_F4);
    EXPECT_EQ(Ventanas::cargada<BrowseCatalogo>(), nullptr);
    c->tecla(QStringLiteral("MemVar_1"), Qt::Key_F4);
    BrowseCatalogo* b = Ventanas::cargada<BrowseCatalogo>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->xtabla, QStringLiteral("ExCatalogo"));
    EXPECT_EQ(b->x_Tipo, 1);
    EXPECT_EQ(b->dControl.data(), c->control(QStringLiteral("MemVar_1")));
    EXPECT_FALSE(b->isModal());
}

// The window table of the folder.
TEST_F(FisicoTest, LaCarpetaRegistraSusVentanas) {
    QStringList nombres;
    for (const EntradaVentana& e : VentanasAjustes()) {
        nombres << QLatin1String(e.nombre);
        QWidget* v = e.crea();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->objectName(), QLatin1String(e.nombre));
    }
    EXPECT_EQ(nombres, QStringList({QStringLiteral("Ajustes"), QStringLiteral("AutorizaAjustes"),
                                    QStringLiteral("Fisico"), QStringLiteral("RepTraslados"),
                                    QStringLiteral("RepAjustesDetallado"), QStringLiteral("TrasladosEntrada"),
                                    QStringLiteral("TrasBodegas")}));
}

// The main window's items after the login of a profile: the count's by its
// permission key, the two reports' without one.
class MenuAjustesTest : public FisicoTest {
  protected:
    Menu* entra(bool conFisico) {
        db().ejecuta(QStringLiteral(
            "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('VISITA', 'Visita')"));
        if (conFisico)  // the window, without full rights
            db().ejecuta(
                QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total)"
                               " VALUES ('VISITA', 0, 'Frm055', 1, 0)"));
        db().ejecuta(QStringLiteral(
                         "INSERT INTO Usuarios_T (Login, Descripcion, Password, Perfil) VALUES (?, ?, ?, ?)"),
                     {QStringLiteral("pepe"), QStringLiteral("Pepe"), hashClave(QStringLiteral("pepe1")),
                      QStringLiteral("VISITA")});
        Menu* m = Ventanas::instancia<Menu>();
        cm = std::make_unique<Conductor>(m);
        cm->escribe(QStringLiteral("oUsuario"), QStringLiteral("pepe"));
        cm->tecla(QStringLiteral("oUsuario"), Qt::Key_Return);
        cm->escribe(QStringLiteral("oClave"), QStringLiteral("pepe1"));
        cm->tecla(QStringLiteral("oClave"), Qt::Key_Return);
        EXPECT_TRUE(m->Ingresado()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(cm->habilitado(QStringLiteral("tre43")));
        EXPECT_TRUE(cm->habilitado(QStringLiteral("ajt54")));
        EXPECT_TRUE(cm->pulsa(QStringLiteral("tre43")));
        EXPECT_TRUE(Ventanas::cargada<RepTraslados>() && Ventanas::cargada<RepTraslados>()->isVisible());
        EXPECT_TRUE(cm->pulsa(QStringLiteral("ajt54")));
        EXPECT_TRUE(Ventanas::cargada<RepAjustesDetallado>() &&
                    Ventanas::cargada<RepAjustesDetallado>()->isVisible());
        return m;
    }
    std::unique_ptr<Conductor> cm;
};

TEST_F(MenuAjustesTest, SinPermisoElConteoNoSeAbre) {
    entra(false);
    EXPECT_FALSE(cm->habilitado(QStringLiteral("tinf53")));
    EXPECT_FALSE(cm->pulsa(QStringLiteral("tinf53")));
    EXPECT_EQ(Ventanas::cargada<Fisico>(), nullptr);
}

TEST_F(MenuAjustesTest, ConElPermisoSeGrabaYBorraSinRevisarLaBarra) {
    entra(true);
    EXPECT_TRUE(cm->habilitado(QStringLiteral("tinf53")));
    EXPECT_TRUE(cm->pulsa(QStringLiteral("tinf53")));
    Fisico* f = Ventanas::cargada<Fisico>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    // Whoever opens the card may save and delete, full rights or not.
    Conductor cf(f);
    EXPECT_TRUE(cf.habilitado(QStringLiteral("Grabar")));
    EXPECT_TRUE(cf.habilitado(QStringLiteral("Borrar")));
    cf.escribe(QStringLiteral("MemVar_3"), QStringLiteral("9"));
    EXPECT_TRUE(cf.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(fila(QStringLiteral("A1")),
              QStringLiteral("A1 10 9 2026-03-01"));  // books of today: the code was left
}

}  // namespace
