// "Reporte de Querys de Item con RQ CO IR" as a buyer runs it: the
// requisitions processed in March with their orders and receptions, by each
// purchase-status criterion and by the group, item and destination filters;
// IMP_ITEM compared with its reference.
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QRadioButton>

#include "AyudaCompras.h"
#include "AyudaReportes.h"
#include "purchasing/RepQuery.h"

using namespace korva;
using namespace korva::prueba;

namespace {

class RepQueryTest : public PruebaCompras {
  protected:
    void SetUp() override {
        PruebaCompras::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLRepQueryItem.Rpt"), RutaReporte));
        // The period ends at 2024-03-31 00:00, yet requisition 203, processed that day at 18:00,
        // is expected in every run and 204, processed at 2024-04-01 00:00, in none, so the whole
        // last day counts.
        periodo("2024-03-01 00:00", "2024-03-31 00:00");
        // A one-character major group beside a two-character one.
        db().ejecutaScript(
            QStringLiteral("INSERT INTO GrupoM (GrupoM, Detalle) VALUES ('M', 'MAYOR'), ('MA', 'MAQUINAS');"
                           "UPDATE Catalogo SET GrupoInventarioM = 'M' WHERE CodigoItem = 'A1';"
                           "UPDATE Catalogo SET GrupoInventarioM = 'MA' WHERE CodigoItem = 'C3';"));
        rq(200, "D7", {"A1"});  // no order
        rq(201, "D7", {"B2"});  // ordered, not received
        rq(202, "M1", {"C3"});  // ordered and received
        rq(203, "D7", {"A1"});  // the last day in the evening
        rq(204, "D7", {"A1"});  // the day after the period
        // Processing dates are overwritten after rq has created the rows, placing 203 and 204 on
        // either side of the period's end.
        db().ejecuta(QStringLiteral("UPDATE Requisiciones SET FechaProceso = ? WHERE NumeroDoc = 203"),
                     {Momento("2024-03-31 18:00")});
        db().ejecuta(QStringLiteral("UPDATE Requisiciones SET FechaProceso = ? WHERE NumeroDoc = 204"),
                     {Momento("2024-04-01 00:00")});
        // The last argument of linea ties each order line back to its requisition, which is how
        // IMP_ITEM later shows B2:201:700 and C3:202:701.
        orden({.numero = 700, .proveedor = "N1", .destino = "D7", .colocado = "2024-03-05 09:00"});
        linea(700, 0, "B2", 10, 5, 0, "I19", 0, 201);
        orden({.numero = 701, .proveedor = "N2", .destino = "M1", .colocado = "2024-03-06 09:00"});
        linea(701, 0, "C3", 10, 7, 0, "I19", 0, 202);
        // Only order 701 gets a reception; this is what separates the Option2 rows from the
        // Option3 rows.
        recepcion(701, "F1", "2024-03-09 10:00", {{0, "C3", 10}});
    }
    RepQuery* Abre() { return Ventanas::instancia<RepQuery>(); }
    // Rows come back as colon-joined values in the form item:requisition:order:reception, with a
    // missing order or reception read as 0, sorted so that each case can compare against a fixed
    // list.
    QStringList Requisiciones() {
        return Filas(db(),
                     QStringLiteral("SELECT CodigoItem, Requisicion, COALESCE(Compra, 0), "
                                    "COALESCE(Recepcion, 0) FROM IMP_ITEM ORDER BY CodigoItem, Requisicion"));
    }
};

TEST_F(RepQueryTest, OpensWithTodasAndEveryFilterAtTodos) {
    RepQuery* v = Abre();
    Conductor c(v);
    EXPECT_EQ(v->windowTitle(), "Reporte de Querys de Item con RQ CO IR");
    for (const char* n : {"Item", "Combo4", "Combo5", "Combo6", "Combo1"})
        EXPECT_EQ(c.texto(QString::fromLatin1(n)), "TODOS") << n;
    // Option4 is the "Todas" criterion that EachCriterion checks against the full reference.
    EXPECT_TRUE(v->Option4->isChecked());
    EXPECT_EQ(v->Option1->text(), "Requisiciones sin Compras");
    EXPECT_EQ(v->Option3->text(), "Requisiciones Compradas y Recepcionadas");
    EXPECT_EQ(c.texto(QStringLiteral("Command1")), "Ejecutar");
    EXPECT_EQ(c.texto(QStringLiteral("Command2")), "Salir");
    EXPECT_TRUE(c.existe(QStringLiteral("Image1")));
    // The group code, three blanks, its detail.
    EXPECT_EQ(v->filtro(QStringLiteral("Combo4"))->itemText(1), "M   MAYOR");
}

TEST_F(RepQueryTest, EachCriterion) {
    struct Caso {
        const char* opcion;
        QStringList filas;
    };
    // Requisition 204 is in no list because it falls after the period; Option4 holds every
    // requisition inside it, whatever its purchase state.
    const Caso casos[] = {
        {"Option4", {"A1:200:0:0", "A1:203:0:0", "B2:201:700:0", "C3:202:701:701"}},
        {"Option1", {"A1:200:0:0", "A1:203:0:0"}},
        // An order and no reception: the received requisition stays out.
        {"Option2", {"B2:201:700:0"}},
        // Both an order and a reception.
        {"Option3", {"C3:202:701:701"}},
    };
    // Each case chooses its radio button, runs Ejecutar, expects no message and the listed rows,
    // and expects Ejecutar to be enabled again afterwards.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.opcion);
        RepQuery* v = Abre();
        Conductor c(v);
        c.fija(QString::fromLatin1(k.opcion), true);
        ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        EXPECT_EQ(Requisiciones(), k.filas);
        EXPECT_TRUE(c.habilitado(QStringLiteral("Command1")));
    }
    // "Todas" in full, against the reference.
    Conductor c(Abre());
    c.fija(QStringLiteral("Option4"), true);
    ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
    // The whole IMP_ITEM table, ordered by item and requisition, is compared with the stored
    // imp_item.txt.
    const QString tabla =
        VolcadoTabla(db(), QStringLiteral("IMP_ITEM"), QStringLiteral("CodigoItem, Requisicion"));
    EXPECT_EQ(tabla.toStdString(), Referencia(QStringLiteral("imp_item.txt"), tabla).toStdString());
    // The report engine must point at the template installed in SetUp, and its tabular output must
    // name item C3.
    EXPECT_TRUE(oCr().reportFileName().endsWith(QStringLiteral("SQLRepQueryItem.Rpt")));
    EXPECT_TRUE(tabular().contains(QStringLiteral("Item C3 PERNO"))) << tabular().toStdString();
}

