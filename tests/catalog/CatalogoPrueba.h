/*
 * Builds a small company in the database before each test: two units, one row each in GrupoM,
 * GrupoS and GrupoD, five GrupoContable rows, two activity types, warehouses 01 to 03, and items
 * A1 and B2, each with a row in warehouse 01. Tests add more rows through the helpers. Item and
 * Equivalencia add catalogue data. Ajuste and ValeLiberado add stock documents numbered from one
 * shared counter. Niega makes the database refuse an insert. TearDown closes every loaded window
 * and runs their deferred deletions before the database fixture is torn down. Abre keeps one
 * driver at a time.
 */
#pragma once
// A small company for the item windows: units, groups, activity types, three
// warehouses and two items, and the stock documents the lists count.

#include <QApplication>
#include <QDateTime>

#include "access/AyudaVentanas.h"
#include "app/Aperturas.h"
#include "comun/BrowseCatalogo.h"
#include "comun/Ventanas.h"
#include "support/BaseDatosPrueba.h"

namespace korva::prueba {

class CatalogoPrueba : public PruebaBD {
  protected:
    void SetUp() override {
        // The base fixture runs first so that db() is ready; every insert below depends on it.
        PruebaBD::SetUp();
        auto& d = db();
        d.ejecuta(
            QStringLiteral("INSERT INTO Unidades (CodigoUnidad, Descripcion) VALUES ('UN', 'Unidad'), "
                           "('KG', 'Kilogramo')"));
        d.ejecuta(QStringLiteral("INSERT INTO GrupoM (GrupoM, Detalle) VALUES ('M1', 'Mayor uno')"));
        d.ejecuta(QStringLiteral("INSERT INTO GrupoS (GrupoS, Detalle) VALUES ('S1', 'Secundario uno')"));
        d.ejecuta(QStringLiteral("INSERT INTO GrupoD (GrupoD, Detalle) VALUES ('D1', 'Detalle uno')"));
        // G3 gets no item, and REPUESTO and REPUESTOS differ only by a last letter. The filter
        // tests can then tell an eight-letter code from a longer one that starts with it.
        d.ejecuta(
            QStringLiteral("INSERT INTO GrupoContable (GrupoContab, Detalle) VALUES ('G1', 'Ferreteria'), "
                           "('G2', 'Electricos'), ('G3', 'Sin items'), ('REPUESTO', 'Ocho letras'), "
                           "('REPUESTOS', 'Nueve letras')"));
        d.ejecuta(
            QStringLiteral("INSERT INTO TipoActividad (TipoActividad, Descripcion) VALUES "
                           "('001', 'Ferreteria'), ('SERV', 'Servicios generales')"));
        // Each description is 'BODEGA ' plus the code, e.g. 'BODEGA 01', which is the text the
        // stock list shows.
        for (const char* b : {"01", "02", "03"})
            d.ejecuta(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES (?, ?)"),
                      {QString::fromLatin1(b), QStringLiteral("BODEGA ") + QString::fromLatin1(b)});
        // The two items go to G1 and G2, so G3 and both REPUESTO codes stay empty until a test
        // adds an item.
        Item(QStringLiteral("A1"), QStringLiteral("G1"));
        Item(QStringLiteral("B2"), QStringLiteral("G2"));
    }
    void TearDown() override {
        // Windows are closed while the database still exists. Posting DeferredDelete then runs the
        // pending deleteLater deletions before PruebaBD::TearDown.
        Ventanas::descarga<BrowseCatalogo>();
        for (QWidget* w : Ventanas::cargadas()) Ventanas::cierra(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PruebaBD::TearDown();
    }

    // An item with its unit and its row in warehouse 01.
    void Item(const QString& codigo, const QString& grupo) {
        // The unit is always 'UN' and the description is 'ITEM ' plus the code, so A1 reads 'ITEM
        // A1'.
        db().ejecuta(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion, Unidad, GrupoContable) "
                                    "VALUES (?, ?, 'UN', ?)"),
                     {codigo, QStringLiteral("ITEM ") + codigo, grupo});
        // Only the key columns are set, so the bin (Ubicacion) is not given here.
        db().ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES (?, '01')"),
                     {codigo});
    }
    // idx becomes IdxId, so a test gives each equivalence of one item its own index (0, 1, 2).
    // reemplaza is stored as 1 or 0, and fabricante defaults to an empty string.
    void Equivalencia(const QString& item, int idx, const QString& codigo, bool reemplaza,
                      const QString& fabricante = {}) {
        db().ejecuta(QStringLiteral("INSERT INTO Equivalencias (CodigoItem, IdxId, Equivalencia, Fabricante, "
                                    "Reemplaza) VALUES (?, ?, ?, ?, ?)"),
                     {item, idx, codigo, fabricante, reemplaza ? 1 : 0});
    }
    // A posted adjustment line: 'D' adds to stock, 'C' takes from it.
    void Ajuste(const QString& item, const QString& bodega, const QString& tipo, double cantidad) {
        // documentos_ is shared with ValeLiberado, so adjustments and vouchers in one test never
        // reuse a number: an Ajuste followed by a ValeLiberado gets 1 and then 2.
        const int n = ++documentos_;
        // The header is dated one day back with state 'AC'. The single detail line has IdxId 0 and
        // a fixed Valor of 100.
        db().ejecuta(QStringLiteral("INSERT INTO Ajustes (Numero, Estado, Fecha) VALUES (?, 'AC', ?)"),
                     {n, QDateTime::currentDateTime().addDays(-1)});
        db().ejecuta(QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, "
                                    "Cantidad, Valor) VALUES (?, 0, ?, ?, ?, ?, 100)"),
                     {n, tipo, item, bodega, cantidad});
    }
    // A voucher released to the warehouse and not delivered (state EN).
    void ValeLiberado(const QString& transaccion, const QString& item, const QString& bodega,
                      double cantidad) {
        // Same counter as Ajuste; the header is dated now, with user admin.
        const int n = ++documentos_;
        db().ejecuta(QStringLiteral("INSERT INTO MovimientoEncabezado (NumeroDoc, Transaccion, Estado, "
                                    "FechaProceso, Usuario) VALUES (?, ?, 'EN', ?, 'admin')"),
                     {n, transaccion, QDateTime::currentDateTime()});
        db().ejecuta(QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, "
                                    "Cantidad) VALUES (?, 0, ?, ?, ?)"),
                     {n, item, bodega, cantidad});
    }
    // The database refuses to add a row to `tabla` whose `columna` is `valor`.
    void Niega(const QString& tabla, const QString& columna, const QString& valor) {
        // On PostgreSQL a trigger function and a trigger are both needed, each named niega_ plus
        // the table. SQLite puts the condition in the trigger itself. Both abort with 'negado '
        // plus the value, which is the text tests look for in the shown error. Names and value are
        // spliced in with arg, so they must hold no quote, and Niega can be called once per table.
        if (EnPostgres()) {
            db().ejecuta(
                QStringLiteral("CREATE FUNCTION niega_%1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
                               "NEW.%2 = '%3' THEN RAISE EXCEPTION 'negado %3'; END IF; RETURN NEW; END $$")
                    .arg(tabla, columna, valor));
            db().ejecuta(
                QStringLiteral("CREATE TRIGGER niega_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION "
                               "niega_%1()")
                    .arg(tabla));
        } else {
            db().ejecuta(
                QStringLiteral("CREATE TRIGGER niega_%1 BEFORE INSERT ON %1 WHEN NEW.%2 = '%3' BEGIN "
                               "SELECT RAISE(ABORT, 'negado %3'); END")
                    .arg(tabla, columna, valor));
        }
    }
    // Cuenta is Valor read as an int, for COUNT(*) queries.
    QVariant Valor(const QString& sql, const QVariantList& v = {}) { return db().valor(sql, v); }
    int Cuenta(const QString& sql, const QVariantList& v = {}) { return Valor(sql, v).toInt(); }

    // The window `nombre`, shown and driven.
    Conductor& Abre(const QString& nombre) {
        // Only the latest driver is kept. The next Abre destroys the previous Conductor, so a
        // reference returned earlier must not be used after another Abre.
        conductor_ = std::make_unique<Conductor>(VentanaPorNombre(nombre));
        return *conductor_;
    }

  private:
    // Counts up from 1 for each fixture instance, so every test numbers its documents the same
    // way.
    int documentos_ = 0;
    std::unique_ptr<Conductor> conductor_;
};

}  // namespace korva::prueba
