// "Cotiza Requisiciones" driven as a buyer drives it: the proposal of the
// suppliers serving a requisition's activities, the save by requisition and
// supplier, the print of the ticked stored suppliers, the navigation over
// the stored lists, and the refusals of a key that is no requisition.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include "AyudaCompras.h"
#include "comun/BrowseCatalogo.h"
#include "patterns/LineasTabla.h"
#include "purchasing/CotizaReq.h"
#include "support/Concurrencia.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The hint each refused requisition key must show; kept in one constant so all four inputs of the
// refusal loop compare against the same text.
const QString kNoSeLocaliza = QStringLiteral("No se localiza el numero de requisición, Verifique");

// Builds the object name of a grid cell: Fila("MemVar_4", 2) gives "MemVar_4(2)". The Conductor
// looks up row 2 of that column by this name.
QString Fila(const char* arreglo, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(arreglo)).arg(i);
}

// Each test starts from PruebaCompras' setup, then adds the report template, a pinned clock, and
// three suppliers with the activities they serve.
class CotizaReqTest : public PruebaCompras {
  protected:
    void SetUp() override {
        PruebaCompras::SetUp();
        // After a fatal failure in the base setup there is nothing to build on, so the rest of the
        // setup is skipped instead of adding failures.
        if (HasFatalFailure()) return;
        // The print checks compare reportFileName against RutaReporte plus this name, so the
        // template must be installed there before any window opens.
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepCotPro.Rpt"), RutaReporte));
        // Pins the clock so every new row gets a known stamp, which guardadas() renders as
        // "2024-03-14 09:30:15".
        FijaAhora(QDateTime(QDate(2024, 3, 14), QTime(9, 30, 15)));
        // S1 serves FER, S2 (inactive) ELE, S3 both; requisition 45 asks for
        // A1 (FER) and B2 (ELE).
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Proveedores_T (Nit, Razonsocial, Email, Inactivo) VALUES"
            " ('S1', 'FERRETERIA UNO', 'uno@fer.co', 0), ('S2', 'ELECTRICOS DOS', 'dos@ele.co', 1),"
            " ('S3', 'SURTIDOR TRES', 'tres@sur.co', 0);"
            "INSERT INTO ProveedorActividad (Proveedor, IdxId, Actividad) VALUES ('S1', 0, 'FER'),"
            " ('S2', 0, 'ELE'), ('S3', 0, 'FER'), ('S3', 1, 'ELE');"));
        rq(45, "D7", {"A1", "B2"});
    }
    // "Proveedor:Seleccionada:Usuario:FechaUsuario" of each stored row.
    QStringList guardadas(int requisicion = 45) {
        // Rows come back ordered by supplier, so the expected lists compare position by position,
        // with "S1:..." before "S3:...".
        QStringList out;
        Consulta rs =
            db().consulta(QStringLiteral("SELECT Proveedor, Seleccionada, Usuario, FechaUsuario"
                                         " FROM ReqCotizadas WHERE NumeroReq = ? ORDER BY Proveedor"),
                          {requisicion});
        // Seleccionada is read by column position and turned into text with toString, which gives
        // "0" or "1" in these checks.
        while (rs.next())
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(rs.texto(QStringLiteral("Proveedor")), rs.value(1).toString(),
                            rs.texto(QStringLiteral("Usuario")),
                            rs.fecha(QStringLiteral("FechaUsuario"))
                                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return out;
    }
    // The Conductor is stored in the fixture, so the returned reference outlives this call. A null
    // requisition leaves MemVar_1 untouched, which the navigation and rights tests need. Any other
    // string, the empty one included, is typed into the box and the box is left.
    Conductor& abre(CotizaReq& w, const QString& requisicion = QStringLiteral("45")) {
        conductor = std::make_unique<Conductor>(&w);
        if (!requisicion.isNull()) conductor->llena(QStringLiteral("MemVar_1"), requisicion);
        return *conductor;
    }
    // Replaced on each abre(). When a loop opens a new window per pass, the previous Conductor is
    // destroyed here.
    std::unique_ptr<Conductor> conductor;
};

