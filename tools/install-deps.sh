#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the program needs.
# Idempotent: when everything is present it does nothing; apt-get update runs only when
# a package is missing.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config
  # libraries of the program
  libboost-all-dev
  libwxgtk3.2-dev
  # GTK's own headers, for the widget library's native styling
  libgtk-3-dev
  libglew-dev libglu1-mesa-dev
  libcgal-dev libgmp-dev libmpfr-dev
  libtet1.5-dev tetgen
  libtinyxml2-dev
  python3-dev
  libeigen3-dev
  libopenblas-dev liblapack-dev
  libpng-dev zlib1g-dev libjpeg-dev
  libssl-dev libcurl4-openssl-dev
  # the bitmap fonts of the drawing area, rendered by the build from DejaVu Sans
  libfreetype-dev fonts-dejavu-core fonts-dejavu-extra
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the finite-element solver benchmark only (CHOLMOD as the direct-solver yardstick)
  libsuitesparse-dev
  xvfb xauth libgl1-mesa-dri mesa-utils
  python3-pyftpdlib gettext
  libdxflib-dev
  # the DXF import tests: real drawings (librecad-data) and the generator of the
  # fixtures the drawings lack (python3-ezdxf)
  librecad-data python3-ezdxf
  # the STL export tests read their files back with admesh
  admesh
  # locale sources: tests build an Italian numeric locale with localedef
  locales
  # a window manager on the road tests' display, where windows are placed,
  # raised and given the keyboard as on a desktop
  openbox
  # the spell check of the program's English texts (tools/check_program_texts.py)
  hunspell hunspell-en-us hunspell-en-gb
)

# --fuzz: the clang toolchain of the fuzz build (VELTRIN_FUZZ).
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi

echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
