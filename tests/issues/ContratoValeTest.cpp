// A voucher drawn on a purchase-by-demand contract, as a requester enters it:
// held to what the contract still allows and priced by it.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "Apoyo.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "issues/Vales.h"
#include "platform/Numero.h"
#include "stock/ContratoVale.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Builds the name of a grid row's control with the row index in parentheses. For example,
// F("MemVar_6", 0) gives "MemVar_6(0)", which is how the tests address row 0's quantity.
QString F(const char* nombre, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i); }

// The message is compared whole against what the window shows, so its wording must match the
// window's text character for character.
const QString kLimite = QStringLiteral("La cantidad excedio el limite del contrato, Verifique");
// This message is expected when the item typed on a contract voucher has no line on contract 50.
const QString kFueraContrato =
    QStringLiteral("El item no se encuentra registrado bajo ese contrato, Verifique");

// Every test starts from the same data: one warehouse, one user whose profile has access to Frm039
// and is tied to warehouse 01, destination D1, items A1 and B2 with stock rows in 01, and contract
// 50.
class ContratoValeTest : public PruebaBD {
  public:
    void SetUp() override {
        PruebaBD::SetUp();
        // A fatal failure in the base setup leaves no usable database, so the inserts below are
        // skipped rather than run against it.
        if (HasFatalFailure()) return;
        // The document types include CD, the contract type the vouchers carry, and OT, which
        // ContratoVale::De turns away.
        EscribeSetup(QStringLiteral("[TIPOSDOCUMENTOS]\nOT\nCD\nOS\n"));
        ej(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'CENTRAL')"));
        ej(QStringLiteral(
            "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('REQ', 'Solicitante')"));
        ej(
            QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('REQ', 0, "
                           "'Frm039', 1, 1)"));
        ej(QStringLiteral(
            "INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('ana', 'ANA PEREZ', 'REQ')"));
        ej(QStringLiteral("INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES ('ana', 0, '01')"));
        ej(QStringLiteral(
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('D1', 'TALLER', 'CC')"));
        for (const char* i : {"A1", "B2"}) {
            ej(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion, Categoria) VALUES (?, ?, 0)"),
               {QString::fromLatin1(i), QStringLiteral("ITEM ") + QString::fromLatin1(i)});
            ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES (?, '01')"),
               {QString::fromLatin1(i)});
        }
        // Contract 50, from ten days ago to today (the whole of today), 100
        // of A1 at 2.500; B2 is not on it.
        hoy = QDate::currentDate();
        // Both ends are stored at midnight. The 23:00 voucher of today still counts, so the end
        // date is read to the end of its day.
        ej(QStringLiteral("INSERT INTO ComprasPorDemanda (NumeroDoc, Observaciones, Fechainiciacion, "
                          "Fechafinalizacion, Estado) VALUES (50, 'ASEO', ?, ?, 1)"),
           {QDateTime(hoy.addDays(-10), QTime(0, 0)), QDateTime(hoy, QTime(0, 0))});
        ej(
            QStringLiteral("INSERT INTO ComprasPorDemandaDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, "
                           "Valor) VALUES (50, 0, 'A1', 100, 2500)"));
        // The store is built last, on the same connection the inserts used. TearDown releases it
        // before the base closes the database.
        store = std::make_unique<ValesStore>(db());
    }
    void TearDown() override {
        // Windows are unloaded first so that none of them outlives the store or the database it
        // reads.
        Ventanas::descargaTodas();
        store.reset();
        PruebaBD::TearDown();
    }
    // Each ? in sql is bound from v in order.
    void ej(const QString& sql, const QVariantList& v = {}) { db().ejecuta(sql, v); }

