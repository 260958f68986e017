// The browser pattern through a member of its own kind: purchase orders by
// destination and supplier, two state options, its own line columns, work
// table and template. Then what the pattern refuses of a declaration and how
// it shows a statement that fails.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <stdexcept>

#include "comun/Estado.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "patterns/NavegadorStore.h"
#include "patterns/VentanaNavegador.h"
#include "platform/Reloj.h"
#include "support/BaseDatosPrueba.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Builds the declaration the browser is made from. The lines table can be replaced, which lets
// NavegadorRoto name one that does not exist. Orders are grouped by Destino, then by Proveedor,
// and dated by FechaColocado. SSOption1 shows lines in state IN and SSOption2 lines in state AN.
// Combo1 lists the Proveedores_T suppliers as Nit and Razonsocial, the Nit padded to width 15.
VentanaNavegador::Definicion Ordenes(const QString& lineas = QStringLiteral("ComprasDetalle")) {
    return {
        .nombre = QStringLiteral("NavegadorPrueba"),
        .titulo = QStringLiteral("Navegador Ordenes"),
        .tablas = {.encabezado = QStringLiteral("Compras"),
                   .lineas = lineas,
                   .segunda = QStringLiteral("Proveedor"),
                   .fecha = QStringLiteral("FechaColocado")},
        .estados = {{QStringLiteral("SSOption1"), QStringLiteral("Colocadas"), QStringLiteral("IN")},
                    {QStringLiteral("SSOption2"), QStringLiteral("Anuladas"), QStringLiteral("AN")}},
        .filtros = {{.control = QStringLiteral("Combo1"),
                     .etiqueta = QStringLiteral("Proveedor"),
                     .columna = QStringLiteral("Proveedor"),
                     .tablaLista = QStringLiteral("Proveedores_T"),
                     .columnasLista = {QStringLiteral("Nit"), QStringLiteral("Razonsocial")},
                     .ancho = 15}},
        .columnas = {{QStringLiteral("Codigo Item"), QStringLiteral("ComprasDetalle.CodigoItem")},
                     {QStringLiteral("Pedida"), QStringLiteral("ComprasDetalle.CantidadPedida"),
                      QStringLiteral("###,###,##0.00")},
                     {QStringLiteral("Bodega"), QStringLiteral("ComprasDetalle.Bodega")}},
        .tablaTrabajo = QStringLiteral("INFOCPRUEBA"),
        .columnasTrabajo = {QStringLiteral("Compras.NumeroDoc"), QStringLiteral("Compras.Proveedor"),
                            QStringLiteral("ComprasDetalle.CodigoItem"),
                            QStringLiteral("ComprasDetalle.CantidadPedida AS Pedida")},
        .informes = {{QStringLiteral("r1"), QStringLiteral("Por Proveedor"),
                      QStringLiteral("SQLOcPrueba.Rpt")}},
    };
}

// The member used by the main test: nothing but the declaration.
class NavegadorOrdenes : public VentanaNavegador {
  public:
    NavegadorOrdenes() : VentanaNavegador(Ordenes()) {}
};

// A member whose line table is not there: every statement fails.
class NavegadorRoto : public VentanaNavegador {
  public:
    // Every statement refers to the NoExiste line table, so each one fails. This shows how
    // failures are reported.
    NavegadorRoto() : VentanaNavegador(Ordenes(QStringLiteral("NoExiste"))) {}
};