TEST_F(RepQueryTest, FiltersCompareTheChosenCode) {
    struct Caso {
        const char* control;
        const char* codigo;
        QStringList filas;
    };
    // In the last Item case the code carries quote characters. The empty result expected shows
    // that the chosen text is matched as a literal code and not read as part of the query.
    const Caso casos[] = {
        // A one-character group is not mistaken for the longer one.
        {"Combo4", "M", {"A1:200:0:0", "A1:203:0:0"}},
        {"Combo4", "MA", {"C3:202:701:701"}},
        {"Combo1", "M1", {"C3:202:701:701"}},
        {"Item", "B2", {"B2:201:700:0"}},
        {"Item", "B2' OR '1'='1", {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.control) + " " + k.codigo);
        RepQuery* v = Abre();
        Conductor c(v);
        // EligeFiltro can fail fatally, for example when the code is not in the control's list.
        // The check after it then ends the whole test instead of running Ejecutar on a wrong
        // filter.
        EligeFiltro(v, c, k.control, k.codigo);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
        EXPECT_EQ(Requisiciones(), k.filas);
    }
}

TEST_F(RepQueryTest, AFailingRunIsReportedAndEjecutarComesBack) {
    struct Caso {
        const char* texto;  // the stored text; nullptr: no row
        const char* mensaje;
    };
    // With no QITEM row the message must name "QITEM". With a statement on a table that does not
    // exist, the empty expected text accepts any message, since every string contains "".
    const Caso casos[] = {{nullptr, "\"QITEM\""}, {"SELECT Nada FROM NoExiste", ""}};
    for (const Caso& k : casos) {
        // The row is deleted first so that each case starts from the same state, and it is
        // inserted again only when the case gives a text.
        db().ejecuta(QStringLiteral("DELETE FROM Query WHERE CodigoQuery = 'QITEM'"));
        if (k.texto)
            db().ejecuta(QStringLiteral("INSERT INTO Query (CodigoQuery, Texto) VALUES ('QITEM', ?)"),
                         {QString::fromLatin1(k.texto)});
        mensajes.limpia();
        Conductor c(Abre());
        ASSERT_TRUE(c.pulsa(QStringLiteral("Command1")));
        EXPECT_EQ(mensajes.cuenta(), 1);
        EXPECT_TRUE(mensajes.ultimo().contains(QString::fromLatin1(k.mensaje)))
            << mensajes.ultimo().toStdString();
        // After the failure the busy cursor must have been restored and Ejecutar enabled again.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(c.habilitado(QStringLiteral("Command1")));
    }
}

}  // namespace
