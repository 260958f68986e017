// The voucher window as a requester and an authoriser use it.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include "Apoyo.h"
#include "app/Aperturas.h"
#include "compartidas/Anulaciones.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Ventanas.h"
#include "issues/Vales.h"
#include "patterns/EstadoRegistro.h"
#include "patterns/GrillaLineas.h"
#include "platform/Mantenimiento.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Builds a grid control's name from a base name and a row, as the window's per-row boxes are
// named. For example, F("MemVar_6", 0) gives "MemVar_6(0)" and F("SubLabel7", 2) gives
// "SubLabel7(2)".
QString F(const char* nombre, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i); }

// Fixture for the voucher window. Each test starts on a seeded test database: a requester profile
// with two users, two warehouses, two destinations, four catalogue items with their stock rows,
// and one delivered return that leaves ten of A1 in warehouse 01. Tests open the window through
// Abre, create vouchers through Vale, and read results back from the window's controls and the
// database.
class ValesTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // Seeding stops if the base setup already failed fatally, so only the first real failure
        // is reported.
        if (HasFatalFailure()) return;
        // The second-document types offered in Combo1 come from this section. Later tests pick
        // "OT", "CD" and "REF" from it, and MensajeDelSetupPorCaso rewrites the file to check the
        // messages shown when the file or the section is missing.
        EscribeSetup(QStringLiteral("[TIPOSDOCUMENTOS]\nOT\nCD\nOS\nREF\n"));
        ej(QStringLiteral(
            "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('REQ', 'Solicitante')"));
        // Total = 1 gives the REQ profile full rights on the window. SinVouchersNiPermisoCompleto
        // first lowers Total to 0 and then deletes this row, checking the toolbar in each case.
        ej(
            QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('REQ', 0, "
                           "'Frm039', 1, 1)"));
        // Both requesters get the REQ profile, so the Acceso row above governs what each one may
        // do.
        for (const char* u : {"ana", "luis"})
            ej(QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES (?, ?, 'REQ')"),
               {QString::fromLatin1(u), QStringLiteral("USUARIO ") + QString::fromLatin1(u)});
        // Each warehouse's description is "BODEGA " plus its code; the grid's SubLabel11 is later
        // expected to show, for example, "BODEGA 01".
        for (const char* b : {"01", "02"})
            ej(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES (?, ?)"),
               {QString::fromLatin1(b), QStringLiteral("BODEGA ") + QString::fromLatin1(b)});
        // Every login is tied to warehouse 01 only. That is why "02" is refused as a warehouse the
        // user is not authorised for, while "77" is refused as unknown.
        for (const char* u : {"ana", "luis", "admin"})
            ej(QStringLiteral("INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES (?, ?, '01')"),
               {QString::fromLatin1(u), 0});
        // D1 is the cost-centre destination (Tipo 'CC') that Vale puts on every voucher. Choosing
        // it clears any second document, as CentroDeCostoBorraElSegundoDocumento checks.
        ej(QStringLiteral(
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES ('D1', 'TALLER', 'CC')"));
        // M1's CodigoKORVA 'MAQ1' matches the Maquina column of OTs 500 and 501 in the maintenance
        // database, and not OT 502. This difference drives the "other machine" case.
        ej(
            QStringLiteral("INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, CodigoKORVA) "
                           "VALUES ('M1', 'VOLQUETA 1', 'MQ', 'MAQ1')"));
        // X9 is the only item with Categoria 1, and it is the item the line checks expect to be
        // refused as deactivated. Every description is "ITEM " plus the code.
        for (const char* i : {"A1", "B2", "C3", "X9"})
            ej(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion, Categoria) VALUES (?, ?, ?)"),
               {QString::fromLatin1(i), QStringLiteral("ITEM ") + QString::fromLatin1(i),
                QString::fromLatin1(i) == QLatin1String("X9") ? 1 : 0});
        // Each "ITEM/BODEGA" pair is split on the slash. C3 has a stock row only in 02, so C3
        // typed with warehouse 01 gets the "not in the warehouse" hint. B2 has a row in 01 but no
        // movement, so nothing of it is available.
        for (const char* e : {"A1/01", "B2/01", "X9/01", "C3/02"}) {
            // For example, "C3/02" splits into p[0] = "C3" and p[1] = "02".
            const QStringList p = QString::fromLatin1(e).split(QLatin1Char('/'));
            ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES (?, ?)"), {p[0], p[1]});
        }
        // The store is built only after the seed rows exist. Vale and the return below both create
        // their headers through it.
        store = std::make_unique<ValesStore>(db());
        // Ten of A1 in stock in 01: a return delivered yesterday.
        const qint64 dv =
            store->Crea(QStringLiteral("DV"), QStringLiteral("admin"), QDateTime::currentDateTime());
        // Quantity 10 is also entered as fully dispatched. FigurasDeLaFilaYNombres reads this as
        // 10 in stock for A1 in 01.
        ej(QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad, "
                          "CanDespachada) VALUES (?, 0, 'A1', '01', 10, 10)"),
           {dv});
        // The return is set to state AC with yesterday's delivery date only after its line exists.
        // The line checks compare typed quantities against these 10 units: 10 is accepted and 10,5
        // is refused for an issue.
        ej(QStringLiteral(
               "UPDATE MovimientoEncabezado SET Estado = 'AC', FechaEntrega = ? WHERE NumeroDoc = ?"),
           {QDateTime::currentDateTime().addDays(-1), dv});
    }
    // Windows are unloaded first, then the store is released, and the base database goes last.
    // This is the reverse of the order SetUp builds them in, so nothing still open refers to a
    // closed database.
    void TearDown() override {
        Ventanas::descargaTodas();
        store.reset();
        PruebaBD::TearDown();
    }
    // Runs a statement with positional parameters on the test database and ignores any result.
    void ej(const QString& sql, const QVariantList& v = {}) { db().ejecuta(sql, v); }

    // The window as the menu opens it for `login` with `tipo`.
    Vales* Abre(const QString& login = QStringLiteral("ana"), const QString& tipo = QStringLiteral("VS")) {
        // Logs in first, so the window opens with this user's rights and sees this user's
        // vouchers.
        EntraComo(login);
        // The global type must be set before AbreVales, because the window reads it when it opens.
        // Calling Abre again with another type while the window is open returns the same window,
        // now switched to that type.
        TransaccionVale = tipo;
        // The result is treated as a Vales, which is how every test here reaches the window's own
        // members.
        return static_cast<Vales*>(AbreVales());
    }
    // A voucher of `login` with lines "ITEM/BODEGA/CANTIDAD", in `estado`.
    qint64 Vale(const QStringList& lineas = {}, const QString& estado = QStringLiteral("IN"),
                const QString& login = QStringLiteral("ana"), const QString& tipo = QStringLiteral("VS")) {
        // Every call creates a fresh header, so vouchers created later in a test get higher
        // numbers; the navigation tests rely on this order.
        const qint64 n = store->Crea(tipo, login, QDateTime::currentDateTime());
        // Lines get IdxId 0, 1, 2 and so on in the order given, with no gaps.
        // LineasConHuecoSeMuestranYSeRenumeran inserts its own gaps directly.
        for (int i = 0; i < lineas.size(); ++i) {
            const QStringList p = lineas[i].split(QLatin1Char('/'));
            ej(QStringLiteral(
                   "INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad) "
                   "VALUES (?, ?, ?, ?, ?)"),
               {n, i, p[0], p[1], p[2].toDouble()});
        }
        // State and destination D1 are set after the lines. Tests that need no destination, or
        // another state, change the header afterwards.
        ej(QStringLiteral("UPDATE MovimientoEncabezado SET Estado = ?, Destino = 'D1' WHERE NumeroDoc = ?"),
           {estado, n});
        return n;
    }
    // Shows voucher n by typing its number, as a user does.
    void Muestra(Conductor& c, qint64 n) {
        // The number is written and then Return is pressed in the number box, the way a user calls
        // up a voucher.
        c.escribe(QStringLiteral("MemVar_1"), QString::number(n));
        c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    }
    QString Aviso(QWidget* w) {
        MsgC* m = AvisoDe(w);
        // Returns text only while the hint box is visible. A closed or missing hint gives an empty
        // string, which tests compare with "" to mean that no hint was shown.
        return m && m->isVisible() ? m->MsgText->text() : QString();
    }
    void CierraAviso(QWidget* w) {
        // Runs the hint's timer handler at once, so the next step's hint is not confused with the
        // one left over from this step.
        if (MsgC* m = AvisoDe(w)) m->Timer1_Timer();
    }
    // Reads the stored state code of voucher n, such as "IN", "EN", "AC" or "AN".
    QString Estado(qint64 n) { return ColumnaVale(db(), n, QStringLiteral("Estado")).toString(); }
    // The grid rows the window shows, "ITEM/BODEGA/CANTIDAD", up to the first empty item.
    QStringList Filas(Conductor& c) {
        QStringList l;
        // Stops at the first row whose item box is empty, so a blank row hides every row after it.
        // For example, items in rows 0 and 2 with row 1 blank give one entry.
        for (int i = 0; i <= Vales::kUltimaLinea && !c.texto(F("MemVar_5", i)).isEmpty(); ++i)
            l << c.texto(F("MemVar_5", i)) + QLatin1Char('/') + c.texto(F("MemVar_11", i)) +
                     QLatin1Char('/') + c.texto(F("MemVar_6", i));
        return l;
    }

    // The voucher store used to create headers; it is released in TearDown before the database.
    std::unique_ptr<ValesStore> store;
};

