// The export tree as a user sees it: the requisitions and quotations of a
// small local database the test builds, the failures to open it, buttons that
// do nothing, and a window that only the window table knows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

#include "app/Aperturas.h"
#include "app/Menu.h"
#include "app/MenuTablas.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "platform/Reloj.h"
#include "requisitions/ExportaReq.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Checked both as the window title and as the title of every error message box.
const QString kTitulo = QStringLiteral("Exportar Requisiciones");

// Every object the local database holds, by name: a case leaves one out.
const std::pair<const char*, const char*> kObjetos[] = {
    {"Usuarios", "CREATE TABLE Usuarios (Login TEXT, Descripcion TEXT)"},
    {"Requisiciones", "CREATE TABLE Requisiciones (NumeroDoc INTEGER, Usuario TEXT, FechaProceso TEXT)"},
    {"Requisiciones.PrimaryKey",
     "CREATE UNIQUE INDEX \"Requisiciones.PrimaryKey\" ON Requisiciones (NumeroDoc)"},
    {"RequisicionesDetalle",
     "CREATE TABLE RequisicionesDetalle (NumeroDoc INTEGER, IdxId INTEGER, CodigoItem TEXT, Cantidad REAL)"},
    {"RequisicionesDetalle.PrimaryKey",
     "CREATE UNIQUE INDEX \"RequisicionesDetalle.PrimaryKey\" ON RequisicionesDetalle (NumeroDoc, IdxId)"},
    {"Cotizaciones",
     "CREATE TABLE Cotizaciones (NumeroDoc INTEGER, CodigoItem TEXT, Nit TEXT, Razonsocial TEXT, "
     "ValorCotizado REAL, FechaLimite TEXT)"},
    {"CotizacionesDetalle", "CREATE TABLE CotizacionesDetalle (Nit TEXT, CodigoItem TEXT, Valor REAL)"},
    // The lines as a table, the quotations as a saved query over a table.
    {"cRequisiciones3",
     "CREATE TABLE cRequisiciones3 (Usuario TEXT, Destino TEXT, nombredestino TEXT, NumeroDoc INTEGER, "
     "FechaProceso TEXT, CodigoItem TEXT, nombreitem TEXT, Cantidad REAL)"},
    {"Ccotizaciones3",
     "CREATE VIEW Ccotizaciones3 AS SELECT NumeroDoc, CodigoItem, Nit, Razonsocial, ValorCotizado, "
     "FechaLimite "
     "FROM Cotizaciones ORDER BY rowid"},
};

// The program's clock stands at 10 March 2024, mid-morning.
const QDate kHoy(2024, 3, 10);

// Days from kHoy in the given format. Dia(-1) is "2024-03-09", and Dia(0, "yyyy/MM/dd") is
// "2024/03/10".
QString Dia(int desdeHoy, const char* forma = "yyyy-MM-dd") {
    return kHoy.addDays(desdeHoy).toString(QLatin1String(forma));
}

class ExportaReqTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        // The file is not created here. Each case either builds it through Local or leaves it
        // missing.
        ruta = QDir(carpeta()).filePath(QStringLiteral("local.mdb"));
        // Fixing the clock on kHoy keeps dates made with Dia in step with the program's today.
        FijaAhora(QDateTime(kHoy, QTime(10, 30)));
    }
    void TearDown() override {
        // Closes the window and its Conductor before the clock is cleared and the base fixture is
        // torn down.
        Cierra();
        FijaAhora({});
        PruebaBD::TearDown();
    }

    // A new local file with every object but `omite`, and its rows.
    std::unique_ptr<Db> Local(const QString& omite = {}) {
        auto db = Db::abrirSQLiteTalCual(ruta, true);
        // Objects are created in kObjetos order, so the Ccotizaciones3 view comes after the
        // Cotizaciones table it reads.
        for (const auto& [nombre, sql] : kObjetos)
            if (omite != QLatin1String(nombre)) db->ejecuta(QString::fromLatin1(sql));
        return db;
    }
    void Usuario(Db& db, const char* login, const char* nombre) {
        db.ejecuta(QStringLiteral("INSERT INTO Usuarios (Login, Descripcion) VALUES (?, ?)"),
                   {QString::fromLatin1(login), QString::fromLatin1(nombre)});
    }
    void Linea(Db& db, const char* usuario, const char* destino, const char* nombreDestino, int numero,
               const QVariant& fecha, const char* item, const char* nombreItem, double cantidad) {
        db.ejecuta(
            QStringLiteral("INSERT INTO cRequisiciones3 VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(usuario), QString::fromLatin1(destino), QString::fromLatin1(nombreDestino),
             numero, fecha, QString::fromLatin1(item), QString::fromLatin1(nombreItem), cantidad});
    }
    void Cotizacion(Db& db, int numero, const char* item, const char* nit, const QVariant& razon,
                    double valor, const QVariant& limite) {
        db.ejecuta(QStringLiteral("INSERT INTO Cotizaciones VALUES (?, ?, ?, ?, ?, ?)"),
                   {numero, QString::fromLatin1(item), QString::fromLatin1(nit), razon, valor, limite});
    }
    // The users of most cases; "ana" twice.
    void Usuarios(Db& db) {
        Usuario(db, "ana", "Ana Perez");
        Usuario(db, "luis", "Luis Gil");
        Usuario(db, "pedro", "Pedro Sin Pedidos");
        // The tree keeps the first description, "Ana Perez", and adds no second "ana" node.
        Usuario(db, "ana", "Ana Repetida");
    }

    ExportaReq* Abre(const QString& base) {
        // The path is set before the window is obtained. The tests check the tree right after,
        // with no further call to build it.
        RutaBaseLocal = base;
        w = Ventanas::instancia<ExportaReq>();
        c = std::make_unique<Conductor>(w);
        return w;
    }
    void Cierra() {
        // The Conductor drives w, so it goes first. sendPostedEvents then runs the pending
        // deferred deletes, so the window is really destroyed before the next case or teardown.
        c.reset();
        Ventanas::descargaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    int Nodos() const {
        int n = 0;
        // QTreeWidgetItemIterator walks nested nodes in preorder, so every level is counted.
        for (QTreeWidgetItemIterator it(w->oCotiza); *it; ++it) ++n;
        return n;
    }
    // Every node as key | parent key | text | picture, a line each, in tree order.
    std::string Arbol() const {
        QStringList out;
        for (QTreeWidgetItemIterator it(w->oCotiza); *it; ++it)
            out << ExportaReq::Clave(*it) + QLatin1Char('|') + ExportaReq::Clave((*it)->parent()) +
                       QLatin1Char('|') + (*it)->text(0) + QLatin1Char('|') +
                       QString::number(ExportaReq::Imagen(*it));
        return out.join(QLatin1Char('\n')).toStdString();
    }
    QByteArray Huella() const {
        QFile f(ruta);
        // An unreadable file gives an empty hash, which the buttons test rejects before comparing.
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    }
    void SoloLaRaiz() {
        // A failed ASSERT here only returns from this helper; the calling test goes on.
        ASSERT_EQ(w->oCotiza->topLevelItemCount(), 1);
        QTreeWidgetItem* raiz = w->oCotiza->topLevelItem(0);
        EXPECT_EQ(ExportaReq::Clave(raiz), QStringLiteral("Usuarios"));
        EXPECT_EQ(raiz->text(0), QStringLiteral("Usuarios"));
        EXPECT_EQ(ExportaReq::Imagen(raiz), 8);
        EXPECT_EQ(raiz->childCount(), 0);
    }

    QString ruta;
    ExportaReq* w = nullptr;
    std::unique_ptr<Conductor> c;
};

