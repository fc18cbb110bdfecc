/*
 * Turns the song's text notation into tracker cells and cuts them into patterns. The score is one
 * grid of cells, row after row with all channels side by side, covering the whole song. line()
 * splits its text into words, parses each into a Token and writes the note and its effects through
 * put(), which other parts of the song also call directly. put() merges into the grid and throws
 * when two writers disagree, so clashes show up while the song is built. patterns() only reads the
 * grid, so it belongs after all writing.
 */
#include "intro/assets/song/score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace song {

namespace {

using builders::XmCell;

constexpr std::uint8_t effectArpeggio = 0x0;
constexpr std::uint8_t effectTonePortamento = 0x3;
constexpr std::uint8_t effectVibrato = 0x4;
constexpr std::uint8_t effectPanning = 0x8;
constexpr std::uint8_t volumeColumnSet = 0x10;
constexpr std::uint8_t volumeColumnFineDown = 0x80;

// The row in the message counts from the start of the song, not of the pattern.
[[noreturn]] void fail(const std::string& what, int channel, int row)
{
    throw std::logic_error("score: " + what + " (channel " + std::to_string(channel) + ", row " +
                           std::to_string(row) + ")");
}

// One word of the notation. Volume and arpeggio use -1 for absent, because v0 is a valid volume.
struct Token {
    std::string_view text;
    bool portamento = false;
    std::uint8_t note = 0; // 0 none, keyOffNote for =
    bool rest = false;
    bool barLine = false;
    int rows = 0; // 0: the previous duration
    bool vibrato = false;
    bool fade = false;
    int volume = -1;
    int arpeggio = -1;
};

// Takes as many digits as it can from the front of rest; without any it returns -1 and leaves rest
// alone. In base 16 the letters a to f count as digits, so a suffix that can follow @ must not
// begin with one of them.
int parseNumber(std::string_view& rest, int base)
{
    int value = 0;
    std::size_t used = 0;
    while (used < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[used])) &&
           (base == 16 || std::isdigit(static_cast<unsigned char>(rest[used])))) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[used])));
        value =
            value * base + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
        ++used;
    }
    if (used == 0)
        return -1;
    rest.remove_prefix(used);
    return value;
}

// Reads the suffixes that may follow a note, rest or key off; false on anything unknown.
bool parseSuffixes(std::string_view rest, Token& token)
{
    // Suffixes may come in any order, and a repeated one replaces the earlier value.
    while (!rest.empty()) {
        const char c = rest.front();
        rest.remove_prefix(1);
        if (c == ':') {
            token.rows = parseNumber(rest, 10);
            if (token.rows <= 0)
                return false;
        } else if (c == '~') {
            token.vibrato = true;
        } else if (c == '>') {
            token.fade = true;
        } else if (c == 'v') {
            token.volume = parseNumber(rest, 10);
            if (token.volume < 0 || token.volume > 64)
                return false;
        } else if (c == '@') {
            token.arpeggio = parseNumber(rest, 16);
            if (token.arpeggio < 0 || token.arpeggio > 0xFF)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

bool parseToken(std::string_view text, Token& token)
{
    token.text = text;
    if (text == "|") {
        token.barLine = true;
        return true;
    }
    // Needs a non-empty word, which splitBlanks guarantees. A lone ^ leaves nothing behind and is
    // turned down below, as an empty name is no note.
    if (text.front() == '^') {
        token.portamento = true;
        text.remove_prefix(1);
    }
    std::size_t length = 0;
    if (!text.empty() && (text.front() == '.' || text.front() == '=')) {
        token.rest = text.front() == '.';
        token.note = text.front() == '=' ? keyOffNote : 0;
        length = 1;
    } else {
        // Stops at v, which starts the volume suffix: A4v30 gives the name A4 and leaves v30 for
        // parseSuffixes.
        while (length < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[length])) || text[length] == '#') &&
               text[length] != 'v') {
            ++length;
        }
        token.note = noteNumber(text.substr(0, length));
        if (token.note == 0)
            return false;
    }
    // A slide needs a pitch to aim at, so ^ before a rest or key off is refused.
    return parseSuffixes(text.substr(length), token) &&
           !(token.portamento && (token.rest || token.note == keyOffNote));
}

// The words point into the caller's text, which must outlive them.
std::vector<std::string_view> splitBlanks(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

} // namespace

std::uint8_t noteNumber(std::string_view name)
{
    static constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name.size() > 3 || name.front() < 'A' || name.front() > 'G')
        return 0;
    int semitone = semitones[name.front() - 'A'];
    if (name.size() == 3) {
        if (name[1] == '#')
            ++semitone;
        else if (name[1] == 'b')
            --semitone;
        else
            return 0;
    }
    const char octave = name.back();
    if (octave < '0' || octave > '7')
        return 0;
    // Notes count from 1 at C0, so A4 is 4 * 12 + 9 + 1 = 58. Accidentals may cross the octave:
    // Cb4 gives 48, the same as B3. At the edges Cb0 would give 0 and B#7 97, the number XM uses
    // for key off, so both count as invalid.
    const int note = (octave - '0') * 12 + semitone + 1;
    return note >= 1 && note <= 96 ? static_cast<std::uint8_t>(note) : 0;
}

Score::Score(int channels, int bars, double level)
    : channels_(channels), rows_(bars * rowsPerBar), level_(level),
      grid_(static_cast<std::size_t>(channels * bars * rowsPerBar))
{
}

