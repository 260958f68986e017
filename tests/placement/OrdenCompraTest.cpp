// The second and third tabs as a buyer uses them: accepted lines placed into
// the order list of one supplier, its total, a line reversed, and
// "Procesar" with its refusals and the order it writes.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "PruebaColocaciones.h"
#include "access/AyudaVentanas.h"
#include "comun/Derechos.h"
#include "placement/ColocacionesStore.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture for the order tabs. It starts with requisition 45's three lines already accepted: A1 and
// B2 from N1, C3 from N2.
class OrdenCompraTest : public PruebaColocaciones {
  protected:
    void SetUp() override {
        PruebaColocaciones::SetUp();
        if (HasFatalFailure()) return;
        // Worked quantities for the totals: A1 6 at 1000, B2 5 at 2000, C3 2 at 10.
        rq({.numero = 45, .lineas = {{"A1", 6}, {"B2", 5}, {"C3", 2}}});
        cotizacion("A1", "N1", "Q-1", 1000, 3);
        cotizacion("B2", "N1", "Q-2", 2000, 3);
        cotizacion("C3", "N2", "Q-3", 10, 3);
        // Acceptance moves each line to state CO, as the state checks in later tests confirm.
        acepta("A1", "N1", "Q-1");
        acepta("B2", "N1", "Q-2");
        acepta("C3", "N2", "Q-3");
    }
    // Accepts one line of requisition 45 through the store as user "ana" at 09:00 today. The store
    // must answer Hecho, or the test stops.
    void acepta(const char* item, const char* nit, const char* numero) {
        const QString n = QString::fromLatin1(nit), q = QString::fromLatin1(numero);
        ASSERT_EQ(ColocacionesStore(db()).Acepta({45, QString::fromLatin1(item), n, q, {{n, q}}},
                                                 QStringLiteral("ana"), QDateTime(hoy(), QTime(9, 0))),
                  ResultadoColocacion::Hecho);
    }
    // Walks the whole order tree and returns the node whose key matches, or null when the line has
    // left the tree.
    QTreeWidgetItem* linea(const QString& clave) const {
        for (QTreeWidgetItemIterator it(w()->oCompras); *it; ++it)
            if (ClaveNodo(*it) == clave) return *it;
        return nullptr;
    }
    // Clicks a line node of the order tree and chooses the popup's item `i`.
    void coloca(const QString& clave, int i) {
        QTreeWidgetItem* n = linea(clave);
        ASSERT_NE(n, nullptr) << clave.toStdString();
        // The tree is expanded and its tab shown so the node has an on-screen rectangle for the
        // click to hit.
        w()->oCompras->expandAll();
        w()->SSTab1->setCurrentIndex(1);
        QApplication::processEvents();
        w()->oCompras->scrollToItem(n);
        // The click lands on the centre of the node's visible rectangle, as a user would click.
        QTest::mouseClick(w()->oCompras->viewport(), Qt::LeftButton, {},
                          w()->oCompras->visualItemRect(n).center());
        QApplication::processEvents();
        ASSERT_TRUE(w()->ocom->isVisible());
        // Presses entry i of the order popup by its indexed control name.
        ASSERT_TRUE(c().pulsa(QStringLiteral("ocomp(%1)").arg(i)));
        // Hidden by hand so the next call starts from a closed popup.
        w()->ocom->hide();
    }
    // Reads every order-list row as its trimmed cells joined by "|".
    QStringList lista() const {
        QStringList out;
        for (int r = 0; r < w()->oOrdenes->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < w()->oOrdenes->columnCount(); ++k)
                c << w()->oOrdenes->item(r, k)->text().trimmed();
            out << c.join(QLatin1Char('|'));
        }
        return out;
    }
    // Reads the state of the given item's line in requisition 45 straight from the database.
    QString estado(const char* item) {
        return db()
            .valor(QStringLiteral(
                       "SELECT Estado FROM RequisicionesDetalle WHERE NumeroDoc = 45 AND CodigoItem = ?"),
                   {QString::fromLatin1(item)})
            .toString();
    }
    int ordenes() { return db().valor(QStringLiteral("SELECT COUNT(*) FROM Compras")).toInt(); }
    // Builds a line key. For example, clave("N1","A1",0) gives "DDANAN1D7A1-45-0": profile user
    // ANA, supplier, destination D7, item, requisition and index.
    static QString clave(const char* prov, const char* item, int idx) {
        return QStringLiteral("DDANA%1D7%2-45-%3").arg(QLatin1String(prov), QLatin1String(item)).arg(idx);
    }
};

