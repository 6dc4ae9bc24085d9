#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build make g++ clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # exact decimal arithmetic of the check record (Boost.Multiprecision, header-only)
  libboost-dev
  # commissioning projects: the project file, workbooks read and written
  libsqlite3-dev libzip-dev libexpat1-dev libxlsxwriter-dev
  # tests, fuzzing, benchmarks
  libgtest-dev libbenchmark-dev poppler-utils hyperfine time jq xvfb xauth x11-utils locales
  # fonts metric-compatible with Arial, for screen and print
  fonts-liberation2
  # Qt's own dialogs in German (qtbase_de.qm)
  qt6-translations-l10n
  # packaging
  dpkg-dev file desktop-file-utils
  # the web page: the core as WebAssembly, its tests in a real browser
  emscripten chromium
  # the page's tests in a second engine; WebP pictures for the page
  firefox-esr webp
  # an older project file made from its SQL text for the page's tests
  sqlite3
  # the 64-bit ARM build and its tests (GoogleTest built from googletest's sources)
  g++-aarch64-linux-gnu qemu-user-static googletest
)
# Node and npm for the web page's tests. Debian has them as nodejs and npm;
# a machine whose Node comes from elsewhere with its own npm needs neither.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
