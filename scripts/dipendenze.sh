#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those missing (fast when all are there).
set -euo pipefail
pacchetti=(cmake ninja-build g++ ccache qt6-base-dev libqt6sql6-sqlite qt6-tools-dev qt6-webengine-dev
  libpugixml-dev libgmp-dev pkg-config libkainjow-mustache-dev libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
  xvfb xauth sqlite3 python3 fonts-dejavu-core qt6-translations-l10n dpkg-dev appstream libxml2-utils
  libxlsxwriter-dev unzip postgresql libqt6sql6-psql qt6-charts-dev)
mancanti=()
for p in "${pacchetti[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || mancanti+=("$p")
done
if [ ${#mancanti[@]} -gt 0 ]; then
  echo "Installo: ${mancanti[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${mancanti[@]}"
fi
