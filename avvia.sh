#!/usr/bin/env bash
# Installs what building and running need (nothing only the tests use), builds, and starts
# Corvatto on the archive beside the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/dipendenze.sh
scripts/compila.sh
exec build/bin/corvatto "$@"
