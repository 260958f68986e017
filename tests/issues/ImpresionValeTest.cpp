// The printed voucher, as "Imprimir" of the voucher window produces it: the
// work table of its lines and the template, compared as tabular text with
// reference files, and the PDF as a reader sees it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "Apoyo.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "issues/ImpresionVale.h"
#include "issues/Vales.h"
#include "platform/Reporte.h"
#include "support/BaseDatosPrueba.h"
#include "support/RaizFuentes.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Each test seeds a database whose setup file lists document types, sends reports to a PDF file in
// the test folder, installs two report templates, and adds one profile, user, warehouse,
// destination and catalogue item with a stock location. Vale writes a voucher header and its
// lines. Imprime then opens the voucher window as "ana", loads the voucher by number and presses
// "Imprimir". ComparaConReferencia checks the last report run against a reference file. TearDown
// unloads every window and sends reports back to the template destination.
class ImpresionValeTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // A fatal failure in the base setup stops here, before any file is written or any row is
        // seeded.
        if (HasFatalFailure()) return;
        EscribeSetup(QStringLiteral("[TIPOSDOCUMENTOS]\nOT\nCD\n"));
        pdf = QDir(carpeta()).filePath(QStringLiteral("vale.pdf"));
        // The report output goes to this path, which TextoPdf reads back after a print.
        FijaDestinoReportes(DestinoReporte::Archivo, pdf);
        // A template that cannot be installed aborts setup, so no test runs without both.
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLSuministroMateriales.rpt"), RutaReporte));
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLTrasladoMateriales.rpt"), RutaReporte));
        // Only item 'A1' has catalogue and stock rows, and only in warehouse '01'. Any other item
        // code in a line has neither. User 'ana' gets profile REQ, which is granted 'Frm039'.
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('REQ', 'Solicitante');"
            "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('REQ', 0, 'Frm039', 1, 1);"
            "INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('ana', 'ANA PEREZ', 'REQ');"
            "INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'CENTRAL');"
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('D1', 'TALLER', 'CC');"
            "INSERT INTO Catalogo (CodigoItem, Descripcion, Categoria) VALUES ('A1', 'TORNILLO 1/2', 0);"
            "INSERT INTO Existencias (CodigoItem, Bodega, Ubicacion) VALUES ('A1', '01', 'E-4');"));
    }
    void TearDown() override {
        // Windows are unloaded before the base teardown runs.
        Ventanas::descargaTodas();
        FijaDestinoReportes(DestinoReporte::Plantilla);
        PruebaBD::TearDown();
    }
    // A posted voucher of `usuario` to `destino` with lines "ITEM/CANTIDAD/ENTREGADA/SERIE".
    qint64 Vale(const QString& tipo, const QStringList& lineas,
                const QString& usuario = QStringLiteral("ana"),
                const QString& destino = QStringLiteral("D1")) {
        // The header is document type 'OT' with second document '77', state 'AC', authorised by
        // 'jefe' and delivered by 'bodega'. insertaId returns the generated NumeroDoc.
        const qint64 n = db().insertaId(
            QStringLiteral(
                "INSERT INTO MovimientoEncabezado (Transaccion, FechaProceso, Destino, TipoDocumento, "
                "DocumentoDos, Usuario, HoraUsuario, Estado, Autorizo, FechaAutorizo, UsuarioEntrega, "
                "FechaEntrega, HoraEntrega) VALUES (?, ?, ?, 'OT', '77', ?, ?, 'AC', 'jefe', ?, "
                "'bodega', ?, ?)"),
            {tipo, QDateTime(QDate(2026, 3, 2), QTime(8, 0)), destino, usuario,
             QDateTime(QDate(2026, 3, 2), QTime(8, 0)), QDateTime(QDate(2026, 3, 3), QTime(9, 0)),
             QDateTime(QDate(2026, 3, 4), QTime(10, 0)), QDateTime(QDate(2026, 3, 4), QTime(10, 0))},
            QStringLiteral("NumeroDoc"));
        // Each line splits on '/'. For example, "A1/5/4/S-10" gives item A1, Cantidad 5,
        // CanDespachada 4 and Serie S-10, while "Z9/2/2/" gives an empty series. IdxId is the list
        // index from 0, and every line is in warehouse '01' with value 1250.5.
        for (int i = 0; i < lineas.size(); ++i) {
            const QStringList p = lineas[i].split(QLatin1Char('/'));
            db().ejecuta(
                QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, "
                               "Cantidad, CanDespachada, Serie, Valor) VALUES (?, ?, ?, '01', ?, ?, ?, "
                               "1250.5)"),
                {n, i, p[0], p[1].toDouble(), p[2].toDouble(), p[3]});
        }
        return n;
    }
    // "Imprimir" on voucher n, shown as a user shows it.
    void Imprime(qint64 n, const QString& tipo) {
        EntraComo(QStringLiteral("ana"));
        // TransaccionVale must be set before AbreVales, so the window opens on this voucher type.
        TransaccionVale = tipo;
        Conductor c(AbreVales());
        // Typing the number and pressing Return loads the voucher before Imprimir is pressed.
        c.escribe(QStringLiteral("MemVar_1"), QString::number(n));
        c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
        ASSERT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
        // ultimo() is the last report run. A null value means Imprimir produced no report.
        ASSERT_NE(oCr().ultimo(), nullptr);
    }
    // The run's tabular text against tests/issues/referencias/<nombre>, the
    // voucher's number standing for {N}.
    static void ComparaConReferencia(const QString& nombre, qint64 n) {
        // The path is resolved from the source root, not the working directory.
        QFile ref(QDir(RaizFuentes()).filePath(QStringLiteral("tests/issues/referencias/") + nombre));
        ASSERT_TRUE(ref.open(QIODevice::ReadOnly)) << nombre.toStdString();
        // Every "{N}" in the reference becomes the voucher number; with n = 12, "{N}" reads "12".
        const QString esperado =
            QString::fromUtf8(ref.readAll()).replace(QStringLiteral("{N}"), QString::number(n));
        // Both sides are compared as std::string, so a mismatch prints both texts in full.
        EXPECT_EQ(oCr().ultimo()->textoTabular().toStdString(), esperado.toStdString());
    }
    QString pdf;
};

