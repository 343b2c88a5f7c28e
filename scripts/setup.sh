#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine is missing, then configures and
# builds one flavour of the tree: release, werror or sanitize.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpng-dev libjpeg62-turbo-dev
  libfreetype-dev fontconfig libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core fonts-noto-color-emoji fonts-ebgaramond
  xdg-utils locales
  libwebkit2gtk-4.1-dev bubblewrap xdg-dbus-proxy xvfb xauth
  clang libfuzzer-14-dev
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

# The number and case tests run under a comma-decimal Turkish locale as well.
if ! locale -a 2>/dev/null | grep -qix 'tr_TR.utf-\?8'; then
  echo "Generating the tr_TR.UTF-8 locale"
  $sudo localedef -i tr_TR -c -f UTF-8 -A /usr/share/locale/locale.alias tr_TR.UTF-8 ||
    echo "setup: tr_TR.UTF-8 could not be generated; the locale tests will be skipped" >&2
fi

flavour="${1:-release}"
case "$flavour" in
  release)  flags=(-DCMAKE_BUILD_TYPE=Release -DWM_BENCH=ON) ;;
  werror)   flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DWM_WERROR=ON -DWM_BENCH=ON) ;;
  sanitize) flags=(-DCMAKE_BUILD_TYPE=Debug -DWM_WERROR=ON -DWM_SANITIZE=ON -DWM_BENCH=OFF) ;;
  *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac

cmake -S . -B "build/$flavour" -G Ninja "${flags[@]}" >/dev/null
cmake --build "build/$flavour" -j "${WM_JOBS:-$(nproc)}"
