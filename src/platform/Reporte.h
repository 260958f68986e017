#pragma once
// The report engine. A template is a JSON text file of our own in the report
// folder (see reports/README.md): it names its data (a work table or view of
// the one connection, or its own query), the page, the title, the formula
// fields it shows, columns, groups with subtotals, grand totals and images.
// A run reads the rows, lays them out as lines (the tabular output tests
// compare with reference files), then paints pages to a preview window, the
// chosen printer or a PDF file.
//
// `ControlReporte` is the report control the windows print through: reset,
// formula text at an index (NAME='value'), report file name, action 1 runs.
// A run to the screen goes to a `PantallaReporte` its owner opens for it: the
// preview window stands above the engine, which never includes it.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/Numero.h"

class QPainter;
class QPrinter;
class QPagedPaintDevice;
class QWidget;

namespace korva {

class Db;

// A template that cannot be used: missing or malformed. `texto` names the file.
class ErrorPlantilla : public std::runtime_error {
  public:
    explicit ErrorPlantilla(const QString& t);
    QString texto;
};

struct ColumnaReporte {
    QString campo;
    QString titulo;
    double ancho = 30;  // millimetres
    Qt::Alignment alineacion = Qt::AlignLeft;
    QString formato;     // "###,###,##0.00" for numbers, "dd/MM/yyyy" for dates
    bool total = false;  // summed in group footers and the grand total
    // Its values tell the rows apart (codes, document numbers, dates): fitted
    // as figures are, never cut. The template's "clave", else its field's name.
    bool clave = false;
    // The formula whose setting prints the column: a window leaves a column
    // out by not setting it (an empty value still prints it). Empty: always.
    QString siFormula;
};

struct GrupoReporte {
    QString campo;
    QString encabezado;  // text with {Campo} placeholders of the group's first row
    QString pie;         // subtotal label, same placeholders
};

struct Plantilla {
    QString archivo;
    QString titulo;                           // {NAME} is formula NAME (the report a window chose)
    QString papel = QStringLiteral("Carta");  // Carta, Oficio, A4
    bool horizontal = false;
    QString tabla;     // the work table or view read, or
    QString consulta;  // its own query; {NAME} binds the formula NAME's value
    QStringList orden;
    QStringList encabezado;  // texts under the title; {NAME} is formula NAME
    QList<ColumnaReporte> columnas;
    QList<GrupoReporte> grupos;
    QString total;            // grand-total label; empty: no grand total line
    QString imagen;           // binary column drawn below each row
    double altoImagen = 120;  // millimetres
    QString destino;          // "Pantalla" (default) or "Impresora"
    QString sinDatos = QStringLiteral("No hay datos para este reporte");

    // Reads a template file; throws ErrorPlantilla naming the file (and the
    // line of a value it refuses).
    static Plantilla lee(const QString& archivo);
    static Plantilla desdeTexto(const QString& json, const QString& archivo);
};

// One laid-out line of a run.
struct LineaReporte {
    enum Tipo { EncabezadoGrupo, Detalle, Subtotal, Total, Imagen, Aviso };
    Tipo tipo = Detalle;
    int nivel = 0;       // group level of headers and subtotals
    QString texto;       // header, label or notice
    QStringList celdas;  // one per column (details and totals)
    QByteArray imagen;
};

// A text as a page shows it: what the layout tests read.
struct TextoPagina {
    int linea = -1;      // the line of the run; -1 for the page header
    int columna = -1;    // the column; -1 for a label, a heading or a notice
    QRectF caja;         // points, from the top left of the printable area
    QString completo;    // the whole text
    QString dibujado;    // as drawn: a text too long ends in "…", a figure never
    double escala = 1;   // below 1: drawn smaller to fit its box (a figure, a code, a heading's word)
    double ancho = 0;    // the width the drawn text takes, in points
    bool cifra = false;  // a number, a total, a date or a code of a code column: never cut
};

// Whether a cell's text is a figure (digits with their signs and separators:
// an amount, a quantity, a date): figures are fitted, never cut.
bool EsCifra(const QString& texto);

// Whether a data column of this name holds codes, document numbers or dates
// (`CodigoItem`, `NumeroDoc`, `Bodega`, `Nit` ...) rather than free text.
bool EsCampoClave(const QString& campo);

// One run: the template, the header texts and every line, ready to paint.
struct DocumentoReporte {
    Plantilla plantilla;
    QString empresa;
    QString titulo;  // preview window title (the control's text), else the template's
    QStringList encabezado;
    QList<LineaReporte> lineas;
    QString impreso;         // date and time of the run, in the page header
    QString documento;       // the number of the document printed, when the run prints one
    bool cancelado = false;  // stopped by the user: the lines read so far, no totals

