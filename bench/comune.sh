# What the benches that run the programs under Xvfb share; sourced, with
# `nome` set to the bench's name and the working folder at the repository.
bin=build/bin

# The programs the bench runs must be built, and Xvfb installed.
controllo_programmi() {
  for p in "$@"; do
    [ -x "$bin/$p" ] || { echo "$nome: $bin/$p missing: build first" >&2; exit 1; }
  done
  command -v Xvfb >/dev/null || { echo "$nome: Xvfb missing (apt-get install xvfb)" >&2; exit 1; }
}

# A temporary folder, and the processes started in it, gone at the end.
cartella=$(mktemp -d)
pids=()
fine() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$cartella"
}
trap fine EXIT

# A display of its own: Xvfb picks a free number and writes it to fd 5.
avvio_xvfb() {
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$cartella/display" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$cartella/display" ] && break; sleep 0.1; done
  [ -s "$cartella/display" ] || { echo "$nome: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$cartella/display")"
  export QT_QPA_PLATFORM=xcb
}

# Vork and its data files in the program folder `$1`, without the settings
# files: it starts there as on a new installation.
copio_vork() {
  cp "$bin/Vork" "$1/"
  for f in "$bin"/*.INI; do
    case "$(basename "$f")" in CONFIG.INI|VORK.INI) ;; *) cp "$f" "$1/" ;; esac
  done
}
