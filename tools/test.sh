#!/usr/bin/env bash
# Installs what is missing, builds the debug preset and runs every test.
# A display is provided by Xvfb where there is none, so window tests run too.
# JOBS sets how many compiles and tests run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
preset="${1:-debug}"
jobs="${JOBS:-$(nproc)}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$jobs"
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1920x1080x24" ctest --preset "$preset" -j"$jobs"
else
  ctest --preset "$preset" -j"$jobs"
fi
