#pragma once
// A score written in code: one grid of rows for the whole song, filled channel by channel
// with lines of a small note notation, then cut into the module's patterns.
//
// Notation, tokens separated by blanks:
//   A4 C#5 Bb3     a note (name, optional # or b, octave 0..7); C-4 is the file's note 49
//   :N             after any token: it lasts N rows (default: the previous duration, at first 2)
//   .              nothing happens for its duration (a held note goes on)
//   =              key off
//   ^C5            tone portamento to C5 (no instrument, the sample goes on)
//   ~              after a note: vibrato on its rows from the voice's vibrato delay on
//   >              after a note: fine volume slide down on its later rows
//   vNN            after a note: volume NN (0..64) instead of the voice's volume
//   @XY            after a note: arpeggio XY (hexadecimal) on its later rows
//   |              bar line: checks that the line is at a bar boundary
// A mistake in a line (unknown token, a bar line off the bar, two values for one cell field,
// a note beyond the song) is a std::logic_error naming the channel and the row.

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "builders/xmWriter.h"

namespace song {

constexpr int rowsPerBar = 12; // 6/8: six eighths of two rows
constexpr std::uint8_t keyOffNote = 97;

// The file's number of a note name such as "C#4" (C-0 is 1), or 0 when it is none.
std::uint8_t noteNumber(std::string_view name);

// How a channel plays its lines.
struct Voice {
    int instrument = 1;
    int volume = 48;
    int panning = -1;            // effect 8xx on every new note, or -1 for the sample's own
    std::uint8_t vibrato = 0x52; // 4xy for notes marked ~
    int vibratoDelay = 3;        // rows of a note before its vibrato starts
    std::uint8_t portamento = 8; // 3xx speed for notes marked ^
};

class Score {
public:
    // Every set-volume value of the volume column is multiplied by level (and limited to 64),
    // so that the loudness of the whole mix is set in one place.
    Score(int channels, int bars, double level = 1.0);

    int rows() const { return rows_; }
    int channels() const { return channels_; }

    // Writes notation on channel, starting at the first row of bar.
    void line(int channel, int bar, std::string_view notation, const Voice& voice);
    // Merges the fields of cell that are not 0 into the cell at (channel, row), with row
    // taken modulo the song's length, so that an event after the end lands at the start.
    void put(int channel, int row, const builders::XmCell& cell);

    // The patterns of rowsPerPattern rows each; channels not in kept stay empty (all are
    // kept when kept is empty).
    std::vector<builders::XmPattern> patterns(int rowsPerPattern, const std::set<int>& kept) const;

private:
    int channels_;
    int rows_;
    double level_;
    std::vector<builders::XmCell> grid_; // row after row
};

} // namespace song