TEST_F(CotizaReqTest, ProponeLosProveedoresActivosDeSusActividades) {
    CotizaReq w;
    Conductor& c = abre(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Cotiza Requisiciones"));
    // If a message did appear, its text is printed as the reason for the failure.
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(AvisoVisible(&w).toStdString(), "");
    // The requisition's destination D7 and its description arrive as soon as the key box is left.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_2")), QStringLiteral("D7"));
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel2")), QStringLiteral("TALLER"));
    // okNew shown and okFind hidden mean a proposal that is not yet stored.
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_FALSE(c.visible(QStringLiteral("okFind")));
    // S1 serves FER and S3 serves FER and ELE, so both are proposed. S2 serves ELE but is
    // inactive, so it is not. S3 appears only once despite its two activities, which leaves row 2
    // empty.
    EXPECT_EQ(c.texto(Fila("MemVar_4", 0)), QStringLiteral("S1"));
    EXPECT_EQ(c.texto(Fila("SubLabel4", 0)), QStringLiteral("FERRETERIA UNO"));
    EXPECT_EQ(c.texto(Fila("MemVar_4", 1)), QStringLiteral("S3"));
    EXPECT_EQ(c.texto(Fila("MemVar_4", 2)), QString());
    // Proposed suppliers start unticked.
    EXPECT_FALSE(c.control<QCheckBox>(Fila("MemVar_3", 0))->isChecked());
    // The grid has rows 0 through 100, which makes 101 rows.
    EXPECT_TRUE(c.existe(Fila("MemVar_4", 100)));
    EXPECT_FALSE(c.existe(Fila("MemVar_4", 101)));
    // Nothing is stored until "Grabar".
    EXPECT_TRUE(guardadas().isEmpty());
}

TEST_F(CotizaReqTest, GrabaYImprimeLosMarcadosGuardados) {
    CotizaReq w;
    Conductor& c = abre(w);
    // The save stores both proposed suppliers unticked, each stamped with the user and the pinned
    // clock.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("S1:0:ana:2024-03-14 09:30:15"),
                                        QStringLiteral("S3:0:ana:2024-03-14 09:30:15")}))
        << guardadas().join(QLatin1Char(' ')).toStdString();
    // A tick not saved is not printed.
    c.fija(Fila("MemVar_3", 1), true);
    const QString antes = oCr().reportFileName();
    // S3's tick was never saved, so the print finds no ticked stored supplier and writes nothing
    // to salida.ruta.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
    EXPECT_FALSE(QFile::exists(salida.ruta));
    // This save stores S3's tick.
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    // Moves the clock one day forward, so the next check would catch any restamp of rows that
    // already exist.
    FijaAhora(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Who added a row and when stay as they were.
    EXPECT_EQ(guardadas().value(1), QStringLiteral("S3:1:ana:2024-03-14 09:30:15"));
    EXPECT_EQ(oCr().reportFileName(), RutaReporte + QStringLiteral("SQLRepCotPro.Rpt"));
    ASSERT_NE(oCr().ultimo(), nullptr);
    // The report title is the ticked supplier's name and email, joined by one space.
    EXPECT_EQ(oCr().ultimo()->titulo, QStringLiteral("SURTIDOR TRES tres@sur.co"));
    // Dumps all of REPCOTPRO ordered by CodigoItem and compares it with the reference file
    // repcotpro.txt.
    const QString t = VolcadoTabla(db(), QStringLiteral("REPCOTPRO"), QStringLiteral("CodigoItem"));
    EXPECT_EQ(t.toStdString(), Referencia(QStringLiteral("repcotpro.txt"), t).toStdString());
    // S3 serves both FER and ELE, so both requisition lines carry it.
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT CodigoItem, Proveedor FROM REPCOTPRO ORDER BY CodigoItem")),
              (QStringList{QStringLiteral("A1:S3"), QStringLiteral("B2:S3")}));
    EXPECT_TRUE(salida.texto().contains(QStringLiteral("FILTRO")));
    Q_UNUSED(antes);
}

