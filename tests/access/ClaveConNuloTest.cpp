// The key box of the administration windows with a NUL pasted into it
// (typing one puts nothing there): no stored login or profile can match it,
// so each window answers as for a key not stored, with no message, and
// "Grabar" under it writes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "access/AyudaVentanas.h"
#include "app/Aperturas.h"
#include "comun/Ventanas.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

const QString kConNulo = QStringLiteral(
    "Un texto de la operación tiene un carácter nulo, que la base de datos no guarda ni busca, Verifique");

class ClaveConNuloTest : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (HasFatalFailure()) return;
        db().ejecutaScript(QStringLiteral(
            "INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES ('VENTAS', 'Ventas');"
            "INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'Central');"
            "INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES ('pedro', 'Pedro Paz', 'VENTAS');"
            "INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES ('pedro', 0, '01');"
            "INSERT INTO UsuariosJerarquia (Usuarios, IdxId, Autoriza) VALUES ('pedro', 0, 'admin');"
            "INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) VALUES ('VENTAS', 0, 'Frm030', 1, "
            "1);"));
    }
    void TearDown() override {
        Ventanas::descargaTodas();
        PruebaBD::TearDown();
    }
    // Every row of the tables these windows keep.
    QStringList guardado() {
        QStringList r;
        for (const char* t :
             {"NombrePerfiles", "Usuarios_T", "UsuariosBodegas", "UsuariosJerarquia", "Acceso"})
            r << QString::fromLatin1(t) + QLatin1Char(' ') +
                     Filas(db(), QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)))
                         .join(QLatin1Char('|'));
        return r;
    }
};

TEST_F(ClaveConNuloTest, CadaVentanaLaTomaPorUnaClaveNoGuardada) {
    const QChar nul(0);
    const QString kSinPerfil = QStringLiteral("Se requiere que el nombre de perfil este definido, Verifique");
    const QString kSinUsuario = QStringLiteral("Se requiere valor existente, en tabla relacionada");
    const struct {
        const char* ventana;
        QString clave;        // pasted into the key box: a stored key with a NUL
        QString aviso;        // the window's hint for a key not stored ("" none)
        bool nuevo;           // the new-record state (else the row shown stays)
        QString alGrabar;     // the message "Grabar" then gives ("" none)
        QString avisoGrabar;  // the hint shown after "Grabar" ("" none)
    } casos[] = {
        // A new profile or user, whose save the database layer refuses.
        {"Perfiles", QStringLiteral("VENTAS") + nul, {}, true, kConNulo, {}},
        {"UsuariosJerarquia", nul + QStringLiteral("pedro"), {}, true, kConNulo, {}},
        // The warehouses of a user not stored: none, and none saved for him.
        {"UsuariosBodegas", QStringLiteral("pedro") + nul, {}, true, {}, kSinUsuario},
        // The rights of a profile that must be defined first.
        {"ControlAccesos",
         QStringLiteral("VEN") + nul + QStringLiteral("TAS"),
         kSinPerfil,
         false,
         {},
         kSinPerfil},
    };
    const QStringList antes = guardado();
    for (const auto& k : casos) {
        SCOPED_TRACE(k.ventana);
        mensajes.limpia();
        QWidget* w = VentanaPorNombre(QString::fromLatin1(k.ventana));
        ASSERT_NE(w, nullptr);
        Conductor c(w);
        auto* caja = c.control<QLineEdit>(QStringLiteral("MemVar_1"));
        c.enfoca(QStringLiteral("MemVar_1"));
        QGuiApplication::clipboard()->setText(k.clave);
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_EQ(caja->text(), k.clave);
        c.sale(QStringLiteral("MemVar_1"));
        EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(AvisoVisible(w), k.aviso);
        EXPECT_EQ(c.visible(QStringLiteral("okNew")), k.nuevo);
        EXPECT_EQ(c.visible(QStringLiteral("okFind")), !k.nuevo);
        if (k.nuevo && c.existe(QStringLiteral("MemVar_6(0)"))) {
            EXPECT_TRUE(c.texto(QStringLiteral("MemVar_6(0)")).isEmpty());
        }
        c.pulsa(QStringLiteral("Grabar"));
        EXPECT_EQ(mensajes.textos().join(QLatin1Char('|')), k.alGrabar);
        EXPECT_EQ(AvisoVisible(w), k.avisoGrabar);
        EXPECT_EQ(guardado(), antes);
        Ventanas::descargaTodas();
    }
}

}  // namespace
