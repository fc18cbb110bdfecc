#include "tools/samplegame/sampleGame.h"

#include "tools/samplegame/sampleScripts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace samplegame {

using builders::Bytes;
using builders::Game;
using builders::GameDirBuilder;

namespace {

// Game codes of the German letters. ü has two codes in the game (0x25 and 0x3D); the sample
// uses 0x3D, the one an import of "ü" produces, so an export and import with -l de keeps it.
const std::pair<const char*, char> germanLetters[] = {
    {"ä", '\x23'}, {"ö", '\x24'}, {"ü", '\x3D'}, {"ß", '\x2B'},
    {"Ä", '\x2F'}, {"Ö", '\x3B'}, {"Ü", '\x3C'},
};

// The German phrase in game code, repeated to exactly length characters (strings and lines
// hold at most 1023).
std::string longText(const std::string& utf8Phrase, std::size_t length)
{
    const std::string phrase = germanGameText(utf8Phrase);
    std::string text;
    while (text.size() < length) {
        text += phrase;
    }
    text.resize(length);
    return text;
}

std::vector<std::string> german(const std::vector<std::string>& texts)
{
    std::vector<std::string> converted;
    for (const std::string& text : texts) {
        converted.push_back(germanGameText(text));
    }
    return converted;
}

std::vector<std::string> withLong(std::vector<std::string> texts, std::size_t at,
                                  std::string longString)
{
    texts.insert(texts.begin() + static_cast<std::ptrdiff_t>(at), std::move(longString));
    return texts;
}

// A resource that is not text, so that resources before and after the TEXT resources exist and
// an import visibly moves the later offsets.
Bytes fillerResource(std::uint8_t seed, std::size_t length)
{
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    }
    return bytes;
}

void addGameTexts(GameDirBuilder& builder)
{
    std::vector<std::string> texts = german({
        "Zauberstab",
        "Schlüssel",
        "",
        "Größe",
        "Grüße aus dem Märchenwald!",
        "ÄÖÜ äöü ß",
        "Ein Drache schläft hinter der Tür.",
        "",
    });
    texts.push_back(longText("Ein sehr langer Satz über den Zauberer, der nie endet. ", 300));
    texts.push_back(longText("Öl, Ähre und Übermut. ", 1023));
    texts.push_back("Ende");
    builder.textBlock(std::move(texts));
}

void addResourceTexts(GameDirBuilder& builder)
{
    const int last = builder.layout().textFileCount;
    builder.textResource(1, german({"Hallo, ich bin Simon.", "Wo bin ich?", "", "Tschüß!"}));
    builder.textResource(2, german({"Der Zwerg öffnet die Tür.", "Schön hier."}));
    builder.textResource(
        5, withLong(german({"", "Fünf"}), 1, longText("Märchen über Märchen. ", 700)));
    builder.textResource(last, german({"Das letzte Wort hat der Drache.", "Auf Wiedersehen!"}));
}

void addOtherResources(GameDirBuilder& builder)
{
    builder.resource(0, fillerResource(1, 64));
    builder.resource(builder.layout().firstTextResource - 1, fillerResource(9, 16));
    builder.resource(builder.layout().resourceCount - 1, fillerResource(17, 48));
}

} // namespace

std::string germanGameText(const std::string& utf8)
{
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        bool matched = false;
        for (const auto& [letter, code] : germanLetters) {
            std::string_view name(letter);
            if (utf8.compare(i, name.size(), name) == 0) {
                out += code;
                i += name.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            out += utf8[i++];
        }
    }
    return out;
}

GameDirBuilder buildSampleGame(Game game)
{
    GameDirBuilder builder(game);
    builder.firstWord(0x00000001).itemCount(0);
    addGameTexts(builder);
    addResourceTexts(builder);
    addOtherResources(builder);
    addSampleScripts(builder);
    return builder;
}

} // namespace samplegame