    // A voucher of A1 lines "CANTIDAD" dated `fecha`, in `estado`, on `contrato` ("" none).
    qint64 Vale(const QList<double>& cantidades, const QString& estado, const QDateTime& fecha,
                const QString& tipo = QStringLiteral("VS"), const QString& contrato = QStringLiteral("50")) {
        // The lines get IdxId 0, 1, 2 in list order, all A1 in warehouse 01 at value 7. A saved
        // 2500 can therefore only come from the contract price.
        const qint64 n = store->Crea(tipo, QStringLiteral("ana"), fecha);
        for (int i = 0; i < cantidades.size(); ++i)
            ej(QStringLiteral(
                   "INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad, "
                   "Valor) VALUES (?, ?, 'A1', '01', ?, 7)"),
               {n, i, cantidades[i]});
        // An empty contract writes a null TipoDocumento and an empty DocumentoDos, which gives a
        // voucher that draws on no contract. FechaProceso takes the same date and decides whether
        // the voucher falls in the period.
        ej(QStringLiteral("UPDATE MovimientoEncabezado SET Estado = ?, Destino = 'D1', FechaProceso = ?, "
                          "TipoDocumento = ?, DocumentoDos = ? WHERE NumeroDoc = ?"),
           {estado, fecha, contrato.isEmpty() ? QString() : QStringLiteral("CD"), contrato, n});
        return n;
    }
    // Hoy(-11, 23) is 23:00 eleven days ago, a day before the contract starts. Hoy() is 10:00
    // today.
    QDateTime Hoy(int dias = 0, int hora = 10) const { return QDateTime(hoy.addDays(dias), QTime(hora, 0)); }

    // TransaccionVale is set before the window opens, so the window loads as a voucher of that
    // type.
    Vales* Abre(const QString& tipo) {
        EntraComo(QStringLiteral("ana"));
        TransaccionVale = tipo;
        return static_cast<Vales*>(AbreVales());
    }
    // Return in the number field loads the saved voucher, together with its lines and its
    // contract.
    void Muestra(Conductor& c, qint64 n) {
        c.escribe(QStringLiteral("MemVar_1"), QString::number(n));
        c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    }
    // Text that does not parse gives -1, so it fails any expected quantity instead of passing as
    // 0.
    static double Numero(Conductor& c, const QString& control) {
        return LeeNumero(c.texto(control)).value_or(-1);
    }

    QDate hoy;
    std::unique_ptr<ValesStore> store;
};

