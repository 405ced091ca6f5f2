#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that
# are missing (as root directly, otherwise through sudo when there is one).
set -euo pipefail

packages=(cmake ninja-build g++ make libgtest-dev libncurses-dev tmux
          pkgconf libcairo2-dev fonts-dejavu-core poppler-utils
          libdxflib-dev python3-ezdxf librsvg2-bin man-db
          libsimdjson-dev libcli11-dev nlohmann-json3-dev
          libcpp-httplib-dev chromium chromium-driver python3-selenium
          clang-14 libclang-rt-14-dev llvm-14 clang-format-14)
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

command -v dpkg-query >/dev/null || exit 0  # not Debian: the tools must be there already
need=()
for pkg in "${packages[@]}"; do
  have "$pkg" || need+=("$pkg")
done
[ ${#need[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${need[*]}" >&2
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    as_root=(sudo)
  else
    echo "Missing packages: ${need[*]} (install them as root: apt-get install ${need[*]})" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update </dev/null
"${as_root[@]}" apt-get install -y --no-install-recommends "${need[@]}" </dev/null
