# Shared by the fault-injection and kill tests of the import (sourced, not run): the sample
# games' file names, a fresh game with its edited texts for each run, and the count of broken
# promises. The sourcing script sets quillmark and samplegame, and works in its own directory.

broken=0

fail() {
  broken=$((broken + 1))
  echo "BROKEN: $*" >&2
}

# Game files of game $1 (1 or 2): game file, archive, text files.
gameFiles() { if [ "$1" = 2 ]; then echo "GSPTR30 SIMON2.GME"; else echo "GAMEPC SIMON.GME"; fi; }
textFiles() { if [ "$1" = 2 ]; then echo "GSPTR30.TXT SIMON2.TXT"; else echo "GAMEPC.TXT SIMON.TXT"; fi; }
gameFlag() { if [ "$1" = 2 ]; then echo "-2"; fi; }

# Fresh copy of the old game and its edited texts in $2, for game $1.
freshRun() {
  rm -rf "$2" && mkdir -p "$2" && cp -a "base$1/old" "$2/game" && cp -a "base$1/texts" "$2/out"
}

# The old sample game of game $1 in base$1/old, and in base$1/texts its texts as an export
# writes them, then edited so that an import changes every text file's strings.
makeGameAndEditedTexts() {
  local g=$1 b=base$1 t
  mkdir -p "$b" && "$samplegame" "$b/old" $(gameFlag "$g") >/dev/null || exit 2
  mkdir -p "$b/texts" && "$quillmark" -o -l de $(gameFlag "$g") -p "$b/old" -d "$b/texts" >/dev/null || exit 2
  for t in $(textFiles "$g"); do
    sed -i 's/e/E/g; s/^$/x/' "$b/texts/$t"
  done
}
