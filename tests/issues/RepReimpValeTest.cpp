// The reprint of delivered vouchers as a user runs it: F4 in the number box
// lists the vouchers delivered in the range, "Ejecutar" prints the voucher
// with its own layout, compared as tabular text with reference files.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include "comun/BrowseCatalogo.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "issues/RepReimpVale.h"
#include "platform/Reporte.h"
#include "support/BaseDatosPrueba.h"
#include "support/RaizFuentes.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Fixture for reprinting delivered vouchers. Reports go to vale.pdf and three templates are
// installed. It seeds two users, one warehouse, one destination and the single catalogue item A1,
// sets the process period to March 2026 and logs ana in.
class RepReimpValeTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        FijaDestinoReportes(DestinoReporte::Archivo, QDir(carpeta()).filePath(QStringLiteral("vale.pdf")));
        for (const char* p :
             {"SQLReimpSuministroMateriales.rpt", "SQLTrasladoMateriales.rpt", "SQLSuministroMateriales.rpt"})
            ASSERT_TRUE(InstalaPlantilla(QString::fromLatin1(p), RutaReporte));
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Usuarios_T (Login, Descripcion) VALUES ('ana', 'ANA PEREZ');"
            "INSERT INTO Usuarios_T (Login, Descripcion) VALUES ('luis', 'LUIS GOMEZ');"
            "INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'CENTRAL');"
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('D1', 'TALLER', 'CC');"
            "INSERT INTO Catalogo (CodigoItem, Descripcion, Categoria) VALUES ('A1', 'TORNILLO 1/2', 0);"
            "INSERT INTO Existencias (CodigoItem, Bodega, Ubicacion) VALUES ('A1', '01', 'E-4');"
            "UPDATE Parametros SET FechaInicialProceso = '2026-03-01 00:00:00', FechaFinalProceso = "
            "'2026-03-31 00:00:00';"));
        Login = QStringLiteral("ana");
    }
    void TearDown() override {
        // Windows are unloaded before the report destination goes back to Plantilla and the
        // database is torn down.
        Ventanas::descargaTodas();
        FijaDestinoReportes(DestinoReporte::Plantilla);
        PruebaBD::TearDown();
    }
    // A voucher of `usuario` delivered at `entrega`, with lines "ITEM/CANTIDAD/ENTREGADA/SERIE".
    qint64 Vale(const QString& tipo, const QString& usuario, const QDateTime& entrega,
                const QStringList& lineas, const QString& estado = QStringLiteral("AC")) {
        // insertaId returns the NumeroDoc generated for the header. Process, user and
        // authorisation times are the same for every voucher. Only FechaEntrega and HoraEntrega
        // take `entrega`, so those are what separate the vouchers in the F4 range test.
        const qint64 n = db().insertaId(
            QStringLiteral(
                "INSERT INTO MovimientoEncabezado (Transaccion, FechaProceso, Destino, DocumentoDos, "
                "Usuario, HoraUsuario, Estado, Autorizo, FechaAutorizo, UsuarioEntrega, FechaEntrega, "
                "HoraEntrega) VALUES (?, ?, 'D1', '77', ?, ?, ?, 'jefe', ?, 'bodega', ?, ?)"),
            {tipo, QDateTime(QDate(2026, 3, 2), QTime(8, 0)), usuario,
             QDateTime(QDate(2026, 3, 2), QTime(8, 0)), estado, QDateTime(QDate(2026, 3, 3), QTime(9, 0)),
             entrega, entrega},
            QStringLiteral("NumeroDoc"));
        for (int i = 0; i < lineas.size(); ++i) {
            // "A1/1/1/" splits into four parts, the last being an empty serial. Every line is
            // valued 10 and takes its position as IdxId.
            const QStringList p = lineas[i].split(QLatin1Char('/'));
            db().ejecuta(
                QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, "
                               "Cantidad, CanDespachada, Serie, Valor) VALUES (?, ?, ?, '01', ?, ?, ?, 10)"),
                {n, i, p[0], p[1].toDouble(), p[2].toDouble(), p[3]});
        }
        return n;
    }
    // F4 in the number box: the numbers the lookup lists; the row `elegir`
    // (when given) is taken into the box.
    QStringList F4(Conductor& c, const QString& elegir = {}) {
        QStringList lista;
        QTimer espera;
        espera.setInterval(5);
        // The lookup is modal, so tecla does not return while it is open. The 5 ms timer polls
        // until BrowseCatalogo is visible and then stops itself. It copies column 0, writes
        // `elegir` into ollave when given, and closes the lookup.
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto* b = Ventanas::cargada<BrowseCatalogo>();
            if (!b || !b->isVisible()) return;
            espera.stop();
            for (int i = 0; i < b->ListView1->topLevelItemCount(); ++i)
                lista << b->ListView1->topLevelItem(i)->text(0);
            if (!elegir.isEmpty()) b->ollave->setText(elegir);
            b->close();
        });
        espera.start();
        c.tecla(QStringLiteral("Text1"), Qt::Key_F4);
        // Sorted so the comparison does not depend on the lookup's row order.
        lista.sort();
        return lista;
    }
    static void ComparaConReferencia(const QString& nombre, qint64 n) {
        QFile ref(QDir(RaizFuentes()).filePath(QStringLiteral("tests/issues/referencias/") + nombre));
        ASSERT_TRUE(ref.open(QIODevice::ReadOnly)) << nombre.toStdString();
        // Voucher numbers come from the database, so the reference file holds {N} and the real
        // number is put in before comparing. Comparing as std::string shows the whole text on a
        // mismatch.
        const QString esperado =
            QString::fromUtf8(ref.readAll()).replace(QStringLiteral("{N}"), QString::number(n));
        EXPECT_EQ(oCr().ultimo()->textoTabular().toStdString(), esperado.toStdString());
    }
};

