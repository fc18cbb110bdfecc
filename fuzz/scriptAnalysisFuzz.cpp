// Fuzzes the script analysis with -s -v -V: the input holds the option bits, the game file,
// the archive and the text index (fuzzInput.h). One ScriptAnalyzer is built for the current
// profile, run once and destroyed, as the program does. A std::exception is the program's own
// error report and an accepted outcome; anything the sanitizers see is a finding, and so is a
// change to the game file or the archive, which the analysis only reads.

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
#include "texttool/base/gameProfile.h"
#include "texttool/driver/options.h"
#include "texttool/scripts/scriptAnalyzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using fuzzing::ScratchGameDir;
    const fuzzing::FuzzInput input = fuzzing::splitFuzzInput(data, size, 3);
    const ScratchGameDir& dirs = ScratchGameDir::shared();
    dirs.clear();
    const quillmark::RunSettings settings =
        fuzzing::applyRunSettings(input.options, {"-s", "-v", "-V"}, dirs);
    const fuzzing::ProfileFileNames names = fuzzing::fileNamesOf(settings);
    ScratchGameDir::writeFile(dirs.gameDir(), names.gameFile, input.files[0]);
    ScratchGameDir::writeFile(dirs.gameDir(), names.archive, input.files[1]);
    ScratchGameDir::writeFile(dirs.gameDir(), names.textIndex, input.files[2]);

    const auto gameFile = dirs.gameDir() / names.gameFile;
    const auto archive = dirs.gameDir() / names.archive;
    const std::optional<std::string> gameBefore = ScratchGameDir::readFile(gameFile);
    const std::optional<std::string> archiveBefore = ScratchGameDir::readFile(archive);

    try {
        const quillmark::AnalysisTasks tasks{.listing = true,
                                             .addresses = quillmark::options().writeAddresses,
                                             .wav2Txt = true,
                                             .txt2Wav = true};
        quillmark::ScriptAnalyzer analyzer(settings, tasks);
        analyzer.run();
    } catch (const std::exception&) {
    }
    ScratchGameDir::abortIfChanged(gameFile, gameBefore);
    ScratchGameDir::abortIfChanged(archive, archiveBefore);
    return 0;
}
