/*
 * Checks the committed asset files byte by byte: the TGA pictures, the font's cell grid, the icon
 * file and the page text. Each test reads its files from assetDir and compares them with sizes,
 * offsets and levels written out here. Size checks that guard later indexing are ASSERTs, which
 * end the test, while independent findings are EXPECTs, so one run can report several of them.
 */
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace {

using namespace testing_support;

const std::filesystem::path assetDir = INTRO_ASSET_DIR;

struct TgaSlot {
    std::string name;
    int width;
    int height;
    // Byte 17 of the TGA header: 0x20 means the top row is stored first, 0x00 the bottom row.
    std::uint8_t descriptor;
};

// The low byte comes first, so 0x00 0x01 gives 256. The index is not checked: callers make sure
// that at + 1 lies inside the bytes.
int readLittleEndian16(const Bytes& bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8);
}

TEST(AssetFiles, EveryPictureHasTheHeaderSizeAndRowOrderOfItsSlot)
{
    const std::vector<TgaSlot> slots = {
        {"DATA_BACK", 256, 256, 0x20}, {"DATA_FONT", 256, 256, 0x00}, {"DATA_LOGO", 512, 512, 0x20},
        {"DATA_1", 64, 64, 0x00},      {"DATA_3", 64, 64, 0x00},      {"DATA_2", 64, 64, 0x00},
        {"TEST_ICON", 32, 32, 0x20},
    };
    // The header up to the width: no identification text, no colour map in use, type 2
    // (uncompressed true colour) and an origin of 0, 0.
    const Bytes header = {0, 0, 2, 0, 0, 0, 0, 0x18, 0, 0, 0, 0};
    for (const TgaSlot& slot : slots) {
        SCOPED_TRACE(slot.name);
        const Bytes bytes = readFileBytes(assetDir / "pictures" / (slot.name + ".tga"));
        ASSERT_GE(bytes.size(), 18u);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12), header);
        EXPECT_EQ(readLittleEndian16(bytes, 12), slot.width);
        EXPECT_EQ(readLittleEndian16(bytes, 14), slot.height);
        EXPECT_EQ(bytes[16], 24);
        EXPECT_EQ(bytes[17], slot.descriptor);
        // Nothing may follow the pixels: a 64 x 64 picture is 18 + 64 * 64 * 3 = 12306 bytes.
        EXPECT_EQ(bytes.size(), 18u + static_cast<std::size_t>(slot.width) * slot.height * 3);
    }
}

// The font picture as seen: (x, y) with y = 0 the top row, which is stored last.
class FontPicture {
public:
    FontPicture() : bytes_(readFileBytes(assetDir / "pictures" / "DATA_FONT.tga")) {}

    // Must hold before grey() is called, since grey() indexes the bytes without a check.
    bool complete() const { return bytes_.size() == 18 + 256 * 256 * 3; }
    // Red, green and blue equal, or -1.
    int grey(int x, int y) const
    {
        // Row y = 255 starts right after the header at byte 18, and row y = 0 at 18 + 255 * 256 *
        // 3 = 195858.
        const std::size_t at = 18 + (static_cast<std::size_t>(255 - y) * 256 + x) * 3;
        return bytes_[at] == bytes_[at + 1] && bytes_[at] == bytes_[at + 2] ? bytes_[at] : -1;
    }

private:
    Bytes bytes_;
};

// The grey level that fills the font picture wherever no glyph is drawn.
constexpr int background = 60;

// Counts the texels of the box [x0, x0 + size) x [y0, y0 + size) for which test holds.
template <typename Test>
int countTexels(const FontPicture& font, int x0, int y0, int width, int height, Test test)
{
    int count = 0;
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            // A coloured texel arrives as -1, which none of the tests passed in this file accepts,
            // so it is missing from the count and the comparison fails.
            count += test(font.grey(x, y)) ? 1 : 0;
        }
    }
    return count;
}