// A printed request lists every line; those whose activity the supplier does
// not serve have no supplier.
TEST_F(CotizaReqTest, LaSolicitudListaTodasLasLineas) {
    CotizaReq w;
    Conductor& c = abre(w);
    // S1 serves only FER, so the ELE line B2 is still printed, but with an empty supplier ("B2:").
    c.fija(Fila("MemVar_3", 0), true);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
    EXPECT_EQ(oCr().ultimo()->titulo, QStringLiteral("FERRETERIA UNO uno@fer.co"));
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT CodigoItem, Proveedor FROM REPCOTPRO ORDER BY CodigoItem")),
              (QStringList{QStringLiteral("A1:S1"), QStringLiteral("B2:")}));
}

TEST_F(CotizaReqTest, NuncaBorraUnProveedorQuitadoDeLaGrilla) {
    CotizaReq w;
    Conductor& c = abre(w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    // Taken off the grid and a supplier typed by hand, inactive as it is.
    c.llena(Fila("MemVar_4", 0), QString());
    // S2 is inactive, yet typed by hand it is accepted and named. Inactivity only keeps a supplier
    // out of the proposal.
    c.llena(Fila("MemVar_4", 2), QStringLiteral("S2"));
    EXPECT_EQ(c.texto(Fila("SubLabel4", 2)), QStringLiteral("ELECTRICOS DOS"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // S1 is still stored although its grid row was emptied. The save added S2 and deleted nothing.
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Proveedor FROM ReqCotizadas ORDER BY Proveedor")),
              (QStringList{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")}));
    // Shown again from what is stored, without a proposal.
    c.llena(QStringLiteral("MemVar_1"), QStringLiteral("45"));
    // With a stored list the window shows okFind, and the grid lists the stored suppliers in code
    // order.
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    EXPECT_FALSE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(c.texto(Fila("MemVar_4", 0)), QStringLiteral("S1"));
    EXPECT_EQ(c.texto(Fila("MemVar_4", 1)), QStringLiteral("S2"));
    EXPECT_EQ(c.texto(Fila("MemVar_4", 2)), QStringLiteral("S3"));
}

TEST_F(CotizaReqTest, UnCodigoDeProveedorDesconocidoSeAvisa) {
    CotizaReq w;
    Conductor& c = abre(w);
    // ZZ is not in Proveedores_T, so the warning appears and the name label stays empty.
    c.llena(Fila("MemVar_4", 2), QStringLiteral("ZZ"));
    EXPECT_EQ(AvisoVisible(&w), QStringLiteral("Se requiere valor existente, en tabla relacionada"));
    EXPECT_EQ(c.texto(Fila("SubLabel4", 2)), QString());
}

// Empty, not a number, or no such requisition: the hint, and no statement
// (on PostgreSQL a text compared with the number column would fail loudly).
TEST_F(CotizaReqTest, UnaRequisicionQueNoEsSeAvisaSinConsultar) {
    // The inputs are empty, not a number, a number with trailing letters, and a number that has no
    // requisition. Each pass uses its own window, opened on requisition 45.
    for (const char* texto : {"", "abc", "45x", "999"}) {
        SCOPED_TRACE(texto);
        CotizaReq w;
        Conductor& c = abre(w);
        c.llena(QStringLiteral("MemVar_1"), QString::fromLatin1(texto));
        EXPECT_EQ(AvisoVisible(&w), kNoSeLocaliza);
        // The destination label is cleared even though the grid keeps its rows.
        EXPECT_EQ(c.texto(QStringLiteral("SubLabel2")), QString());
        // The grid keeps what it showed.
        EXPECT_EQ(c.texto(Fila("MemVar_4", 0)), QStringLiteral("S1"));
        // Focus goes back to the requisition box, so the buyer retypes the key there.
        EXPECT_EQ(c.foco(), c.control<QWidget>(QStringLiteral("MemVar_1")));
        // Print and save still run, but with no valid requisition they show no message, store
        // nothing and write no output.
        EXPECT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
        EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        EXPECT_TRUE(guardadas().isEmpty());
        EXPECT_FALSE(QFile::exists(salida.ruta));
        // Closes this pass's windows before the next pass opens its own.
        Ventanas::descargaTodas();
    }
}

TEST_F(CotizaReqTest, SinActividadesQueCoincidanLaPropuestaVaVacia) {
    // Line C3 is given the activity XXX, which no supplier serves, so requisition 46 has nothing
    // to propose.
    rq(46, "D7", {"C3"});
    db().ejecuta(QStringLiteral("UPDATE Catalogo SET TipoActividad = 'XXX' WHERE CodigoItem = 'C3'"));
    // A requisition whose destination is not in the destination table: no proposal either.
    rq(47, "ZZ", {"A1"});
    // Both requisitions open as new (okNew), with an empty first row.
    for (const char* numero : {"46", "47"}) {
        CotizaReq w;
        Conductor& c = abre(w, QString::fromLatin1(numero));
        EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
        EXPECT_EQ(c.texto(Fila("MemVar_4", 0)), QString()) << numero;
    }
}

// Every requisition line counts for the proposal, an annulled one too.
TEST_F(CotizaReqTest, LaPropuestaCuentaLineasEnCualquierEstado) {
    rq(48, "D7", {"B2"}, "AN");
    CotizaReq w;
    Conductor& c = abre(w, QStringLiteral("48"));
    // The only line, B2, is ELE. S2 also serves ELE but is inactive, so S3 is the single proposal.
    EXPECT_EQ(c.texto(Fila("MemVar_4", 0)), QStringLiteral("S3"));
    EXPECT_EQ(c.texto(Fila("MemVar_4", 1)), QString());
}

// Another workstation saved the same requisition meanwhile: refused, never a
// second row for a supplier.
TEST_F(CotizaReqTest, DosEstacionesUnaFilaPorProveedor) {
    CotizaReq w;
    Conductor& c = abre(w);
    // A second connection to the same database, standing for another workstation.
    auto otra = OtraEstacion(db());
    // The other workstation's row arrives after this window showed its proposal and before it
    // saves.
    otra->ejecuta(
        QStringLiteral("INSERT INTO ReqCotizadas (NumeroReq, Proveedor, Seleccionada, Usuario)"
                       " VALUES (45, 'S1', 1, 'luis')"));
    // Cleared so that the count below holds the refusal alone.
    mensajes.limpia();
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(mensajes.cuenta(), 1);
    // Only the other workstation's row is left. Neither S1 nor S3 from this window was added.
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Proveedor, Seleccionada, Usuario FROM ReqCotizadas")),
              QStringList{QStringLiteral("S1:1:luis")});
    // The stored list is shown again, and a second save goes through.
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    // This save starts from the reloaded stored list, so adding S3 gives one row per supplier, and
    // S1 still counts once.
    c.llena(Fila("MemVar_4", 1), QStringLiteral("S3"));
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Proveedor, COUNT(*) FROM ReqCotizadas GROUP BY Proveedor"
                                         " ORDER BY Proveedor")),
              (QStringList{QStringLiteral("S1:1"), QStringLiteral("S3:1")}));
}

// The unique index holds whatever a window does.
TEST_F(CotizaReqTest, LaBaseNoAdmiteDosFilasDelMismoProveedor) {
    db().ejecuta(QStringLiteral("INSERT INTO ReqCotizadas (NumeroReq, Proveedor) VALUES (45, 'S1')"));
    // The second row differs from the first only in the supplier's case, and the database still
    // refuses it.
    EXPECT_THROW(
        db().ejecuta(QStringLiteral("INSERT INTO ReqCotizadas (NumeroReq, Proveedor) VALUES (45, 's1')")),
        DbError);
}

TEST_F(CotizaReqTest, NavegaPorLasRequisicionesConLista) {
    // Stored lists exist for 40 and 50 but not for 45, so the navigation below only visits 40 and
    // 50.
    rq(40, "D7", {"A1"});
    rq(50, "M1", {"A1"});
    db().ejecutaScript(QStringLiteral(
        "INSERT INTO ReqCotizadas (NumeroReq, Proveedor, Seleccionada) VALUES (40, 'S1', 1), (50, 'S3', 0),"
        " (50, 'S1', 0);"));
    CotizaReq w;
    // Opens with an empty key, so the first navigation key decides what is shown.
    Conductor& c = abre(w, QString());
    const struct {
        const char* tecla;
        const char* numero;
    } pasos[] = {{"Top", "40"},    {"Proximo", "50"}, {"Proximo", "50"},
                 {"Previo", "40"}, {"Previo", "40"},  {"Bottom", "50"}};
    // Proximo on the last list and Previo on the first stay where they are; they do not wrap
    // around.
    for (const auto& p : pasos) {
        EXPECT_TRUE(c.pulsa(QString::fromLatin1(p.tecla)));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::fromLatin1(p.numero)) << p.tecla;
        EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    }
    // After Bottom the window shows requisition 50: destination M1 with VOLQUETA, and its stored
    // suppliers S1 and S3 in code order.
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel2")), QStringLiteral("VOLQUETA"));
    EXPECT_EQ(c.texto(Fila("MemVar_4", 0)), QStringLiteral("S1"));
    EXPECT_EQ(c.texto(Fila("MemVar_4", 1)), QStringLiteral("S3"));
}

