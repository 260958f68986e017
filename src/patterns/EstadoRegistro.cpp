/*
 * Provides the record-window helpers shared by the patterns. CambiosPendientes snapshots box texts
 * and later reports, keeps or restores edits against that snapshot; ConfirmaCambios and
 * CierraConCambios turn pending edits into a Yes/No/Cancel question. EstadoRegistro records which
 * row, key and lines are on screen, and DespachaAccion maps toolbar key names to AccionesRegistro
 * calls. MuestraFalla and MuestraModal handle error display and modal waiting for windows.
 */
#include "patterns/EstadoRegistro.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

#include "comun/Textos.h"
#include "platform/Db.h"
#include "platform/Mensajes.h"
#include "platform/Numero.h"

namespace korva {

// Only trailing whitespace is cut, so "abc  " matches "ABC" but " abc" does not match "abc".
bool MismoTextoClave(const QString& a, const QString& b) {
    auto recorta = [](QString s) {
        while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
        return s;
    };
    return recorta(a).compare(recorta(b), Qt::CaseInsensitive) == 0;
}

const QString kPreguntaCambios = QStringLiteral("Existen cambios sin Grabar, ¿Desea Grabarlos?");

namespace {

// Every supported box is reduced to one comparable text: dates as ISO text and checkboxes as
// "1"/"0". Any other widget gives an empty text, so it never counts as edited.
QString textoCaja(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return m->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* d = qobject_cast<const QDateTimeEdit*>(w)) return d->dateTime().toString(Qt::ISODate);
    if (auto* c = qobject_cast<const QCheckBox*>(w))
        return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

// Reverses textoCaja's encoding, so a text taken by toma() restores the same box state in
// repone().
void fijaTextoCaja(QWidget* w, const QString& t) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(t);
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(t);
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentText(t);
    if (auto* d = qobject_cast<QDateTimeEdit*>(w)) d->setDateTime(QDateTime::fromString(t, Qt::ISODate));
    if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(t == QLatin1String("1"));
}

bool mismoContenido(const QString& antes, const QString& ahora) {
    if (antes == ahora) return true;
    // Blanks around a text are not an edit the save would keep.
    if (antes.trimmed() == ahora.trimmed()) return true;
    // A number shown in its format ("$1.500,50") and edited plain ("1500,5")
    // is the same number; a text with letters is compared as text.
    auto numero = [](const QString& t) -> std::optional<double> {
        // Letters make the text non-numeric; other symbols such as "$" or spaces are dropped, so
        // "$1.500,50" is parsed from "1.500,50".
        QString cifras;
        for (const QChar ch : t) {
            if (ch.isLetter()) return std::nullopt;
            if (ch.isDigit() || ch == QLatin1Char('.') || ch == QLatin1Char(',') || ch == QLatin1Char('-'))
                cifras += ch;
        }
        return LeeNumero(cifras);
    };
    const auto a = numero(antes), b = numero(ahora);
    // Both sides must parse; if either one does not, the texts count as different.
    return a && b && *a == *b;
}

}  // namespace

// Null entries are skipped. QPointer lets later scans ignore boxes deleted after the snapshot.
void CambiosPendientes::toma(const QList<QWidget*>& cajas) {
    textos_.clear();
    textos_.reserve(cajas.size());
    for (QWidget* w : cajas)
        if (w) textos_.append({QPointer<QWidget>(w), textoCaja(w)});
}

void CambiosPendientes::propone(QWidget* w, const std::function<void()>& fija) {
    auto it = std::find_if(textos_.begin(), textos_.end(), [w](const auto& t) { return t.first == w; });
    // Whether the box was untouched is decided before fija runs, against the snapshot. A box
    // missing from the snapshot is simply set.
    const bool intacta = it != textos_.end() && mismoContenido(it->second, textoCaja(w));
    fija();
    // Moving the snapshot to the new text keeps a program-set value from counting as a user edit.
    if (intacta) it->second = textoCaja(w);
}

// Boxes that already match are left alone, so their formatting and cursor stay as they are.
void CambiosPendientes::repone() const {
    for (const auto& [w, texto] : textos_)
        if (w && !mismoContenido(texto, textoCaja(w))) fijaTextoCaja(w, texto);
}

