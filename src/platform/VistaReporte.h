#pragma once
// The preview window of a report run and the printing it offers. It stands
// above the report engine: the engine shows a run through the screen the
// control's owner gives it (`AbreVistaReporte`), and the page on screen is
// painted by the routine that paints it on paper (`HojasReporte`).

#include <QDialog>
#include <QElapsedTimer>
#include <memory>

#include "platform/Reporte.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace korva {

class HojaReporte;

// The preview of a run: "Imprimir", "Guardar PDF", "Cerrar". While the run
// reads its rows the preview shows the pages laid out so far, how many there
// are, and "Cancelar"; printing and saving wait for the end of the run.
class VistaReporte : public QDialog {
  public:
    VistaReporte(std::shared_ptr<DocumentoReporte> doc, QWidget* padre);
    ~VistaReporte() override;

    // A run fills the document from here on: the pages so far show as it goes.
    void empieza();
    // Told of the run's progress: shows the pages laid out so far (the first
    // time at once, then now and again) and takes the user's clicks. False
    // once "Cancelar" was clicked.
    bool avanza();
    // The run ended (whole or cancelled): the last layout, printing and saving.
    void termina();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    static constexpr double kPaso = 1.25;

    void ponTitulo();
    void rehace();
    double puntosAPixeles() const;
    void irA(int n);
    void ponZoom(double factor);
    void muestra();
    void guardaPdf();

    std::shared_ptr<DocumentoReporte> doc_;
    std::unique_ptr<HojasReporte> hojas_;
    QScrollArea* vista_ = nullptr;
    HojaReporte* hoja_ = nullptr;
    QLabel* pagina_ = nullptr;
    QLabel* zoom_ = nullptr;
    QLabel* estado_ = nullptr;
    QPushButton* bImprimir_ = nullptr;
    QPushButton* bPdf_ = nullptr;
    QPushButton* bCancelar_ = nullptr;
    int actual_ = 0;
    double factor_ = 1;
    bool alAncho_ = true;  // the page as wide as the window: the report is read, not surveyed
    bool generando_ = false;
    bool cancelado_ = false;
    QElapsedTimer reloj_;
    qint64 espera_ = 0;
};

// A preview window: beside a modal window (the photo viewer) it belongs to it
// and is modal too, so it can be used; otherwise it stands on its own and
// outlives the window that printed.
VistaReporte* NuevaVistaReporte(std::shared_ptr<DocumentoReporte> doc);

// The screen of a run to the preview, for the report control: a new preview
// that shows the pages as the rows are read; one closed during the run stops
// it.
std::unique_ptr<PantallaReporte> AbreVistaReporte(std::shared_ptr<DocumentoReporte> doc);

// The preview window of a finished run: "Imprimir", "Guardar PDF", "Cerrar".
QWidget* MuestraVistaPrevia(std::shared_ptr<DocumentoReporte> doc, QWidget* padre = nullptr);

}  // namespace korva