// What the row shows and which quantities pass, with what other vouchers and
// this voucher's own saved line have drawn.
TEST_F(ContratoValeTest, LimiteDelContrato) {
    struct Caso {
        const char* que;
        const char* tipo;
        std::function<void(ContratoValeTest&)> otros;  // vouchers already drawing on the contract
        QList<double> propias;                         // this voucher's saved A1 lines
        // This is what row 0 should show as still available once A1 and warehouse 01 are entered.
        double disponibles;
        QList<double> pasan, rechazadas;
    };
    const Caso casos[] = {
        {"80 consumidos",
         "VS",
         [](ContratoValeTest& t) {
             // An accepted voucher has drawn 50 + 30 = 80, which leaves 100 - 80 = 20. The limit
             // 20 passes, and so does 0; 21 is refused.
             t.Vale({50, 30}, QStringLiteral("AC"), t.Hoy());
         },
         {},
         20,
         {20, 0},
         {21}},
        // The voucher is checked as it will stand once saved: its own 15 do not count twice.
        {"15 de los 80 son de este vale",
         "VS",
         [](ContratoValeTest& t) { t.Vale({65}, QStringLiteral("EN"), t.Hoy(-3)); },
         {15},
         35,
         {15, 25, 35},
         {36}},
        {"un vale anulado no cuenta",
         "VS",
         [](ContratoValeTest& t) {
             // An annulled voucher adds nothing.
             t.Vale({80}, QStringLiteral("AN"), t.Hoy());
             // A voucher in state IN adds nothing either, even at the first instant of the period,
             // so all 100 remain.
             t.Vale({20}, QStringLiteral("IN"), t.Hoy(-10, 0));
         },
         {},
         80,
         {80},
         {81}},
        // The last day counts to its end; the days around the period do not.
        {"solo cuenta el periodo",
         "VS",
         [](ContratoValeTest& t) {
             // This voucher falls on the last day and counts. The next two fall just after and
             // just before the period and do not, so 100 - 30 = 70.
             t.Vale({30}, QStringLiteral("AC"), t.Hoy(0, 23));
             t.Vale({40}, QStringLiteral("AC"), t.Hoy(1, 0));
             t.Vale({40}, QStringLiteral("AC"), t.Hoy(-11, 23));
         },
         {},
         70,
         {70},
         {71}},
        {"vales sin contrato tambien consumen",
         "TS",
         [](ContratoValeTest& t) { t.Vale({90}, QStringLiteral("AC"), t.Hoy(), QStringLiteral("VS"), {}); },
         {},
         10,
         {10},
         {11}},
        {"una devolucion queda sujeta al contrato",
         "DV",
         [](ContratoValeTest& t) { t.Vale({80}, QStringLiteral("AC"), t.Hoy()); },
         {},
         20,
         {20},
         {21}},
    };
    // Each case empties the voucher tables. The contract rows from SetUp stay.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        ej(QStringLiteral("DELETE FROM MovimientoDetalle"));
        ej(QStringLiteral("DELETE FROM MovimientoEncabezado"));
        k.otros(*this);
        const QString tipo = QString::fromLatin1(k.tipo);
        // The voucher under test is saved in IN with the case's own lines and type. Its own lines
        // are left out of the count, which is why case two shows 100 - 65 = 35 and not 20.
        const qint64 n = Vale(k.propias, QStringLiteral("IN"), Hoy(), tipo);
        Conductor c(Abre(tipo));
        Muestra(c, n);
        c.llena(F("MemVar_5", 0), QStringLiteral("A1"));
        c.llena(F("MemVar_11", 0), QStringLiteral("01"));
        // SubLabel6 shows the contract's 100 of A1 in every case.
        EXPECT_EQ(Numero(c, F("SubLabel6", 0)), 100.0);
        EXPECT_EQ(Numero(c, F("SubLabel7", 0)), k.disponibles);
        for (double q : k.pasan) {
            // Clearing before each entry makes the count reflect only this quantity.
            mensajes.limpia();
            c.llena(F("MemVar_6", 0), QString::number(q));
            EXPECT_EQ(mensajes.cuenta(), 0) << q << " " << mensajes.ultimo().toStdString();
        }
        for (double q : k.rechazadas) {
            mensajes.limpia();
            c.llena(F("MemVar_6", 0), QString::number(q));
            EXPECT_EQ(mensajes.ultimo(), kLimite) << q;
            // The typed quantity stays, the cursor is back on it.
            EXPECT_EQ(c.texto(F("MemVar_6", 0)), QString::number(q));
            EXPECT_EQ(c.foco(), c.control(F("MemVar_6", 0)));
        }
        // Unloading here gives the next case a fresh window for its own voucher type.
        Ventanas::descargaTodas();
    }
}

// Another row of the same item counts with the one being checked.
TEST_F(ContratoValeTest, OtrasFilasDelMismoItemCuentan) {
    // Of the 100, 80 are drawn and row 1 holds 15 that are not saved. Row 0 is left with 100 - 80
    // - 15 = 5, so 6 is refused and 5 passes.
    Vale({80}, QStringLiteral("AC"), Hoy());
    const qint64 n = Vale({}, QStringLiteral("IN"), Hoy());
    Conductor c(Abre(QStringLiteral("VS")));
    Muestra(c, n);
    c.llena(F("MemVar_5", 1), QStringLiteral("A1"));
    c.llena(F("MemVar_11", 1), QStringLiteral("01"));
    c.llena(F("MemVar_6", 1), QStringLiteral("15"));
    c.llena(F("MemVar_5", 0), QStringLiteral("A1"));
    c.llena(F("MemVar_11", 0), QStringLiteral("01"));
    EXPECT_EQ(Numero(c, F("SubLabel7", 0)), 5.0);
    mensajes.limpia();
    c.llena(F("MemVar_6", 0), QStringLiteral("6"));
    EXPECT_EQ(mensajes.ultimo(), kLimite);
    mensajes.limpia();
    c.llena(F("MemVar_6", 0), QStringLiteral("5"));
    EXPECT_EQ(mensajes.cuenta(), 0);
}

