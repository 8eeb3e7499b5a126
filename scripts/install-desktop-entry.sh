#!/usr/bin/env bash
# Puts Vorlen into the user's applications menu: the desktop entry and its icon, the entry
# starting the installed program in its own folder (it keeps its database and settings there).
# Usage: scripts/install-desktop-entry.sh <program folder>   (the folder that holds `vorlen`)
set -euo pipefail
home="${1:?usage: install-desktop-entry.sh <program folder>}"
# A relative folder is the caller's, so it is resolved before moving to the sources.
home="$(cd "$home" && pwd)"
cd "$(dirname "$0")/.."
case "$home" in
  *$'\n'*|*$'\r'*) echo "install-desktop-entry.sh: a folder name with a line break cannot go into a desktop entry" >&2; exit 1 ;;
esac
data="${XDG_DATA_HOME:-$HOME/.local/share}"
apps="$data/applications"
icons="$data/icons/hicolor/scalable/apps"
mkdir -p "$apps" "$icons"

# Exec takes the program as one quoted argument (inside the quotes ", `, $ and \ are escaped),
# and the value as a whole, like every string of the entry, escapes \ once more; % is doubled.
arg="$home/vorlen"
arg="${arg//\\/\\\\}"; arg="${arg//\"/\\\"}"; arg="${arg//\`/\\\`}"; arg="${arg//\$/\\\$}"
exec_value="\"$arg\""
exec_value="${exec_value//\\/\\\\}"
exec_value="${exec_value//%/%%}"
path_value="${home//\\/\\\\}"

entry="$(mktemp "$apps/.vorlen.desktop.XXXXXX")"
trap 'rm -f "$entry"' EXIT
while IFS= read -r line || [ -n "$line" ]; do
  line="${line//@EXEC@/"$exec_value"}"
  line="${line//@PATH@/"$path_value"}"
  printf '%s\n' "$line"
done < dist/vorlen.desktop > "$entry"
chmod 644 "$entry"
mv -f "$entry" "$apps/vorlen.desktop"
install -m 644 dist/vorlen.svg "$icons/vorlen.svg"
