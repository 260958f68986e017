// The exchange files without any window: the bytes written, the pair read
// back, every malformed record reported, and a seeded fuzz of the reader.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "requisitions/IntercambioRequisicion.h"

using namespace korva;
using namespace korva::intercambio;

namespace {

// Builds requisition 57 with two lines. The expected bytes below show its header fields written to
// the RQE record in this order, and its lines written to the RQD file in list order.
RequisicionIntercambio Ejemplo() {
    RequisicionIntercambio r{QStringLiteral("57"),
                             QStringLiteral("2"),
                             QStringLiteral("2024/03/05"),
                             QStringLiteral("D7"),
                             QStringLiteral("OT"),
                             QStringLiteral("1234"),
                             {}};
    r.lineas = {{QStringLiteral("ABC-1"), QStringLiteral("5")},
                {QStringLiteral("XYZ"), QStringLiteral("10")}};
    return r;
}

// Returns the file's bytes, or a marker that no expected content equals. A missing file then fails
// the comparison instead of matching an empty expectation.
QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// Escribe returns the header file's path. Both file names come from the first field, so 57 gives
// REQ57.RQE and REQ57.RQD. Every value is quoted, fields are joined by commas, and each record
// ends in CRLF.
TEST(Intercambio, EjemploByteAByte) {
    QTemporaryDir dir;
    const QString rqe = Escribe(dir.path(), Ejemplo());
    EXPECT_TRUE(rqe.endsWith(QStringLiteral("/REQ57.RQE")));
    EXPECT_EQ(Lee(dir.filePath(QStringLiteral("REQ57.RQE"))),
              QByteArray("\"57\",\"2\",\"2024/03/05\",\"D7\",\"OT\",\"1234\"\r\n"));
    EXPECT_EQ(Lee(dir.filePath(QStringLiteral("REQ57.RQD"))),
              QByteArray("\"ABC-1\",\"5\"\r\n\"XYZ\",\"10\"\r\n"));
}

// A second export with the same number rewrites both files rather than appending to them. After
// XYZ is removed, the RQD holds one record and reads back as one line.
TEST(Intercambio, UnaSegundaExportacionReemplazaElPar) {
    QTemporaryDir dir;
    Escribe(dir.path(), Ejemplo());
    RequisicionIntercambio r = Ejemplo();
    r.lineas.removeLast();
    Escribe(dir.path(), r);
    EXPECT_EQ(Lee(dir.filePath(QStringLiteral("REQ57.RQD"))), QByteArray("\"ABC-1\",\"5\"\r\n"));
    const Lectura l = LeeArchivos(dir.filePath(QStringLiteral("REQ57.RQE")));
    ASSERT_TRUE(l.valida());
    EXPECT_EQ(l.requisicion.lineas.size(), 1);
}

TEST(Intercambio, LosArchivosSonSoloDelUsuario) {
    // Whatever the umask lets through, new and written over.
    const mode_t antes = ::umask(0);
    QTemporaryDir dir;
    // The second pass exports over files that already exist, so the mode is checked on files
    // written over as well as on new ones.
    for (int vez = 0; vez < 2; ++vez)
        for (const char* nombre : {"REQ57.RQE", "REQ57.RQD"}) {
            Escribe(dir.path(), Ejemplo());
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(QString::fromLatin1(nombre))).constData(), &st),
                      0);
            EXPECT_EQ(st.st_mode & 0777, 0600u) << nombre << " written " << vez + 1 << " times";
        }
    ::umask(antes);
}

// A double quote inside a value cannot be written in this quoted format. Escribe throws
// ErrorIntercambio naming the field, and the checks after the catch show it throws before creating
// either file.
TEST(Intercambio, ComillasEnUnValorRechazanSinTocarArchivos) {
    QTemporaryDir dir;
    RequisicionIntercambio r = Ejemplo();
    r.destino = QStringLiteral("D\"7");
    try {
        Escribe(dir.path(), r);
        FAIL() << "escribio un valor con comillas";
    } catch (const ErrorIntercambio& e) {
        EXPECT_TRUE(e.texto.contains(QStringLiteral("Destino"))) << e.texto.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("REQ57.RQD"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("REQ57.RQE"))));
}

// Commas survive inside quotes, and ñ is written as the single byte 0xF1, one byte per character.
// Reading the pair back gives the same text and both lines.
TEST(Intercambio, VueltaCompletaConComasYAcentos) {
    QTemporaryDir dir;
    RequisicionIntercambio r = Ejemplo();
    r.documentoDos = QStringLiteral("A,B ñ");
    Escribe(dir.path(), r);
    EXPECT_TRUE(Lee(dir.filePath(QStringLiteral("REQ57.RQE"))).contains("\"A,B \xF1\""));
    const Lectura l = LeeArchivos(dir.filePath(QStringLiteral("REQ57.RQE")));
    ASSERT_TRUE(l.valida());
    EXPECT_EQ(l.requisicion.documentoDos, r.documentoDos);
    EXPECT_EQ(l.requisicion.destino, "D7");
    ASSERT_EQ(l.requisicion.lineas.size(), 2);
    EXPECT_EQ(l.requisicion.lineas[1].item, "XYZ");
    EXPECT_EQ(l.requisicion.lineas[1].cantidad, "10");
}

