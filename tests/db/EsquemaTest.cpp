// The schema of both engines: every table and view is there in a new database,
// the views answer with their columns and rows, keys and references are
// enforced as errors the windows can show, the engine numbers documents, and
// the demo company loads and agrees with itself.

#include <QSet>

#include "app/Conexion.h"
#include "platform/Clave.h"
#include "platform/Migraciones.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// Every table of a new database, blank-separated.
const char* const kTablas =
    "Parametros Query Anulaciones Imagenes Bodegas NombrePerfiles Usuarios_T UsuariosJerarquia "
    "UsuariosBodegas Programas Acceso Unidades GrupoM GrupoS GrupoD GrupoContable CentroCosto_T "
    "Destinos_T CentroDestino TipoActividad Iva Retefuente Catalogo Existencias Equivalencias "
    "Proveedores_T ProveedorActividad Transportadores Departamentos Ciudades MovimientoEncabezado "
    "MovimientoDetalle TiposDocumentos ClasesEquipo Maquinas Ajustes AjustesDetalle Traslados "
    "TrasladosDetalle TrasBodega TrasBodegaDetalle Fisico Requisiciones RequisicionesDetalle "
    "Cotizaciones CotizacionesDetalle ReqCotizadas Compras ComprasDetalle ComprasPorDemanda "
    "ComprasPorDemandaDetalle RQCotizaciones Recepciones RecepcionesDetalle Catalogo_Tran Importaciones "
    "PagosCuentas PagosCuentasDetalles Iva_Pagos PagosTipos PagosEncabezado PagosDetalle Despachos "
    "Interventores RqOs OT RQCotizacionesOS CotizacionesOS CotizacionesDetalleOS InformeAlmacen "
    "InformeAlmacenDetalle NombreInformes InformeMultiple InformeMultipleDetalle Trm VersionEsquema";

// A view, the columns its readers rely on, and the rows it answers on the
// fixture below under a condition.
struct CasoVista {
    // The view's name, placed straight into the SQL.
    const char* vista;
    const char* columnas;  // blank-separated
    // Placed unquoted after WHERE in the count.
    const char* condicion;
    // Expected COUNT(*) of the view under the condition, with the fixture loaded.
    int filas;
};

// CON_Recepcionadas adds both invoices whatever their state: 2 on F1 and 3 on F2 give Recibidas 5.
// CON_IR has only the posted invoice F1: Valor 2*50 = 100, and IVA19 at 19 gives Iva 19. CON_RqOS
// leaves out service requisition 2, whose order is authorised, so one row remains. Destinos counts
// only MANT, since VIEJO is inactive.
const CasoVista kVistas[] = {
    {"Usuarios",
     "Login Descripcion NivelUsuario MontoMaximoSalidas MontoMaximoCompras Perfil Cargo "
     "Email Estado",
     "Login = 'pedro'", 1},
    {"Con_usuarios", "Login Descripcion", "1 = 1", 2},  // admin of the seed and pedro
    {"Con_Programas", "Programa Descripcion", "Programa = 'Frm030'", 1},
    {"Destinos", "CodigoDestino Descripcion Tipo Activo CodigoKORVA", "Activo = 1", 1},
    {"CentroCosto", "CentroCosto Descripcion CuentaContable Auxiliar Activo", "CentroCosto = '2020'", 1},
    {"Proveedores", "Nit Razonsocial Direccion Telefono1 Contacto Inactivo TipoRegimen CodigoCuenta", "1 = 1",
     1},
    // One row per supplier and activity, a repeated activity once.
    {"Proveedores_Actividad", "Nit Razonsocial Inactivo Actividad", "Nit = '800100200-1'", 2},
    {"Con_Existencias", "CodigoItem Descripcion", "CodigoItem = 'ROD6205'", 1},
    // Every requisition line; Detalle is the accounting group's description, NoCot the quotations.
    {"CREQUISICIONES",
     "Estado Usuario Descripcion Destino nombredestino NumeroDoc FechaProceso Nacional Observaciones "
     "CodigoItem nombreitem Cantidad NoCot EnRQ EnCO ObservaItem Detalle Prioridad",
     "Estado = 'AU' AND Detalle = 'REPUESTOS' AND NoCot = 2 AND Descripcion = 'PEDRO PEREZ'", 1},
    // Lines in IN only, once per authoriser of the requester.
    {"CREQUISICIONES2",
     "Usuarios Autorizador Usuario Descripcion Destino nombredestino NumeroDoc FechaProceso "
     "Observaciones CodigoItem nombreitem Cantidad ObservaItem Existencia Disponibles EnRQ",
     "Usuarios = 'admin' AND Autorizador = 'admin'", 1},
    // Received so far over every invoice of the order.
    {"CON_Recepcionadas", "NumeroDoc CodigoItem Recibidas", "NumeroDoc = 7 AND Recibidas = 5", 1},
    {"Compras_S", "NumeroDoc Proveedor RazonSocial FechaColocado Estado Autorizado", "NumeroDoc = 7", 1},
    // Posted receptions not yet in a voucher file, one row per reception and account pair.
    {"CON_IR",
     "NumeroDoc Proveedor RazonSocial TipoRegimen CodigoCuenta Ciudad Milaje FechaLlegada FletePro "
     "NitTercero CtaFleteTer FleteTer Valor CtaContable Iva CuentaContable Otros Factura",
     "NumeroDoc = 7 AND Valor = 100 AND Iva = 19", 1},
    // Requisitions whose service order is not authorised or closed.
    {"CON_RqOS",
     "NumeroDoc Fecha Usuario Estado Descripcion Referencia Destino Solicitante TipoActividad NoOS", "1 = 1",
     1},
};

