#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those missing (fast when all are there).
#
#   scripts/dipendenze.sh          building and running the program (./avvia.sh)
#   scripts/dipendenze.sh --prove  that, and what the tests and the .deb need (./prova.sh)
#
# The README lists the packages and why each is there: keep the two in step.
set -euo pipefail

# Building: the compiler, CMake and the libraries' development files. The tests are part
# of the default build, so Google Test is here too (headers and static libraries only).
programma=(cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-tools-dev qt6-webengine-dev qt6-charts-dev
  libpugixml-dev libgmp-dev libkainjow-mustache-dev libxlsxwriter-dev zlib1g-dev
  libgtest-dev libgmock-dev
  # Running: what no link line shows, loaded by Qt at run time or read by the reports.
  libqt6sql6-sqlite libqt6sql6-psql qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core)

# The tests, the package and a developer's checks, on top: a throwaway PostgreSQL server,
# the readers of what the program writes (PDF, XLSX), the .deb tools, a virtual X display
# and the SQLite shell.
prove=(libbenchmark-dev postgresql xvfb xauth poppler-utils unzip sqlite3 python3
  appstream libxml2-utils dpkg-dev file)

case "${1:-}" in
  "") pacchetti=("${programma[@]}") ;;
  --prove) pacchetti=("${programma[@]}" "${prove[@]}") ;;
  *) echo "Uso: $0 [--prove]" >&2; exit 2 ;;
esac

mancanti=()
for p in "${pacchetti[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep 'install ok installed' >/dev/null || mancanti+=("$p")
done
if [ ${#mancanti[@]} -gt 0 ]; then
  echo "Installo: ${mancanti[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${mancanti[@]}"
fi
