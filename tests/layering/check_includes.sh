#!/usr/bin/env bash
# Each folder of src/ may include only from the folders listed for it: the layers below it and
# itself. The library split already stops core/ from seeing ui/ and app/; this check keeps the
# order inside each layer as well.
set -euo pipefail
src="${1:?usage: check_includes.sh <src folder>}"
core="config domain data warnings reports export"
declare -A allowed=(
  [core/config]="config"
  [core/domain]="config domain"
  [core/data]="config domain data"
  [core/warnings]="config domain data warnings"
  [core/reports]="config domain data reports"
  [core/export]="config domain data export"
  [ui/common]="$core ui/common"
  [ui/definitions]="$core ui/common ui/definitions"
  [ui/entry]="$core ui/common ui/definitions ui/entry"
  [ui/settings]="$core ui/common ui/settings"
  [ui/export]="$core ui/common ui/export"
  [ui/reports]="$core ui/common ui/export ui/reports"
  [ui/main]="$core ui/common ui/definitions ui/entry ui/settings ui/export ui/reports ui/main"
  [app]="$core ui/common ui/definitions ui/entry ui/settings ui/export ui/reports ui/main app"
)
status=0
cd "$src"
while IFS= read -r file; do
  folder="$(dirname "$file")"
  if [[ -z "${allowed[$folder]+set}" ]]; then
    echo "$file: folder $folder has no place in the layers (add it to $0)"
    status=1
    continue
  fi
  while IFS= read -r included; do
    target="${included%/*}"
    [[ "$included" == */* ]] || { echo "$file: include \"$included\" by its path under its root"; status=1; continue; }
    ok=0
    for a in ${allowed[$folder]}; do
      [[ "$target" == "$a" ]] && ok=1
    done
    if ((ok == 0)); then
      echo "$file: $folder may not include \"$included\""
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)
exit $status
