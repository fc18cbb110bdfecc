#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
#
#   install-deps.sh          everything: builds, tests, the Windows cross-build, fuzzing
#   install-deps.sh --demo   only what run-demo.sh builds and runs (the demo preset)
set -euo pipefail

demo_packages=(build-essential cmake ninja-build pkg-config
               libsdl2-dev libgl1-mesa-dev libglu1-mesa-dev libpng-dev)

packages=(build-essential cmake ninja-build pkg-config
          libgtest-dev libgmock-dev libbenchmark-dev
          clang clang-format
          libfreetype-dev fonts-dejavu-core
          libsdl2-dev libgl1-mesa-dev libglu1-mesa-dev libx11-dev xvfb xauth xdotool x11-utils
          zip unzip strace
          sysstat time
          gettext libgettextpo-dev translate-toolkit
          g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64
          libpng-dev locales)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

# Installs those of the given packages that are not installed yet.
install_missing() {
  local missing=()
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  # sudo drops the environment, so the variable goes through env on its far side.
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

case "${1:-}" in
--demo)
  install_missing "${demo_packages[@]}"
  exit 0
  ;;
"") ;;
*)
  echo "usage: $0 [--demo]" >&2
  exit 2
  ;;
esac

# The 32-bit Windows programs run under Debian's 32-bit Wine, a package of the i386
# architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "Adding the i386 architecture for wine32"
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi

install_missing "${packages[@]}" wine32:i386

# The Wine tests run once in a Russian locale: Wine takes its code pages (1251, 866) from it.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
  echo "Making the locale ru_RU.UTF-8"
  "${sudo_cmd[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi

# The sanitizer and fuzzer runtime of the fuzz build belongs to the installed clang, whose
# major version is part of the package name.
clang_major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
install_missing "libclang-rt-${clang_major}-dev"