// ------------------------------------------------------------ lines

// The second-document list's settings, by case: the system's text, then
// where the program looked or which section the file lacks; the window opens.
TEST_F(ValesTest, MensajeDelSetupPorCaso) {
    // The expected messages end with this full path, so the program is expected to report exactly
    // where it looked for the file.
    const QString ruta = QDir(carpeta()).filePath(QStringLiteral("KORVA.TXT"));
    struct Caso {
        const char* que;
        const char* contenido;  // nullptr: no file
        QString mensaje;
    } const casos[] = {
        {"sin archivo", nullptr,
         QStringLiteral("Error al Cargar Archivo de setup\nNo se encontró el archivo de configuración "
                        "KORVA.TXT. Se buscó en:\n") +
             ruta},
        {"sin seccion", "[SERVER],SQLITE\n[TIPOSREQ]\nNORMAL\n",
         QStringLiteral(
             "Error al Cargar Archivo de setup\nFalta la sección [TIPOSDOCUMENTOS] en el archivo de "
             "configuración ") +
             ruta},
        {"seccion vacia", "[TIPOSDOCUMENTOS]\n[TIPOSREQ]\nNORMAL\n", QString()},
    };
    // Every case gets a freshly loaded window with an empty message log, so the settings are read
    // again from the file as that case leaves it.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        Ventanas::descargaTodas();
        mensajes.limpia();
        // A case with content rewrites the file; a case with nullptr removes the file, which leads
        // to the "file not found" message.
        if (k.contenido)
            EscribeSetup(QString::fromLatin1(k.contenido));
        else
            QFile::remove(ruta);
        Vales* v = Abre();
        Conductor c(v);
        // The section present but empty is not an error: no message is expected at all.
        EXPECT_EQ(mensajes.textos(), k.mensaje.isEmpty() ? QStringList() : QStringList(k.mensaje));
        // The window still opens visible in every case, even after a settings error.
        EXPECT_TRUE(v->isVisible());
    }
}

// Checks each field of a grid row as it is filled: item, then warehouse, then quantity. Each case
// starts on a fresh empty voucher of its own type, so every quantity is compared against the ten
// A1 units from the seeded return.
TEST_F(ValesTest, ChequeosDeCadaCampoDeLinea) {
    struct Caso {
        const char* que;
        const char* tipo;
        const char* item;
        const char* bodega;
        const char* cantidad;
        const char* aviso;  // "" none
        const char* queda;  // the row afterwards, item/warehouse/quantity
    };
    // "10" equals the ten available units and passes, while "10,5" fails, so only a quantity
    // strictly above what is available is refused. A refused quantity leaves "0" in the box. An
    // unknown warehouse stays typed, but a warehouse the user is not authorised for is cleared.
    // Transfers are checked like issues; returns are not checked at all.
    const Caso casos[] = {
        {"item desconocido", "VS", "ZZ", "", "", "Se requiere valor existente, en tabla relacionada", "ZZ//"},
        {"item desactivado", "VS", "X9", "", "", "Este Item se encuentra Desactivado, Vefirique con Almacen",
         "X9//"},
        {"bodega desconocida", "VS", "A1", "77", "", "La Bodega No Existe, Por Favor Verifique", "A1/77/"},
        {"bodega ajena", "VS", "A1", "02", "", "Usuario no autorizado para Bodega, Por Favor Verifique",
         "A1//"},
        {"item sin existencias en la bodega", "VS", "C3", "01", "",
         "El Item en la Bodega especificada no existe, Verifique", "C3/01/"},
        {"salida mayor que lo disponible", "VS", "A1", "01", "10,5",
         "La Cantidad Pedida es Mayor que Saldo del Item en la Bodega, Verifique", "A1/01/0"},
        {"salida igual a lo disponible", "VS", "A1", "01", "10", "", "A1/01/10"},
        {"traslado mayor que lo disponible", "TS", "A1", "01", "11",
         "La Cantidad Pedida es Mayor que Saldo del Item en la Bodega, Verifique", "A1/01/0"},
        {"devolucion mayor que lo disponible", "DV", "A1", "01", "11", "", "A1/01/11"},
        {"item en minusculas", "VS", "a1", "01", "1", "", "A1/01/1"},
    };
    // Each case creates its voucher with the same type as the window, because the window only
    // navigates vouchers of its own type.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        const qint64 n = Vale({}, QStringLiteral("IN"), QStringLiteral("ana"), QString::fromLatin1(k.tipo));
        Vales* v = Abre(QStringLiteral("ana"), QString::fromLatin1(k.tipo));
        Conductor c(v);
        Muestra(c, n);
        c.llena(F("MemVar_5", 0), QString::fromLatin1(k.item));
        // An empty string means the case stops before this field. The item's hint is closed first,
        // so the hint read at the end belongs to the last field filled.
        if (*k.bodega) {
            CierraAviso(v);
            c.llena(F("MemVar_11", 0), QString::fromLatin1(k.bodega));
        }
        if (*k.cantidad) c.llena(F("MemVar_6", 0), QString::fromLatin1(k.cantidad));
        // An empty expected text means no hint may be visible after the last field.
        EXPECT_EQ(Aviso(v), QString::fromLatin1(k.aviso));
        // For example, "ZZ//" splits into "ZZ", "" and "", which are the three boxes expected
        // after the case.
        const QStringList p = QString::fromLatin1(k.queda).split(QLatin1Char('/'));
        EXPECT_EQ(c.texto(F("MemVar_5", 0)), p[0]);
        EXPECT_EQ(c.texto(F("MemVar_11", 0)), p[1]);
        EXPECT_EQ(c.texto(F("MemVar_6", 0)), p[2]);
        // The window is unloaded so the next case opens it again with its own type.
        Ventanas::descargaTodas();
    }
}

