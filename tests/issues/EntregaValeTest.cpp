// The delivery window as a dispatcher uses it: what it shows of the voucher
// handed over, the check of each delivered quantity and serial as its field
// is left, "Grabar" checking every row again and posting, the keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "Apoyo.h"
#include "ApoyoEntrega.h"
#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "issues/EntregaVale.h"
#include "patterns/GrillaLineas.h"
#include "stock/PosteoEntrega.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

const QString kNoNecesario = QStringLiteral("No es Necesario Hacer Varias Veces Click en el Boton de Grabar");

class EntregaValeTest : public EntregaBase {
  protected:
    // The window as the queue hands a voucher over.
    EntregaVale* Abre(qint64 n, const QString& tipo = QStringLiteral("VS")) {
        Ventanas::descarga<EntregaVale>();
        TransaccionEntrega = tipo;
        auto* v = Ventanas::instancia<EntregaVale>();
        v->MemVar_1->setText(QLatin1Char(' ') + QString::number(n));
        c = std::make_unique<Conductor>(v);
        return v;
    }
    EntregaVale* w() { return qobject_cast<EntregaVale*>(c->ventana()); }
    // Types a delivered quantity in row i and leaves the field.
    void Entrega(int i, const QString& cantidad) {
        CierraAviso(w());
        c->escribe(F("MemVar_5", i), cantidad);
        c->tecla(F("MemVar_5", i), Qt::Key_Return);  // on to the row's serial
    }
    bool Grabar() { return c->habilitado(QStringLiteral("Grabar")); }
    QString Foco() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    QVariant Linea(qint64 n, int idx, const char* columna) {
        return db().valor(QStringLiteral("SELECT %1 FROM MovimientoDetalle WHERE NumeroDoc = ? AND IdxId = ?")
                              .arg(QLatin1String(columna)),
                          {n, idx});
    }

    std::unique_ptr<Conductor> c;
};

