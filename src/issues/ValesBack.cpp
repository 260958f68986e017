/*
 * Dialog that turns a flat text file of material requests into vouchers and, when asked, purchase
 * requisitions. The user picks the file with Buscar, may preview it, and chooses the type,
 * warehouse and requisition destination. Procesar then reads and checks the whole file, loads the
 * accepted records through ValesLote::CargaPlano, asks for confirmation, and only after that calls
 * ValesLote::Elabora. A progress bar moves from 0 to 3 over reading, loading, confirming and
 * making, and any database error along the way ends in a message.
 */
#include "issues/ValesBack.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "comun/Derechos.h"
#include "comun/Estado.h"
#include "comun/Textos.h"
#include "comun/VistaTexto.h"
#include "issues/ValesLote.h"
#include "issues/ValesStore.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "platform/SistemaOperativo.h"
#include "stock/ItemBodega.h"

namespace korva {

namespace {

// The pointer the user sees while the file is checked and the documents made.
struct CursorEspera {
    // Sets the wait cursor when built and restores it when destroyed, so wrapping a long step in a
    // scope gives the pointer back even if the step throws.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// Shown in the requisition destination box at start. Procesar keeps its first ten characters,
// trimmed, so this entry yields the code "111".
const QString kDestinoInicial = QStringLiteral("111        Almacen Stock");

}  // namespace

ValesBack::ValesBack(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("ValesBack"));
    setWindowTitle(QStringLiteral("Vales en  Lotes"));

