/*
 * Runs the xmrender program on small XM modules built in code and checks exit status, messages,
 * the WAV file and which names remain in the directory. Each test makes a temporary directory,
 * writes its input there and starts the program with that directory as its working directory, so
 * file names in arguments and messages are relative. One looped sine note serves as the module
 * throughout, which lets the pitch, level and file size be computed by hand. Several tests put
 * something at the output path or beside it first, to see what a rendering replaces, keeps or
 * removes.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/xmWriter.h"
#include "tests/support/testing.h"

namespace {

using namespace testing_support;

using namespace builders;

// The build has to define XMRENDER_PATH as the path of the program to test.
const std::filesystem::path xmrender = XMRENDER_PATH;

// One note (C-4 on the linear table, so the sample plays at 8363 Hz) of a looped 8-bit sine
// of 32 frames per cycle: a tone of 8363 / 32 = 261.3 Hz at full volume, centre panning.
XmBytes sineModule()
{
    XmSample sine;
    // One full cycle: frame 8 is 127, frame 24 is -127, and frame 31 leads smoothly back to frame
    // 0, so the loop adds no click that would disturb the count of zero crossings.
    for (int i = 0; i < 32; ++i) {
        sine.frames.push_back(
            static_cast<std::int16_t>(std::lround(127.0 * std::sin(2.0 * M_PI * i / 32.0))));
    }
    sine.loopType = 1;
    sine.loopStart = 0;
    sine.loopLength = 32;
    XmPattern pattern;
    pattern.rows = 64;
    // Row 0, channel 0: note 49 with instrument 1, and zeros for volume and effect, so nothing
    // alters the tone after it starts.
    pattern.cells = {{0, 0, {49, 1, 0, 0, 0}}};
    return XmWriter()
        .linearFrequencies(true)
        .pattern(pattern)
        .instrument(singleSampleInstrument(sine))
        .build();
}

// The lowest byte comes first: BC 09 04 00 is 264636. The top byte is converted before its shift
// because a value from 80 up, shifted by 24, does not fit an int. The caller must make sure that
// four bytes follow at.
std::uint32_t readLittleEndian32(const Bytes& bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// A frame is 4 bytes, left then right with 16 bits each, after the 44-byte header: frame 200 of
// channel 1 is at 44 + 800 + 2 = 846. The cast gives the value its sign, so FF FF is -1.
std::int16_t sampleAt(const Bytes& wav, std::size_t frame, int channel)
{
    const std::size_t at = 44 + frame * 4 + static_cast<std::size_t>(channel) * 2;
    return static_cast<std::int16_t>(wav[at] | (wav[at + 1] << 8));
}

TEST(Xmrender, RendersASustainedNoteAtItsPitchAndLevel)
{
    TempDir dir;
    writeFileBytes(dir / "tone.xm", sineModule());
    const ProgramResult result =
        runProgram(xmrender, {"tone.xm", "tone.wav", "--seconds", "1.5"}, dir.path());
    // Stops the test on failure, since everything below reads the WAV file.
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");

    const Bytes wav = readFileBytes(dir / "tone.wav");
    const std::uint32_t frames = 66150; // 1.5 s
    ASSERT_EQ(wav.size(), 44 + frames * 4);
    // Plain PCM with 2 channels: 44 AC is 44100 frames a second, 10 B1 02 is 176400 bytes a
    // second, then 4 bytes per frame and 16 bits per sample. The two size fields are 0 here
    // because they are checked on their own.
    const Bytes expectedHeader = {
        'R',  'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
        ' ',  16,  0,   0,   0,  1, 0,   2,   0,   0x44, 0xAC, 0,   0,   0x10, 0xB1,
        0x02, 0,   4,   0,   16, 0, 'd', 'a', 't', 'a',  0,    0,   0,   0,
    };
    Bytes header(wav.begin(), wav.begin() + 44);
    // The RIFF size leaves out its own 8 bytes, so it is the 264600 data bytes plus 36.
    EXPECT_EQ(readLittleEndian32(header, 4), 36 + frames * 4);
    EXPECT_EQ(readLittleEndian32(header, 40), frames * 4);
    // Clears the two size fields already checked, so that the remaining header can be compared in
    // one step.
    for (int at : {4, 5, 6, 7, 40, 41, 42, 43}) {
        header[at] = 0;
    }
    EXPECT_EQ(header, expectedHeader);

    // From 0.1 s to 1.1 s: count rising zero crossings and take the peak of each side.
    int crossings = 0;
    int peakLeft = 0;
    int peakRight = 0;
    // Starts late enough to miss the fade-in and covers exactly 44100 frames, one second, so the
    // number of crossings is the frequency in hertz.
    for (std::size_t frame = 4410; frame < 4410 + 44100; ++frame) {
        const int left = sampleAt(wav, frame, 0);
        const int right = sampleAt(wav, frame, 1);
        // Going from below 0 to 0 or above happens once in each cycle, so cycles are counted, not
        // half cycles.
        if (sampleAt(wav, frame - 1, 0) < 0 && left >= 0) {
            ++crossings;
        }
        peakLeft = std::max(peakLeft, std::abs(left));
        peakRight = std::max(peakRight, std::abs(right));
    }
    // 261.3 cycles fit in the second, so 261 or 262 rising crossings can fall in it, depending on
    // the phase at its start.
    EXPECT_NEAR(crossings, 261, 1);
    // Volume 127 at panning 128: both gains 63/255 of the sample's peak 127 × 256.
    const double expectedPeak = 127 * 256 * 63.0 / 255.0;
    // The expected peak is about 8032, and 60 is less than one percent of it.
    EXPECT_NEAR(peakLeft, expectedPeak, 60);
    EXPECT_NEAR(peakRight, expectedPeak, 60);
    // The note starts at once, after its fade-in ramp.
    EXPECT_EQ(sampleAt(wav, 0, 0), 0);
    // A cycle lasts about 169 frames, so frames 200 and 230 are less than half a cycle apart and
    // cannot both lie on a zero crossing of the tone.
    EXPECT_GT(std::abs(sampleAt(wav, 200, 0)) + std::abs(sampleAt(wav, 230, 0)), 0);
}

TEST(Xmrender, DefaultLengthIsSixtySeconds)
{
    TempDir dir;
    writeFileBytes(dir / "tone.xm", sineModule());
    const ProgramResult result = runProgram(xmrender, {"tone.xm", "tone.wav"}, dir.path());
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // 44 + 60 × 176400 = 10584044 bytes.
    EXPECT_EQ(readFileBytes(dir / "tone.wav").size(), 44u + 60u * 44100u * 4u);
}

TEST(Xmrender, ErrorsEndWithStatusOneAndWriteNothing)
{
    TempDir dir;
    // Matches the signature for its first 14 characters and then differs, so a comparison of only
    // the first word would accept it.
    writeFileText(dir / "notes.txt", "Extended Modul: almost");
    writeFileBytes(dir / "tone.xm", sineModule());
    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"missing module", {"none.xm", "out.wav"}, "xmrender: can't read none.xm\n"},
        {"not an XM module",
         {"notes.txt", "out.wav"},
         "xmrender: notes.txt is not a playable XM module: not an XM module (no \"Extended Module: \" signature)\n"},
        {"no arguments", {}, "Usage: xmrender MODULE.xm OUT.wav [--seconds S]\n"},
        {"unknown option",
         {"tone.xm", "out.wav", "--minutes", "1"},
         "Usage: xmrender MODULE.xm OUT.wav [--seconds S]\n"},
        {"bad seconds",
         {"tone.xm", "out.wav", "--seconds", "abc"},
         "xmrender: --seconds needs a number of seconds above 0 and at most 3600\n"},
        {"zero seconds",
         {"tone.xm", "out.wav", "--seconds", "0"},
         "xmrender: --seconds needs a number of seconds above 0 and at most 3600\n"},
        {"unwritable output",
         {"tone.xm", "no/such/dir/out.wav"},
         "xmrender: can't write no/such/dir/out.wav\n"},
    };
    // All cases share one directory, because none of them may add to it; the check of the entries
    // after each run also catches a part file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult result = runProgram(xmrender, c.args, dir.path());
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"notes.txt", "tone.xm"}));
    }
}

// Whatever stands at the output path stays when the output cannot be written: the WAV file is
// written beside it and renamed over it only when complete.
TEST(Xmrender, AFailedOutputKeepsWhatStoodAtItsPath)
{
    TempDir dir;
    writeFileBytes(dir / "tone.xm", sineModule());
    writeFileText(dir / "protected.wav", "the user's own");
    // Renaming over a file needs write permission for its directory, not for the file. The rename
    // alone would therefore replace this one, and the program has to respect the protection
    // itself.
    std::filesystem::permissions(dir / "protected.wav", std::filesystem::perms::owner_read);
    std::filesystem::create_directory(dir / "empty");
    struct Case {
        std::string name;
        std::string output;
    };
    const std::vector<Case> cases = {
        {"write-protected file", "protected.wav"},
        {"empty directory", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult result =
            runProgram(xmrender, {"tone.xm", c.output, "--seconds", "1"}, dir.path());
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.err, "xmrender: can't write " + c.output + "\n");
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"empty", "protected.wav", "tone.xm"}));
    }
    EXPECT_EQ(readFileText(dir / "protected.wav"), "the user's own");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "empty"));
}

TEST(Xmrender, AnOutputIsReplacedWholeAndADeviceWrittenDirectly)
{
    TempDir dir;
    writeFileBytes(dir / "tone.xm", sineModule());
    writeFileText(dir / "old.wav", "an earlier rendering");
    // A finished file renamed over /dev/null would put a regular file in place of the device, so
    // this output must be opened and written where it is.
    for (const std::string& output : {std::string("old.wav"), std::string("/dev/null")}) {
        SCOPED_TRACE(output);
        const ProgramResult result =
            runProgram(xmrender, {"tone.xm", output, "--seconds", "0.5"}, dir.path());
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"old.wav", "tone.xm"}));
    }
    EXPECT_EQ(readFileBytes(dir / "old.wav").size(), 44u + 22050u * 4u);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// As Quillmark writes its outputs: through a link, keeping the file's permission bits; a pipe
// at the output path would block for ever and is refused.
TEST(Xmrender, AnOutputLinkIsWrittenThroughWithItsModeAndAPipeIsRefused)
{
    TempDir dir;
    writeFileBytes(dir / "tone.xm", sineModule());
    std::filesystem::create_directory(dir / "renders");
    writeFileText(dir / "renders/tone.wav", "an earlier rendering");
    ::chmod((dir / "renders/tone.wav").c_str(), 0600);
    // The link's target is relative to the directory that holds the link, so it leads to
    // renders/tone.wav from any working directory.
    std::filesystem::create_symlink("renders/tone.wav", dir / "tone.wav");
    ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);

    const ProgramResult result =
        runProgram(xmrender, {"tone.xm", "tone.wav", "--seconds", "0.5"}, dir.path());
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // Renaming over the link's own path would have turned it into a regular file and left the old
    // rendering in renders.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "tone.wav"));
    EXPECT_EQ(readFileBytes(dir / "renders/tone.wav").size(), 44u + 22050u * 4u);
    struct stat status {};
    ASSERT_EQ(::stat((dir / "renders/tone.wav").c_str(), &status), 0);
    // The mask removes the file type bits. 0600 is stricter than what a newly created file
    // commonly gets, so the mode must have been taken from the old file.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    const ProgramResult pipe =
        runProgram(xmrender, {"tone.xm", "pipe.wav", "--seconds", "0.5"}, dir.path());
    EXPECT_EQ(pipe.exitStatus, 1);
    EXPECT_EQ(pipe.err, "xmrender: can't write pipe.wav\n");
    EXPECT_EQ(dir.entries(),
              (std::vector<std::string>{"pipe.wav", "renders", "tone.wav", "tone.xm"}));
}

// A killed rendering leaves its part file; the next rendering removes it, but not the part
// file of a rendering still going, which holds its lock.
TEST(Xmrender, PartFilesOfKilledRenderingsAreRemovedAndLockedOnesKept)
{
    TempDir dir;
    writeFileBytes(dir / "tone.xm", sineModule());
    writeFileText(dir / "out.wav.xmrender-part0", "left by a killed rendering");
    // The test's own process plays the running rendering: it creates part file 1 and keeps it
    // locked until the program has ended.
    const int running =
        ::open((dir / "out.wav.xmrender-part1").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);

    const ProgramResult result =
        runProgram(xmrender, {"tone.xm", "out.wav", "--seconds", "0.5"}, dir.path());
    ::close(running);

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // Part file 0 had no lock and is gone, part file 1 is still there, and the new rendering has
    // left no part file of its own.
    EXPECT_EQ(dir.entries(),
              (std::vector<std::string>{"out.wav", "out.wav.xmrender-part1", "tone.xm"}));
}

TEST(Xmrender, AModuleThatCannotBeReadIsAnError)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.xm");
    // Opened as a file is opened, a pipe without a writer waits for ever.
    ASSERT_EQ(::mkfifo((dir / "pipe.xm").c_str(), 0600), 0);
    struct Case {
        std::string name;
        std::string module;
        std::string err;
    };
    // None of these can be left to a failing read: /dev/zero delivers bytes without end, so the
    // kind of file has to be found out before its contents are read.
    const std::vector<Case> cases = {
        {"directory", "folder.xm", "xmrender: can't read folder.xm: it is a directory\n"},
        {"endless device", "/dev/zero",
         "xmrender: can't read /dev/zero: it is not a regular file\n"},
        {"named pipe", "pipe.xm", "xmrender: can't read pipe.xm: it is not a regular file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult result = runProgram(xmrender, {c.module, "out.wav"}, dir.path());
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"folder.xm", "pipe.xm"}));
    }
}

// The player plays a module that ends early with the missing bytes as 0; a checking tool says so.
TEST(Xmrender, AModuleCutShortIsRenderedAndNamedWhereItEnds)
{
    const XmBytes whole = sineModule();
    // The first pattern follows the 60 bytes up to the header size field and the 276 bytes of the
    // header counted from that field.
    const std::size_t patternStart = 60 + 276;
    struct Case {
        std::string name;
        std::size_t keep;
        std::string where;
    };
    // The first cut keeps 346 bytes, ten of them in the pattern. The second takes the last 5 of
    // the 32 sample bytes, which end the module.
    const std::vector<Case> cases = {
        {"in the pattern", patternStart + 10, "inside pattern 0 of 1"},
        {"in the sample data", whole.size() - 5, "inside the sample data of instrument 1 of 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeFileBytes(dir / "cut.xm",
                       XmBytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.keep)));
        const ProgramResult result =
            runProgram(xmrender, {"cut.xm", "cut.wav", "--seconds", "0.5"}, dir.path());
        // A module cut short is a warning on standard error and not a failure, and the WAV file
        // still has its full length of half a second.
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(
            result.err,
            "xmrender: cut.xm is cut short: its data ends " + c.where +
                "; the rest is rendered as the player plays it, with the missing bytes as 0\n");
        EXPECT_EQ(readFileBytes(dir / "cut.wav").size(), 44u + 22050u * 4u);
    }
}

} // namespace
