#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh release
exec ./build/src/app/lotusgem "$@"
