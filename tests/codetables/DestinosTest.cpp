// The destinations window, driven as a user drives it, with and without the
// maintenance system's machines.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "codetables/Destinos.h"
#include "platform/Mantenimiento.h"
#include "platform/Reporte.h"
#include "app/Aperturas.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Ventanas.h"
#include "support/BaseDatosPrueba.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Hint shown in the window's hint box when a machine code has no stored machine.
const QString kRelacion = QStringLiteral("Se requiere valor existente, en tabla relacionada");

// Fixture with destinations "*" and ADM of type CC without a machine code, CG02 inactive with
// machine M-09, and VQ01 active with machine M-01. asocia() creates no machine M-09.
class DestinosTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, Activo, CodigoKORVA) VALUES "
            "('*', 'Varios', 'CC', 1, NULL), ('ADM', 'Oficina', 'CC', 1, NULL), "
            "('CG02', 'Cargador', 'MQ', 0, 'M-09'), ('VQ01', 'Volqueta', 'MQ', 1, 'M-01');"));
    }
    void TearDown() override {
        c.reset();
        Ventanas::descarga<Destinos>();
        // Sends reports back to the template destination, so the printing test's PDF destination
        // does not carry over.
        FijaDestinoReportes(DestinoReporte::Plantilla);
        PruebaBD::TearDown();
    }
    // The system works with a maintenance file holding machines M-01 and M-02.
    void asocia(bool conArchivo = true) {
        // The file lives in the test folder. With conArchivo false, only the parameters point at
        // it, and the file is never created.
        const QString ruta = QDir(carpeta()).filePath(QStringLiteral("mant/Mantenimiento.db"));
        if (conArchivo) {
            BaseMantenimiento::crea(ruta);
            BaseMantenimiento m(ruta);
            m.db().ejecuta(
                QStringLiteral("INSERT INTO Maquinas (CoidigoMaquina, Descripcion) VALUES "
                               "('M-01', 'Volqueta Kenworth'), ('M-02', 'Cargador 950')"));
        }
        // Both cases mark the system as linked and store the path. This must run before abre(),
        // because the window reads it when it opens: the missing-file message appears at opening.
        db().ejecuta(QStringLiteral("UPDATE Parametros SET EstaAsociadaKORVA = 1, RutaKORVA = ?"), {ruta});
    }
    Destinos* abre() {
        // Opens the window by its registered name; w is null if that name yields another class.
        w = qobject_cast<Destinos*>(VentanaPorNombre(QStringLiteral("Destinos")));
        c = std::make_unique<Conductor>(w);
        return w;
    }
    QString aviso() const {
        MsgC* m = AvisoDe(w);
        return m && m->isVisible() ? m->MsgText->text() : QString();
    }
    // Renders a row as its fields joined by "|", with a Null machine code shown as "<null>" so it
    // differs from an empty one. A missing row gives an empty string, which the delete tests rely
    // on.
    QString fila(const QString& codigo) {
        Consulta rs = db().consulta(
            QStringLiteral("SELECT CodigoDestino, Descripcion, Tipo, Activo, CodigoKORVA FROM Destinos_T "
                           "WHERE CodigoDestino = ?"),
            {codigo});
        if (!rs.next()) return QString();
        return QStringList(
                   {rs.texto(QStringLiteral("CodigoDestino")), rs.texto(QStringLiteral("Descripcion")),
                    rs.texto(QStringLiteral("Tipo")), rs.texto(QStringLiteral("Activo")),
                    rs.isNull(QStringLiteral("CodigoKORVA")) ? QStringLiteral("<null>")
                                                             : rs.texto(QStringLiteral("CodigoKORVA"))})
            .join(QLatin1Char('|'));
    }
    Destinos* w = nullptr;
    std::unique_ptr<Conductor> c;
};

TEST_F(DestinosTest, WithoutTheMaintenanceSystemTheMachineTakesNoPart) {
    abre();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->asociada());
    // Unlinked, the machine frame SSFrame1 stays hidden.
    EXPECT_FALSE(c->visible(QStringLiteral("SSFrame1")));
    // The first showing is the table's first row, "*" included; "Top" passes over it.
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("*"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Top")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("ADM"));
    // Combo2 starts with no entry chosen and shows its placeholder.
    EXPECT_EQ(c->control<QComboBox>(QStringLiteral("Combo2"))->placeholderText(), QStringLiteral("TODAS"));
    // A code typed in lower case is found, and a new one stored, in upper case.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("vq01"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("VQ01"));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("vq02"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("Volqueta 2"));
    // "mq" in lower case is no machine: Enter saves.
    c->escribe(QStringLiteral("MemVar_3"), QStringLiteral("mq"));
    // In the type box, Enter saves when the type is not machine type "MQ".
    c->tecla(QStringLiteral("MemVar_3"), Qt::Key_Return);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // The new row starts from the machine code of the row shown before.
    EXPECT_EQ(fila(QStringLiteral("VQ02")), QStringLiteral("VQ02|Volqueta 2|mq|1|M-01"));
    // After the save, focus goes back to the key box.
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_1")));
    // No maintenance file is looked for.
    EXPECT_FALSE(QDir(carpeta()).exists(QStringLiteral("mant")));
}

