// Fuzzes the command line: the input is split at zero bytes into the arguments after the
// program name, which parseOptions reads as the program's start-up does, followed by the run
// settings made from them. The logic error for too many value letters, the refusal of a
// command line that would not run what it says and of a path that does not fit are the
// program's own reports; beyond the sanitizers, the limits of
// the three values are checked: -p and -d keep at most 1023 characters, -l at most 2, and the
// paths at most 1023.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "texttool/base/paths.h"
#include "texttool/driver/options.h"

namespace {

void checkLength(const std::string& value, std::size_t limit, const char* what)
{
    if (value.size() > limit) {
        std::fprintf(stderr, "%s holds %zu characters, more than %zu\n", what, value.size(), limit);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args{"quillmark"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty()) {
        args.push_back(current);
    }
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    argv.push_back(nullptr);

    quillmark::resetOptions();
    try {
        quillmark::parseOptions(static_cast<int>(args.size()), argv.data());
    } catch (const std::logic_error&) {
        return 0;
    } catch (const quillmark::CommandLineError&) {
        return 0;
    }
    const quillmark::Options& options = quillmark::options();
    quillmark::RunSettings settings;
    try {
        settings = quillmark::runSettingsFrom(options);
    } catch (const std::runtime_error&) {
        return 0;
    }

    checkLength(options.gameDir, quillmark::pathValueCapacity - 1, "gameDir");
    checkLength(options.outputDir, quillmark::pathValueCapacity - 1, "outputDir");
    checkLength(options.language, quillmark::languageValueCapacity - 1, "language");
    checkLength(settings.gameFilePath, quillmark::maxPathLength, "gameFilePath");
    checkLength(settings.archiveFilePath, quillmark::maxPathLength, "archiveFilePath");
    return 0;
}
