#!/usr/bin/env bash
# Installs what is missing, builds ZYK and starts the window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --target zyk zyk-calc
exec "$root/build/ui/zyk"