// ArchivoLineas finds the RQD beside the RQE while ignoring the case of the name and extension, so
// "req9.rqe" pairs with "req9.rqD". Empty quoted values in fields 5 and 6 still read as valid.
TEST(Intercambio, ArchivoDeLineasSeHallaSinImportarMayusculas) {
    QTemporaryDir dir;
    QFile e(dir.filePath(QStringLiteral("req9.rqe")));
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.write("\"9\",\"1\",\"2024/01/01\",\"D1\",\"\",\"\"\r\n");
    e.close();
    QFile d(dir.filePath(QStringLiteral("req9.rqD")));
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write("\"A\",\"1\"\r\n");
    d.close();
    EXPECT_EQ(ArchivoLineas(e.fileName()), d.fileName());
    const Lectura l = LeeArchivos(e.fileName());
    ASSERT_TRUE(l.valida());
    EXPECT_EQ(l.requisicion.lineas.size(), 1);
}

// intercambio::Lee takes the bytes of both files directly. With two header records in the RQE, the
// later one is kept, giving priority 3 and destination D2.
TEST(Intercambio, VariosEncabezadosGuardaElUltimo) {
    const Lectura l = intercambio::Lee(
        "\"5\",\"1\",\"2024/01/01\",\"D1\",\"\",\"\"\r\n"
        "\"5\",\"3\",\"2024/01/02\",\"D2\",\"OT\",\"77\"\r\n",
        "\"A\",\"1\"\r\n");
    ASSERT_TRUE(l.valida());
    EXPECT_EQ(l.requisicion.prioridad, "3");
    EXPECT_EQ(l.requisicion.destino, "D2");
}

