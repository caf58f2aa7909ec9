#!/usr/bin/env bash
# A throwaway PostgreSQL 15 server for the tests: "avvia STATO" creates a cluster in a new
# temporary folder and starts it on a free local port; "ferma STATO" stops it and removes
# everything. STATO is a folder of the build tree where the tests read how to connect.
# The server refuses to run as root: as root it runs as the user "nobody".
set -euo pipefail
azione=$1
stato=$2
bin=/usr/lib/postgresql/15/bin

come_server() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

ferma() {
  [ -f "$stato/cartella" ] || return 0
  local cartella
  cartella=$(cat "$stato/cartella")
  if [ -d "$cartella/dati" ]; then
    come_server "$bin/pg_ctl" -D "$cartella/dati" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf -- "$cartella"
  rm -rf -- "$stato"
}

porta_libera() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

avvia() {
  ferma
  mkdir -p "$stato"
  local cartella
  # In /tmp: the server's user must reach it, whatever TMPDIR says.
  cartella=$(mktemp -d /tmp/corvatto-pg.XXXXXX)
  echo "$cartella" > "$stato/cartella"
  chmod 755 "$cartella"
  local password
  password=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  printf '%s\n' "$password" > "$cartella/password"
  if [ "$(id -u)" -eq 0 ]; then chown -R nobody "$cartella"; fi
  come_server "$bin/initdb" -D "$cartella/dati" -U corvatto --pwfile="$cartella/password" -A scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 --no-sync >"$cartella/initdb.log" 2>&1
  rm -f "$cartella/password"
  # A port found free can be taken before the server binds it: try again with another.
  local porta avviato=0
  for _ in 1 2 3 4 5; do
    porta=$(porta_libera)
    if come_server "$bin/pg_ctl" -D "$cartella/dati" -l "$cartella/server.log" -w -t 60 \
         -o "-p $porta -k $cartella -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" start >/dev/null; then
      avviato=1
      break
    fi
  done
  if [ $avviato -ne 1 ]; then
    cat "$cartella/server.log" >&2 || true
    ferma
    exit 1
  fi
  printf '%s\n' "$porta" > "$stato/porta"
  (umask 077; printf '%s\n' "$password" > "$stato/password")
}

case $azione in
  avvia) avvia ;;
  ferma) ferma ;;
  *) echo "uso: $0 avvia|ferma CARTELLA_STATO" >&2; exit 2 ;;
esac
