#pragma once
// Small readers the window tests share: the hint a window shows and the rows
// a query answers.

#include <QLabel>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "comun/MsgC.h"
#include "platform/Db.h"

namespace korva::prueba {

// The text of the hint `ventana` shows now; "" when none shows.
inline QString AvisoVisible(QWidget* ventana) {
    MsgC* m = AvisoDe(ventana);
    return m && m->isVisible() ? m->MsgText->text() : QString();
}

// Each row of the statement as its column values joined by ":" (numbers as
// the shortest text, so flags read 1 or 0).
inline QStringList Filas(Db& db, const QString& sql, const QVariantList& valores = {}) {
    QStringList out;
    Consulta rs = db.consulta(sql, valores);
    while (rs.next()) {
        QStringList v;
        for (int i = 0; i < rs.record().count(); ++i) {
            const QVariant x = rs.value(i);
            bool num = false;
            const double d = x.toDouble(&num);
            v << (num && x.typeId() != QMetaType::QString ? QString::number(d, 'g', 15) : x.toString());
        }
        out << v.join(QLatin1Char(':'));
    }
    return out;
}

// Another workstation: a connection of its own to the same database (the
// same file on SQLite, the same schema on PostgreSQL).
inline std::unique_ptr<Db> OtraEstacion(Db& db) {
    if (db.esPostgres())
        return Db::abrirPostgresConexion(qEnvironmentVariable("KORVA_TEST_PG"),
                                         db.valor(QStringLiteral("SELECT current_schema()")).toString());
    return Db::abrirSQLite(db.qdb().databaseName());
}

}  // namespace korva::prueba
