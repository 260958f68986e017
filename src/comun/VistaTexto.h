#pragma once
// The read-only text window that shows a text file ("Vista Previa" of a
// batch file): the program's own viewer in place of an outside editor.

#include <QDialog>

class QPlainTextEdit;

namespace korva {

class VistaTexto : public QDialog {
    Q_OBJECT
  public:
    explicit VistaTexto(QWidget* padre = nullptr);
    // Shows the file (Windows-1252 text) modeless; throws nothing: a file
    // that cannot be read answers its reason and shows nothing.
    static QString Muestra(const QString& archivo, QWidget* padre = nullptr);

    QPlainTextEdit* Texto = nullptr;
};

}  // namespace korva
