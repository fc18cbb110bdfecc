// Fuzzes the text import (-i): the input holds the option bits, the game file, the archive,
// the game-text file and the resource-text file (fuzzInput.h). The whole import runs on every
// input and must change both files or neither; when it fails, the archive's step runs alone on
// the files it left as they were, so the archive is reached also when the game text is wrong. Two
// option bits put a directory in place of the game file or the archive. After each step the exit
// clean-up of the temporary-file registry runs, as it would at the end of the program, and the
// promise of the import is checked:
//   - a step that failed left its game file byte for byte as it was;
//   - no step touches the other step's file;
//   - no ~~tmp file remains in the game directory, and none is still registered;
//   - a step that succeeded kept every byte outside the texts: the game file's header words
//     but the text size, and everything after its text block; the archive's offset entries and
//     resources before the TEXT resources and every byte after them (checked when the old
//     offsets of the TEXT part are in order, the only tables whose layout the import keeps).
// A broken promise aborts, so libFuzzer keeps the input. A std::exception is the program's
// own error report and an accepted outcome.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "fuzz/fuzzInput.h"
#include "fuzz/runSettings.h"
#include "fuzz/scratchGameDir.h"
#include "texttool/base/gameProfile.h"
#include "texttool/base/tempFiles.h"
#include "texttool/textio/textImport.h"

namespace {

using fuzzing::ScratchGameDir;

// Option bits that fuzzInput.h leaves free.
constexpr std::uint8_t optionGameFileIsDirectory = 0x40;
constexpr std::uint8_t optionArchiveIsDirectory = 0x80;

[[noreturn]] void brokenPromise(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "import promise broken: %s (%s)\n", what, detail.c_str());
    std::abort();
}