// The fixture rows are loaded only by the test that calls fixture(); the other schema tests start
// from a new database.
class EsquemaTest : public PruebaBD {
  protected:
    // Rows the view counts depend on. Requisition 1 is AU and has the two quotations C1 and C2 for
    // the item, giving NoCot 2 in CREQUISICIONES. Requisition 2 is IN with one hierarchy row,
    // giving the single CREQUISICIONES2 row. The three activity rows hold REP twice, so
    // Proveedores_Actividad counts two.
    void fixture() {
        db().ejecutaScript(QStringLiteral(R"(
            INSERT INTO Unidades (CodigoUnidad, Descripcion) VALUES ('UND', 'UNIDAD');
            INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'PRINCIPAL');
            INSERT INTO GrupoContable (GrupoContab, Detalle, CtaContable) VALUES ('1455050', 'REPUESTOS', '145505');
            INSERT INTO Catalogo (CodigoItem, Descripcion, Unidad, GrupoContable)
                VALUES ('ROD6205', 'RODAMIENTO 6205', 'UND', '1455050');
            INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, Activo) VALUES ('MANT', 'TALLER', 'CC', 1);
            INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo, Activo) VALUES ('VIEJO', 'CERRADO', 'CC', 0);
            INSERT INTO CentroCosto_T (CentroCosto, Descripcion, Activo) VALUES ('2020', 'MANTENIMIENTO', 1);
            INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('pedro', 'PEDRO PEREZ', 'ADMIN');
            INSERT INTO UsuariosJerarquia (Usuarios, IdxId, Autoriza) VALUES ('admin', 0, 'pedro');
            INSERT INTO Proveedores_T (Nit, Razonsocial, TipoRegimen, CodigoCuenta)
                VALUES ('800100200-1', 'RODAMIENTOS SA', 'S', '220505');
            INSERT INTO ProveedorActividad (Proveedor, IdxId, Actividad) VALUES ('800100200-1', 0, 'REP');
            INSERT INTO ProveedorActividad (Proveedor, IdxId, Actividad) VALUES ('800100200-1', 1, 'ELE');
            INSERT INTO ProveedorActividad (Proveedor, IdxId, Actividad) VALUES ('800100200-1', 2, 'REP');
            INSERT INTO Iva (CodigoIva, Descripcion, Porcentaje, CuentaContable) VALUES ('IVA19', 'IVA', 19, '240805');
            INSERT INTO Cotizaciones (CodigoItem, Nit, NoCotizacion) VALUES ('ROD6205', '800100200-1', 'C1');
            INSERT INTO Cotizaciones (CodigoItem, Nit, NoCotizacion) VALUES ('ROD6205', '800100200-1', 'C2');
            -- requisition 1 authorised, requisition 2 waiting
            INSERT INTO Requisiciones (NumeroDoc, Usuario, Estado, Destino, Autorizador, Prioridad)
                VALUES (1, 'pedro', 'AU', 'MANT', 'admin', 1);
            INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, Estado)
                VALUES (1, 0, 'ROD6205', 4, 'AU');
            INSERT INTO Requisiciones (NumeroDoc, Usuario, Estado, Destino, Autorizador)
                VALUES (2, 'pedro', 'IN', 'MANT', 'admin');
            INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, Estado)
                VALUES (2, 0, 'ROD6205', 2, 'IN');
            -- order 7 received in two invoices, the first posted
            INSERT INTO Compras (NumeroDoc, Proveedor, Estado) VALUES (7, '800100200-1', 'RE');
            INSERT INTO Recepciones (NumeroDoc, Factura, Estado, ValorFleteProveedor) VALUES (7, 'F1', 'AC', 10);
            INSERT INTO Recepciones (NumeroDoc, Factura, Estado) VALUES (7, 'F2', 'RE');
            INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, CantidadRecibida, Valor, CodigoIva)
                VALUES (7, 'F1', 0, 'ROD6205', 2, 50, 'IVA19');
            INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, CantidadRecibida, Valor, CodigoIva)
                VALUES (7, 'F2', 0, 'ROD6205', 3, 50, 'IVA19');
            -- service requisition 1 free, 2 taken by an authorised order
            INSERT INTO RqOs (NumeroDoc, Usuario) VALUES (1, 'pedro');
            INSERT INTO RqOs (NumeroDoc, Usuario) VALUES (2, 'pedro');
            INSERT INTO OT (norq, Estado) VALUES (2, 'AU');
        )"));
    }
};

// Column names of a table or view, read from the empty result of WHERE 1 = 0 so no rows are
// fetched. They are lowercased so the check does not depend on the case the engine reports.
QSet<QString> columnasDe(Db& db, const QString& fuente) {
    QSet<QString> s;
    Consulta c = db.consulta(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(fuente));
    const QSqlRecord r = c.record();
    for (int i = 0; i < r.count(); ++i) s.insert(r.fieldName(i).toLower());
    return s;
}