TEST(AssetFiles, FontCellsHoldGlyphsWhiteOrGreyByTheirNumber)
{
    const FontPicture font;
    ASSERT_TRUE(font.complete());
    const auto isBackground = [](int level) { return level == background; };
    const auto isWhite = [](int level) { return level == 255; };
    const auto isInk = [](int level) { return level >= 200; };
    const auto isLightGrey = [](int level) { return level >= background; };
    for (int cell = 0; cell < 98; ++cell) {
        SCOPED_TRACE("font cell " + std::to_string(cell));
        // Cells are 11 texels apart, 18 to a row: cell 40 is column 4 of row 2, at (44, 22). The
        // last one, cell 97, is column 7 of row 5.
        const int x0 = cell % 18 * 11;
        const int y0 = cell / 18 * 11;
        // The glyph has the first 10 x 10 texels of its cell; the 11th column and row stay
        // background and separate it from its neighbours.
        EXPECT_EQ(countTexels(font, x0 + 10, y0, 1, 11, isBackground), 11) << "11th column";
        EXPECT_EQ(countTexels(font, x0, y0 + 10, 11, 1, isBackground), 11) << "11th row";
        // Cells 32 to 35 are blank and 64 to 71 solid white, so neither group could pass the glyph
        // check of the last branch.
        if (cell >= 32 && cell < 36) {
            EXPECT_EQ(countTexels(font, x0, y0, 10, 10, isBackground), 100);
        } else if (cell >= 64 && cell < 72) {
            EXPECT_EQ(countTexels(font, x0, y0, 10, 10, isWhite), 100);
        } else {
            EXPECT_EQ(countTexels(font, x0, y0, 10, 10, isLightGrey), 100) << "light on grey";
            // Three texels of level 200 or more are enough, as the smallest glyphs have little
            // ink.
            EXPECT_GE(countTexels(font, x0, y0, 10, 10, isInk), 3) << "a glyph";
        }
    }
}

TEST(AssetFiles, FontPictureIsGreyBesideAndBelowTheCellsAndWhiteAtTheLowerLeftCorner)
{
    const FontPicture font;
    ASSERT_TRUE(font.complete());
    const auto isBackground = [](int level) { return level == background; };
    // Right of the 18 cell columns, right of the last cells of row 5, and below row 5.
    EXPECT_EQ(countTexels(font, 198, 0, 58, 66, isBackground), 58 * 66);
    // Row 5 holds cells 90 to 97, so its free part starts at x = 8 * 11 = 88 and is 10 * 11 = 110
    // wide, up to the grid's edge at 198.
    EXPECT_EQ(countTexels(font, 88, 55, 110, 11, isBackground), 110 * 11);
    const int belowWhite =
        countTexels(font, 0, 66, 256, 190, [](int level) { return level == 255; });
    // No texel can be both levels, so the two counts add up to the whole area only if every texel
    // is one or the other.
    EXPECT_EQ(countTexels(font, 0, 66, 256, 190, isBackground) + belowWhite, 256 * 190);
    // "~" samples texels 0 to 2 from the lower left corner in both directions.
    EXPECT_EQ(countTexels(font, 0, 252, 4, 4, [](int level) { return level == 255; }), 16);
}