std::uint32_t bigEndian32At(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

std::uint32_t littleEndian32At(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// What a successful game-text import must keep: the first word, the version, the item count
// and the string count, and the items and routines behind the text block.
void checkGameFileKept(const std::string& before, const std::string& after,
                       const quillmark::GameProfile&)
{
    constexpr std::size_t header = 20;
    if (before.size() < header || after.size() < header) {
        brokenPromise("a successful import of a game file without a header", "");
    }
    const std::size_t oldEnd = header + bigEndian32At(before, 16);
    const std::size_t newEnd = header + bigEndian32At(after, 16);
    if (before.compare(0, 16, after, 0, 16) != 0) {
        brokenPromise("the game file's header words changed", "");
    }
    if (oldEnd > before.size() || newEnd > after.size() ||
        before.compare(oldEnd, std::string::npos, after, newEnd, std::string::npos) != 0) {
        brokenPromise("the bytes behind the text block changed", "");
    }
}

// What a successful resource-text import must keep when the old TEXT offsets were in order.
void checkArchiveKept(const std::string& before, const std::string& after,
                      const quillmark::GameProfile& profile)
{
    const auto first = static_cast<std::size_t>(profile.firstTextResource);
    const auto last =
        first + static_cast<std::size_t>(profile.textFileCount); // end of the TEXT part
    const std::size_t tableBytes = 4 * (static_cast<std::size_t>(profile.resourceCount) + 1);
    if (before.size() < tableBytes) {
        return;
    }
    for (std::size_t k = first; k < last; ++k) {
        if (littleEndian32At(before, 4 * k) > littleEndian32At(before, 4 * (k + 1))) {
            return;
        }
    }
    const std::size_t oldStart = littleEndian32At(before, 4 * first);
    const std::size_t oldEnd = littleEndian32At(before, 4 * last);
    if (oldStart < tableBytes || oldEnd > before.size() || after.size() < tableBytes) {
        return;
    }
    const std::size_t newEnd = littleEndian32At(after, 4 * last);
    if (before.compare(0, 4 * first, after, 0, 4 * first) != 0 ||
        before.compare(tableBytes, oldStart - tableBytes, after, tableBytes,
                       oldStart - tableBytes) != 0) {
        brokenPromise("the archive changed before its TEXT resources", "");
    }
    if (newEnd > after.size() ||
        before.compare(oldEnd, std::string::npos, after, newEnd, std::string::npos) != 0) {
        brokenPromise("the archive changed after its TEXT resources", "");
    }
}

// Runs one import step and checks what it left behind. rewritten is the file the step may
// replace, other the file it must not touch.
void checkNoCopyLeft(const std::filesystem::path& gameDir, const std::string& error)
{
    if (!quillmark::tempFileRegistry().registeredPaths().empty()) {
        brokenPromise("a temporary name is still registered",
                      quillmark::tempFileRegistry().registeredPaths().front());
    }
    for (const std::string& name : ScratchGameDir::entries(gameDir)) {
        if (name.find("~~tmp") != std::string::npos) {
            brokenPromise("a temporary copy was left behind", name + ": " + error);
        }
    }
}

// The whole import: both copies first, then both replacements, so on failure both files are
// as they were.
// Returns whether the import succeeded.
bool checkedWholeImport(const quillmark::RunSettings& settings,
                        const std::filesystem::path& gameFile, const std::filesystem::path& archive,
                        const std::filesystem::path& gameDir)
{
    const std::optional<std::string> gameBefore = ScratchGameDir::readFile(gameFile);
    const std::optional<std::string> archiveBefore = ScratchGameDir::readFile(archive);
    std::string error;
    bool failed = false;
    try {
        quillmark::importTexts(settings, quillmark::ImportMode::write);
    } catch (const std::exception& thrown) {
        failed = true;
        error = thrown.what();
    }
    quillmark::tempFileRegistry().cleanUp();
    if (failed && (ScratchGameDir::readFile(gameFile) != gameBefore ||
                   ScratchGameDir::readFile(archive) != archiveBefore)) {
        brokenPromise("a failed import changed a file", error);
    }
    if (!failed) {
        const std::optional<std::string> gameAfter = ScratchGameDir::readFile(gameFile);
        const std::optional<std::string> archiveAfter = ScratchGameDir::readFile(archive);
        if (!gameBefore || !archiveBefore || !gameAfter || !archiveAfter) {
            brokenPromise("a successful import without its files", "");
        }
        checkGameFileKept(*gameBefore, *gameAfter, *settings.profile);
        checkArchiveKept(*archiveBefore, *archiveAfter, *settings.profile);
    }
    checkNoCopyLeft(gameDir, error);
    return !failed;
}

void checkedImportStep(void (*step)(const quillmark::RunSettings&),
                       void (*checkKept)(const std::string&, const std::string&,
                                         const quillmark::GameProfile&),
                       const quillmark::RunSettings& settings,
                       const std::filesystem::path& rewritten, const std::filesystem::path& other,
                       const std::filesystem::path& gameDir)
{
    const std::optional<std::string> before = ScratchGameDir::readFile(rewritten);
    const std::optional<std::string> otherBefore = ScratchGameDir::readFile(other);
    std::string error;
    bool failed = false;
    try {
        step(settings);
    } catch (const std::exception& thrown) {
        failed = true;
        error = thrown.what();
    }
    quillmark::TempFileRegistry& registry = quillmark::tempFileRegistry();
    registry.cleanUp();

    if (failed && ScratchGameDir::readFile(rewritten) != before) {
        brokenPromise("a failed import changed the file", rewritten.string() + ": " + error);
    }
    if (!failed) {
        const std::optional<std::string> after = ScratchGameDir::readFile(rewritten);
        if (!before || !after) {
            brokenPromise("a successful import without its file", rewritten.string());
        }
        checkKept(*before, *after, *settings.profile);
    }
    if (ScratchGameDir::readFile(other) != otherBefore) {
        brokenPromise("an import step changed the other file", other.string());
    }
    checkNoCopyLeft(gameDir, error);
}

// Writes the input's files; with optionGameFileIsDirectory or optionArchiveIsDirectory a
// directory stands in the game file's or the archive's place.
void writeGameFiles(const fuzzing::FuzzInput& input, const ScratchGameDir& dirs,
                    const fuzzing::ProfileFileNames& names)
{
    dirs.clear();
    ScratchGameDir::writeFile(dirs.gameDir(), names.gameFile, input.files[0]);
    ScratchGameDir::writeFile(dirs.gameDir(), names.archive, input.files[1]);
    ScratchGameDir::writeFile(dirs.textDir(), names.gameTextFile, input.files[2]);
    ScratchGameDir::writeFile(dirs.textDir(), names.resourceTextFile, input.files[3]);
    for (const auto& [bit, name] : {std::pair{optionGameFileIsDirectory, names.gameFile},
                                    std::pair{optionArchiveIsDirectory, names.archive}}) {
        if ((input.options & bit) != 0) {
            std::error_code ignored;
            std::filesystem::remove(dirs.gameDir() / name, ignored);
            std::filesystem::create_directory(dirs.gameDir() / name, ignored);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzzing::FuzzInput input = fuzzing::splitFuzzInput(data, size, 4);
    const ScratchGameDir& dirs = ScratchGameDir::shared();
    dirs.clear();
    const quillmark::RunSettings settings = fuzzing::applyRunSettings(input.options, {"-i"}, dirs);
    const fuzzing::ProfileFileNames names = fuzzing::fileNamesOf(settings);
    writeGameFiles(input, dirs, names);

    const std::filesystem::path gameFile = dirs.gameDir() / names.gameFile;
    const std::filesystem::path archive = dirs.gameDir() / names.archive;
    // A failed import has left both files as they were (checked), so the step starts from them.
    if (!checkedWholeImport(settings, gameFile, archive, dirs.gameDir())) {
        checkedImportStep(quillmark::importResourceTexts, checkArchiveKept, settings, archive,
                          gameFile, dirs.gameDir());
    }
    return 0;
}