// Every table in kTablas exists and can be selected from, every view in kVistas exists, and the
// reference tables listed come with at least one row.
TEST_F(EsquemaTest, NewDatabaseHasEveryTableAndView) {
    const QStringList tablas = QString::fromLatin1(kTablas).split(QLatin1Char(' '));
    // Guards the list itself: an entry dropped or two names run together changes the count.
    EXPECT_EQ(tablas.size(), 76);
    for (const QString& t : tablas) {
        EXPECT_TRUE(db().existeTabla(t)) << t.toStdString();
        EXPECT_NO_THROW(db().consulta(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(t)))
            << t.toStdString();
    }
    for (const CasoVista& v : kVistas) EXPECT_TRUE(db().existeTabla(QString::fromLatin1(v.vista))) << v.vista;
    // The reference tables come with their rows.
    for (const char* t : {"TiposDocumentos", "Departamentos", "Ciudades", "Programas", "Parametros"})
        EXPECT_GT(db().valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))).toInt(),
                  0)
            << t;
}

// For each view the expected columns are present (in any case) and the count under its condition
// matches. Then the first column of four views is checked, since it is the one a lookup window
// hands back.
TEST_F(EsquemaTest, ViewsAnswerWithTheirColumnsAndRows) {
    fixture();
    for (const CasoVista& v : kVistas) {
        const QString vista = QString::fromLatin1(v.vista);
        const QSet<QString> tiene = columnasDe(db(), vista);
        for (const QString& c : QString::fromLatin1(v.columnas).split(QLatin1Char(' ')))
            EXPECT_TRUE(tiene.contains(c.toLower())) << v.vista << " lacks " << c.toStdString();
        // Starts at -1 so that a count that throws can never match the expected number.
        int n = -1;
        try {
            n = db().valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                               .arg(vista, QString::fromLatin1(v.condicion)))
                    .toInt();
        } catch (const DbError& e) {
            ADD_FAILURE() << v.vista << ": " << e.texto.toStdString();
        }
        EXPECT_EQ(n, v.filas) << v.vista << " WHERE " << v.condicion;
    }
    // The first column is what the lookup window hands back.
    for (const auto& [vista, primera] : {std::pair{"Proveedores", "nit"},
                                         {"Con_Existencias", "codigoitem"},
                                         {"Usuarios", "login"},
                                         {"Compras_S", "numerodoc"}}) {
        // SELECT * keeps the view's own column order, so index 0 is its first column.
        Consulta c = db().consulta(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(vista)));
        EXPECT_EQ(c.record().fieldName(0).toLower(), QString::fromLatin1(primera)) << vista;
    }
}

// Two statements: the second must fail with a DbError (a key or reference the
// database enforces) and leave what the first wrote.
struct CasoRechazo {
    // Label printed with a failure.
    const char* que;
    // Must succeed; it runs outside any try, so a throw here ends the test.
    const char* primero;
    const char* segundo;
};

// The cases run in order and later ones use rows written by earlier ones: X1 for the stock row and
// X4 for the voucher line. N1 and the other codes come from the inserts at the start of the test.
// Duplicates are refused across case, X1 against x1 and ana against ANA, and a delete of 'g1' is
// refused for the group G1 in use.
const CasoRechazo kRechazos[] = {
    {"duplicate item code", "INSERT INTO Catalogo (CodigoItem) VALUES ('X1')",
     "INSERT INTO Catalogo (CodigoItem) VALUES ('x1')"},
    {"duplicate warehouse", "INSERT INTO Bodegas (CodigoBodega) VALUES ('09')",
     "INSERT INTO Bodegas (CodigoBodega) VALUES ('09')"},
    {"duplicate login", "INSERT INTO Usuarios_T (Login) VALUES ('ana')",
     "INSERT INTO Usuarios_T (Login) VALUES ('ANA')"},
    {"duplicate voucher line", "INSERT INTO MovimientoDetalle (NumeroDoc, IdxId) VALUES (5, 0)",
     "INSERT INTO MovimientoDetalle (NumeroDoc, IdxId) VALUES (5, 0)"},
    {"duplicate reception", "INSERT INTO Recepciones (NumeroDoc, Factura) VALUES (5, 'F1')",
     "INSERT INTO Recepciones (NumeroDoc, Factura) VALUES (5, 'F1')"},
    {"duplicate quotation", "INSERT INTO Cotizaciones (CodigoItem, Nit, NoCotizacion) VALUES ('A', 'N', 'Q')",
     "INSERT INTO Cotizaciones (CodigoItem, Nit, NoCotizacion) VALUES ('A', 'N', 'Q')"},
    {"unit in use", "INSERT INTO Catalogo (CodigoItem, Unidad) SELECT 'X2', 'KG' FROM Parametros",
     "DELETE FROM Unidades WHERE CodigoUnidad = 'KG'"},
    {"profile in use", "INSERT INTO Usuarios_T (Login, Perfil) VALUES ('luis', 'ADMIN')",
     "DELETE FROM NombrePerfiles WHERE CodigoPerfil = 'ADMIN'"},
    {"warehouse of a user", "INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES ('admin', 0, '01')",
     "DELETE FROM Bodegas WHERE CodigoBodega = '01'"},
    {"user in the hierarchy",
     "INSERT INTO UsuariosJerarquia (Usuarios, IdxId, Autoriza) VALUES ('admin', 0, 'admin')",
     "DELETE FROM Usuarios_T WHERE Login = 'admin'"},
    {"accounting group of an item", "INSERT INTO Catalogo (CodigoItem, GrupoContable) VALUES ('X3', 'G1')",
     "DELETE FROM GrupoContable WHERE GrupoContab = 'g1'"},
    {"major group of an item", "INSERT INTO Catalogo (CodigoItem, GrupoInventarioM) VALUES ('X4', 'M1')",
     "DELETE FROM GrupoM WHERE GrupoM = 'M1'"},
    {"warehouse with item rows", "INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('X1', '02')",
     "DELETE FROM Bodegas WHERE CodigoBodega = '02'"},
    {"activity of a supplier",
     "INSERT INTO ProveedorActividad (Proveedor, IdxId, Actividad) VALUES ('N1', 0, 'REP')",
     "DELETE FROM TipoActividad WHERE TipoActividad = 'REP'"},
    {"cost centre in a split",
     "INSERT INTO CentroDestino (Destino, IdxId, CentroCosto) VALUES ('D1', 0, 'C1')",
     "DELETE FROM CentroCosto_T WHERE CentroCosto = 'C1'"},
    {"destination of a voucher", "INSERT INTO MovimientoEncabezado (Destino) VALUES ('D1')",
     "DELETE FROM Destinos WHERE CodigoDestino = 'D1'"},
    {"item on a voucher line",
     "INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem) VALUES (9, 0, 'X4')",
     "DELETE FROM Catalogo WHERE CodigoItem = 'X4'"},
    {"supplier of an order", "INSERT INTO Compras (Proveedor) VALUES ('N1')",
     "DELETE FROM Proveedores_T WHERE Nit = 'N1'"},
    {"VAT rate of an order line",
     "INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoIva) VALUES (1, 0, 'I1')",
     "DELETE FROM Iva WHERE CodigoIva = 'I1'"},
    {"unknown profile", "SELECT 1 FROM Parametros",
     "INSERT INTO Usuarios_T (Login, Perfil) VALUES ('eva', 'NADIE')"},
};

