// The adjustment window as a storekeeper and an authoriser use it: entering
// lines with their checks, authorising, posting at weighted average cost and
// annulling, and what it refuses.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>

#include "adjustments/Ajustes.h"
#include "app/Menu.h"
#include "compartidas/Anulaciones.h"
#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Ventanas.h"
#include "patterns/GrillaLineas.h"
#include "platform/Clave.h"
#include "support/BaseDatosPrueba.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

QString F(const char* nombre, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i); }

class AjustesTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        EscribeSetup(QStringLiteral("[TIPOSAJUSTES]\nCORRECCION\nDEVOLUCION\n"));
        ej(QStringLiteral(
            "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('ALM', 'Almacen')"));
        int k = 0;
        // Grants profile ALM three access rows with IdxId 0, 1 and 2 from the counter. Every row
        // has Acceso and Total set to 1, so the window, authorising and the rest of the tests run
        // under one profile.
        for (const char* p : {"Frm047", "AutorizaAjustes", "PuedeVerJD"})
            ej(QStringLiteral(
                   "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('ALM', ?, ?, 1, 1)"),
               {k++, QString::fromLatin1(p)});
        // The stored password is the hash of "ana1". OpenedFromTheMenu types that same clave at
        // the menu's login.
        ej(QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion, Password, Perfil) VALUES ('ana', "
                          "'ANA', ?, 'ALM')"),
           {hashClave(QStringLiteral("ana1"))});
        for (const char* b : {"01", "02"})
            ej(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES (?, ?)"),
               {QString::fromLatin1(b), QStringLiteral("BODEGA ") + QString::fromLatin1(b)});
        // Ana is tied to warehouse 01 only. That is why the "bodega ajena" case, which uses 02, is
        // refused as a warehouse she may not use.
        ej(QStringLiteral("INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES ('ana', 0, '01')"));
        // Only X9 gets Categoria 1. The "item desactivado" case expects that item to be refused as
        // deactivated, while A1, B2 and C3 pass.
        for (const char* i : {"A1", "B2", "C3", "X9"})
            ej(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion, Categoria) VALUES (?, ?, ?)"),
               {QString::fromLatin1(i), QStringLiteral("ITEM ") + QString::fromLatin1(i),
                QString::fromLatin1(i) == QLatin1String("X9") ? 1 : 0});
        // C3 has its stock row in 02 and not in 01. Lines for C3 in 01 therefore hit the "no row
        // in the warehouse" check and are left out of the print.
        for (const char* e : {"A1/01", "B2/01", "X9/01", "C3/02"}) {
            const QStringList p = QString::fromLatin1(e).split(QLatin1Char('/'));
            ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES (?, ?)"), {p[0], p[1]});
        }
        // Posted before: 10 of A1 at 5 and 2 of B2 at 1234.5 in 01.
        ej(QStringLiteral("INSERT INTO Ajustes (Estado, Fecha, Usuario) VALUES ('AC', ?, 'admin')"),
           {QDateTime::currentDateTime().addDays(-2)});
        // The highest number is taken as the header just inserted. Its lines are attached to it,
        // so the posted stock of A1 is 10 at cost 5 and B2 is 2 at 1234.5.
        const qint64 previo = db().valor(QStringLiteral("SELECT MAX(Numero) FROM Ajustes")).toLongLong();
        ej(QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, "
                          "ValorSegundaMoneda) VALUES (?, 0, 'D', 'A1', '01', 10, 5), "
                          "(?, 1, 'D', 'B2', '01', 2, 1234.5)"),
           {previo, previo});
        // The store is built only after every row exists. Ajuste uses it to create headers.
        store = std::make_unique<AjustesStore>(db());
    }
    void TearDown() override {
        // Windows are unloaded first, while the store and the database still exist. Then the store
        // goes, and last the base fixture.
        Ventanas::descargaTodas();
        store.reset();
        PruebaBD::TearDown();
    }
    void ej(const QString& sql, const QVariantList& v = {}) { db().ejecuta(sql, v); }

    Ajustes* Abre() {
        // Logs ana in before the window is created, so the window opens under her profile and
        // warehouses.
        EntraComo(QStringLiteral("ana"));
        return Ventanas::instancia<Ajustes>();
    }
    // An adjustment with lines "T/ITEM/BODEGA/CANTIDAD/VALOR", in `estado`.
    qint64 Ajuste(const QStringList& lineas, const QString& estado = QStringLiteral("IN")) {
        // The header comes from the store, but the lines are written straight into AjustesDetalle.
        // Valor is set and ValorSegundaMoneda is not, so Guardadas shows cost 0 until a posting.
        // The state is set last, after the lines.
        const qint64 n =
            store->Crea(QStringLiteral("ana"), QStringLiteral("CORRECCION"), QDateTime::currentDateTime());
        for (int i = 0; i < lineas.size(); ++i) {
            // Each entry is split on '/' into type, item, warehouse, quantity and value. For
            // example, "D/A1/01/1/5" becomes a debit of 1 of A1 in 01 valued 5.
            const QStringList p = lineas[i].split(QLatin1Char('/'));
            ej(QStringLiteral(
                   "INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, "
                   "Valor) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {n, i, p[0], p[1], p[2], p[3].toDouble(), p[4].toDouble()});
        }
        ej(QStringLiteral("UPDATE Ajustes SET Estado = ? WHERE Numero = ?"), {estado, n});
        return n;
    }
    void Muestra(Conductor& c, qint64 n) {
        // The number is typed and confirmed with Return, which loads that adjustment into the
        // window.
        c.escribe(QStringLiteral("MemVar_1"), QString::number(n));
        c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    }
    void Linea(Conductor& c, int i, const QString& tipo, const QString& item, const QString& bodega,
               const QString& cantidad, const QString& valor = {}) {
        // Fills grid row i with type, then item, then warehouse, then quantity. The quantity check
        // needs the item and warehouse already set. The value is only filled when one is given, so
        // the window's proposed value stays in place otherwise.
        c.llena(F("MemVar_4", i), tipo);
        c.llena(F("MemVar_5", i), item);
        c.llena(F("MemVar_8", i), bodega);
        c.llena(F("MemVar_6", i), cantidad);
        if (!valor.isEmpty()) c.llena(F("MemVar_7", i), valor);
    }
    QString Aviso(QWidget* w) {
        MsgC* m = AvisoDe(w);
        // Answers an empty string when no hint is visible. The cases compare against "" for "no
        // hint".
        return m && m->isVisible() ? m->MsgText->text() : QString();
    }
    void CierraAviso(QWidget* w) {
        // Fires the hint's timer handler directly, so the hint is dismissed at once rather than
        // after its delay.
        if (MsgC* m = AvisoDe(w)) m->Timer1_Timer();
    }
    QString Estado(qint64 n) {
        return db().valor(QStringLiteral("SELECT Estado FROM Ajustes WHERE Numero = ?"), {n}).toString();
    }
    QVariant Columna(qint64 n, const char* columna) {
        return db().valor(
            QStringLiteral("SELECT %1 FROM Ajustes WHERE Numero = ?").arg(QLatin1String(columna)), {n});
    }
    // Stored lines "IdxId:T/ITEM/BODEGA/CANTIDAD/VALOR/COSTO".
    QStringList Guardadas(qint64 n) {
        // Each stored line becomes "IdxId:T/ITEM/BODEGA/CANTIDAD/VALOR/COSTO", ordered by IdxId,
        // so tests can compare a whole adjustment as one list.
        QStringList r;
        Consulta rs = db().consulta(
            QStringLiteral("SELECT * FROM AjustesDetalle WHERE Numero = ? ORDER BY IdxId"), {n});
        while (rs.next())
            r << QStringLiteral("%1:%2/%3/%4/%5/%6/%7")
                     .arg(rs.entero(QStringLiteral("IdxId")))
                     .arg(rs.texto(QStringLiteral("Tipo")), rs.texto(QStringLiteral("Referencia")),
                          rs.texto(QStringLiteral("Bodega")))
                     .arg(rs.numero(QStringLiteral("Cantidad")))
                     .arg(rs.numero(QStringLiteral("Valor")))
                     .arg(rs.numero(QStringLiteral("ValorSegundaMoneda")));
        return r;
    }
    // "Borrar" answered Yes; the cancellation log, preset with the code and
    // the number, gets a reason and is saved. Answers the code it showed.
    QString Anula(Conductor& c, const QString& motivo) {
        QString codigo;
        // Queued with a zero timer before the click, so it runs from the event loop once "Borrar"
        // has led to the cancellation log. codigo is captured by reference and stays empty if no
        // Anulaciones window is loaded by then.
        QTimer::singleShot(0, [&] {
            if (auto* w = Ventanas::cargada<Anulaciones>()) {
                Conductor log(w);
                codigo = log.texto(QStringLiteral("MemVar_1"));
                log.escribe(QStringLiteral("MemVar_4"), motivo);
                log.pulsa(QStringLiteral("Grabar"));
                log.pulsa(QStringLiteral("Salida"));
            }
        });
        // The confirmation is left to mensajes' default answer. BorrarAnsweredNoKeepsTheAdjustment
        // sets No explicitly to get the opposite path.
        c.pulsa(QStringLiteral("Borrar"));
        return codigo;
    }

    std::unique_ptr<AjustesStore> store;
};

// Entered from "Nuevo", authorised with the window's button and posted: the
// panels follow, the lines get the Part's costs, the stock counts them.
TEST_F(AjustesTest, EnteredAuthorisedAndPosted) {
    Ajustes* v = Abre();
    Conductor c(v);
    // The state filter starts on "TODAS".
    EXPECT_EQ(c.texto(QStringLiteral("Combo2")), "TODAS");
    c.pulsa(QStringLiteral("oNuevo"));
    const qint64 n = c.texto(QStringLiteral("MemVar_1")).toLongLong();
    ASSERT_GT(n, 0);
    EXPECT_FALSE(c.habilitado(QStringLiteral("oNuevo")));
    // Return on the number loads the new adjustment in state IN, with CORRECCION as its type.
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: Ingresada");
    EXPECT_EQ(c.texto(QStringLiteral("Combo1")), "CORRECCION");
    c.llena(QStringLiteral("MemVar_3"), QStringLiteral("CONTEO DE MARZO"));
    // A lowercase type and item are entered here. The next checks show that both are stored
    // uppercase and that the item and warehouse names are looked up.
    Linea(c, 0, QStringLiteral("d"), QStringLiteral("a1"), QStringLiteral("01"), QStringLiteral("10"),
          QStringLiteral("8"));
    EXPECT_EQ(c.texto(F("MemVar_4", 0)), "D");
    EXPECT_EQ(c.texto(F("MemVar_5", 0)), "A1");
    EXPECT_EQ(c.texto(F("SubLabel5", 0)), "ITEM A1");
    EXPECT_EQ(c.texto(F("SubLabel8", 0)), "BODEGA 01");
    // Shows the 10 of A1 in 01 that SetUp posted.
    EXPECT_EQ(LeeNumero(c.texto(F("SubLabel6", 0))).value_or(-1), 10.0);
    Linea(c, 1, QStringLiteral("C"), QStringLiteral("A1"), QStringLiteral("01"), QStringLiteral("4"),
          QStringLiteral("8"));
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Both lines are kept in grid order with the typed value 8. Their cost stays 0 until posting.
    EXPECT_EQ(Guardadas(n), QStringList({"0:D/A1/01/10/8/0", "1:C/A1/01/4/8/0"}));
    EXPECT_EQ(Columna(n, "Observacion").toString(), "CONTEO DE MARZO");
    EXPECT_EQ(Columna(n, "Usuario").toString(), "ana");
    EXPECT_TRUE(c.habilitado(QStringLiteral("oNuevo")));

    ASSERT_TRUE(c.visible(QStringLiteral("SSCommand3")));
    // Posting is disabled while the adjustment is only IN. It becomes possible after authorising.
    EXPECT_FALSE(c.habilitado(QStringLiteral("SSCommand1")));
    c.pulsa(QStringLiteral("SSCommand3"));
    EXPECT_EQ(Estado(n), "AU");
    EXPECT_EQ(Columna(n, "UsuarioAutoriza").toString(), "ana");
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: Autorizado");
    EXPECT_EQ(c.texto(QStringLiteral("Autorizo")), "AUTORIZO: ");  // the tree's pair only
    EXPECT_FALSE(c.visible(QStringLiteral("SSCommand3")));
    // Once the adjustment is AU, the lines can no longer be saved.
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));

    ASSERT_TRUE(c.pulsa(QStringLiteral("SSCommand1")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Estado(n), "AC");
    // The debit's cost 6.5 is the weighted average of the 10 at 5 already in stock and the 10
    // entered at 8: (10×5 + 10×8) / 20.
    EXPECT_EQ(Guardadas(n), QStringList({"0:D/A1/01/10/8/6.5", "1:C/A1/01/4/8/3"}));
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: Actualizada");  // the stored state at once
    EXPECT_FALSE(c.habilitado(QStringLiteral("SSCommand1")));
    EXPECT_FALSE(c.habilitado(QStringLiteral("Grabar")));
    Muestra(c, n);
    EXPECT_EQ(c.texto(QStringLiteral("Estado")), "ESTADO: Actualizada");
    // After reloading, the available stock reads 16, which is 10 posted before, plus the 10
    // debited, minus the 4 credited.
    EXPECT_EQ(LeeNumero(c.texto(F("SubLabel6", 0))).value_or(-1), 16.0);
}

