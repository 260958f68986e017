/*
 * A report preview window and the screen through which a run reports its progress to it.
 * VistaReporte owns the document and a layout of it (HojasReporte), which rehace builds anew from
 * the document. muestra picks the page and zoom and hands both, with that layout, to the single
 * HojaReporte sheet, which paints only the page it is shown. During a run, PantallaVista calls
 * empieza once, then avanza repeatedly (laying the pages out again now and then and taking
 * clicks), then termina. The window deletes itself when closed, so the run reaches it through a
 * QPointer that turns null then.
 */
#include "platform/VistaReporte.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Mensajes.h"
#include "platform/Pantalla.h"

namespace korva {

namespace {

// The folder a report is saved in: the last one chosen in this run, else the
// user's documents.
QString& carpetaPdf() {
    // Lives for the whole process, so every preview shares it; it stays empty until a PDF is first
    // saved.
    static QString c;
    return c;
}

}  // namespace

// One page of a run, painted when it is shown: a long report opens at once
// and never paints the pages nobody looks at. The sheet is white; what stands
// on it is painted as on paper.
class HojaReporte : public QWidget {
  public:
    explicit HojaReporte(QWidget* padre) : QWidget(padre) { setObjectName(QStringLiteral("Hoja")); }
    // The layout is not owned here; the sheet's pixel size is the paper in points times pixels per
    // point, e.g. 595 × 842 points at 1.333 gives about 793 × 1122 pixels.
    void ponPagina(const HojasReporte* hojas, int n, double pixelesPorPunto) {
        hojas_ = hojas;
        pagina_ = n;
        factor_ = pixelesPorPunto;
        setFixedSize((hojas_->papel() * factor_).toSize());
        update();
    }

  protected:
    // Scaling comes before translating, so the offset to the printable area is in points, like
    // everything pinta draws.
    void paintEvent(QPaintEvent*) override {
        QPainter pt(this);
        pt.fillRect(rect(), Qt::white);
        if (!hojas_) return;
        pt.scale(factor_, factor_);
        pt.translate(hojas_->area().topLeft());
        hojas_->pinta(pt, pagina_);
    }