class VentanaNavegadorTest : public PruebaBD {
  protected:
    // Fixes "now" at 30 June 2026, 10:00. The date range defaults come from this: 1 January 2026
    // 00:00 to 30 June 23:59:59. Order 7 (supplier 900) has A1 1500.5 in state IN and B2 2 in
    // state AN. Order 8 (supplier 800) has only B2 3 in state IN. Both orders go to D7.
    void SetUp() override {
        PruebaBD::SetUp();
        // Stops if the base setup already failed fatally, so no inserts run against a database
        // that is not ready.
        if (HasFatalFailure()) return;
        FijaAhora(QDateTime(QDate(2026, 6, 30), QTime(10, 0)));
        ej(QStringLiteral("INSERT INTO Destinos_T (CodigoDestino, Descripcion) VALUES ('D7', 'TALLER')"));
        ej(QStringLiteral(
            "INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('900', 'ACME'), ('800', 'BETA')"));
        for (const char* i : {"A1", "B2"})
            ej(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion) VALUES (?, ?)"),
               {QString::fromLatin1(i), QString::fromLatin1(i)});
        Oc(7, QStringLiteral("900"), {"A1/1500.5/IN", "B2/2/AN"});
        Oc(8, QStringLiteral("800"), {"B2/3/IN"});
    }
    void TearDown() override {
        FijaAhora({});
        PruebaBD::TearDown();
    }
    void ej(const QString& sql, const QVariantList& v = {}) { db().ejecuta(sql, v); }
    // Each line is written as "item/quantity/state". Its IdxId is its position in the list. The
    // order is dated 8:00 on the day of May equal to its number.
    void Oc(qint64 n, const QString& proveedor, const QStringList& lineas) {
        ej(QStringLiteral(
               "INSERT INTO Compras (NumeroDoc, Proveedor, Destino, FechaColocado) VALUES (?, ?, 'D7', ?)"),
           {n, proveedor, QDateTime(QDate(2026, 5, int(n)), QTime(8, 0))});
        for (int i = 0; i < lineas.size(); ++i) {
            const QStringList p = lineas[i].split(QLatin1Char('/'));
            ej(QStringLiteral(
                   "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, CantidadPedida, "
                   "Estado) VALUES (?, ?, ?, '01', ?, ?)"),
               {n, i, p[0], p[1].toDouble(), p[2]});
        }
    }
    // Lists the tree in iterator order, depth first, as "key|first column". The expectations can
    // then check the grouping and its order at once.
    QStringList Arbol(VentanaNavegador* w) const {
        QStringList out;
        for (QTreeWidgetItemIterator it(w->oOc); *it; ++it)
            out << VentanaNavegador::Clave(*it) + '|' + (*it)->text(0);
        return out;
    }
    void Clic(VentanaNavegador* w, const QString& clave) {
        for (QTreeWidgetItemIterator it(w->oOc); *it; ++it)
            if (VentanaNavegador::Clave(*it) == clave) {
                // A mouse click only reaches an item that is on screen. Scrolling to it first also
                // opens its parent nodes.
                w->oOc->scrollToItem(*it);  // opens its parents, as a user does to reach it
                QTest::mouseClick(w->oOc->viewport(), Qt::LeftButton, {},
                                  w->oOc->visualItemRect(*it).center());
                // Lets the click's handling run before the test reads ListView1.
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no node " << clave.toStdString();
    }
};