// An issue prints every line: one whose item lost its catalogue row prints
// with an empty description.
TEST_F(ImpresionValeTest, SuministroConTodasSusLineas) {
    // Z9 has no catalogue row, so its line can only show its code.
    const qint64 n = Vale(QStringLiteral("VS"), {QStringLiteral("A1/5/4/S-10"), QStringLiteral("Z9/2/2/")});
    Imprime(n, QStringLiteral("VS"));
    ComparaConReferencia(QStringLiteral("SuministroMateriales.txt"), n);
    EXPECT_EQ(oCr().ultimo()->encabezado, QStringList(QStringLiteral("Impreso por: ANA")));
    const QString texto = TextoPdf(pdf);
    // Each string is looked for in the PDF's text, and a missing one is reported by name.
    for (const char* s : {"Suministro de Materiales", "TORNILLO 1/2", "Z9", "S-10", "TALLER"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
    // The report control is left without formulas.
    EXPECT_TRUE(oCr().formula(0).isEmpty());
    EXPECT_TRUE(oCr().formula(1).isEmpty());
}

// A voucher whose requester and destination rows are gone still prints its lines.
TEST_F(ImpresionValeTest, SinUsuarioNiDestinoTambienImprime) {
    // User "zeta" and destination "XX" were never seeded.
    const qint64 n =
        Vale(QStringLiteral("DV"), {QStringLiteral("A1/1/1/")}, QStringLiteral("zeta"), QStringLiteral("XX"));
    // The work table MATOT is built directly, without opening the window or printing.
    CreaTrabajoVale(n, QStringLiteral("DV"));
    Consulta rs = db().consulta(QStringLiteral("SELECT CodigoItem, Descripcion, DesUsu, DesCat FROM MATOT"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.texto(QStringLiteral("CodigoItem")), "A1");
    // Descripcion and DesUsu come back empty, while DesCat still holds the catalogue description.
    EXPECT_EQ(rs.texto(QStringLiteral("Descripcion")), "");
    EXPECT_EQ(rs.texto(QStringLiteral("DesUsu")), "");
    EXPECT_EQ(rs.texto(QStringLiteral("DesCat")), "TORNILLO 1/2");
    // There is exactly one row, for the single line.
    EXPECT_FALSE(rs.next());
}

// The same transfer is printed with a transporter row and without one, each against its own
// reference.
TEST_F(ImpresionValeTest, TrasladoConYSinTransportador) {
    // Both vouchers are identical, and only `con` gets a Transportadores row.
    const qint64 con = Vale(QStringLiteral("TS"), {QStringLiteral("A1/3/3/P-1")});
    const qint64 sin = Vale(QStringLiteral("TS"), {QStringLiteral("A1/3/3/P-1")});
    db().ejecuta(
        QStringLiteral("INSERT INTO Transportadores (NumeroDoc, Transportador, Direccion, Ciudad, "
                       "Conductor, Placas) VALUES (?, 'TRANSCARGA', 'CALLE 5', 'CALI', 'JUAN ROJAS', "
                       "'ABC123')"),
        {con});
    Imprime(con, QStringLiteral("TS"));
    ComparaConReferencia(QStringLiteral("TrasladoConTransportador.txt"), con);
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("JUAN ROJAS")));
    // The windows are unloaded so the second Imprime opens a fresh voucher window.
    Ventanas::descargaTodas();
    Imprime(sin, QStringLiteral("TS"));
    ComparaConReferencia(QStringLiteral("TrasladoSinTransportador.txt"), sin);
}

}  // namespace