TEST_F(EntregaValeTest, MuestraElValeEntregado) {
    Existencia(QStringLiteral("A1"), 7);
    const qint64 n = Liberado(QStringLiteral("VS"), {"A1/01/5", "C3/01/2.5"});
    ej(QStringLiteral("UPDATE MovimientoDetalle SET Serie = 'X-1' WHERE NumeroDoc = ? AND IdxId = 1"), {n});
    Abre(n);
    EXPECT_EQ(w()->windowTitle(), "Entregas");
    EXPECT_EQ(c->texto("MemVar_1"), QString::number(n));
    EXPECT_EQ(c->texto("MemVar_2"), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(c->texto("MemVar_3"), "D1");
    EXPECT_EQ(c->texto("SubLabel3"), "TALLER");
    EXPECT_EQ(c->texto("Label7"), "Vale de Salida");
    EXPECT_FALSE(c->visible("Label9"));
    EXPECT_TRUE(c->visible("okFind"));
    QStringList filas;
    for (int i = 0; i < 3; ++i)
        filas << QStringList{c->texto(F("MemVar_4", i)), c->texto(F("SubLabel4", i)),
                             c->texto(F("SubLabel5", i)), c->texto(F("MemVar_5", i)),
                             c->texto(F("MemVar_6", i))}
                     .join(QLatin1Char('|'));
    EXPECT_EQ(filas, QStringList({"A1|ITEM A1|5|0|", "C3|ITEM C3|2,5|0|X-1", "||||"}));
    EXPECT_EQ(w()->fila(0).existencia, 7);
    EXPECT_EQ(w()->fila(1).existencia, 0);
    // Opens with "Grabar" closed, "Imprimir" closed until posted, and none
    // of the keys of creating, navigating or annulling.
    EXPECT_FALSE(Grabar());
    EXPECT_FALSE(c->habilitado("Imprimir"));
    for (const char* k : {"Top", "Previo", "Proximo", "Bottom", "Borrar", "Browse", "Foto"})
        EXPECT_FALSE(c->habilitado(k)) << k;
    EXPECT_FALSE(c->visible("oNuevo"));
    EXPECT_FALSE(c->visible("Combo5"));
    // Only the delivered quantity and the serial take typing.
    EXPECT_TRUE(c->control<QLineEdit>("MemVar_2")->isReadOnly());
    EXPECT_TRUE(c->control<QLineEdit>(F("MemVar_4", 0))->isReadOnly());
    EXPECT_FALSE(c->control<QLineEdit>(F("MemVar_5", 0))->isReadOnly());
    EXPECT_EQ(mensajes.cuenta(), 0);
}

TEST_F(EntregaValeTest, EncabezadoSinDestinoConContratoYSinCatalogo) {
    const qint64 n = Liberado(QStringLiteral("VS"), {"B2/01/5", "Z9/01/1"}, QStringLiteral("50"));
    ej(QStringLiteral("UPDATE MovimientoEncabezado SET Destino = 'NO' WHERE NumeroDoc = ?"), {n});
    Abre(n);
    EXPECT_EQ(c->texto("SubLabel3"), "NO LOCALIZADO");
    EXPECT_EQ(Aviso(w()), "Se requiere que el Documento tenga un Destino, Verifique");
    EXPECT_TRUE(c->visible("Label9"));
    EXPECT_EQ(c->texto("Label9"), "CONTRATO DE COMPRA POR DEMENDA ASEO");
    EXPECT_EQ(mensajes.textos(), QStringList({" Error no se encuentra el item Z9 en Catalogo de item"}));
    EXPECT_EQ(c->texto(F("SubLabel4", 1)), "");
    EXPECT_EQ(c->texto(F("MemVar_4", 1)), "Z9");
}

// A voucher whose lines cannot be read: the reason under "Error de
// Apertura", and the window opens all the same.
TEST_F(EntregaValeTest, ValeQueNoSeCargaAvisaErrorDeApertura) {
    const qint64 n = Liberado(QStringLiteral("VS"), {"A1/01/5"});
    ej(QStringLiteral("ALTER TABLE MovimientoDetalle RENAME TO MovimientoDetalleFuera"));
    Abre(n);
    ej(QStringLiteral("ALTER TABLE MovimientoDetalleFuera RENAME TO MovimientoDetalle"));
    ASSERT_EQ(mensajes.cuenta(), 1) << mensajes.ultimo().toStdString();
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Error de Apertura"));
    EXPECT_FALSE(mensajes.mostrados[0].texto.isEmpty());
    EXPECT_TRUE(w()->isVisible());
    EXPECT_FALSE(Grabar());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(EntregaValeTest, TitulosSegunElTipo) {
    struct Caso {
        const char* tipo;
        const char* titulo;
        const char* autorizada;
        const char* despachada;
    };
    const Caso casos[] = {
        {"VS", "Vale de Salida", "Cantidad Ped.", "Cantidad Desp."},
        {"TS", "Traslado de Almacen", "Cantidad Trasl.", "Cantidad Recibida"},
        {"DV", "Devolucion al Almacen", "Cantidad Devuelta", "Cantidad Recibida"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        Abre(Liberado(QString::fromLatin1(k.tipo), {"A1/01/1"}), QString::fromLatin1(k.tipo));
        EXPECT_EQ(c->texto("Label7"), k.titulo);
        EXPECT_EQ(c->texto("Titulo_SubLabel5"), k.autorizada);
        EXPECT_EQ(c->texto("Titulo_MemVar_5"), k.despachada);
    }
}

// Each delivered quantity is checked as its field is left, by the type of the
// voucher shown: the authorised quantity and the stock at loading, the return's
// floor, or the contract's limit (60 of the 100 already posted in its period).
TEST_F(EntregaValeTest, ChequeoDeLaCantidadEntregada) {
    Existencia(QStringLiteral("A1"), 3);
    Existencia(QStringLiteral("B2"), 60);
    struct Caso {
        const char* que;
        const char* tipo;
        const char* linea;
        const char* contrato;
        const char* escrito;
        const char* aviso;    // the hint beside the field ("" none)
        const char* mensaje;  // a message box ("" none)
        bool grabar;
    };
    const char* mayor = "La Cantidad Despachada debe ser Menor o Igual a la autorizada, Verifique";
    const char* saldo = "La Cantidad Despachada es mayor que saldo del item, Verifique";
    const char* recibida = "La Cantidad Recibida no puede ser menor a la autorizada, Verifique";
    const char* contrato = "La cantidad excedio el limite del contrato, Verifique";
    const Caso casos[] = {
        {"within stock", "VS", "A1/01/5", "", "3", "", "", true},
        {"above stock", "VS", "A1/01/5", "", "4", saldo, "", false},
        {"above authorised", "VS", "A1/01/5", "", "6", mayor, "", false},
        {"nothing handed out", "VS", "A1/01/5", "", "0", "", "", true},
        {"decimal comma", "VS", "A1/01/5", "", "2,5", "", "", true},
        {"not a number", "VS", "A1/01/5", "", "3x", "Valor para el formato no valido", "", false},
        {"empty", "VS", "A1/01/5", "", "", "Valor para el formato no valido", "", false},
        {"transfer above stock", "TS", "A1/01/5", "", "4", saldo, "", false},
        {"transfer within", "TS", "A1/01/5", "", "3", "", "", true},
        {"return below authorised", "DV", "A1/01/5", "", "4", recibida, "", false},
        {"return as authorised", "DV", "A1/01/5", "", "5", "", "", true},
        {"return above authorised", "DV", "A1/01/5", "", "7", "", "", true},
        {"contract within, stock aside", "VS", "B2/01/90", "50", "40", "", "", true},
        {"contract above", "VS", "B2/01/90", "50", "41", "", contrato, false},
        {"item off the contract", "VS", "C3/01/5", "50", "1", "", "", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        Abre(Liberado(QString::fromLatin1(k.tipo), {QString::fromLatin1(k.linea)},
                      QString::fromLatin1(k.contrato)),
             QString::fromLatin1(k.tipo));
        // The previous case's refused quantity is an unsaved edit: the next
        // voucher asked first (answered No).
        mensajes.limpia();
        Entrega(0, QString::fromLatin1(k.escrito));
        EXPECT_EQ(Aviso(w()), k.aviso);
        EXPECT_EQ(mensajes.textos(),
                  *k.mensaje ? QStringList{QString::fromLatin1(k.mensaje)} : QStringList{});
        EXPECT_EQ(Grabar(), k.grabar);
        // A refusal keeps the focus (and what was typed) in the field.
        const bool refusa = *k.aviso || *k.mensaje;
        EXPECT_EQ(Foco(), refusa ? F("MemVar_5", 0) : F("MemVar_6", 0));
        EXPECT_EQ(c->texto(F("MemVar_5", 0)), k.escrito);
    }
}

TEST_F(EntregaValeTest, LaSerieDeUnItemSeriable) {
    Existencia(QStringLiteral("S5"), 4);
    Existencia(QStringLiteral("A1"), 4);
    Abre(Liberado(QStringLiteral("VS"), {"A1/01/2", "S5/01/2"}));
    // A row whose item asks for no serial lets the cursor go on.
    Entrega(0, QStringLiteral("1"));
    c->tecla(F("MemVar_6", 0), Qt::Key_Return);
    EXPECT_EQ(Aviso(w()), "");
    EXPECT_EQ(Foco(), F("MemVar_5", 1));
    // The serial-tracked item holds it until a serial is typed.
    Entrega(1, QStringLiteral("1"));
    c->tecla(F("MemVar_6", 1), Qt::Key_Return);
    EXPECT_EQ(Aviso(w()), "Este Item requiere que le escriba una Serie o Referencia, Verifique");
    EXPECT_EQ(Foco(), F("MemVar_6", 1));
    CierraAviso(w());
    c->escribe(F("MemVar_6", 1), QStringLiteral("MT-9"));
    c->tecla(F("MemVar_6", 1), Qt::Key_Return);
    EXPECT_EQ(Aviso(w()), "");
    EXPECT_EQ(Foco(), F("MemVar_5", 2));
}

// "Grabar" checks every row, not only the last one left: a row never visited,
// a serial never typed. The first row that fails gets its hint and the focus,
// and nothing is written.
TEST_F(EntregaValeTest, GrabarRevisaCadaFila) {
    Existencia(QStringLiteral("S5"), 4);
    struct Caso {
        const char* que;
        const char* tipo;
        QStringList lineas;
        const char* fila1;  // put into row 1 without leaving it; nullptr: left as loaded
        const char* aviso;
        const char* foco;
    };
    const Caso casos[] = {
        {"a return row left at 0",
         "DV",
         {"A1/01/5", "B2/01/2"},
         nullptr,
         "La Cantidad Recibida no puede ser menor a la autorizada, Verifique",
         "MemVar_5(1)"},
        {"a delivered serial-tracked row without serial",
         "VS",
         {"A1/01/0", "S5/01/2"},
         "2",
         "Este Item requiere que le escriba una Serie o Referencia, Verifique",
         "MemVar_6(1)"},
        {"a row above its authorised quantity",
         "VS",
         {"A1/01/0", "S5/01/2"},
         "3",
         "La Cantidad Despachada debe ser Menor o Igual a la autorizada, Verifique",
         "MemVar_5(1)"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        const qint64 n = Liberado(QString::fromLatin1(k.tipo), k.lineas);
        Abre(n, QString::fromLatin1(k.tipo));
        c->enfoca(F("MemVar_6", 0));  // out of the number box, whose leaving shows the voucher afresh
        if (k.fila1) {
            c->control<QLineEdit>(F("MemVar_5", 1))->setText(QString::fromLatin1(k.fila1));
            EXPECT_FALSE(Grabar());  // any change closes the gate
        }
        // Row 0 passes and opens "Grabar" for the whole window.
        Entrega(0, c->texto(F("SubLabel5", 0)));
        ASSERT_TRUE(Grabar());
        CierraAviso(w());
        c->pulsa(QStringLiteral("Grabar"));
        EXPECT_EQ(Aviso(w()), k.aviso);
        EXPECT_EQ(Foco(), k.foco);
        EXPECT_FALSE(Grabar());
        EXPECT_EQ(Estado(n), "EN");
        EXPECT_EQ(Linea(n, 1, "CanDespachada").toDouble(), 0);
    }
}

TEST_F(EntregaValeTest, SinDerechoDeEntregaNoPostea) {
    // The window was opened while the profile had the right; it has lost it
    // (or never had it) when "Grabar" runs.
    Existencia(QStringLiteral("A1"), 10);
    const qint64 n = Liberado(QStringLiteral("VS"), {"A1/01/5"});
    Abre(n);
    Entrega(0, QStringLiteral("3"));
    ASSERT_TRUE(Grabar());
    Perfil = QStringLiteral("NADIE");
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.textos(), QStringList({QString::fromUtf8(kSinDerecho)}));
    EXPECT_EQ(Estado(n), "EN");
    EXPECT_EQ(Linea(n, 0, "CanDespachada").toDouble(), 0);
}

TEST_F(EntregaValeTest, GrabarPosteaYHabilitaImprimir) {
    Existencia(QStringLiteral("A1"), 10);
    Existencia(QStringLiteral("S5"), 1);
    FijaDestinoReportes(DestinoReporte::Archivo, QDir(carpeta()).filePath(QStringLiteral("vale.pdf")));
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLSuministroMateriales.rpt"), RutaReporte));
    const qint64 n = Liberado(QStringLiteral("VS"), {"A1/01/5", "S5/01/1", "C3/01/4"});
    Abre(n);
    Entrega(0, QStringLiteral("3"));
    Entrega(1, QStringLiteral("1"));
    c->escribe(F("MemVar_6", 1), QStringLiteral("MT-9"));
    c->tecla(F("MemVar_6", 1), Qt::Key_Return);
    ASSERT_TRUE(Grabar());
    EXPECT_EQ(c->texto(QStringLiteral("Estado")), "ESTADO: AUTORIZADO");
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    EXPECT_EQ(Estado(n), "AC");
    EXPECT_EQ(ColumnaVale(db(), n, QStringLiteral("UsuarioEntrega")).toString(), "pepe");
    // The panels show the stored state at once: posted, by whom.
    EXPECT_EQ(c->texto(QStringLiteral("Estado")), "ESTADO: ACTUALIZADO");
    EXPECT_TRUE(c->texto(QStringLiteral("Entrega")).startsWith(QStringLiteral("ENTREGADO: pepe")))
        << c->texto(QStringLiteral("Entrega")).toStdString();
    // Partial delivery: what was typed, the rest neither issued nor owed.
    QStringList lineas;
    for (int i = 0; i < 3; ++i)
        lineas << QStringLiteral("%1/%2/%3/%4")
                      .arg(Linea(n, i, "Cantidad").toDouble())
                      .arg(Linea(n, i, "CanDespachada").toDouble())
                      .arg(Linea(n, i, "Existencia").toDouble())
                      .arg(Linea(n, i, "Serie").toString());
    EXPECT_EQ(lineas, QStringList({"5/3/0/", "1/1/0/MT-9", "4/0/0/"}));
    EXPECT_FALSE(Grabar());
    EXPECT_TRUE(c->habilitado("Imprimir"));
    // The rows still show what was delivered.
    EXPECT_EQ(c->texto(F("MemVar_5", 0)), "3");
    c->pulsa(QStringLiteral("Imprimir"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    const QString pdf = TextoPdf(QDir(carpeta()).filePath(QStringLiteral("vale.pdf")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("MT-9"))) << pdf.toStdString();
    FijaDestinoReportes(DestinoReporte::Plantilla);
    // A second "Grabar" (the gate opened again by a passing check) changes nothing.
    Entrega(0, QStringLiteral("2"));
    ASSERT_TRUE(Grabar());
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.textos(), QStringList({kNoNecesario}));
    EXPECT_EQ(Linea(n, 0, "CanDespachada").toDouble(), 3);
}

// What the posting refuses is shown, and the voucher stays released and untouched.
TEST_F(EntregaValeTest, RechazosDelPosteo) {
    Existencia(QStringLiteral("A1"), 5);
    // Stock taken meanwhile: the window loaded 5, another voucher delivers 4 first.
    const qint64 n = Liberado(QStringLiteral("VS"), {"B2/01/0", "A1/01/5"});
    Abre(n);
    c->enfoca(F("MemVar_5", 0));
    const qint64 otro = Liberado(QStringLiteral("VS"), {"A1/01/4"});
    ASSERT_EQ(PosteoEntrega(db())
                  .postea(otro, {FilaEntrega{0, QStringLiteral("A1"), 4, {}, 4}}, QStringLiteral("luis"))
                  .resultado,
              PosteoEntrega::Resultado::Posteado);
    Entrega(1, QStringLiteral("3"));
    ASSERT_TRUE(Grabar());
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Aviso(w()), "La Cantidad Despachada es mayor que saldo del item, Verifique");
    EXPECT_EQ(Foco(), F("MemVar_5", 1));
    EXPECT_EQ(Estado(n), "EN");
    EXPECT_EQ(Linea(n, 1, "CanDespachada").toDouble(), 0);

    // An item without a catalogue row in its warehouse stops the whole posting.
    mensajes.limpia();
    const qint64 z = Liberado(QStringLiteral("VS"), {"A1/01/1", "Z9/01/1"});
    Abre(z);
    Entrega(0, QStringLiteral("0"));
    ASSERT_TRUE(Grabar());
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.ultimo(), "Error al accesar Item ==> Z9");
    EXPECT_EQ(Estado(z), "EN");

    // Another dispatcher posted it first.
    mensajes.limpia();
    const qint64 d = Liberado(QStringLiteral("VS"), {"A1/01/1"});
    Abre(d);
    Entrega(0, QStringLiteral("1"));
    ej(QStringLiteral("UPDATE MovimientoEncabezado SET Estado = 'AC' WHERE NumeroDoc = ?"), {d});
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.textos(), QStringList({kNoNecesario}));
    EXPECT_EQ(Linea(d, 0, "CanDespachada").toDouble(), 0);
}

// Each row stands for its own line: lines load in IdxId order past a gap,
// Ctrl+I and Ctrl+D move nothing, and the posting writes each row into its line.
TEST_F(EntregaValeTest, LasFilasConservanSuLinea) {
    Existencia(QStringLiteral("A1"), 9);
    Existencia(QStringLiteral("B2"), 9);
    const qint64 n = Liberado(QStringLiteral("VS"), {"A1/01/1", "C3/01/1", "B2/01/4"});
    ej(QStringLiteral("DELETE FROM MovimientoDetalle WHERE NumeroDoc = ? AND IdxId = 1"), {n});
    Abre(n);
    EXPECT_EQ(c->texto(F("MemVar_4", 0)), "A1");
    EXPECT_EQ(c->texto(F("MemVar_4", 1)), "B2");
    EXPECT_EQ(w()->fila(1).idx, 2);
    for (const Qt::Key k : {Qt::Key_I, Qt::Key_D}) c->tecla(F("MemVar_5", 0), k, Qt::ControlModifier);
    c->tecla(F("MemVar_6", 1), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(c->texto(F("MemVar_4", 0)), "A1");
    EXPECT_EQ(c->texto(F("MemVar_4", 1)), "B2");
    Entrega(1, QStringLiteral("4"));
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Estado(n), "AC");
    EXPECT_EQ(Linea(n, 2, "CanDespachada").toDouble(), 4);
    EXPECT_EQ(Linea(n, 0, "CanDespachada").toDouble(), 0);
}

// The number box: a number typed counts only once confirmed, and only a
// number of a voucher that exists.
TEST_F(EntregaValeTest, ElNumeroDelVale) {
    Existencia(QStringLiteral("A1"), 9);
    const qint64 n = Liberado(QStringLiteral("VS"), {"A1/01/2"});
    const qint64 otro = Liberado(QStringLiteral("VS"), {"B2/01/1", "A1/01/1"});
    Abre(n);
    Entrega(0, QStringLiteral("2"));
    ASSERT_TRUE(Grabar());
    // Typed and not confirmed: "Grabar" shows that voucher instead of posting
    // these rows into it.
    c->escribe(QStringLiteral("MemVar_1"), QString::number(otro));
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(Estado(n), "EN");
    EXPECT_EQ(Estado(otro), "EN");
    EXPECT_EQ(c->texto(F("MemVar_4", 0)), "B2");
    EXPECT_EQ(c->texto(F("MemVar_5", 0)), "0");
    EXPECT_FALSE(Grabar());

    struct Caso {
        const char* escrito;
        const char* aviso;
    };
    const Caso casos[] = {
        {"abc", "Valor para el formato no valido"},
        {"9999999999", "Valor para el formato no valido"},
        {"987654", "Se requiere valor existente, en tabla relacionada"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.escrito);
        CierraAviso(w());
        c->escribe(QStringLiteral("MemVar_1"), QString::fromLatin1(k.escrito));
        c->tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
        EXPECT_EQ(Aviso(w()), k.aviso);
        EXPECT_EQ(Foco(), "MemVar_1");
    }
    EXPECT_TRUE(c->visible("okNew"));
}

TEST_F(EntregaValeTest, TeclasYDesplazamiento) {
    QStringList lineas;
    for (int i = 0; i < 15; ++i) lineas << QStringLiteral("A1/01/0");
    Abre(Liberado(QStringLiteral("VS"), lineas));
    QScrollBar* barra = w()->grilla()->oMove;
    c->tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    EXPECT_EQ(Foco(), F("MemVar_5", 0));
    c->tecla(F("MemVar_5", 0), Qt::Key_Return);
    EXPECT_EQ(Foco(), F("MemVar_6", 0));
    c->tecla(F("MemVar_6", 0), Qt::Key_Return);
    EXPECT_EQ(Foco(), F("MemVar_5", 1));
    struct Paso {
        const char* campo;
        int tecla;
        const char* foco;
        int barra;
    };
    const Paso pasos[] = {
        {"MemVar_5(8)", Qt::Key_Down, "MemVar_5(9)", 0}, {"MemVar_5(9)", Qt::Key_Down, "MemVar_5(10)", 10},
        {"MemVar_5(10)", Qt::Key_Up, "MemVar_5(9)", 0},  {"MemVar_6(9)", Qt::Key_Down, "MemVar_6(10)", 10},
        {"MemVar_5(0)", Qt::Key_Up, "MemVar_5(0)", 0},   {"MemVar_5(100)", Qt::Key_Down, "MemVar_5(100)", -1},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.campo);
        if (p.barra >= 0 && QLatin1String(p.campo) != QLatin1String("MemVar_5(10)")) barra->setValue(0);
        if (p.barra < 0) barra->setValue(95);
        c->tecla(QString::fromLatin1(p.campo), p.tecla);
        EXPECT_EQ(Foco(), p.foco);
        if (p.barra >= 0) {
            EXPECT_EQ(barra->value(), p.barra);
        }
    }
    // Enter in the number box brings row 0 back into view.
    barra->setValue(20);
    c->tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
    EXPECT_EQ(barra->value(), 0);
    EXPECT_EQ(Foco(), F("MemVar_5", 0));
}

// The checks follow the voucher shown, whatever type the queue handed over.
TEST_F(EntregaValeTest, LosChequeosSiguenElTipoDelValeMostrado) {
    Existencia(QStringLiteral("A1"), 9);
    Abre(Liberado(QStringLiteral("DV"), {"A1/01/5"}), QStringLiteral("VS"));
    Entrega(0, QStringLiteral("7"));
    EXPECT_EQ(Aviso(w()), "");
    EXPECT_TRUE(Grabar());
    Entrega(0, QStringLiteral("4"));
    EXPECT_EQ(Aviso(w()), "La Cantidad Recibida no puede ser menor a la autorizada, Verifique");
    EXPECT_EQ(c->texto("Label7"), "Devolucion al Almacen");
}

// A contract voucher posts at the contract's price; a line whose item is off
// the contract is posted too, keeping its value, and the dispatcher is told.
TEST_F(EntregaValeTest, ValeDeContratoConUnItemFueraDelContrato) {
    const qint64 n = Liberado(QStringLiteral("VS"), {"B2/01/20/7", "C3/01/1/7"}, QStringLiteral("50"));
    Abre(n);
    Entrega(1, QStringLiteral("1"));
    EXPECT_FALSE(Grabar());  // off the contract: no limit passed, no word either
    EXPECT_EQ(mensajes.cuenta(), 0);
    Entrega(0, QStringLiteral("10"));
    ASSERT_TRUE(Grabar());
    c->pulsa(QStringLiteral("Grabar"));
    EXPECT_EQ(mensajes.textos(),
              QStringList({"Error al cargar valor del Item C3 del contrato de Compra 50, Verifique"}));
    EXPECT_EQ(Estado(n), "AC");
    EXPECT_EQ(Linea(n, 0, "Valor").toDouble(), 2500);
    EXPECT_EQ(Linea(n, 1, "Valor").toDouble(), 7);
    EXPECT_EQ(Linea(n, 1, "CanDespachada").toDouble(), 1);
}

// A released voucher changes only by its posting: the document save of the
// pattern underneath writes nothing into it.
TEST_F(EntregaValeTest, SoloElPosteoCambiaElVale) {
    const qint64 n = Liberado(QStringLiteral("VS"), {"A1/01/5"});
    const QStringList antes = LineasGuardadas(db(), n);
    Abre(n);
    static_cast<VentanaDocumento*>(w())->SaveValores();
    EXPECT_EQ(LineasGuardadas(db(), n), antes);
    EXPECT_EQ(Estado(n), "EN");
}

}  // namespace