TEST_F(DestinosTest, MachineCodesAreCheckedAgainstTheMaintenanceSystem) {
    asocia();
    abre();
    // Linked to the file asocia() created, so the machine frame shows.
    EXPECT_TRUE(w->asociada());
    EXPECT_TRUE(c->visible(QStringLiteral("SSFrame1")));
    EXPECT_EQ(c->texto(QStringLiteral("Label5")), QStringLiteral("Codigo KORVA"));

    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("VQ01"));
    EXPECT_EQ(c->texto(QStringLiteral("xCodKORVA")), QStringLiteral("M-01"));
    // The description beside the machine code comes from the maintenance file.
    EXPECT_EQ(c->texto(QStringLiteral("Label4")), QStringLiteral("Volqueta Kenworth"));

    // A row whose machine the maintenance system lacks: the hint, the focus there.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("CG02"));
    // The hint appears when CG02 is loaded, before any save.
    EXPECT_EQ(aviso(), kRelacion);
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("xCodKORVA")));
    EXPECT_EQ(c->texto(QStringLiteral("Label4")), QString());
    // The toolbar's save checks it again and stores nothing.
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // The stored row is unchanged, so the refused save wrote nothing.
    EXPECT_EQ(fila(QStringLiteral("CG02")), QStringLiteral("CG02|Cargador|MQ|0|M-09"));
    // A known machine, left and saved from its box with Enter.
    c->escribe(QStringLiteral("xCodKORVA"), QStringLiteral("m-02"));
    c->sale(QStringLiteral("xCodKORVA"));
    // m-02 finds machine M-02 regardless of letter case, yet the code is stored as typed.
    EXPECT_EQ(c->texto(QStringLiteral("Label4")), QStringLiteral("Cargador 950"));
    c->tecla(QStringLiteral("xCodKORVA"), Qt::Key_Return);
    EXPECT_EQ(fila(QStringLiteral("CG02")), QStringLiteral("CG02|Cargador|MQ|0|m-02"));
    // Enter in the machine box saves and sends focus to the key box.
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_1")));

    // Type "MQ" leads on to the machine box; Up goes back to the type.
    c->tecla(QStringLiteral("MemVar_3"), Qt::Key_Return);
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("xCodKORVA")));
    c->tecla(QStringLiteral("xCodKORVA"), Qt::Key_Up);
    // Up in the machine box goes back to the type box.
    EXPECT_EQ(c->foco(), c->control(QStringLiteral("MemVar_3")));

    // A machine with no machine code is accepted.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("MQ03"));
    // MQ03 is new, and the fields shown from CG02 are kept. The empty machine code is stored as an
    // empty string, not as Null.
    c->escribe(QStringLiteral("xCodKORVA"), QString());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(fila(QStringLiteral("MQ03")), QStringLiteral("MQ03|Cargador|MQ|0|"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
}

TEST_F(DestinosTest, AMissingMaintenanceFileIsShownAndNoMachineIsAccepted) {
    asocia(false);
    abre();
    // The one message comes at opening and names the missing file's path.
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.ultimo().startsWith(
        QStringLiteral("No existe la base de datos del sistema de mantenimiento: ")))
        << mensajes.ultimo().toStdString();
    EXPECT_TRUE(mensajes.ultimo().contains(QStringLiteral("Mantenimiento.db")));
    // The window works on: a cost centre saves, a machine code is refused.
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("ADM"));
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("Oficina central"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // ADM was seeded with a Null machine code; after this save the field reads empty, not
    // "<null>".
    EXPECT_EQ(fila(QStringLiteral("ADM")), QStringLiteral("ADM|Oficina central|CC|1|"));
    c->escribe(QStringLiteral("xCodKORVA"), QStringLiteral("M-01"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // With no maintenance file, any machine code is refused with the hint, and the row stays as it
    // was.
    EXPECT_EQ(aviso(), kRelacion);
    EXPECT_EQ(fila(QStringLiteral("ADM")), QStringLiteral("ADM|Oficina central|CC|1|"));
}

TEST_F(DestinosTest, TheFilterMovesAtOnceAndNavigationStaysAtTheEnds) {
    abre();
    // A filter choice here moves straight to the first record that matches; in the cost-centre
    // window, a choice only sets the filter.
    c->fija(QStringLiteral("Combo2"), QStringLiteral("REGISTROS INACTIVOS"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("CG02"));
    EXPECT_FALSE(c->control<QCheckBox>(QStringLiteral("xAct"))->isChecked());
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));  // the only inactive one: it stays
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("CG02"));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));

    c->fija(QStringLiteral("Combo2"), QStringLiteral("TODOS"));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("ADM"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Previo")));  // the lowest code reaches "*"
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("*"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Bottom")));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Proximo")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("VQ01"));

    // No inactive destination left: the new-record state, the fields kept.
    db().ejecuta(QStringLiteral("UPDATE Destinos_T SET Activo = 1"));
    // No record matches, so the new-record state shows and the fields keep VQ01's values.
    c->fija(QStringLiteral("Combo2"), QStringLiteral("REGISTROS INACTIVOS"));
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    EXPECT_EQ(c->texto(QStringLiteral("MemVar_1")), QStringLiteral("VQ01"));
}

