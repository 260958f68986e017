// The program's SQLite connection keeps its locks while another program uses
// the same file: a POSIX lock belongs to the process and the file, and goes
// when the process closes any descriptor of that file. Another program that
// then writes and ends takes the file for itself on closing, folds the WAL
// into it and deletes the -wal and -shm files the program still writes into:
// what the program saves afterwards is seen by no one else and lost in a
// crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <functional>

#include "compartidas/Imagenes.h"
#include "comun/VistaTexto.h"
#include "platform/Db.h"
#include "requisitions/IntercambioRequisicion.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The sqlite3 tool as another program on the machine: one statement, its
// answer, and the process ended.
QString OtroPrograma(const QString& archivo, const QString& sql) {
    const QString herramienta = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (herramienta.isEmpty()) {
        ADD_FAILURE() << "the sqlite3 tool is missing (Debian package sqlite3, scripts/instala-paquetes)";
        return {};
    }
    QProcess p;
    p.start(herramienta, {QStringLiteral("-batch"), QStringLiteral("-cmd"), QStringLiteral(".timeout 5000"),
                          archivo, sql});
    if (!p.waitForFinished(30000)) {
        ADD_FAILURE() << "sqlite3 did not end";
        p.kill();
        p.waitForFinished();
        return {};
    }
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The descriptors of this process on a deleted -wal or -shm file of `archivo`.
QStringList DescriptoresBorrados(const QString& archivo) {
    QStringList borrados;
    const QDir fd(QStringLiteral("/proc/self/fd"));
    for (const QString& n : fd.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char enlace[4096];
        const ssize_t largo =
            ::readlink(QFile::encodeName(fd.filePath(n)).constData(), enlace, sizeof enlace);
        if (largo <= 0) continue;
        const QString destino = QFile::decodeName(QByteArray(enlace, largo));
        if (destino.startsWith(archivo) && destino.endsWith(QLatin1String("(deleted)"))) borrados << destino;
    }
    return borrados;
}

class BloqueosSQLite : public PruebaBD {
  protected:
    void SetUp() override {
        PruebaBD::SetUp();
        if (EnPostgres()) GTEST_SKIP() << "SQLite's own file locks";
        archivo_ = QFileInfo(db().descripcion()).absoluteFilePath();
    }
    void guarda(const QString& bodega) {
        db().ejecuta(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES (?, 'x')"),
                     {bodega});
    }
    QString archivo_;
};

struct Accion {
    const char* nombre;
    std::function<void(const QString&)> haz;
};

// What the program may do with the file beside its connection: each is
// refused or goes through SQLite, and opens no descriptor of its own.
const Accion kAcciones[] = {
    {"a second connection of the program to the same file, opened and closed",
     [](const QString& archivo) { Db::abrirSQLite(archivo)->valor(QStringLiteral("SELECT 1")); }},
    {"the database chosen as a requisition exchange file",
     [](const QString& archivo) {
         const intercambio::Lectura l = intercambio::LeeArchivos(archivo);
         ASSERT_FALSE(l.fallas.isEmpty());
         EXPECT_TRUE(l.fallas[0].describe().contains(QStringLiteral("el programa tiene abierto ese archivo")))
             << l.fallas[0].describe().toStdString();
     }},
    {"its shared-memory file shown as text",
     [](const QString& archivo) {
         EXPECT_FALSE(VistaTexto::Muestra(archivo + QStringLiteral("-shm")).isEmpty());
     }},
    {"the database chosen as a photo",
     [](const QString& archivo) {
         QByteArray foto;
         EXPECT_FALSE(GuardaBinario(foto, archivo));
         EXPECT_TRUE(foto.isEmpty());
     }},
};

}  // namespace

TEST_F(BloqueosSQLite, AnotherProgramThatWritesAndEndsLeavesTheProgramsWalAndItsLaterSavesSeen) {
    for (const Accion& a : kAcciones) {
        SCOPED_TRACE(a.nombre);
        const QString n = QString::number(&a - kAcciones);
        guarda(QStringLiteral("A") + n);
        a.haz(archivo_);
        OtroPrograma(archivo_, QStringLiteral("INSERT INTO Bodegas (CodigoBodega) VALUES ('O%1')").arg(n));
        guarda(QStringLiteral("B") + n);
        // A third program, started afresh, reads every save.
        EXPECT_EQ(OtroPrograma(archivo_, QStringLiteral("SELECT group_concat(CodigoBodega) FROM (SELECT "
                                                        "CodigoBodega FROM Bodegas WHERE CodigoBodega "
                                                        "IN ('A%1', 'O%1', 'B%1') ORDER BY 1)")
                                             .arg(n))
                      .toStdString(),
                  QStringLiteral("A%1,B%1,O%1").arg(n).toStdString());
        EXPECT_TRUE(QFile::exists(archivo_ + QStringLiteral("-wal")));
        EXPECT_TRUE(QFile::exists(archivo_ + QStringLiteral("-shm")));
        const QStringList borrados = DescriptoresBorrados(archivo_);
        EXPECT_TRUE(borrados.isEmpty()) << borrados.join(QLatin1Char(' ')).toStdString();
        // The connection's settings hold too.
        EXPECT_EQ(db().valor(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        EXPECT_EQ(db().valor(QStringLiteral("PRAGMA synchronous")).toInt(), 2);  // FULL
    }
}
