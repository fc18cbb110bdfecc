#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"
#include "builders/xmWriter.h"

namespace {

using namespace testing_support;

using namespace builders;

const std::filesystem::path xmrender = XMRENDER_PATH;

// One note (C-4 on the linear table, so the sample plays at 8363 Hz) of a looped 8-bit sine
// of 32 frames per cycle: a tone of 8363 / 32 = 261.3 Hz at full volume, centre panning.
XmBytes sineModule()
{
    XmSample sine;
    for (int i = 0; i < 32; ++i) {
        sine.frames.push_back(static_cast<std::int16_t>(std::lround(127.0 * std::sin(2.0 * M_PI * i / 32.0))));
    }
    sine.loopType = 1;
    sine.loopStart = 0;
    sine.loopLength = 32;
    XmPattern pattern;
    pattern.rows = 64;
    pattern.cells = {{0, 0, {49, 1, 0, 0, 0}}};
    return XmWriter().linearFrequencies(true).pattern(pattern).instrument(singleSampleInstrument(sine)).build();
}

std::uint32_t readLittleEndian32(const Bytes& bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::int16_t sampleAt(const Bytes& wav, std::size_t frame, int channel)
{
    const std::size_t at = 44 + frame * 4 + static_cast<std::size_t>(channel) * 2;
    return static_cast<std::int16_t>(wav[at] | (wav[at + 1] << 8));
}

TEST(Xmrender, RendersASustainedNoteAtItsPitchAndLevel)
{
    TempDir dir;
    writeFileBytes(dir / "tone.xm", sineModule());
    const ProgramResult result = runProgram(xmrender, {"tone.xm", "tone.wav", "--seconds", "1.5"}, dir.path());
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");

    const Bytes wav = readFileBytes(dir / "tone.wav");
    const std::uint32_t frames = 66150; // 1.5 s
    ASSERT_EQ(wav.size(), 44 + frames * 4);
    const Bytes expectedHeader = {
        'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0,
        0x44, 0xAC, 0, 0, 0x10, 0xB1, 0x02, 0, 4, 0, 16, 0, 'd', 'a', 't', 'a', 0, 0, 0, 0,
    };
    Bytes header(wav.begin(), wav.begin() + 44);
    EXPECT_EQ(readLittleEndian32(header, 4), 36 + frames * 4);
    EXPECT_EQ(readLittleEndian32(header, 40), frames * 4);
    for (int at : {4, 5, 6, 7, 40, 41, 42, 43}) {
        header[at] = 0;
    }
    EXPECT_EQ(header, expectedHeader);

    // From 0.1 s to 1.1 s: count rising zero crossings and take the peak of each side.
    int crossings = 0;
    int peakLeft = 0;
    int peakRight = 0;
    for (std::size_t frame = 4410; frame < 4410 + 44100; ++frame) {
        const int left = sampleAt(wav, frame, 0);
        const int right = sampleAt(wav, frame, 1);
        if (sampleAt(wav, frame - 1, 0) < 0 && left >= 0) {
            ++crossings;
        }
        peakLeft = std::max(peakLeft, std::abs(left));
        peakRight = std::max(peakRight, std::abs(right));
    }
    EXPECT_NEAR(crossings, 261, 1);
    // Volume 127 at panning 128: both gains 63/255 of the sample's peak 127 × 256.
    const double expectedPeak = 127 * 256 * 63.0 / 255.0;
    EXPECT_NEAR(peakLeft, expectedPeak, 60);
    EXPECT_NEAR(peakRight, expectedPeak, 60);
    // The note starts at once, after its fade-in ramp.
    EXPECT_EQ(sampleAt(wav, 0, 0), 0);
    EXPECT_GT(std::abs(sampleAt(wav, 200, 0)) + std::abs(sampleAt(wav, 230, 0)), 0);
}

TEST(Xmrender, DefaultLengthIsSixtySeconds)
{
    TempDir dir;
    writeFileBytes(dir / "tone.xm", sineModule());
    const ProgramResult result = runProgram(xmrender, {"tone.xm", "tone.wav"}, dir.path());
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(readFileBytes(dir / "tone.wav").size(), 44u + 60u * 44100u * 4u);
}

TEST(Xmrender, ErrorsEndWithStatusOneAndWriteNothing)
{
    TempDir dir;
    writeFileText(dir / "notes.txt", "Extended Modul: almost");
    writeFileBytes(dir / "tone.xm", sineModule());
    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"missing module", {"none.xm", "out.wav"}, "xmrender: can't read none.xm\n"},
        {"not an XM module", {"notes.txt", "out.wav"},
         "xmrender: notes.txt is not a playable XM module: not an XM module (no \"Extended Module: \" signature)\n"},
        {"no arguments", {}, "Usage: xmrender MODULE.xm OUT.wav [--seconds S]\n"},
        {"unknown option", {"tone.xm", "out.wav", "--minutes", "1"}, "Usage: xmrender MODULE.xm OUT.wav [--seconds S]\n"},
        {"bad seconds", {"tone.xm", "out.wav", "--seconds", "abc"},
         "xmrender: --seconds needs a number of seconds above 0 and at most 3600\n"},
        {"zero seconds", {"tone.xm", "out.wav", "--seconds", "0"},
         "xmrender: --seconds needs a number of seconds above 0 and at most 3600\n"},
        {"unwritable output", {"tone.xm", "no/such/dir/out.wav"}, "xmrender: can't write no/such/dir/out.wav\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult result = runProgram(xmrender, c.args, dir.path());
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"notes.txt", "tone.xm"}));
    }
}

} // namespace
