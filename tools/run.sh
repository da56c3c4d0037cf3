#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game on
# the bundled content. Arguments are passed to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target vs-zindle
cd build/release
exec ./vs-zindle "$@"