// A database made by the version before, whose received quantities went by
// the reception line's position, is brought up to date: its views count each
// reception line on the order line it recorded, once.
TEST_F(EsquemaTest, AnEarlierDatabaseIsBroughtUpToDate) {
    db().ejecutaScript(QStringLiteral(R"(
        DROP VIEW CON_RecibidoLineas;
        CREATE VIEW CON_RecibidoLineas AS
        SELECT ComprasDetalle.NumeroDoc, ComprasDetalle.IdxId,
               COALESCE((SELECT SUM(RecepcionesDetalle.CantidadRecibida) FROM RecepcionesDetalle
                         WHERE RecepcionesDetalle.NumeroDoc = ComprasDetalle.NumeroDoc
                           AND RecepcionesDetalle.IdxId = ComprasDetalle.IdxId),
                        ComprasDetalle.CantidadRecibida) AS CantidadRecibida
        FROM ComprasDetalle;
        DELETE FROM VersionEsquema;
        INSERT INTO Compras (NumeroDoc, Estado) VALUES (904, 'RE');
        INSERT INTO ComprasDetalle (NumeroDoc, IdxId, CodigoItem, CantidadPedida) VALUES (904, 0, 'A1', 10), (904, 1, 'B2', 5);
        INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, CantidadRecibida, IdxIdCompra)
            VALUES (904, 'F1', 0, 'B2', 5, 1), (904, 'F0', 1, 'B2', 0, NULL);
    )"));
    // Records version 1 as the database's level before the update runs.
    db().ejecuta(QStringLiteral("INSERT INTO VersionEsquema (Version, Fecha) VALUES (1, ?)"),
                 {QDateTime(QDate(2026, 1, 5), QTime(8, 0))});
    auto recibido = [&] {
        QStringList r;
        for (const QVariantList& f :
             db().filas(QStringLiteral("SELECT IdxId, CantidadRecibida FROM CON_RecibidoLineas WHERE "
                                       "NumeroDoc = 904 ORDER BY IdxId")))
            r << QStringLiteral("%1:%2").arg(f[0].toInt()).arg(f[1].toDouble());
        return r.join(QLatin1Char(' '));
    };
    // The old view's wrong answer, checked first so the later check proves a change.
    ASSERT_EQ(recibido(), QStringLiteral("0:5 1:0"));
    ActualizaEsquema(db());
    EXPECT_EQ(db().versionEsquema(), VersionEsquemaActual());
    EXPECT_EQ(recibido(), QStringLiteral("0:0 1:5"));
    EXPECT_TRUE(db().existeTabla(QStringLiteral("CON_LlegadaCompras")));
    // Once up to date, opening it again changes nothing.
    ActualizaEsquema(db());
    // Two version rows in all, the seeded one and one more, after both calls.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM VersionEsquema")).toInt(), 2);
}

