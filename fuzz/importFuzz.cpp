// Fuzzes the text import (-i): the input holds the option bits, the game file, the archive,
// the game-text file and the resource-text file (fuzzInput.h). Both import steps run on every
// input. After each step the exit clean-up of the temporary-file registry runs, as it would
// at the end of the program, and the promise of the import is checked:
//   - a step that failed left its game file byte for byte as it was;
//   - no step touches the other step's file;
//   - no ~~tmp file remains in the game directory, and none is still registered.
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

#include "fuzz/fuzzInput.h"
#include "fuzz/runSettings.h"
#include "fuzz/scratchGameDir.h"
#include "texttool/driver/tempFiles.h"
#include "texttool/textio/textImport.h"

namespace {

using fuzzing::ScratchGameDir;

const ScratchGameDir& scratch()
{
    static const ScratchGameDir dirs;
    return dirs;
}

[[noreturn]] void brokenPromise(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "import promise broken: %s (%s)\n", what, detail.c_str());
    std::abort();
}

// Runs one import step and checks what it left behind. rewritten is the file the step may
// replace, other the file it must not touch.
void checkedImportStep(void (*step)(), const std::filesystem::path& rewritten,
                       const std::filesystem::path& other, const std::filesystem::path& gameDir)
{
    const std::optional<std::string> before = ScratchGameDir::readFile(rewritten);
    const std::optional<std::string> otherBefore = ScratchGameDir::readFile(other);
    std::string error;
    bool failed = false;
    try {
        step();
    } catch (const std::exception& thrown) {
        failed = true;
        error = thrown.what();
    }
    quillmark::TempFileRegistry& registry = quillmark::tempFileRegistry();
    registry.cleanUp();

    if (failed && ScratchGameDir::readFile(rewritten) != before) {
        brokenPromise("a failed import changed the file", rewritten.string() + ": " + error);
    }
    if (!failed && !ScratchGameDir::readFile(rewritten)) {
        brokenPromise("a successful import lost the file", rewritten.string());
    }
    if (ScratchGameDir::readFile(other) != otherBefore) {
        brokenPromise("an import step changed the other file", other.string());
    }
    if (!registry.registeredPaths().empty()) {
        brokenPromise("a temporary name is still registered", registry.registeredPaths().front());
    }
    for (const std::string& name : ScratchGameDir::entries(gameDir)) {
        if (name.find("~~tmp") != std::string::npos) {
            brokenPromise("a temporary copy was left behind", name + (failed ? ": " + error : ""));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzzing::FuzzInput input = fuzzing::splitFuzzInput(data, size, 4);
    const ScratchGameDir& dirs = scratch();
    dirs.clear();
    fuzzing::applyRunSettings(input.options, {"-i"}, dirs);
    const fuzzing::ProfileFileNames names = fuzzing::currentFileNames();
    ScratchGameDir::writeFile(dirs.gameDir(), names.gameFile, input.files[0]);
    ScratchGameDir::writeFile(dirs.gameDir(), names.archive, input.files[1]);
    ScratchGameDir::writeFile(dirs.textDir(), names.gameTextFile, input.files[2]);
    ScratchGameDir::writeFile(dirs.textDir(), names.resourceTextFile, input.files[3]);

    const std::filesystem::path gameFile = dirs.gameDir() / names.gameFile;
    const std::filesystem::path archive = dirs.gameDir() / names.archive;
    checkedImportStep(quillmark::importGameTexts, gameFile, archive, dirs.gameDir());
    checkedImportStep(quillmark::importResourceTexts, archive, gameFile, dirs.gameDir());
    return 0;
}
