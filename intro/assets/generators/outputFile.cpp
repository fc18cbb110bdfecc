/*
 * Checks a generator's command line and writes its finished bytes to disk. A main parses its
 * arguments first, then passes outDir to the writers; writeTgaFile only encodes and hands over to
 * writeOutputFile, where file errors are reported.
 */
#include "intro/assets/generators/outputFile.h"

#include <fstream>
#include <iostream>

namespace assets {

bool parseGeneratorArgs(int argc, char** argv, bool wantsFont, GeneratorArgs& args)
{
    const int expected = wantsFont ? 3 : 2;
    if (argc != expected) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "generator") << " OUTDIR"
                  << (wantsFont ? " FONTFILE" : "") << '\n';
        return false;
    }
    args.outDir = argv[1];
    if (wantsFont) {
        args.fontFile = argv[2];
    }
    return true;
}

bool writeOutputFile(const std::string& program, const std::string& outDir, const std::string& name,
                     const std::vector<std::uint8_t>& bytes)
{
    const std::string path = outDir + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the test below also catches a failure that shows only
    // then, such as a full disk; a failed open is caught there too.
    out.close();
    if (!out) {
        std::cerr << program << ": can't write " << path << '\n';
        return false;
    }
    return true;
}

bool writeTgaFile(const std::string& program, const std::string& outDir, const std::string& name,
                  const Picture& picture, RowOrder order)
{
    return writeOutputFile(program, outDir, name, encodeTga(picture, order));
}

} // namespace assets
