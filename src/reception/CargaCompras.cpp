/*
 * Loads the older database's purchase orders and stock issues, and the adjustment lines, into the
 * main system. The constructor lays out two lists, a progress bar and four buttons, then opens the
 * source file named in the settings. If that fails, the three load buttons are disabled. Each load
 * click builds a CargaComprasStore on the connection Cn and gives Carga two lambdas. The first
 * reads the source table and runs Verifica over its rows, filling the lists through Falta. The
 * second writes the rows the first one kept in the click's local list. Adjustments skip
 * verification and only ask for confirmation.
 */
#include "reception/CargaCompras.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "comun/Estado.h"
#include "comun/Setup.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"
#include "reception/ArchivoBaseAnterior.h"
#include "reception/CargaComprasStore.h"

namespace korva {

namespace {
const char kErrorDatos[] = "Error de Datos";
const char kTituloPregunta[] = "Borrado de Registro";

// A flat two-column list: a running count, then the code. Root decoration is off because entries
// never have children.
QTreeWidget* Lista(QWidget* padre, const char* nombre, const QString& segunda) {
    auto* l = new QTreeWidget(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setHeaderLabels({QStringLiteral("Numero"), segunda});
    l->setRootIsDecorated(false);
    return l;
}
}  // namespace

CargaCompras::CargaCompras() {
    setObjectName(QStringLiteral("CargaCompras"));
    setWindowTitle(QStringLiteral("Form1"));
    auto* v = new QVBoxLayout(this);
    auto* listas = new QHBoxLayout;
    ListView1 = Lista(this, "ListView1", QStringLiteral("Codigo"));
    ListView2 = Lista(this, "ListView2", QStringLiteral("Nit"));
    listas->addWidget(ListView1);
    listas->addWidget(ListView2);
    v->addLayout(listas, 1);
    oP1 = new QProgressBar(this);
    oP1->setObjectName(QStringLiteral("oP1"));
    oP1->setValue(0);
    v->addWidget(oP1);
    auto* botones = new QHBoxLayout;
    auto boton = [&](QPushButton*& b, const char* nombre, const char* texto) {
        b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nombre));
        botones->addWidget(b);
    };
    boton(Command1, "Command1", "Carga Compras");
    boton(Command4, "Command4", "Salidas");
    boton(Command3, "Command3", "Carga Ajustes");
    boton(Command2, "Command2", "Salida");
    v->addLayout(botones);
    connect(Command1, &QPushButton::clicked, this, [this] { CargaComprasClick(); });
    connect(Command4, &QPushButton::clicked, this, [this] { SalidasClick(); });
    connect(Command3, &QPushButton::clicked, this, [this] { CargaAjustesClick(); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // Must come after the buttons are created, because on failure AbreFuente disables them through
    // these pointers.
    AbreFuente();
}

CargaCompras::~CargaCompras() = default;

// An empty setting and a failed open both become one DbError that says where the file is named.
// The outer catch leaves fuente_ empty and disables the buttons. The click handlers use fuente_
// directly, so they must not run while it is empty.
void CargaCompras::AbreFuente() {
    const QString archivo = ArchivoBaseAnterior::ArchivoConfigurado();
    const QString seccion = QStringLiteral("[BASEANTERIOR]");
    try {
        if (archivo.isEmpty())
            throw DbError(
                TextoFallaSetup(QStringLiteral("No se ha indicado la base de datos anterior"), seccion));
        try {
            fuente_ = std::make_unique<ArchivoBaseAnterior>(archivo);
        } catch (const DbError& e) {
            throw DbError(e.texto + QLatin1Char('\n') + TextoDondeSetup(seccion));
        }
    } catch (const DbError& e) {
        // Without its source no load can run; the message says where it is named.
        for (QPushButton* b : {Command1, Command4, Command3}) b->setEnabled(false);
        MensajeError(e.texto, QString::fromLatin1(kErrorDatos), this);
    }
}

// An item built with the list as its parent is appended at the end and owned by the list.
void CargaCompras::Agrega(QTreeWidget* lista, const QString& primera, const QString& segunda) {
    auto* it = new QTreeWidgetItem(lista);
    it->setText(0, primera);
    it->setText(1, segunda);
}

bool CargaCompras::Confirma(const QString& texto) {
    return Mensaje(texto, QString::fromLatin1(kTituloPregunta), QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::Question, this) == QMessageBox::Yes;
}

// Shows one dialog per notice, in order, then the closing one.
void CargaCompras::Muestra(const QStringList& avisos) {
    for (const QString& a : avisos) Mensaje(a, {}, QMessageBox::Ok, QMessageBox::Information, this);
    Mensaje(QStringLiteral("Proceso Terminado"), {}, QMessageBox::Ok, QMessageBox::Information, this);
}

namespace {
// The verification pass over every source row, from the first: true when
// every item and every other code was found (`falta` lists what was not). A
// code the reader refused is not looked up: its refusal names it already.
template <class Fila, class Otro>
bool Verifica(const QList<Fila>& filas, QProgressBar* barra, CargaComprasStore& store, const char* otroCampo,
              Otro&& otroExiste, const std::function<void(int, const QString&)>& falta) {
    bool todos = true;
    // The maximum is rows + 1, so the pass ends one step short of full. For example, 4 rows give a
    // maximum of 5 and the pass stops at 4. Carga sets the bar to full only after a load succeeds.
    barra->setMaximum(int(filas.size()) + 1);
    barra->setValue(0);
    for (const Fila& f : filas) {
        if (!f.rechazados.contains(QLatin1String("Codigo")) && !store.ExisteItem(f.codigo)) {
            falta(1, f.codigo);
            todos = false;
        }
        // otroCampo is the reader's field name ("Proveedor" or "Destino"), checked against the
        // refused names the same way "Codigo" is.
        if (!f.rechazados.contains(QLatin1String(otroCampo))) {
            // otroExiste returns whether the code was found, plus the code to list if it was not.
            const auto [existe, codigo] = otroExiste(f);
            if (!existe) {
                falta(2, codigo);
                todos = false;
            }
        }
        barra->setValue(barra->value() + 1);
    }
    return todos;
}
}  // namespace

// Numbers each entry by the list's current count plus one, so the third missing item gets "3".
// Nothing here clears the lists, so a later run continues the numbering.
void CargaCompras::Falta(int lista, const QString& codigo) {
    QTreeWidget* l = lista == 1 ? ListView1 : ListView2;
    Agrega(l, QString::number(l->topLevelItemCount() + 1), codigo);
}

void CargaCompras::Carga(const std::function<bool(QString&)>& verifica,
                         const std::function<CargaComprasStore::Resultado()>& carga) {
    try {
        QString rechazo;
        // The whole pass runs even when fields were refused, so the lists are complete before the
        // refusal message stops the load.
        const bool todos = verifica(rechazo);
        // Refused fields stop the load as a missing code does; they are named
        // after the pass, so the lists still show what the system lacks.
        if (!rechazo.isEmpty()) {
            MensajeError(rechazo, QString::fromLatin1(kErrorDatos), this);
            return;
        }
        // If any code is missing, the load stops without a message, because the lists already show
        // what is missing. Otherwise the user must answer Yes.
        if (!todos || !Confirma(QStringLiteral("Proceso de Verifiacion Terminado \r\nConfirme Continuacion")))
            return;
        oP1->setValue(0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        CargaComprasStore::Resultado r;
        // Any exception from the load restores the cursor and is rethrown. A DbError then reaches
        // the outer catch; other types go on to the caller.
        try {
            r = carga();
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        oP1->setValue(oP1->maximum());
        // Stock left below zero is only listed.
        for (const auto& [numero, codigo] : r.negativos) Agrega(ListView2, numero, codigo);
        Muestra(r.avisos);
    } catch (const DbError& e) {
        MensajeError(e.texto, QString::fromLatin1(kErrorDatos), this);
    }
}

void CargaCompras::CargaComprasClick() {
    // store and filas live in this call. Both lambdas capture them by reference, which holds
    // because Carga calls the lambdas before it returns.
    CargaComprasStore store(*Cn);
    QList<FilaCompraAnterior> filas;
    const auto falta = [this](int l, const QString& c) { Falta(l, c); };
    Carga(
        [&](QString& rechazo) {
            auto tabla = fuente_->Compras();
            // The rows are moved into the local list so the load lambda writes exactly the rows
            // that were verified.
            filas = std::move(tabla.filas);
            rechazo = tabla.rechazo;
            return Verifica(
                filas, oP1, store, "Proveedor",
                [&](const FilaCompraAnterior& f) {
                    return qMakePair(store.ExisteProveedor(f.proveedor), f.proveedor);
                },
                falta);
        },
        [&] { return store.CargaCompras(filas); });
}

void CargaCompras::SalidasClick() {
    CargaComprasStore store(*Cn);
    QList<FilaSalidaAnterior> filas;
    const auto falta = [this](int l, const QString& c) { Falta(l, c); };
    Carga(
        [&](QString& rechazo) {
            auto tabla = fuente_->Salidas();
            filas = std::move(tabla.filas);
            rechazo = tabla.rechazo;
            return Verifica(
                filas, oP1, store, "Destino",
                [&](const FilaSalidaAnterior& f) {
                    return qMakePair(store.ExisteDestino(f.destino), f.destino);
                },
                falta);
        },
        [&] { return store.CargaSalidas(filas); });
}

// Reads AjustesDetalle from the main database, not the older file, so there is no verification
// pass and nothing is listed. A DbError restores the cursor and is shown.
void CargaCompras::CargaAjustesClick() {
    if (!Confirma(QStringLiteral("Se Cargaran Los Ajustes Al Inventario ") + QStringLiteral("\r\n") +
                  QStringLiteral("Confirme Continuacion")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CargaComprasStore::Resultado r;
    try {
        r = CargaComprasStore(*Cn).CargaAjustes();
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        MensajeError(e.texto, QString::fromLatin1(kErrorDatos), this);
        return;
    }
    QApplication::restoreOverrideCursor();
    Muestra(r.avisos);
}

}  // namespace korva