// Code rows go in first so the first statement of each case can name them. Each second statement
// must throw a DbError with text. The deletes refused along the way leave their rows, which is
// checked at the end.
TEST_F(EsquemaTest, KeysAndReferencesRefuseWithAnError) {
    for (const char* s :
         {"INSERT INTO Unidades (CodigoUnidad) VALUES ('KG')",
          "INSERT INTO Bodegas (CodigoBodega) VALUES ('01')",
          "INSERT INTO Bodegas (CodigoBodega) VALUES ('02')",
          "INSERT INTO GrupoContable (GrupoContab) VALUES ('G1')",
          "INSERT INTO GrupoM (GrupoM) VALUES ('M1')",
          "INSERT INTO TipoActividad (TipoActividad) VALUES ('REP')",
          "INSERT INTO CentroCosto_T (CentroCosto) VALUES ('C1')",
          "INSERT INTO Destinos_T (CodigoDestino) VALUES ('D1')",
          "INSERT INTO Proveedores_T (Nit) VALUES ('N1')", "INSERT INTO Iva (CodigoIva) VALUES ('I1')"})
        db().ejecuta(QString::fromLatin1(s));
    for (const CasoRechazo& c : kRechazos) {
        db().ejecuta(QString::fromLatin1(c.primero));
        bool error = false;
        try {
            // The second statement is committed only if it does not throw.
            Transaccion t(db());
            db().ejecuta(QString::fromLatin1(c.segundo));
            t.commit();
        } catch (const DbError& e) {
            error = true;
            // A refusal must carry text, so the window has something to show.
            EXPECT_FALSE(e.texto.isEmpty()) << c.que;
        }
        EXPECT_TRUE(error) << c.que;
    }
    // The refused deletes left their rows.
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM Unidades WHERE CodigoUnidad = 'KG'")));
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM NombrePerfiles WHERE CodigoPerfil = 'ADMIN'")));
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM Bodegas WHERE CodigoBodega = '01'")));
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM Catalogo WHERE CodigoItem = 'X4'")));
    // The delete went through the view Destinos, and the row is still in Destinos_T.
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM Destinos_T WHERE CodigoDestino = 'D1'")));
}

// An item may name group and activity codes that have no row. An item with a stock row can still
// be deleted, while a warehouse with stock rows is refused above.
TEST_F(EsquemaTest, CodesNobodyNamesAreDeletedAndReadNamesWrite) {
    // Codes typed before their row exists are stored; an unused code, item or
    // destination is deleted, a destination also through its read name.
    db().ejecuta(QStringLiteral(
        "INSERT INTO Catalogo (CodigoItem, GrupoContable, TipoActividad) VALUES ('A', 'NO', 'N')"));
    db().ejecuta(QStringLiteral("INSERT INTO Destinos_T (CodigoDestino) VALUES ('D2')"));
    db().ejecuta(QStringLiteral("INSERT INTO Bodegas (CodigoBodega) VALUES ('07')"));
    db().ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES ('A', '07')"));
    // (SQLite deletes through the view in a trigger, which reports no changed rows.)
    db().ejecuta(QStringLiteral("DELETE FROM Destinos WHERE CodigoDestino = 'd2'"));
    // ejecuta answers the number of rows deleted: the item A.
    EXPECT_EQ(db().ejecuta(QStringLiteral("DELETE FROM Catalogo WHERE CodigoItem = 'A'")), 1);
    // No destination is left, so the delete through the view reached Destinos_T.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Destinos_T")).toInt(), 0);
    // A user's name written through the users' read name reaches the table.
    db().ejecuta(QStringLiteral("UPDATE Usuarios SET Descripcion = ? WHERE Login = 'admin'"),
                 {QStringLiteral("ANA")});
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT Descripcion FROM Usuarios_T WHERE Login = 'admin'")).toString(),
        QStringLiteral("ANA"));
}

// separaSentencias splits a script on semicolons but keeps a BEGIN ... END trigger body as one
// statement. It drops the semicolon that ends a statement and keeps a final statement that has
// none.
TEST(SentenciasEsquema, TriggerBodyStaysOneStatement) {
    const QStringList s = separaSentencias(QStringLiteral(
        "CREATE TRIGGER t BEFORE DELETE ON a BEGIN SELECT RAISE(ABORT, 'x'); DELETE FROM b; END;\n"
        "CREATE TRIGGER u BEFORE DELETE ON a FOR EACH ROW EXECUTE FUNCTION f();\nSELECT 1"));
    ASSERT_EQ(s.size(), 3);
    EXPECT_TRUE(s[0].endsWith(QStringLiteral("END")));
    EXPECT_TRUE(s[1].endsWith(QStringLiteral("f()")));
    EXPECT_EQ(s[2], QStringLiteral("SELECT 1"));
}

// Every numbered document: the engine gives the number, higher than the last,
// and a new header starts in its default state.
struct CasoNumero {
    // Table of the document header.
    const char* tabla;
    // Column the engine fills with the number.
    const char* columna;
    const char* estadoInicial;  // nullptr where the document has no state column
};

