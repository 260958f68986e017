/*
 * Stores and shows one picture per document kind and number. `AdjuntaFoto` asks `ImagenesStore`
 * for a stored photo. When one exists, it loads the photo into the `Imagenes` dialog, tags the
 * buttons with the document key and runs the dialog modally. Otherwise it reads a chosen file with
 * `GuardaBinario`, checks that the bytes decode as an image and stores them with `Login`. Borrar
 * and Imprimir read the key back from the buttons' "Tag" properties, so `FijaDocumento` must run
 * before `exec`.
 */
#include "compartidas/Imagenes.h"

#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "comun/ControlReporte.h"
#include "comun/Estado.h"
#include "comun/ImagenesStore.h"
#include "comun/Ventanas.h"
#include "platform/Mensajes.h"
#include "platform/Reporte.h"
#include "platform/SistemaOperativo.h"

namespace korva {

namespace {
// Shown both when stored bytes fail to display and when a chosen file does not decode.
const char* const kNoEsImagen = "No se puede visualizar la imagen, no es JPG o BMP, Verifique";
// The block size `GuardaBinario` reads with.
constexpr qint64 kBloque = 16384;
}  // namespace

Imagenes::Imagenes() {
    setObjectName(QStringLiteral("Imagenes"));
    setWindowTitle(QStringLiteral("Imágenes"));
    resize(640, 520);
    auto* v = new QVBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(320, 240);
    v->addWidget(Image1, 1);
    auto* botones = new QHBoxLayout;
    auto boton = [&](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        // autoDefault is off, so focusing a button does not make it the dialog's Enter-key
        // default.
        b->setAutoDefault(false);
        botones->addWidget(b);
        return b;
    };
    Command1 = boton("Command1", QStringLiteral("Borrar"));
    Command3 = boton("Command3", QStringLiteral("Imprimir"));
    Command2 = boton("Command2", QStringLiteral("Salir"));
    v->addLayout(botones);
    connect(Command1, &QPushButton::clicked, this, &Imagenes::Borrar);
    // Closing ends the modal `exec` in `AdjuntaFoto`.
    connect(Command2, &QPushButton::clicked, this, &QDialog::close);
    connect(Command3, &QPushButton::clicked, this, &Imagenes::Imprimir);
}

bool Imagenes::MuestraFoto(const QByteArray& foto) {
    QPixmap p;
    // An empty or undecodable input clears the label, so no earlier picture stays on screen.
    if (foto.isEmpty() || !p.loadFromData(foto)) {
        Image1->clear();
        return false;
    }
    // Shrinks to fit 800x600 and never enlarges. A 2000x500 picture is bounded to 800x500 and fits
    // as 800x200, while a 400x300 picture stays 400x300.
    Image1->setPixmap(
        p.scaled(QSize(800, 600).boundedTo(p.size()), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

void Imagenes::FijaDocumento(const QString& xTipoDoc, const QString& xNumeroDoc) {
    Command1->setProperty("Tag", xTipoDoc);
    Command2->setProperty("Tag", xNumeroDoc);
}

// After a delete the dialog stays open and still shows the picture.
void Imagenes::Borrar() {
    if (!Pregunta(
            QStringLiteral("Esta seguro de Borrar el Registro.\r\nLas relaciones si las hay seran borradas"),
            QStringLiteral("Borrado de Registro"), this))
        return;
    try {
        const int borrados = ImagenesStore::Borra(Conexion(), Command1->property("Tag").toString(),
                                                  Command2->property("Tag").toString());
        // A picture another workstation deleted already: nothing to say.
        if (borrados > 0)
            Mensaje(QStringLiteral("Registro Borrado"), {}, QMessageBox::Ok, QMessageBox::Information, this);
    } catch (const DbError& e) {
        MensajeError(e.texto, QStringLiteral("Borrado de Registro"), this);
    }
}

void Imagenes::Imprimir() {
    // No reset: the two formulas carry the document to the template.
    ControlReporte& cr = oCr();
    // For kind "OC" and number "15", the formulas read DOC1='OC' and DOC2='15'.
    cr.setFormula(0, QStringLiteral("DOC1='%1'").arg(Command1->property("Tag").toString()));
    cr.setFormula(1, QStringLiteral("DOC2='%1'").arg(Command2->property("Tag").toString()));
    cr.setReportFileName(RutaReporte + QStringLiteral("SQLImagenes.Rpt"));
    cr.Action(1, this);
    // Runs only after the report has used the formulas.
    LimpiaFormulas(cr, 33);
}

// The bytes build up in `leido` and are appended only after the whole file is read, so a failed
// read leaves `oCampo` untouched. An empty file appends nothing and returns true.
bool GuardaBinario(QByteArray& oCampo, const QString& xArchivo) {
    QFile f(xArchivo);
    auto falla = [&](const QString& texto) {
        Mensaje(texto, QStringLiteral("Guardar archivo binario"), QMessageBox::Ok, QMessageBox::Information);
        return false;
    };
    if (AbiertoEnEsteProceso(xArchivo))
        return falla(
            QStringLiteral("No se pudo leer el archivo %1: el programa lo tiene abierto").arg(xArchivo));
    if (!f.open(QIODevice::ReadOnly)) return falla(f.errorString());
    const qint64 largo = f.size();
    QByteArray leido;
    leido.reserve(largo);
    // The remainder first, then whole blocks, start to end of the file.
    qint64 pieza = largo % kBloque;
    // For a 40000-byte file, the pieces are 7232 (40000 % 16384), then 16384 and 16384. When the
    // remainder is 0, the first pass only advances to full blocks.
    for (qint64 hecho = 0; hecho < largo; hecho += pieza, pieza = kBloque) {
        if (pieza == 0) continue;
        const QByteArray b = f.read(pieza);
        // A short read fails, with "Error de lectura" when Qt gives no error text.
        if (b.size() != pieza)
            return falla(f.errorString().isEmpty() ? QStringLiteral("Error de lectura") : f.errorString());
        leido += b;
    }
    oCampo += leido;
    return true;
}

void AdjuntaFoto(const QString& xTipoDoc, const QString& xNumeroDoc, QWidget* padre) {
    try {
        if (const auto guardada = ImagenesStore::Foto(Conexion(), xTipoDoc, xNumeroDoc)) {
            Imagenes* w = Ventanas::instancia<Imagenes>();
            // An unreadable stored picture still opens the viewer blank, with Borrar available for
            // that row.
            if (!w->MuestraFoto(*guardada))
                Mensaje(QString::fromUtf8(kNoEsImagen), {}, QMessageBox::Ok, QMessageBox::Information, padre);
            w->FijaDocumento(xTipoDoc, xNumeroDoc);
            w->exec();
            return;
        }
        const QString archivo = DialogoAbrirArchivo(padre, QStringLiteral("Escoger Foto"),
                                                    QStringLiteral("Archivos JPG (*.JPG)"));
        // A cancelled file dialog stores nothing.
        if (archivo.isEmpty()) return;
        QByteArray foto;
        // `GuardaBinario` has already shown its own error.
        if (!GuardaBinario(foto, archivo)) return;
        // Only a picture the viewer can show is stored: never an empty or partial row.
        if (QImage::fromData(foto).isNull()) {
            Mensaje(QString::fromUtf8(kNoEsImagen), {}, QMessageBox::Ok, QMessageBox::Information, padre);
            return;
        }
        ImagenesStore::Guarda(Conexion(), xTipoDoc, xNumeroDoc, foto, Login);
    } catch (const DbError& e) {
        // `DbError` from the lookup or the save is shown under "Imágenes".
        MensajeError(e.texto, QStringLiteral("Imágenes"), padre);
    }
}

}  // namespace korva