// The order tree groups accepted lines by authoriser, supplier, destination and item, with one
// leaf per requisition line.
TEST_F(OrdenCompraTest, ElArbolDeLineasAceptadas) {
    abre();
    QStringList k;
    for (QTreeWidgetItemIterator it(w()->oCompras); *it; ++it) k << ClaveNodo(*it);
    // Leaves are numbered 0 to 2 in acceptance order across suppliers.
    EXPECT_EQ(k, (QStringList{"Autorizador", "ANA", "AAANAN1", "BBANAN1D7", "CCANAN1D7A1",
                              clave("N1", "A1", 0), "CCANAN1D7B2", clave("N1", "B2", 1), "AAANAN2",
                              "BBANAN2D7", "CCANAN2D7C3", clave("N2", "C3", 2)}));
    EXPECT_EQ(linea(QStringLiteral("AAANAN1"))->text(0), QStringLiteral("ACME LTDA"));
    EXPECT_EQ(linea(QStringLiteral("BBANAN1D7"))->text(0), QStringLiteral("D7         TALLER"));
    // A leaf shows the padded requisition number, the quantity written "6,00" and the user who
    // accepted it.
    EXPECT_EQ(linea(clave("N1", "A1", 0))->text(0), QStringLiteral("0000000045 6,00 ana"));
    EXPECT_TRUE(linea(QStringLiteral("CCANAN1D7A1"))
                    ->text(0)
                    .startsWith(QStringLiteral("A1           FILTRO          $1.000")));
}

// One order holds one supplier. The first placed line fixes that supplier, and the total adds
// price times quantity.
TEST_F(OrdenCompraTest, UnSoloProveedorYSuTotal) {
    abre();
    // Entry 1 places one line. The supplier's NIT and name fill the header labels and enable
    // "Procesar".
    coloca(clave("N1", "A1", 0), 1);
    EXPECT_EQ(c().texto(QStringLiteral("Label2")), QStringLiteral("N1"));
    EXPECT_EQ(c().texto(QStringLiteral("Label3")), QStringLiteral("ACME LTDA"));
    EXPECT_TRUE(c().habilitado(QStringLiteral("oProcesa")));
    coloca(clave("N2", "C3", 2), 1);
    // C3 belongs to N2, so placing it is refused with a message and its line stays in the tree.
    EXPECT_EQ(mensajes.ultimo(), QStringLiteral("El proveedor no es el Mismo, evacue la Compra anterior"));
    EXPECT_NE(linea(clave("N2", "C3", 2)), nullptr);
    coloca(clave("N1", "B2", 1), 1);
    // Rows read item, description with price, quantity, unit price, line total, requisition and
    // quotation.
    EXPECT_EQ(lista(), (QStringList{"A1|FILTRO          $1.000|6|1.000|6.000|45|Q-1",
                                    "B2|ACEITE          $2.000|5|2.000|10.000|45|Q-2"}));
    // Worked total: 6 × 1000 + 5 × 2000 = 16.000.
    EXPECT_EQ(c().texto(QStringLiteral("ototal")), QStringLiteral("16.000"));
    EXPECT_EQ(linea(clave("N1", "A1", 0)), nullptr);
    // "Refrescar" leaves the listed lines out.
    ASSERT_TRUE(c().pulsa(QStringLiteral("oactcom")));
    // A placed line leaves the tree at once, and "Refrescar" does not bring either placed line
    // back.
    EXPECT_EQ(linea(clave("N1", "A1", 0)), nullptr);
    EXPECT_EQ(linea(clave("N1", "B2", 1)), nullptr);
    EXPECT_NE(linea(clave("N2", "C3", 2)), nullptr);
}

