#pragma once
// The settings file KORVA.TXT: items separated by commas and line ends,
// sections that begin with a header such as "[SERVER]".

#include <QByteArray>
#include <QString>
#include <QStringList>

class QComboBox;

namespace korva {

inline constexpr const char* kArchivoSetup = "KORVA.TXT";

// The program's folder (where the running program file is); tests may set
// another one.
QString CarpetaPrograma();
void FijaCarpetaPrograma(const QString& carpeta);  // empty: back to the real one

// Where a settings file of that name is looked for, in order: the program's
// folder, then the user's configuration folder (~/.config/korva, or
// $XDG_CONFIG_HOME/korva), then /etc/korva (an installed program's folder is
// not the user's to write). A folder set by FijaCarpetaPrograma is the only one.
QStringList LugaresSetup(const QString& archivo = QString::fromLatin1(kArchivoSetup));
// The settings file in the user's configuration folder.
QString RutaSetupUsuario(const QString& archivo = QString::fromLatin1(kArchivoSetup));
// The report folder a first start proposes: "korva" in the user's documents.
QString CarpetaReporteInicial();
// Writes the settings file shipped with the program to the user's
// configuration folder, naming the embedded database beside it and the
// report folder above (made when missing). False, with the reason, when it
// cannot; an existing file is never overwritten.
bool CreaSetupInicial(QString* error);
// The first of those places that holds the file; the program's folder when
// none does.
QString RutaSetup(const QString& archivo = QString::fromLatin1(kArchivoSetup));
// The message for a settings file found nowhere: it names every place looked.
QString TextoSinSetup(const QString& archivo = QString::fromLatin1(kArchivoSetup));

// A section's failure in words: the window's own `texto`, then the places
// looked in when no settings file exists, or the file that cannot be read, or
// the file that lacks `seccion` (or holds its header without a value).
QString TextoFallaSetup(const QString& texto, const QString& seccion,
                        const QString& archivo = QString::fromLatin1(kArchivoSetup));
// Where the value of `seccion` is given (its section and the settings file in
// use), for a message about a file that value names.
QString TextoDondeSetup(const QString& seccion, const QString& archivo = QString::fromLatin1(kArchivoSetup));

// Every item of the file, in order. False when the file cannot be read.
bool LeeItemsSetup(const QString& ruta, QStringList& items);
// Every item of a settings file's bytes, in order.
QStringList ItemsSetup(const QByteArray& bytes);

// The single value that follows `seccion` (the later one when the header
// occurs twice); empty when missing or when the header is the last item.
QString ValorSetup(const QStringList& items, const QString& seccion);

// The items of a list section, up to the next item that begins with "[".
// True when the header was found, even with no items.
bool ListaSetup(const QStringList& items, const QString& seccion, QStringList& valores);

// Fills `xCombo` with the list section `xSeccion` of the settings file
// `xArchivo`; with `xPrimero` the first item added also becomes its text. The
// list is never emptied first. False when the section or the file is missing.
bool CargaListaSetup(const QString& xArchivo, QComboBox* xCombo, const QString& xSeccion, bool xPrimero);

}  // namespace korva
