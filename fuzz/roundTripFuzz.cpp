// Fuzzes the export-edit-import cycle without the edit: the input holds the option bits, the
// game file and the archive (fuzzInput.h). When both export steps succeed and no string
// holds a line feed (the one byte the text files cannot carry), importing the two text files
// again with the same -w must succeed and give back the game file byte for byte, and the
// archive byte for byte except its end entry, which becomes the archive's length. The
// character maps are left at "en", the identity: the other maps send two game codes to one
// letter. Anything else aborts, so libFuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzzInput.h"
#include "fuzz/runSettings.h"
#include "fuzz/scratchGameDir.h"
#include "texttool/base/gameProfile.h"
#include "texttool/base/tempFiles.h"
#include "texttool/textio/textExport.h"
#include "texttool/textio/textImport.h"

namespace {

using fuzzing::ScratchGameDir;

[[noreturn]] void roundTripBroken(const char* what, const std::string& detail = "")
{
    std::fprintf(stderr, "round trip broken: %s %s\n", what, detail.c_str());
    std::abort();
}

bool succeeds(void (*step)(const quillmark::RunSettings&), const quillmark::RunSettings& settings)
{
    try {
        step(settings);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::uint32_t readField(const std::string& bytes, std::size_t at, bool bigEndian)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[at + (bigEndian ? i : 3 - i)]);
        value = (value << 8) | byte;
    }
    return value;
}

bool holdsLineFeed(const std::string& bytes, std::size_t from, std::size_t to)
{
    return std::string_view(bytes).substr(from, to - from).find('\n') != std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzzing::FuzzInput input = fuzzing::splitFuzzInput(data, size, 2);
    if (!input.files[0] || !input.files[1]) {
        return 0;
    }
    const std::uint8_t options =
        input.options &
        static_cast<std::uint8_t>(~(fuzzing::optionLanguageMask << fuzzing::optionLanguageShift));
    const ScratchGameDir& dirs = ScratchGameDir::shared();
    dirs.clear();
    const quillmark::RunSettings settings = fuzzing::applyRunSettings(options, {"-o"}, dirs);
    const fuzzing::ProfileFileNames names = fuzzing::fileNamesOf(settings);
    const std::string gameFile(*input.files[0]);
    const std::string archive(*input.files[1]);
    ScratchGameDir::writeFile(dirs.gameDir(), names.gameFile, gameFile);
    ScratchGameDir::writeFile(dirs.gameDir(), names.archive, archive);
    if (!succeeds(quillmark::exportGameTexts, settings) ||
        !succeeds(quillmark::exportResourceTexts, settings)) {
        return 0;
    }

    // The game-text export read the strings whole, so the text block is there. The TEXT part
    // of the archive may also lie beyond its end, where an export meets only empty resources.
    const quillmark::GameProfile& profile = *settings.profile;
    const std::size_t textEnd = 20 + readField(gameFile, 16, true);
    const std::size_t textPartStart =
        readField(archive, 4 * static_cast<std::size_t>(profile.firstTextResource), false);
    const std::size_t textPartEnd = readField(
        archive, 4 * static_cast<std::size_t>(profile.firstTextResource + profile.textFileCount),
        false);
    const bool textPartInside = textPartStart <= textPartEnd && textPartEnd <= archive.size();
    if (holdsLineFeed(gameFile, 20, textEnd) ||
        (textPartInside && holdsLineFeed(archive, textPartStart, textPartEnd))) {
        return 0;
    }

    const quillmark::RunSettings importSettings = fuzzing::applyRunSettings(options, {"-i"}, dirs);
    const std::filesystem::path gamePath = dirs.gameDir() / names.gameFile;
    const std::filesystem::path archivePath = dirs.gameDir() / names.archive;
    if (!succeeds(quillmark::importGameTexts, importSettings)) {
        roundTripBroken("the game-text import failed");
    }
    quillmark::tempFileRegistry().cleanUp();
    if (ScratchGameDir::readFile(gamePath) != gameFile) {
        roundTripBroken("the game file changed");
    }

    // The import needs the whole offset table, copies the bytes up to the TEXT part and
    // refuses a TEXT part that starts inside the table, which its new table would overwrite;
    // the export reads only the TEXT part's entries and seeks to its start.
    const std::size_t endEntry = 4 * static_cast<std::size_t>(profile.resourceCount);
    if (archive.size() < endEntry + 4 || !textPartInside || textPartStart < endEntry + 4) {
        return 0;
    }
    if (!succeeds(quillmark::importResourceTexts, importSettings)) {
        roundTripBroken("the resource-text import failed");
    }
    quillmark::tempFileRegistry().cleanUp();
    std::string expected = archive;
    const auto length = static_cast<std::uint32_t>(archive.size());
    for (std::size_t i = 0; i < 4; ++i) {
        expected[endEntry + i] = static_cast<char>(length >> (8 * i));
    }
    if (ScratchGameDir::readFile(archivePath) != expected) {
        roundTripBroken("the archive changed");
    }
    return 0;
}
