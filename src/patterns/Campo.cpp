/*
 * Converts between a field's stored value, the text its box shows and the value the save writes. A
 * box remembers the stored value and the text it was shown with in two dynamic properties. While
 * its text is unchanged, the save takes that value; once the text changes, the text is read again
 * by the field's type (LeeValorCampo). Numbers bind as integers whenever they are whole. The file
 * also fills list boxes and builds the status bar's user panel.
 */
#include "patterns/Campo.h"

#include <QComboBox>
#include <QLocale>
#include <QSqlRecord>
#include <QWidget>
#include <cmath>

#include "comun/Estado.h"
#include "comun/RangoValores.h"
#include "comun/Setup.h"
#include "comun/Textos.h"
#include "patterns/RegistroTabla.h"
#include "platform/Db.h"

namespace korva {

namespace {

// An empty `formato` falls back to the program's date format.
QString formatoFecha(const Campo& c) {
    return c.formato.isEmpty() ? QString::fromLatin1(kFormatoFecha) : c.formato;
}

// A whole number binds as an integer, so integer columns take it on both engines.
QVariant numeroParaSql(double d) {
    // 12.0 binds as qlonglong 12 and 12.5 stays a double; the bound stays under 2^53 (about
    // 9.007e15), where every integer is held exactly as a double.
    if (std::floor(d) == d && std::fabs(d) < 9.0e15) return QVariant(qlonglong(d));
    return QVariant(d);
}

// Property names set on the box widget; they are always set and cleared together.
const char* const kValorGuardado = "valorGuardado";
const char* const kTextoGuardado = "textoGuardado";

}  // namespace

void RecuerdaValorCampo(QWidget* caja, const QVariant& valor, const QString& texto) {
    if (!caja) return;
    caja->setProperty(kValorGuardado, valor);
    caja->setProperty(kTextoGuardado, texto);
}

void OlvidaValorCampo(QWidget* caja) {
    if (!caja) return;
    // Invalid variants mark "no stored value": ValorGuardadoCampo checks the text property's
    // validity first.
    caja->setProperty(kValorGuardado, QVariant());
    caja->setProperty(kTextoGuardado, QVariant());
}

void CopiaValorCampo(const QWidget* desde, QWidget* hasta) {
    if (!desde || !hasta) return;
    // Invalid properties are copied too, so a box with nothing remembered makes the target forget
    // as well.
    hasta->setProperty(kValorGuardado, desde->property(kValorGuardado));
    hasta->setProperty(kTextoGuardado, desde->property(kTextoGuardado));
}

std::optional<QVariant> ValorGuardadoCampo(const Campo& c, const QWidget* caja, const QString& texto) {
    // A text is what it shows; numbers and dates may show less than they hold.
    if (c.dato == TipoDato::Texto || !caja || !caja->property(kTextoGuardado).isValid() ||
        caja->property(kTextoGuardado).toString() != texto)
        return std::nullopt;
    // Example: stored 0.12345 shown as "0.12"; while the box still reads "0.12", 0.12345 is
    // returned, and once it reads "0.13", none is returned.
    const QVariant v = caja->property(kValorGuardado);
    if (c.dato == TipoDato::Numero) {
        // A remembered Null number saves as 0, as an empty number text does in LeeValorCampo.
        if (v.isNull()) return numeroParaSql(0);
        bool n = false;
        const double d = v.toDouble(&n);
        if (!n) return std::nullopt;
        return numeroParaSql(d);
    }
    // Any field that is neither text nor number is a date here; Null becomes a typed null date, so
    // the bind keeps its type.
    if (v.isNull()) return QVariant(QMetaType(QMetaType::QDateTime));
    const QDateTime f = leeFecha(v);
    // An unreadable remembered date yields none, so ValorCajaCampo reads the text instead.
    if (!f.isValid()) return std::nullopt;
    return QVariant(f);
}

QVariant ValorCajaCampo(const Campo& c, const QWidget* caja, const QString& texto, bool* ok) {
    // `ok` is set only when the remembered value is used; otherwise LeeValorCampo sets it.
    if (auto v = ValorGuardadoCampo(c, caja, texto)) {
        if (ok) *ok = true;
        return *v;
    }
    return LeeValorCampo(c, texto, ok);
}

QString TextoPanelSello(const PanelSello& p, const QSqlRecord& fila) {
    const QDateTime cuando = leeFecha(fila.value(p.columnaHora));
    QString hora;
    // An unreadable time leaves `hora` empty, so the panel ends in the user and a trailing space.
    if (cuando.isValid())
        hora = p.formatoHora.isEmpty() ? QLocale().toString(cuando, QLocale::ShortFormat)
                                       : cuando.toString(p.formatoHora);
    return p.prefijo + fila.value(p.columnaUsuario).toString() + QLatin1Char(' ') + hora;
}

bool LlenaLista(const Campo& c, QComboBox* cb) {
    cb->addItems(c.lista);
    if (!c.listaTabla.isEmpty()) {
        try {
            // "NombrePerfiles.CodigoPerfil" splits at its first dot into the table
            // "NombrePerfiles" and the column "CodigoPerfil"; a read error adds nothing and is not
            // reported.
            cb->addItems(RegistroTabla::ValoresColumna(Conexion(),
                                                       c.listaTabla.section(QLatin1Char('.'), 0, 0),
                                                       c.listaTabla.section(QLatin1Char('.'), 1)));
        } catch (const DbError&) {
        }
    }
    // False only when a named settings section cannot be loaded; the table source never makes it
    // false.
    return c.listaSeccion.isEmpty() ||
           CargaListaSetup(QString::fromLatin1(kArchivoSetup), cb, c.listaSeccion, false);
}

QString AvisoCampo(const Campo& c) {
    return c.dato == TipoDato::Fecha ? textos::kFechaNoValida : textos::kValorNoValido;
}

QVariant LeeValorCampo(const Campo& c, const QString& texto, bool* ok) {
    // `ok` starts true and turns false only for a refused number or date; upper-casing happens
    // before any parsing.
    if (ok) *ok = true;
    const QString t = c.mayusculas ? texto.toUpper() : texto;
    switch (c.dato) {
        case TipoDato::Texto:
            // No value in a related field is no reference at all.
            if (!c.tablaRelacionada.isEmpty() && t.trimmed().isEmpty())
                return QVariant(QMetaType(QMetaType::QString));
            return t;
        case TipoDato::Numero: {
            // An empty number saves as the integer 0, not Null.
            if (t.trimmed().isEmpty()) return numeroParaSql(0);
            const auto n = LeeNumero(t);
            // The field's own range, then what its column can hold (a
            // percentage, a rate); a whole-number field within 32 bits.
            LimitesNumero l = LimitesColumna(c.columna);
            // The field's own `entero` replaces the column's. Example: "2.5" in a whole-number
            // field fails the floor test, and "150" with `maximo` 100 is refused.
            l.entero = c.entero;
            if (!n || (c.entero && std::floor(*n) != *n) || (c.minimo && *n < *c.minimo) ||
                (c.maximo && *n > *c.maximo) || !NumeroAdmisible(*n, l)) {
                if (ok) *ok = false;
                return {};
            }
            return numeroParaSql(*n);
        }
        case TipoDato::Fecha: {
            if (t.trimmed().isEmpty()) return QVariant(QMetaType(QMetaType::QDateTime));
            const QDateTime f = LeeFechaTexto(t);
            if (!f.isValid()) {
                if (ok) *ok = false;
                return {};
            }
            return f;
        }
    }
    // Reached only for a type value outside the three listed; the text is kept as typed.
    return t;
}

QString TextoValorCampo(const Campo& c, const QVariant& v) {
    // Null shows empty; a date that cannot be read shows the value's raw text.
    if (v.isNull()) return QString();
    if (c.dato == TipoDato::Fecha || v.typeId() == QMetaType::QDateTime) {
        const QDateTime f = leeFecha(v);
        return f.isValid() ? f.toString(formatoFecha(c)) : v.toString();
    }
    const bool numerico = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                          v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Float;
    // A numeric value in a text field skips this branch and shows below.
    if (c.dato == TipoDato::Numero || (numerico && c.dato != TipoDato::Texto)) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok) return v.toString();
        // Non-simple classes (amounts, rates) are formatted by TextoNumeroCampo.
        if (c.clase != ClaseNumero::Simple) return TextoNumeroCampo(d, c.clase);
        // Shown as stored; a decimal text that the number rule would read as
        // thousands ("1.234") shows with its decimal comma instead.
        const QString t = QString::number(d, 'g', 15);
        const auto leido = LeeNumero(t);
        return leido && *leido == d ? t : TextoNumeroCampo(d, ClaseNumero::Simple);
    }
    // A double in a text field shows with 15 significant digits rather than QVariant's default
    // conversion.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

}  // namespace korva
