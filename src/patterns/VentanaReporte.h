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

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QCheckBox;
class QComboBox;
class QDateEdit;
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
    };

    // The chosen dates, filters and warehouses as a condition with bound values.
    struct Condicion {
        QString texto;
        QVariantList valores;
    };

    explicit VentanaReporte(Definicion d, QWidget* padre = nullptr);
    ~VentanaReporte() override;

    QDateEdit* oFecIni = nullptr;
    QDateEdit* oFecFin = nullptr;
    QCheckBox* Check1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* SSCommand1 = nullptr;  // "Ejecutar"
    QPushButton* SSCommand2 = nullptr;  // "Salir"

    const Definicion& definicion() const { return def_; }
    QComboBox* filtro(const QString& control) const;
    // The code chosen in a filter combo; "" while it shows "TODOS"/"TODAS".
    QString codigoElegido(const QString& control) const;
    // The description of the entry chosen in a filter combo; "" for "TODOS"/"TODAS".
    QString descripcionElegida(const QString& control) const;
    // Codes of the marked warehouses, in list order.
    QStringList bodegasMarcadas() const;
    Condicion condicion() const;
    // The warehouse choice alone, without the dates and filters.
    Condicion condicionBodegas() const;

    // "Ejecutar": checks the warehouses, builds the work table, prints.
    // Answers whether the report was produced.
    bool Ejecutar();

    // Drops the temporary work table when there is one and makes it afresh
    // from `seleccion` with the condition, in one transaction.
    static void CreaTablaTrabajo(const QString& tabla, const QString& seleccion, const Condicion& c,
                                 const QString& agrupacion = {});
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
    QVBoxLayout* propia_ = nullptr;
};

}  // namespace korva