TEST(AssetFiles, IconFileHoldsTheIconPictureAt16_32_48And256PixelsAs32BitImages)
{
    const Bytes ico = readFileBytes(assetDir / "pictures" / "TEST_ICON.ico");
    const Bytes tga = readFileBytes(assetDir / "pictures" / "TEST_ICON.tga");
    ASSERT_EQ(tga.size(), 18u + 32 * 32 * 3);
    ASSERT_GE(ico.size(), 6u + 4 * 16);
    // Reserved 0, type 1 (icon) and 4 images, each number in two bytes.
    EXPECT_EQ(Bytes(ico.begin(), ico.begin() + 6), (Bytes{0, 0, 1, 0, 4, 0}));
    const int sizes[] = {16, 32, 48, 256};
    // Where the next image must start. The first follows the 6-byte header and four 16-byte
    // directory entries, at byte 70.
    std::size_t image = 6 + 4 * 16;
    for (std::size_t index = 0; index < 4; ++index) {
        const int side = sizes[index];
        SCOPED_TRACE(side);
        const std::size_t entry = 6 + 16 * index;
        const auto pixels = static_cast<std::size_t>(side) * side;
        // The mask has one bit per pixel and rows padded to 4 bytes: a side of 48 needs 8 bytes a
        // row, 384 in all.
        const std::size_t maskBytes = (static_cast<std::size_t>(side) + 31) / 32 * 4 * side;
        const std::size_t bytes = 40 + pixels * 4 + maskBytes;
        // The directory has one byte for a side, and 256 is written as 0.
        const auto sizeByte = static_cast<std::uint8_t>(side == 256 ? 0 : side);
        EXPECT_EQ(Bytes(ico.begin() + entry, ico.begin() + entry + 4),
                  (Bytes{sizeByte, sizeByte, 0, 0}));
        EXPECT_EQ(readLittleEndian16(ico, entry + 6), 32); // bits per pixel
        const auto read32 = [&](std::size_t at) {
            return static_cast<std::size_t>(readLittleEndian16(ico, at)) +
                   (static_cast<std::size_t>(readLittleEndian16(ico, at + 2)) << 16);
        };
        EXPECT_EQ(read32(entry + 8), bytes);
        EXPECT_EQ(read32(entry + 12), image);
        ASSERT_LE(image + bytes, ico.size());
        EXPECT_EQ(readLittleEndian16(ico, image), 40);
        EXPECT_EQ(readLittleEndian16(ico, image + 4), side);
        // The height in the image's header counts the colour rows and the mask rows together.
        EXPECT_EQ(readLittleEndian16(ico, image + 8), 2 * side);
        EXPECT_EQ(readLittleEndian16(ico, image + 14), 32);
        // Opaque inside the tile: the centre pixel.
        const std::size_t colours = image + 40;
        const std::size_t centre = colours + (pixels / 2 + static_cast<std::size_t>(side) / 2) * 4;
        EXPECT_EQ(ico[centre + 3], 255);
        if (side == 32) {
            // The icon's rows are stored bottom first, the TGA's top first.
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    const std::size_t icoAt =
                        colours + (static_cast<std::size_t>(31 - y) * 32 + x) * 4;
                    const std::size_t tgaAt = 18 + (static_cast<std::size_t>(y) * 32 + x) * 3;
                    const std::size_t maskAt =
                        colours + pixels * 4 + static_cast<std::size_t>(31 - y) * 4 + x / 8;
                    // The highest bit is the leftmost pixel: x = 10 is bit 0x20 of the row's
                    // second byte.
                    const bool transparent = (ico[maskAt] & (0x80 >> (x % 8))) != 0;
                    ASSERT_EQ(Bytes(ico.begin() + icoAt, ico.begin() + icoAt + 3),
                              Bytes(tga.begin() + tgaAt, tga.begin() + tgaAt + 3))
                        << "pixel " << x << ", " << y;
                    EXPECT_EQ(transparent, ico[icoAt + 3] < 128) << "pixel " << x << ", " << y;
                }
            }
        }
        image += bytes;
    }
    // The images lie back to back, and no byte is left after the last.
    EXPECT_EQ(image, ico.size());
}

// True for the bytes a page line may hold. Capital Latin letters are not among them, nor is '#',
// which ends a page.
bool hasGlyph(std::uint8_t byte)
{
    static constexpr std::string_view others = " -+\\/><;',.:%()_{?!~";
    return byte >= 0xE0 || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           others.find(static_cast<char>(byte)) != std::string_view::npos;
}

TEST(AssetFiles, PageFileHasSevenPagesOfWholeLinesWithGlyphsOnly)
{
    const Bytes file = readFileBytes(assetDir / "simon.txt");
    // The first page has no mark before it, so seven pages mean six '#' marks.
    std::vector<int> linesPerPage = {0};
    std::size_t at = 0;
    while (at < file.size()) {
        if (file[at] == '#') {
            ASSERT_LE(at + 3, file.size());
            EXPECT_EQ(file[at + 1], '\r');
            EXPECT_EQ(file[at + 2], '\n');
            linesPerPage.push_back(0);
            at += 3;
            continue;
        }
        // A line is 44 characters and CR LF, 46 bytes. The step is fixed, so '#' is looked for
        // only where a line would start.
        ASSERT_LE(at + 46, file.size()) << "line cut short at byte " << at;
        for (std::size_t i = at; i < at + 44; ++i) {
            EXPECT_TRUE(hasGlyph(file[i])) << "byte " << int(file[i]) << " at " << i;
        }
        EXPECT_EQ(file[at + 44], '\r') << "line at byte " << at;
        EXPECT_EQ(file[at + 45], '\n') << "line at byte " << at;
        ++linesPerPage.back();
        at += 46;
    }
    // An ASSERT, because the loop at the end indexes pages up to 6.
    ASSERT_EQ(linesPerPage.size(), 7u);
    for (std::size_t page = 0; page < linesPerPage.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_GE(linesPerPage[page], 1);
        EXPECT_LE(linesPerPage[page], 40);
    }
    // The pictures of pages 0, 1 and 6 cover the cloth from the 17th line down.
    for (std::size_t page : {0u, 1u, 6u}) {
        EXPECT_LE(linesPerPage[page], 16) << "page " << page;
    }
}

} // namespace
