#include "intro/assets/song/composition.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "intro/assets/song/instruments.h"
#include "intro/assets/song/score.h"

namespace song {

namespace {

constexpr int bars = 36;
constexpr int rowsPerPattern = 48;
// The loudness of the whole mix: the loudest moments peak about 2 dB below full scale.
constexpr double mixLevel = 1.22;

enum Channel : int {
    leadChannel = 0,
    stringsMelodyChannel = 1,
    stringsHarmonyChannel = 2,
    harpChannel = 3,
    padChannelA = 4, // three channels; chords alternate between A and B so that the
    padChannelB = 7, // released chord fades while the next one swells
    bassChannel = 10,
    glassChannel = 11,
    kickChannel = 12,
    taborChannel = 13,
    shakerChannel = 14,
    tambourineChannel = 15,
};

// A chord of the progression, for the whole bar or half of it.
struct Chord {
    int root; // semitone above C
    bool minor;
    int rows;
};

std::vector<std::vector<Chord>> progression()
{
    const auto bar = [](int root, bool minor) {
        return std::vector<Chord>{{root, minor, rowsPerBar}};
    };
    const auto split = [](Chord a, Chord b) { return std::vector<Chord>{a, b}; };
    const auto am = bar(9, true), f = bar(5, false), g = bar(7, false), e = bar(4, false),
               c = bar(0, false), em = bar(4, true), dm = bar(2, true), bb = bar(10, false);
    const auto fe = split({5, false, 6}, {4, false, 6});
    return {
        am, f,  g,  e,  // intro
        am, g,  f,  e,  // theme
        am, g,  fe, am, // theme answered
        c,  g,  am, em, // strings sing
        f,  c,  dm, e,  // strings rise to the dominant
        am, g,  f,  e,  // theme, full
        am, g,  fe, am, // theme answered, full
        dm, am, bb, e,  // interlude
        am, f,  g,  e,  // farewell, leading back to the opening
    };
}

// Chord tones as file notes: degree 0 is the root at octave, then come the third, the fifth
// and the root again, upwards over two octaves and a bit.
std::uint8_t chordTone(const Chord& chord, int degree, int octave)
{
    static constexpr std::array<int, 7> majorSteps = {0, 4, 7, 12, 16, 19, 24};
    static constexpr std::array<int, 7> minorSteps = {0, 3, 7, 12, 15, 19, 24};
    const int step = (chord.minor ? minorSteps : majorSteps).at(static_cast<std::size_t>(degree));
    return static_cast<std::uint8_t>(octave * 12 + chord.root + step + 1);
}

// The three pad notes, each pitch class placed between A-3 and G#4 for smooth voice leading.
std::vector<std::uint8_t> padVoicing(const Chord& chord)
{
    std::vector<std::uint8_t> notes;
    for (int degree = 0; degree < 3; ++degree) {
        int note = chordTone(chord, degree, 0);
        while (note < 46)
            note += 12; // A-3 is note 46
        notes.push_back(static_cast<std::uint8_t>(note));
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

builders::XmCell noteCell(std::uint8_t note, int instrument, int volume, std::uint8_t effect = 0,
                          std::uint8_t parameter = 0)
{
    return {note, static_cast<std::uint8_t>(instrument), static_cast<std::uint8_t>(0x10 + volume),
            effect, parameter};
}

// Volumes of the sections, bar by bar: the opening and the farewell are softer.
int sectionOf(int bar)
{
    return bar / 4;
}
bool isSoft(int bar)
{
    return sectionOf(bar) == 0 || sectionOf(bar) == 8;
}
bool isFull(int bar)
{
    return sectionOf(bar) == 5 || sectionOf(bar) == 6;
}

void writePads(Score& score)
{
    const std::uint8_t panning[] = {96, 128, 160};
    int set = 0;
    int row = 0;
    for (const auto& bar : progression()) {
        for (const Chord& chord : bar) {
            const int channel = set == 0 ? padChannelA : padChannelB;
            const int other = set == 0 ? padChannelB : padChannelA;
            const std::vector<std::uint8_t> notes = padVoicing(chord);
            const int volume = isSoft(row / rowsPerBar) ? 20 : 24;
            for (int v = 0; v < 3; ++v) {
                score.put(channel + v, row, noteCell(notes[v], pad, volume, 0x8, panning[v]));
                score.put(other + v, row, {keyOffNote, 0, 0, 0, 0});
            }
            set = 1 - set;
            row += chord.rows;
        }
    }
}

// Where in a bar the harp plucks, and which chord tone (0 the root at octave 3, then third,
// fifth and root again upwards).
struct Pluck {
    int row;
    int degree;
};

std::vector<Pluck> harpFigure(int bar)
{
    const int section = sectionOf(bar);
    if (section == 3 || section == 4)
        return {{0, 0}, {4, 2}, {6, 3}, {10, 4}}; // long-short lilt
    if (section == 7) {                           // rippling sixteenths
        return {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 5},  {5, 6},
                {6, 5}, {7, 4}, {8, 3}, {9, 4}, {10, 5}, {11, 4}};
    }
    return {{0, 0}, {2, 2}, {4, 3}, {6, 4}, {8, 5}, {10, 4}}; // up through the chord and back
}

// A chord of half a bar takes the first half of the figure.
void writeHarp(Score& score)
{
    int row = 0;
    for (const auto& bar : progression()) {
        const int barIndex = row / rowsPerBar;
        const int volume = isSoft(barIndex) ? 26 : (sectionOf(barIndex) == 7 ? 18 : 22);
        for (const Chord& chord : bar) {
            for (const Pluck& pluck : harpFigure(barIndex)) {
                if (pluck.row >= chord.rows)
                    continue;
                const int accent = pluck.row % 6 == 0 ? 6 : 0;
                score.put(harpChannel, row + pluck.row,
                          noteCell(chordTone(chord, pluck.degree, 3), harp, volume + accent));
            }
            row += chord.rows;
        }
    }
}

void writeBass(Score& score)
{
    // The last bass note releases where the song returns to its opening, which has no bass.
    score.put(bassChannel, 0, {keyOffNote, 0, 0, 0, 0});
    int row = 0;
    for (const auto& bar : progression()) {
        for (const Chord& chord : bar) {
            const int barIndex = row / rowsPerBar;
            if (barIndex >= 2) {
                score.put(bassChannel, row,
                          noteCell(chordTone(chord, 0, 2), bass, isSoft(barIndex) ? 40 : 50));
                if (chord.rows == rowsPerBar && !isSoft(barIndex)) {
                    score.put(bassChannel, row + 6, noteCell(chordTone(chord, 2, 1), bass, 40));
                    if (isFull(barIndex))
                        score.put(bassChannel, row + 10,
                                  noteCell(chordTone(chord, 0, 2), bass, 34));
                }
            }
            row += chord.rows;
        }
    }
}

void drum(Score& score, int channel, int bar, int row, int instrument, int volume)
{
    score.put(channel, bar * rowsPerBar + row, noteCell(49, instrument, volume));
}

void writeDrums(Score& score)
{
    for (int bar = 0; bar < bars; ++bar) {
        const int section = sectionOf(bar);
        const bool drums = section >= 1 && section <= 6;
        if (section == 0 && bar == 3) {
            for (int r = 6; r < 12; r += 2)
                drum(score, shakerChannel, bar, r, shaker, 10 + 2 * r);
        }
        if (drums) {
            for (int r = 0; r < 12; r += 2)
                drum(score, shakerChannel, bar, r, shaker, r % 6 == 0 ? 30 : 18);
            drum(score, kickChannel, bar, 0, kick, 52);
        }
        if (section >= 3 && section <= 6) {
            drum(score, taborChannel, bar, 6, tabor, 40);
            drum(score, kickChannel, bar, 6, kick, 34);
        }
        if (isFull(bar)) {
            drum(score, taborChannel, bar, 10, tabor, 20);
            drum(score, kickChannel, bar, 9, kick, 26);
            drum(score, tambourineChannel, bar, 6, tambourine, 30);
            if (bar % 2 == 0)
                drum(score, tambourineChannel, bar, 0, tambourine, 24);
        }
        if (section == 7 || (section == 8 && bar < 34))
            drum(score, kickChannel, bar, 0, kick, 36);
    }
}

// Vibrato 92: about 4.7 Hz (a cycle of 64 / 9 ticks), a fifth of a semitone deep.
void writeLead(Score& score)
{
    const Voice lead{celesta, 44, -1, 0x92, 3, 8};
    const Voice answer{celesta, 30, -1, 0x92, 3, 8};
    const char* theme =
        "A4:2 C5 E5 A5:4 G5:2 | G5:4 F5:2 D5:6~ | F5:2 E5 D5 C5:4 A4:2 | B4:6~ G#4:4 =:2";
    const char* reply = "A4:2 C5 E5 A5:4 B5:2 | C6:4 B5:2 G5:6~ | A5:2 G5 F5 E5 D5 B4 | A4:10~ =:2";
    score.line(leadChannel, 4, theme, lead);
    score.line(leadChannel, 8, reply, lead);
    score.line(leadChannel, 12,
               ".:6 E6:2 D6 C6 | .:6 D6:2 B5 G5 | .:6 E6:2 C6 A5 | .:6 B5:2 G5 E5 | "
               ".:6 F6:2 E6 C6 | .:6 G5:2 A5 C6 | .:6 F5:2 A5 D6 | .:6 B5:2 G#5 E5",
               answer);
    score.line(leadChannel, 20, theme, lead);
    score.line(leadChannel, 24, reply, lead);
    score.line(leadChannel, 28, "F5:6~ E5:4 D5:2 | C5:6~ E5:6~ | D5:6~ F5:4 D5:2 | E5:10~ =:2",
               Voice{celesta, 36, -1, 0x92, 3, 8});
    score.line(leadChannel, 32, "E5:6~ A5:4 B5:2 | C6:6~ A5:6 | B5:6~ G5:6 | G#5:6~> =:6",
               Voice{celesta, 32, -1, 0x72, 3, 8});
}

void writeStrings(Score& score)
{
    const Voice melody{strings, 42, 112, 0x72, 4, 6};
    const Voice harmony{strings, 28, 150, 0x32, 4, 4};
    score.line(stringsMelodyChannel, 12,
               "G4:4 A4:2 ^C5:6~ | B4:4 A4:2 G4:6~ | A4:4 B4:2 ^E5:6~ | D5:4 C5:2 B4:6~ | "
               "A4:4 C5:2 ^F5:6~ | E5:4 D5:2 C5:6~ | D5:4 C5:2 A4:6~ | G#4:4 B4:2 E5:4~ =:2",
               melody);
    score.line(stringsHarmonyChannel, 20,
               "C5:12 | ^B4:12 | ^A4:12 | ^G#4:12 | C5:12 | ^D5:12 | ^C5:6 ^B4:6 | A4:10 =:2",
               harmony);
    score.line(stringsMelodyChannel, 20,
               "E4:12 | ^D4:12 | ^C4:12 | ^B3:12 | E4:12 | ^G4:12 | ^F4:6 ^E4:6 | E4:10 =:2",
               Voice{strings, 24, 100, 0x32, 4, 4});
    score.line(stringsHarmonyChannel, 28, "A4:12 | ^A4:12 | ^Bb4:12 | ^B4:10 =:2", harmony);
    score.line(stringsMelodyChannel, 28, "F4:12 | ^E4:12 | ^F4:12 | ^G#4:10 =:2",
               Voice{strings, 24, 100, 0x32, 4, 4});
    score.line(stringsHarmonyChannel, 32, "C5:12 | ^A4:12 | ^B4:12 | ^B4:10> =:2",
               Voice{strings, 22, 150, 0x32, 4, 4});
    score.line(stringsMelodyChannel, 32, "E4:12 | ^F4:12 | ^D4:12 | ^E4:10> =:2",
               Voice{strings, 20, 100, 0x32, 4, 4});
}

// The glass shimmers with arpeggio 0CC (the note, its octave, its octave again): trackers
// disagree on which of two different arpeggio offsets comes first on each tick, and equal
// offsets sound alike everywhere.
void writeGlass(Score& score)
{
    const Voice glassVoice{glass, 18, 200, 0x52, 3, 8};
    score.line(glassChannel, 0, "A5:10@CC =:2 | F5:10@CC =:2 | G5:10@CC =:2 | E5:10@CC =:2",
               glassVoice);
    score.line(glassChannel, 28, "D5:10@CC =:2 | A5:10@CC =:2 | Bb5:10@CC =:2 | E5:10@CC =:2",
               glassVoice);
    score.line(glassChannel, 32, ".:12 | .:12 | .:12 | B5:2 E6 G#6 B6:4 =:2",
               Voice{glass, 16, 200, 0x52, 3, 8});
}

} // namespace

builders::XmWriter composeSong(const std::set<int>& kept)
{
    Score score(songChannels, bars, mixLevel);
    writePads(score);
    writeHarp(score);
    writeBass(score);
    writeDrums(score);
    writeLead(score);
    writeStrings(score);
    writeGlass(score);

    builders::XmWriter writer;
    writer.name("Lumivane")
        .channels(songChannels)
        .linearFrequencies(true)
        .speed(6)
        .bpm(84)
        .restartPosition(0);
    std::vector<std::uint8_t> orders;
    for (builders::XmPattern& pattern : score.patterns(rowsPerPattern, kept)) {
        orders.push_back(static_cast<std::uint8_t>(orders.size()));
        writer.pattern(std::move(pattern));
    }
    writer.orders(orders);
    for (builders::XmInstrument& instrument : songInstruments())
        writer.instrument(std::move(instrument));
    return writer;
}

} // namespace song
