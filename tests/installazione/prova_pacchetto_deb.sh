#!/usr/bin/env bash
# The .deb packages as a user installs them: cpack -G DEB from the build, apt-get install of
# the program and the field library, then the commands from the PATH; the development package
# after them. Everything is removed at the end. Exit 77: skipped.
set -euo pipefail
build="$1"
pacchetti=(corvatto libqeltextbox1 libqeltextbox-dev)
if [ "$(id -u)" -ne 0 ]; then
  echo "saltato: installare un pacchetto richiede root (utente $(id -un))"
  exit 77
fi
if ! command -v apt-get >/dev/null; then
  echo "saltato: apt-get non disponibile"
  exit 77
fi
for p in "${pacchetti[@]}"; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep 'install ok installed' >/dev/null; then
    echo "saltato: il pacchetto $p è già installato su questa macchina e non va toccato"
    exit 77
  fi
done

cartella="$(mktemp -d)"
rimuovi() {
  # Only what is installed: apt refuses the whole purge when one name is unknown to it,
  # which left the program installed after a failure before the development package.
  local installati=()
  for p in "${pacchetti[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep 'install ok installed' >/dev/null && installati+=("$p")
  done
  if [ "${#installati[@]}" -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "${installati[@]}" >/dev/null 2>&1 || true
  fi
  rm -rf "$cartella"
}
trap rimuovi EXIT
errore() { echo "$*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$cartella" >"$cartella/cpack.log" 2>&1) || { cat "$cartella/cpack.log"; exit 1; }
deb() { ls "$cartella"/"$1"_*.deb; }
for p in "${pacchetti[@]}"; do
  echo "pacchetto: $(basename "$(deb "$p")")"
  # Each carries its machine-readable copyright file.
  dpkg-deb --fsys-tarfile "$(deb "$p")" | tar -xO "./usr/share/doc/$p/copyright" >"$cartella/copyright" \
    || errore "$p non contiene /usr/share/doc/$p/copyright"
  head -n 1 "$cartella/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || errore "il copyright di $p non è nel formato leggibile dalle macchine"
done
dipendenze="$(dpkg-deb -f "$(deb corvatto)" Depends)"
echo "corvatto dipende da: $dipendenze"
grep -q "libqeltextbox1 (= $(dpkg-deb -f "$(deb libqeltextbox1)" Version))" <<<"$dipendenze" \
  || errore "corvatto non dipende dalla sua libreria dei campi"

# The program is shipped stripped; its debug information is in the -dbgsym package, under
# the binary's build id.
dpkg-deb -x "$(deb corvatto)" "$cartella/corvatto"
dpkg-deb -x "$(ls "$cartella"/corvatto-dbgsym_*.ddeb)" "$cartella/dbgsym"
for b in corvatto corvatto-calc; do
  binario="$cartella/corvatto/usr/bin/$b"
  if readelf -S "$binario" | grep '\.debug_info' >/dev/null; then errore "$b è nel pacchetto con le informazioni di debug"; fi
  id="$(readelf -n "$binario" | sed -n 's/.*Build ID: *//p')"
  simboli="$cartella/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
  readelf -S "$simboli" 2>/dev/null | grep '\.debug_info' >/dev/null || errore "mancano le informazioni di debug di $b ($simboli)"
  echo "$b: $(stat -c %s "$binario") byte, debug a parte: $(stat -c %s "$simboli") byte"
done

# Every dependency is already on a machine that built the program: nothing is downloaded.
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$(deb corvatto)" "$(deb libqeltextbox1)" >/dev/null

test "$(command -v corvatto-calc)" = /usr/bin/corvatto-calc
test "$(command -v corvatto)" = /usr/bin/corvatto
# Whole output first: grep -q would close the pipe early and, under pipefail, fail the step.
corvatto-calc --help >"$cartella/aiuto.txt"
grep -q rivalutazione "$cartella/aiuto.txt" || errore "corvatto-calc --help non parla di rivalutazione"
# A PDF comes from the report part the package puts in libexec.
cp /usr/share/corvatto/Deltavia.db "$cartella/archivio.db" && chmod u+w "$cartella/archivio.db"
corvatto-calc --archivio "$cartella/archivio.db" rivalutazione --decorrenza 15/03/1985 --scadenza 15/06/2024 \
  --capitale 10.000 --pdf "$cartella/calcolo.pdf" >/dev/null || errore "corvatto-calc --pdf non riuscito"
pdftotext "$cartella/calcolo.pdf" "$cartella/calcolo.txt"
grep -q "Coefficiente di rivalutazione" "$cartella/calcolo.txt" || errore "il PDF di corvatto-calc non ha il calcolo"
for f in /usr/share/applications/it.corvatto.Corvatto.desktop \
         /usr/libexec/corvatto/corvatto-calc-report \
         /usr/share/icons/hicolor/scalable/apps/it.corvatto.Corvatto.svg \
         /usr/share/metainfo/it.corvatto.Corvatto.metainfo.xml \
         /usr/share/corvatto/Deltavia.db /usr/share/corvatto/help/indice.html; do
  test -f "$f" || errore "manca $f"
done
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
ldconfig -p | grep 'libQelTextBox.so.1 ' >/dev/null || errore "ldconfig non conosce libQelTextBox.so.1"
test -f "/usr/lib/$multiarch/libQelTextBox.so.1" || errore "manca /usr/lib/$multiarch/libQelTextBox.so.1"
# The library's development files belong to neither package.
if dpkg -L corvatto libqeltextbox1 | grep -E '/include/QelTextBox/|/cmake/QelTextBox/|/pkgconfig/|/plugins/designer/|\.so$' >/dev/null; then
  errore "i pacchetti del programma contengono i file di sviluppo della libreria"
fi

# The development package, over the library.
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$(deb libqeltextbox-dev)" >/dev/null
for f in /usr/include/QelTextBox/Qel_TextBox.h "/usr/lib/$multiarch/cmake/QelTextBox/QelTextBoxConfig.cmake" \
         "/usr/lib/$multiarch/pkgconfig/QelTextBox.pc" "/usr/lib/$multiarch/libQelTextBox.so"; do
  test -f "$f" || errore "manca $f nel pacchetto di sviluppo"
done
pkg-config --libs QelTextBox | grep -- '-lQelTextBox' >/dev/null || errore "pkg-config non trova QelTextBox"
echo "pacchetti installati, corvatto-calc avviato dal PATH, file di sviluppo al loro posto"