// B2 is not on contract 50. The warehouse just typed is cleared and the cursor goes back to the
// item.
TEST_F(ContratoValeTest, ItemFueraDelContrato) {
    const qint64 n = Vale({}, QStringLiteral("IN"), Hoy());
    Conductor c(Abre(QStringLiteral("VS")));
    Muestra(c, n);
    c.llena(F("MemVar_5", 0), QStringLiteral("B2"));
    c.llena(F("MemVar_11", 0), QStringLiteral("01"));
    EXPECT_EQ(mensajes.ultimo(), kFueraContrato);
    EXPECT_TRUE(c.texto(F("MemVar_11", 0)).isEmpty());
    EXPECT_EQ(c.foco(), c.control(F("MemVar_5", 0)));
}

// "CD" without a number is no contract voucher: the stock rules hold.
TEST_F(ContratoValeTest, CDSinNumeroSigueLaExistencia) {
    const qint64 n = Vale({}, QStringLiteral("IN"), Hoy(), QStringLiteral("VS"), {});
    // Only TipoDocumento is set. DocumentoDos stays empty, so there is no contract number to look
    // up.
    ej(QStringLiteral("UPDATE MovimientoEncabezado SET TipoDocumento = 'CD' WHERE NumeroDoc = ?"), {n});
    Conductor c(Abre(QStringLiteral("VS")));
    Muestra(c, n);
    c.llena(F("MemVar_5", 0), QStringLiteral("B2"));
    c.llena(F("MemVar_11", 0), QStringLiteral("01"));
    EXPECT_EQ(mensajes.cuenta(), 0);
    // B2 is accepted with no message, and the contract quantity shows 0.
    EXPECT_EQ(Numero(c, F("SubLabel6", 0)), 0.0);
    c.llena(F("MemVar_6", 0), QStringLiteral("1"));
    // The typed 1 does not stay; the quantity is replaced by 0.
    EXPECT_EQ(c.texto(F("MemVar_6", 0)), "0");
}

// The save writes the contract price; a line whose item has left the
// contract keeps its value, with the message, and the save goes on.
TEST_F(ContratoValeTest, PrecioDelContratoAlGrabar) {
    ej(QStringLiteral(
        "INSERT INTO Catalogo (CodigoItem, Descripcion, Categoria) VALUES ('C3', 'ITEM C3', 0)"));
    ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('C3', '01')"));
    // B2 (900) and C3 (300) join the contract, and B2 is then removed after the voucher is on
    // screen.
    ej(
        QStringLiteral("INSERT INTO ComprasPorDemandaDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, Valor) "
                       "VALUES (50, 1, 'B2', 10, 900), (50, 2, 'C3', 10, 300)"));
    // The voucher has a saved A1 line at row 0 and B2 at row 1, both at value 7, and C3 is typed
    // at row 2.
    const qint64 n = Vale({3}, QStringLiteral("IN"), Hoy());
    ej(QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad, Valor) "
                      "VALUES (?, 1, 'B2', '01', 2, 7)"),
       {n});
    Conductor c(Abre(QStringLiteral("VS")));
    Muestra(c, n);
    // B2 leaves the contract after its line was entered.
    ej(QStringLiteral("DELETE FROM ComprasPorDemandaDetalle WHERE CodigoItem = 'B2'"));
    c.llena(F("MemVar_5", 2), QStringLiteral("C3"));
    c.llena(F("MemVar_11", 2), QStringLiteral("01"));
    c.llena(F("MemVar_6", 2), QStringLiteral("4"));
    mensajes.limpia();
    // The save goes through even though B2's price cannot be loaded.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.textos().join(QLatin1Char('|')).toStdString(),
              "Error al cargar valor del Item B2 del contrato de Compra 50, Verifique");
    Consulta rs = db().consulta(
        QStringLiteral("SELECT IdxId, CodigoItem, Cantidad, Valor FROM MovimientoDetalle WHERE NumeroDoc = ? "
                       "ORDER BY IdxId"),
        {n});
    QStringList filas;
    while (rs.next())
        filas << QStringLiteral("%1 %2 %3 %4")
                     .arg(rs.texto(QStringLiteral("IdxId")), rs.texto(QStringLiteral("CodigoItem")))
                     .arg(rs.numero(QStringLiteral("Cantidad")))
                     .arg(rs.numero(QStringLiteral("Valor")));
    // A1 takes 2500 and C3 takes 300 from the contract. B2 keeps its 7, and only that one message
    // is shown.
    EXPECT_EQ(filas.join(QLatin1Char('|')).toStdString(), "0 A1 3 2500|1 B2 2 7|2 C3 4 300");
}

