#!/usr/bin/env bash
# Sets everything up (packages, configure, build) and starts Norvessa.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec build/src/app/norvessa "$@"