TEST_F(ExportaReqTest, ElArbolDeLaBaseLocal) {
    {
        // Each block closes the local database before the window opens it.
        auto db = Local();
        Usuarios(*db);
        Linea(*db, "ana", "D7", "Taller Central", 45, QStringLiteral("2024-03-05 09:15:00"), "TOR-12",
              "Tornillo 1/2", 1500);
        Linea(*db, "ana", "D7", "Taller Central", 45, QStringLiteral("2024-03-05 09:15:00"),
              "EMPAQUE-CULATA-9000", "Empaque", 0);
        Linea(*db, "ana", "D9", "Bodega Norte", 46, QStringLiteral("2024-12-01"), "TUE-1", "Tuerca", 12);
        // With no date, the requisition node shows the zero-padded number and a trailing blank:
        // "0000000047 ".
        Linea(*db, "luis", "D7", "Taller Central", 47, QVariant(), "TOR-12", "Tornillo 1/2", 1234567);
        Linea(*db, " luis", "D8", "Patio", 48, QStringLiteral("2024-01-31"), "X1", "Pieza X", 1);
        Cotizacion(*db, 45, "TOR-12", "800123", QStringLiteral("Aceros SA"), 1234567.4, Dia(0));
        Cotizacion(*db, 45, "TOR-12", "900555", QVariant(), 80, Dia(-1));
        // The same supplier again for that line: its key is taken.
        Cotizacion(*db, 45, "TOR-12", "800123", QStringLiteral("Aceros Otra"), 1, Dia(1));
        Cotizacion(*db, 47, "TOR-12", "800123", QStringLiteral("Aceros SA"), 0,
                   QStringLiteral("2030-01-02 10:30:00"));
        Cotizacion(*db, 46, "TUE-1", "700", QStringLiteral("Ferre"), 5, QVariant());
        // No line of requisition 99: no parent.
        Cotizacion(*db, 99, "TOR-12", "800123", QStringLiteral("Aceros SA"), 3, Dia(0));
    }
    // The shared database's users are not the local ones.
    db().ejecuta(QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion) VALUES ('zoe', 'Zoe Shared')"));
    Abre(ruta);
    EXPECT_EQ(w->windowTitle(), kTitulo);
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();

    const QString hoy = Dia(0, "yyyy/MM/dd");
    const QString ayer = Dia(-1, "yyyy/MM/dd");
    // Keys are built by prefix. A user node is its login, a destination "DD"+login+code, a
    // requisition "AA"+number, a line "BB"+number+item, and a quotation "CC"+number+item+nit.
    // Numbers are padded to ten digits and quantities use dot thousands, so 1234567 shows as
    // "1.234.567". A quotation shows picture 6 when its limit is today or later (800123 today,
    // 2030) and 5 when it is past or missing (900555 yesterday, 700 none).
    const QStringList esperado = {
        "Usuarios||Usuarios|8",
        "ana|Usuarios|Ana Perez|7",
        "DDanaD7|ana|D7  Taller Central|4",
        "AA45|DDanaD7|0000000045 05-mar-2024|9",
        "BB45TOR-12|AA45|TOR-12       Tornillo 1/2   1.500|11",
        "CC45TOR-12800123|BB45TOR-12|800123          Aceros SA 1.234.567 " + hoy + "|6",
        "CC45TOR-12900555|BB45TOR-12|900555           80 " + ayer + "|5",
        // A code longer than the fill is not cut; a quantity of 0 shows nothing.
        "BB45EMPAQUE-CULATA-9000|AA45|EMPAQUE-CULATA-9000 Empaque   |11",
        "DDanaD9|ana|D9  Bodega Norte|4",
        "AA46|DDanaD9|0000000046 01-dic-2024|9",
        "BB46TUE-1|AA46|TUE-1        Tuerca   12|11",
        "CC46TUE-1700|BB46TUE-1|700             Ferre 5 |5",
        "luis|Usuarios|Luis Gil|7",
        "DDluisD7|luis|D7  Taller Central|4",
        "AA47|DDluisD7|0000000047 |9",
        "BB47TOR-12|AA47|TOR-12       Tornillo 1/2   1.234.567|11",
        "CC47TOR-12800123|BB47TOR-12|800123          Aceros SA  2030/01/02 10:30|6",
        // A login with leading blanks hangs under the bare login, its keys keep them.
        "DD luisD8|luis|D8  Patio|4",
        "AA48|DD luisD8|0000000048 31-ene-2024|9",
        "BB48X1|AA48|X1           Pieza X   1|11",
        // A user without requisitions; the second "ana" is not added.
        "pedro|Usuarios|Pedro Sin Pedidos|7",
    };
    EXPECT_EQ(Arbol(), esperado.join(QLatin1Char('\n')).toStdString());
}