TEST_F(RepReimpValeTest, VentanaAlAbrir) {
    auto* w = Ventanas::instancia<RepReimpVale>();
    Conductor c(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Reporte Reimprime Vales"));
    EXPECT_EQ(w->fechaIni()->date(), QDate(2026, 3, 1));
    EXPECT_EQ(w->fechaFin()->date(), QDate(2026, 3, 31));
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("TODOS"));
    QStringList usuarios;
    for (int i = 1; i < w->Combo2->count(); ++i) usuarios << w->Combo2->itemText(i).trimmed();
    usuarios.sort();
    EXPECT_EQ(usuarios, QStringList({"admin", "ana", "luis"}));
}

// "TODOS" lists every user's vouchers, a login only its own; the end day
// counts whole, whatever the voucher's state.
TEST_F(RepReimpValeTest, F4ListaLosEntregadosDelRango) {
    // The range is March 5 to 20. a (the 10th) and tarde (the 20th at 18:30, state AN) are listed;
    // the 21st at 00:00 and the 4th at 23:59 are not.
    const qint64 a = Vale(QStringLiteral("VS"), QStringLiteral("ana"),
                          QDateTime(QDate(2026, 3, 10), QTime(9, 0)), {QStringLiteral("A1/1/1/")});
    const qint64 tarde =
        Vale(QStringLiteral("VS"), QStringLiteral("luis"), QDateTime(QDate(2026, 3, 20), QTime(18, 30)),
             {QStringLiteral("A1/1/1/")}, QStringLiteral("AN"));
    Vale(QStringLiteral("VS"), QStringLiteral("ana"), QDateTime(QDate(2026, 3, 21), QTime(0, 0)),
         {QStringLiteral("A1/1/1/")});
    Vale(QStringLiteral("VS"), QStringLiteral("ana"), QDateTime(QDate(2026, 3, 4), QTime(23, 59)),
         {QStringLiteral("A1/1/1/")});
    auto* w = Ventanas::instancia<RepReimpVale>();
    Conductor c(w);
    w->fechaIni()->setDate(QDate(2026, 3, 5));
    w->fechaFin()->setDate(QDate(2026, 3, 20));
    QStringList ambos = {QString::number(a), QString::number(tarde)};
    ambos.sort();
    EXPECT_EQ(F4(c), ambos);
    // With luis chosen only tarde remains, and choosing it puts its number in Text1.
    w->Combo2->setCurrentIndex(w->Combo2->findText(QStringLiteral("luis"), Qt::MatchStartsWith));
    EXPECT_EQ(F4(c, QString::number(tarde)), QStringList({QString::number(tarde)}));
    EXPECT_EQ(w->Text1->text(), QString::number(tarde));
}

TEST_F(RepReimpValeTest, SuministroYTrasladoConSuPropioFormato) {
    // Z9 has no catalogue row and the lines carry serials. The transfer gets a Transportadores row
    // for its own layout.
    const qint64 vs =
        Vale(QStringLiteral("VS"), QStringLiteral("luis"), QDateTime(QDate(2026, 3, 4), QTime(10, 0)),
             {QStringLiteral("A1/5/4/S-10"), QStringLiteral("Z9/2/2/")});
    const qint64 ts = Vale(QStringLiteral("TS"), QStringLiteral("ana"),
                           QDateTime(QDate(2026, 3, 4), QTime(10, 0)), {QStringLiteral("A1/3/3/P-1")});
    db().ejecuta(
        QStringLiteral("INSERT INTO Transportadores (NumeroDoc, Transportador, Direccion, Ciudad, "
                       "Conductor, Placas) VALUES (?, 'TRANSCARGA', 'CALLE 5', 'CALI', 'JUAN ROJAS', "
                       "'ABC123')"),
        {ts});
    auto* w = Ventanas::instancia<RepReimpVale>();
    Conductor c(w);
    // A number typed by hand prints whoever its user is.
    c.escribe(QStringLiteral("Text1"), QString::number(vs));
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    ASSERT_NE(oCr().ultimo(), nullptr);
    ComparaConReferencia(QStringLiteral("ReimpSuministroMateriales.txt"), vs);
    // The header names the logged-in user ana, not luis who made the voucher.
    EXPECT_EQ(oCr().ultimo()->encabezado, QStringList(QStringLiteral("Impreso por: ANA")));
    EXPECT_TRUE(oCr().formula(0).isEmpty());
    EXPECT_TRUE(oCr().formula(1).isEmpty());
    // The same window then reprints a transfer, which uses the transfer layout.
    c.escribe(QStringLiteral("Text1"), QString::number(ts));
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    ComparaConReferencia(QStringLiteral("ReimpTraslado.txt"), ts);
}

// With an empty number the run still succeeds and prints, and MATOT ends with no rows.
TEST_F(RepReimpValeTest, NumeroVacioImprimeSinLineas) {
    auto* w = Ventanas::instancia<RepReimpVale>();
    Conductor c(w);
    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM MATOT")).toInt(), 0);
}

}  // namespace