    Frame1 = new QGroupBox(QStringLiteral("Archivo Plano"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Command1 = new QPushButton(QStringLiteral("Buscar"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command4 = new QPushButton(QStringLiteral("Vista Previa"), Frame1);
    Command4->setObjectName(QStringLiteral("Command4"));
    // Hidden until Buscar returns a file, since there is nothing to preview before that.
    Command4->setVisible(false);
    auto* fila = new QHBoxLayout(Frame1);
    fila->addWidget(Text1, 1);
    fila->addWidget(Command1);
    fila->addWidget(Command4);

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Check1 = new QCheckBox(QStringLiteral("Crear Requisición"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Combo3 = new QComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->setEditable(true);
    Prog1 = new QProgressBar(this);
    Prog1->setObjectName(QStringLiteral("Prog1"));
    Prog1->setVisible(false);
    Command3 = new QPushButton(QStringLiteral("Procesar"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    // Disabled until the path field has text; the textChanged connection below keeps it in step
    // with the field.
    Command3->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("Salir"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Transacción"), Combo1);
    form->addRow(QStringLiteral("Bodega"), Combo2);
    form->addRow(Check1);
    form->addRow(QStringLiteral("Destino"), Combo3);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command3);
    botones->addWidget(Command2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Frame1);
    l->addLayout(form);
    l->addWidget(Prog1);
    l->addLayout(botones);

    connect(Text1, &QLineEdit::textChanged, this,
            [this](const QString& t) { Command3->setEnabled(!t.isEmpty()); });
    connect(Command1, &QPushButton::clicked, this, &ValesBack::Buscar);
    connect(Command4, &QPushButton::clicked, this, &ValesBack::VistaPrevia);
    connect(Command3, &QPushButton::clicked, this, &ValesBack::Procesar);
    connect(Command2, &QPushButton::clicked, this, &QDialog::close);
    carga();
}

void ValesBack::carga() {
    // Only the types a voucher window can show: any other would reach no window.
    Combo1->addItems({QStringLiteral("VS"), QStringLiteral("DV"), QStringLiteral("TS")});
    // One try covers both lists. A database error stops the filling and shows a message, and the
    // dialog still opens with whatever was loaded.
    try {
        Combo2->addItems(ListaBodegas(Conexion()));
        Combo3->addItems(ValesStore::ListaDestinos(Conexion()));
    } catch (const DbError& e) {
        MensajeError(e.texto, textos::kErrorDatos, this);
    }
    // Set outside the try, so the default destination shows even when the lists failed to load.
    Combo3->setEditText(kDestinoInicial);
}

void ValesBack::Buscar() {
    const QString archivo = DialogoAbrirArchivo(this, QStringLiteral("Escoger Cotizacion"),
                                                QStringLiteral("Archivos TXT (*.TXT)"));
    // Written even when the chooser was cancelled; the empty text then disables Procesar through
    // the textChanged connection.
    Text1->setText(archivo);
    if (archivo.isEmpty()) return;
    Command4->setVisible(true);
    Command3->setFocus();
}

void ValesBack::VistaPrevia() {
    const QString error = VistaTexto::Muestra(Text1->text(), this);
    if (!error.isEmpty()) MensajeError(error, textos::kErrorDatos, this);
}

void ValesBack::Procesar() {
    const QString archivo = Text1->text();
    if (archivo.isEmpty()) return;
    // The right is checked before anything is read or written.
    if (!TieneDerecho(QStringLiteral("ValesBack"))) {
        Mensaje(QString::fromUtf8(kSinDerecho), QString(), QMessageBox::Ok, QMessageBox::Warning, this);
        return;
    }
    QByteArray contenido;
    // A read failure stops here with its reason, before the database is touched.
    if (const QString razon = LeeArchivoExterno(archivo, contenido); !razon.isEmpty()) {
        MensajeError(QStringLiteral("No se pudo leer el archivo ") + archivo + QStringLiteral(": ") + razon,
                     textos::kErrorDatos, this);
        return;
    }

    Prog1->setVisible(true);
    Prog1->setRange(0, 3);
    Prog1->setValue(0);
    // One ValesLote on this connection serves both loading and making, so both steps use the same
    // temporary Vales_Plano.
    ValesLote lote(Conexion());
    try {
        LecturaPlano lectura;
        {
            // Each wait cursor lives only for its own step, so the pointer is normal again before
            // any message or question appears.
            CursorEspera espera;
            lectura = LeeArchivoValesPlano(contenido, lote.Resolutores());
        }
        Prog1->setValue(1);
        // The rejected records are named and left out; the accepted ones go on,
        // and the question comes whatever the number of rejected records.
        if (!lectura.problemas.isEmpty()) {
            // The first problems and how many more: a message of every line
            // of a long bad file would take the window minutes to lay out.
            Mensaje(TextoProblemasPlano(lectura.problemas) +
                    QStringLiteral("\n\nLos registros rechazados no entran en los vales"));
        }
        // Loaded before the question, so answering No leaves the work table filled but makes no
        // document.
        lote.CargaPlano(lectura);
        if (!Pregunta(QStringLiteral("Proceso de Verifiacion Terminado \r\nConfirme Elaboracion de Vales"),
                      QStringLiteral("Borrado de Registro"), this)) {
            Mensaje(QStringLiteral("Proceso Terminado"));
            return;
        }
        Prog1->setValue(2);
        ValesLote::Opciones o;
        o.transaccion = Combo1->currentText().trimmed().toUpper();
        // The warehouse code is the first two characters of the chosen entry.
        o.bodega = Combo2->currentText().left(2);
        o.requisicion = Check1->isChecked();
        // Destination entries read as the code padded to ten, a blank and a description, so the
        // first ten characters trimmed give the code.
        o.destinoRequisicion = Combo3->currentText().left(10).trimmed();
        o.login = Login;
        o.ahora = Ahora();
        ValesLote::Hechos hechos;
        {
            CursorEspera espera;
            hechos = lote.Elabora(o);
        }
        Prog1->setValue(3);
        // The run's own words, then what it made: the vouchers, and the
        // requisitions when they were asked for.
        QString texto = QStringLiteral("Proceso Terminado\r\nVales elaborados: %1").arg(hechos.vales.size());
        if (o.requisicion)
            texto += QStringLiteral("\r\nRequisiciones elaboradas: %1").arg(hechos.requisiciones.size());
        Mensaje(texto);
    } catch (const DbError& e) {
        MensajeError(e.texto, textos::kErrorDatos, this);
    }
}

}  // namespace korva