TEST_F(ExportaReqTest, SinLineasSoloLosUsuarios) {
    {
        auto db = Local();
        Usuarios(*db);
        // With no lines, requisition 45 has no parent node, so its quotation is absent.
        Cotizacion(*db, 45, "TOR-12", "800123", QStringLiteral("Aceros SA"), 3, Dia(0));
    }
    Abre(ruta);
    EXPECT_EQ(mensajes.cuenta(), 0);
    EXPECT_EQ(Arbol(),
              "Usuarios||Usuarios|8\nana|Usuarios|Ana Perez|7\nluis|Usuarios|Luis Gil|7\n"
              "pedro|Usuarios|Pedro Sin Pedidos|7");
}

TEST_F(ExportaReqTest, UnaBaseQueNoAbreDejaSoloLaRaizYDiceCual) {
    // The messages show the path with native separators.
    const QString nativa = QDir::toNativeSeparators(ruta);
    struct Caso {
        const char* nombre;
        std::function<QString()> prepara;  // the path the window is given
        QString mensaje;                   // "...": the message begins so
    } casos[] = {
        {"sin ruta", [] { return QString(); }, QStringLiteral("No se ha indicado la base de datos local")},
        {"sin archivo", [&] { return ruta; }, QStringLiteral("No existe la base de datos local: ") + nativa},
        {"archivo ilegible",
         [&] {
             QFile f(ruta);
             f.open(QIODevice::WriteOnly);
             // The file exists but its contents are not a database.
             f.write(QByteArray("esto no es una base de datos").repeated(200));
             return ruta;
         },
         QStringLiteral("No se pudo abrir la base de datos local ") + nativa + QStringLiteral(": ...")},
        {"sin la consulta de lineas",
         [&] {
             Local(QStringLiteral("cRequisiciones3"));
             return ruta;
         },
         QStringLiteral("La base de datos local ") + nativa +
             QStringLiteral(" no tiene la tabla o consulta cRequisiciones3")},
        {"sin una tabla",
         [&] {
             Local(QStringLiteral("CotizacionesDetalle"));
             return ruta;
         },
         QStringLiteral("La base de datos local ") + nativa +
             QStringLiteral(" no tiene la tabla CotizacionesDetalle")},
        {"sin el indice",
         [&] {
             Local(QStringLiteral("RequisicionesDetalle.PrimaryKey"));
             return ruta;
         },
         QStringLiteral("La base de datos local ") + nativa +
             QString::fromUtf8(" no tiene el índice PrimaryKey de la tabla RequisicionesDetalle")},
        {"sin una columna",
         [&] {
             // Replaces the view with a table that lacks FechaLimite. Only the column name is
             // checked in the message.
             auto db = Local(QStringLiteral("Ccotizaciones3"));
             db->ejecuta(
                 QStringLiteral("CREATE TABLE Ccotizaciones3 (NumeroDoc INTEGER, CodigoItem TEXT, Nit TEXT, "
                                "Razonsocial TEXT, ValorCotizado REAL)"));
             Usuarios(*db);
             Linea(*db, "ana", "D7", "Taller", 45, QVariant(), "TOR-12", "Tornillo", 1);
             return ruta;
         },
         QStringLiteral("...FechaLimite")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Each case starts with no file, which "sin ruta" and "sin archivo" need.
        QFile::remove(ruta);
        // Clearing the messages makes the count below belong to this case alone.
        mensajes.limpia();
        Abre(k.prepara());
        ASSERT_EQ(mensajes.cuenta(), 1);
        const QString texto = mensajes.ultimo();
        // A trailing "..." checks a prefix, a leading "..." checks containment, and anything else
        // checks an exact match.
        if (k.mensaje.endsWith(QStringLiteral("...")))
            EXPECT_TRUE(texto.startsWith(k.mensaje.chopped(3))) << texto.toStdString();
        else if (k.mensaje.startsWith(QStringLiteral("...")))
            EXPECT_TRUE(texto.contains(k.mensaje.mid(3))) << texto.toStdString();
        else
            EXPECT_EQ(texto, k.mensaje);
        EXPECT_EQ(mensajes.mostrados.last().titulo, kTitulo);
        SoloLaRaiz();
        // The window stays open, showing the root.
        EXPECT_TRUE(w->isVisible());
        // Windows are unloaded between cases, before the next Abre.
        Cierra();
    }
}

TEST_F(ExportaReqTest, LosBotonesNoHacenNadaYLaBaseNoCambia) {
    {
        auto db = Local();
        Usuarios(*db);
        Linea(*db, "ana", "D7", "Taller", 45, QStringLiteral("2024-03-05"), "TOR-12", "Tornillo", 3);
        Cotizacion(*db, 45, "TOR-12", "800123", QStringLiteral("Aceros SA"), 3, Dia(0));
    }
    const QByteArray antes = Huella();
    ASSERT_FALSE(antes.isEmpty());
    Abre(ruta);
    const std::string arbol = Arbol();
    // The 8 nodes are the root, ana, D7, requisition 45, line TOR-12, quotation 800123, luis and
    // pedro.
    EXPECT_EQ(Nodos(), 8);
    // The group box title is its own name, as the button captions are.
    EXPECT_EQ(c->control<QGroupBox>(QStringLiteral("SSFrame1"))->title(), QStringLiteral("SSFrame1"));
    for (const char* b : {"SSCommand1", "SSCommand2", "SSCommand3"}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(c->texto(QString::fromLatin1(b)), QString::fromLatin1(b));
        EXPECT_TRUE(c->pulsa(QString::fromLatin1(b)));
        EXPECT_EQ(Arbol(), arbol);
        EXPECT_EQ(mensajes.cuenta(), 0);
        EXPECT_TRUE(w->isVisible());
    }
    Cierra();
    // The file is byte-identical and SQLite has left no journal or WAL file beside it.
    EXPECT_EQ(Huella(), antes);
    EXPECT_FALSE(QFile::exists(ruta + QStringLiteral("-journal")));
    EXPECT_FALSE(QFile::exists(ruta + QStringLiteral("-wal")));
}

TEST_F(ExportaReqTest, ArmarDeNuevoLeeLaBaseComoEstaSinRepetirNodos) {
    {
        auto db = Local();
        Usuarios(*db);
        Linea(*db, "ana", "D7", "Taller", 45, QStringLiteral("2024-03-05"), "TOR-12", "Tornillo", 3);
    }
    Abre(ruta);
    // The 7 nodes are the root, ana, D7, 45, TOR-12, luis and pedro. No quotation exists.
    EXPECT_EQ(Nodos(), 7);
    {
        // Adds a line while the window is still open on the same file.
        auto db = Db::abrirSQLiteTalCual(ruta);
        Linea(*db, "luis", "D7", "Taller", 47, QStringLiteral("2024-03-06"), "TUE-1", "Tuerca", 2);
    }
    w->ArmaCotizaciones();
    // Only the three new nodes for luis (DDluisD7, AA47, BB47TUE-1) are added, taking the count
    // from 7 to 10, so nothing already in the tree is repeated.
    EXPECT_EQ(Nodos(), 10);
    EXPECT_NE(Arbol().find("BB47TUE-1|AA47|TUE-1        Tuerca   2|11"), std::string::npos) << Arbol();
    EXPECT_EQ(mensajes.cuenta(), 0);
}

TEST_F(ExportaReqTest, SoloLaTablaDeVentanasLaConoce) {
    // The main window can show it, one instance, modeless ...
    ASSERT_TRUE(ExisteVentana(QStringLiteral("ExportaReq")));
    QWidget* v = VentanaPorNombre(QStringLiteral("ExportaReq"));
    ASSERT_NE(qobject_cast<ExportaReq*>(v), nullptr);
    // Asking by name again returns the same widget, so there is one instance.
    EXPECT_EQ(VentanaPorNombre(QStringLiteral("ExportaReq")), v);
    Menu::MuestraVentana(v, false);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowModality(), Qt::NonModal);
    EXPECT_EQ(v->windowTitle(), kTitulo);
    // ... and no menu item or toolbar key opens it.
    for (const menu::EntradaMenu& e : menu::Arbol())
        EXPECT_FALSE(e.ventana && QLatin1String(e.ventana) == QLatin1String("ExportaReq")) << e.nombre;
    for (const menu::BotonBarra& b : menu::Botones())
        EXPECT_NE(QLatin1String(b.ventana), QLatin1String("ExportaReq")) << b.clave;
}

}  // namespace
