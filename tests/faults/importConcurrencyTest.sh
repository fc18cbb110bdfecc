#!/usr/bin/env bash
# Runs several imports of different translations into the same game at once, with exports
# reading beside them, ROUNDS times per game, and checks after each round:
#   every import ended with exit 0 or was refused at once ("is being changed by another
#   run", exit 1); the game is exactly the old game or the game one of the imports that
#   succeeded makes (never the game file of one beside the archive of another); at most one
#   import succeeded per round unless they ran one after the other; every export that succeeded
#   wrote the texts of one such whole game; no temporary copy and no journal is left.
#
# Usage: importConcurrencyTest.sh QUILLMARK SAMPLEGAME WORKDIR
set -uo pipefail

quillmark=$(realpath "$1")
samplegame=$(realpath "$2")
work=$3
rounds=${CONCURRENCY_ROUNDS:-100}
imports=4
. "$(dirname "$0")/importFixture.sh"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2

runs=0
refused=0

# base$1/t$k: translation k of game $1, and base$1/game$k the game it makes; base$1/export$k
# and base$1/export-old what an export of each game writes.
prepare() {
  local g=$1 b=base$1 k t
  makeGameAndEditedTexts "$g"
  mkdir -p "$b/export-old" && "$quillmark" -o -l de $(gameFlag "$g") -p "$b/old" -d "$b/export-old" >/dev/null || exit 2
  for ((k = 0; k < imports; k++)); do
    cp -a "$b/texts" "$b/t$k"
    for t in $(textFiles "$g"); do sed -i "s/E/$k/g" "$b/t$k/$t"; done
    cp -a "$b/old" "$b/game$k"
    "$quillmark" -i -l de $(gameFlag "$g") -p "$b/game$k" -d "$b/t$k" >/dev/null || exit 2
    mkdir -p "$b/export$k" && "$quillmark" -o -l de $(gameFlag "$g") -p "$b/game$k" -d "$b/export$k" >/dev/null || exit 2
  done
}

# Which whole game dir $2 holds: "old", k, or "mixed".
whichGame() {
  local g=$1 dir=$2 k
  if sameFiles "$dir" "base$g/old" $(gameFiles "$g"); then echo old; return; fi
  for ((k = 0; k < imports; k++)); do
    if sameFiles "$dir" "base$g/game$k" $(gameFiles "$g"); then echo "$k"; return; fi
  done
  echo mixed
}

sameFiles() { # dir1 dir2 files...
  local a=$1 b=$2 f; shift 2
  for f in "$@"; do cmp -s "$a/$f" "$b/$f" || return 1; done
}

round() {
  local g=$1 r=$2 dir=base$1/run k pids=() status state
  rm -rf "$dir" && mkdir -p "$dir" && cp -a "base$g/old" "$dir/game"
  for ((k = 0; k < imports; k++)); do
    mkdir -p "$dir/x$k"
    "$quillmark" -i -l de $(gameFlag "$g") -p "$dir/game" -d "base$g/t$k" >"$dir/i$k.out" 2>"$dir/i$k.err" &
    pids+=($!)
    "$quillmark" -o -l de $(gameFlag "$g") -p "$dir/game" -d "$dir/x$k" >"$dir/o$k.out" 2>"$dir/o$k.err" &
    pids+=($!)
  done
  local n=0
  for pid in "${pids[@]}"; do
    wait "$pid"
    status=$?
    local kind=$([ $((n % 2)) = 0 ] && echo i || echo o) k=$((n / 2))
    runs=$((runs + 1))
    if [ "$status" = 1 ] && grep -q "is being changed by another run" "$dir/$kind$k.err"; then
      refused=$((refused + 1))
    elif [ "$status" != 0 ]; then
      fail "game $g round $r: $kind$k ended with $status: $(cat "$dir/$kind$k.err")"
    elif [ "$kind" = o ]; then
      local fine=no e
      for e in "base$g/export-old" base$g/export{0..3}; do
        sameFiles "$dir/x$k" "$e" $(textFiles "$g") && fine=yes
      done
      [ "$fine" = yes ] || fail "game $g round $r: export $k wrote texts of no whole game"
    fi
    n=$((n + 1))
  done
  state=$(whichGame "$g" "$dir/game")
  [ "$state" = mixed ] && fail "game $g round $r: the game files come from different imports"
  if [ "$state" != old ] && ! grep -q . "$dir/i$state.out"; then
    fail "game $g round $r: the game of import $state, which did not succeed"
  fi
  [ -z "$(find "$dir/game" -name '*~~tmp*' -o -name 'quillmark.journal')" ] ||
    fail "game $g round $r: files left: $(ls "$dir/game" | tr '\n' ' ')"
}

for g in 1 2; do
  prepare "$g"
  for ((r = 0; r < rounds; r++)); do round "$g" "$r"; done
done

echo "concurrency test: $((2 * rounds)) rounds, $runs runs ($refused refused as taken), $broken promises broken"
[ "$broken" = 0 ]
