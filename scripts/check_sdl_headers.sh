#!/usr/bin/env bash
# SDL stays behind the engine's back ends: no header under src/ other than those of engine/sdl and
# engine/headless may include SDL or name an SDL type (SDL_, TTF_, Mix_, IMG_ names in code, not in
# comments). Lists every offending line and fails when there is one.
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}
found=0
while IFS= read -r -d '' header; do
  case "$header" in
    "$src"/engine/sdl/* | "$src"/engine/headless/*) continue ;;
  esac
  # Drop // comments, then look for an SDL include or an SDL name.
  if sed 's://.*$::' "$header" | grep -nE '#include[[:space:]]*[<"](SDL|SDL2/)|\b(SDL|TTF|Mix|IMG)_[A-Z][A-Za-z0-9_]*' \
       | sed "s|^|$header:|"; then
    found=1
  fi
done < <(find "$src" -name '*.h' -print0)
if [ "$found" -ne 0 ]; then
  echo "SDL belongs to engine/sdl and engine/headless; keep it out of the headers above" >&2
  exit 1
fi
echo "no header outside the back ends brings in SDL"
