#pragma once
// The report window pattern: a dialog that gathers the user's choices (dates,
// code-table filters, warehouses), builds the report's work table (a
// temporary table of the connection) with those choices as bound values, and
// prints its template through the report control.
//
// A report window is mostly a declaration:
//     VentanaReporte::Definicion d;
//     d.nombre = "RepSinMovi";  d.titulo = "Items sin Movimiento";
//     d.tablaTrabajo = "SINMOVI";
//     d.seleccion = "SELECT M.Bodega, M.Codigo, ... FROM Movimientos M";
//     d.columnaFecha = "M.Fecha";  d.columnaBodega = "M.Bodega";
//     d.filtros = {{"Combo1", "Grupo Contable", "TODOS", "SELECT GrupoContab, Detalle FROM GrupoContable",
//                   15, "M.GrupoContab"}};
//     d.plantilla = "SQLRepSinMovi.Rpt";
// and overrides construyeTrabajo(), formulas() or plantilla() when the report
// needs more than one statement, more formulas or a choice of layouts.

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "patterns/ReporteStore.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace korva {

class VentanaReporte : public QDialog {
    Q_OBJECT
  public:
    struct Filtro {
        QString control;                          // object name of the combo ("Combo1")
        QString etiqueta;                         // its caption
        QString todos = QStringLiteral("TODOS");  // "TODOS" or "TODAS": no filter
        QString consulta;                         // code table: code in column 0, description in column 1
        int ancho = 10;                           // code column width in the list texts
        QString columna;    // the column compared with the chosen code ("M.GrupoContab")
        QStringList lista;  // a fixed list of codes in place of a code table ("VS", "DV", "TS")
        // Between the padded code and the description; the description is
        // every column after the code, joined by blanks. An empty `columna`
        // leaves the choice to the window (condicion() does not apply it).
        QString separador = QStringLiteral(" ");
        // The user may type a code of his own: the box's text (unless it
        // reads `todos`) is the code chosen.
        bool editable = false;
    };
    // A text box among the filters ("Código Item"); its initial word means
    // "no filter" and compares exactly, case included.
    struct Texto {
        QString control = {};
        QString etiqueta = {};
        QString inicial = {};
        // Compared with the typed text, as a bound value, while the box does
        // not read its initial word (empty: the window applies it).
        QString columna = {};
        // Only the initial word or a whole number is taken; anything else
        // shows the hint "Valor para ese campo no valido" and stops the run.
        bool entero = false;
        // A caption shown right after the box (what the number counts); none when empty.
        QString unidad = {};
    };
    struct Definicion {
        QString nombre;         // window name and objectName
        QString titulo;         // caption
        QString tablaTrabajo;   // the work table the template reads
        QString seleccion;      // SELECT list and FROM clause of the work table's statement
        QString condicion;      // a fixed condition, always applied (optional)
        QString agrupacion;     // GROUP BY ... (optional)
        QString columnaFecha;   // compared with the date range; empty: no date pickers
        QString columnaBodega;  // compared with the marked warehouses; empty: no warehouse list
        QList<Filtro> filtros;
        QString plantilla;      // "SQL" + name + ".Rpt"
        int ultimaFormula = 1;  // highest formula index cleared after the run
        // The warehouse list alone, without the box "Todas": its rows are
        // selected (several at once) and none selected means every warehouse.
        bool bodegasPorSeleccion = false;
        QString textoSalir = QStringLiteral("Salir");

        // Windows whose controls carry names of their own.
        QString fechaIni = QStringLiteral("oFecIni");  // object names of the date pickers
        QString fechaFin = QStringLiteral("oFecFin");
        QString etiquetaFechaIni = QStringLiteral("Fecha Inicial");
        QString etiquetaFechaFin = QStringLiteral("Fecha Final");
        bool ejecutarEsSSCommand2 = false;  // "Ejecutar" is SSCommand2 and "Salir" SSCommand1
        bool casillaTodas = true;           // false: no "Todas" box, the list always counts
        QString marcoBodegas = QStringLiteral("Bodegas a Incluir");
        QString avisoBodegas =
            QStringLiteral("Debe escoger al menos una Bodega para poder emitir el Listado");
        QList<Texto> textos;  // text boxes under the filter combos
        // The pickers hold a date and a time of day, and the range runs from
        // the first moment to the last one shown, to the second (otherwise
        // from the first day's 00:00:00 to the last day's 23:59:59).
        bool conHora = false;
        // Without `conHora`: the range ends at the last day's 00:00:00, with no
        // end-of-day time added.
        bool finSinHora = false;
        // Title of the message that shows a failure building the work
        // tables; empty: the window's caption.
        QString tituloError = {};
    };

