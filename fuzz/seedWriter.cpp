// fuzzSeeds OUTDIR: writes the seed corpus of every fuzz target into OUTDIR/<target>/, built
// with the project's own builders, so no corpus is downloaded or committed.

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "fuzz/gameSeeds.h"
#include "fuzz/poSeeds.h"
#include "fuzz/xmSeeds.h"

namespace {

// Replaces files of the same name and leaves others in dir alone. Seed names must differ within
// one target, or the later seed overwrites the earlier.
void writeSeeds(const std::filesystem::path& dir, const std::vector<fuzzing::Seed>& seeds)
{
    std::filesystem::create_directories(dir);
    for (const fuzzing::Seed& seed : seeds) {
        std::ofstream out(dir / seed.name, std::ios::binary | std::ios::trunc);
        out.write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()));
        // Closed before the test so that a failed flush is noticed too.
        out.close();
        if (!out) {
            throw std::runtime_error("cannot write " + (dir / seed.name).string());
        }
    }
}

// Command lines as users type them, arguments separated by zero bytes.
std::vector<fuzzing::Seed> commandLineSeeds()
{
    using namespace std::string_literals;
    // The s suffix keeps the literal's full length, whereas a conversion from a plain char pointer
    // would stop at the first zero byte. A digit from 0 to 7 straight after \0 would be read as
    // part of the escape. The "long" seed comes to 4 + 1100 + 1 + 1030 = 2135 bytes.
    return {
        {"example1", "-ovVsOwldp\0de\0c:\\simon\0c:\\simon\\txt"s},
        {"example2", "-i\0-w\0-l\0pt"s},
        {"stops", "-o--\0-p\0x"s},
        {"repeated", "-pp\0a\0-p\0b\0-l\0DE\0-2\0-l"s},
        {"long", "-dp\0"s + std::string(1100, 'd') + "\0"s + std::string(1030, '\\')},
        {"letters", "-abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\0v"s},
    };
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: fuzzSeeds OUTDIR\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    try {
        writeSeeds(outDir / "exportFuzz", fuzzing::exportSeeds());
        writeSeeds(outDir / "scriptAnalysisFuzz", fuzzing::scriptAnalysisSeeds());
        writeSeeds(outDir / "importFuzz", fuzzing::importSeeds());
        // The round trip starts from the export seeds, so a change to exportSeeds() alters both
        // corpora.
        writeSeeds(outDir / "roundTripFuzz", fuzzing::exportSeeds());
        writeSeeds(outDir / "xmSongFuzz", fuzzing::xmSongSeeds());
        writeSeeds(outDir / "commandLineFuzz", commandLineSeeds());
        writeSeeds(outDir / "poReaderFuzz", fuzzing::poSeeds());
    } catch (const std::exception& error) {
        // Seeds written before the failure stay on disk; status 1 tells this case from the 2 of a
        // wrong call.
        std::cerr << "fuzzSeeds: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
