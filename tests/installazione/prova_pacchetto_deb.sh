#!/usr/bin/env bash
# The .deb as a user installs it: cpack -G DEB from the build, apt-get install ./corvatto_*.deb,
# then the commands from the PATH; the package is removed at the end. Exit 77: skipped.
set -euo pipefail
build="$1"
if [ "$(id -u)" -ne 0 ]; then
  echo "saltato: installare un pacchetto richiede root (utente $(id -un))"
  exit 77
fi
if ! command -v apt-get >/dev/null; then
  echo "saltato: apt-get non disponibile"
  exit 77
fi
if dpkg-query -W -f='${Status}' corvatto 2>/dev/null | grep -q 'install ok installed'; then
  echo "saltato: un pacchetto corvatto è già installato su questa macchina e non va toccato"
  exit 77
fi

cartella="$(mktemp -d)"
rimuovi() {
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq corvatto >/dev/null 2>&1 || true
  rm -rf "$cartella"
}
trap rimuovi EXIT

(cd "$build" && cpack -G DEB -B "$cartella" >"$cartella/cpack.log" 2>&1) || { cat "$cartella/cpack.log"; exit 1; }
pacchetto="$(ls "$cartella"/corvatto_*.deb)"
echo "pacchetto: $(basename "$pacchetto")"
dpkg-deb -f "$pacchetto" Depends

# Every dependency is already on a machine that built the program: nothing is downloaded.
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$pacchetto" >/dev/null

test "$(command -v corvatto-calc)" = /usr/bin/corvatto-calc
test "$(command -v corvatto)" = /usr/bin/corvatto
corvatto-calc --help | grep -q rivalutazione
for f in /usr/share/applications/it.corvatto.Corvatto.desktop \
         /usr/share/icons/hicolor/scalable/apps/it.corvatto.Corvatto.svg \
         /usr/share/metainfo/it.corvatto.Corvatto.metainfo.xml \
         /usr/share/corvatto/Deltavia.db /usr/share/corvatto/help/indice.html; do
  test -f "$f" || { echo "manca $f"; exit 1; }
done
ldconfig -p | grep -q 'libQelTextBox.so.1 '
test -f /usr/lib/x86_64-linux-gnu/libQelTextBox.so.1 || test -f "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)/libQelTextBox.so.1"
# The library's development files belong to no package of the program.
if dpkg -L corvatto | grep -Eq '/include/QelTextBox/|/cmake/QelTextBox/|/pkgconfig/|/plugins/designer/'; then
  echo "il pacchetto contiene i file di sviluppo della libreria"
  exit 1
fi
echo "pacchetto installato e corvatto-calc avviato dal PATH"