// Entry 5 reverses an accepted line. It needs the window's right, and on success returns the line
// to AU and drops its quotation rows.
TEST_F(OrdenCompraTest, ReversarDevuelveLaLinea) {
    abre();
    // A profile that lost the window's right reverses nothing.
    Perfil = QStringLiteral("NADIE");
    // Profile NADIE has no right, so the reversal is refused with kSinDerecho and C3 stays CO.
    coloca(clave("N2", "C3", 2), 5);
    EXPECT_EQ(mensajes.ultimo(), QString::fromUtf8(kSinDerecho));
    EXPECT_EQ(estado("C3"), QStringLiteral("CO"));
    Perfil = QStringLiteral("ADMIN");
    coloca(clave("N2", "C3", 2), 5);
    EXPECT_EQ(estado("C3"), QStringLiteral("AU"));
    EXPECT_EQ(linea(clave("N2", "C3", 2)), nullptr);
    // The reversal also deletes C3's rows from RQCotizaciones.
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT COUNT(*) FROM RQCotizaciones WHERE CodigoItem = 'C3'")).toInt(), 0);
}

// Each bad date or amount stops "Procesar" before anything is written, and leaves the listed line
// in place.
TEST_F(OrdenCompraTest, ProcesarRechazaSinEscribir) {
    abre();
    // Nothing listed: "Procesar" cannot be pressed.
    EXPECT_FALSE(c().habilitado(QStringLiteral("oProcesa")));
    // Entry 1 places A1 so that "Procesar" is enabled for the cases below.
    coloca(clave("N1", "A1", 0), 1);
    struct Caso {
        const char* caja;
        QString texto;
        QString mensaje;
    };
    // Worked cases. Only the blank date raises a message. An impossible date such as month 31, a
    // word like "ayer", a stray letter or minus sign in an amount, or a non-number rate each raise
    // the hint beside their box.
    const Caso casos[] = {
        {"oFecreq", QString(), QStringLiteral("La fecha requerida esta en blanco")},
        {"oFecreq", QStringLiteral("2026/31/31"), QStringLiteral("Fecha no valida")},
        {"oFechaCotizacion", QStringLiteral("ayer"), QStringLiteral("Fecha no valida")},
        {"oFlete", QStringLiteral("1.500,50x"), QStringLiteral("Valor para ese campo no valido")},
        {"oFleteTercero", QStringLiteral("12-3"), QStringLiteral("Valor para ese campo no valido")},
        {"oTrm", QStringLiteral("abc"), QStringLiteral("Valor para ese campo no valido")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        // Every field is reset to a valid value first, so only the box under test can cause the
        // refusal.
        w()->oFecreq->setText(TextoFechaCampo(QDateTime(hoy().addDays(10), QTime(0, 0))));
        w()->oFechaCotizacion->setText(TextoFechaCampo(QDateTime(hoy(), QTime(0, 0))));
        w()->oFlete->clear();
        w()->oFleteTercero->clear();
        w()->oTrm->setText(QStringLiteral("0"));
        c().control<QLineEdit>(QString::fromLatin1(k.caja))->setText(k.texto);
        mensajes.limpia();
        ASSERT_TRUE(c().pulsa(QStringLiteral("oProcesa")));
        // The blank date is a message; a value that is none, a hint beside its box.
        if (k.texto.isEmpty()) {
            EXPECT_EQ(mensajes.ultimo(), k.mensaje);
        } else {
            EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
            EXPECT_EQ(AvisoVisible(w()), k.mensaje);
        }
        // In each case focus returns to the offending box so the buyer can correct it.
        EXPECT_EQ(c().foco(), c().control(QString::fromLatin1(k.caja)));
        EXPECT_EQ(ordenes(), 0);
        // No order was written and the list still holds its one line.
        EXPECT_EQ(w()->oOrdenes->rowCount(), 1);
    }
}

// A profile that lost the window's right since it opened writes nothing.
TEST_F(OrdenCompraTest, ProcesarPideElDerechoAlProcesar) {
    // The right is checked when "Procesar" is pressed, not when the window opened.
    abre();
    coloca(clave("N1", "A1", 0), 1);
    w()->oFecreq->setText(TextoFechaCampo(QDateTime(hoy().addDays(10), QTime(0, 0))));
    // Switching the profile after the line was placed makes the check at press time fail. Nothing
    // is written and A1 stays CO.
    Perfil = QStringLiteral("NADIE");
    mensajes.limpia();
    ASSERT_TRUE(c().pulsa(QStringLiteral("oProcesa")));
    EXPECT_EQ(mensajes.ultimo(), QString::fromUtf8(kSinDerecho));
    EXPECT_EQ(ordenes(), 0);
    EXPECT_EQ(w()->oOrdenes->rowCount(), 1);
    EXPECT_EQ(estado("A1"), QStringLiteral("CO"));
}

// The window is opened by its menu key, which grants access and no full
// right: the reversal and "Procesar" ask that access, read where they run.
// Access withheld with the full right granted, or withdrawn while the window
// is open, refuses and writes nothing; access without the full right acts.
TEST_F(OrdenCompraTest, ReversarYProcesarPidenElAccesoDeLaVentana) {
    // SIN has total 1 but access 0. RET has access 1 and total 1, with its access revoked below.
    // VER has access 1 and total 0.
    db().ejecutaScript(QStringLiteral(
        "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('SIN', 'Total sin acceso'),"
        " ('RET', 'Acceso retirado'), ('VER', 'Acceso sin total');"
        "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('SIN', 0, 'Colocaciones', 0, "
        "1),"
        " ('RET', 0, 'Colocaciones', 1, 1), ('VER', 0, 'Colocaciones', 1, 0);"));
    // Opened while RET still had its access.
    Perfil = QStringLiteral("RET");
    abre();
    coloca(clave("N1", "A1", 0), 1);
    w()->oFecreq->setText(TextoFechaCampo(QDateTime(hoy().addDays(10), QTime(0, 0))));
    db().ejecuta(QStringLiteral("UPDATE Acceso SET Acceso = 0 WHERE Usuario = 'RET'"));
    struct Caso {
        const char* perfil;
        bool actua;
    };
    // VER runs last. Its reversal removes C3 and its "Procesar" writes the order, so the two
    // refused profiles before it still find C3 listed and no order.
    for (const Caso k : {Caso{"RET", false}, Caso{"SIN", false}, Caso{"VER", true}}) {
        SCOPED_TRACE(k.perfil);
        Perfil = QString::fromLatin1(k.perfil);
        mensajes.limpia();
        // Each profile first tries to reverse C3, then presses "Procesar" on the placed A1.
        coloca(clave("N2", "C3", 2), 5);
        if (k.actua) {
            EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
            EXPECT_EQ(estado("C3"), QStringLiteral("AU"));
            EXPECT_EQ(linea(clave("N2", "C3", 2)), nullptr);
        } else {
            EXPECT_EQ(mensajes.textos(), QStringList{QString::fromUtf8(kSinDerecho)});
            EXPECT_EQ(estado("C3"), QStringLiteral("CO"));
            EXPECT_NE(linea(clave("N2", "C3", 2)), nullptr);
        }
        mensajes.limpia();
        // A refused press leaves A1 in CO. The accepted press writes one order, reports its number
        // and moves A1 to AC.
        ASSERT_TRUE(c().pulsa(QStringLiteral("oProcesa")));
        if (k.actua) {
            EXPECT_EQ(ordenes(), 1);
            EXPECT_EQ(
                mensajes.textos(),
                QStringList{
                    QStringLiteral("Se creo la Orden de Compra No. %1")
                        .arg(db().valor(QStringLiteral("SELECT NumeroDoc FROM Compras")).toLongLong())});
            EXPECT_EQ(estado("A1"), QStringLiteral("AC"));
        } else {
            EXPECT_EQ(mensajes.textos(), QStringList{QString::fromUtf8(kSinDerecho)});
            EXPECT_EQ(ordenes(), 0);
            EXPECT_EQ(w()->oOrdenes->rowCount(), 1);
            EXPECT_EQ(estado("A1"), QStringLiteral("CO"));
        }
    }
}

// "Procesar" writes the order and its details, moves the placed lines to AC, and clears the list,
// total, supplier and date. The observations are kept.
TEST_F(OrdenCompraTest, ProcesarEscribeLaOrdenYLimpia) {
    abre();
    coloca(clave("N1", "A1", 0), 3);  // the whole requisition: A1 and B2 placed, C3 refused and kept
    EXPECT_EQ(lista().size(), 2);
    EXPECT_NE(linea(clave("N2", "C3", 2)), nullptr);
    // The freight written "1.500" must be stored as 1500.
    w()->oFlete->setText(QStringLiteral("1.500"));
    w()->oObservaciones->setText(QStringLiteral("URGENTE"));
    mensajes.limpia();
    ASSERT_TRUE(c().pulsa(QStringLiteral("oProcesa")));
    EXPECT_EQ(ordenes(), 1);
    // The buyer is told the order's number.
    const qint64 numero = db().valor(QStringLiteral("SELECT NumeroDoc FROM Compras")).toLongLong();
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("Se creo la Orden de Compra No. %1").arg(numero)});
    // Worked: "1.500" in the program's format is stored as 1500. There are two detail rows, one
    // each for A1 and B2.
    EXPECT_DOUBLE_EQ(db().valor(QStringLiteral("SELECT ValorFleteProveedor FROM Compras")).toDouble(), 1500);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM ComprasDetalle")).toInt(), 2);
    EXPECT_EQ(estado("A1"), QStringLiteral("AC"));
    EXPECT_EQ(estado("B2"), QStringLiteral("AC"));
    EXPECT_EQ(estado("C3"), QStringLiteral("CO"));
    // After writing, the form is reset for a new order, except for the observations text.
    EXPECT_EQ(w()->oOrdenes->rowCount(), 0);
    EXPECT_EQ(c().texto(QStringLiteral("ototal")), QStringLiteral("0"));
    EXPECT_TRUE(c().texto(QStringLiteral("Label2")).isEmpty());
    EXPECT_TRUE(c().texto(QStringLiteral("oFecreq")).isEmpty());
    EXPECT_EQ(c().texto(QStringLiteral("oObservaciones")), QStringLiteral("URGENTE"));
    EXPECT_FALSE(w()->OrdenIniciada);
}

