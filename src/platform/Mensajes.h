#pragma once
// Every message the program shows goes through Mensaje(); every file and
// printer dialog through the routines below. Tests install a hook that
// answers them and records what was shown.

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;
class QPrinter;

namespace korva {

// The program's title, shown on messages that name no title of their own.
inline constexpr const char* kTituloPrograma = "KORVA";

struct MensajeMostrado {
    QString texto;
    QString titulo;
    QMessageBox::StandardButtons botones;
    QMessageBox::Icon icono;
};

QMessageBox::StandardButton Mensaje(const QString& texto, const QString& titulo = {},
                                    QMessageBox::StandardButtons botones = QMessageBox::Ok,
                                    QMessageBox::Icon icono = QMessageBox::Information, QWidget* padre = nullptr);
// A notice with "OK" under the program's title.
inline void Informa(const QString& texto, QWidget* padre) {
    Mensaje(texto, QString(), QMessageBox::Ok, QMessageBox::Information, padre);
}
// A question with Yes and No; true for Yes.
bool Pregunta(const QString& texto, const QString& titulo = {}, QWidget* padre = nullptr);
// An error under its title (the saves' "Error de Datos").
void MensajeError(const QString& texto, const QString& titulo, QWidget* padre = nullptr);

using GanchoMensajes = std::function<QMessageBox::StandardButton(const MensajeMostrado&)>;
void fijaGanchoMensajes(GanchoMensajes gancho);  // empty: real message boxes

// File and printer dialogs. An empty answer (or false) is a cancelled dialog.
enum class TipoDialogo { Abrir, Guardar, Impresora };
struct DialogoMostrado {
    TipoDialogo tipo;
    QString titulo;
    QString filtro;
    QString carpeta;
};
QString DialogoAbrirArchivo(QWidget* padre, const QString& titulo, const QString& filtro, const QString& carpeta = {});
QString DialogoGuardarArchivo(QWidget* padre, const QString& titulo, const QString& filtro,
                              const QString& carpeta = {});
bool DialogoImpresora(QWidget* padre, QPrinter& impresora);

// The hook answers a file dialog with a path ("" cancels) and the printer
// dialog with "" (cancel) or any other text (accept).
using GanchoDialogos = std::function<QString(const DialogoMostrado&)>;
void fijaGanchoDialogos(GanchoDialogos gancho);

}  // namespace korva