// Order matters: index 4, Requisiciones, is reused below after a row is numbered by hand.
const CasoNumero kNumerados[] = {
    {"MovimientoEncabezado", "NumeroDoc", "IN"},
    {"Ajustes", "Numero", "IN"},
    {"Traslados", "NumeroDoc", "IN"},
    {"TrasBodega", "NumeroDoc", "IN"},
    {"Requisiciones", "NumeroDoc", "IN"},
    {"Compras", "NumeroDoc", "IN"},
    {"ComprasPorDemanda", "NumeroDoc", nullptr},
    {"Importaciones", "NumeroDoc", "IN"},
    {"PagosEncabezado", "NumeroDoc", "IN"},
    {"RqOs", "NumeroDoc", "IN"},
    {"OT", "NumeroDoc", "IN"},
};

// Inserts two headers with only Usuario and reads back the number the engine gave each. Both must
// exceed minimo and the second must exceed the first. Where the document has a state column, the
// second header's state must be the default.
void numeraDos(Db& db, const CasoNumero& c, qint64 minimo) {
    const QString ins =
        QStringLiteral("INSERT INTO %1 (Usuario) VALUES (?)").arg(QString::fromLatin1(c.tabla));
    const qint64 a = db.insertaId(ins, {QStringLiteral("u")}, QString::fromLatin1(c.columna));
    const qint64 b = db.insertaId(ins, {QStringLiteral("u")}, QString::fromLatin1(c.columna));
    EXPECT_GT(a, minimo) << c.tabla;
    EXPECT_GT(b, a) << c.tabla;
    if (c.estadoInicial) {
        EXPECT_EQ(db.valor(QStringLiteral("SELECT Estado FROM %1 WHERE %2 = ?")
                               .arg(QString::fromLatin1(c.tabla), QString::fromLatin1(c.columna)),
                           {b})
                      .toString(),
                  QString::fromLatin1(c.estadoInicial))
            << c.tabla;
    }
}

// Every document is numbered by the engine. A requisition stored with number 500 does not stop the
// numbering, and the next numbers come after it.
TEST_F(EsquemaTest, EngineNumbersEveryDocument) {
    for (const CasoNumero& c : kNumerados) numeraDos(db(), c, 0);
    // Rows numbered by hand (an import of old documents) do not stop the numbering.
    db().ejecuta(QStringLiteral("INSERT INTO Requisiciones (NumeroDoc, Usuario) VALUES (500, 'x')"));
    // A PostgreSQL serial sequence does not move when a value is given by hand, so it is set to
    // 500 here to match.
    if (db().esPostgres())
        db().ejecuta(
            QStringLiteral("SELECT setval(pg_get_serial_sequence('requisiciones', 'numerodoc'), 500)"));
    // The next two requisitions must come after 500.
    numeraDos(db(), kNumerados[4], 500);
}

// A voucher number of 40000 is past 32767, and 2000000000 needs 32 bits. The account code with a
// leading zero and a letter must come back as text. The seeded admin password is stored as an
// argon2 hash that verifies against kClaveInicialAdmin.
TEST_F(EsquemaTest, SixteenBitLimitsAreGone) {
    // Counters and document numbers of 32 bits: a voucher past 32767 and a user level above 255.
    db().ejecuta(QStringLiteral("INSERT INTO MovimientoEncabezado (NumeroDoc, Usuario) VALUES (40000, 'x')"));
    db().ejecuta(QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId) VALUES (40000, 0)"));
    db().ejecuta(
        QStringLiteral("INSERT INTO Anulaciones (Transaccion, NumeroDoc) VALUES ('VS', 2000000000)"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT MAX(NumeroDoc) FROM Anulaciones")).toLongLong(),
              2000000000LL);
    // A ledger account keeps its leading zeros and letters.
    db().ejecuta(QStringLiteral("INSERT INTO Iva (CodigoIva, CuentaContable) VALUES ('X', '0240805A')"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT CuentaContable FROM Iva WHERE CodigoIva = 'X'")).toString(),
              QStringLiteral("0240805A"));
    // The administrator's password is a salted hash that fits the column.
    const QString h =
        db().valor(QStringLiteral("SELECT Password FROM Usuarios_T WHERE Login = 'admin'")).toString();
    EXPECT_TRUE(h.startsWith(QStringLiteral("$argon2")));
    EXPECT_TRUE(verificaClave(QString::fromLatin1(kClaveInicialAdmin), h));
}

// ------------------------------------------------------------------ demo company

class DemoTest : public PruebaBD {
  protected:
    // Each demo test loads the demo company into a new database; a load that throws stops the test
    // before any count.
    void SetUp() override {
        PruebaBD::SetUp();
        ASSERT_NO_THROW(CargaDemo(db()));
    }
    // Runs a single-value query and answers it as an int.
    int cuenta(const QString& sql) { return db().valor(sql).toInt(); }
};

// Counts of what the demo loads, and checks that every destination is split over cost centres
// adding up to 100. Every item's codes must name rows of their code tables, and every item must
// have a stock row.
TEST_F(DemoTest, LoadsTheCompany) {
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Bodegas")), 3);
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT Descripcion FROM Bodegas WHERE CodigoBodega = '01'")).toString(),
        QStringLiteral("ALMACEN PRINCIPAL"));
    EXPECT_GE(cuenta(QStringLiteral("SELECT COUNT(*) FROM Catalogo")), 30);
    EXPECT_GE(cuenta(QStringLiteral("SELECT COUNT(*) FROM Equivalencias WHERE Reemplaza = 1")), 3);
    EXPECT_GE(cuenta(QStringLiteral("SELECT COUNT(*) FROM Proveedores_Actividad")), 6);
    // Every destination is split over cost centres adding up to 100.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Destinos d WHERE (SELECT SUM(Porcentaje) FROM "
                                    "CentroDestino c WHERE c.Destino = d.CodigoDestino) <> 100")),
              0);
    // Needed beside the sum check: a destination with no split sums to NULL, and NULL <> 100 is
    // not true, so the check above would pass it.
    EXPECT_EQ(cuenta(QStringLiteral(
                  "SELECT COUNT(*) FROM Destinos d WHERE NOT EXISTS (SELECT 1 FROM CentroDestino c "
                  "WHERE c.Destino = d.CodigoDestino)")),
              0);
    // Every item's codes name rows of their code tables.
    EXPECT_EQ(cuenta(QStringLiteral(R"(
                  SELECT COUNT(*) FROM Catalogo c
                  WHERE NOT EXISTS (SELECT 1 FROM GrupoContable g WHERE g.GrupoContab = c.GrupoContable)
                     OR NOT EXISTS (SELECT 1 FROM GrupoM m WHERE m.GrupoM = c.GrupoInventarioM)
                     OR NOT EXISTS (SELECT 1 FROM GrupoS s WHERE s.GrupoS = c.GrupoInventarioS)
                     OR NOT EXISTS (SELECT 1 FROM GrupoD x WHERE x.GrupoD = c.GrupoInventarioD)
                     OR NOT EXISTS (SELECT 1 FROM TipoActividad t WHERE t.TipoActividad = c.TipoActividad)
                     OR NOT EXISTS (SELECT 1 FROM Existencias e WHERE e.CodigoItem = c.CodigoItem))")),
              0);
}