TEST_F(AjustesTest, BorrarLogsAndShowsAnulado) {
    // Annulling is checked for both an entered and a posted adjustment. Each round unloads the
    // windows at its end.
    for (const char* estado : {"IN", "AC"}) {
        SCOPED_TRACE(estado);
        const qint64 n = Ajuste({QStringLiteral("D/A1/01/1/5")}, QString::fromLatin1(estado));
        Ajustes* v = Abre();
        Conductor c(v);
        Muestra(c, n);
        EXPECT_FALSE(c.visible(QStringLiteral("Label9")));
        mensajes.limpia();
        // The cancellation log came up preset with transaction code "AJ".
        EXPECT_EQ(Anula(c, QStringLiteral("SOBRANTE")), "AJ");
        // The question speaks of annulling, not of deleting.
        ASSERT_GE(mensajes.cuenta(), 1);
        EXPECT_EQ(mensajes.mostrados[0].texto,
                  "Esta seguro de Anular el Registro \r\nLas relaciones si las hay seran borradas");
        EXPECT_EQ(mensajes.mostrados[0].titulo, "Borrado de Registro");
        EXPECT_EQ(mensajes.mostrados[0].botones, QMessageBox::Yes | QMessageBox::No);
        // The header is kept and marked AN. Its reason "SOBRANTE" is stored in Anulaciones under
        // AJ and the number.
        EXPECT_EQ(Estado(n), "AN");
        EXPECT_EQ(
            db().valor(QStringLiteral("SELECT Observacion FROM Anulaciones WHERE Transaccion = 'AJ' AND "
                                      "NumeroDoc = ?"),
                       {n})
                .toString(),
            "SOBRANTE");
        EXPECT_TRUE(c.visible(QStringLiteral("Label9")));
        EXPECT_EQ(c.texto(QStringLiteral("Label9")), "ANULADO");
        Ventanas::descargaTodas();
    }
}

