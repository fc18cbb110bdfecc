/*
 * Reads a file piece by piece into a vector, checking the size limit before each piece is added,
 * so the vector stays within maxModuleBytes.
 */
#include "tools/xmrender/moduleFile.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "systemText/filePaths.h"

namespace xmrender {

namespace {

constexpr std::size_t pieceBytes = 64 * 1024;

} // namespace

bool readModuleFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error)
{
    std::error_code statusError;
    // The error_code overload keeps a failing status query from throwing; the open below then
    // decides.
    if (std::filesystem::is_directory(systemtext::nativePath(path), statusError)) {
        error = "it is a directory";
        return false;
    }
    std::ifstream in(systemtext::nativePath(path), std::ios::binary);
    if (!in.is_open()) {
        error.clear();
        return false;
    }
    bytes.clear();
    std::array<char, pieceBytes> piece;
    // The last, short read sets both eof and fail, yet gcount still reports its bytes, so they are
    // added before the loop ends.
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (bytes.size() + got > maxModuleBytes) {
            error = "it is larger than 64 MB, which no XM module is";
            return false;
        }
        bytes.insert(bytes.end(), piece.data(), piece.data() + got);
    }
    // Only reaching the end of the file counts as success; on failure bytes may hold the part read
    // so far.
    if (in.bad() || !in.eof()) {
        error = "it cannot be read";
        return false;
    }
    return true;
}

} // namespace xmrender