// Leaving the third-party NIT or withholding code box looks up its name. An unknown value raises a
// message and keeps focus in the box.
TEST_F(OrdenCompraTest, TerceroYRetefuenteAlSalir) {
    // Seeds the one withholding code "01" that the found case needs.
    db().ejecuta(
        QStringLiteral("INSERT INTO Retefuente (Codigo, Descripcion) VALUES ('01', 'COMPRAS GENERALES')"));
    abre();
    w()->SSTab1->setCurrentIndex(2);
    struct Caso {
        const char* caja;
        const char* etiqueta;
        QString texto;
        QString muestra;
        QString mensaje;
    };
    // N2 resolves to BETA SA and 01 to COMPRAS GENERALES. N9 and ZZ show nothing and raise their
    // messages.
    const Caso casos[] = {
        {"oNitTercero", "Label11", QStringLiteral("N2"), QStringLiteral("BETA SA"), QString()},
        {"oNitTercero", "Label11", QStringLiteral("N9"), QString(),
         QStringLiteral("Proveedor no registrado, Verifique")},
        {"oRete", "Label10", QStringLiteral("01"), QStringLiteral("COMPRAS GENERALES"), QString()},
        {"oRete", "Label10", QStringLiteral("ZZ"), QString(),
         QStringLiteral("Codigo no localizado, Verifique")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        // The label is cleared first, so a name shown in an earlier case cannot satisfy this one.
        c().control<QLabel>(QString::fromLatin1(k.etiqueta))->clear();
        mensajes.limpia();
        // The event loop runs after filling so the box's leave handling has done its lookup before
        // the label is read.
        c().llena(QString::fromLatin1(k.caja), k.texto);
        QApplication::processEvents();
        EXPECT_EQ(c().texto(QString::fromLatin1(k.etiqueta)), k.muestra);
        EXPECT_EQ(mensajes.ultimo(), k.mensaje);
        if (!k.mensaje.isEmpty()) {
            EXPECT_EQ(c().foco(), c().control(QString::fromLatin1(k.caja)));
        }
        // The box is emptied so the next case's fill starts from a blank field.
        c().control<QLineEdit>(QString::fromLatin1(k.caja))->clear();
    }
    // Enter goes on to the next field.
    c().enfoca(QStringLiteral("oFecreq"));
    // Enter in the required-date box moves focus on to the freight box.
    c().tecla(QStringLiteral("oFecreq"), Qt::Key_Return);
    EXPECT_EQ(c().foco(), c().control(QStringLiteral("oFlete")));
}

}  // namespace
