#!/usr/bin/env bash
# Builds the programs (as start.sh does) and installs Norvessa into PREFIX
# (default /usr/local): `norvessa` and `norvessa-compute` on PATH, the report
# writer under libexec/norvessa, the menu entry "Norvessa 井眼轨迹" with its
# icons, and the examples under share/doc/norvessa. Run as root for
# /usr/local.
#
#   bash scripts/install.sh                    installs into /usr/local
#   PREFIX=$HOME/.local bash scripts/install.sh
#   xargs rm -f < build/install_manifest.txt   removes what was installed
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=${PREFIX:-/usr/local}
bash scripts/setup.sh programs
cmake --install build --prefix "$prefix"
# The desktop's menu and icon caches learn of the new entry at once.
if command -v update-desktop-database >/dev/null 2>&1; then
    update-desktop-database -q "$prefix/share/applications" || true
fi
if command -v gtk-update-icon-cache >/dev/null 2>&1 && [ -d "$prefix/share/icons/hicolor" ]; then
    gtk-update-icon-cache -q -t "$prefix/share/icons/hicolor" || true
fi
echo "Norvessa is installed in $prefix: start it with 'norvessa' or from the menu (Norvessa 井眼轨迹)."
