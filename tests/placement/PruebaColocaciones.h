/*
 * PruebaColocaciones is a database-backed fixture for the placement tests. SetUp pins the clock to
 * hoy() at 10:30, writes the type and priority settings, inserts the master rows and logs in as
 * ana. A test then writes requisitions with rq and quotations with cotizacion before calling abre,
 * because the window reads these tables when it opens. w_ and c_ stay null until abre, so c, w,
 * refresca, nodo, claves, clic and elige all need it first. TearDown drops the conductor while the
 * window still exists, then unloads every window.
 */
#pragma once
// What the placement tests share: requesters, destinations, groups, items,
// VAT codes and suppliers; requisitions and quotations written straight into
// their tables as the requisition and quotation windows leave them; the
// placement window driven through its tree.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

#include "comun/Estado.h"
#include "comun/Ventanas.h"
#include "patterns/NodoArbol.h"
#include "placement/Colocaciones.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "support/BaseDatosPrueba.h"

namespace korva::prueba {

// One requisition line: quantity 1, state "AU" and an empty observation unless given.
struct LineaRq {
    const char* item;
    double cantidad = 1;
    const char* estado = "AU";
    const char* observacion = "";
};

// One requisition header. rq always stores it with state 'AU', whatever its lines hold.
struct RequisicionRq {
    qint64 numero;
    const char* usuario = "ana";
    const char* destino = "D7";
    QDateTime fecha = {};  // default: today at midnight
    int prioridad = 1;
    const char* tipo = "NACIONAL";
    const char* observaciones = "URGENTE";
    std::initializer_list<LineaRq> lineas = {};
};

class PruebaColocaciones : public PruebaBD {
  protected:
    // A fixed day, so every date the helpers write is relative to it; SetUp pins the clock to this
    // day at 10:30.
    static QDate hoy() { return QDate(2026, 3, 5); }

