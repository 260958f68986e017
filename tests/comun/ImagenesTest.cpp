// Document photos: a picture chosen, stored byte for byte, shown, printed and
// deleted through the viewer as a user does it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <functional>

#include "compartidas/Imagenes.h"
#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "platform/Reporte.h"
#include "support/BaseDatosPrueba.h"
#include "support/TextoPdf.h"

using namespace korva;
using namespace korva::prueba;

namespace {

// The warning AdjuntaFoto shows when the chosen file or the stored bytes do not load as a picture;
// the tests compare it whole.
const QString kNoEsImagen = QStringLiteral("No se puede visualizar la imagen, no es JPG o BMP, Verifique");

// Each test runs against PruebaBD's database and scripts the recorded dialogs and messages: it
// queues answers with responde and checks what was shown through mostrados and cuenta.
class ImagenesTest : public PruebaBD {
  protected:
    // Writes the bytes to a file of that name in the test folder and returns its path; a failed
    // open is recorded as a failure, but the path is still returned.
    QString archivo(const QString& nombre, const QByteArray& bytes) {
        const QString ruta = QDir(carpeta()).filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return ruta;
    }
    // Saves a real 64x48 JPG with the upper-case .JPG extension that the dialog filter asks for,
    // so the picture check accepts it.
    QString jpg() {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        const QString ruta = QDir(carpeta()).filePath(QStringLiteral("firma.JPG"));
        EXPECT_TRUE(img.save(ruta, "JPG"));
        return ruta;
    }
    QByteArray leeArchivo(const QString& ruta) {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Counts rows in the whole Imagenes table, not only one document's rows, so a zero means
    // nothing at all was stored.
    int filas() { return db().valor(QStringLiteral("SELECT COUNT(*) FROM Imagenes")).toInt(); }
    // Runs `accion` on the modal viewer once it shows; it must close it.
    void enVisor(std::function<void(Imagenes*)> accion) {
        // singleShot(0) queues the action until the event loop is running again, which is the loop
        // the modal viewer starts, so the caller must open the viewer right after this call; if
        // the active modal window is not an Imagenes, the failure is recorded and nothing is
        // closed.
        QTimer::singleShot(0, [accion] {
            auto* w = qobject_cast<Imagenes*>(QApplication::activeModalWidget());
            if (!w) {
                ADD_FAILURE() << "the viewer is not the modal window";
                return;
            }
            accion(w);
            // Closing the viewer ends its modal loop and hands control back to the AdjuntaFoto
            // call that opened it.
            w->close();
        });
    }
    // Printing goes to foto.pdf in the test folder; pdf is declared after salida, so it is
    // initialised from salida.ruta only once salida has been built.
    SalidaPdf salida{QDir(carpeta()).filePath(QStringLiteral("foto.pdf"))};
    const QString pdf = salida.ruta;
};

// Lengths on both sides of 16384, one length past 32768, a short file and an empty file must all
// come back byte for byte; the (i*31+largo)%251 pattern changes with both position and length, so
// a shifted or repeated block would not match.
TEST_F(ImagenesTest, GuardaBinarioCopiaElArchivoByteAByte) {
    for (int largo : {16384, 16385, 100, 32768 + 7, 0}) {
        QByteArray bytes(largo, '\0');
        for (int i = 0; i < largo; ++i) bytes[i] = char((i * 31 + largo) % 251);
        QByteArray campo;
        ASSERT_TRUE(GuardaBinario(campo, archivo(QStringLiteral("b.bin"), bytes))) << largo;
        EXPECT_EQ(campo, bytes) << largo;
    }
    // A missing file returns false, shows exactly one message titled "Guardar archivo binario",
    // and leaves the field empty.
    QByteArray campo;
    EXPECT_FALSE(GuardaBinario(campo, QDir(carpeta()).filePath(QStringLiteral("no-existe.JPG"))));
    ASSERT_EQ(mensajes.cuenta(), 1);
    EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Guardar archivo binario"));
    EXPECT_TRUE(campo.isEmpty());
}

// The open dialog's answer becomes the stored photo: one row keyed by both document values,
// holding the file's exact bytes, the user admin and a timestamp.
TEST_F(ImagenesTest, FotoElegidaSeGuardaConUsuarioYFecha) {
    const QString ruta = jpg();
    dialogos.responde(ruta);
    // The lower bound is taken one second before the call, so a stored time that loses its
    // sub-second part still passes the check.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    AdjuntaFoto(QStringLiteral("RQ"), QStringLiteral("123"));
    ASSERT_EQ(dialogos.mostrados.size(), 1);
    EXPECT_EQ(dialogos.mostrados[0].tipo, TipoDialogo::Abrir);
    EXPECT_EQ(dialogos.mostrados[0].titulo, QStringLiteral("Escoger Foto"));
    EXPECT_EQ(dialogos.mostrados[0].filtro, QStringLiteral("Archivos JPG (*.JPG)"));
    EXPECT_EQ(mensajes.cuenta(), 0) << mensajes.ultimo().toStdString();
    Consulta rs = db().consulta(
        QStringLiteral("SELECT * FROM Imagenes WHERE NumeroDoc = 'RQ' AND DocumentoDos = '123'"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.value(QStringLiteral("Foto")).toByteArray(), leeArchivo(ruta));
    EXPECT_EQ(rs.texto(QStringLiteral("Usuario")), QStringLiteral("admin"));
    EXPECT_GE(rs.fecha(QStringLiteral("FechaUsuario")), antes);
}

// An empty path from the dialog means cancel: the dialog is still shown once, but no row is
// written and no message appears.
TEST_F(ImagenesTest, DialogoCanceladoNoGuardaNada) {
    dialogos.responde(QString());
    AdjuntaFoto(QStringLiteral("VS"), QStringLiteral("7"));
    EXPECT_EQ(dialogos.mostrados.size(), 1);
    EXPECT_EQ(filas(), 0);
    EXPECT_EQ(mensajes.cuenta(), 0);
}

// Both a text file and an empty file named .JPG are refused with exactly one warning and no row;
// the messages are cleared on each pass, so the count belongs to one file.
TEST_F(ImagenesTest, ArchivoQueNoEsImagenNoSeGuarda) {
    for (const QByteArray& bytes : {QByteArray("esto no es una foto"), QByteArray()}) {
        mensajes.limpia();
        dialogos.responde(archivo(QStringLiteral("falsa.JPG"), bytes));
        AdjuntaFoto(QStringLiteral("OS"), QStringLiteral("9"));
        ASSERT_EQ(mensajes.cuenta(), 1);
        EXPECT_EQ(mensajes.ultimo(), kNoEsImagen);
        EXPECT_EQ(filas(), 0);
    }
}

// Once a document has a photo, a second AdjuntaFoto opens the viewer and not the file dialog;
// printing needs the SQLImagenes.Rpt template installed at RutaReporte first.
TEST_F(ImagenesTest, DocumentoConFotoLaMuestraImprimeYBorra) {
    ASSERT_TRUE(InstalaPlantilla(QStringLiteral("SQLImagenes.Rpt"), RutaReporte));
    dialogos.responde(jpg());
    AdjuntaFoto(QStringLiteral("RQ"), QStringLiteral("123"));
    ASSERT_EQ(filas(), 1);

    // visto proves that the queued action really ran; without it, the checks inside could be
    // skipped with no failure.
    bool visto = false;
    enVisor([&](Imagenes* w) {
        visto = true;
        Conductor c(w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Imágenes"));
        EXPECT_FALSE(w->Image1->pixmap().isNull());
        EXPECT_EQ(c.texto(QStringLiteral("Command1")), QStringLiteral("Borrar"));
        EXPECT_EQ(c.texto(QStringLiteral("Command2")), QStringLiteral("Salir"));
        EXPECT_EQ(c.texto(QStringLiteral("Command3")), QStringLiteral("Imprimir"));

        // Imprimir writes the PDF, whose text must carry the title, both document values, the user
        // and the page count.
        EXPECT_TRUE(c.pulsa(QStringLiteral("Command3")));
        const QString t = TextoPdf(pdf);
        for (const char* s : {"Imagen del Documento", "Documento RQ 123", "admin", "Página 1 de 1"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
        // The pdfimages tool lists the PDF's images, and "image" must occur exactly once in that
        // list: the photo alone.
        QProcess imagenes;
        imagenes.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        imagenes.waitForFinished();
        EXPECT_EQ(QString::fromUtf8(imagenes.readAllStandardOutput()).count(QStringLiteral("image")), 1);
        // After printing, formulas 0 through 33 must be empty again, so the shared report control
        // carries nothing into the next report.
        for (int i = 0; i <= 33; ++i) EXPECT_TRUE(oCr().formula(i).isEmpty()) << i;

        // The Yes answer is queued before the click because the confirmation box is modal and
        // takes the queued answer when it opens.
        mensajes.responde(QMessageBox::Yes);
        EXPECT_TRUE(c.pulsa(QStringLiteral("Command1")));
        ASSERT_EQ(mensajes.cuenta(), 2);
        EXPECT_EQ(
            mensajes.mostrados[0].texto,
            QStringLiteral("Esta seguro de Borrar el Registro.\r\nLas relaciones si las hay seran borradas"));
        EXPECT_EQ(mensajes.mostrados[0].titulo, QStringLiteral("Borrado de Registro"));
        EXPECT_EQ(mensajes.mostrados[1].texto, QStringLiteral("Registro Borrado"));
        EXPECT_EQ(filas(), 0);
        // The viewer stays open after a delete; only Salir or the close in enVisor ends it.
        EXPECT_TRUE(w->isVisible());
        // A second delete finds nothing and says nothing.
        mensajes.responde(QMessageBox::Yes);
        EXPECT_TRUE(c.pulsa(QStringLiteral("Command1")));
        // Only one more message appears, against the two of the first delete, which means no
        // "Registro Borrado" follows.
        EXPECT_EQ(mensajes.cuenta(), 3);
    });
    // This call finds the stored row, so it opens the viewer that enVisor is waiting for.
    AdjuntaFoto(QStringLiteral("RQ"), QStringLiteral("123"));
    EXPECT_TRUE(visto);
    EXPECT_EQ(dialogos.mostrados.size(), 1);  // the file dialog only for the first call
}

// Stored bytes that are not a picture still open the viewer after the warning; answering No to the
// confirmation keeps the row, and answering Yes deletes it.
TEST_F(ImagenesTest, BytesGuardadosQueNoSonImagenAvisanYSePuedenBorrar) {
    db().ejecuta(
        QStringLiteral("INSERT INTO Imagenes (NumeroDoc, DocumentoDos, Foto, Usuario) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("TE"), QStringLiteral("55"), QByteArray("dañado"), QStringLiteral("otro")});
    bool visto = false;
    enVisor([&](Imagenes* w) {
        visto = true;
        Conductor c(w);
        mensajes.responde(QMessageBox::No);
        EXPECT_TRUE(c.pulsa(QStringLiteral("Command1")));
        EXPECT_EQ(filas(), 1);
        mensajes.responde(QMessageBox::Yes);
        EXPECT_TRUE(c.pulsa(QStringLiteral("Command1")));
        EXPECT_EQ(filas(), 0);
    });
    AdjuntaFoto(QStringLiteral("TE"), QStringLiteral("55"));
    EXPECT_TRUE(visto);
    ASSERT_GE(mensajes.cuenta(), 1);
    // The warning is the first message shown, before either delete confirmation.
    EXPECT_EQ(mensajes.mostrados[0].texto, kNoEsImagen);
    // No file dialog appears, because the document already has a row.
    EXPECT_TRUE(dialogos.mostrados.isEmpty());
}

}  // namespace
