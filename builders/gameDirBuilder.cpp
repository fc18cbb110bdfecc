/*
 * Turns a description of a game directory into the bytes of its files. The chained setters only
 * record values; the const byte functions work out counts, sizes and offsets from them on each
 * call, and `write` saves the results. Derived values give way to explicit overrides, and cuts are
 * applied last, so one field can be made inconsistent without disturbing the rest. The strings of
 * TEXT resources are held twice, as archive bytes and as lists for the index, and the setters keep
 * the two in step.
 */
#include "builders/gameDirBuilder.h"

#include <fstream>
#include <stdexcept>

namespace builders {

namespace {

// Values follow the member order of `GameDirLayout`, where the first TABLES resource comes before
// the first TEXT resource. In the first game the ranges adjoin: 365 + 29 = 394, and 394 + 30 = 424
// is the end of the archive.
const GameDirLayout firstGameLayout{
    424, 30, 29, 394, 365, "GAMEPC", "SIMON.GME", "STRIPPED.TXT", "GAMEPC.TXT", "SIMON.TXT"};
const GameDirLayout secondGameLayout{
    529, 20, 20, 395, 375, "GSPTR30", "SIMON2.GME", "STRIPPED.TXT", "GSPTR30.TXT", "SIMON2.TXT"};

// Only ever shortens: no length, or one at or beyond the current size, leaves the bytes as they
// are.
void cutTo(Bytes& bytes, const std::optional<std::size_t>& length)
{
    if (length && *length < bytes.size()) {
        bytes.resize(*length);
    }
}

void writeWhole(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing before the check flushes the buffered bytes, so an error that shows up only then is
    // reported as well.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace

const GameDirLayout& GameDirLayout::of(Game game)
{
    return game == Game::first ? firstGameLayout : secondGameLayout;
}

// The high byte goes first, so 0x1234 becomes 12 34. The second cast keeps just the low byte.
void appendBigEndian16(Bytes& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void appendBigEndian32(Bytes& out, std::uint32_t value)
{
    appendBigEndian16(out, static_cast<std::uint16_t>(value >> 16));
    appendBigEndian16(out, static_cast<std::uint16_t>(value));
}

// The two arguments must be different vectors, since a vector can't insert a range of its own
// elements.
void appendBytes(Bytes& out, const Bytes& bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// An empty string still adds its zero byte: "ab" and "" give 4 bytes. A zero inside a string would
// read back as the end of that string.
Bytes zeroTerminatedStrings(const std::vector<std::string>& strings)
{
    Bytes out;
    for (const std::string& text : strings) {
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(0);
    }
    return out;
}

GameDirBuilder::GameDirBuilder(Game game) : game_(game), layout_(&GameDirLayout::of(game)) {}

GameDirBuilder& GameDirBuilder::textBlock(std::vector<std::string> strings)
{
    gameStrings_ = std::move(strings);
    return *this;
}

GameDirBuilder& GameDirBuilder::firstWord(std::uint32_t value)
{
    firstWord_ = value;
    return *this;
}

GameDirBuilder& GameDirBuilder::version(std::uint32_t value)
{
    version_ = value;
    return *this;
}

GameDirBuilder& GameDirBuilder::itemCount(std::uint32_t value)
{
    itemCount_ = value;
    return *this;
}

GameDirBuilder& GameDirBuilder::stringCount(std::uint32_t value)
{
    stringCount_ = value;
    return *this;
}

GameDirBuilder& GameDirBuilder::textSize(std::uint32_t value)
{
    textSize_ = value;
    return *this;
}

GameDirBuilder& GameDirBuilder::gameFileTail(Bytes tail)
{
    gameTail_ = std::move(tail);
    return *this;
}

// The length counts from the start of the file, so 20 leaves the five header numbers and nothing
// else.
GameDirBuilder& GameDirBuilder::truncateGameFile(std::size_t length)
{
    gameFileLength_ = length;
    return *this;
}

// Affects `write` alone; `gameFileBytes` still returns the content.
GameDirBuilder& GameDirBuilder::withoutGameFile()
{
    writeGameFile_ = false;
    return *this;
}

// Numbers start at 1, so number 1 of the first game is resource 365. The range is not checked
// here.
int GameDirBuilder::textResourceIndex(Game game, int number)
{
    return GameDirLayout::of(game).firstTextResource + number - 1;
}

GameDirBuilder& GameDirBuilder::textResource(int number, const std::vector<std::string>& strings)
{
    if (number < 1 || number > layout_->textFileCount) {
        throw std::invalid_argument("GameDirBuilder: no such TEXT resource");
    }
    int index = textResourceIndex(number);
    resources_[index] = zeroTerminatedStrings(strings);
    textStrings_[number] = strings;
    return *this;
}

GameDirBuilder& GameDirBuilder::resource(int index, Bytes content)
{
    if (index < 0 || index >= layout_->resourceCount) {
        throw std::invalid_argument("GameDirBuilder: no such resource");
    }
    resources_[index] = std::move(content);
    // Raw content has no known strings, so any list for this resource is dropped and the text
    // index counts none for it. For a resource that isn't a TEXT one the computed number matches
    // no key, and erasing it does nothing.
    textStrings_.erase(index - layout_->firstTextResource + 1);
    return *this;
}

GameDirBuilder& GameDirBuilder::archiveOffset(int index, std::uint32_t value)
{
    // Unlike in `resource`, the index may equal the resource count, because the table has one more
    // entry for the end of the last resource.
    if (index < 0 || index > layout_->resourceCount) {
        throw std::invalid_argument("GameDirBuilder: no such offset entry");
    }
    offsetOverrides_[index] = value;
    return *this;
}

GameDirBuilder& GameDirBuilder::truncateArchive(std::size_t length)
{
    archiveLength_ = length;
    return *this;
}

GameDirBuilder& GameDirBuilder::withoutArchive()
{
    writeArchive_ = false;
    return *this;
}

GameDirBuilder& GameDirBuilder::textIndexBytes(Bytes bytes)
{
    textIndex_ = std::move(bytes);
    return *this;
}

GameDirBuilder& GameDirBuilder::withoutTextIndex()
{
    writeTextIndex_ = false;
    return *this;
}

Bytes GameDirBuilder::gameFileBytes() const
{
    Bytes text = zeroTerminatedStrings(gameStrings_);
    Bytes out;
    appendBigEndian32(out, firstWord_);
    appendBigEndian32(out, version_);
    appendBigEndian32(out, itemCount_);
    // The text size includes the terminators: "ab" and "c" give a count of 2 and a size of 5, and
    // the tail then starts at byte 25.
    appendBigEndian32(out, stringCount_.value_or(static_cast<std::uint32_t>(gameStrings_.size())));
    appendBigEndian32(out, textSize_.value_or(static_cast<std::uint32_t>(text.size())));
    appendBytes(out, text);
    appendBytes(out, gameTail_);
    cutTo(out, gameFileLength_);
    return out;
}

Bytes GameDirBuilder::archiveBytes() const
{
    const int count = layout_->resourceCount;
    std::vector<std::uint32_t> offsets(static_cast<std::size_t>(count) + 1);
    // Resources start right after the table, at 4 * 425 = 1700 in the first game. A resource that
    // was not set leaves the position unchanged, so it starts where the next one does and has zero
    // length.
    std::uint32_t position = 4u * static_cast<std::uint32_t>(count + 1);
    for (int index = 0; index < count; ++index) {
        offsets[static_cast<std::size_t>(index)] = position;
        auto found = resources_.find(index);
        if (found != resources_.end()) {
            position += static_cast<std::uint32_t>(found->second.size());
        }
    }
    offsets[static_cast<std::size_t>(count)] = position;
    // Overrides come after all positions are computed, so they change single table entries and
    // move neither the data nor the other offsets.
    for (const auto& [index, value] : offsetOverrides_) {
        offsets[static_cast<std::size_t>(index)] = value;
    }

    Bytes out;
    for (std::uint32_t offset : offsets) {
        appendLittleEndian32(out, offset);
    }
    // The map iterates by ascending index, the same order in which the offsets were assigned. The
    // two loops must agree on this.
    for (const auto& entry : resources_) {
        appendBytes(out, entry.second);
    }
    cutTo(out, archiveLength_);
    return out;
}

Bytes GameDirBuilder::textIndexBytes() const
{
    // Bytes set by the caller replace the whole index, whatever strings were added.
    if (textIndex_) {
        return *textIndex_;
    }
    Bytes out;
    std::uint32_t endNumber = 0;
    for (int number = 1; number <= layout_->textFileCount; ++number) {
        auto found = textStrings_.find(number);
        if (found != textStrings_.end()) {
            // The count runs on across resources: two of 500 strings give 500 and 1000. A resource
            // without strings repeats the previous number.
            endNumber += static_cast<std::uint32_t>(found->second.size());
        }
        out.push_back('T');
        out.push_back('E');
        out.push_back('X');
        out.push_back('T');
        out.push_back(static_cast<std::uint8_t>('0' + number / 10));
        out.push_back(static_cast<std::uint8_t>('0' + number % 10));
        out.push_back(0);
        appendBigEndian16(out, static_cast<std::uint16_t>(endNumber));
    }
    return out;
}

std::vector<std::string> GameDirBuilder::allResourceStrings() const
{
    std::vector<std::string> all;
    // The map is keyed by resource number, so the order does not depend on the order of the
    // `textResource` calls.
    for (const auto& entry : textStrings_) {
        all.insert(all.end(), entry.second.begin(), entry.second.end());
    }
    return all;
}

// A file that is left out is merely not written; one already in the directory stays there.
void GameDirBuilder::write(const std::filesystem::path& dir) const
{
    std::filesystem::create_directories(dir);
    if (writeGameFile_) {
        writeWhole(dir / layout_->gameFileName, gameFileBytes());
    }
    if (writeArchive_) {
        writeWhole(dir / layout_->archiveFileName, archiveBytes());
    }
    if (writeTextIndex_) {
        writeWhole(dir / layout_->textIndexFileName, textIndexBytes());
    }
}

} // namespace builders