// Shows the row's description and figures once item and warehouse are known. SubLabel6 shows stock
// and SubLabel7 shows what is available. A line on another user's released voucher still takes its
// share: 10 minus 4 gives 6.
TEST_F(ValesTest, FigurasDeLaFilaYNombres) {
    // Four of A1 promised to a released voucher: 10 in stock, 6 available.
    Vale({QStringLiteral("A1/01/4")}, QStringLiteral("EN"), QStringLiteral("luis"));
    const qint64 n = Vale();
    Vales* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    c.llena(F("MemVar_5", 0), QStringLiteral("A1"));
    c.llena(F("MemVar_11", 0), QStringLiteral("01"));
    EXPECT_EQ(c.texto(F("SubLabel5", 0)), "ITEM A1");
    EXPECT_EQ(c.texto(F("SubLabel11", 0)), "BODEGA 01");
    // An unreadable figure becomes -1, so the comparison fails instead of passing on an empty
    // label.
    EXPECT_EQ(LeeNumero(c.texto(F("SubLabel6", 0))).value_or(-1), 10.0);
    EXPECT_EQ(LeeNumero(c.texto(F("SubLabel7", 0))).value_or(-1), 6.0);
    // 7 is below the stock of 10 but above the 6 available, so the check uses the available
    // figure.
    c.llena(F("MemVar_6", 0), QStringLiteral("7"));
    EXPECT_EQ(Aviso(v), "La Cantidad Pedida es Mayor que Saldo del Item en la Bodega, Verifique");
}

// Another item typed over a row's item clears the row's figures: the
// quantity is never checked against the other item's availability.
TEST_F(ValesTest, CambiarElItemBorraLasFiguras) {
    const qint64 n = Vale();
    Vales* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    c.llena(F("MemVar_5", 0), QStringLiteral("A1"));
    c.llena(F("MemVar_11", 0), QStringLiteral("01"));
    // Makes sure the figures were filled before the item changes, so their emptiness afterwards is
    // meaningful.
    ASSERT_FALSE(c.texto(F("SubLabel7", 0)).isEmpty());
    c.llena(F("MemVar_5", 0), QStringLiteral("B2"));
    EXPECT_TRUE(c.texto(F("SubLabel6", 0)).isEmpty());
    EXPECT_TRUE(c.texto(F("SubLabel7", 0)).isEmpty());
    // B2 has nothing available in 01, so 5 is refused and the box is reset to "0".
    c.llena(F("MemVar_6", 0), QStringLiteral("5"));
    EXPECT_EQ(Aviso(v), "La Cantidad Pedida es Mayor que Saldo del Item en la Bodega, Verifique");
    EXPECT_EQ(c.texto(F("MemVar_6", 0)), "0");
}

// Typing an item already on an earlier row clears the new box, moves the focus to the earlier row
// and scrolls the grid to it. There is no message and no hint.
TEST_F(ValesTest, ItemRepetidoSoloContraFilasAnteriores) {
    const qint64 n = Vale({QStringLiteral("A1/01/1"), QStringLiteral("B2/01/1")});
    Vales* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    // Rows 2 to 4 are empty, and the new B2 on row 5 is still matched against row 1.
    c.llena(F("MemVar_5", 5), QStringLiteral("B2"));
    EXPECT_TRUE(c.texto(F("MemVar_5", 5)).isEmpty());
    EXPECT_EQ(c.foco(), c.control(F("MemVar_5", 1)));
    // The grid's scroll value follows the focus to row 1.
    EXPECT_EQ(v->grilla()->oMove->value(), 1);
    EXPECT_EQ(mensajes.cuenta(), 0);
    EXPECT_TRUE(Aviso(v).isEmpty());
}

// Runs a whole session: a new voucher, its header, two lines and two saves.
TEST_F(ValesTest, NuevoLineasYGrabar) {
    Vales* v = Abre();
    Conductor c(v);
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));  // no voucher yet
    EXPECT_EQ(c.texto(QStringLiteral("Label7")), "VALE SUMINISTRO");
    // The SSCommand1 button stays hidden for an issue ("VS");
    // OtroTipoDesdeElMenuConLaVentanaAbierta shows it for a transfer.
    EXPECT_FALSE(c.visible(QStringLiteral("SSCommand1")));
    // "Nuevo" fills in the new number and disables itself, but the voucher is not loaded until
    // Return is pressed in the number box.
    c.pulsa(QStringLiteral("oNuevo"));
    const QString numero = c.texto(QStringLiteral("MemVar_1"));
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_FALSE(c.habilitado(QStringLiteral("oNuevo")));
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    EXPECT_TRUE(c.visible(QStringLiteral("okFind")));
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: INGRESADO");
    EXPECT_TRUE(c.texto(QStringLiteral("Propietario")).startsWith("USUARIO: ana "));
    // The destination is upper-cased and its description is looked up.
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("d1"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), "D1");
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel3")), "TALLER");
    c.llena(QStringLiteral("xObs"), QStringLiteral("PARA LA OBRA"));
    c.llena(F("MemVar_5", 0), QStringLiteral("A1"));
    c.llena(F("MemVar_11", 0), QStringLiteral("01"));
    // A comma decimal is accepted; it is stored as 2.5.
    c.llena(F("MemVar_6", 0), QStringLiteral("2,5"));
    // Row 1 gets no quantity, so it is stored as 0.
    c.llena(F("MemVar_5", 1), QStringLiteral("B2"));
    c.llena(F("MemVar_11", 1), QStringLiteral("01"));
    // Nothing reaches the database before "Grabar".
    EXPECT_TRUE(LineasGuardadas(db(), numero.toLongLong()).isEmpty());
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    const qint64 n = numero.toLongLong();
    // LineasGuardadas lists the stored lines as "IDX:ITEM/BODEGA/CANTIDAD", in order.
    EXPECT_EQ(LineasGuardadas(db(), n), QStringList({"0:A1/01/2.5", "1:B2/01/0"}));
    EXPECT_EQ(ColumnaVale(db(), n, QStringLiteral("Destino")).toString(), "D1");
    EXPECT_EQ(ColumnaVale(db(), n, QStringLiteral("Observaciones")).toString(), "PARA LA OBRA");
    EXPECT_EQ(ColumnaVale(db(), n, QStringLiteral("Transaccion")).toString(), "VS");
    // Saving again changes nothing: the shown voucher is the stored one.
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(LineasGuardadas(db(), n), QStringList({"0:A1/01/2.5", "1:B2/01/0"}));
}

// "Grabar" refuses twice, and nothing is written either time. First it refuses a blank row sitting
// before a filled row. Once that row is deleted, it refuses a voucher with no destination and
// moves the focus to the destination box.
TEST_F(ValesTest, GrabarSinDestinoOConFilaEnBlancoNoEscribe) {
    const qint64 n = Vale();
    // Removes the D1 that Vale sets, so the destination check is reached once the blank row is
    // gone.
    ej(QStringLiteral("UPDATE MovimientoEncabezado SET Destino = NULL WHERE NumeroDoc = ?"), {n});
    Vales* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    // Only row 1 is filled, so row 0 above it is the blank row.
    c.llena(F("MemVar_5", 1), QStringLiteral("A1"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Aviso(v),
              QString::fromUtf8("Se encontro una linea en Blanco, por favor Borrar con CTRL + D, de lo "
                                "contrario los registros siguientes no se grabaran, Verifique"));
    // Ctrl+D on the blank row 0 deletes it, and A1 moves up to row 0.
    c.tecla(F("MemVar_5", 0), Qt::Key_D, Qt::ControlModifier);
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Aviso(v), "Se requiere que el Documento tenga un Destino, Verifique");
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_3")));
    EXPECT_TRUE(LineasGuardadas(db(), n).isEmpty());
}