void Score::put(int channel, int row, const XmCell& cell)
{
    if (channel < 0 || channel >= channels_)
        fail("no such channel", channel, row);
    // Rows wrap around the song in both directions: row -1 is the last row, and a row just past
    // the end is row 0.
    XmCell& to =
        grid_[static_cast<std::size_t>(((row % rows_) + rows_) % rows_ * channels_ + channel)];
    // In a cell 0 means empty, so several calls can fill different fields of one cell. Writing the
    // same value twice is fine; a different one throws.
    const auto merge = [&](std::uint8_t& field, std::uint8_t value, bool present,
                           const char* what) {
        if (!present)
            return;
        if (field != 0 && field != value)
            fail(std::string("two values for the ") + what, channel, row);
        field = value;
    };
    merge(to.note, cell.note, cell.note != 0, "note");
    merge(to.instrument, cell.instrument, cell.instrument != 0, "instrument");
    std::uint8_t volume = cell.volume;
    // Only set-volume values are scaled; slides pass unchanged. At level 1.22 volume 42 becomes
    // 51, and anything above 64 is held at 64. Scaling comes before the merge because the grid
    // already holds scaled values.
    if (volume >= volumeColumnSet && volume <= volumeColumnSet + 64) {
        const int scaled = static_cast<int>(std::lround((volume - volumeColumnSet) * level_));
        volume = static_cast<std::uint8_t>(volumeColumnSet + std::min(scaled, 64));
    }
    merge(to.volume, volume, volume != 0, "volume column");
    // Arpeggio is effect 0, so the parameter alone can mark an effect as present, and both are
    // compared as a pair.
    const bool effect = cell.effect != 0 || cell.parameter != 0;
    if (effect && (to.effect != 0 || to.parameter != 0) &&
        (to.effect != cell.effect || to.parameter != cell.parameter)) {
        fail("two effects", channel, row);
    }
    if (effect) {
        to.effect = cell.effect;
        to.parameter = cell.parameter;
    }
}

void Score::line(int channel, int bar, std::string_view notation, const Voice& voice)
{
    const int start = bar * rowsPerBar;
    int row = start;
    // A duration holds until the next one given: A4:2 C5 E5 A5:4 G5:2 starts notes on rows 0, 2,
    // 4, 6 and 10 and fills one bar of 12.
    int duration = 2;
    for (std::string_view word : splitBlanks(notation)) {
        Token token;
        if (!parseToken(word, token))
            fail("bad token '" + std::string(word) + "'", channel, row);
        if (token.barLine) {
            if ((row - start) % rowsPerBar != 0)
                fail("bar line off the bar", channel, row);
            continue;
        }
        if (token.rows != 0)
            duration = token.rows;
        // put() would wrap the surplus rows onto the song's opening, so a line that is too long is
        // stopped here.
        if (row + duration > rows_)
            fail("line beyond the end of the song", channel, row);
        // A key off writes one cell and then only uses up its duration. A rest writes nothing, so
        // the previous note sounds on.
        if (token.note == keyOffNote) {
            put(channel, row, {keyOffNote, 0, 0, 0, 0});
        } else if (!token.rest) {
            const int volume = token.volume >= 0 ? token.volume : voice.volume;
            XmCell first{token.note, 0, static_cast<std::uint8_t>(volumeColumnSet + volume), 0, 0};
            if (token.portamento) {
                first.effect = effectTonePortamento;
                first.parameter = voice.portamento;
                // The slide goes on for a second row; in a one-row note this writes the same
                // effect to the first row, which merges. As the second row is now taken, vibrato
                // on a ^ note needs a delay of at least 2, and an arpeggio on a longer one makes
                // put() throw.
                put(channel, row + 1 < row + duration ? row + 1 : row,
                    {0, 0, 0, effectTonePortamento, voice.portamento});
            } else {
                // Only a fresh note names its instrument and panning. A ^ note leaves them out, so
                // that the envelopes run on and its one effect slot is free for the slide.
                first.instrument = static_cast<std::uint8_t>(voice.instrument);
                if (voice.panning >= 0) {
                    first.effect = effectPanning;
                    first.parameter = static_cast<std::uint8_t>(voice.panning);
                }
            }
            put(channel, row, first);
            // The first row's effect slot may hold panning or the slide, so vibrato and arpeggio
            // start on later rows. With both, the arpeggio fills the rows before the vibrato's
            // delay is over.
            for (int r = row + 1; r < row + duration; ++r) {
                XmCell later;
                if (token.fade)
                    later.volume = volumeColumnFineDown + 2;
                if (token.vibrato && r >= row + voice.vibratoDelay) {
                    later.effect = effectVibrato;
                    later.parameter = voice.vibrato;
                } else if (token.arpeggio > 0) {
                    later.effect = effectArpeggio;
                    later.parameter = static_cast<std::uint8_t>(token.arpeggio);
                }
                if (later.volume != 0 || later.effect != 0 || later.parameter != 0)
                    put(channel, r, later);
            }
        }
        row += duration;
    }
}

std::vector<builders::XmPattern> Score::patterns(int rowsPerPattern,
                                                 const std::set<int>& kept) const
{
    std::vector<builders::XmPattern> out;
    for (int first = 0; first < rows_; first += rowsPerPattern) {
        builders::XmPattern pattern;
        // Each pattern gets the full row count, even if the song ends inside it, and a pattern
        // with no cells is still added, so the timing stays the same when only some channels are
        // kept.
        pattern.rows = rowsPerPattern;
        for (int r = 0; r < rowsPerPattern && first + r < rows_; ++r) {
            for (int c = 0; c < channels_; ++c) {
                const XmCell& cell = grid_[static_cast<std::size_t>((first + r) * channels_ + c)];
                const bool empty = cell.note == 0 && cell.instrument == 0 && cell.volume == 0 &&
                                   cell.effect == 0 && cell.parameter == 0;
                if (!empty && (kept.empty() || kept.count(c) != 0))
                    pattern.cells.push_back({r, c, cell});
            }
        }
        out.push_back(std::move(pattern));
    }
    return out;
}

} // namespace song
