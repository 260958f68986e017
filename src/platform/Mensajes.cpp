/*
 * Routes every message box and file or printer dialog either to a hook, when one is set, or to the
 * real Qt widget. Each hook lives in a function-local static that is set through its fija
 * function. When a hook is set, the real widget is never built and the hook's answer is returned
 * instead. Mensaje also puts activation and focus back on the window it covered once its box
 * closes.
 */
#include "platform/Mensajes.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

namespace korva {

namespace {
GanchoMensajes& ganchoMensajes() {
    // A function-local static is built on its first use, so a hook can be set before any other
    // code runs.
    static GanchoMensajes g;
    return g;
}
GanchoDialogos& ganchoDialogos() {
    static GanchoDialogos g;
    return g;
}
}  // namespace

void fijaGanchoMensajes(GanchoMensajes gancho) { ganchoMensajes() = std::move(gancho); }
void fijaGanchoDialogos(GanchoDialogos gancho) { ganchoDialogos() = std::move(gancho); }

QMessageBox::StandardButton Mensaje(const QString& texto, const QString& titulo,
                                    QMessageBox::StandardButtons botones, QMessageBox::Icon icono,
                                    QWidget* padre) {
    // An empty title falls back to the program's title, and the hook sees that same title.
    const QString t = titulo.isEmpty() ? QString::fromLatin1(kTituloPrograma) : titulo;
    if (ganchoMensajes()) return ganchoMensajes()({texto, t, botones, icono});
    // The window the box stands over is active again once it closes, its
    // focus where it was: a box raised while the focus moves (a box left and
    // refused) would otherwise leave no window active and no box focused.
    const QPointer<QWidget> activa = QApplication::activeWindow();
    // QPointer turns null if the window or widget is destroyed while the box is open, so the
    // checks below never touch a deleted widget.
    const QPointer<QWidget> foco = QApplication::focusWidget();
    QMessageBox box(icono, t, texto, botones, padre ? padre : activa.data());
    const auto r = QMessageBox::StandardButton(box.exec());
    // Activation is given back only when the window is still shown and has not already become
    // active by itself.
    if (activa && activa->isVisible() && QApplication::activeWindow() != activa) {
        activa->activateWindow();
        // Focus is put back only when no other widget in that window already holds it, and only
        // when the saved widget belongs to that window.
        if (foco && foco->window() == activa && !activa->focusWidget())
            foco->setFocus(Qt::ActiveWindowFocusReason);
    }
    return r;
}

bool Pregunta(const QString& texto, const QString& titulo, QWidget* padre) {
    return Mensaje(texto, titulo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, padre) ==
           QMessageBox::Yes;
}

void MensajeError(const QString& texto, const QString& titulo, QWidget* padre) {
    Mensaje(texto, titulo, QMessageBox::Ok, QMessageBox::Critical, padre);
}

QString DialogoAbrirArchivo(QWidget* padre, const QString& titulo, const QString& filtro,
                            const QString& carpeta) {
    if (ganchoDialogos()) return ganchoDialogos()({TipoDialogo::Abrir, titulo, filtro, carpeta});
    // Qt's own dialog, in the program's language (a desktop's native one
    // speaks the desktop's).
    return QFileDialog::getOpenFileName(padre, titulo, carpeta, filtro, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

QString DialogoGuardarArchivo(QWidget* padre, const QString& titulo, const QString& filtro,
                              const QString& carpeta) {
    if (ganchoDialogos()) return ganchoDialogos()({TipoDialogo::Guardar, titulo, filtro, carpeta});
    return QFileDialog::getSaveFileName(padre, titulo, carpeta, filtro, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

bool DialogoImpresora(QWidget* padre, QPrinter& impresora) {
    if (ganchoDialogos())
        return !ganchoDialogos()({TipoDialogo::Impresora, QString(), QString(), QString()}).isEmpty();
    QPrintDialog d(&impresora, padre);
    return d.exec() == QDialog::Accepted;
}

}  // namespace korva