// Stored lines 0, 1, 2 and 4 (a gap another step left) all show; the next
// save numbers them without the gap.
TEST_F(ValesTest, LineasConHuecoSeMuestranYSeRenumeran) {
    struct Caso {
        QList<int> idx;
    };
    // Covers no lines, one, two, and four with index 3 missing.
    for (const QList<int>& idx : QList<QList<int>>{{}, {0}, {0, 1}, {0, 1, 2, 4}}) {
        SCOPED_TRACE(idx.size());
        const qint64 n = Vale();
        // Each stored line's quantity is its index plus one, so a shown or saved row tells which
        // stored line it came from. For example, index 4 has quantity 5.
        for (int k : idx)
            ej(QStringLiteral(
                   "INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad) "
                   "VALUES (?, ?, 'A1', '01', ?)"),
               {n, k, k + 1});
        Vales* v = Abre();
        Conductor c(v);
        Muestra(c, n);
        QStringList esperadas, guardadas;
        // Shown rows keep the stored order. Saved rows are numbered 0 up in that order, so {0, 1,
        // 2, 4} is expected back as indexes 0 to 3, and the last one is "3:A1/01/5".
        for (int j = 0; j < idx.size(); ++j) {
            esperadas << QStringLiteral("A1/01/%1").arg(idx[j] + 1);
            guardadas << QStringLiteral("%1:A1/01/%2").arg(j).arg(idx[j] + 1);
        }
        EXPECT_EQ(Filas(c), esperadas);
        c.pulsa(QStringLiteral("Grabar"));
        EXPECT_EQ(LineasGuardadas(db(), n), guardadas);
        Ventanas::descargaTodas();
    }
}