  private:
    const HojasReporte* hojas_ = nullptr;
    int pagina_ = -1;
    double factor_ = 1;
};

// With WA_DeleteOnClose, closing the dialog destroys it; anything outside that keeps a pointer to
// it must notice when it is gone.
VistaReporte::VistaReporte(std::shared_ptr<DocumentoReporte> doc, QWidget* padre)
    : QDialog(padre), doc_(std::move(doc)) {
    setObjectName(QStringLiteral("VistaReporte"));
    setAttribute(Qt::WA_DeleteOnClose);
    ponTitulo();
    // 900 × 700 pixels, shrunk to 95 % of the active window's screen area when that screen is
    // smaller.
    resize(QSize(900, 700).boundedTo(AreaPantalla(QApplication::activeWindow()).size() * 0.95));
    auto* v = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto boton = [&](const char* nombre, const QString& texto, const QString& ayuda = {}) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        if (!ayuda.isEmpty()) b->setToolTip(ayuda);
        barra->addWidget(b);
        return b;
    };
    auto etiqueta = [&](const char* nombre) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nombre));
        barra->addWidget(l);
        return l;
    };
    bImprimir_ = boton("Imprimir", QStringLiteral("Imprimir"));
    bPdf_ = boton("GuardarPdf", QStringLiteral("Guardar PDF"));
    barra->addSpacing(16);
    auto* bAnterior = boton("Anterior", QStringLiteral("◀"), QStringLiteral("Página anterior (RePág)"));
    pagina_ = etiqueta("Pagina");
    auto* bSiguiente = boton("Siguiente", QStringLiteral("▶"), QStringLiteral("Página siguiente (AvPág)"));
    barra->addSpacing(16);
    auto* bAlejar = boton("Alejar", QStringLiteral("−"), QStringLiteral("Alejar (Ctrl+-)"));
    zoom_ = etiqueta("Zoom");
    auto* bAcercar = boton("Acercar", QStringLiteral("+"), QStringLiteral("Acercar (Ctrl++)"));
    auto* bReal = boton("TamanoReal", QStringLiteral("100 %"), QStringLiteral("Tamaño real (Ctrl+0)"));
    auto* bAncho = boton("AjustarAncho", QStringLiteral("Ajustar al ancho"),
                         QStringLiteral("Ajustar al ancho de la ventana (W)"));
    barra->addSpacing(16);
    estado_ = etiqueta("Estado");
    // The run's progress text grows with its page count: it takes the room
    // the bar has left and never widens the window past the screen.
    estado_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bCancelar_ = boton("Cancelar", QStringLiteral("Cancelar"), QStringLiteral("Detener el reporte"));
    barra->addStretch();
    auto* bCerrar = boton("Cerrar", QStringLiteral("Cerrar"));
    v->addLayout(barra);
    vista_ = new QScrollArea(this);
    vista_->setObjectName(QStringLiteral("Vista"));
    vista_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    vista_->setBackgroundRole(QPalette::Dark);
    hoja_ = new HojaReporte(vista_);
    vista_->setWidget(hoja_);
    // Resizes of the viewport go to eventFilter, so the fit-to-width zoom follows the window.
    vista_->viewport()->installEventFilter(this);
    v->addWidget(vista_, 1);

    // Each key sequence gets its own shortcut on the dialog, all calling the same action.
    auto atajo = [this](const QList<QKeySequence>& teclas, auto accion) {
        for (const QKeySequence& k : teclas)
            connect(new QShortcut(k, this), &QShortcut::activated, this, accion);
    };
    auto anterior = [this] { irA(actual_ - 1); };
    auto siguiente = [this] { irA(actual_ + 1); };
    // kPaso is 1.25: from 100 % one step in gives 125 % and one step out gives 80 %, before
    // ponZoom clamps the value.
    auto acercar = [this] { ponZoom(factor_ * kPaso); };
    auto alejar = [this] { ponZoom(factor_ / kPaso); };
    auto real = [this] { ponZoom(1.0); };
    auto ancho = [this] {
        alAncho_ = true;
        muestra();
    };
    connect(bAnterior, &QPushButton::clicked, this, anterior);
    connect(bSiguiente, &QPushButton::clicked, this, siguiente);
    connect(bAcercar, &QPushButton::clicked, this, acercar);
    connect(bAlejar, &QPushButton::clicked, this, alejar);
    connect(bReal, &QPushButton::clicked, this, real);
    connect(bAncho, &QPushButton::clicked, this, ancho);
    atajo({QKeySequence(Qt::Key_PageUp)}, anterior);
    atajo({QKeySequence(Qt::Key_PageDown)}, siguiente);
    atajo({QKeySequence(Qt::CTRL | Qt::Key_Home)}, [this] { irA(0); });
    // With no pages this asks for page -1, which irA clamps to 0.
    atajo({QKeySequence(Qt::CTRL | Qt::Key_End)}, [this] { irA(hojas_->paginas() - 1); });
    atajo({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}, acercar);
    atajo({QKeySequence::ZoomOut}, alejar);
    atajo({QKeySequence(Qt::CTRL | Qt::Key_0)}, real);
    atajo({QKeySequence(Qt::Key_W)}, ancho);

    connect(bImprimir_, &QPushButton::clicked, this, [this] {
        // Besides the disabled buttons, generando_ keeps printing and saving from starting before
        // the run ends.
        if (!generando_ && DialogoImpresora(this, ImpresoraReportes())) ImprimeDocumento(*doc_, this);
    });
    connect(bPdf_, &QPushButton::clicked, this, [this] {
        if (!generando_) guardaPdf();
    });
    // Only a flag: the run stops when its next avanza call returns false.
    connect(bCancelar_, &QPushButton::clicked, this, [this] { cancelado_ = true; });
    connect(bCerrar, &QPushButton::clicked, this, &QDialog::close);
    // The constructor leaves the preview laid out and in the finished state; empieza switches it
    // to generating when a run uses it.
    rehace();
    termina();
}

