#pragma once
// The authorisation-tree window pattern: an authoriser sees, as a tree, the
// documents the users below him entered and not yet had approved (root
// "Usuarios", a node per requester, his documents, their lines), clicks a
// document and approves or rejects it from a popup menu. "Refrescar"
// rebuilds the tree; "Salir" closes the window.
//
// A member declares, in a `ConfigAutorizacion`: the columns of its
// pending-documents statement, the node keys, texts and pictures, where its
// ceiling applies, the popup entries and hidden buttons, the cancellation
// code and the numbered error texts; it answers four calls from its store:
// (A member may also group its documents under more levels, hang nodes of a
// second statement under them, and decide every document under one node at
// once: the requisition tree decides requisition lines that way.)
//
//   AutorizaCompras::AutorizaCompras()
//       : VentanaAutorizacion({.ventana = "AutorizaCompras", .titulo = "Autorización Ordenes de Compra",
//                              .claveDocumento = ..., .textoDocumento = ..., .tope = Tope::AlClic,
//                              .monto = [] { return double(MontoMaximoCompras); },
//                              .mensajeTope = "El Valor de la Orden de Compra Sobrepasa ...",
//                              .popup = {...}, .codigoAnulacion = "OC", ...}) {}
//   Consulta Pendientes() override { return store_.Pendientes(Login); }
//   Desenlace Aprueba(const DocumentoNodo& d) override { return store_.Aprueba(d, Login, ...); }
//   bool Pendiente(const DocumentoNodo& d) override { return store_.Pendiente(d); }
//   Desenlace Anula(const DocumentoNodo& d) override { return store_.Anula(d, Login, ...); }
//
// The window never writes SQL. Every action is the store's, in one
// transaction that names the state it expects: a document another
// workstation changed since the tree was built is left alone and its node
// goes, with a message.

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "patterns/AccionAutorizacion.h"
#include "platform/Db.h"

