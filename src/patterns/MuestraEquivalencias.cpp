#include "patterns/MuestraEquivalencias.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QRegularExpression>
#include <QWidget>

#include "comun/Estado.h"
#include "comun/Rutinas.h"
#include "platform/Numero.h"
#include "platform/Reloj.h"
#include "stock/Existencias.h"

namespace korva {

namespace {

// A control array: the elements named "Name(i)" among the children of one
// container (a frame of labels or a pop-up menu of entries).
class Arreglo {
  public:
    explicit Arreglo(QObject* elemento) {
        static const QRegularExpression re(QStringLiteral("^(.*)\\((\\d+)\\)$"));
        const auto m = re.match(elemento->objectName());
        base_ = m.hasMatch() ? m.captured(1) : elemento->objectName();
        contenedor_ = elemento->parent();
        modelo_ = this->elemento(0);
        if (!modelo_) modelo_ = elemento;
    }
    QObject* elemento(int i) const {
        if (!contenedor_) return nullptr;
        return contenedor_->findChild<QObject*>(QStringLiteral("%1(%2)").arg(base_).arg(i),
                                                Qt::FindDirectChildrenOnly);
    }
    int ultimo() const {
        int n = 0;
        while (elemento(n + 1)) ++n;
        return n;
    }
    // Element i, made from element 0 when it does not exist yet.
    QObject* carga(int i) {
        if (QObject* e = elemento(i)) return e;
        const QString nombre = QStringLiteral("%1(%2)").arg(base_).arg(i);
        if (auto* accion = qobject_cast<QAction*>(modelo_)) {
            auto* nueva = new QAction(contenedor_);
            nueva->setObjectName(nombre);
            nueva->setFont(accion->font());
            // Into the menu that shows element 0, whoever owns the actions.
            QWidget* menu = nullptr;
            for (QObject* o : accion->associatedObjects())
                if ((menu = qobject_cast<QMenu*>(o))) break;
            if (!menu) menu = qobject_cast<QWidget*>(contenedor_);
            if (menu) menu->addAction(nueva);
            return nueva;
        }
        if (auto* etiqueta = qobject_cast<QLabel*>(modelo_)) {
            auto* padre = qobject_cast<QWidget*>(contenedor_);
            auto* nueva = new QLabel(padre);
            nueva->setObjectName(nombre);
            nueva->setFont(etiqueta->font());
            nueva->setAlignment(etiqueta->alignment());
            if (padre && padre->layout()) {
                padre->layout()->addWidget(nueva);
            } else if (auto* anterior = qobject_cast<QWidget*>(elemento(i - 1))) {
                // Without a layout each new line goes under the one before.
                nueva->setGeometry(anterior->geometry().translated(0, anterior->height()));
            } else {
                nueva->setGeometry(etiqueta->geometry());
            }
            return nueva;
        }
        return nullptr;
    }
    static void pon(QObject* e, const QString& texto, bool visible) {
        if (!e) return;
        if (auto* a = qobject_cast<QAction*>(e)) {
            if (!texto.isNull()) a->setText(texto);
            a->setVisible(visible);
        } else if (auto* l = qobject_cast<QLabel*>(e)) {
            if (!texto.isNull()) l->setText(texto);
            l->setVisible(visible);
        } else {
            if (!texto.isNull()) e->setProperty("text", texto);
            e->setProperty("visible", visible);
        }
    }

  private:
    QString base_;
    QObject* contenedor_ = nullptr;
    QObject* modelo_ = nullptr;
};

}  // namespace

void MuestraEquivalencias(const QString& xItem, QObject*, QObject* oEtiquetas) {
    if (!oEtiquetas) return;
    Arreglo arreglo(oEtiquetas);
    const int ultimo = arreglo.ultimo();
    for (int i = 2; i <= ultimo; ++i) Arreglo::pon(arreglo.elemento(i), QString(), false);
    // Rows are read whole before the next statement runs: PostgreSQL's
    // forward-only results do not survive another statement on the connection.
    QStringList codigos;
    try {
        codigos = EquivalenciasItem(Conexion(), xItem);
    } catch (const DbError&) {
    }
    int linea = 1;
    for (const QString& codigo : codigos) {
        QList<QPair<QString, QString>> filas;  // item, warehouse
        try {
            filas = BodegasCatalogo(Conexion(), codigo);
        } catch (const DbError&) {
        }
        for (const auto& [item, bodega] : filas) {
            ++linea;
            QObject* e = arreglo.carga(linea);
            if (!e) continue;
            Arreglo::pon(e, QString(), true);
            // The entry's code and warehouse whole, for whoever acts on a chosen
            // entry: the caption's positions do not hold a code longer than 12.
            e->setProperty("CodigoItem", item);
            e->setProperty("Bodega", bodega);
            try {
                const double stock = ExistenciaFecha(item, bodega, Ahora());
                QString texto = codigo;
                RellenaIzquierda(texto, 12, QStringLiteral(" "));
                texto += QStringLiteral("   ") + bodega + QStringLiteral("          ") +
                         FormateaNumero(stock, QStringLiteral("###,###,##0.00"));
                Arreglo::pon(e, texto, true);
            } catch (const DbError&) {
            }
        }
    }
}

}  // namespace korva
