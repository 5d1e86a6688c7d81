# shellcheck shell=bash
# Sourced by the scripts that need Debian packages (setup.sh, windows.sh,
# windows-qt.sh); it defines
#
#   as_root COMMAND...                 runs COMMAND as root (through sudo
#                                      when not root already)
#   install_missing [--update] PACKAGE...
#                                      installs with apt-get those of the
#                                      packages that are not installed yet,
#                                      after apt-get update; --update runs
#                                      the update even when none is missing
#                                      (after a change to the package sources)
#
# apt-get's output goes to the standard error, so that a script whose standard
# output is its answer (windows-qt.sh prints Qt's path) keeps it clean.

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local update=0 package
    local missing=()
    if [ "${1:-}" = --update ]; then
        update=1
        shift
    fi
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    if [ "${#missing[@]}" -gt 0 ] || [ "$update" -eq 1 ]; then
        as_root apt-get update >&2
    fi
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "installing ${missing[*]}" >&2
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
    fi
}
