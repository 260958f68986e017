#pragma once
// The document browser pattern: a read-only look over the documents of one
// kind in a date range. The documents that pass the filters appear in a tree
// (root " Ds" "Destinos", a node per destination, per second key within it,
// per document); clicking a document lists its lines in the chosen state
// beside the tree; "Imprimir" offers the printed lists, each made from a
// work table of the same selection. A browser writes nothing but its work
// table. The filters act only when the tree is rebuilt ("Refrescar") or a
// list is printed.
//
// A member is a declaration:
//     NavegadorRQ::NavegadorRQ()
//         : VentanaNavegador({.nombre = "NavegadorRQ", .titulo = "Navegador Requisiciones",
//                             .tablas = {.encabezado = "Requisiciones", .lineas = "RequisicionesDetalle"},
//                             .estados = {{"SSOption3", "Sin Autorizar", "IN"}, ...},
//                             .filtros = {{.control = "Combo1", .etiqueta = "Usuario", .columna = "Usuario",
//                                          .tablaLista = "Usuarios", .columnasLista = {"Login"}}, ...},
//                             .columnas = {{"Codigo Item", "RequisicionesDetalle.CodigoItem"}, ...},
//                             .tablaTrabajo = "INFREQ", .columnasTrabajo = {...},
//                             .informes = {{"r1", "Por Destinio", "SQLInformeReq.Rpt"}, ...}}) {}

#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "patterns/NavegadorStore.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFormLayout;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace korva {

class VentanaNavegador : public QWidget {
    Q_OBJECT
  public:
    // A state option: its button, caption and the line state it chooses. The
    // first one declared is selected when the window loads.
    struct Estado {
        QString control;
        QString texto;
        QString estado;
    };
    // A list filter: an editable combo whose text, unless it reads exactly
    // `todos` (or always, with `siempre`), is compared with a header column.
    struct Filtro {
        QString control = {};
        QString etiqueta = {};
        QString columna = {};  // header column compared
        QString todos = QStringLiteral("TODOS");
        bool siempre = false;  // applied whatever the text (a document kind)
        // The list: codes (and descriptions) of a table in key order, ...
        QString tablaLista = {};
        QStringList columnasLista = {};
        // ... the code filled with blanks at its end to `ancho` characters
        // and one blank before the description; the filter then takes the
        // first `ancho` characters of the text (the code with its blanks) ...
        int ancho = 0;
        // ... or the items of a settings section, the first made the text;
        // a missing section shows `errorSetup`.
        QString seccionSetup = {};
        QString errorSetup = {};
    };
    // A column of the line list: caption, the "Tabla.Columna" shown and, for
    // numbers, the format (right-aligned).
    struct Columna {
        QString titulo;
        QString campo;
        QString formato = {};
        // `campo` is a declared expression of the joined tables (a line's value).
        bool calculada = false;
        // Summed over the lines: a row of underscores and a row of the sum close the list.
        bool total = false;
        // A date, shown "dd/MMM/yyyy".
        bool fecha = false;
    };
    // A grouping option: the tree's first level is the destination (the
    // first one declared, chosen at loading) or the second key (the second),
    // under a root of its own text.
    struct Agrupacion {
        QString control;
        QString texto;
        QString raiz;
        // The root stands even when no document passes the choice.
        bool raizSinDatos = true;
    };
    // A group of options of its own beside the state, each adding its
    // declared condition (none when empty) while chosen.
    struct Opcion {
        QString control;
        QString texto;
        QString condicion = {};
    };
    struct GrupoOpciones {
        QString marco = {};  // the frame's name
        QList<Opcion> opciones = {};
        // Counted, and shown, only with this state option (empty: always):
        // choosing it shows the frame with its first option chosen, choosing
        // another state hides it, and choosing the first state leaves it as it is.
        QString conEstado = {};
    };
    // A check box shown once its state option is clicked (hidden at
    // loading) and counted only while that option is chosen: ticked, it
    // replaces the option's state (when it names one) and adds its declared
    // condition; not ticked, it adds the other one.
    struct Casilla {
        QString control;
        QString texto;
        QString conEstado;
        QString estadoMarcada = {};
        QString condicionMarcada = {};
        QString condicionSinMarcar = {};
    };
    // A printed list: its menu entry and template.
    struct Informe {
        QString control;
        QString texto;
        QString plantilla;
    };
    struct Definicion {
        QString nombre = {};
        QString titulo = {};
        TablasNavegador tablas = {};
        QList<Estado> estados = {};
        QList<Filtro> filtros = {};
        QList<Columna> columnas = {};
        QString tablaTrabajo = {};
        QStringList columnasTrabajo = {};
        QList<Informe> informes = {};
        QString etiquetaFechaIni = QStringLiteral("Fecha Inicial");
        QString etiquetaFechaFin = QStringLiteral("Fecha Final");
        QList<Agrupacion> agrupaciones = {};  // none: by destination under "Destinos"
        QList<GrupoOpciones> grupos = {};
        QList<Casilla> casillas = {};
        QString tituloMarco = {};  // caption of the filter frame
        // Shown when no document passes the choice (empty: nothing said).
        QString avisoSinDatos = {};
    };

    explicit VentanaNavegador(Definicion d, QWidget* padre = nullptr);
    ~VentanaNavegador() override;

    const Definicion& definicion() const { return def_; }

    // "Refrescar": the tree again from the filters as they stand now.
    void ArmaArbol();
    // The choice the filters make now.
    EleccionNavegador Eleccion() const;
    // The line state of the option selected now.
    QString EstadoElegido() const;
    // A node's key, picture index, and (document nodes) number.
    static QString Clave(const QTreeWidgetItem* nodo);
    static int Imagen(const QTreeWidgetItem* nodo);
    static qint64 Numero(const QTreeWidgetItem* nodo);
    // Builds the work table and prints it with the template.
    bool Imprime(const QString& plantilla);

    QDateTimeEdit* xFecIni = nullptr;
    QDateTimeEdit* xFecFin = nullptr;
    QGroupBox* SSFrame1 = nullptr;
    QList<QRadioButton*> opciones;      // in the order declared
    QList<QRadioButton*> agrupaciones;  // in the order declared
    QList<QGroupBox*> marcos;           // one per group of options
    QList<QList<QRadioButton*>> opcionesGrupo;
    QList<QComboBox*> combos;           // in the order declared
    QList<QCheckBox*> marcas;           // the declared check boxes
    QPushButton* SSCommand1 = nullptr;  // "Refrescar"
    QPushButton* SSCommand2 = nullptr;  // "Imprimir"
    QMenu* omenu = nullptr;
    QTreeWidget* oOc = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QList<QIcon> ImageList1;

  private:
    void construye();
    void construyeOpciones(QFormLayout* form);
    void alElegirEstado(int i);
    void cargar();
    void alClic(QTreeWidgetItem* nodo);
    QTreeWidgetItem* nodo(QTreeWidgetItem* padre, const QString& clave, const QString& texto, int imagen);

    Definicion def_;
    NavegadorStore store_;
};

}  // namespace korva
