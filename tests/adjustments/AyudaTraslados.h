/*
 * Builds a company for the entry and transfer window tests. It holds profile ALM with four program
 * rights, user ana (password "ana1", kept hashed) limited to warehouse 01, two warehouses, three
 * items, their stock rows and one posted adjustment as opening balances. Abre logs in as ana and
 * then opens the window. Nueva and Linea drive it through a Conductor, and Guardadas and Columna
 * read back what it stored. TearDown unloads every window before the base teardown.
 */
#pragma once
// What the tests of the entry and transfer windows share: a small company
// with stock already posted, and the window driven as a storekeeper does.

#include <gtest/gtest.h>

#include <QLabel>

#include "comun/Estado.h"
#include "comun/MsgC.h"
#include "comun/Ventanas.h"
#include "platform/Clave.h"
#include "support/BaseDatosPrueba.h"

namespace korva::prueba {

// Names a control of row i, e.g. F("MemVar_4", 2) gives "MemVar_4(2)".
inline QString F(const char* nombre, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i);
}

class PruebaTraslados : public PruebaBD {
  public:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        ej(QStringLiteral(
            "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('ALM', 'Almacen')"));
        // IdxId 0 to 3 for the four access rows of ALM.
        int k = 0;
        for (const char* p : {"Frm053", "PuedeVerTE", "TrasBodegas", "PuedeVerTB"})
            ej(QStringLiteral(
                   "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('ALM', ?, ?, 1, 1)"),
               {k++, QString::fromLatin1(p)});
        // The stored password is hashClave of "ana1"; a login types the plain text.
        ej(QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion, Password, Perfil) VALUES ('ana', "
                          "'ANA', ?, 'ALM')"),
           {hashClave(QStringLiteral("ana1"))});
        for (const char* b : {"01", "02"})
            ej(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES (?, ?)"),
               {QString::fromLatin1(b), QStringLiteral("BODEGA ") + QString::fromLatin1(b)});
        ej(QStringLiteral("INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES ('ana', 0, '01')"));
        for (const char* i : {"A1", "B2", "C3"})
            ej(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion, Categoria) VALUES (?, ?, 0)"),
               {QString::fromLatin1(i), QStringLiteral("ITEM ") + QString::fromLatin1(i)});
        // "A1/02" splits into item A1 and warehouse 02.
        for (const char* e : {"A1/01", "B2/01", "C3/02", "A1/02"}) {
            const QStringList p = QString::fromLatin1(e).split(QLatin1Char('/'));
            ej(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES (?, ?)"), {p[0], p[1]});
        }
        // Posted before: 10 of A1 at 100 in, 4 of B2 out of 01 (its stock −4);
        // 20 of A1 at 130 into 02.
        antes = QDateTime::currentDateTime().addDays(-2);
        ej(QStringLiteral("INSERT INTO Ajustes (Estado, Fecha, Usuario) VALUES ('AC', ?, 'admin')"), {antes});
        // Takes the number the insert above generated, so the detail lines can refer to it.
        const qint64 previo = db().valor(QStringLiteral("SELECT MAX(Numero) FROM Ajustes")).toLongLong();
        // ValorSegundaMoneda holds the costs 100, 0 and 130.
        ej(QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, "
                          "ValorSegundaMoneda) VALUES (?, 0, 'D', 'A1', '01', 10, 100), "
                          "(?, 1, 'C', 'B2', '01', 4, 0), "
                          "(?, 2, 'D', 'A1', '02', 20, 130)"),
           {previo, previo, previo});
    }
    void TearDown() override {
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    void ej(const QString& sql, const QVariantList& v = {}) { db().ejecuta(sql, v); }

    // Logs in first, so the window opens under ana.
    template <class V>
    V* Abre() {
        EntraComo(QStringLiteral("ana"));
        return Ventanas::instancia<V>();
    }
    // Reads the proposed number before Return confirms it in MemVar_1.
    qint64 Nueva(Conductor& c) {
        c.pulsa(QStringLiteral("oNuevo"));
        const qint64 n = c.texto(QStringLiteral("MemVar_1")).toLongLong();
        c.tecla(QStringLiteral("MemVar_1"), Qt::Key_Return);
        return n;
    }
    // An empty valor leaves the row's value as the window proposes it.
    void Linea(Conductor& c, int i, const QString& item, const QString& bodega, const QString& cantidad,
               const QString& valor = {}) {
        c.llena(F("MemVar_4", i), item);
        c.llena(F("MemVar_6", i), bodega);
        c.llena(F("MemVar_5", i), cantidad);
        if (!valor.isEmpty()) c.llena(F("MemVar_7", i), valor);
    }
    QString Aviso(QWidget* w) {
        MsgC* m = AvisoDe(w);
        // Empty when there is no hint or it is hidden.
        return m && m->isVisible() ? m->MsgText->text() : QString();
    }
    // Column and table are spliced into the SQL text; only the number is bound.
    QVariant Columna(qint64 n, const char* columna, const char* tabla = "Traslados") {
        return db().valor(QStringLiteral("SELECT %1 FROM %2 WHERE NumeroDoc = ?")
                              .arg(QLatin1String(columna), QLatin1String(tabla)),
                          {n});
    }
    // Stored lines "IdxId:ITEM/BODEGA/CANTIDAD/VALOR/COSTO".
    QStringList Guardadas(qint64 n) {
        // One entry per stored line in IdxId order, e.g. "0:A1/01/5/100/100".
        QStringList r;
        Consulta rs = db().consulta(
            QStringLiteral("SELECT * FROM TrasladosDetalle WHERE NumeroDoc = ? ORDER BY IdxId"), {n});
        while (rs.next())
            r << QStringLiteral("%1:%2/%3/%4/%5/%6")
                     .arg(rs.entero(QStringLiteral("IdxId")))
                     .arg(rs.texto(QStringLiteral("CodigoItem")), rs.texto(QStringLiteral("Bodega")))
                     .arg(rs.numero(QStringLiteral("Cantidad")))
                     .arg(rs.numero(QStringLiteral("Valor")))
                     .arg(rs.numero(QStringLiteral("ValorSegunaMoneda")));
        return r;
    }

  protected:
    QDateTime antes;
};

}  // namespace korva::prueba
