#pragma once
// Shared routines every window calls: the record finder, the permission
// check, stored query texts, the table test and the left fill.

#include <QString>
#include <QVariantList>

#include "platform/Db.h"

class QObject;

namespace korva {

// Whether one of `valores` is a text holding a NUL (pasted into a box). No
// stored text holds one and the database layer refuses to send one, so a
// lookup by it matches no row: finders answer "not found" without asking,
// while a save of it is still refused by the database layer.
bool TieneTextoConNulo(const QVariantList& valores);

// Finds the rows of `xNomTabla` that meet `xCondicion` (a WHERE condition
// with "?" placeholders, optionally followed by ORDER BY) with its bound
// `valores`. Answers false when rows were found (`oRs` is on them, the first
// one next), true when none were. A failing statement is an error (DbError),
// never "no row"; a text holding a NUL among `valores` finds no row, without
// a statement. `xNomTabla` is a name the program gives, never typed text.
bool BuscaRegistro(Consulta& oRs, const QString& xNomTabla, const QString& xCondicion,
                   const QVariantList& valores = {});

// VerificaAcceso, PonHabilitado and BotonBarra act on controls: they are the
// window library's (RutinasVentana.cpp); the widget-free core never calls them.

// Permission check of the logged-in profile (`Perfil`) for a program key.
// Mode 1: `xControl` (a menu item, button or any object with an "enabled"
// property; may be null to ask a named right) is enabled as the `Acceso` flag
// says, and the flag is the answer. Mode 2: `xControl` is a window toolbar;
// without `Total` its "Grabar" and "Borrar" keys are disabled. A profile with
// no row for the key gets the control disabled (in mode 2 the whole toolbar)
// and the answer false. Database errors reach the caller.
bool VerificaAcceso(QObject* xControl, const QString& xPrograma, int nModo);

// The stored text of a stored query code; "" when the code is not stored.
QString TraeQuery(const QString& xCodigoQuery);

// Whether a table or view of that name exists (temporary tables of this
// connection included).
bool ExisteTabla(const QString& xNomTabla);

// Appends `xCaracter` to `xValor` (nLargo - length) times: a value as long as
// the width or longer comes back whole; a longer fill overshoots the width.
QString RellenaIzquierda(QString& xValor, int nLargo, const QString& xCaracter);

// Sets "enabled" on a menu item, action, button, toolbar or widget.
void PonHabilitado(QObject* control, bool habilitado);
// The toolbar key (QAction or button named by its key) inside a toolbar/window.
QObject* BotonBarra(QObject* barra, const QString& clave);

}  // namespace korva