// Deleting row 1 drops B2. Inserting at row 0 pushes A1 and C3 down. The B2 typed into the
// inserted row is saved first, with quantity 0 because none was typed.
TEST_F(ValesTest, InsertarYBorrarFilasLuegoGrabar) {
    const qint64 n = Vale({QStringLiteral("A1/01/1"), QStringLiteral("B2/01/2"), QStringLiteral("C3/01/3")});
    Vales* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    c.tecla(F("MemVar_5", 1), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Filas(c), QStringList({"A1/01/1", "C3/01/3"}));
    c.tecla(F("MemVar_5", 0), Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(c.texto(F("MemVar_5", 0)).isEmpty());
    c.llena(F("MemVar_5", 0), QStringLiteral("B2"));
    c.llena(F("MemVar_11", 0), QStringLiteral("01"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Aviso(v), "");
    EXPECT_EQ(LineasGuardadas(db(), n), QStringList({"0:B2/01/0", "1:A1/01/1", "2:C3/01/3"}));

    // A full grid takes no inserted row; a deleted row leaves row 100 empty.
    GrillaLineas* g = v->grilla();
    // Fills every row's item directly, with I0 in row 0 up to the last row, so the grid has no
    // free row.
    for (int i = 0; i <= Vales::kUltimaLinea; ++i)
        g->fijaTexto(Vales::kItem, i, QStringLiteral("I%1").arg(i));
    c.tecla(F("MemVar_5", 5), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(c.texto(F("MemVar_5", 5)), "I5");
    EXPECT_EQ(c.texto(F("MemVar_5", 100)), "I100");
    // Ctrl+D moves every later row up one place: I6 comes into row 5, I100 into row 99, and row
    // 100 is left empty.
    c.tecla(F("MemVar_5", 5), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(c.texto(F("MemVar_5", 5)), "I6");
    EXPECT_EQ(c.texto(F("MemVar_5", 99)), "I100");
    EXPECT_TRUE(c.texto(F("MemVar_5", 100)).isEmpty());
}

// A row with only an item, and neither a warehouse nor a quantity, still saves, with quantity 0.
TEST_F(ValesTest, CantidadVaciaSeGuardaComoCero) {
    const qint64 n = Vale();
    Vales* v = Abre(QStringLiteral("ana"), QStringLiteral("VS"));
    Conductor c(v);
    Muestra(c, n);
    c.llena(F("MemVar_5", 0), QStringLiteral("A1"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Cantidad FROM MovimientoDetalle WHERE NumeroDoc = ?"), {n})
                  .toDouble(),
              0.0);
    // A quantity that is no number is refused at saving, nothing written.
    c.escribe(F("MemVar_6", 0), QStringLiteral("1x"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Aviso(v), "Valor para ese campo no valido");
    // The stored line is still the one from the first save.
    EXPECT_EQ(LineasGuardadas(db(), n), QStringList({"0:A1//0"}));
}

// ------------------------------------------------------------ navigation

TEST_F(ValesTest, NavegacionSinVerTodosYConFiltroDeEstado) {
    const qint64 a = Vale({}, QStringLiteral("IN"));
    const qint64 b = Vale({}, QStringLiteral("EN"));
    const qint64 deLuis = Vale({}, QStringLiteral("IN"), QStringLiteral("luis"));
    const qint64 devolucion = Vale({}, QStringLiteral("IN"), QStringLiteral("ana"), QStringLiteral("DV"));
    const qint64 c3 = Vale({}, QStringLiteral("AC"));
    Vales* v = Abre();
    Conductor c(v);
    // c3 is state AC, so saving and deleting are disabled, while printing stays enabled.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(c3));  // the newest of her own vouchers
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    EXPECT_TRUE(c.habilitado(QStringLiteral("Imprimir")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    c.pulsa(QStringLiteral("Top"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(a));
    // Going back from the first voucher stays on it.
    c.pulsa(QStringLiteral("Previo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(a));
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(b));
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: AUTORIZADO");
    c.pulsa(QStringLiteral("Proximo"));
    // luis's voucher and the return lie between b and c3, but navigation skips both.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(c3));  // not luis's, not the return
    c.pulsa(QStringLiteral("Proximo"));
    // Going forward from the last voucher stays on it.
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(c3));
    // Another user's voucher is shown by its number.
    Muestra(c, deLuis);
    EXPECT_TRUE(c.texto(QStringLiteral("Propietario")).startsWith("USUARIO: luis"));
    // luis's voucher is still in state IN, so ana may save it once it is shown.
    EXPECT_TRUE(c.habilitado(QStringLiteral("Grabar")));
    Muestra(c, devolucion);
    EXPECT_EQ(c.texto(QStringLiteral("Label7")), "DEVOLUCION");
    // An unknown number: the no-document state and its hint.
    Muestra(c, c3 + 1000);
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(Aviso(v), "Para Crear un Nuevo Documento, Presione Boton NUEVO");
    // "SIN AUTORIZAR" jumps to a, the only IN voucher of ana's of this type, so Proximo stays
    // there. "AUTORIZADOS" jumps to b.
    c.fija(QStringLiteral("Combo5"), QStringLiteral("SIN AUTORIZAR"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(a));
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(a));
    c.fija(QStringLiteral("Combo5"), QStringLiteral("AUTORIZADOS"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(b));
}

// For admin, navigation covers both users' vouchers: the newest is luis's, and the one before it
// is ana's.
TEST_F(ValesTest, ConVerTodosNavegaLosDeTodos) {
    const qint64 a = Vale({}, QStringLiteral("IN"));
    const qint64 deLuis = Vale({}, QStringLiteral("IN"), QStringLiteral("luis"));
    Vales* v = Abre(QStringLiteral("admin"));
    Conductor c(v);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(deLuis));
    c.pulsa(QStringLiteral("Previo"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(a));
}

// With no voucher, "Grabar", "Borrar" and "Proximo" neither show a message nor create a header.
TEST_F(ValesTest, SinVouchersNiPermisoCompleto) {
    // No voucher yet: the new-document state, and "Grabar" writes nothing.
    Vales* v = Abre();
    Conductor c(v);
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_FALSE(c.visible(QStringLiteral("okFind")));
    c.pulsa(QStringLiteral("Grabar"));
    c.pulsa(QStringLiteral("Borrar"));
    c.pulsa(QStringLiteral("Proximo"));
    EXPECT_EQ(mensajes.cuenta(), 0);
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT COUNT(*) FROM MovimientoEncabezado WHERE Usuario = 'ana'")).toInt(),
        0);
    Ventanas::descargaTodas();

    // A profile without full rights on the window: no "Grabar", no "Borrar".
    ej(QStringLiteral("UPDATE Acceso SET Total = 0 WHERE Usuario = 'REQ' AND Programa = 'Frm039'"));
    const qint64 n = Vale();
    v = Abre();
    Conductor d(v);
    Muestra(d, n);
    EXPECT_FALSE(d.habilitado(QStringLiteral("Grabar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("Borrar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("Proximo")));
    Ventanas::descargaTodas();

    // No permission row at all: the whole toolbar.
    ej(QStringLiteral("DELETE FROM Acceso WHERE Usuario = 'REQ'"));
    v = Abre();
    Conductor e(v);
    Muestra(e, n);
    EXPECT_FALSE(e.habilitado(QStringLiteral("Proximo")));
    EXPECT_FALSE(e.habilitado(QStringLiteral("Salida")));
}

// Loading paints an issue's quantity red when it is above the available
// quantity; transfers and returns are never painted. Other states show
// their lines read-only.
TEST_F(ValesTest, CargaPintaLasSalidasSinSaldo) {
    // The same three lines are loaded as an issue and as a transfer: 5 and 20 of A1 (10
    // available), and C3, which has no stock row in 01.
    for (const char* tipo : {"VS", "TS"}) {
        SCOPED_TRACE(tipo);
        const qint64 n =
            Vale({QStringLiteral("A1/01/5"), QStringLiteral("A1/01/20"), QStringLiteral("C3/01/1")},
                 QStringLiteral("IN"), QStringLiteral("ana"), QString::fromLatin1(tipo));
        Vales* v = Abre(QStringLiteral("ana"), QString::fromLatin1(tipo));
        Conductor c(v);
        Muestra(c, n);
        const bool vs = QLatin1String(tipo) == QLatin1String("VS");
        // "255" in the style sheet marks the red paint. 5 is within the 10 available and is never
        // painted; 20 is painted only for an issue.
        EXPECT_FALSE(c.control(F("MemVar_6", 0))->styleSheet().contains(QStringLiteral("255")));
        EXPECT_EQ(c.control(F("MemVar_6", 1))->styleSheet().contains(QStringLiteral("255")), vs);
        EXPECT_EQ(c.texto(F("SubLabel5", 0)), "ITEM A1");
        EXPECT_EQ(c.texto(F("SubLabel11", 0)), "BODEGA 01");
        // An item not stocked in its warehouse shows without description and figures.
        EXPECT_TRUE(c.texto(F("SubLabel5", 2)).isEmpty());
        EXPECT_TRUE(c.texto(F("SubLabel7", 2)).isEmpty());
        Ventanas::descargaTodas();
    }
    // A released voucher loads with its item and quantity boxes read-only.
    const qint64 en = Vale({QStringLiteral("A1/01/5")}, QStringLiteral("EN"));
    Vales* v = Abre();
    Conductor c(v);
    Muestra(c, en);
    EXPECT_TRUE(c.control<QLineEdit>(F("MemVar_5", 0))->isReadOnly());
    EXPECT_TRUE(c.control<QLineEdit>(F("MemVar_6", 0))->isReadOnly());
}

TEST_F(ValesTest, TeclasDeLaGrilla) {
    const qint64 n = Vale();
    Vales* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    // Down from the item of row 9 scrolls by ten; Up from row 10 back.
    c.enfoca(F("MemVar_5", 9));
    c.tecla(F("MemVar_5", 9), Qt::Key_Down);
    EXPECT_EQ(c.foco(), c.control(F("MemVar_5", 10)));
    EXPECT_EQ(v->grilla()->oMove->value(), 10);
    c.tecla(F("MemVar_5", 10), Qt::Key_Up);
    EXPECT_EQ(c.foco(), c.control(F("MemVar_5", 9)));
    EXPECT_EQ(v->grilla()->oMove->value(), 0);
    // Enter: item, warehouse, quantity, then the next row's item.
    c.tecla(F("MemVar_5", 0), Qt::Key_Return);
    EXPECT_EQ(c.foco(), c.control(F("MemVar_11", 0)));
    c.tecla(F("MemVar_11", 0), Qt::Key_Return);
    EXPECT_EQ(c.foco(), c.control(F("MemVar_6", 0)));
    c.tecla(F("MemVar_6", 0), Qt::Key_Return);
    EXPECT_EQ(c.foco(), c.control(F("MemVar_5", 1)));
    // A row's item is locked while its quantity holds something.
    c.llena(F("MemVar_5", 0), QStringLiteral("A1"));
    c.llena(F("MemVar_11", 0), QStringLiteral("01"));
    c.llena(F("MemVar_6", 0), QStringLiteral("1"));
    // Once a quantity is in, the row's item box turns read-only when it gets the focus.
    c.enfoca(F("MemVar_5", 0));
    EXPECT_TRUE(c.control<QLineEdit>(F("MemVar_5", 0))->isReadOnly());
    // Ctrl+G in an item box saves, then the number box has the focus.
    c.tecla(F("MemVar_5", 0), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(LineasGuardadas(db(), n), QStringList({"0:A1/01/1"}));
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
    // Esc in an item box goes to the number box too.
    c.enfoca(F("MemVar_5", 1));
    c.tecla(F("MemVar_5", 1), Qt::Key_Escape);
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
}

TEST_F(ValesTest, FotoDelVale) {
    const qint64 n = Vale();
    Vales* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    // Queues an empty answer for the next file dialog. The test then expects exactly one dialog,
    // with this title, and no stored image.
    dialogos.responde(QString());  // the user cancels the picture file
    c.pulsa(QStringLiteral("Foto"));
    ASSERT_EQ(dialogos.mostrados.size(), 1);
    EXPECT_EQ(dialogos.mostrados[0].titulo, "Escoger Foto");
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Imagenes")).toInt(), 0);
}

// ------------------------------------------------------------ release and annulment

TEST_F(ValesTest, AutorizarSalidaConElDerecho) {
    const qint64 n = Vale();  // no lines: it is released all the same
    {
        // ana has the REQ profile and does not see the release button, so the block checks that
        // first and unloads her window.
        Vales* v = Abre(QStringLiteral("ana"));
        Conductor c(v);
        Muestra(c, n);
        EXPECT_FALSE(c.visible(QStringLiteral("SSCommand3")));
        Ventanas::descargaTodas();
    }
    Vales* v = Abre(QStringLiteral("admin"));
    Conductor c(v);
    Muestra(c, n);
    ASSERT_TRUE(c.visible(QStringLiteral("SSCommand3")));
    // Releasing records who released and when, switches the state to EN, hides the button again
    // and disables saving.
    c.pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Estado(n), "EN");
    EXPECT_EQ(ColumnaVale(db(), n, QStringLiteral("Autorizo")).toString(), "admin");
    EXPECT_TRUE(leeFecha(ColumnaVale(db(), n, QStringLiteral("FechaAutorizo"))).isValid());
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: AUTORIZADO");
    EXPECT_TRUE(c.texto(QStringLiteral("Autorizo")).startsWith("AUTORIZADO: admin"));
    EXPECT_FALSE(c.visible(QStringLiteral("SSCommand3")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
}

// Adds a separate maintenance database file whose path is stored in Parametros, with three OTs. OT
// 500 is open on MAQ1, OT 501 is closed on MAQ1, and OT 502 is open on MAQ2. OT 500 lists A1, B2
// and A1 again as materials.
class ValesMantenimientoTest : public ValesTest {
  protected:
    void SetUp() override {
        ValesTest::SetUp();
        if (HasFatalFailure()) return;
        archivo = QDir(carpeta()).filePath(QStringLiteral("Mantenimiento.db"));
        BaseMantenimiento::crea(archivo);
        // The flag and path point the program at the maintenance file created just above.
        ej(QStringLiteral("UPDATE Parametros SET EstaAsociadaKORVA = 1, RutaKORVA = ?"), {archivo});
        mant = std::make_unique<BaseMantenimiento>(archivo);
        auto& m = mant->db();
        m.ejecuta(QStringLiteral(
            "INSERT INTO OT (NumeroOT, Maquina, Descripcion) VALUES (500, 'MAQ1', 'CAMBIO ACEITE')"));
        m.ejecuta(
            QStringLiteral("INSERT INTO OT (NumeroOT, Maquina, Descripcion, FechaCierre) "
                           "VALUES (501, 'MAQ1', 'FRENOS', '2025-01-01 00:00:00')"));
        m.ejecuta(QStringLiteral(
            "INSERT INTO OT (NumeroOT, Maquina, Descripcion) VALUES (502, 'MAQ2', 'LLANTAS')"));
        // A1 is listed twice, so the annulment test can show that one voucher line removes only
        // one material row.
        for (const char* i : {"A1", "B2", "A1"})
            m.ejecuta(QStringLiteral(
                          "INSERT INTO MaterialesOT (NumeroOT, CodigoItem, Cantidad) VALUES (500, ?, 1)"),
                      {QString::fromLatin1(i)});
    }
    void TearDown() override {
        // The maintenance connection is released before the base teardown unloads the windows and
        // closes the main database.
        mant.reset();
        ValesTest::TearDown();
    }
    int materiales() { return mant->db().valor(QStringLiteral("SELECT COUNT(*) FROM MaterialesOT")).toInt(); }
    // "Borrar" answered Yes, the cancellation log closed without a reason.
    void Anula(Conductor& c) {
        bool registro = false;
        // The zero-delay timer is armed before the click, so it fires from the event loop that
        // runs while "Borrar" is in progress. It closes the cancellation log with "Salida", and
        // registro proves the log was opened.
        QTimer::singleShot(0, [&] {
            if (auto* w = Ventanas::cargada<Anulaciones>()) {
                registro = true;
                Conductor(w).pulsa(QStringLiteral("Salida"));
            }
        });
        c.pulsa(QStringLiteral("Borrar"));
        EXPECT_TRUE(registro);
    }
    QString archivo;
    std::unique_ptr<BaseMantenimiento> mant;
};

TEST_F(ValesMantenimientoTest, AnularUnValeDeOTQuitaSusItemsDeLaLista) {
    // A released voucher tied to machine M1 and OT 500, with an A1, a C3 and a B2 line.
    const qint64 n =
        Vale({QStringLiteral("A1/01/1"), QStringLiteral("C3/01/1"), QStringLiteral("B2/01/1")}, "EN");
    ej(QStringLiteral(
           "UPDATE MovimientoEncabezado SET Destino = 'M1', TipoDocumento = 'OT', DocumentoDos = '500' "
           "WHERE NumeroDoc = ?"),
       {n});
    Vales* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    ASSERT_TRUE(c.habilitado(QStringLiteral("Borrar")));
    Anula(c);
    EXPECT_EQ(Estado(n), "AN");
    // The confirmation question comes first. Then a single message says the voucher was deleted
    // and names C3, the item not found among OT 500's materials.
    EXPECT_EQ(mensajes.textos(),
              QStringList({QString::fromUtf8("Esta seguro de Borrar el Registro \r\nLas relaciones "
                                             "si las hay seran borradas"),
                           "Documento Borrado, no se localizo el Item C3 en OT 500"}));
    EXPECT_EQ(materiales(), 1);  // one row per line: the second A1 stays
    EXPECT_TRUE(c.visible(QStringLiteral("Label10")));
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: ANULADO");
    // An annulled voucher is not annulled again: no second removal.
    EXPECT_FALSE(c.habilitado(QStringLiteral("Borrar")));
    // The disabled button takes no click, so the material count stays at 1.
    EXPECT_FALSE(c.pulsa(QStringLiteral("Borrar")));
    EXPECT_EQ(materiales(), 1);
}

// Choosing the machine destination M1 sets the second-document type to OT. Each OT number typed
// then gets its check: an empty number gives a message box instead of a hint, and the description
// label shows for the closed OT and for the open one.
TEST_F(ValesMantenimientoTest, SegundoDocumentoDeUnaMaquina) {
    struct Caso {
        const char* que;
        const char* numero;
        const char* aviso;
        const char* mensaje;
        bool descripcion;
    };
    const Caso casos[] = {
        {"sin numero", "", "", "Se necesita una OT asociada a la salida de almacen", false},
        {"no existe", "999", "OT no localizada, Verifique", "", false},
        {"cerrada", "501", "Esta OT ya esta Cerrada, Verifique", "", true},
        {"de otra maquina", "502", "Esta OT no Corresponde a esta Maquina , Verifique", "", false},
        {"abierta de la maquina", "500", "", "", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        mensajes.limpia();
        const qint64 n = Vale();
        Vales* v = Abre();
        Conductor c(v);
        Muestra(c, n);
        c.llena(QStringLiteral("MemVar_3"), QStringLiteral("M1"));
        EXPECT_EQ(c.texto(QStringLiteral("Combo1")), "OT");
        c.llena(QStringLiteral("MemVar_4"), QString::fromLatin1(k.numero));
        EXPECT_EQ(Aviso(v), QString::fromLatin1(k.aviso));
        EXPECT_EQ(mensajes.ultimo(), QString::fromLatin1(k.mensaje));
        EXPECT_EQ(c.visible(QStringLiteral("Label9")), k.descripcion);
        Ventanas::descargaTodas();
    }
}

// L1 has two items and L2 none, so only L1 is offered. Picking it replaces the voucher's three
// shown rows with the list's two items and their quantities: row 2 ends up empty and the focus
// returns to row 0.
TEST_F(ValesMantenimientoTest, ListaMaestraALasLineas) {
    auto& m = mant->db();
    m.ejecuta(QStringLiteral("INSERT INTO Lista (CodigoLista, Descripcion) VALUES ('L1', 'MOTOR')"));
    m.ejecuta(QStringLiteral("INSERT INTO Lista (CodigoLista, Descripcion) VALUES ('L2', 'VACIA')"));
    m.ejecuta(QStringLiteral(
        "INSERT INTO Listadetalle (CodigoLista, CodigoItem, Cantidad) VALUES ('L1', 'A1', 2)"));
    m.ejecuta(QStringLiteral(
        "INSERT INTO Listadetalle (CodigoLista, CodigoItem, Cantidad) VALUES ('L1', 'B2', 3)"));
    const qint64 n = Vale({QStringLiteral("C3/01/1"), QStringLiteral("C3/02/1"), QStringLiteral("X9/01/1")});
    Vales* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    ASSERT_TRUE(c.visible(QStringLiteral("xLista2")));
    EXPECT_FALSE(c.visible(QStringLiteral("Combo2")));
    c.fija(QStringLiteral("xLista2"), true);
    ASSERT_TRUE(c.visible(QStringLiteral("Combo2")));
    auto* combo = c.control<QComboBox>(QStringLiteral("Combo2"));
    EXPECT_EQ(combo->count(), 1);  // only the lists that hold items
    EXPECT_EQ(combo->currentText(), "L1 MOTOR");
    emit combo->activated(0);  // the user picks "L1 MOTOR"
    EXPECT_EQ(c.texto(F("MemVar_5", 0)), "A1");
    EXPECT_EQ(c.texto(F("MemVar_5", 1)), "B2");
    EXPECT_EQ(LeeNumero(c.texto(F("MemVar_6", 1))).value_or(-1), 3.0);
    EXPECT_EQ(c.texto(F("SubLabel5", 1)), "ITEM B2");
    EXPECT_TRUE(c.texto(F("MemVar_5", 2)).isEmpty());
    EXPECT_TRUE(c.texto(F("MemVar_6", 2)).isEmpty());
    EXPECT_EQ(c.foco(), c.control(F("MemVar_5", 0)));
    // Unchecking and checking again does not add L1 a second time.
    c.fija(QStringLiteral("xLista2"), false);
    c.fija(QStringLiteral("xLista2"), true);
    EXPECT_EQ(combo->count(), 1);  // shown again, not added twice
}

// Choosing the cost-centre destination D1 clears a second document already chosen and moves the
// focus to its number box. An unknown destination hints and clears the description.
TEST_F(ValesMantenimientoTest, CentroDeCostoBorraElSegundoDocumento) {
    const qint64 n = Vale();
    Vales* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    c.fija(QStringLiteral("Combo1"), QStringLiteral("REF"));
    c.escribe(QStringLiteral("MemVar_4"), QStringLiteral("X-1"));
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("D1"));
    EXPECT_TRUE(c.texto(QStringLiteral("Combo1")).isEmpty());
    EXPECT_TRUE(c.texto(QStringLiteral("MemVar_4")).isEmpty());
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_4")));
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("NOHAY"));
    EXPECT_EQ(Aviso(v), "Se requiere valor existente, en tabla relacionada");
    EXPECT_TRUE(c.texto(QStringLiteral("SubLabel3")).isEmpty());
}

TEST_F(ValesTest, ContratoFueraDeFechasONoAutorizado) {
    const QDateTime hoy = QDateTime::currentDateTime();
    // Contract 71 ended 30 days ago. Contract 72 is current but has Estado 0. Contract 73 is
    // current with Estado 1. No contract 79 exists, and it is still expected to give no message.
    ej(QStringLiteral(
           "INSERT INTO ComprasPorDemanda (NumeroDoc, Observaciones, Fechainiciacion, Fechafinalizacion, "
           "Estado) VALUES (71, 'VENCIDO', ?, ?, 1)"),
       {hoy.addDays(-60), hoy.addDays(-30)});
    ej(QStringLiteral(
           "INSERT INTO ComprasPorDemanda (NumeroDoc, Observaciones, Fechainiciacion, Fechafinalizacion, "
           "Estado) VALUES (72, 'SIN FIRMA', ?, ?, 0)"),
       {hoy.addDays(-1), hoy.addDays(30)});
    ej(QStringLiteral(
           "INSERT INTO ComprasPorDemanda (NumeroDoc, Observaciones, Fechainiciacion, Fechafinalizacion, "
           "Estado) VALUES (73, 'VIGENTE', ?, ?, 1)"),
       {hoy.addDays(-1), hoy.addDays(30)});
    const struct {
        const char* numero;
        const char* mensaje;
    } casos[] = {{"71", "Este contrato se encuentra fuera de Fechas, Verifique"},
                 {"72", "Este contrato NO esta Autorizado, Verifique"},
                 {"73", ""},
                 {"79", ""}};
    const qint64 n = Vale();
    Vales* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    for (const auto& k : casos) {
        SCOPED_TRACE(k.numero);
        mensajes.limpia();
        // The type is chosen again before each number, so every case is checked as a "CD"
        // document.
        c.fija(QStringLiteral("Combo1"), QStringLiteral("CD"));
        c.llena(QStringLiteral("MemVar_4"), QString::fromLatin1(k.numero));
        EXPECT_EQ(mensajes.ultimo(), QString::fromLatin1(k.mensaje));
    }
}

// A date one day past FechaFinalProceso gets a hint for IN and EN vouchers, but none for AC.
TEST_F(ValesTest, FechaFueraDelPeriodoSoloEnIngresoOAutorizado) {
    const QDateTime fin = leeFecha(db().valor(QStringLiteral("SELECT FechaFinalProceso FROM Parametros")));
    for (const char* estado : {"IN", "EN", "AC"}) {
        SCOPED_TRACE(estado);
        const qint64 n = Vale({}, QString::fromLatin1(estado));
        Vales* v = Abre();
        Conductor c(v);
        Muestra(c, n);
        c.fija(QStringLiteral("MemVar_2"), fin.addDays(1));
        // The check runs when the focus leaves the date box.
        c.sale(QStringLiteral("MemVar_2"));
        EXPECT_EQ(Aviso(v), QLatin1String(estado) == QLatin1String("AC")
                                ? QString()
                                : QStringLiteral("La fecha esta fuera de rango, Verifique"));
        Ventanas::descargaTodas();
    }
}

// ------------------------------------------------------------ mends

// "Grabar", "Autorizar Salida" and "Borrar" first settle an edited number
// box: they never write into a voucher typed but not shown.
TEST_F(ValesTest, AccionesAsientanElNumeroEditado) {
    // b's number is typed without Return while a is shown with an unsaved note. Each action first
    // loads b, and then does nothing more: neither voucher changes, no note is stored and no
    // annulment is logged.
    const qint64 a = Vale({QStringLiteral("A1/01/1")});
    const qint64 b = Vale({QStringLiteral("B2/01/2")});
    // Asked whether to save the note typed into a before b is shown: not now.
    mensajes.respondeSiempre(kPreguntaCambios, QMessageBox::No);
    for (const char* accion : {"Grabar", "SSCommand3", "Borrar"}) {
        SCOPED_TRACE(accion);
        Vales* v = Abre(QStringLiteral("admin"));
        Conductor c(v);
        Muestra(c, a);
        c.llena(QStringLiteral("xObs"), QStringLiteral("SOLO PARA A"));
        // Typed only, without Return, so b is not yet shown when the action is clicked.
        c.escribe(QStringLiteral("MemVar_1"), QString::number(b));
        c.pulsa(QString::fromLatin1(accion));
        EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(b));
        EXPECT_EQ(Filas(c), QStringList({"B2/01/2"}));  // b is shown now, as stored
        EXPECT_EQ(Estado(a), "IN");
        EXPECT_EQ(Estado(b), "IN");
        EXPECT_TRUE(ColumnaVale(db(), b, QStringLiteral("Observaciones")).toString().isEmpty());
        EXPECT_TRUE(ColumnaVale(db(), a, QStringLiteral("Observaciones")).toString().isEmpty());
        EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Anulaciones")).toInt(), 0);
        Ventanas::descargaTodas();
    }
}

// A voucher another workstation changed since it was shown: every action is
// refused under "Error de Datos" and the voucher shows again as stored.
TEST_F(ValesTest, CambiadoPorOtraEstacionSeRechazaYSeMuestraDeNuevo) {
    // A second connection changes the voucher behind the window's back after it was shown. Each
    // action then finds the stored row changed: it keeps the other connection's values, writes
    // nothing of its own and reloads the voucher, dropping the typed note.
    auto otra = OtraConexion(db());
    ASSERT_TRUE(otra);
    for (const char* accion : {"Grabar", "SSCommand3", "Borrar"}) {
        SCOPED_TRACE(accion);
        mensajes.limpia();
        const qint64 n = Vale({QStringLiteral("A1/01/1")});
        Vales* v = Abre(QStringLiteral("admin"));
        Conductor c(v);
        Muestra(c, n);
        c.llena(QStringLiteral("xObs"), QStringLiteral("MIA"));
        otra->ejecuta(QStringLiteral("UPDATE MovimientoEncabezado SET Estado = 'EN', Autorizo = 'luis' "
                                     "WHERE NumeroDoc = ?"),
                      {n});
        c.pulsa(QString::fromLatin1(accion));
        ASSERT_FALSE(mensajes.mostrados.isEmpty());
        EXPECT_EQ(mensajes.mostrados.last().titulo, "Error de Datos");
        EXPECT_EQ(Estado(n), "EN");
        EXPECT_EQ(ColumnaVale(db(), n, QStringLiteral("Autorizo")).toString(), "luis");
        EXPECT_TRUE(ColumnaVale(db(), n, QStringLiteral("Observaciones")).toString().isEmpty());
        EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Anulaciones")).toInt(), 0);
        EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: AUTORIZADO");
        EXPECT_TRUE(c.texto(QStringLiteral("xObs")).isEmpty());
        Ventanas::descargaTodas();
    }
}

// "Nuevo" reuses only the login's newest voucher of this type that is still
// "IN" and has no stored lines.
TEST_F(ValesTest, NuevoReusaSoloElValeEnBlanco) {
    // Only ana's VS voucher in state IN with no lines counts as blank, so "Nuevo" points to it
    // instead of creating another.
    const qint64 blanco = Vale();
    Vales* v = Abre();
    Conductor c(v);
    c.pulsa(QStringLiteral("Top"));
    const int antes = db().valor(QStringLiteral("SELECT COUNT(*) FROM MovimientoEncabezado")).toInt();
    c.pulsa(QStringLiteral("oNuevo"));
    EXPECT_EQ(Aviso(v), "Utilice el vale que se encuentra en blanco pulse la tecla ENTER");
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(blanco));
    EXPECT_EQ(c.foco(), c.control(QStringLiteral("MemVar_1")));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM MovimientoEncabezado")).toInt(), antes);
    // Once it has a stored line, "Nuevo" creates another; a posted voucher is never offered.
    ej(QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad) "
                      "VALUES (?, 0, 'A1', '01', 1)"),
       {blanco});
    // The AC voucher adds one header of its own, so "Nuevo" is expected to have raised the count
    // by two: that voucher plus the new one.
    Vale({}, QStringLiteral("AC"));
    c.pulsa(QStringLiteral("oNuevo"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM MovimientoEncabezado")).toInt(), antes + 2);
    EXPECT_GT(c.texto(QStringLiteral("MemVar_1")).toLongLong(), blanco);
}

// "Nuevo" shows the new voucher at once: nothing of the voucher shown before
// (destination, note, lines) stays on screen, and "Grabar" right after it
// writes none of it into the new one.
TEST_F(ValesTest, NuevoMuestraUnValeLimpio) {
    // a has a destination, a note and two lines. After "Nuevo", none of them may show, and an
    // immediate save may write none of them into the new voucher or change a.
    const qint64 a = Vale({QStringLiteral("A1/01/1"), QStringLiteral("B2/01/2")});
    ej(QStringLiteral("UPDATE MovimientoEncabezado SET Observaciones = 'PARA LA OBRA' WHERE NumeroDoc = ?"),
       {a});
    Vales* v = Abre();
    Conductor c(v);
    Muestra(c, a);
    ASSERT_EQ(c.texto(QStringLiteral("MemVar_3")), "D1");
    ASSERT_EQ(c.texto(F("MemVar_5", 1)), "B2");
    c.pulsa(QStringLiteral("oNuevo"));
    const qint64 nuevo = c.texto(QStringLiteral("MemVar_1")).toLongLong();
    ASSERT_GT(nuevo, a);
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), QString());
    EXPECT_EQ(c.texto(QStringLiteral("SubLabel3")), QString());
    EXPECT_EQ(c.texto(QStringLiteral("xObs")), QString());
    EXPECT_EQ(Filas(c), QStringList());
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: INGRESADO");
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_TRUE(LineasGuardadas(db(), nuevo).isEmpty());
    EXPECT_TRUE(ColumnaVale(db(), nuevo, QStringLiteral("Destino")).toString().isEmpty());
    EXPECT_TRUE(ColumnaVale(db(), nuevo, QStringLiteral("Observaciones")).toString().isEmpty());
    EXPECT_EQ(LineasGuardadas(db(), a), QStringList({"0:A1/01/1", "1:B2/01/2"}));
    // Enter in the number shows the same empty voucher.
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), QString());
    EXPECT_EQ(Filas(c), QStringList());
}

// A look-up that cannot run is no "not found": the destination typed stays
// in its box and the failure is said.
TEST_F(ValesTest, UnaConsultaFallidaDejaLoEscritoYLoDice) {
    // Dropping the view makes every destination lookup fail. PostgreSQL needs CASCADE here; the
    // other engine drops the view as it is.
    const qint64 a = Vale();
    Vales* v = Abre();
    Conductor c(v);
    Muestra(c, a);
    // The destination lookup's view gone: every read of it fails.
    ej(db().esPostgres() ? QStringLiteral("DROP VIEW Destinos CASCADE")
                         : QStringLiteral("DROP VIEW Destinos"));
    mensajes.limpia();
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("D2"));
    // Exactly one error box titled kErrorDatos is shown, and the typed D2 stays in its box.
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_FALSE(mensajes.ultimo().isEmpty());
    EXPECT_EQ(mensajes.mostrados.value(0).titulo, textos::kErrorDatos);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_3")), "D2");
    EXPECT_TRUE(Aviso(v).isEmpty());  // no "not found" hint
    // D2 remains as an unsaved change, so the question asked when TearDown unloads the window is
    // answered No.
    mensajes.respondeSiempre(kPreguntaCambios, QMessageBox::No);
}

// Chosen again from the menu with another type while open, the window takes
// that type everywhere.
TEST_F(ValesTest, OtroTipoDesdeElMenuConLaVentanaAbierta) {
    // Opened as DV, the window shows the newest return and hides SSCommand1. The DV window is then
    // reopened as TS.
    const qint64 dv = Vale({}, QStringLiteral("IN"), QStringLiteral("ana"), QStringLiteral("DV"));
    const qint64 ts =
        Vale({QStringLiteral("A1/01/1")}, QStringLiteral("IN"), QStringLiteral("ana"), QStringLiteral("TS"));
    Vales* v = Abre(QStringLiteral("ana"), QStringLiteral("DV"));
    Conductor c(v);
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(dv));
    EXPECT_FALSE(c.visible(QStringLiteral("SSCommand1")));
    // Opening again with TS returns the same window and switches its title, buttons, shown
    // voucher, navigation and new vouchers to TS.
    EXPECT_EQ(Abre(QStringLiteral("ana"), QStringLiteral("TS")), v);
    EXPECT_EQ(c.texto(QStringLiteral("Label7")), "TRASLADOS");
    EXPECT_TRUE(c.visible(QStringLiteral("SSCommand1")));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(ts));
    c.pulsa(QStringLiteral("Top"));
    EXPECT_EQ(c.texto(QStringLiteral("MemVar_1")), QString::number(ts));
    c.pulsa(QStringLiteral("oNuevo"));
    const qint64 nuevo = c.texto(QStringLiteral("MemVar_1")).toLongLong();
    EXPECT_EQ(ColumnaVale(db(), nuevo, QStringLiteral("Transaccion")).toString(), "TS");
}

// The main window opens the voucher window by its name in the window table,
// after setting the type.
TEST_F(ValesTest, LaTablaDeVentanasAbreLosValesConSuTipo) {
    // The window is found by its name "Vales" and takes whatever TransaccionVale holds when it is
    // asked for. A second request returns the same instance with the new type.
    EntraComo(QStringLiteral("ana"));
    ASSERT_TRUE(ExisteVentana(QStringLiteral("Vales")));
    TransaccionVale = QStringLiteral("DV");
    auto* v = qobject_cast<Vales*>(VentanaPorNombre(QStringLiteral("Vales")));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->objectName(), "Vales");
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Movimientos Almacén"));
    EXPECT_EQ(v->Transaccion(), "DV");
    Conductor c(v);
    TransaccionVale = QStringLiteral("TS");
    EXPECT_EQ(VentanaPorNombre(QStringLiteral("Vales")), v);
    EXPECT_EQ(v->Transaccion(), "TS");
    EXPECT_EQ(c.texto(QStringLiteral("Label7")), "TRASLADOS");
}

// A1 has B2 as an equivalence. The menu for row 0 offers B2 with warehouse 01, and picking that
// entry puts B2 and 01 into the row, fills its description and moves the focus to the quantity.
TEST_F(ValesTest, EquivalenciasDesdeElMenu) {
    ej(QStringLiteral(
        "INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Reemplaza) VALUES ('A1', 0, 'B2', 0)"));
    const qint64 n = Vale();
    Vales* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    c.llena(F("MemVar_5", 0), QStringLiteral("A1"));
    v->MuestraMenuEquivalencias(0);
    QAction* entrada = v->ePop->findChild<QAction*>(QStringLiteral("eq(2)"));
    ASSERT_NE(entrada, nullptr);
    EXPECT_TRUE(entrada->text().startsWith(QStringLiteral("B2          ") + QStringLiteral("   01")));
    // The popup is closed before the entry is triggered, so trigger() runs the entry's action
    // without the menu's own event loop.
    v->ePop->close();
    entrada->trigger();
    EXPECT_EQ(c.texto(F("MemVar_5", 0)), "B2");
    EXPECT_EQ(c.texto(F("MemVar_11", 0)), "01");
    EXPECT_EQ(c.texto(F("SubLabel5", 0)), "ITEM B2");
    EXPECT_EQ(c.foco(), c.control(F("MemVar_6", 0)));
}

}  // namespace