class QGroupBox;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace korva {

// A popup entry or hidden button: object name, caption, the action it runs.
struct EntradaAccion {
    QString nombre = {};
    QString texto = {};
    AccionArbol accion = AccionArbol::Ninguna;
    bool separador = false;
};

// The hidden buttons most trees run from their popup: "oautoriza" approves
// the chosen node and "Oborra" rejects it.
inline QList<EntradaAccion> BotonesAutorizaRechaza() {
    return {{.nombre = QStringLiteral("oautoriza"),
             .texto = QStringLiteral("Autorizar"),
             .accion = AccionArbol::ApruebaUna},
            {.nombre = QStringLiteral("Oborra"),
             .texto = QStringLiteral("Rechazar "),
             .accion = AccionArbol::Anula}};
}
// The numbered texts of the trees' two writes, and the delete question the
// document trees ask.
inline const QString kErrorApruebaOT =
    QStringLiteral("-1 Se produjo un error al intentar Actualizar Detalle, OT ==>");
inline const QString kErrorAnulaVale =
    QStringLiteral("-2 Se produjo un error al intentar Actualizar Detalle, Vale ==>");
inline const QString kPreguntaBorraRelaciones =
    QString::fromUtf8("Está seguro de Borrar el Registro \r\nLas relaciones, si las hay, serán borradas");

// Where the user's ceiling applies.
enum class Tope {
    Ninguno,  // no ceiling
    Oculta,   // documents above it (or without a value) are left out of the tree
    AlClic,   // they stay; a click shows `mensajeTope` instead of the popup
};

using TextoFila = std::function<QString(const QSqlRecord&)>;
using ImagenFila = std::function<int(const QSqlRecord&)>;

// A level of grouping nodes between a requester and his documents: one node
// per key (a row whose key is in the tree already goes under that node).
struct NivelArbol {
    TextoFila clave = {};
    TextoFila texto = {};
    int imagen = 0;
};

struct ConfigAutorizacion {
    QString ventana = {};  // class and objectName, "Autoriza"
    QString titulo = {};   // caption
    // Columns of the pending statement: one row per document line, ordered
    // by requester and document.
    QString columnaSolicitante = QStringLiteral("Autoriza");
    QString columnaNombre = QStringLiteral("NombreUsuario");
    QString columnaValor = QStringLiteral("VALOR");
    QString columnaEstado = QStringLiteral("Estado");  // the document node's tag
    QString columnaBodega = QStringLiteral("Bodega");  // the line node's tag
    // Columns an action compares with the stored document, inside its
    // transaction, to tell that it is still as the tree showed it.
    QStringList columnasHuella = {};
    // Nodes: the document's key (its first character the member's letter,
    // which alone makes a node clickable) and text, the line's key and text
    // (an empty text: no node for that row), the document's picture.
    QChar letraDocumento = QLatin1Char('T');
    TextoFila claveDocumento = {};
    TextoFila textoDocumento = {};
    TextoFila claveLinea = {};
    TextoFila textoLinea = {};
    ImagenFila imagenDocumento = {};
    // Levels between the requester and the document, outermost first.
    QList<NivelArbol> intermedios = {};
    // Nodes of the member's second statement (`Subnodos`): each under the
    // node whose key `padreSubnodo` gives, when the tree holds it; a key
    // already in the tree adds nothing.
    TextoFila padreSubnodo = {};
    TextoFila claveSubnodo = {};
    TextoFila textoSubnodo = {};
    ImagenFila imagenSubnodo = {};
    int imagenRaiz = 9;
    int imagenSolicitante = 3;
    int imagenLinea = 2;
    // Where the actions read the document back: characters of the node text
    // (the number) and of the key (the type), 0-based.
    int posicionNumero = 3;
    int largoNumero = 10;
    int posicionTipo = 1;
    int largoTipo = 2;
    // When set, the number is this column of the document's row, kept in the
    // node: the text may show it cut or not at all.
    QString columnaNumero = {};
    QString columnaReferencia = {};
    // The ceiling and its refusal at a click.
    Tope tope = Tope::Ninguno;
    std::function<double()> monto = {};
    QString mensajeTope = {};
    // Popup menu (never in the menu bar) and the hidden, disabled buttons
    // whose handlers it runs.
    QString menu = QStringLiteral("a1");
    QString textoMenu = QStringLiteral("Autorizar");
    QList<EntradaAccion> popup = {};
    QList<EntradaAccion> botones = {};
    // The program key whose access every action asks again when it runs
    // (the menu item that opened the window may have been the only check).
    QString permiso = {};
    QString codigoAnulacion = {};  // of the cancellation log
    QString errorAprueba = {};     // numbered texts of the two writes
    QString errorAnula = {};
    QString preguntaAnula = {};  // default: the delete question of every window
    QString tituloAnula = {};
    QString preguntaTodas = {};
    QString tituloTodas = {};
    // Shown when an action finds the document no longer as the tree showed it.
    QString mensajeCambiado =
        QStringLiteral("El documento ya no esta pendiente o fue modificado en otra estacion, Verifique ==> ");
    // Shown when its value, summed again, lies above the ceiling (default: `mensajeTope`).
    QString mensajeSobreTope = {};
    // Object name of the "Refrescar" button.
    QString nombreRefrescar = QStringLiteral("Command2");
};

class VentanaAutorizacion : public QMainWindow {
    Q_OBJECT
  public:
    explicit VentanaAutorizacion(ConfigAutorizacion config, QWidget* padre = nullptr);
    ~VentanaAutorizacion() override;

    const ConfigAutorizacion& config() const { return cfg_; }