    // The chosen dates, filters and warehouses as a condition with bound values.
    using Condicion = CondicionReporte;

    explicit VentanaReporte(Definicion d, QWidget* padre = nullptr);
    ~VentanaReporte() override;

    QDateEdit* oFecIni = nullptr;  // the date pickers; nullptr with `conHora`
    QDateEdit* oFecFin = nullptr;
    // The pickers whatever they hold (nullptr without dates).
    QDateTimeEdit* fechaIni() const { return ini_; }
    QDateTimeEdit* fechaFin() const { return fin_; }
    QCheckBox* Check1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* SSCommand1 = nullptr;  // "Ejecutar" (or "Salir", see ejecutarEsSSCommand2)
    QPushButton* SSCommand2 = nullptr;  // "Salir" (or "Ejecutar")
    QPushButton* botonEjecutar() const { return def_.ejecutarEsSSCommand2 ? SSCommand2 : SSCommand1; }

    const Definicion& definicion() const { return def_; }
    QComboBox* filtro(const QString& control) const;
    // The code chosen in a filter combo; "" while it shows "TODOS"/"TODAS".
    QString codigoElegido(const QString& control) const;
    // The description of the entry chosen in a filter combo; "" for "TODOS"/"TODAS".
    QString descripcionElegida(const QString& control) const;
    // Codes of the marked warehouses, in list order.
    QStringList bodegasMarcadas() const;
    // The text box of a declared `Texto`, and its text as a filter: "" while
    // it reads exactly its initial word.
    QLineEdit* texto(const QString& control) const;
    QString textoFiltro(const QString& control) const;
    // The warehouse code of the list's current entry ("" without one).
    QString bodegaActual() const;
    // Whether the marked warehouses restrict this run (and none marked
    // refuses it): the list exists, "Todas" (when there is one) is clear, and
    // a list by selection has a row selected.
    virtual bool filtraBodegas() const;
    Condicion condicion() const;
    // The warehouse choice alone, without the dates and filters.
    Condicion condicionBodegas() const;

    // "Ejecutar": checks the warehouses, builds the work table, prints.
    // Answers whether the report was produced.
    bool Ejecutar();

    // The work tables of the program's connection (ReporteStore): dropped
    // when there is one and made afresh from `seleccion` with the condition,
    // in one transaction; a declared table for a select list that binds
    // values too.
    static void CreaTablaTrabajo(const QString& tabla, const QString& seleccion, const Condicion& c,
                                 const QString& agrupacion = {});
    static void CreaTablaDeclarada(const QString& tabla, const QString& columnas, const QString& seleccion,
                                   const Condicion& c, const QString& agrupacion = {});
    // A date as the templates show it: "dd mmmm yyyy" ("05 marzo 2026").
    static QString FechaFormula(const QDate& f);

  protected:
    // Builds the work tables; by default the one of the definition.
    virtual void construyeTrabajo(const Condicion& c);
    // The formula texts at indices 0, 1, ...; by default FI and FF.
    virtual QStringList formulas() const;
    virtual QString plantilla() const { return def_.plantilla; }
    // Where a derived window puts its own options (layout choices).
    QVBoxLayout* areaPropia() const { return propia_; }

  private:
    void cargar();
    void agregaBodegas(Condicion& c) const;
    Definicion def_;
    QList<QComboBox*> combos_;
    QList<QLineEdit*> textos_;
    QDateTimeEdit* ini_ = nullptr;
    QDateTimeEdit* fin_ = nullptr;
    bool textosValidos();
    QVBoxLayout* propia_ = nullptr;
};

// The stock history work tables (stock/Extracto.h) for the warehouses chosen
// in a report window: `oLista` its list of warehouses (QTreeWidget or
// QListWidget, the code as the item's text); `oTodas` a check box: unticked,
// only the warehouses selected in the list (none selected: empty tables);
// ticked, every warehouse. Without `conCostos` the cost table is left empty.
void ArmaExtracto(QObject* oLista, const QDateTime& dFecha, QObject* oTodas, bool conCostos = true);

}  // namespace korva
