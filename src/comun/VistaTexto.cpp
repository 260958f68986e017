/*
 * Builds the read-only text window and fills it from a file. Muestra reads the file's bytes, takes
 * the window's single instance, titles it with the file name, turns the Windows-1252 bytes into
 * text and shows it modeless.
 */
#include "comun/VistaTexto.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "comun/TextoWindows.h"
#include "comun/Ventanas.h"
#include "platform/SistemaOperativo.h"

namespace korva {

VistaTexto::VistaTexto(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("VistaTexto"));
    Texto = new QPlainTextEdit(this);
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->setReadOnly(true);
    Texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fija(QStringLiteral("Monospace"));
    fija.setStyleHint(QFont::TypeWriter);
    Texto->setFont(fija);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Texto);
    resize(700, 450);
}

QString VistaTexto::Muestra(const QString& archivo, QWidget*) {
    QByteArray bytes;
    // When the read gives a non-empty reason, Muestra returns it before any window is made or
    // touched.
    if (const QString razon = LeeArchivoExterno(archivo, bytes); !razon.isEmpty()) return razon;
    auto* v = Ventanas::instancia<VistaTexto>();
    v->setWindowTitle(QFileInfo(archivo).fileName());
    v->Texto->setPlainText(DesdeWindows1252(bytes));
    v->show();
    v->raise();
    return {};
}

}  // namespace korva
