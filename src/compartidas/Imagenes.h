#pragma once
// Document photos: one picture per document (kind and number) in the table
// Imagenes. `AdjuntaFoto` shows the picture in the viewer when the document
// has one, or lets the user pick a picture file and stores it.

#include <QByteArray>
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace korva {

// The photo viewer "Imágenes". The kind and the number of the document shown
// travel in the "Tag" property of Command1 and Command2.
class Imagenes : public QDialog {
    Q_OBJECT
  public:
    Imagenes();

    QLabel* Image1 = nullptr;
    QPushButton* Command1 = nullptr;  // "Borrar"
    QPushButton* Command2 = nullptr;  // "Salir"
    QPushButton* Command3 = nullptr;  // "Imprimir"

    // Shows the stored bytes; false when they are not a picture.
    bool MuestraFoto(const QByteArray& foto);
    void FijaDocumento(const QString& xTipoDoc, const QString& xNumeroDoc);

  private:
    void Borrar();
    void Imprimir();
};

// Shows the document's picture (modal viewer) or, when it has none, asks for a
// picture file ("Escoger Foto") and stores it with the user and the time.
void AdjuntaFoto(const QString& xTipoDoc, const QString& xNumeroDoc, QWidget* padre = nullptr);

// Appends the whole file to `oCampo`, read in blocks of 16384 bytes. A file
// that cannot be read shows its error under "Guardar archivo binario" and
// answers false.
bool GuardaBinario(QByteArray& oCampo, const QString& xArchivo);

}  // namespace korva
