/*
 * Shared fixture for the supplier window tests. SetUp seeds PruebaBD's database with three
 * activity types, the suppliers "*", "100" and "200", and their activity rows. TearDown drops the
 * Conductor c before unloading the activities and master windows, then restores the report
 * destination. proveedor and actividades read stored rows back as colon-joined text, so tests can
 * compare what the windows wrote.
 */
#pragma once
// The fixture the supplier windows' tests share: activity types, three
// suppliers keyed "*", "100" and "200", and readers of what was stored.

#include <QStringList>
#include <ostream>

#include "access/AyudaVentanas.h"
#include "comun/Ventanas.h"
#include "platform/Reporte.h"
#include "suppliers/Proveedores.h"
#include "suppliers/ProveedoresActividad.h"
#include "support/BaseDatosPrueba.h"

// Texts and lists of rows print as texts when a comparison fails.
inline void PrintTo(const QString& t, std::ostream* os) { *os << '"' << t.toStdString() << '"'; }
// gtest uses these overloads to print QString and QStringList values in failure output.
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << l.join(QStringLiteral(" | ")).toStdString();
}

namespace korva::prueba {

class ProveedoresPrueba : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        // If the base setup already failed fatally, seeding is skipped.
        if (HasFatalFailure()) return;
        // "*" has empty texts and zeros. 100 is inactive and has FER. 200 is active and has EL at
        // IdxId 0 and FER at IdxId 1.
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO TipoActividad (TipoActividad, Descripcion) VALUES "
            "('EL', 'Electricos'), ('ELEC', 'Electronicos'), ('FER', 'Ferreteria');"
            "INSERT INTO Proveedores_T (Nit, Razonsocial, Direccion, Departamento, Ciudad, Telefono1, "
            "Contacto, Cargo, TipoRegimen, AutoRetenedor, GranContribuyente, Milaje, PorReteIva, "
            "CodigoCuenta, Inactivo) VALUES "
            "('*', 'Varios', '', '', '', '', '', '', '', 0, 0, 0, 0, '', 0), "
            "('100', 'Ferreteria Central', 'Calle 1', '11', '01', '5551', 'Ana', 'Gerente', 'S', 1, 0, 7, "
            "75, '2205', 1), "
            "('200', 'Electricos del Sur', 'Calle 2', '05', '02', '5552', 'Luis', 'Vendedor', 'C', 0, 1, 4, "
            "15, '2206', 0);"
            "INSERT INTO ProveedorActividad (Proveedor, IdxId, Actividad) VALUES "
            "('100', 0, 'FER'), ('200', 0, 'EL'), ('200', 1, 'FER');"));
    }
    void TearDown() override {
        // The Conductor is released first, so it never refers to a window that has already been
        // unloaded.
        c.reset();
        Ventanas::descarga<ProveedoresActividad>();
        Ventanas::descarga<Proveedores>();
        // The report destination goes back to the template, so a test that changes it does not
        // affect the next test.
        FijaDestinoReportes(DestinoReporte::Plantilla);
        PruebaBD::TearDown();
    }
    // The supplier's row as "Nit|name|...": the columns the master writes.
    QString proveedor(const QString& nit) {
        const QStringList f = Filas(
            db(),
            QStringLiteral("SELECT Nit, Razonsocial, Departamento, Ciudad, TipoRegimen, AutoRetenedor, "
                           "GranContribuyente, Milaje, PorReteIva, CodigoCuenta, Inactivo, Usuario FROM "
                           "Proveedores_T WHERE Nit = ?"),
            {nit});
        // An empty text means there is no row for that Nit; the delete tests rely on this.
        return f.isEmpty() ? QString() : f.first();
    }
    // Returns "IdxId:Actividad" per row in IdxId order, or an empty list when the supplier has
    // none.
    QStringList actividades(const QString& nit) {
        return Filas(db(),
                     QStringLiteral("SELECT IdxId, Actividad FROM ProveedorActividad WHERE Proveedor = ? "
                                    "ORDER BY IdxId"),
                     {nit});
    }
    // Null until a test opens a window and binds a Conductor to it.
    std::unique_ptr<Conductor> c;
};

}  // namespace korva::prueba