TEST_F(DestinosTest, AnEmptyTableTakesItsFirstDestination) {
    db().ejecuta(QStringLiteral("DELETE FROM Destinos_T"));
    abre();
    EXPECT_TRUE(c->visible(QStringLiteral("okNew")));
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("adm"));
    c->escribe(QStringLiteral("MemVar_2"), QStringLiteral("Oficina"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Grabar")));
    // The code is stored in upper case, with an empty type, Activo 0 and an empty machine code.
    EXPECT_EQ(fila(QStringLiteral("ADM")), QStringLiteral("ADM|Oficina||0|"));
    EXPECT_TRUE(c->visible(QStringLiteral("okFind")));
}

TEST_F(DestinosTest, PrintsTheTypeChosenInTheMenu) {
    const QString pdf = QDir(carpeta()).filePath(QStringLiteral("destinos.pdf"));
    FijaDestinoReportes(DestinoReporte::Archivo, pdf);
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepDestinos.Rpt"), RutaReporte));
    abre();
    ASSERT_TRUE(c->pulsa(QStringLiteral("Imprimir")));
    // Imprimir first opens a menu; the print runs only after an entry is pressed.
    EXPECT_TRUE(c->control<QMenu>(QStringLiteral("m"))->isVisible());
    ASSERT_TRUE(c->pulsa(QStringLiteral("m1(2)")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    ASSERT_NE(oCr().ultimo(), nullptr);
    // The chosen entry prints type MQ: the report header names it, and the PDF holds Volqueta but
    // not Oficina.
    EXPECT_EQ(oCr().ultimo()->encabezado, QStringList(QStringLiteral("Tipo: MQ")));
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLRepDestinos.Rpt"));
    // The report's first formula is empty again once the run is over.
    EXPECT_EQ(oCr().formula(0), QString());  // cleared after the run
    const QString texto = TextoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Volqueta"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Oficina")));
}

TEST_F(DestinosTest, ADestinationInUseIsNotDeleted) {
    // A requisition that uses VQ01 blocks deleting it, and only the relation error is checked.
    db().ejecuta(QStringLiteral("INSERT INTO Requisiciones (Destino) VALUES ('VQ01')"));
    abre();
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("VQ01"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(
        mensajes.ultimo(),
        QStringLiteral("Error al borrar el registro, existe relaciones con otros archivos las cuales \r\n"
                       "             no permiten que se borre este registro, verifique"));
    EXPECT_FALSE(fila(QStringLiteral("VQ01")).isEmpty());
    // A service order charges a destination through its cost-centre column.
    db().ejecuta(QStringLiteral("INSERT INTO OT (CentroCosto) VALUES ('CG02')"));
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("CG02"));
    mensajes.limpia();
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    // The OT row charges CG02 through its CostCentre column, so Borrar shows the confirmation and
    // then the error, and the row stays.
    EXPECT_EQ(mensajes.cuenta(), 2);
    EXPECT_FALSE(fila(QStringLiteral("CG02")).isEmpty());
    c->llena(QStringLiteral("MemVar_1"), QStringLiteral("ADM"));
    ASSERT_TRUE(c->pulsa(QStringLiteral("Borrar")));
    // Nothing refers to ADM, so it is deleted.
    EXPECT_TRUE(fila(QStringLiteral("ADM")).isEmpty());
}

}  // namespace