// The routine the delivery's check shares: which states count, which voucher is left out.
TEST_F(ContratoValeTest, ConsumoPorEstadosYValeExcluido) {
    const qint64 a = Vale({10}, QStringLiteral("AC"), Hoy());
    Vale({20}, QStringLiteral("EN"), Hoy());
    Vale({40}, QStringLiteral("AN"), Hoy());
    // The number " 50 " with spaces around it still finds contract 50.
    const auto contrato = ContratoVale::De(db(), QStringLiteral("CD"), QStringLiteral(" 50 "));
    ASSERT_TRUE(contrato.has_value());
    // Counting only AC gives 10. The current states add the 20 in EN and leave out the annulled
    // 40, for 30. Leaving out voucher a drops its 10, for 20.
    EXPECT_EQ(contrato->consumido(QStringLiteral("A1"), 0, {QStringLiteral("AC")}), 10.0);
    EXPECT_EQ(contrato->consumido(QStringLiteral("A1"), 0, ContratoVale::EstadosVigentes()), 30.0);
    EXPECT_EQ(contrato->consumido(QStringLiteral("A1"), a, ContratoVale::EstadosVigentes()), 20.0);
    // A blank number and a type other than CD both give no contract.
    EXPECT_FALSE(ContratoVale::De(db(), QStringLiteral("CD"), QStringLiteral("  ")).has_value());
    EXPECT_FALSE(ContratoVale::De(db(), QStringLiteral("OT"), QStringLiteral("50")).has_value());
    // A number that is none finds no contract line.
    EXPECT_FALSE(
        ContratoVale::De(db(), QStringLiteral("CD"), QStringLiteral("X5"))->linea(QStringLiteral("A1")));
}

}  // namespace

namespace {

// A contract whose last day is today is still in its dates for the whole day.
TEST_F(ContratoValeTest, ElUltimoDiaDelContratoCuentaEntero) {
    const qint64 n = Vale({}, QStringLiteral("IN"), Hoy(), QStringLiteral("VS"), {});
    Conductor c(Abre(QStringLiteral("VS")));
    Muestra(c, n);
    // Choosing CD and typing 50 with today as the last day raises no message.
    c.fija(QStringLiteral("Combo1"), QStringLiteral("CD"));
    c.llena(QStringLiteral("MemVar_4"), QStringLiteral("50"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Moving the end to 23:00 yesterday puts today outside the dates, and typing 50 again is
    // refused.
    ej(QStringLiteral("UPDATE ComprasPorDemanda SET Fechafinalizacion = ?"),
       {QDateTime(hoy.addDays(-1), QTime(23, 0))});
    c.llena(QStringLiteral("MemVar_4"), QStringLiteral("50"));
    EXPECT_EQ(mensajes.ultimo(), "Este contrato se encuentra fuera de Fechas, Verifique");
}

}  // namespace
