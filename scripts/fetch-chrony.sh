#!/usr/bin/env bash
# Unpacks chrony's NTP server from its Debian package into DEST (default: build/chrony) without
# installing it (the package would replace the machine's time service). Tests start the unpacked
# chronyd on loopback. Prints the path of chronyd; exits 1, saying why, when the package cannot be had.
set -euo pipefail
dest=${1:-"$(dirname "$0")/../build/chrony"}
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
chronyd="$dest/root/usr/sbin/chronyd"
exec 9>"$dest/.lock"
flock 9
if [ ! -x "$chronyd" ]; then
  work=$(mktemp -d "$dest/fetch.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  deb=$(ls /var/cache/apt/archives/chrony_*.deb 2>/dev/null | head -n 1 || true)
  if [ -z "$deb" ]; then
    if ! (cd "$work" && apt-get download chrony >"$work/apt.log" 2>&1); then
      echo "chrony: 'apt-get download chrony' failed:" >&2
      sed 's/^/  /' "$work/apt.log" >&2
      exit 1
    fi
    deb=$(ls "$work"/chrony_*.deb | head -n 1)
  fi
  dpkg-deb -x "$deb" "$work/root"
  rm -rf "$dest/root"
  mv "$work/root" "$dest/root"
fi
if ! "$chronyd" --version >/dev/null 2>&1; then
  echo "chrony: $chronyd does not run here" >&2
  exit 1
fi
echo "$chronyd"
