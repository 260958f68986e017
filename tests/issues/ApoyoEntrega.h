#pragma once
// What the delivery tests share: besides the authorisation fixture (users,
// warehouse 01, destination D1, items A1, B2 and C3), the dispatcher "pepe"
// with warehouses 01 and 02, a serial-tracked item S5, an item Z9 that has
// no row in warehouse 01, warehouse 02 with B2, and the contract 50 ("ASEO")
// on B2: 100 at 2500, open from ten days ago to ten days ahead.

#include <QLabel>

#include "ApoyoAutoriza.h"
#include "comun/MsgC.h"

namespace korva::prueba {

class EntregaBase : public AutorizaBase {
  protected:
    void SetUp() override {
        AutorizaBase::SetUp();
        if (HasFatalFailure()) return;
        ej(QStringLiteral(
            "INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('pepe', 'DESPACHADOR', 'ADMIN')"));
        ej(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('02', 'NORTE')"));
        ej(
            QStringLiteral("INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES ('pepe', 0, '01'), "
                           "('pepe', 1, '02')"));
        ej(QStringLiteral(
            "INSERT INTO Catalogo (CodigoItem, Descripcion, Seriable) VALUES ('S5', 'MOTOR', 1), "
            "('Z9', 'SIN BODEGA', 0)"));
        ej(QStringLiteral(
            "INSERT INTO Existencias (CodigoItem, Bodega, Ubicacion) VALUES ('S5', '01', 'R-1'), "
            "('B2', '02', 'N-7')"));
        const QDateTime hoy = QDateTime::currentDateTime();
        ej(QStringLiteral("INSERT INTO ComprasPorDemanda (NumeroDoc, Observaciones, Fechainiciacion, "
                          "Fechafinalizacion, Estado) VALUES (50, 'ASEO', ?, ?, 1)"),
           {hoy.addDays(-10), hoy.addDays(10)});
        ej(
            QStringLiteral("INSERT INTO ComprasPorDemandaDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, "
                           "Valor) VALUES (50, 0, 'B2', 100, 2500)"));
        EntraComo(QStringLiteral("pepe"));
    }
    // A voucher released to the warehouse; with `contrato`, drawn on that contract.
    qint64 Liberado(const QString& tipo, const QStringList& lineas, const QString& contrato = {},
                    const QString& login = QStringLiteral("ana")) {
        const qint64 n = Vale(tipo, lineas, login, QStringLiteral("EN"));
        ej(QStringLiteral("UPDATE MovimientoEncabezado SET Autorizo = 'jefe', FechaAutorizo = ?, "
                          "TipoDocumento = ?, DocumentoDos = ? WHERE NumeroDoc = ?"),
           {QDateTime(QDate(2026, 3, 5), QTime(9, 0)), contrato.isEmpty() ? QString() : QStringLiteral("CD"),
            contrato, n});
        return n;
    }
    // The hint a window shows now; "" when none.
    static QString Aviso(QWidget* w) {
        MsgC* m = AvisoDe(w);
        return m && m->isVisible() ? m->MsgText->text() : QString();
    }
    static void CierraAviso(QWidget* w) {
        if (MsgC* m = AvisoDe(w)) m->Timer1_Timer();
    }
    static QString F(const char* nombre, int i) {
        return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i);
    }
};

}  // namespace korva::prueba
