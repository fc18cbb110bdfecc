# Sourced by the scripts that run programs under Wine. makeWinePrefix makes a fresh Wine
# prefix in a temporary directory, exports WINEPREFIX and WINEDEBUG=-all, and ends the
# prefix's Wine server and removes the prefix when the calling script exits. The first start
# makes the prefix (about 10 s); it belongs to the set-up, not to any test. A 64-bit prefix
# runs the 32-bit programs too.
makeWinePrefix() {
  WINEPREFIX=$(mktemp -d)
  export WINEPREFIX WINEDEBUG=-all
  trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
  timeout -s KILL 120 wineboot -i >/dev/null 2>&1 || true
  wineserver -w
}
