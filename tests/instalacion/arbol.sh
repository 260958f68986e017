#!/usr/bin/env bash
# Installs the built program into a staging folder and checks the tree a
# Debian package is made of: the program, its data folder, the desktop entry
# and AppStream metainfo (validated by their own tools), the icons, the
# manual page and the package documents.
set -uo pipefail
build=$1
id=$2
fuente=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
falla=0
mal() { echo "FALLA: $*"; falla=1; }

cmake --install "$build" --prefix "$raiz/usr" >"$raiz.log" 2>&1 || { cat "$raiz.log"; rm -f "$raiz.log"; exit 1; }
rm -f "$raiz.log"
u=$raiz/usr

[ -x "$u/bin/korva" ] || mal "falta usr/bin/korva ejecutable"
# The data folder the program finds by itself: ../share/korva/reportes from bin/.
datos=$u/share/korva/reportes
[ -f "$datos/Fondo.jpg" ] || mal "falta la imagen de fondo en share/korva/reportes"
file -b "$datos/Fondo.jpg" | grep -q JPEG || mal "Fondo.jpg no es una imagen JPEG"
for p in "$fuente"/reports/*.Rpt "$fuente"/reports/*.rpt; do
  [ -e "$p" ] || continue
  cmp -s "$p" "$datos/$(basename "$p")" || mal "la plantilla $(basename "$p") no está instalada tal cual"
done
[ ! -e "$datos/README.md" ] || mal "el README de las plantillas no es un dato del programa"

escritorio=$u/share/applications/$id.desktop
if [ -f "$escritorio" ]; then
  desktop-file-validate "$escritorio" || mal "desktop-file-validate rechaza $id.desktop"
  grep -qx 'Categories=Office;' "$escritorio" || mal "la entrada no está en la categoría Office"
  grep -qx 'Exec=korva' "$escritorio" || mal "la entrada no ejecuta korva"
  grep -q '^Name\[es\]=' "$escritorio" || mal "la entrada no tiene nombre en español"
  grep -q '^Comment\[es\]=' "$escritorio" || mal "la entrada no tiene comentario en español"
  # The window's class on X11 is the application name the program sets.
  clase=$(sed -n 's/.*setApplicationName(QStringLiteral("\([^"]*\)")).*/\1/p' "$fuente/src/main.cpp")
  [ -n "$clase" ] && grep -qx "StartupWMClass=$clase" "$escritorio" ||
    mal "StartupWMClass de la entrada no es la clase de la ventana \"$clase\""
  icono=$(sed -n 's/^Icon=//p' "$escritorio")
  [ "$icono" = "$id" ] || mal "la entrada nombra el icono \"$icono\""
else
  mal "falta share/applications/$id.desktop"
fi

meta=$u/share/metainfo/$id.metainfo.xml
if [ -f "$meta" ]; then
  appstreamcli validate --no-net "$meta" || mal "appstreamcli rechaza $id.metainfo.xml"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" ||
    mal "la metainfo no nombra la entrada $id.desktop"
else
  mal "falta share/metainfo/$id.metainfo.xml"
fi

[ -f "$u/share/icons/hicolor/scalable/apps/$id.svg" ] || mal "falta el icono escalable"
for t in 48 256; do
  png=$u/share/icons/hicolor/${t}x${t}/apps/$id.png
  if [ -f "$png" ]; then
    file -b "$png" | grep -q "PNG image data, $t x $t" || mal "el icono de $t px no mide $t x $t: $(file -b "$png")"
  else
    mal "falta el icono de $t px"
  fi
done

man=$u/share/man/man1/korva.1.gz
if [ -f "$man" ]; then
  avisos=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man" 2>&1 >/dev/null)
  [ -z "$avisos" ] || mal "la página de manual tiene avisos: $avisos"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$man" 2>/dev/null | grep -q -- '--crear-demo' ||
    mal "la página de manual no explica --crear-demo"
else
  mal "falta share/man/man1/korva.1.gz"
fi
[ -f "$u/share/doc/korva/copyright" ] || mal "falta share/doc/korva/copyright"
cmp -s "$fuente/packaging/KORVA.TXT" "$u/share/doc/korva/examples/KORVA.TXT" ||
  mal "falta el ejemplo comentado share/doc/korva/examples/KORVA.TXT"
[ -f "$u/share/doc/korva/changelog.gz" ] || mal "falta share/doc/korva/changelog.gz"

# Nothing outside those folders, and nothing of the build or the tests.
extra=$(cd "$raiz" && find . -type f | grep -v -E '^\./usr/(bin/korva|share/(korva|applications|metainfo|icons|man|doc)/)')
[ -z "$extra" ] || mal "archivos de más en la instalación: $extra"
exit $falla
