#include "reports/RepMultiple.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "comun/Estado.h"
#include "patterns/EstadoRegistro.h"
#include "platform/Mensajes.h"
#include "reports/RepMultipleStore.h"

namespace korva {

const QString RepMultiple::kSeleccione = QStringLiteral("SELECCIONE  UNO");

VentanaReporte::Definicion RepMultiple::DeclaracionMultiple() {
    Definicion d = Declaracion(QStringLiteral("RepMultiple"), QStringLiteral("Reporte Múltiple"),
                               QStringLiteral("SQLInformeMultiple.Rpt"));
    // The report list: code, one blank, name; a code may be typed too. The
    // run takes the code itself, whatever its length.
    Filtro informe;
    informe.control = QStringLiteral("Combo1");
    informe.etiqueta = QStringLiteral("Seleccionar Informe");
    informe.todos = kSeleccione;
    informe.consulta = RepMultipleStore::ConsultaNombres();
    informe.ancho = 0;
    informe.editable = true;
    d.filtros = {informe};
    return d;
}

RepMultiple::RepMultiple(QWidget* padre) : RepInformeAlmacen(DeclaracionMultiple(), padre) {
    Combo1 = filtro(QStringLiteral("Combo1"));
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Option1 = new QRadioButton(QStringLiteral("Informe Por Valores"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Informe Por Cantidad"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1->setChecked(true);
    areaPropia()->addWidget(Option1);
    areaPropia()->addWidget(Option2);
    // The report is asked for before the pattern's run.
    disconnect(botonEjecutar(), &QPushButton::clicked, this, nullptr);
    connect(botonEjecutar(), &QPushButton::clicked, this, [this] { EjecutarInforme(); });
}

QString RepMultiple::codigoEscrito() const {
    const QString texto = Combo1->currentText();
    if (texto == kSeleccione) return {};
    // An entry of the list gives its code; any other text is taken as a code.
    const int i = Combo1->findText(texto, Qt::MatchExactly);
    return i > 0 ? Combo1->itemData(i).toString() : texto.trimmed();
}

bool RepMultiple::EjecutarInforme() {
    const QString codigo = codigoEscrito();
    bool existe = false;
    if (!codigo.isEmpty() &&
        !Protege(this, [&] { existe = RepMultipleStore(Conexion()).ExisteInforme(codigo); }))
        return false;
    if (!existe) {
        Mensaje(QStringLiteral("Debe escoger un informe para poder emitir el Listado"), {}, QMessageBox::Ok,
                QMessageBox::Information, this);
        return false;
    }
    codigo_ = codigo;
    if (!Ejecutar()) return false;
    Combo1->setCurrentIndex(0);
    Combo1->setEditText(kSeleccione);
    return true;
}

void RepMultiple::construyeTrabajo(const Condicion& c) {
    RepMultipleStore store(Conexion());
    store.Llena(codigo_, Option1->isChecked(), c);
    titulos_ = store.Titulos(codigo_);
    columnas_ = store.Columnas(codigo_);
    informe_ = (codigo_ + QLatin1Char(' ') + store.Nombre(codigo_)).trimmed();
}

QStringList RepMultiple::formulas() const {
    QStringList f = InformeAlmacenStore::Formulas(titulos_, oFecIni->date(), oFecFin->date());
    // A column the report does not have is left unset: the template leaves
    // it out instead of printing a column of zeros without a heading.
    for (int k = 1; k <= kColumnasInforme; ++k)
        if (!columnas_.contains(k)) {
            f[2 * (k - 1)].clear();
            f[2 * (k - 1) + 1].clear();
        }
    // The report chosen, in the title of the page and of the preview.
    f << QStringLiteral("TI='%1'").arg(informe_);
    return f;
}

}  // namespace korva