bool CambiosPendientes::hay() const {
    for (const auto& [w, texto] : textos_)
        if (w && !mismoContenido(texto, textoCaja(w))) return true;
    return false;
}

bool ConfirmaCambios(QWidget* ventana, const CambiosPendientes& cambios, const std::function<bool()>& graba) {
    if (!cambios.hay()) return true;
    const auto r =
        Mensaje(kPreguntaCambios, QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                QMessageBox::Question, ventana);
    // No discards the edits and lets the caller proceed; Cancel, or closing the dialog, gives
    // false.
    if (r == QMessageBox::No) return true;
    if (r != QMessageBox::Yes) return false;
    // An empty graba counts as a failed save, so the caller stays.
    return graba && graba();
}

bool CierraConCambios(QWidget* ventana, QCloseEvent* e, CambiosPendientes& cambios,
                      const std::function<bool()>& confirma) {
    bool sigue = true;
    // If confirma throws, Protege shows the failure and sigue keeps its initial true.
    Protege(ventana, [&] { sigue = confirma(); });
    if (!sigue) {
        e->ignore();
        return false;
    }
    // Clearing the snapshot keeps later checks during the close from asking again.
    cambios.olvida();
    return true;
}

void EstadoRegistro::muestra(const QSqlRecord& r, const QStringList& columnasClave,
                             const QStringList& textos) {
    fila = r;
    hayFila = true;
    nuevo = false;
    claveFila.clear();
    // The key values are read from the record by column name, in the order of columnasClave.
    for (const QString& k : columnasClave) claveFila << r.value(k);
    claveBuscada = textos;
}

void EstadoRegistro::nuevoRegistro(const QStringList& textos) {
    fila = QSqlRecord();
    hayFila = false;
    claveFila.clear();
    // Lines shown for a previous row are dropped, so a save of a new record compares against none.
    lineas.reset();
    nuevo = true;
    claveBuscada = textos;
}

bool EstadoRegistro::claveCambiada(const QStringList& textos) const {
    // A different number of key texts always counts as a change.
    if (textos.size() != claveBuscada.size()) return true;
    for (qsizetype k = 0; k < textos.size(); ++k)
        if (!MismoTextoClave(textos[k], claveBuscada[k])) return true;
    return false;
}

// Comparison is exact and case-sensitive; an unknown key does nothing.
void DespachaAccion(const QString& clave, AccionesRegistro& a) {
    if (clave == QLatin1String("Grabar"))
        a.Graba();
    else if (clave == QLatin1String("Salida"))
        a.Salida();
    else if (clave == QLatin1String("Browse"))
        a.Browse();
    else if (clave == QLatin1String("Borrar"))
        a.Borra();
    else if (clave == QLatin1String("Imprimir"))
        a.Imprime();
    else if (clave == QLatin1String("Foto"))
        a.Foto();
    else if (clave == QLatin1String("Top") || clave == QLatin1String("Bottom") ||
             clave == QLatin1String("Proximo") || clave == QLatin1String("Previo"))
        a.Navega(clave);
}

void MuestraFalla(QWidget* ventana, const std::exception& e, const QString& titulo) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // A DbError supplies its own text; any other exception supplies what(), decoded as local
    // 8-bit.
    const auto* db = dynamic_cast<const DbError*>(&e);
    MensajeError(db ? db->texto : QString::fromLocal8Bit(e.what()),
                 titulo.isEmpty() ? textos::kErrorDatos : titulo, ventana);
}

void MuestraModal(QWidget* ventana) {
    // The guard lets the timer notice a window deleted before the destroyed signal is seen.
    QPointer<QWidget> yo(ventana);
    ventana->setWindowModality(Qt::ApplicationModal);
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
    QEventLoop bucle;
    QObject::connect(ventana, &QObject::destroyed, &bucle, &QEventLoop::quit);
    // A window that is hidden without being deleted ends the wait as well.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &bucle, [&] {
        if (!yo || !yo->isVisible()) bucle.quit();
    });
    // The check runs every 100 ms, so a window that is only hidden ends the wait within that
    // interval.
    vigia.start(100);
    bucle.exec();
}

}  // namespace korva