    // Builds the tree again from the member's statement (on "Refrescar", and
    // at the first showing unless something built it before). A statement
    // that fails is shown with the engine's reason; the root stays.
    void ArmaArbol();
    // Marks a document node as approved (its tag "AU").
    void cambia(QTreeWidgetItem* Nodx);
    // The document a node stands for.
    DocumentoNodo Documento(QTreeWidgetItem* nodo) const;
    // Key, tag and picture index of a node.
    static QString Clave(const QTreeWidgetItem* nodo);
    static QString Etiqueta(const QTreeWidgetItem* nodo);
    static int Imagen(const QTreeWidgetItem* nodo);
    bool EsDocumento(const QTreeWidgetItem* nodo) const;

    // Window state read by the actions and the member's follow-up.
    qint32 xNumero = 0;
    QString xTran;
    QString xBodega;

    QTreeWidget* oTree = nullptr;
    QList<QIcon> ImageList1;
    QGroupBox* SSFrame1 = nullptr;    // "Controles"
    QPushButton* Command2 = nullptr;  // "Refrescar"
    QPushButton* osale = nullptr;     // "Salir"
    QMenu* a1 = nullptr;              // the popup

  protected:
    // ---- what the member answers from its store
    virtual Consulta Pendientes() = 0;
    // The rows of the nodes hung under the documents (none by default).
    virtual Consulta Subnodos() { return {}; }
    // Approves the document (and runs the member's follow-up inside the same
    // transaction); FallaAutorizacion or DbError on a failed write.
    virtual Desenlace Aprueba(const DocumentoNodo& d) = 0;
    // Whether the document is still pending as shown (before the cancellation
    // log opens).
    virtual bool Pendiente(const DocumentoNodo& d) = 0;
    virtual Desenlace Anula(const DocumentoNodo& d) = 0;
    // The documents under one node, one outcome each in their order. By
    // default one after the other, each on its own; a member whose documents
    // must go together overrides them with one transaction.
    // An entry of the member's own (`AccionArbol::Propia`, by its object
    // name) on the clicked document; the node stays.
    virtual void AccionPropia(const QString& entrada, const DocumentoNodo& d) {}
    virtual QList<Desenlace> ApruebaGrupo(const QList<DocumentoNodo>& ds);
    virtual QList<Desenlace> AnulaGrupo(const QList<DocumentoNodo>& ds);

    // A failed write under "Error de Actualización".
    void MuestraFallaEscritura(const FallaAutorizacion& f);
    // The ceiling now (0 without one).
    double Monto() const;
    // Below the tree and its frame: where a member puts a lower part.
    QVBoxLayout* Inferior() const { return inferior_; }
    // The frame "Controles", for a member's own buttons.
    QVBoxLayout* Controles() const { return controles_; }

    void showEvent(QShowEvent* e) override;

  private:
    void construye();
    void alClic(QTreeWidgetItem* nodo, const QPoint& donde);
    void ejecuta(AccionArbol accion, const QString& entrada = {});
    void apruebaUna();
    void apruebaTodas();
    void anula();
    void decideGrupo(bool aprueba);
    // Runs one action on a node: true when the walk may go on.
    bool actua(QTreeWidgetItem* nodo, const std::function<Desenlace(const DocumentoNodo&)>& accion,
               const QString& errorNumerado, bool marca);
    // Runs the writes of an action, showing their failure: whether they ran,
    // and in `sigue` whether an approval of all may go on after a failure.
    bool corre(const DocumentoNodo& d, const QString& errorNumerado, const std::function<void()>& escritura,
               bool* sigue = nullptr);
    // What an action made of a node: the message it calls for; the node goes.
    void concluye(QTreeWidgetItem* nodo, const DocumentoNodo& d, Desenlace r, bool marca);
    QTreeWidgetItem* nodo(QTreeWidgetItem* padre, const QString& clave, const QString& texto, int imagen,
                          const QVariant& etiqueta = {});
    static void quita(QTreeWidgetItem* nodo);

    ConfigAutorizacion cfg_;
    QVBoxLayout* inferior_ = nullptr;
    QVBoxLayout* controles_ = nullptr;
    bool armado_ = false;
};

}  // namespace korva
