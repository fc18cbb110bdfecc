# Shared by the fault-injection and kill tests of the import (sourced, not run): the sample
# games' file names, a fresh game with its edited texts for each run, and the count of broken
# promises. The sourcing script sets quillmark and samplegame, and works in its own directory.

broken=0

fail() {
  broken=$((broken + 1))
  echo "BROKEN: $*" >&2
}

# Game files of game $1 (1 or 2, or 1po or 2po for the same game read and written through PO
# files): game file, archive, text files, and the options that choose them.
gameFiles() { case $1 in 2*) echo "GSPTR30 SIMON2.GME" ;; *) echo "GAMEPC SIMON.GME" ;; esac; }
textFiles() {
  case $1 in
    2po) echo "GSPTR30.po SIMON2.po" ;; *po) echo "GAMEPC.po SIMON.po" ;;
    2) echo "GSPTR30.TXT SIMON2.TXT" ;; *) echo "GAMEPC.TXT SIMON.TXT" ;;
  esac
}
gameFlag() {
  case $1 in 2*) echo "-2" ;; esac
  case $1 in *po) echo "-P" ;; esac
}

# Whether the named text files are the same in directories $1 and $2; a PO file's dates
# (PO-Revision-Date, POT-Creation-Date: the minute it was written) are left out.
sameTexts() {
  local a=$1 b=$2 f; shift 2
  for f in "$@"; do
    if [[ "$f" == *.po || "$f" == *.pot ]]; then
      local dates='^"(PO-Revision|POT-Creation)-Date'
      cmp -s <(grep -Ev "$dates" "$a/$f" 2>/dev/null) <(grep -Ev "$dates" "$b/$f" 2>/dev/null) &&
        [ -f "$a/$f" ] || return 1
    else
      cmp -s "$a/$f" "$b/$f" || return 1
    fi
  done
}

# Fresh copy of the old game and its edited texts in $2, for game $1.
freshRun() {
  rm -rf "$2" && mkdir -p "$2" && cp -a "base$1/old" "$2/game" && cp -a "base$1/texts" "$2/out"
}

# The old sample game of game $1 in base$1/old, and in base$1/texts its texts as an export
# writes them, then edited so that an import changes every text file's strings.
makeGameAndEditedTexts() {
  local g=$1 b=base$1 t
  mkdir -p "$b" && "$samplegame" "$b/old" $(case $g in 2*) echo -2 ;; esac) >/dev/null || exit 2
  mkdir -p "$b/texts" && "$quillmark" -o -l de $(gameFlag "$g") -p "$b/old" -d "$b/texts" >/dev/null || exit 2
  for t in $(textFiles "$g"); do
    if [[ "$t" == *.po ]]; then
      # Each entry whose msgid is one line is translated as its msgid with a mark.
      awk '/^msgstr ""$/ && previous ~ /^msgid ".+"$/ { sub(/^msgid /, "", previous); sub(/"$/, " E\"", previous);
             print "msgstr " previous; previous = $0; next } { print; previous = $0 }' "$b/texts/$t" >"$b/texts/$t.new" &&
        mv "$b/texts/$t.new" "$b/texts/$t"
    else
      sed -i 's/e/E/g; s/^$/x/' "$b/texts/$t"
    fi
  done
}
