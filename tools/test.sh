#!/usr/bin/env bash
# Installs what is missing, builds the debug preset and runs every test.
# A display is provided by Xvfb where there is none, so window tests run too.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
preset="${1:-debug}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1920x1080x24" ctest --preset "$preset" -j"$(nproc)"
else
  ctest --preset "$preset" -j"$(nproc)"
fi
