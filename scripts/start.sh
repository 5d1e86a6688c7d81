#!/usr/bin/env bash
# Installs the packages that are missing, builds the programs (not the tests
# or benchmarks) and starts Norvessa. Run it again to restart: only what
# changed is built.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh programs
exec build/src/app/norvessa "$@"