// The option and the supplier list start from their defaults, and only IN lines build the tree.
// Supplier 800 comes before 900. Each order node's key is C, the number in 8 digits and the item
// code of its line, so the keys are "C00000008B2" and "C00000007A1".
TEST_F(VentanaNavegadorTest, UnMiembroDeclaraSusTablasGruposEstadosYColumnas) {
    auto* w = Ventanas::instancia<NavegadorOrdenes>();
    Conductor c(w);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(w->xFecIni->dateTime(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    EXPECT_EQ(w->xFecFin->dateTime(), QDateTime(QDate(2026, 6, 30), QTime(23, 59, 59)));
    EXPECT_TRUE(c.control<QRadioButton>(QStringLiteral("SSOption1"))->isChecked());
    EXPECT_EQ(c.control<QComboBox>(QStringLiteral("Combo1"))->itemText(0),
              QStringLiteral("800") + QString(12, QLatin1Char(' ')) + QStringLiteral(" BETA"));
    // Grouped by destination, then by supplier in its order.
    EXPECT_EQ(
        Arbol(w),
        QStringList({QStringLiteral(" Ds|Destinos"), QStringLiteral("AD7|TALLER"),
                     QStringLiteral("BD7800|800"), QStringLiteral("C00000008B2|00000008  08 may 2026"),
                     QStringLiteral("BD7900|900"), QStringLiteral("C00000007A1|00000007  07 may 2026")}));
    Clic(w, QStringLiteral("C00000007A1"));
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 1);
    // The ###,###,##0.00 format shows 1500.5 as "1.500,50", with a period for thousands and a
    // comma for decimals.
    EXPECT_EQ(w->ListView1->topLevelItem(0)->text(1), QStringLiteral("1.500,50"));
    EXPECT_EQ(w->ListView1->topLevelItem(0)->text(2), QStringLiteral("01"));

    // The second option, and a supplier chosen from its list.
    c.fija(QStringLiteral("SSOption2"), true);
    // Index 1 is 900 ACME, since 800 BETA sorts first. Under Anuladas, only order 7's B2 line
    // matches, so the tree keeps a single order.
    c.fija(QStringLiteral("Combo1"), 1);
    c.pulsa(QStringLiteral("SSCommand1"));
    EXPECT_EQ(Arbol(w), QStringList({QStringLiteral(" Ds|Destinos"), QStringLiteral("AD7|TALLER"),
                                     QStringLiteral("BD7900|900"),
                                     QStringLiteral("C00000007B2|00000007  07 may 2026")}));
    Clic(w, QStringLiteral("C00000007B2"));
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w->ListView1->topLevelItem(0)->text(0), QStringLiteral("B2"));

    // Its own list, from its own work table and template.
    const QString pdf = QDir(carpeta()).filePath(QStringLiteral("oc.pdf"));
    SalidaPdf salida(pdf);
    QFile f(RutaReporte + QStringLiteral("SQLOcPrueba.Rpt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The template reads INFOCPRUEBA, fills {FI} and {FF} from the date range and prints the alias
    // Pedida set in columnasTrabajo.
    f.write(R"({"titulo": "Ordenes por Proveedor", "origen": {"tabla": "INFOCPRUEBA"},
                "encabezado": ["Desde {FI} hasta {FF}"],
                "columnas": [{"campo": "NumeroDoc", "titulo": "Orden", "ancho": 20},
                             {"campo": "CodigoItem", "titulo": "Item", "ancho": 20},
                             {"campo": "Pedida", "titulo": "Pedida", "ancho": 30, "formato": "###,###,##0.00"}]})");
    f.close();
    c.pulsa(QStringLiteral("SSCommand2"));
    c.pulsa(QStringLiteral("r1"));
    // The menu opened by SSCommand2 is hidden before the checks.
    w->omenu->hide();
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    const QString t = TextoPdf(pdf);
    // Only B2's AN quantity, 2, appears, printed as "2,00". The IN line's 1500.5 must not be
    // there, and the work table holds that one line.
    EXPECT_TRUE(t.contains(QStringLiteral("Desde 01 enero 2026 hasta 30 junio 2026"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("2,00"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("1.500,50"))) << "an IN line under \"Anuladas\"";
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM INFOCPRUEBA")).toInt(), 1);
}

// Opening must still succeed with one "Error de Datos" message, an empty tree and no leftover
// override cursor.
TEST_F(VentanaNavegadorTest, UnaSentenciaQueFallaSeMuestraYLaVentanaSigue) {
    auto* w = Ventanas::instancia<NavegadorRoto>();
    Conductor c(w);
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados[0].titulo, textos::kErrorDatos);
    EXPECT_EQ(w->oOc->topLevelItemCount(), 0);
    EXPECT_FALSE(QApplication::overrideCursor());
    // "Refrescar" and a list fail the same way, one message each.
    c.pulsa(QStringLiteral("SSCommand1"));
    EXPECT_EQ(mensajes.cuenta(), 2);
    EXPECT_FALSE(w->Imprime(QStringLiteral("SQLOcPrueba.Rpt")));
    EXPECT_EQ(mensajes.cuenta(), 3);
    EXPECT_FALSE(QApplication::overrideCursor());
}

// Nombre returns the text unchanged for a bare column, a table.column, or a table.column with "AS"
// and an alias. It throws invalid_argument for anything else in the cases: empty text, an
// expression, a second statement, a dangling AS, a quoted literal, or a three-part name.
TEST(NavegadorStoreNombres, SoloNombresDeColumnaDeclarados) {
    struct Caso {
        const char* nombre;
        bool valido;
    } casos[] = {
        {"Usuario", true},
        {"Requisiciones.Destino", true},
        {"Destinos.Descripcion AS NombreDes", true},
        {"", false},
        {"Usuario = Usuario", false},
        {"Usuario; DROP TABLE Requisiciones", false},
        {"Requisiciones.Usuario AS", false},
        {"'TODOS'", false},
        {"a.b.c", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        if (k.valido)
            EXPECT_EQ(NavegadorStore::Nombre(QString::fromLatin1(k.nombre)), QString::fromLatin1(k.nombre));
        else
            EXPECT_THROW(NavegadorStore::Nombre(QString::fromLatin1(k.nombre)), std::invalid_argument);
    }
}

}  // namespace
