#include "platform/NombresEsquema.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlField>
#include <algorithm>

namespace korva {

namespace {

struct Pieza {
    QString texto;
    bool palabra = false;  // a name or keyword (a quoted name included)
};

bool esDeNombre(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// The names, keywords and punctuation of SQL text; comments and quoted texts
// are passed over (a quoted text stands as one piece that is no name).
QList<Pieza> Piezas(const QString& s) {
    QList<Pieza> out;
    const int n = int(s.size());
    for (int i = 0; i < n;) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const int fin = int(s.indexOf(QLatin1String("*/"), i + 2));
            i = fin < 0 ? n : fin + 2;
        } else if (c == QLatin1Char('\'')) {
            for (++i; i < n; ++i) {
                if (s.at(i) != QLatin1Char('\'')) continue;
                if (i + 1 < n && s.at(i + 1) == QLatin1Char('\'')) {
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            out << Pieza{QStringLiteral("''"), false};
        } else if (c == QLatin1Char('"')) {
            const int fin = int(s.indexOf(QLatin1Char('"'), i + 1));
            const int hasta = fin < 0 ? n : fin;
            out << Pieza{s.mid(i + 1, hasta - i - 1), true};
            i = hasta + 1;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i + 1;
            while (j < n && esDeNombre(s.at(j))) ++j;
            out << Pieza{s.mid(i, j - i), true};
            i = j;
        } else {
            // Numbers, operators, parentheses; a dollar quote's body is read
            // as SQL (a function's own statements declare nothing shown).
            out << Pieza{QString(c), false};
            ++i;
        }
    }
    return out;
}

bool es(const Pieza& p, const char* palabra) {
    return p.palabra && p.texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

using Nombres = QHash<QString, QString>;  // lower case -> as declared

void agrega(Nombres& m, const QString& nombre) {
    const QString clave = nombre.toLower();
    if (!m.contains(clave)) m.insert(clave, nombre);
}

struct Diccionario {
    QHash<QString, Nombres> relaciones;  // a table's columns, a view's aliases
    Nombres columnas;                    // every table's columns
    Nombres alias;                       // every alias the files write
};

// From piece `i` (the first after "AS" or a list's opening), the aliases up
// to the statement's end: every "AS name" that names no statement.
void leeAlias(const QList<Pieza>& p, int i, Nombres& relacion, Nombres& todos) {
    int nivel = 0;
    for (; i < p.size(); ++i) {
        const QString& t = p[i].texto;
        if (!p[i].palabra && t == QLatin1String("(")) ++nivel;
        if (!p[i].palabra && t == QLatin1String(")")) --nivel;
        if (!p[i].palabra && t == QLatin1String(";") && nivel <= 0) return;
        if (es(p[i], "AS") && i + 1 < p.size() && p[i + 1].palabra && !es(p[i + 1], "SELECT") &&
            !es(p[i + 1], "WITH") && !es(p[i + 1], "VALUES")) {
            agrega(relacion, p[i + 1].texto);
            agrega(todos, p[i + 1].texto);
        }
    }
}

// The name that starts at piece `i` (schema.name gives name); `i` ends past it.
QString nombreEn(const QList<Pieza>& p, int& i) {
    QString nombre;
    while (i < p.size() && p[i].palabra) {
        nombre = p[i].texto;
        ++i;
        if (i + 1 < p.size() && p[i].texto == QLatin1String(".") && !p[i].palabra)
            ++i;
        else
            break;
    }
    return nombre;
}

void lee(const QString& texto, Diccionario& d) {
    const QList<Pieza> p = Piezas(texto);
    const int n = int(p.size());
    for (int i = 0; i < n; ++i) {
        if (es(p[i], "ALTER") && i + 1 < n && es(p[i + 1], "TABLE")) {
            int j = i + 2;
            while (j < n && (es(p[j], "IF") || es(p[j], "EXISTS") || es(p[j], "ONLY"))) ++j;
            const QString tabla = nombreEn(p, j).toLower();
            if (j >= n || !es(p[j], "ADD")) continue;
            ++j;
            while (j < n && (es(p[j], "COLUMN") || es(p[j], "IF") || es(p[j], "NOT") || es(p[j], "EXISTS")))
                ++j;
            if (j < n && p[j].palabra && !es(p[j], "CONSTRAINT")) {
                agrega(d.relaciones[tabla], p[j].texto);
                agrega(d.columnas, p[j].texto);
            }
            continue;
        }
        if (!es(p[i], "CREATE")) {
            if (es(p[i], "AS") && i + 1 < n && p[i + 1].palabra) agrega(d.alias, p[i + 1].texto);
            continue;
        }
        int j = i + 1;
        while (j < n && (es(p[j], "OR") || es(p[j], "REPLACE") || es(p[j], "TEMP") || es(p[j], "TEMPORARY") ||
                         es(p[j], "UNLOGGED") || es(p[j], "MATERIALIZED")))
            ++j;
        if (j >= n || !(es(p[j], "TABLE") || es(p[j], "VIEW"))) continue;
        const bool vista = es(p[j], "VIEW");
        ++j;
        while (j < n && (es(p[j], "IF") || es(p[j], "NOT") || es(p[j], "EXISTS"))) ++j;
        Nombres& relacion = d.relaciones[nombreEn(p, j).toLower()];
        if (vista || j >= n || p[j].texto != QLatin1String("(")) {
            // A view, or a table made from a query: its aliases.
            leeAlias(p, j, relacion, d.alias);
            continue;
        }
        // A table's list: the first name of each item is a column, unless
        // the item is a constraint.
        int nivel = 0;
        bool inicio = true;
        for (; j < n; ++j) {
            const QString& t = p[j].texto;
            if (!p[j].palabra && t == QLatin1String("(")) {
                inicio = ++nivel == 1;
                continue;
            }
            if (!p[j].palabra && t == QLatin1String(")") && --nivel == 0) break;
            if (!p[j].palabra && t == QLatin1String(",") && nivel == 1) {
                inicio = true;
                continue;
            }
            if (inicio && nivel == 1 && p[j].palabra) {
                if (!es(p[j], "PRIMARY") && !es(p[j], "UNIQUE") && !es(p[j], "FOREIGN") &&
                    !es(p[j], "CHECK") && !es(p[j], "CONSTRAINT") && !es(p[j], "EXCLUDE")) {
                    agrega(relacion, t);
                    agrega(d.columnas, t);
                }
            }
            inicio = false;
        }
        i = j;
    }
}

// Read once from the schema and migration files compiled into the program
// (those of PostgreSQL and of both engines: the ones names are mapped for).
const Diccionario& DiccionarioEsquema() {
    static const Diccionario d = [] {
        Diccionario r;
        for (const char* carpeta : {":/db/schema", ":/db/migraciones"}) {
            const QDir dir(QString::fromLatin1(carpeta));
            QStringList archivos = dir.entryList({QStringLiteral("*.sql")}, QDir::Files);
            std::sort(archivos.begin(), archivos.end());
            for (const QString& a : archivos) {
                if (a.endsWith(QLatin1String(".sqlite.sql"))) continue;
                QFile f(dir.filePath(a));
                if (f.open(QIODevice::ReadOnly)) lee(QString::fromUtf8(f.readAll()), r);
            }
        }
        return r;
    }();
    return d;
}

}  // namespace

QStringList ColumnasDeclaradas(const QSqlRecord& r, const QString& fuente) {
    const Diccionario& d = DiccionarioEsquema();
    // What the statement itself writes comes first: its aliases, then the
    // tables and views it names, in its order.
    QList<Nombres> propios(1);
    const QList<Pieza> p = Piezas(fuente);
    leeAlias(p, 0, propios[0], propios[0]);
    for (const Pieza& q : p) {
        const auto it = q.palabra ? d.relaciones.constFind(q.texto.toLower()) : d.relaciones.constEnd();
        if (it != d.relaciones.constEnd()) propios << *it;
    }
    propios << d.columnas << d.alias;
    QStringList nombres;
    for (int i = 0; i < r.count(); ++i) {
        const QString nombre = r.fieldName(i);
        const QString clave = nombre.toLower();
        QString declarado = nombre;
        for (const Nombres& m : std::as_const(propios)) {
            const auto it = m.constFind(clave);
            if (it == m.constEnd()) continue;
            declarado = *it;
            break;
        }
        nombres << declarado;
    }
    return nombres;
}

}  // namespace korva