TEST_F(CotizaReqTest, BorrarQuitaLaListaTrasLaPregunta) {
    CotizaReq w;
    Conductor& c = abre(w);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Grabar")));
    // Answering No to the question leaves both stored rows.
    mensajes.responde(QMessageBox::No);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(guardadas().size(), 2);
    EXPECT_EQ(
        mensajes.ultimo(),
        QStringLiteral("Esta seguro de Borrar el Registro \r\nLas relaciones si las hay seran borradas"));
    mensajes.responde(QMessageBox::Yes);
    EXPECT_TRUE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_TRUE(guardadas().isEmpty());
    // Once the list is deleted the window is new again and proposes S1 as at the opening.
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(c.texto(Fila("MemVar_4", 0)), QStringLiteral("S1"));
    // Only the quotation list is deleted; the requisition itself stays.
    EXPECT_EQ(Filas(db(), QStringLiteral("SELECT COUNT(*) FROM Requisiciones WHERE NumeroDoc = 45")),
              QStringList{QStringLiteral("1")});
}

// The profile's rights act from the opening, not only once the box is left.
TEST_F(CotizaReqTest, LaBarraObedeceAlPerfilDesdeLaApertura) {
    // LIM has access to CotizaReq with Total 0. NADA has no access row at all.
    db().ejecutaScript(QStringLiteral(
        "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('LIM', 'CONSULTA'), ('NADA', 'NADA');"
        "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('LIM', 0, 'CotizaReq', 1, 0);"
        "INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('luis', 'LUIS', 'LIM'), ('eva', 'EVA', "
        "'NADA');"));
    {
        EntraComo(QStringLiteral("luis"));
        CotizaReq w;
        Conductor& c = abre(w, QString());
        // With LIM the toolbar is live, but Grabar and Borrar are disabled while Imprimir stays
        // enabled.
        EXPECT_TRUE(w.Tbar->isEnabled());
        EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
        EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
        EXPECT_TRUE(c.habilitado(QStringLiteral("Imprimir")));
        c.llena(QStringLiteral("MemVar_1"), QStringLiteral("45"));
        // Loading a requisition does not turn Grabar back on.
        EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    }
    // Closes luis's window before switching to the other user.
    Ventanas::descargaTodas();
    EntraComo(QStringLiteral("eva"));
    CotizaReq w;
    abre(w, QString());
    // eva's profile has no access row, so the whole toolbar is disabled.
    EXPECT_FALSE(w.Tbar->isEnabled());
}

