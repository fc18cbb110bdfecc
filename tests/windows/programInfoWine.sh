#!/usr/bin/env bash
# Each program carries the version information Explorer shows (product, description, the
# project's version, its own file name) and a manifest that runs it as the invoking user; the
# console tools' manifests take long paths, the intro's has Windows scale its window on a
# high-DPI screen, and the intro's icon comes in Explorer's four sizes.
#   programInfoWine.sh PROGRAMINFODUMP.exe VERSION PROGRAM.exe...
# WINEPREFIX names a prepared Wine prefix. No display is needed.
set -euo pipefail
dump=$(realpath "$1")
version=$2
shift 2
export WINEDEBUG=-all
fail() { echo "FAILED ($name): $*" >&2; exit 1; }
for program in "$@"; do
  name=$(basename "$program" .exe)
  info=$(timeout -s KILL 60 wine "$dump" "$(realpath "$program")" | tr -d '\r') || fail "no version information or manifest"
  field() { sed -n "s/^$1: //p" <<<"$info"; }
  [ "$(field FileVersion)" = "$version" ] || fail "file version '$(field FileVersion)', expected $version"
  [ "$(field ProductVersion)" = "$version" ] || fail "product version '$(field ProductVersion)'"
  [ "$(field OriginalFilename)" = "$name.exe" ] || fail "original file name '$(field OriginalFilename)'"
  [ -n "$(field ProductName)" ] || fail "no product name"
  field FileDescription | grep -qi "^$name: " || fail "description '$(field FileDescription)'"
  grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$info" || fail "no manifest with asInvoker"
  settings=http://schemas.microsoft.com/SMI
  long_paths=$(grep -c "<longPathAware xmlns=\"$settings/2016/WindowsSettings\">true</longPathAware>" <<<"$info" || true)
  dpi_unaware=$(grep -c -e "<dpiAware xmlns=\"$settings/2005/WindowsSettings\">false</dpiAware>" \
                  -e "<dpiAwareness xmlns=\"$settings/2016/WindowsSettings\">unaware</dpiAwareness>" <<<"$info" || true)
  icons=$(grep '^Icon ' <<<"$info" || true)
  case $name in
  lumivane)
    [ "$long_paths $dpi_unaware" = "0 2" ] || fail "manifest settings: long paths $long_paths, DPI $dpi_unaware"
    [ "$icons" = "Icon TEST_ICON: 16x16 32x32 48x48 256x256" ] || fail "icons: $icons"
    ;;
  *)
    [ "$long_paths $dpi_unaware" = "1 0" ] || fail "manifest settings: long paths $long_paths, DPI $dpi_unaware"
    [ -z "$icons" ] || fail "icons: $icons"
    ;;
  esac
  # Windows refuses to start a program whose manifest it cannot read; run without arguments,
  # the console tools name themselves.
  if [ "$name" != lumivane ]; then
    said=$(timeout -s KILL 60 wine "$program" 2>&1 </dev/null || true)
    grep -qi "$name" <<<"$said" || fail "the program does not start: $said"
  fi
done