// Each demo login verifies with its own password and not with another. Each has its profile and at
// least one warehouse.
TEST_F(DemoTest, UsersOfThreeProfilesSignInWithHashes) {
    struct {
        const char* login;
        const char* clave;
        const char* perfil;
    } const usuarios[] = {{"admin", "admin", "ADMIN"},
                          {"gerente", "gerente1", "ADMIN"},
                          {"almacen", "almacen1", "ALMACEN"},
                          {"compras", "compras1", "COMPRAS"}};
    for (const auto& u : usuarios) {
        Consulta c = db().consulta(QStringLiteral("SELECT Password, Perfil FROM Usuarios_T WHERE Login = ?"),
                                   {QString::fromLatin1(u.login)});
        ASSERT_TRUE(c.next()) << u.login;
        EXPECT_TRUE(verificaClave(QString::fromLatin1(u.clave), c.texto(QStringLiteral("Password"))))
            << u.login;
        EXPECT_FALSE(verificaClave(QStringLiteral("otra"), c.texto(QStringLiteral("Password")))) << u.login;
        EXPECT_EQ(c.texto(QStringLiteral("Perfil")), QString::fromLatin1(u.perfil));
        // The login is placed inside the quotes of the SQL rather than bound.
        EXPECT_GT(
            cuenta(QStringLiteral("SELECT COUNT(*) FROM UsuariosBodegas WHERE Usuario = '%1'").arg(u.login)),
            0);
    }
    // Each profile's rights, and the requisitions waiting for the storekeeper's authorisers.
    EXPECT_EQ(cuenta(QStringLiteral(
                  "SELECT COUNT(*) FROM Acceso WHERE Usuario = 'ALMACEN' AND Programa = 'Frm039' AND "
                  "Total = 1")),
              1);
    EXPECT_EQ(cuenta(QStringLiteral(
                  "SELECT COUNT(*) FROM Acceso WHERE Usuario = 'COMPRAS' AND Programa = 'Frm039'")),
              0);
    // Two hierarchy rows have almacen as authoriser.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM UsuariosJerarquia WHERE Autoriza = 'almacen'")), 2);
    // Some requisitions are waiting for this login in CREQUISICIONES2, and some AU lines show in
    // CREQUISICIONES.
    EXPECT_GT(cuenta(QStringLiteral("SELECT COUNT(*) FROM CREQUISICIONES2 WHERE Usuarios = 'gerente'")), 0);
    EXPECT_GT(cuenta(QStringLiteral("SELECT COUNT(*) FROM CREQUISICIONES WHERE Estado = 'AU'")), 0);
}

