// The service quotation window as a buyer drives it: keys typed and left,
// the requisition checks, bands, saves in one transaction, navigation by
// requisition, the delete, and the currency the service order reads.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>

#include "ApoyoServicios.h"
#include "access/AyudaVentanas.h"
#include "comun/BrowseCatalogo.h"
#include "comun/Estado.h"
#include "comun/Textos.h"
#include "comun/Ventanas.h"
#include "patterns/EstadoRegistro.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "services/CotizacionesOS.h"
#include "support/Conductor.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Builds the object name of a band grid cell from a field name and a row, so fila("MemVar_9", 2)
// gives "MemVar_9(2)", the name the tests look up through the Conductor.
QString fila(const char* arreglo, int i) {
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(arreglo)).arg(i);
}

// Compared exactly against the shown warning, so the trailing space is part of the expected text.
const QString kEnEstadoIN = QStringLiteral("Se requiere que la Requisicion este en estado AUTORIZADO ");
// Expected when the requisition's service order is already in state AU and the profile lacks the
// right set up by ConPerfil(true).
const QString kOrdenCerrada =
    QStringLiteral("La Order de Servicio Asociada ya esta Autorizada o Cerrada, Verifique");

// Every test starts from the same suppliers, VAT codes, four requisitions and one service order,
// under a fixed clock, and drives the window through the Conductor in c.
class CotizacionesOSTest : public ServiciosBase {
  protected:
    // The setup file lists PESOS before DOLARES under MONEDAS; the tests expect a new window to
    // show PESOS, and the [OTRA] entry X never to reach the currency list.
    void SetUp() override {
        ServiciosBase::SetUp();
        if (HasFatalFailure()) return;
        EscribeSetup(QStringLiteral("[MONEDAS]\nPESOS\nDOLARES\n[OTRA]\nX\n"));
        ej(QStringLiteral(
            "INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('100', 'FERRETERIA CENTRAL'), "
            "('200', 'ELECTRICOS DEL SUR')"));
        ej(QStringLiteral(
            "INSERT INTO Iva (CodigoIva, Descripcion) VALUES ('03', 'IVA GENERAL'), ('00', 'EXENTO')"));
        // A fixed clock makes the number proposed for an empty key, the date field and the limit
        // date 30 days later exact values the tests can compare.
        FijaAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        // 11 authorised, 12 entered, 13 annulled, 14 authorised with its order authorised.
        Requisicion(QStringLiteral("ana"), QStringLiteral("AU"), QStringLiteral("CC01"),
                    QStringLiteral("MOTOR"), 11);
        Requisicion(QStringLiteral("ana"), QStringLiteral("IN"), QStringLiteral("CC01"),
                    QStringLiteral("BOMBA"), 12);
        Requisicion(QStringLiteral("ana"), QStringLiteral("AN"), QStringLiteral("CC02"),
                    QStringLiteral("TECHO"), 13);
        Requisicion(QStringLiteral("ana"), QStringLiteral("AU"), QStringLiteral("CC02"),
                    QStringLiteral("PINTURA"), 14);
        // Service order 500 in state AU names requisition 14, which makes 14 the requisition whose
        // order is already authorised.
        ej(QStringLiteral(
            "INSERT INTO OT (NumeroDoc, Proveedor, norq, Estado) VALUES (500, '100', 14, 'AU')"));
    }
    // Hands FijaAhora an empty QDateTime before the base teardown, so the fixed time from SetUp
    // does not carry past this fixture.
    void TearDown() override {
        FijaAhora(QDateTime());
        ServiciosBase::TearDown();
    }
    // Must run before any helper that uses c; each call wraps the window instance in a new
    // Conductor and drops the previous one.
    CotizacionesOS* abre() {
        auto* w = Ventanas::instancia<CotizacionesOS>();
        c = std::make_unique<Conductor>(w);
        return w;
    }
    // Requisition, supplier and number typed and left, as a buyer keys a quotation.
    void Clave(const QString& rq, const QString& nit, const QString& numero) {
        // Order matters: the supplier and number are checked and looked up only after the
        // requisition is settled, and leaving the number loads a stored quotation or switches to
        // the new state.
        c->llena(QStringLiteral("MemVar_1"), rq);
        c->llena(QStringLiteral("MemVar_2"), nit);
        c->llena(QStringLiteral("MemVar_3"), numero);
    }
    // Fills and leaves the three cells of band row i, which run from 0 to 5.
    void Banda(int i, const QString& minimo, const QString& maximo, const QString& descuento) {
        c->llena(fila("MemVar_9", i), minimo);
        c->llena(fila("MemVar_10", i), maximo);
        c->llena(fila("MemVar_11", i), descuento);
    }
    // Joins minimum, maximum and discount with colons, so a blank row reads "::" and the stored
    // proposal reads "1:99:0".
    QString TextoBanda(int i) {
        return c->texto(fila("MemVar_9", i)) + QLatin1Char(':') + c->texto(fila("MemVar_10", i)) +
               QLatin1Char(':') + c->texto(fila("MemVar_11", i));
    }
    // Aviso gives the warning now visible on the window. Foco gives the focused control's object
    // name, or an empty string when nothing has focus.
    QString Aviso() { return AvisoVisible(c->ventana()); }
    QString Foco() { return c->foco() ? c->foco()->objectName() : QString(); }
    // Filas joins each row's columns with colons, so a stored header reads like
    // "11:100:Q-1:10:PESOS:03:8" and a NULL VAT code leaves an empty slot.
    QStringList cotizaciones() {
        return Filas(db(),
                     QStringLiteral("SELECT NumeroRQOS, Nit, NoCotizacion, ValorCotizado, Moneda, CodigoIva, "
                                    "PeriododeEntrega FROM CotizacionesOS ORDER BY NumeroRQOS, Nit, "
                                    "NoCotizacion"));
    }
    // Sorted by key and IdxId, so band rows come back in grid order.
    QStringList bandas() {
        return Filas(db(),
                     QStringLiteral("SELECT NumeroRQOS, Nit, NoCotizacion, IdxId, Minimo, Maximo, Descuento "
                                    "FROM CotizacionesDetalleOS ORDER BY NumeroRQOS, Nit, NoCotizacion, "
                                    "IdxId"));
    }
    // A stored quotation with its bands at the given rows (minimum, maximum, discount).
    void Cotizacion(int rq, const QString& nit, const QString& numero, double valor,
                    const QList<QPair<int, QList<double>>>& bandas = {}) {
        // Fixed currency PESOS, VAT code 03 and delivery period 8, with Fecha at the clock's now
        // and FechaLimite 30 days later; every stored row in these tests therefore ends in
        // ":PESOS:03:8".
        ej(QStringLiteral(
               "INSERT INTO CotizacionesOS (NumeroRQOS, Nit, NoCotizacion, ValorCotizado, Moneda, "
               "Fecha, CodigoIva, FechaLimite, PeriododeEntrega) VALUES (?, ?, ?, ?, 'PESOS', ?, '03', "
               "?, 8)"),
           {rq, nit, numero, valor, Ahora(), Ahora().addDays(30)});
        // Each pair is the IdxId row and a three-value list read as minimum, maximum and discount,
        // so every list must hold at least three numbers.
        for (const auto& [i, b] : bandas)
            ej(QStringLiteral(
                   "INSERT INTO CotizacionesDetalleOS (NumeroRQOS, Nit, NoCotizacion, IdxId, Minimo, "
                   "Maximo, Descuento) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {rq, nit, numero, i, b[0], b[1], b[2]});
    }
    // A profile with the window and, when asked, the right to quote closed orders' requisitions.
    void ConPerfil(bool puedeVer) {
        // ConPerfil inserts rows under fixed keys; a caller that runs it twice must first delete
        // the 'COT' rows, as the requisition test does.
        ej(QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('COT', 'COTIZA')"));
        ej(
            QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES "
                           "('COT', 0, 'CotizacionesOS', 1, 1)"));
        // The extra PuedeVerCOS entry is the right that lets requisition 14, whose order is
        // already authorised, be quoted.
        if (puedeVer)
            ej(
                QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES "
                               "('COT', 1, 'PuedeVerCOS', 1, 1)"));
        // Sets the global profile, so the window reads its rights for COT.
        korva::Perfil = QStringLiteral("COT");
    }
    std::unique_ptr<Conductor> c;
};

// A new quotation starts from proposals that appear as fields are entered, and the whole header
// plus band row 0 is saved in one press.
TEST_F(CotizacionesOSTest, UnaCotizacionNuevaTomaSusValoresPropuestosYSeGrabaEntera) {
    abre();
    EXPECT_EQ(c->ventana()->windowTitle(), QStringLiteral("Cotizaciones Orden de Servicio"));
    EXPECT_EQ(c->texto(QStringLiteral("Combo1")), QStringLiteral("PESOS"));
    EXPECT_EQ(c->control(QStringLiteral("MemVar_2"))->toolTip(),
              QStringLiteral("Pulse \"F4\" para Buscar el Proveedor"));
    EXPECT_EQ(c->control(QStringLiteral("MemVar_4"))->toolTip(),
              QStringLiteral("Se Digita el Valor de la Cotizacion"));
    EXPECT_EQ(c->control(QStringLiteral("MemVar_6"))->toolTip(),
              QStringLiteral("Pulse \"F4\" para Buscar codigo del Iva"));
    EXPECT_EQ(c->control(QStringLiteral("MemVar_8"))->toolTip(),
              QStringLiteral("Numero de dias en que el Proveedor entrega la mercancia"));
    // The grid has six band rows, 0 to 5, and no seventh.
    EXPECT_TRUE(c->visible(fila("MemVar_11", 5)));
    EXPECT_FALSE(c->existe(fila("MemVar_9", 6)));
    // An empty table: the new state.
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));

    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("11"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel1")), QStringLiteral("MOTOR"));
    // escribe types without leaving, so "Grabar" stays disabled until sale leaves the supplier
    // field and the supplier is checked.
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("100 "));
    EXPECT_FALSE(c->habilitado(QStringLiteral("Grabar")));
    c->sale(QStringLiteral("MemVar_2"));
    EXPECT_TRUE(c->habilitado(QStringLiteral("Grabar")));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel2")), QStringLiteral("FERRETERIA CENTRAL"));
    // An empty number is today's date, in the program's form.
    c->llena(QStringLiteral("MemVar_3"), QString());
    // The empty number is replaced by the fixed clock's date in year/month/day form.
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3")), QStringLiteral("2026/03/10"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_FALSE(c->visible(QStringLiteral("okFind")));
    // A new quotation proposes band row 0 as 1 to 99 with no discount and leaves row 1 blank.
    EXPECT_EQ(TextoBanda(0), QStringLiteral("1:99:0"));
    EXPECT_EQ(TextoBanda(1), QStringLiteral("::"));
    EXPECT_EQ(c->control<QDateTimeEdit>(QStringLiteral("MemVar_5"))->dateTime(), Ahora());
    EXPECT_EQ(c->control<QDateTimeEdit>(QStringLiteral("MemVar_7"))->dateTime(), Ahora().addDays(30));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_6")), QString());
    // The text "1.500" is kept as typed but stored as 1500, so the dot acts as a thousands
    // separator.
    c->llena(QStringLiteral("MemVar_4"), QStringLiteral("1.500"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_4")), QStringLiteral("1.500"));
    // Entering the VAT field proposes 03, and entering the delivery field proposes 8; leaving the
    // VAT field shows its description in SubLabel6.
    c->enfoca(QStringLiteral("MemVar_6"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_6")), QStringLiteral("03"));
    c->enfoca(QStringLiteral("MemVar_8"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_8")), QStringLiteral("8"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel6")), QStringLiteral("IVA GENERAL"));
    c->fija(QStringLiteral("Combo1"), QStringLiteral("DOLARES"));

    // The single stored row carries DOLARES from the combo, proving the combo value is saved
    // rather than the default.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(cotizaciones(), QStringList{QStringLiteral("11:100:2026/03/10:1500:DOLARES:03:8")});
    EXPECT_EQ(bandas(), QStringList{QStringLiteral("11:100:2026/03/10:0:1:99:0")});
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    EXPECT_FALSE(c->visible(QStringLiteral("okNew")));
    EXPECT_EQ(leeFecha(db().valor(QStringLiteral("SELECT FechaLimite FROM CotizacionesOS"))),
              Ahora().addDays(30));

    // Shown again, the currency is the stored one.
    c->fija(QStringLiteral("Combo1"), QStringLiteral("PESOS"));
    // Reloading the saved key puts back the stored DOLARES, even though PESOS was chosen just
    // before.
    c->llena(QStringLiteral("MemVar_3"), QStringLiteral("2026/03/10"));
    EXPECT_EQ(c->texto(QStringLiteral("Combo1")), QStringLiteral("DOLARES"));
}

// Leaving the requisition field: what is refused, what passes.
TEST_F(CotizacionesOSTest, LaRequisicionSeRevisaAlDejarla) {
    // aviso empty means the requisition passes; etiqueta is the description expected in SubLabel1
    // next to the field.
    struct Caso {
        const char* numero;
        bool derecho;
        QString aviso;     // "" passes
        QString etiqueta;  // beside the field
    } const casos[] = {
        {"11", false, QString(), QStringLiteral("MOTOR")},
        {"12", false, kEnEstadoIN, QStringLiteral("BOMBA")},
        {"13", false, QString(), QStringLiteral("TECHO")},  // annulled passes
        {"999", false, textos::kRequiereRelacionado, QString()},
        {"abc", false, textos::kRequiereRelacionado, QString()},
        {"14", false, kOrdenCerrada, QString()},
        {"14", true, QString(), QStringLiteral("PINTURA")},
    };
    // Each case unloads all windows and rebuilds the COT profile, so the rights in force and the
    // window state come only from that case.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.numero);
        Ventanas::descargaTodas();
        db().ejecuta(QStringLiteral("DELETE FROM Acceso WHERE Usuario = 'COT'"));
        db().ejecuta(QStringLiteral("DELETE FROM NombrePerfiles WHERE CodigoPerfil = 'COT'"));
        ConPerfil(k.derecho);
        abre();
        c->llena(QStringLiteral("MemVar_1"), QString::fromLatin1(k.numero));
        EXPECT_EQ(Aviso(), k.aviso);
        // The label is checked only when a description is expected or when the requisition is
        // unknown, where the label must be empty; other refusals leave it unchecked.
        if (!k.etiqueta.isEmpty() || k.aviso == textos::kRequiereRelacionado) {
            EXPECT_EQ(c->texto(QStringLiteral("SubLabel1")), k.etiqueta);
        }
        // A refusal puts the cursor back and keeps "Grabar" away.
        EXPECT_EQ(Foco() == QLatin1String("MemVar_1"), !k.aviso.isEmpty());
        EXPECT_EQ(c->habilitado(QStringLiteral("Grabar")), k.aviso.isEmpty());
    }
}

// A second number under the same requisition and supplier is a separate quotation with its own
// bands.
TEST_F(CotizacionesOSTest, DosCotizacionesDeUnProveedorConSusBandas) {
    abre();
    // Q-1 never enters the value or delivery fields, so it stores 0 for both, and its row 0 keeps
    // the proposal beside band row 1.
    Clave(QStringLiteral("11"), QStringLiteral("100"), QStringLiteral("Q-1"));
    Banda(1, QStringLiteral("100"), QStringLiteral("500"), QStringLiteral("5"));
    c->llena(QStringLiteral("MemVar_6"), QStringLiteral("03"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    c->llena(QStringLiteral("MemVar_3"), QStringLiteral("Q-2"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    // With the comma as the decimal mark, "2,5" stores 2.5 and "1500,75" stores 1500.75. Q-2
    // starts fresh, so its VAT code is empty.
    Banda(0, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("2,5"));
    c->llena(QStringLiteral("MemVar_4"), QStringLiteral("1500,75"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(cotizaciones(), QStringList({QStringLiteral("11:100:Q-1:0:PESOS:03:0"),
                                           QStringLiteral("11:100:Q-2:1500.75:PESOS::0")}));
    EXPECT_EQ(bandas(),
              QStringList({QStringLiteral("11:100:Q-1:0:1:99:0"), QStringLiteral("11:100:Q-1:1:100:500:5"),
                           QStringLiteral("11:100:Q-2:0:1:10:2.5")}));
    // Reloading each number shows only its own bands; Q-2's row 1 is blank.
    c->llena(QStringLiteral("MemVar_3"), QStringLiteral("Q-1"));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    EXPECT_EQ(TextoBanda(1), QStringLiteral("100:500:5"));
    c->llena(QStringLiteral("MemVar_3"), QStringLiteral("Q-2"));
    EXPECT_EQ(TextoBanda(0), QStringLiteral("1:10:2.5"));
    EXPECT_EQ(TextoBanda(1), QStringLiteral("::"));
}

// Bands stored at rows 0, 1 and 3: the grid shows 0 and 1, and the next save
// leaves only those.
TEST_F(CotizacionesOSTest, BandasConUnHuecoSeCortanEnElHueco) {
    // Row 2 is missing, so the grid stops after row 1 and row 3 is never shown.
    Cotizacion(11, QStringLiteral("100"), QStringLiteral("Q-1"), 10,
               {{0, {1, 9, 0}}, {1, {10, 99, 3}}, {3, {100, 200, 9}}});
    abre();
    Clave(QStringLiteral("11"), QStringLiteral("100"), QStringLiteral("Q-1"));
    EXPECT_EQ(TextoBanda(0), QStringLiteral("1:9:0"));
    EXPECT_EQ(TextoBanda(1), QStringLiteral("10:99:3"));
    EXPECT_EQ(TextoBanda(2), QStringLiteral("::"));
    EXPECT_EQ(TextoBanda(3), QStringLiteral("::"));
    // Saving rewrites the bands from the grid, which drops the stored row 3.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(bandas(),
              QStringList({QStringLiteral("11:100:Q-1:0:1:9:0"), QStringLiteral("11:100:Q-1:1:10:99:3")}));
}

// Six stored bands, where row i runs from i*10 to i*10+9 with discount i.
TEST_F(CotizacionesOSTest, CtrlDEnLaFilaDosDeSeisSubeLasDemas) {
    QList<QPair<int, QList<double>>> seis;
    for (int i = 0; i < 6; ++i) seis.append({i, {double(i * 10), double(i * 10 + 9), double(i)}});
    Cotizacion(11, QStringLiteral("100"), QStringLiteral("Q-1"), 10, seis);
    abre();
    Clave(QStringLiteral("11"), QStringLiteral("100"), QStringLiteral("Q-1"));
    // Ctrl+D on row 2 removes that band and shifts the rows below up, so old row 3 (30:39:3)
    // becomes row 2 and row 5 becomes blank.
    c->tecla(fila("MemVar_10", 2), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(TextoBanda(2), QStringLiteral("30:39:3"));
    EXPECT_EQ(TextoBanda(4), QStringLiteral("50:59:5"));
    EXPECT_EQ(TextoBanda(5), QStringLiteral("::"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // The save renumbers IdxId 0 to 4, with no gap where the removed band was.
    EXPECT_EQ(bandas(),
              QStringList({QStringLiteral("11:100:Q-1:0:0:9:0"), QStringLiteral("11:100:Q-1:1:10:19:1"),
                           QStringLiteral("11:100:Q-1:2:30:39:3"), QStringLiteral("11:100:Q-1:3:40:49:4"),
                           QStringLiteral("11:100:Q-1:4:50:59:5")}));
    // A blank band before a filled one refuses the save, at row 0.
    c->tecla(fila("MemVar_9", 1), Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Aviso(), textos::kLineaEnBlanco);
    EXPECT_EQ(bandas().size(), 5);
}

// A key edited and not left is settled by "Grabar" as leaving it would:
// what shows then is saved only by the next "Grabar", under the key shown.
TEST_F(CotizacionesOSTest, UnaClaveCambiadaAntesDeGrabarSeAsientaPrimero) {
    Cotizacion(11, QStringLiteral("100"), QStringLiteral("Q-1"), 10, {{0, {1, 99, 0}}});
    Cotizacion(11, QStringLiteral("100"), QStringLiteral("Q-2"), 20, {{0, {1, 9, 7}}});
    abre();
    Clave(QStringLiteral("11"), QStringLiteral("100"), QStringLiteral("Q-1"));
    // Q-1's value is edited to 77, then Q-2 is typed into the number field without leaving it.
    c->llena(QStringLiteral("MemVar_4"), QStringLiteral("77"));
    c->escribe(QStringLiteral("MemVar_3"), QStringLiteral("Q-2"));
    // This press only settles the key change: the question about Q-1's edit is answered No, so 77
    // is discarded and Q-2 is loaded.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // The edit of Q-1 is asked about before Q-2 replaces it (answered No).
    EXPECT_EQ(mensajes.textos(), QStringList{kPreguntaCambios});
    // Q-2 as stored is shown; nothing was written.
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_4")), QStringLiteral("20"));
    EXPECT_EQ(TextoBanda(0), QStringLiteral("1:9:7"));
    EXPECT_EQ(cotizaciones(), QStringList({QStringLiteral("11:100:Q-1:10:PESOS:03:8"),
                                           QStringLiteral("11:100:Q-2:20:PESOS:03:8")}));
    // The next press saves the value shown, under Q-2, the key now shown.
    c->llena(QStringLiteral("MemVar_4"), QStringLiteral("25"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(cotizaciones(), QStringList({QStringLiteral("11:100:Q-1:10:PESOS:03:8"),
                                           QStringLiteral("11:100:Q-2:25:PESOS:03:8")}));
    // A new number: the new state with its proposals, saved by the next "Grabar".
    c->escribe(QStringLiteral("MemVar_3"), QStringLiteral("Q-9"));
    // With an unknown number, the first press only moves to the new state with its proposals; the
    // second press inserts Q-9 with the proposed band.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_EQ(TextoBanda(0), QStringLiteral("1:99:0"));
    EXPECT_EQ(cotizaciones().size(), 2);
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(cotizaciones().size(), 3);
    EXPECT_EQ(bandas().last(), QStringLiteral("11:100:Q-9:0:1:99:0"));
    // An edited VAT code is checked as leaving it would: unknown, nothing saved.
    c->escribe(QStringLiteral("MemVar_6"), QStringLiteral("77"));
    // VAT code 77 is unknown, so the save is refused, focus returns to the field, and Q-9's stored
    // code stays NULL.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Aviso(), textos::kRequiereRelacionado);
    EXPECT_EQ(Foco(), QStringLiteral("MemVar_6"));
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT CodigoIva FROM CotizacionesOS WHERE NoCotizacion = 'Q-9'")),
              QStringList{QString()});
}

// What is no number is refused before anything is written; numbers follow the one rule.
TEST_F(CotizacionesOSTest, LosNumerosSiguenLaRegla) {
    // Each case restores valid values in all four numeric fields, then types one malformed value
    // and expects the whole save to be refused.
    abre();
    Clave(QStringLiteral("11"), QStringLiteral("100"), QStringLiteral("Q-1"));
    struct Caso {
        const char* campo;
        const char* texto;
    } const casos[] = {
        {"MemVar_4", "1,500x"}, {"MemVar_8", "ocho"}, {"MemVar_10(0)", "9x"}, {"MemVar_11(0)", "1.2.3,4,5"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.campo);
        c->llena(QStringLiteral("MemVar_4"), QStringLiteral("10"));
        c->llena(QStringLiteral("MemVar_8"), QStringLiteral("8"));
        c->llena(fila("MemVar_10", 0), QStringLiteral("99"));
        c->llena(fila("MemVar_11", 0), QStringLiteral("0"));
        // Only one field is malformed per case, so the refusal can come only from that field.
        c->escribe(QString::fromLatin1(k.campo), QString::fromLatin1(k.texto));
        ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(Aviso(), textos::kValorNoValido);
        EXPECT_TRUE(cotizaciones().isEmpty());
        EXPECT_TRUE(bandas().isEmpty());
    }
    // After the loop, "1.500" stores 1500 and "1500,75" stores 1500.75. The VAT field was never
    // entered, so its code stays empty.
    c->llena(QStringLiteral("MemVar_8"), QStringLiteral("8"));
    c->llena(fila("MemVar_11", 0), QStringLiteral("0"));
    c->llena(QStringLiteral("MemVar_4"), QStringLiteral("1.500"));
    c->llena(fila("MemVar_10", 0), QStringLiteral("1500,75"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(cotizaciones(), QStringList{QStringLiteral("11:100:Q-1:1500:PESOS::8")});
    EXPECT_EQ(bandas(), QStringList{QStringLiteral("11:100:Q-1:0:1:1500.75:0")});
}

// Without a requisition or a supplier nothing is saved, also when the save
// is reached another way than the disabled button.
TEST_F(CotizacionesOSTest, SinRequisicionOProveedorNoSeGraba) {
    // Each pass restores both keys, then blanks one without leaving it and calls EjecutaAccion
    // directly, bypassing the enabled state of the button.
    CotizacionesOS* w = abre();
    Clave(QStringLiteral("11"), QStringLiteral("100"), QStringLiteral("Q-1"));
    for (const char* campo : {"MemVar_1", "MemVar_2"}) {
        SCOPED_TRACE(campo);
        c->llena(QStringLiteral("MemVar_1"), QStringLiteral("11"));
        c->llena(QStringLiteral("MemVar_2"), QStringLiteral("100"));
        c->escribe(QString::fromLatin1(campo), QString());
        w->EjecutaAccion(QStringLiteral("Grabar"));
        EXPECT_EQ(Aviso(), textos::kRequiereRelacionado);
        // The refusal puts focus on the field that was blanked.
        EXPECT_EQ(Foco(), QString::fromLatin1(campo));
        EXPECT_TRUE(cotizaciones().isEmpty());
        EXPECT_TRUE(bandas().isEmpty());
    }
}

// A band the database refuses: neither the header nor any band stays.
TEST_F(CotizacionesOSTest, UnaBandaQueFallaNoDejaNada) {
    // A trigger on each engine raises an error for any band row with discount 77, making the
    // database refuse that band alone.
    if (EnPostgres()) {
        ej(QStringLiteral(
            "CREATE FUNCTION niega_banda() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
            "NEW.Descuento = 77 THEN RAISE EXCEPTION 'banda negada'; END IF; RETURN NEW; END $$"));
        ej(QStringLiteral(
            "CREATE TRIGGER niega_banda BEFORE INSERT OR UPDATE ON CotizacionesDetalleOS FOR EACH ROW "
            "EXECUTE FUNCTION niega_banda()"));
    } else {
        for (const char* cuando : {"INSERT", "UPDATE"})
            ej(QStringLiteral(
                   "CREATE TRIGGER niega_banda_%1 BEFORE %1 ON CotizacionesDetalleOS WHEN NEW.Descuento = "
                   "77 BEGIN SELECT RAISE(ABORT, 'banda negada'); END")
                   .arg(QString::fromLatin1(cuando)));
    }
    Cotizacion(11, QStringLiteral("100"), QStringLiteral("Q-1"), 10, {{0, {1, 99, 0}}});
    abre();
    // A new Q-5 under supplier 200 whose band row 1 is refused: one message titled kErrorDatos
    // appears, and no Q-5 header stays beside the stored Q-1.
    Clave(QStringLiteral("11"), QStringLiteral("200"), QStringLiteral("Q-5"));
    Banda(1, QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("77"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados[0].titulo, textos::kErrorDatos);
    EXPECT_EQ(cotizaciones(), QStringList{QStringLiteral("11:100:Q-1:10:PESOS:03:8")});
    EXPECT_EQ(bandas(), QStringList{QStringLiteral("11:100:Q-1:0:1:99:0")});
    // A stored quotation keeps its value when its band fails.
    // The refused edits are still shown: another key asks first (answered No).
    mensajes.limpia();
    // Moving to another key asks about the refused edits that are still shown.
    c->llena(QStringLiteral("MemVar_2"), QStringLiteral("100"));
    c->llena(QStringLiteral("MemVar_3"), QStringLiteral("Q-1"));
    EXPECT_EQ(mensajes.textos(), QStringList{kPreguntaCambios});
    mensajes.limpia();
    // An update of stored Q-1 whose band is refused leaves both the value 10 and the old band in
    // place.
    c->llena(QStringLiteral("MemVar_4"), QStringLiteral("55"));
    Banda(0, QStringLiteral("1"), QStringLiteral("99"), QStringLiteral("77"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(cotizaciones(), QStringList{QStringLiteral("11:100:Q-1:10:PESOS:03:8")});
    EXPECT_EQ(bandas(), QStringList{QStringLiteral("11:100:Q-1:0:1:99:0")});
}

// Navigation goes by requisition number; past either end the quotation
// shown stays as stored, and a save updates it.
TEST_F(CotizacionesOSTest, LaNavegacionVaPorRequisicionYSeQuedaEnLosExtremos) {
    // Q-3 is inserted before Q-1, yet the window opens on requisition 11, so the order follows the
    // requisition number and not the insertion order.
    Cotizacion(13, QStringLiteral("200"), QStringLiteral("Q-3"), 30, {{0, {5, 9, 2}}});
    Cotizacion(11, QStringLiteral("100"), QStringLiteral("Q-1"), 10, {{0, {1, 99, 0}}});
    abre();
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("11"));
    EXPECT_EQ(c->texto(QStringLiteral("SubLabel1")), QStringLiteral("MOTOR"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("13"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3")), QStringLiteral("Q-3"));
    EXPECT_EQ(TextoBanda(0), QStringLiteral("5:9:2"));
    // A second Proximo at the last requisition stays on 13 in the found state.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("13"));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    EXPECT_FALSE(c->visible(QStringLiteral("okNew")));
    c->llena(QStringLiteral("MemVar_4"), QStringLiteral("31"));
    // The result of this press is not asserted; the check below shows that Q-3 was updated to 31,
    // not added.
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(cotizaciones(), QStringList({QStringLiteral("11:100:Q-1:10:PESOS:03:8"),
                                           QStringLiteral("13:200:Q-3:31:PESOS:03:8")}));
    // Previo from the top stays on requisition 11.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Top")));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Previo")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("11"));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Bottom")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("13"));
}

TEST_F(CotizacionesOSTest, BorrarQuitaLaCotizacionConSusBandas) {
    Cotizacion(11, QStringLiteral("100"), QStringLiteral("Q-1"), 10, {{0, {1, 99, 0}}, {1, {100, 200, 4}}});
    Cotizacion(11, QStringLiteral("100"), QStringLiteral("Q-2"), 11, {{0, {1, 50, 1}}});
    abre();
    Clave(QStringLiteral("11"), QStringLiteral("100"), QStringLiteral("Q-1"));
    // Answering No to the delete question leaves both quotations in place.
    mensajes.responde(QMessageBox::No);
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados[0].texto, textos::kPreguntaBorrado);
    EXPECT_EQ(mensajes.mostrados[0].titulo, textos::kTituloBorrado);
    EXPECT_EQ(cotizaciones().size(), 2);
    // This press deletes Q-1 and both of its bands, leaving Q-2 and its single band; each press
    // shows one more message.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(mensajes.cuenta(), 2);
    EXPECT_EQ(cotizaciones(), QStringList{QStringLiteral("11:100:Q-2:11:PESOS:03:8")});
    EXPECT_EQ(bandas(), QStringList{QStringLiteral("11:100:Q-2:0:1:50:1")});
    // The first quotation left is shown.
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_3")), QStringLiteral("Q-2"));
    // The last one goes too; nothing left is the new state, without an error.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(mensajes.cuenta(), 3);
    EXPECT_TRUE(cotizaciones().isEmpty());
    EXPECT_TRUE(bandas().isEmpty());
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
}

TEST_F(CotizacionesOSTest, LasListasDeLaRequisicionYDelNumero) {
    Cotizacion(11, QStringLiteral("100"), QStringLiteral("Q-1"), 10);
    Cotizacion(11, QStringLiteral("200"), QStringLiteral("Q-2"), 11);
    Cotizacion(13, QStringLiteral("100"), QStringLiteral("Q-3"), 12);
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("11"));
    // Image1 opens a catalog bound to the supplier field, whose query lists the two suppliers
    // quoting requisition 11.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Image1")));
    auto* b = Ventanas::cargada<BrowseCatalogo>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->dControl.data(), c->control(QStringLiteral("MemVar_2")));
    EXPECT_EQ(Filas(db(), b->xtabla + QStringLiteral(" ORDER BY Nit"), b->xvalores).size(), 2);
    b->close();
    c->llena(QStringLiteral("MemVar_2"), QStringLiteral("100"));
    c->enfoca(QStringLiteral("MemVar_3"));
    // F4 on the number lists the quotations for requisition 11 and supplier 100, so Q-3, which
    // belongs to requisition 13, is left out.
    c->tecla(QStringLiteral("MemVar_3"), Qt::Key_F4);
    b = Ventanas::cargada<BrowseCatalogo>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->dControl.data(), c->control(QStringLiteral("MemVar_3")));
    EXPECT_EQ(Filas(db(), b->xtabla, b->xvalores).size(), 1);
}

TEST_F(CotizacionesOSTest, SinLaSeccionDeMonedasLaListaQuedaVacia) {
    // This test replaces the fixture's setup file before opening the window, so the MONEDAS
    // section is missing.
    EscribeSetup(QStringLiteral("[OTRA]\nPESOS\n"));
    abre();
    // Opening the window shows exactly one error about the missing section and leaves the currency
    // combo with no items.
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().startsWith(QStringLiteral("Error al Cargar Archivo de setup MONEDAS\n")))
        << mensajes.ultimo().toStdString();
    EXPECT_EQ(c->control<QComboBox>(QStringLiteral("Combo1"))->count(), 0);
}

// The keys move through the header (the currency list outside the chain)
// into the bands; F4 on the requisition lists those that may be quoted.
TEST_F(CotizacionesOSTest, LasTeclasRecorrenElEncabezadoYLasBandas) {
    // Each step focuses a field, presses one key and checks where focus lands.
    abre();
    Clave(QStringLiteral("11"), QStringLiteral("100"), QStringLiteral("Q-1"));
    struct Paso {
        const char* desde;
        int tecla;
        const char* hasta;
    } const pasos[] = {
        {"MemVar_3", Qt::Key_Return, "MemVar_4"},        {"MemVar_4", Qt::Key_Up, "MemVar_3"},
        {"MemVar_4", Qt::Key_Down, "MemVar_5"},          {"MemVar_8", Qt::Key_Return, "MemVar_9(0)"},
        {"MemVar_9(0)", Qt::Key_Return, "MemVar_10(0)"}, {"MemVar_11(0)", Qt::Key_Return, "MemVar_9(1)"},
        {"MemVar_10(1)", Qt::Key_Up, "MemVar_10(0)"},
    };
    // Return and Down move forward and Up moves back. Return from the last band cell moves to the
    // first cell of the next row, and Up inside the grid keeps the same column.
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.desde);
        c->enfoca(QString::fromLatin1(p.desde));
        c->tecla(QString::fromLatin1(p.desde), p.tecla);
        EXPECT_EQ(Foco(), QString::fromLatin1(p.hasta));
    }
    // Entering the requisition takes "Grabar" away until it is left.
    c->enfoca(QStringLiteral("MemVar_1"));
    // Only focusing the requisition field already disables "Grabar".
    EXPECT_FALSE(c->habilitado(QStringLiteral("Grabar")));
    c->tecla(QStringLiteral("MemVar_1"), Qt::Key_F4);
    auto* b = Ventanas::cargada<BrowseCatalogo>();
    ASSERT_NE(b, nullptr);
    // The requisition list shows 11, 13 and 14 but not 12, which is in state IN; the annulled
    // requisition and the one with an authorised order are listed.
    EXPECT_EQ(b->x_Tipo, 2);
    EXPECT_EQ(Filas(db(), b->xtabla + QStringLiteral(" ORDER BY NumeroDoc")),
              QStringList({QStringLiteral("11:MOTOR:CC01:AU"), QStringLiteral("13:TECHO:CC02:AN"),
                           QStringLiteral("14:PINTURA:CC02:AU")}));
}

}  // namespace
