/*
 * Walks an XM module's headers, pattern cells and sample sizes from front to back and names the
 * first part that reaches past the last byte. One running offset goes from the module header
 * through the patterns to the instruments, each part's end being the next one's start. A
 * bounds-checked reader supplies the fields and gives 0 for bytes past the end, so the walk can
 * read first and test the offset afterwards.
 */
#include "tools/xmrender/moduleExtent.h"

#include <cstdio>

namespace xmrender {

namespace {

constexpr std::uint64_t headerSizeOffset = 60;
constexpr std::uint64_t patternHeaderBytes = 9;
constexpr std::uint64_t sampleHeaderBytes = 40;
constexpr std::uint64_t sampleCountOffset = 27;
constexpr std::uint64_t instrumentFieldsEnd = 241; // the fields the loader reads after N
constexpr std::uint8_t sixteenBitFlag = 0x10;
constexpr int maxSamplesPerInstrument = 16;

class ModuleWalk {
public:
    explicit ModuleWalk(const std::vector<std::uint8_t>& module) : bytes_(module) {}

    // The argument is the offset one past the last byte needed, so a part ending exactly at the
    // module's size still fits.
    bool has(std::uint64_t end) const { return end <= bytes_.size(); }
    std::uint32_t byteAt(std::uint64_t at) const
    {
        return has(at + 1) ? bytes_[static_cast<std::size_t>(at)] : 0u;
    }
    std::uint32_t read16(std::uint64_t at) const { return byteAt(at) | byteAt(at + 1) << 8; }
    std::uint32_t read32(std::uint64_t at) const { return read16(at) | read16(at + 2) << 16; }

    // Skips the packed cells of one pattern from at; returns where they end, or the module's
    // size plus one when they do not end inside it.
    std::uint64_t skipCells(std::uint64_t at, std::uint64_t cells) const
    {
        // A cell takes at least one byte, so even a huge cell count stops where the data does.
        for (std::uint64_t cell = 0; cell < cells; ++cell) {
            if (!has(at + 1)) {
                return bytes_.size() + 1;
            }
            const std::uint32_t first = bytes_[static_cast<std::size_t>(at)];
            ++at;
            // Without the top bit this byte is itself the first of five cell bytes. With it, bits
            // 0 to 4 each announce one more byte: 0x83 has two of them set, so that cell takes 3
            // bytes.
            if ((first & 0x80) == 0) {
                at += 4;
                continue;
            }
            for (int bit = 0; bit < 5; ++bit) {
                at += (first >> bit) & 1;
            }
        }
        return at;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
};

std::string numbered(const char* what, unsigned number, unsigned count)
{
    char text[96];
    std::snprintf(text, sizeof text, "inside %s %u of %u", what, number, count);
    return text;
}

} // namespace

std::string whereModuleEnds(const std::vector<std::uint8_t>& module)
{
    const ModuleWalk walk(module);
    const std::uint64_t headerSize = walk.read32(headerSizeOffset);
    // The bytes up to offset 80 are required even when the stated size is smaller. With a size of
    // 276 the patterns start at 336.
    if (!walk.has(headerSizeOffset + 20) || !walk.has(headerSizeOffset + headerSize)) {
        return "inside the module header";
    }
    const std::uint32_t channels = walk.read16(68);
    const std::uint32_t patterns = walk.read16(70);
    const std::uint32_t instruments = walk.read16(72);
    std::uint64_t at = headerSizeOffset + headerSize;
    for (std::uint32_t p = 0; p < patterns; ++p) {
        const std::uint32_t rows = walk.read16(at + 5);
        const std::uint32_t packedSize = walk.read16(at + 7);
        at += patternHeaderBytes;
        // The packed size only tells whether cells follow; where they end comes from decoding
        // them.
        if (walk.has(at) && packedSize != 0) {
            at = walk.skipCells(at, std::uint64_t{rows} * channels);
        }
        if (!walk.has(at)) {
            return numbered("pattern", p, patterns);
        }
    }
    for (std::uint32_t i = 1; i <= instruments; ++i) {
        const std::uint64_t start = at;
        const std::uint64_t size = walk.read32(start);
        const std::uint32_t samples = walk.read16(start + sampleCountOffset);
        // Only an instrument with samples needs all 241 bytes; one without needs just the 29 that
        // reach through its sample count.
        if (!walk.has(start + sampleCountOffset + 2) ||
            (samples > 0 && !walk.has(start + instrumentFieldsEnd))) {
            return numbered("the header of instrument", i, instruments);
        }
        if (samples > maxSamplesPerInstrument) {
            return ""; // the loader refuses such a module; it says why itself
        }
        at = start + size;
        std::uint64_t dataBytes = 0;
        for (std::uint32_t s = 0; s < samples; ++s) {
            const std::uint64_t length = walk.read32(at);
            const bool sixteenBit = (walk.byteAt(at + 14) & sixteenBitFlag) != 0;
            // A 16-bit sample counts in whole 2-byte units: a length of 7 adds 6.
            dataBytes += sixteenBit ? length / 2 * 2 : length;
            at += sampleHeaderBytes;
        }
        if (!walk.has(at)) {
            return numbered("the sample headers of instrument", i, instruments);
        }
        at += dataBytes;
        if (!walk.has(at)) {
            return numbered("the sample data of instrument", i, instruments);
        }
    }
    return "";
}

} // namespace xmrender