TEST_F(AjustesTest, BorrarAnsweredNoKeepsTheAdjustment) {
    const qint64 n = Ajuste({QStringLiteral("D/A1/01/1/5")}, QStringLiteral("IN"));
    Ajustes* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    mensajes.limpia();
    // This time the confirmation is answered No. Only the question is shown, and nothing is
    // written.
    mensajes.responde(QMessageBox::No);
    c.pulsa(QStringLiteral("Borrar"));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_TRUE(mensajes.mostrados[0].texto.startsWith("Esta seguro de Anular el Registro "));
    EXPECT_EQ(Estado(n), "IN");
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Anulaciones")).toInt(), 0);
    EXPECT_FALSE(c.visible(QStringLiteral("Label9")));
}

TEST_F(AjustesTest, LineChecksAndTheirHints) {
    // One row per check. Fields left "" are not filled. Each case gets past the earlier checks so
    // that only its own field is judged.
    struct Caso {
        const char* que;
        const char* tipo;
        const char* item;
        const char* bodega;
        const char* cantidad;
        const char* aviso;    // hint beside a field, "" none
        const char* mensaje;  // message box, "" none
    };
    // The quantity cases rest on the 10 of A1 in 01 from SetUp. A credit of 11 exceeds it, a
    // credit of exactly 10 passes, and a debit has no upper limit.
    const Caso casos[] = {
        {"tipo desconocido", "X", "", "", "", "",
         "Los Tipos permitidos solo son C para Credito y D para Debitos"},
        {"item desconocido", "D", "ZZ", "", "", "Se requiere valor existente, en tabla relacionada", ""},
        {"item desactivado", "D", "X9", "", "", "Este Item se encuentra Desactivado, Vefirique con Almacen",
         ""},
        {"bodega desconocida", "D", "A1", "77", "", "La Bodega No Existe, Por Favor Verifique", ""},
        {"bodega ajena", "D", "A1", "02", "", "Usuario no autorizado para la Bodega, Por Favor Verifique",
         ""},
        {"item sin fila en la bodega", "D", "C3", "01", "",
         "El Item en la Bodega especificada no existe, Verifique", ""},
        {"salida sobre lo disponible", "C", "A1", "01", "11",
         "La Cantidad Solicitada Sobrepara las Existencias, Verifique", ""},
        {"salida igual a lo disponible", "C", "A1", "01", "10", "", ""},
        {"entrada sin tope", "D", "A1", "01", "500", "", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        mensajes.limpia();
        // Every case starts from a fresh, empty adjustment in IN, so a row left over from an
        // earlier case cannot interfere.
        const qint64 n = Ajuste({});
        Ajustes* v = Abre();
        Conductor c(v);
        Muestra(c, n);
        c.llena(F("MemVar_4", 0), QString::fromLatin1(k.tipo));
        if (*k.item) c.llena(F("MemVar_5", 0), QString::fromLatin1(k.item));
        if (*k.bodega) {
            // The hint left by the item step is closed first. Otherwise a visible hint could be
            // read as the warehouse step's result.
            CierraAviso(v);
            c.llena(F("MemVar_8", 0), QString::fromLatin1(k.bodega));
        }
        if (*k.cantidad) c.llena(F("MemVar_6", 0), QString::fromLatin1(k.cantidad));
        // The last visible hint and the last message box are both compared. "" in a case means
        // that nothing of that kind must appear.
        EXPECT_EQ(Aviso(v), QString::fromLatin1(k.aviso));
        EXPECT_EQ(mensajes.ultimo(), QString::fromLatin1(k.mensaje));
        Ventanas::descargaTodas();
    }
}

// The value proposed from the current cost carries thousands separators; it
// is stored and posted as the amount it shows.
TEST_F(AjustesTest, ProposedValueIsStoredAndPostedAsItsAmount) {
    const qint64 n = Ajuste({});
    Ajustes* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    // No value is given, so the window proposes one from B2's current cost.
    Linea(c, 0, QStringLiteral("D"), QStringLiteral("B2"), QStringLiteral("01"), QStringLiteral("2"));
    // The proposal is B2's cost of 1234.5, shown with '.' as the thousands separator and ',' as
    // the decimal sign.
    EXPECT_EQ(c.texto(F("MemVar_7", 0)), "1.234,50");
    c.pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Guardadas(n), QStringList({"0:D/B2/01/2/1234.5/0"}));
    c.pulsa(QStringLiteral("SSCommand3"));
    c.pulsa(QStringLiteral("SSCommand1"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // The posted cost stays 1234.5: (2×1234.5 + 2×1234.5) / 4, the stock of 2 and the entry of 2
    // at the same amount.
    EXPECT_EQ(Guardadas(n), QStringList({"0:D/B2/01/2/1234.5/1234.5"}));
}

// What a save refuses: a type other than C or D, a line whose item has no row
// in its warehouse, a quantity that is no number. Nothing is stored.
TEST_F(AjustesTest, SaveRefusals) {
    struct Caso {
        const char* que;
        const char* tipo;
        const char* item;
        const char* bodega;
        const char* cantidad;
        const char* texto;  // the hint or message
    };
    // An empty warehouse gives the same text as an item with no row in the warehouse.
    const Caso casos[] = {
        {"tipo", "X", "A1", "01", "1", "Los Tipos permitidos solo son C para Credito y D para Debitos"},
        {"item sin fila en la bodega", "D", "C3", "01", "1",
         "El Item en la Bodega especificada no existe, Verifique"},
        {"bodega vacia", "D", "A1", "", "1", "El Item en la Bodega especificada no existe, Verifique"},
        {"cantidad", "D", "A1", "01", "abc", "Valor para ese campo no valido"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        mensajes.limpia();
        const qint64 n = Ajuste({});
        Ajustes* v = Abre();
        Conductor c(v);
        Muestra(c, n);
        Linea(c, 0, QString::fromLatin1(k.tipo), QString::fromLatin1(k.item), QString::fromLatin1(k.bodega),
              QString::fromLatin1(k.cantidad));
        // Both the hint from entering the line and any earlier messages are cleared, so only what
        // the save itself reports is judged.
        CierraAviso(v);
        mensajes.limpia();
        c.pulsa(QStringLiteral("Grabar"));
        // A refusal may come either as a hint beside the field or as a message box. Either one
        // with the expected text passes, and the failure output prints both.
        EXPECT_TRUE(Aviso(v) == QString::fromLatin1(k.texto) ||
                    mensajes.ultimo() == QString::fromLatin1(k.texto))
            << Aviso(v).toStdString() << " / " << mensajes.ultimo().toStdString();
        // After every refusal the adjustment still has no stored lines.
        EXPECT_TRUE(Guardadas(n).isEmpty());
        Ventanas::descargaTodas();
    }
}

// Posting refuses a grid that differs from the stored lines; nothing moves.
TEST_F(AjustesTest, PostingRefusesUnsavedChanges) {
    const qint64 n = Ajuste({QStringLiteral("D/A1/01/10/8")}, QStringLiteral("AU"));
    Ajustes* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    ASSERT_TRUE(c.habilitado(QStringLiteral("SSCommand1")));
    // Read-only grid of an AU adjustment: the row is changed as code would.
    v->grilla()->fija(Ajustes::kCantidad, 0, 99);
    c.pulsa(QStringLiteral("SSCommand1"));
    EXPECT_EQ(mensajes.ultimo(), "Existen cambios sin Grabar, Verifique");
    // The refused posting leaves the state at AU and the line's cost at 0.
    EXPECT_EQ(Estado(n), "AU");
    EXPECT_EQ(Guardadas(n), QStringList({"0:D/A1/01/10/8/0"}));
}

// Another workstation moved the adjustment: authorising, posting and
// annulling are refused under "Error de Datos" and nothing is written.
TEST_F(AjustesTest, StateChangedElsewhereIsRefused) {
    struct Caso {
        const char* accion;
        const char* mostrado;
        const char* otro;
    };
    // Each case gives the button pressed, the state loaded into the window and the state written
    // afterwards as if from another workstation.
    const Caso casos[] = {{"SSCommand3", "IN", "AN"}, {"SSCommand1", "AU", "AN"}, {"Borrar", "AU", "AC"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.accion);
        mensajes.limpia();
        const qint64 n = Ajuste({QStringLiteral("D/A1/01/1/5")}, QString::fromLatin1(k.mostrado));
        Ajustes* v = Abre();
        Conductor c(v);
        Muestra(c, n);
        // The state is changed only after the adjustment is loaded, so the window still holds the
        // state it showed when the button is pressed.
        ej(QStringLiteral("UPDATE Ajustes SET Estado = ? WHERE Numero = ?"),
           {QString::fromLatin1(k.otro), n});
        c.pulsa(QString::fromLatin1(k.accion));
        ASSERT_FALSE(mensajes.mostrados.isEmpty());
        EXPECT_EQ(mensajes.mostrados.last().titulo, "Error de Datos");
        EXPECT_EQ(Estado(n), QString::fromLatin1(k.otro));
        // The single line keeps its value 5 and cost 0, and no cancellation is logged.
        EXPECT_EQ(Guardadas(n), QStringList({"0:D/A1/01/1/5/0"}));
        EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Anulaciones")).toInt(), 0);
        Ventanas::descargaTodas();
    }
}

// With no adjustment shown, nothing stores, annuls, authorises or posts.
TEST_F(AjustesTest, WithoutAnAdjustmentNothingHappens) {
    const qint64 n = Ajuste({QStringLiteral("D/A1/01/1/5")}, QStringLiteral("AU"));
    Ajustes* v = Abre();
    Conductor c(v);
    // No adjustment has number 99999, so the window ends up with no document and offers "okNew".
    c.escribe(QStringLiteral("MemVar_1"), QStringLiteral("99999"));
    c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    ASSERT_TRUE(v->SinDocumento());
    EXPECT_TRUE(c.visible(QStringLiteral("okNew")));
    // A line type is typed into the empty grid, so the save below would have something to store.
    c.llena(F("MemVar_4", 0), QStringLiteral("D"));
    for (const char* accion : {"Grabar", "Borrar", "SSCommand3", "SSCommand1"})
        c.pulsa(QString::fromLatin1(accion));
    // Authorising and posting are also called directly, not just through their buttons.
    v->Autoriza();
    v->ActualizaKardex();
    // The two adjustments are SetUp's posted one and the AU one made here. Nothing new was
    // created, and the AU adjustment kept its state.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Ajustes")).toInt(), 2);
    EXPECT_EQ(Estado(n), "AU");
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Anulaciones")).toInt(), 0);
}

// The menu item opens the window for a profile holding its key.
TEST_F(AjustesTest, OpenedFromTheMenu) {
    Menu* m = Ventanas::instancia<Menu>();
    Conductor cm(m);
    // Logs in at the menu as ana with her clave "ana1", each field confirmed with Return.
    cm.escribe(QStringLiteral("oUsuario"), QStringLiteral("ana"));
    cm.tecla(QStringLiteral("oUsuario"), Qt::Key_Return);
    cm.escribe(QStringLiteral("oClave"), QStringLiteral("ana1"));
    cm.tecla(QStringLiteral("oClave"), Qt::Key_Return);
    ASSERT_TRUE(m->Ingresado()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    // For ana's profile, the menu item is enabled and clicking it loads the window.
    EXPECT_TRUE(cm.habilitado(QStringLiteral("ajm76")));
    EXPECT_TRUE(cm.pulsa(QStringLiteral("ajm76")));
    Ajustes* v = Ventanas::cargada<Ajustes>();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowTitle(), "Ajustes al Inventario y Devoluciones a Proveedores");
}

// "Imprimir" in any state: the shown adjustment's lines whose item has a row
// in their warehouse, into REPAJUSTE and through its template.
TEST_F(AjustesTest, PrintsTheShownAdjustment) {
    // The report template is installed, and the output is captured as a PDF in the test folder, so
    // the printed text can be read back.
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepAjusteDetalle.Rpt"), RutaReporte));
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("ajuste.pdf"))};
    // The second line, C3 in 01, has no stock row, which is why only one line is expected in
    // REPAJUSTE.
    const qint64 n = Ajuste({QStringLiteral("D/A1/01/3/5"), QStringLiteral("C/C3/01/1/2")});
    Ajustes* v = Abre();
    Conductor c(v);
    Muestra(c, n);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Imprimir")));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    // Only the A1 line is copied into REPAJUSTE for this number.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM REPAJUSTE WHERE Numero = ?"), {n}).toInt(), 1);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Referencia FROM REPAJUSTE")).toString(), "A1");
    // The item's description, "ITEM A1", appears in the PDF text produced through the template.
    EXPECT_TRUE(salida.texto().contains(QStringLiteral("ITEM A1"))) << salida.texto().toStdString();
}

}  // namespace
