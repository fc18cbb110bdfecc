// Fuzzes the text export (-o): the input holds the option bits, the game file and the
// archive (fuzzInput.h). Both export steps run on every input, also after the first fails,
// so the archive is reached with any game file. A std::exception is the program's own error
// report and an accepted outcome; anything the sanitizers see is a finding, and so is a
// change to the game file or the archive, which the export only reads.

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
#include "texttool/textio/textExport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using fuzzing::ScratchGameDir;
    const fuzzing::FuzzInput input = fuzzing::splitFuzzInput(data, size, 2);
    const ScratchGameDir& dirs = ScratchGameDir::shared();
    dirs.clear();
    const quillmark::RunSettings settings = fuzzing::applyRunSettings(input.options, {"-o"}, dirs);
    const fuzzing::ProfileFileNames names = fuzzing::fileNamesOf(settings);
    ScratchGameDir::writeFile(dirs.gameDir(), names.gameFile, input.files[0]);
    ScratchGameDir::writeFile(dirs.gameDir(), names.archive, input.files[1]);

    const auto gameFile = dirs.gameDir() / names.gameFile;
    const auto archive = dirs.gameDir() / names.archive;
    const std::optional<std::string> gameBefore = ScratchGameDir::readFile(gameFile);
    const std::optional<std::string> archiveBefore = ScratchGameDir::readFile(archive);

    try {
        quillmark::exportGameTexts(settings);
    } catch (const std::exception&) {
    }
    try {
        quillmark::exportResourceTexts(settings);
    } catch (const std::exception&) {
    }
    ScratchGameDir::abortIfChanged(gameFile, gameBefore);
    ScratchGameDir::abortIfChanged(archive, archiveBefore);
    return 0;
}