VistaReporte::~VistaReporte() = default;

void VistaReporte::empieza() {
    generando_ = true;
    cancelado_ = false;
    bImprimir_->setEnabled(false);
    bPdf_->setEnabled(false);
    bCancelar_->setVisible(true);
    estado_->setText(QStringLiteral("Generando reporte…"));
}

bool VistaReporte::avanza() {
    // The first progress report shows the window if it is not yet on screen.
    if (!isVisible()) MuestraSobreActiva(this);
    // The first call lays out at once because the timer has not started; later calls wait espera_
    // milliseconds.
    if (!reloj_.isValid() || reloj_.elapsed() >= espera_) {
        QElapsedTimer medida;
        medida.start();
        rehace();
        estado_->setText(QStringLiteral("Generando reporte… %1 páginas").arg(hojas_->paginas()));
        // Laying out again costs more as the run grows: never more than a
        // fourth of the time.
        espera_ = std::max<qint64>(250, 3 * medida.elapsed());
        reloj_.start();
    }
    // Lets the user's clicks, including Cancelar, be handled while the run keeps control.
    QCoreApplication::processEvents();
    return !cancelado_;
}

void VistaReporte::termina() {
    generando_ = false;
    bImprimir_->setEnabled(true);
    bPdf_->setEnabled(true);
    bCancelar_->setVisible(false);
    ponTitulo();
    rehace();
    // The status stays blank after a complete run; the text appears only when the document reports
    // it was cancelled.
    estado_->setText(doc_->cancelado ? QStringLiteral("Reporte cancelado") : QString());
}

bool VistaReporte::eventFilter(QObject* o, QEvent* e) {
    // The event is passed on, not consumed; it only triggers a new zoom while fit-to-width is on.
    if (o == vista_->viewport() && e->type() == QEvent::Resize && alAncho_) muestra();
    return QDialog::eventFilter(o, e);
}

void VistaReporte::ponTitulo() {
    // A document without a title is named after its template's file name.
    setWindowTitle(doc_->titulo.isEmpty() ? QFileInfo(doc_->plantilla.archivo).fileName() : doc_->titulo);
}

void VistaReporte::rehace() {
    // The whole layout is rebuilt from the document, so the page count grows as rows are read.
    // muestra is called right after, so the sheet is handed the new layout before it paints again.
    hojas_ = std::make_unique<HojasReporte>(*doc_);
    muestra();
}

// Points are 1/72 inch: at 96 logical dpi one point is 1.333 pixels.
double VistaReporte::puntosAPixeles() const { return logicalDpiX() / 72.0; }

void VistaReporte::irA(int n) {
    // Out-of-range requests land on the first or last page, or on page 0 when there are none; the
    // view scrolls back to the page's top.
    actual_ = std::clamp(n, 0, std::max(0, hojas_->paginas() - 1));
    muestra();
    vista_->verticalScrollBar()->setValue(0);
}

void VistaReporte::ponZoom(double factor) {
    alAncho_ = false;
    // Choosing a zoom leaves fit-to-width; the factor is held between 10 % and 500 %.
    factor_ = std::clamp(factor, 0.1, 5.0);
    muestra();
}

void VistaReporte::muestra() {
    // A new layout may have fewer pages than before, so the current page is clamped again here.
    actual_ = std::clamp(actual_, 0, std::max(0, hojas_->paginas() - 1));
    if (alAncho_) {
        // Viewport width minus the frame on both sides and 8 pixels of margin. Example: 800 − 2 −
        // 8 = 790 pixels over 595 points × 1.333 ≈ 793 gives about 0.996, shown as 100 %.
        const double ancho = vista_->viewport()->width() - 2 * vista_->frameWidth() - 8;
        factor_ = std::clamp(ancho / (hojas_->papel().width() * puntosAPixeles()), 0.1, 5.0);
    }
    hoja_->ponPagina(hojas_.get(), actual_, factor_ * puntosAPixeles());
    // The count shows at least 1, so an empty layout reads "Página 1 de 1".
    pagina_->setText(QStringLiteral("Página %1 de %2").arg(actual_ + 1).arg(std::max(1, hojas_->paginas())));
    zoom_->setText(QStringLiteral("%1 %").arg(qRound(factor_ * 100)));
    vista_->setProperty("pagina", actual_ + 1);
    vista_->setProperty("alAncho", alAncho_);
}