    void SetUp() override {
        PruebaBD::SetUp();
        // If the base fixture failed fatally there is no usable database, so nothing is inserted.
        if (HasFatalFailure()) return;
        FijaAhora(QDateTime(hoy(), QTime(10, 30)));
        EscribeSetup(
            QStringLiteral("[TIPOSREQ]\nNACIONAL\nIMPORTACION\n[TIPOS]\nNACIONAL\nIMPORTADA\n[PRIORIDADES]"
                           "\n1 - Baja\n2 - Alta\n"));
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('ana', 'ANA PEREZ', 'ADMIN'),"
            " ('luis', 'LUIS GOMEZ', 'ADMIN');"
            "INSERT INTO Destinos_T (CodigoDestino, Descripcion) VALUES ('D7', 'TALLER'), ('M1', 'VOLQUETA');"
            "INSERT INTO GrupoContable (GrupoContab, Detalle) VALUES ('G1', 'REPUESTOS'), ('G2', "
            "'LUBRICANTES');"
            "INSERT INTO Catalogo (CodigoItem, Descripcion, GrupoContable, Unidad) VALUES"
            " ('A1', 'FILTRO', 'G1', NULL), ('B2', 'ACEITE', 'G2', NULL), ('C3', 'PERNO', 'G1', NULL);"
            "INSERT INTO Iva (CodigoIva, Descripcion, Porcentaje) VALUES ('I19', 'GENERAL', 19);"
            "INSERT INTO Proveedores_T (Nit, Razonsocial) VALUES ('N1', 'ACME LTDA'), ('N2', 'BETA SA');"));
        EntraComo(QStringLiteral("ana"));
    }
    void TearDown() override {
        // The conductor was built on w_, so it goes before descargaTodas unloads the window.
        c_.reset();
        Ventanas::descargaTodas();
        FijaAhora({});
        PruebaBD::TearDown();
    }

    void rq(const RequisicionRq& r) {
        // An invalid fecha becomes hoy at midnight, 2026-03-05 00:00.
        const QDateTime fecha = r.fecha.isValid() ? r.fecha : QDateTime(hoy(), QTime(0, 0));
        db().ejecuta(
            QStringLiteral("INSERT INTO Requisiciones (NumeroDoc, FechaProceso, Usuario, Estado, Prioridad,"
                           " Nacional, Destino, Observaciones) VALUES (?, ?, ?, 'AU', ?, ?, ?, ?)"),
            {r.numero, fecha, QString::fromLatin1(r.usuario), r.prioridad, QString::fromLatin1(r.tipo),
             QString::fromLatin1(r.destino), QString::fromLatin1(r.observaciones)});
        // IdxId numbers the lines from 0 in the order given.
        int idx = 0;
        for (const LineaRq& l : r.lineas)
            db().ejecuta(
                QStringLiteral("INSERT INTO RequisicionesDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad,"
                               " Estado, Observaciones) VALUES (?, ?, ?, ?, ?, ?)"),
                {r.numero, idx++, QString::fromLatin1(l.item), l.cantidad, QString::fromLatin1(l.estado),
                 QString::fromLatin1(l.observacion)});
    }

    // A quotation whose last day is `limite` days from today, with one band
    // per discount given.
    void cotizacion(const char* item, const char* nit, const char* numero, double valor, int limite,
                    std::initializer_list<double> descuentos = {5}, const char* iva = "I19") {
        // Fecha is ten days before hoy (2026-02-23), and FechaLimite is hoy plus limite: limite -1
        // gives 2026-03-04, a quotation already past its last day.
        db().ejecuta(
            QStringLiteral("INSERT INTO Cotizaciones (CodigoItem, Nit, NoCotizacion, ValorCotizado, Fecha,"
                           " CodigoIva, FechaLimite, Moneda) VALUES (?, ?, ?, ?, ?, ?, ?, 'COP')"),
            {QString::fromLatin1(item), QString::fromLatin1(nit), QString::fromLatin1(numero), valor,
             QDateTime(hoy().addDays(-10), QTime(0, 0)), QString::fromLatin1(iva),
             QDateTime(hoy().addDays(limite), QTime(0, 0))});
        // Band idx runs from idx*10+1 to idx*10+9: {5, 8} gives 1–9 at 5% and 11–19 at 8%.
        int idx = 0;
        for (double d : descuentos)
            db().ejecuta(
                QStringLiteral("INSERT INTO CotizacionesDetalle (CodigoItem, Nit, NoCotizacion, IdxId,"
                               " Minimo, Maximo, Descuento) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(item), QString::fromLatin1(nit), QString::fromLatin1(numero), idx,
                 idx * 10 + 1, idx * 10 + 9, d}),
                ++idx;
    }

    // Expands every node so that each item has a visible rectangle for clic to hit.
    Colocaciones* abre() {
        w_ = Ventanas::instancia<Colocaciones>();
        c_ = std::make_unique<Conductor>(w_);
        w_->oCotiza->expandAll();
        return w_;
    }
    Conductor& c() { return *c_; }
    Colocaciones* w() const { return w_; }

    // The refresh button rebuilds the tree's contents, so it is expanded again before any node is
    // clicked.
    void refresca() {
        c_->pulsa(QStringLiteral("oactreq"));
        w_->oCotiza->expandAll();
    }

    // Walks the tree in pre-order and returns the first node with that key, or nullptr when none
    // matches.
    QTreeWidgetItem* nodo(const QString& clave) const {
        for (QTreeWidgetItemIterator it(w_->oCotiza); *it; ++it)
            if (ClaveNodo(*it) == clave) return *it;
        return nullptr;
    }
    // Every key of the tree in its order.
    QStringList claves() const {
        QStringList k;
        for (QTreeWidgetItemIterator it(w_->oCotiza); *it; ++it) k << ClaveNodo(*it);
        return k;
    }
    // Column 0's kRolMarca data. A node without it reads as false.
    static bool marca(const QTreeWidgetItem* n) { return n->data(0, Colocaciones::kRolMarca).toBool(); }

    // Clicks a node as the mouse does; the popup, when it comes, stays open.
    void clic(const QString& clave) {
        QTreeWidgetItem* n = nodo(clave);
        ASSERT_NE(n, nullptr) << clave.toStdString();
        // Hides a popup left open by an earlier click, so this click reaches the tree.
        w_->omenu->hide();
        // Scrolls first: a node out of view has no usable rectangle, and the click would miss it.
        w_->oCotiza->scrollToItem(n);
        QTest::mouseClick(w_->oCotiza->viewport(), Qt::LeftButton, {},
                          w_->oCotiza->visualItemRect(n).center());
        // Lets the click's handlers run, and the popup show, before the test looks at the result.
        QApplication::processEvents();
    }
    // Clicks the node and chooses the popup's item `i`.
    void elige(const QString& clave, int i) {
        clic(clave);
        // A failed ASSERT here leaves only this helper; the calling test goes on past it.
        ASSERT_TRUE(w_->omenu->isVisible()) << clave.toStdString();
        ASSERT_TRUE(c_->pulsa(QStringLiteral("ocot(%1)").arg(i)));
        w_->omenu->hide();
    }

  private:
    // Null until abre.
    Colocaciones* w_ = nullptr;
    std::unique_ptr<Conductor> c_;
};

}  // namespace korva::prueba
