/*
 * Loads a regular file into a byte vector piece by piece, refusing other kinds of file before any
 * read and stopping once the size limit would be passed.
 */
#include "tools/xmrender/moduleFile.h"

#include <array>
#include <fstream>

#include "systemText/regularFile.h"

namespace xmrender {

namespace {

constexpr std::size_t pieceBytes = 64 * 1024;

} // namespace

bool readModuleFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error)
{
    // A named pipe would wait for a writer, a device read without end.
    std::ifstream in;
    switch (systemtext::openIfRegular(in, path)) {
    case systemtext::OpenedKind::regular:
        break;
    case systemtext::OpenedKind::directory:
        error = "it is a directory";
        return false;
    case systemtext::OpenedKind::nullDevice:
    case systemtext::OpenedKind::other:
        error = "it is not a regular file";
        return false;
    case systemtext::OpenedKind::failed:
        error.clear();
        return false;
    }
    bytes.clear();
    std::array<char, pieceBytes> piece;
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        // Tested before the insert, so bytes never grows past the limit; a file of exactly 64 MB
        // still passes.
        if (bytes.size() + got > maxModuleBytes) {
            error = "it is larger than 64 MB, which no XM module is";
            return false;
        }
        bytes.insert(bytes.end(), piece.data(), piece.data() + got);
    }
    // The last, short read sets both eof and fail, so reaching the end is what marks success. An
    // empty file succeeds with no bytes.
    if (in.bad() || !in.eof()) {
        error = "it cannot be read";
        return false;
    }
    return true;
}

} // namespace xmrender
