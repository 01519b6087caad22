#!/usr/bin/env bash
# Installs what is missing, builds Pelmora (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
exec build/pelmora "$@"