TEST(Intercambio, ParesMalFormadosSeReportanPorLineaYCampo) {
    const QByteArray rqe = "\"5\",\"1\",\"2024/01/01\",\"D1\",\"\",\"\"\r\n";
    QByteArray muchas;
    // Builds 102 valid lines with distinct items, one more than the limit of 101 named by the last
    // case.
    for (int i = 0; i < 102; ++i) muchas += "\"I" + QByteArray::number(i) + "\",\"1\"\r\n";
    struct Caso {
        const char* nombre;
        QByteArray encabezado, lineas;
        QString esperado;  // the first fault, described
    };
    // Each case breaks one thing and names the first fault expected. The surrounding blanks of "
    // -2,5 " are trimmed and it is read with a comma decimal, so it is reported as negative rather
    // than not valid. A 400-digit quantity is quoted cut to 40 characters plus "...". NUL and
    // other control bytes show as '?'. Items are capped at 12 characters and the sixth header
    // field at 10. "a" after "A" counts as a repeat.
    const QList<Caso> casos = {
        {"encabezado de 5 campos", "\"5\",\"1\",\"2024/01/01\",\"D1\",\"\"\r\n", "\"A\",\"1\"\r\n",
         "Archivo RQE, linea 1: tiene 5 campos en lugar de 6"},
        {"encabezado vacio", "", "\"A\",\"1\"\r\n", "Archivo RQE, linea 1: no tiene registro de encabezado"},
        {"campo sin comillas", "\"5\",1,\"2024/01/01\",\"D1\",\"\",\"\"\r\n", "\"A\",\"1\"\r\n",
         "Archivo RQE, linea 1, campo 2: se esperaba un valor entre comillas"},
        {"comillas sin cerrar", rqe, "\"A\",\"1\r\n", "Archivo RQD, linea 1, campo 2: comillas sin cerrar"},
        {"comillas dentro", rqe, "\"A\"B\",\"1\"\r\n",
         "Archivo RQD, linea 1, campo 1: se esperaba una coma despues del valor"},
        {"linea de 3 campos", rqe, "\"A\",\"1\"\r\n\"B\",\"2\",\"x\"\r\n",
         "Archivo RQD, linea 2: tiene 3 campos en lugar de 2"},
        {"item vacio", rqe, "\"\",\"1\"\r\n", "Archivo RQD, linea 1, campo 1: item vacio"},
        {"cantidad no numerica", rqe, "\"A\",\"1\"\r\n\"B\",\"dos\"\r\n",
         "Archivo RQD, linea 2, campo 2: valor no valido \"dos\""},
        {"cantidad vacia", rqe, "\"A\",\"\"\r\n", "Archivo RQD, linea 1, campo 2: valor no valido \"\""},
        {"cantidad negativa", rqe, "\"A\",\"1\"\r\n\"B\",\"-5\"\r\n",
         "Archivo RQD, linea 2, campo 2: valor negativo \"-5\""},
        {"cantidad negativa con coma", rqe, "\"A\",\" -2,5 \"\r\n",
         "Archivo RQD, linea 1, campo 2: valor negativo \"-2,5\""},
        {"cantidad de 400 cifras", rqe, "\"A\",\"" + QByteArray(400, '9') + "\"\r\n",
         "Archivo RQD, linea 1, campo 2: valor no valido \"" + QString(40, QLatin1Char('9')) + "...\""},
        {"item con un NUL", rqe, QByteArray("\"A\0B\",\"1\"\r\n", 11),
         "Archivo RQD, linea 1, campo 1: codigo con caracteres de control \"A?B\""},
        {"item de 13 caracteres", rqe, "\"ABCDEFGHIJKLM\",\"1\"\r\n",
         "Archivo RQD, linea 1, campo 1: codigo de mas de 12 caracteres \"ABCDEFGHIJKLM\""},
        {"destino con un NUL", QByteArray("\"5\",\"1\",\"2024/01/01\",\"D\0001\",\"\",\"\"\r\n", 34),
         "\"A\",\"1\"\r\n", "Archivo RQE, linea 1, campo 4: codigo con caracteres de control \"D?1\""},
        {"fecha con un caracter de control", "\"5\",\"1\",\"2024/01\x01/01\",\"D1\",\"\",\"\"\r\n",
         "\"A\",\"1\"\r\n", "Archivo RQE, linea 1, campo 3: valor con caracteres de control \"2024/01?/01\""},
        {"segundo documento de 11 caracteres", "\"5\",\"1\",\"2024/01/01\",\"D1\",\"OT\",\"12345678901\"\r\n",
         "\"A\",\"1\"\r\n", "Archivo RQE, linea 1, campo 6: codigo de mas de 10 caracteres \"12345678901\""},
        {"item repetido", rqe, "\"A\",\"1\"\r\n\"B\",\"1\"\r\n\"a\",\"3\"\r\n",
         "Archivo RQD, linea 3, campo 1: el item a esta repetido"},
        {"mas de 101 lineas", rqe, muchas, "Archivo RQD, linea 102: mas de 101 lineas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Lectura l = intercambio::Lee(c.encabezado, c.lineas);
        ASSERT_FALSE(l.valida());
        EXPECT_EQ(l.fallas.first().describe(), c.esperado);
        // Any fault leaves the requisition empty, with no lines and no header values, rather than
        // partly filled.
        EXPECT_TRUE(l.requisicion.lineas.isEmpty());
        EXPECT_TRUE(l.requisicion.destino.isEmpty());
    }
}

TEST(Intercambio, TodasLasFallasDeAmbosArchivosSeListan) {
    const Lectura l = intercambio::Lee("\"5\",\"1\"\r\n", "\"A\",\"x\"\r\n\"\",\"1\"\r\n");
    ASSERT_EQ(l.fallas.size(), 3);
    EXPECT_EQ(l.fallas[0].archivo, "RQE");
    EXPECT_EQ(l.fallas[1].linea, 1);
    EXPECT_EQ(l.fallas[2].linea, 2);
}

TEST(Intercambio, LectorSoportaParesMutados) {
    // Seeded: the same mutations every run. Each pair is either read whole
    // or refused with faults, never half.
    QRandomGenerator azar(20240305);
    // The unmutated pair is the valid bytes that Encabezado and Lineas produce for the example.
    const QByteArray rqe = intercambio::Encabezado(Ejemplo());
    const QByteArray rqd = intercambio::Lineas(Ejemplo());
    // The length is given explicitly so that the trailing NUL byte is part of the 22-character
    // alphabet, along with quotes, commas, line ends and 0xF1.
    const QByteArray alfabeto("\",\r\n ABC0123456789-.\xF1\x00", 22);
    for (int k = 0; k < 5000; ++k) {
        QByteArray par[2] = {rqe, rqd};
        // Applies one to six mutations per pair, each to one of the two files chosen at random.
        const int cambios = 1 + int(azar.bounded(6));
        for (int c = 0; c < cambios; ++c) {
            QByteArray& b = par[azar.bounded(2)];
            // bounded() needs a positive bound, so an empty file, which deletions can produce,
            // uses position 0.
            const int pos = b.isEmpty() ? 0 : int(azar.bounded(b.size()));
            switch (azar.bounded(4)) {
                case 0:
                    // Replaces one byte. An empty file has no byte to replace, so this case is
                    // skipped for it.
                    if (!b.isEmpty()) b[pos] = alfabeto[azar.bounded(alfabeto.size())];
                    break;
                case 1:
                    b.insert(pos, alfabeto[azar.bounded(alfabeto.size())]);
                    break;
                case 2:
                    // Deletes 1 to 4 bytes; QByteArray::remove stops at the end of the array.
                    b.remove(pos, 1 + int(azar.bounded(4)));
                    break;
                default:
                    // Duplicates up to 39 bytes starting at pos in place, which can repeat whole
                    // records or split a quoted value.
                    b.insert(pos, b.mid(pos, int(azar.bounded(40))));
            }
        }
        const Lectura l = intercambio::Lee(par[0], par[1]);
        if (l.valida()) {
            EXPECT_LE(l.requisicion.lineas.size(), kMaximoLineas);
            for (const auto& linea : l.requisicion.lineas) EXPECT_FALSE(linea.item.isEmpty());
        } else {
            EXPECT_TRUE(l.requisicion.lineas.isEmpty());
            for (const Falla& f : l.fallas) EXPECT_GE(f.linea, 1);
        }
    }
}

}  // namespace
