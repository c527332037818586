#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds ZYK and runs every test.
#   scripts/test.sh             the normal build, in build/
#   scripts/test.sh --sanitize  the same suites under AddressSanitizer and UBSan, in build-sanitize/
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

folder="$root/build"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  folder="$root/build-sanitize"
  # Benchmarks measure the normal build only.
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYK_SANITIZE=ON -DZYK_BUILD_BENCH=OFF)
  # intercept_tls_get_addr=0: the sanitizer's tracking of dynamically allocated thread-local
  # blocks records a bogus block in the window tests (glibc 2.36, GCC 12), and the leak check
  # at the process's end crashes reading it. No library ZYK loads at run time has thread-local
  # storage, so the leak check loses nothing by not tracking those blocks.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

cmake -S "$root" -B "$folder" -G Ninja "${options[@]}"
cmake --build "$folder"
ctest --test-dir "$folder" --output-on-failure -j2
