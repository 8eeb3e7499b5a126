#!/usr/bin/env bash
# Installs the desktop entry and icon with HOME in a temporary folder, for program folders whose
# names need quoting in Exec, and checks what the menu will find.
set -uo pipefail
root="${1:?usage: check_desktop_entry.sh <source folder>}"
root="$(cd "$root" && pwd)"
command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate missing (scripts/deps.sh installs desktop-file-utils)"; exit 1; }
status=0
fail() { echo "FAIL ($1): $2"; status=1; }

# The program folder's name, and how Exec (quoted, escaped inside the quotes, then as a string)
# and Path (escaped as a string) must write it; with "relative" the folder is given by its name
# from the folder the script is started in.
check() {
  local name="$1" expectedExec="$2" expectedPath="$3" given="${4:-absolute}"
  local label="$name${4:+, $4}"
  local tmp; tmp="$(mktemp -d)"
  local home="$tmp/home" program="$tmp/$name"
  mkdir -p "$home" "$program"
  [ "$given" = relative ] && program="$name"
  install_entry() { (cd "$tmp" && env -u XDG_DATA_HOME HOME="$home" "$root/scripts/install-desktop-entry.sh" "$program"); }
  if ! install_entry; then
    fail "$label" "the install step failed"; rm -rf "$tmp"; return
  fi
  local entry="$home/.local/share/applications/vorlen.desktop"
  local icon="$home/.local/share/icons/hicolor/scalable/apps/vorlen.svg"
  [ -f "$entry" ] || { fail "$label" "no $entry"; rm -rf "$tmp"; return; }
  cmp -s "$icon" "$root/dist/vorlen.svg" || fail "$label" "icon not installed as dist/vorlen.svg"
  local out; out="$(desktop-file-validate "$entry" 2>&1)" || fail "$label" "desktop-file-validate: $out"
  [ -z "$out" ] || fail "$label" "desktop-file-validate says: $out"
  local exec path
  exec="$(grep -c '^Exec=' "$entry")"; [ "$exec" = 1 ] || fail "$label" "$exec Exec lines"
  exec="$(sed -n 's/^Exec=//p' "$entry")"
  path="$(sed -n 's/^Path=//p' "$entry")"
  [ "$exec" = "\"$tmp/$expectedExec/vorlen\"" ] || fail "$label" "Exec=$exec"
  [ "$path" = "$tmp/$expectedPath" ] || fail "$label" "Path=$path, expected $tmp/$expectedPath"
  grep -qx 'Icon=vorlen' "$entry" || fail "$label" "Icon is not vorlen"
  grep -qx 'Name=Vorlen Çek Programı' "$entry" || fail "$label" "Name is not the Turkish one"
  grep -q '^Comment=.*çek' "$entry" || fail "$label" "no Turkish Comment"
  grep -q '@' "$entry" && fail "$label" "a placeholder is left: $(grep '@' "$entry")"
  ls -A "$home/.local/share/applications" | grep -qv '^vorlen.desktop$' && fail "$label" "other files left beside the entry"
  # Installing again replaces the entry, never adds a second.
  install_entry || fail "$label" "second install failed"
  [ "$(ls -A "$home/.local/share/applications")" = "vorlen.desktop" ] || fail "$label" "second install left $(ls -A "$home/.local/share/applications")"
  rm -rf "$tmp"
  [ $status = 0 ] && echo "ok: $label"
}

check 'Vorlen' 'Vorlen' 'Vorlen'
check 'Çek Defteri' 'Çek Defteri' 'Çek Defteri'
check 'a$b`c"d' 'a\\$b\\`c\\"d' 'a$b`c"d'
check '100%' '100%%' '100%'
check 'ters\eğik' 'ters\\\\eğik' 'ters\\eğik'
check 'Vorlen' 'Vorlen' 'Vorlen' relative
exit $status
