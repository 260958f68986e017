#pragma once
// The line store under the line-grid and document patterns: the lines one
// owner key holds in a line table. Lines are numbered by `IdxId` (0, 1, 2 ...
// without gaps: the load stops at the first missing number, the save writes
// the filled rows in order and deletes every stored line after them), or
// identified by a declared column of their own (a warehouse code: the line of
// each code is updated or added, the codes no longer listed are deleted).
//
// The grid hands its rows over as lists of values in the order of
// `columnas`. A save given the lines as they were shown refuses (with
// RegistroCambiado) lines another workstation changed since, and writes
// nothing; it runs inside the caller's transaction, or one of its own.
//
//   LineasTabla l(Conexion(), "UsuariosBodegas", {"Usuario"}, {"Bodega"});
//   auto mostradas = l.carga({"luis"});
//   l.guarda({"luis"}, filasDeLaGrilla, mostradas);

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "platform/Db.h"

namespace korva {

using Lineas = QList<QVariantList>;

class LineasTabla {
  public:
    // `columnaLinea` empty: lines by `IdxId`. Otherwise the column (one of
    // `columnas`) that identifies a line of an owner.
    LineasTabla(Db& db, QString tabla, QStringList dueno, QStringList columnas, QString columnaLinea = {});

    const QStringList& columnas() const { return columnas_; }

    // The most lines a window shows (its grid's rows); 0: no limit.
    void limita(int maximo) { maximo_ = maximo; }
    // By IdxId, the load goes on past a missing number (lines another step
    // left behind a gap are shown, and the next save renumbers them).
    void pasaHuecos() { pasaHuecos_ = true; }
    // The lines belong to the row of `claves` in `tabla` (the first values of
    // the owner, in that order): a save locks that
    // row before it reads the stored lines (two saves of one owner's lines
    // then run one after the other, the second comparing with what the
    // first wrote), and refuses with RegistroCambiado when it is gone.
    void encabezado(QString tabla, QStringList claves) {
        tablaEncabezado_ = std::move(tabla);
        clavesEncabezado_ = std::move(claves);
    }
    // A save deletes no line the window does not show: numbered lines beyond
    // the limit, lines by their column that the grid no longer lists.
    void conservaNoMostradas() { conserva_ = true; }
    // Lines by their column: columns written only into a line the save adds
    // (who added it and when); a stored line keeps what it holds in them.
    void sellaAltas(QVariantMap valores) { altas_ = std::move(valores); }
    // The lines of an owner, at most the limit: by IdxId from 0 up to the
    // first gap; by the line column in its order.
    Lineas carga(const QVariantList& dueno) const;
    // Makes the stored lines of the owner those of `lineas`. With `mostradas`
    // the stored lines must still be those (else RegistroCambiado).
    void guarda(const QVariantList& dueno, const Lineas& lineas,
                const std::optional<Lineas>& mostradas = {}) const;
    // Deletes every line of the owner.
    void borra(const QVariantList& dueno) const;

  private:
    QString condicionDueno() const;
    Lineas leeTodas(const QVariantList& dueno, bool bloquea) const;

    Db& db_;
    QString tabla_;
    QStringList dueno_;
    QStringList columnas_;
    QString columnaLinea_;
    int maximo_ = 0;
    bool pasaHuecos_ = false;
    bool conserva_ = false;
    QString tablaEncabezado_;
    QStringList clavesEncabezado_;
    QVariantMap altas_;
};

}  // namespace korva