void VistaReporte::guardaPdf() {
    QString carpeta = carpetaPdf();
    // The folder falls back from the last one used to the user's documents folder and then to the
    // home folder, skipping any that is no longer a folder.
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir()) carpeta = QDir::homePath();
    QString ruta = DialogoGuardarArchivo(this, QStringLiteral("Guardar como PDF"),
                                         QStringLiteral("Archivos PDF (*.pdf)"),
                                         QDir(carpeta).filePath(doc_->nombreArchivo()));
    if (ruta.isEmpty()) return;
    // ".pdf" is added only when the chosen name has no extension at all.
    if (QFileInfo(ruta).suffix().isEmpty()) ruta += QStringLiteral(".pdf");
    try {
        doc_->guardaPdf(ruta);
    } catch (const ErrorPlantilla& e) {
        MensajeError(e.texto, QStringLiteral("Guardar PDF"), this);
        return;
    }
    // Only a successful save sets the folder the next preview offers.
    carpetaPdf() = QFileInfo(ruta).absolutePath();
    Mensaje(QStringLiteral("El reporte se guardó en %1")
                .arg(QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath())),
            QStringLiteral("Guardar PDF"), QMessageBox::Ok, QMessageBox::Information, this);
}

VistaReporte* NuevaVistaReporte(std::shared_ptr<DocumentoReporte> doc) {
    QWidget* modal = QApplication::activeModalWidget();
    // Beside a modal window the preview is its child and is made application-modal, so it can
    // still take input.
    auto* v = new VistaReporte(std::move(doc), modal ? modal : nullptr);
    if (modal) v->setWindowModality(Qt::ApplicationModal);
    return v;
}

namespace {

// A run's preview as the engine is told of it. The preview deletes itself
// when closed, which may happen while the run reads (the user's clicks are
// taken then): the run holds this, never the window.
class PantallaVista : public PantallaReporte {
  public:
    // Creating the screen puts the preview into its generating state.
    explicit PantallaVista(VistaReporte* vista) : vista_(vista) { vista_->empieza(); }
    // False once the window is gone (the QPointer is null) or Cancelar was clicked, and either
    // stops the run.
    bool avanza() override { return vista_ && vista_->avanza(); }
    bool termina() override {
        // Answers false when the user closed the preview during the run.
        if (!vista_) return false;
        vista_->termina();
        // A short run ends before the preview was shown.
        if (vista_->isVisible())
            vista_->raise();
        else
            MuestraSobreActiva(vista_);
        return true;
    }
    void descarta() override {
        // Closing also deletes the window, because of WA_DeleteOnClose.
        if (vista_) vista_->close();
    }

  private:
    QPointer<VistaReporte> vista_;
};

}  // namespace

std::unique_ptr<PantallaReporte> AbreVistaReporte(std::shared_ptr<DocumentoReporte> doc) {
    return std::make_unique<PantallaVista>(NuevaVistaReporte(std::move(doc)));
}

QWidget* MuestraVistaPrevia(std::shared_ptr<DocumentoReporte> doc, QWidget* padre) {
    // The parent is ignored; NuevaVistaReporte picks it from the active modal window.
    Q_UNUSED(padre);
    // Whole inside the screen's available area, frame and title bar
    // included, over the window that printed.
    auto* v = NuevaVistaReporte(std::move(doc));
    MuestraSobreActiva(v);
    return v;
}

}  // namespace korva