TEST_F(CotizaReqTest, F4AbreLaBusquedaDeRequisicionesCotizadas) {
    db().ejecuta(QStringLiteral("INSERT INTO ReqCotizadas (NumeroReq, Proveedor) VALUES (45, 'S1')"));
    CotizaReq w;
    Conductor& c = abre(w, QString());
    // Unloads any BrowseCatalogo left open, so that cargada returns the one F4 opens.
    Ventanas::descarga<BrowseCatalogo>();
    c.enfoca(QStringLiteral("MemVar_1"));
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_F4);
    auto* b = Ventanas::cargada<BrowseCatalogo>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
    // The browse runs over ReqCotizadas and writes its pick back into MemVar_1.
    EXPECT_EQ(b->xtabla, QStringLiteral("ReqCotizadas"));
    EXPECT_EQ(b->dControl, c.control(QStringLiteral("MemVar_1")));
    Ventanas::descarga<BrowseCatalogo>();
}

}  // namespace

namespace {

// Two workstations save the same proposal at the same moment, in both
// orders: one list is stored, one row per supplier; the later save is refused.
TEST_F(CotizaReqTest, DosGrabacionesSimultaneasDejanUnaFilaPorProveedor) {
    // Returns one save per user for Concurrencia. Each save builds a LineasTabla on ReqCotizadas,
    // keyed by NumeroReq, with columns Proveedor and Seleccionada, and rows matched on Proveedor.
    const auto graba = [](const char* usuario) {
        return [usuario](Db& d) {
            LineasTabla l(d, QStringLiteral("ReqCotizadas"), {QStringLiteral("NumeroReq")},
                          {QStringLiteral("Proveedor"), QStringLiteral("Seleccionada")},
                          QStringLiteral("Proveedor"));
            l.conservaNoMostradas();
            // New rows are stamped with the user, which is how the check tells which save won.
            l.sellaAltas({{QStringLiteral("Usuario"), QString::fromLatin1(usuario)},
                          {QStringLiteral("FechaUsuario"), Ahora()}});
            // What each window showed: nothing stored yet.
            l.guarda({45}, {{QStringLiteral("S1"), 0}, {QStringLiteral("S3"), 1}}, Lineas{});
        };
    };
    Concurrencia c(2, db());
    // Runs both saves in both orders under read committed, and empties ReqCotizadas before each
    // run.
    DosOrdenes(
        c, {QStringLiteral("ana saves"), graba("ana")}, {QStringLiteral("luis saves"), graba("luis")},
        Aislamiento::LecturaConfirmada, [&] { db().ejecuta(QStringLiteral("DELETE FROM ReqCotizadas")); },
        [&](const prueba::Orden& o) {
            // Exactly one of the two saves must fail.
            EXPECT_TRUE(o.errorA.isEmpty() != o.errorB.isEmpty())
                << o.errorA.toStdString() << " / " << o.errorB.toStdString();
            // The save without an error won, so its user must be on both rows: S1 unticked and S3
            // ticked.
            const QString quien = o.errorA.isEmpty() ? QStringLiteral("ana") : QStringLiteral("luis");
            EXPECT_EQ(Filas(db(), QStringLiteral("SELECT Proveedor, Seleccionada, Usuario FROM ReqCotizadas"
                                                 " ORDER BY Proveedor")),
                      (QStringList{QStringLiteral("S1:0:") + quien, QStringLiteral("S3:1:") + quien}));
        });
}

}  // namespace
