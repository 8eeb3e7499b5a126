#!/usr/bin/env bash
# Installs, with apt-get, whatever of the build and run dependencies is missing.
set -euo pipefail
pkgs=(qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql qt6-qpa-plugins cmake ninja-build g++ pkg-config
      libsqlite3-dev libxlsxwriter-dev libzip-dev libshp-dev fonts-liberation fonts-dejavu-core
      xdg-utils sqlite3 poppler-utils strace
      qt6-translations-l10n   # Qt's own dialogs in Turkish (qtbase_tr.qm)
      desktop-file-utils      # desktop-file-validate, for the menu entry run.sh installs
      clang libclang-rt-14-dev)   # the fuzz targets (scripts/fuzz.sh)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
