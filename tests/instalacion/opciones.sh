#!/usr/bin/env bash
# The program's options answer without a display: --help and --version print
# and end; an unknown option or argument is refused with the usage text;
# --crear-demo loads the demo company and makes the maintenance demo.
set -uo pipefail
programa=$1
version=$2
falla=0
corre() {  # corre <expected status> <args...>: status, stdout and stderr of one run
  local esperado=$1; shift
  salida=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$programa" "$@" 2>"$tmp/err")
  estado=$?
  error=$(cat "$tmp/err")
  if [ "$estado" -ne "$esperado" ]; then
    echo "FALLA: korva $* terminó con $estado, se esperaba $esperado"; falla=1
  fi
}
contiene() {  # contiene <what> <text> <needle>
  if ! grep -qF -- "$3" <<<"$2"; then echo "FALLA: $1 no dice \"$3\":"; echo "$2"; falla=1; fi
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for o in --version -v; do
  corre 0 "$o"
  [ "$salida" = "KORVA $version" ] || { echo "FALLA: korva $o dice \"$salida\""; falla=1; }
done
for o in --help -h; do
  corre 0 "$o"
  for t in "Uso: korva" --crear-demo --help --version "~/.config/korva/" "/etc/korva/"; do
    contiene "korva $o" "$salida" "$t"
  done
  [ -z "$error" ] || { echo "FALLA: korva $o escribe en stderr: $error"; falla=1; }
done
# The first option that asks for help wins over what follows it.
corre 0 --help --nada
contiene "korva --help --nada" "$salida" "Uso: korva"

for args in "--nada" "-x" "--crear-demo --nada" "archivo.txt"; do
  # shellcheck disable=SC2086
  corre 2 $args
  [ -z "$salida" ] || { echo "FALLA: korva $args escribe en stdout: $salida"; falla=1; }
  contiene "korva $args" "$error" "desconocid"
  contiene "korva $args" "$error" "Uso: korva"
  contiene "korva $args" "$error" "${args##* }"
done
# --crear-demo says what it made; on a database that already holds data it says
# so in one sentence and loads nothing (no SQL, no engine error).
mkdir -p "$tmp/prog"
cp "$programa" "$tmp/prog/korva"
printf '[SERVER],SQLITE\n[DATABASE],demo.db\n' >"$tmp/prog/KORVA.TXT"
programa_original=$programa
programa=$tmp/prog/korva
HOME=$tmp corre 0 --crear-demo
contiene "korva --crear-demo" "$salida" "empresa de demostración cargada"
contiene "korva --crear-demo" "$salida" "$tmp/prog/demo.db"
[ -f "$tmp/prog/demo.db" ] || { echo "FALLA: --crear-demo no creó demo.db"; falla=1; }
HOME=$tmp corre 1 --crear-demo
contiene "korva --crear-demo (otra vez)" "$error" "ya tiene datos"
[ "$(printf '%s\n' "$error" | wc -l)" -eq 1 ] || { echo "FALLA: más de una línea: $error"; falla=1; }
for mal in UNIQUE INSERT constraint; do
  if grep -qi -- "$mal" <<<"$error"; then echo "FALLA: --crear-demo muestra \"$mal\": $error"; falla=1; fi
done
# With [DATABASEM] (relative to the program's folder) naming no file, the
# maintenance system's demo database is made there, private; a file that is
# there is never touched. A demo company loaded before gets it all the same.
mkdir -p "$tmp/prog2"
cp "$tmp/prog/korva" "$tmp/prog2/korva"
printf '[SERVER],SQLITE\n[DATABASE],demo.db\n[DATABASEM],mant/mantenimiento.db\n' >"$tmp/prog2/KORVA.TXT"
programa=$tmp/prog2/korva
mant=$tmp/prog2/mant/mantenimiento.db
HOME=$tmp corre 0 --crear-demo
contiene "korva --crear-demo" "$salida" "empresa de demostración cargada"
contiene "korva --crear-demo" "$salida" "base de datos de mantenimiento de demostración creada en $mant"
if [ ! -f "$mant" ]; then
  echo "FALLA: --crear-demo no creó $mant"; falla=1
elif [ "$(stat -c %a "$mant")" != 600 ]; then
  echo "FALLA: $mant no es privado: $(stat -c %a "$mant")"; falla=1
fi
antes=$(sha256sum "$mant")
HOME=$tmp corre 1 --crear-demo
contiene "korva --crear-demo (otra vez)" "$error" "ya tiene datos"
contiene "korva --crear-demo (otra vez)" "$salida" "$mant de [DATABASEM] ya existe; no se modificó"
[ "$(sha256sum "$mant")" = "$antes" ] || { echo "FALLA: --crear-demo modificó $mant"; falla=1; }
rm -f "$mant"
HOME=$tmp corre 1 --crear-demo
contiene "korva --crear-demo (sin mantenimiento)" "$error" "ya tiene datos"
contiene "korva --crear-demo (sin mantenimiento)" "$salida" "base de datos de mantenimiento de demostración creada"
[ -f "$mant" ] || { echo "FALLA: --crear-demo no creó $mant junto a una empresa ya cargada"; falla=1; }
programa=$programa_original
exit $falla
