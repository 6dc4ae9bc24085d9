#!/usr/bin/env bash
# The page tests in each browser given, the browsers side by side (each in
# its own test process, with its own server and files); each one's report
# is printed whole when all are done, and the run fails when any failed.
#   pages.sh BUILD_DIR BROWSER...
set -uo pipefail
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

declare -A pid
for browser in "$@"; do
  CX7_BUILD=$build CX7_BROWSERS=$browser node --test "$here/page.test.mjs" > "$logs/$browser.log" 2>&1 &
  pid[$browser]=$!
done
failed=()
for browser in "$@"; do
  wait "${pid[$browser]}" || failed+=("$browser")
done
for browser in "$@"; do
  echo "== page tests in $browser"
  cat "$logs/$browser.log"
done
if ((${#failed[@]} > 0)); then
  echo "page tests failed in: ${failed[*]}"
  exit 1
fi