    // The lines as tab-separated text, one per line: what reference files hold.
    QString textoTabular() const;
    // Pages with their first line and line count for the template's page.
    QList<QPair<int, int>> paginas() const;
    // Column x positions and widths in points: the template's, fitted to the
    // page and widened where a figure needs it.
    QList<QPair<double, double>> columnas() const;
    // Every text of page `pagina` (from 0) as it is painted.
    QList<TextoPagina> textosPagina(int pagina) const;
    // The name a saved copy is proposed under: the template's name without its
    // leading "SQL", then "-" and the document's number when there is one.
    QString nombreArchivo() const;
    // Paints every page on a PDF writer or printer (as `HojasReporte` paints
    // each one); false when the device cannot be painted on.
    bool pinta(QPagedPaintDevice& dispositivo) const;
    // Writes a PDF file (the user's own: the umask decides its mode); throws
    // ErrorPlantilla when the file cannot be made.
    void guardaPdf(const QString& archivo) const;
};

// A run laid out on its paper: the pages the preview shows and a printer or a
// PDF prints, every one painted by `pinta`. Keeps a reference to the run.
class HojasReporte {
  public:
    explicit HojasReporte(const DocumentoReporte& doc);
    HojasReporte(HojasReporte&&) noexcept;
    HojasReporte& operator=(HojasReporte&&) noexcept;
    ~HojasReporte();

    int paginas() const;
    // The sheet, in points, and where its printable area stands on it.
    QSizeF papel() const;
    QRectF area() const;
    // Paints page `n` (from 0) on a painter whose unit is the point and whose
    // origin is the printable area's top left corner. The pen, brush and
    // fonts are the page's own, whatever the device or widget would give.
    void pinta(QPainter& pt, int n) const;

  private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};

// Told of a run's progress every few hundred rows, with the lines laid out so
// far; answering false stops the run there.
using AvanceReporte = std::function<bool(const DocumentoReporte&)>;

// Reads the rows of a template with its formula values (NAME -> value) and
// lays them out. Database errors throw DbError. A run stopped through
// `avance` keeps the lines read, ends with a notice and has no totals.
DocumentoReporte GeneraReporte(Db& db, const Plantilla& p, const QMap<QString, QString>& formulas,
                               const AvanceReporte& avance = {});

// The name and value of a formula text NAME='value' (quotes optional); false
// for an empty or unreadable text.
bool LeeFormula(const QString& texto, QString* nombre, QString* valor);

// Where runs go. The preview window is the default; tests and batch runs send
// them to a PDF file.
enum class DestinoReporte { Plantilla, Pantalla, Impresora, Archivo };
void FijaDestinoReportes(DestinoReporte destino, const QString& archivoPdf = {});
DestinoReporte DestinoReportes();

// The printer chosen under "Establecer Impresora", kept as long as the program
// runs; every printed report goes to it.
QPrinter& ImpresoraReportes();

// Prints a run on the printer of "Establecer Impresora"; a printer that cannot
// be painted on is told in a message, and the answer is false.
bool ImprimeDocumento(const DocumentoReporte& doc, QWidget* padre);

// A run shown on screen, as the engine sees it: told as the rows are read and
// when the run ends. The preview window above the engine
// (platform/VistaReporte.h) is the program's one; the engine knows no more of
// it than this.
class PantallaReporte {
  public:
    virtual ~PantallaReporte() = default;
    // The run has read more rows: the document holds the lines laid out so
    // far. False stops the run there (the user cancelled or closed it).
    virtual bool avanza() = 0;
    // The run ended, whole or cancelled: the result is shown. False when
    // there is nothing left to show it in (closed during the run).
    virtual bool termina() = 0;
    // The run failed: the screen goes, the message tells why.
    virtual void descarta() = 0;
};

// Opens the screen of a run about to read its rows; the document already
// holds its template and title and fills as the run goes.
using AbrePantallaReporte =
    std::function<std::unique_ptr<PantallaReporte>(std::shared_ptr<DocumentoReporte> doc)>;

// The report control.
class ControlReporte {
  public:
    // `pantalla` opens the screen of the runs that go to the screen. Every
    // control is made with one, never with none or null: a run to the
    // screen without it would be read and shown nowhere. An empty opener
    // given anyway, or one that opens no screen, is told in a message
    // before a row is read.
    ControlReporte(std::function<Db&()> conexion, AbrePantallaReporte pantalla);
    ControlReporte(std::function<Db&()> conexion, std::nullptr_t) = delete;
    ~ControlReporte();

    // Back to no formulas, no file, no text.
    void Reset();
    void setFormula(int indice, const QString& texto);  // NAME='value'
    QString formula(int indice) const;
    int cuentaFormulas() const { return int(formulas_.size()); }
    void setReportFileName(const QString& ruta);
    QString reportFileName() const { return archivo_; }
    void setText(const QString& texto) { texto_ = texto; }
    QString text() const { return texto_; }
    // The number of the document a run prints (an order, a voucher): its
    // saved copy is proposed under the report's name and that number.
    void setDocumento(const QString& numero) { documento_ = numero; }
    QString documento() const { return documento_; }

    // Action 1 runs the report file with the formulas set. A missing or
    // malformed template, a failing query, or a run to the screen with no
    // screen to show it shows a message naming the file and answers false;
    // nothing else changes. To the preview, the pages show as the rows are
    // read, and its "Cancelar" stops the run; a run asked for while another
    // one reads is refused (false).
    bool Action(int accion = 1, QWidget* padre = nullptr);

    // The last run's document (tests and the preview read it).
    const DocumentoReporte* ultimo() const { return ultimo_.get(); }

  private:
    std::function<Db&()> conexion_;
    AbrePantallaReporte pantalla_;
    QStringList formulas_;
    QString archivo_;
    QString texto_;
    QString documento_;
    bool enCurso_ = false;
    std::shared_ptr<DocumentoReporte> ultimo_;
};

}  // namespace korva
