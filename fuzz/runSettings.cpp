/*
 * Turns an option byte and a list of function letters into a command line and runs it through the
 * program's own option parser, so a fuzz run gets its settings as a real start would.
 */
#include "fuzz/runSettings.h"

#include "fuzz/fuzzInput.h"
#include "texttool/driver/options.h"

namespace fuzzing {

quillmark::RunSettings applyRunSettings(std::uint8_t optionBits,
                                        const std::vector<std::string>& functions,
                                        const ScratchGameDir& dirs)
{
    std::vector<std::string> args{"quillmark"};
    args.insert(args.end(), functions.begin(), functions.end());
    if (optionBits & optionSecondGame) {
        args.push_back("-2");
    }
    if (optionBits & optionCrLf) {
        args.push_back("-w");
    }
    if (optionBits & optionAddresses) {
        args.push_back("-O");
    }
    args.push_back("-l");
    args.push_back(fuzzLanguages[(optionBits >> optionLanguageShift) & optionLanguageMask]);
    args.push_back("-p");
    args.push_back(dirs.gameDir().string());
    args.push_back("-d");
    args.push_back(dirs.textDir().string());

    // argv only borrows the characters of args, so args must be complete by now: a later push_back
    // could move the strings and leave these pointers dangling.
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    argv.push_back(nullptr);

    // Options set by an earlier run in this process must not leak into this one. The count passed
    // on leaves out the closing null.
    quillmark::resetOptions();
    quillmark::parseOptions(static_cast<int>(args.size()), argv.data());
    return quillmark::runSettingsFrom(quillmark::options());
}

ProfileFileNames fileNamesOf(const quillmark::RunSettings& settings)
{
    const quillmark::GameProfile& profile = *settings.profile;
    // Filled by position: the order must match the fields of ProfileFileNames, and since all are
    // strings a swap would still compile.
    return {profile.gameFileName, profile.archiveFileName, profile.textIndexFileName,
            profile.gameTextFileName, profile.resourceTextFileName};
}

} // namespace fuzzing