// Recomputes stock per item and warehouse from posted (AC) documents dated up to now. Positive
// received quantities add, and DV vouchers add while other vouchers take away. Transfer lines add
// as stored. D adjustment lines add and others take away, so a D line of 2 and a C line of 1 net
// +1. Warehouse moves add at the destination and take away at the origin.
TEST_F(DemoTest, StoredStockIsWhatThePostedDocumentsGive) {
    // The stock of each item and warehouse summed over the posted documents as
    // the stock figure counts them, against the stored column.
    const QString stock = QStringLiteral(R"(
        SELECT e.CodigoItem, e.Bodega, e.Existencia AS Guardada,
          COALESCE((SELECT SUM(d.CantidadRecibida) FROM Recepciones h
                    JOIN RecepcionesDetalle d ON d.NumeroDoc = h.NumeroDoc AND d.Factura = h.Factura
                    WHERE h.Estado = 'AC' AND d.CantidadRecibida > 0 AND d.CodigoItem = e.CodigoItem
                      AND d.Bodega = e.Bodega AND h.FechaLlegada <= ?), 0)
        + COALESCE((SELECT SUM(CASE WHEN h.Transaccion = 'DV' THEN d.CanDespachada ELSE -d.CanDespachada END)
                    FROM MovimientoEncabezado h JOIN MovimientoDetalle d ON d.NumeroDoc = h.NumeroDoc
                    WHERE h.Estado = 'AC' AND d.CodigoItem = e.CodigoItem AND d.Bodega = e.Bodega
                      AND h.FechaEntrega <= ?), 0)
        + COALESCE((SELECT SUM(d.Cantidad) FROM Traslados h JOIN TrasladosDetalle d ON d.NumeroDoc = h.NumeroDoc
                    WHERE h.Estado = 'AC' AND d.CodigoItem = e.CodigoItem AND d.Bodega = e.Bodega
                      AND h.Fecha <= ?), 0)
        + COALESCE((SELECT SUM(CASE WHEN d.Tipo = 'D' THEN d.Cantidad ELSE -d.Cantidad END)
                    FROM Ajustes h JOIN AjustesDetalle d ON d.Numero = h.Numero
                    WHERE h.Estado = 'AC' AND d.Referencia = e.CodigoItem AND d.Bodega = e.Bodega
                      AND h.Fecha <= ?), 0)
        + COALESCE((SELECT SUM(CASE WHEN h.BodegaDestino = e.Bodega THEN d.Cantidad ELSE 0 END)
                         - SUM(CASE WHEN h.BodegaOrigen = e.Bodega THEN d.Cantidad ELSE 0 END)
                    FROM TrasBodega h JOIN TrasBodegaDetalle d ON d.NumeroDoc = h.NumeroDoc
                    WHERE h.Estado = 'AC' AND d.CodigoItem = e.CodigoItem AND h.Fecha <= ?), 0) AS Calculada
        FROM Existencias e)");
    const QDateTime ahora = QDateTime::currentDateTime();
    // The five ? marks, one per document kind, all get the same moment.
    Consulta c = db().consulta(stock, {ahora, ahora, ahora, ahora, ahora});
    int filas = 0, conStock = 0;
    while (c.next()) {
        ++filas;
        // Stored and computed stock must agree to within 1e-6.
        EXPECT_NEAR(c.numero(QStringLiteral("Guardada")), c.numero(QStringLiteral("Calculada")), 1e-6)
            << c.texto(QStringLiteral("CodigoItem")).toStdString() << " "
            << c.texto(QStringLiteral("Bodega")).toStdString();
        // No computed stock may be negative.
        EXPECT_GE(c.numero(QStringLiteral("Calculada")), 0.0);
        if (c.numero(QStringLiteral("Calculada")) > 0) ++conStock;
    }
    // At least 30 stock rows, and at least 30 of them above zero.
    EXPECT_GE(filas, 30);
    EXPECT_GE(conStock, 30);
    // Open documents wait in every queue: a released voucher, an entered one, an order to authorise.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MovimientoEncabezado WHERE Estado = 'EN'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MovimientoEncabezado WHERE Estado = 'IN'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Compras WHERE Estado = 'IN' AND Autorizado = 0")),
              1);
    // One reception, one pair of accounts: one row for the receiving voucher file.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CON_IR")), 1);
}

// Demo dates are set from the day of loading: the open voucher is dated today and nothing posted
// lies in the future. Some quotations are still open, and today's exchange rate exists. Each
// numbered document continues after the demo's highest number.
TEST_F(DemoTest, DatesFollowTheDayOfLoadingAndNumberingGoesOn) {
    // The newest open voucher is dated today; posted documents lie before now.
    Consulta c =
        db().consulta(QStringLiteral("SELECT FechaProceso FROM MovimientoEncabezado WHERE Estado = 'IN'"));
    ASSERT_TRUE(c.next());
    // Only the date part is compared, so the time of loading does not matter.
    EXPECT_EQ(c.fecha(QStringLiteral("FechaProceso")).date(), QDate::currentDate());
    const QDateTime ahora = QDateTime::currentDateTime();
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM Recepciones WHERE FechaLlegada > ?"), {ahora})
                  .toInt(),
              0);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM MovimientoEncabezado WHERE Estado = 'AC' AND "
                                        "FechaEntrega > ?"),
                         {ahora})
                  .toInt(),
              0);
    EXPECT_GT(db().valor(QStringLiteral("SELECT COUNT(*) FROM Cotizaciones WHERE FechaLimite >= ?"), {ahora})
                  .toInt(),
              0);
    // Today's exchange rate is there for receptions in the second currency.
    EXPECT_TRUE(db().existe(QStringLiteral("SELECT 1 FROM Trm WHERE Fecha = ? AND Trmdia > 0"),
                            {QDateTime(QDate::currentDate(), QTime(0, 0))}));
    // New documents are numbered after the demo's own.
    for (const CasoNumero& n : kNumerados) {
        // COALESCE gives 0 for a table without demo rows, so its new numbers need only be
        // positive.
        const qint64 ultimo =
            db().valor(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2")
                           .arg(QString::fromLatin1(n.columna), QString::fromLatin1(n.tabla)))
                .toLongLong();
        numeraDos(db(), n, ultimo);
    }
}

}  // namespace
