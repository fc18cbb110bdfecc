// The PO reader against GNU gettext's own (libgettextpo, in this test only): on the PO reader's
// fuzz seeds, on variants of them cut, shortened and with single bytes changed, and on files
// that msgcat, msgmerge and msgattrib write from an export, both readers must agree: a file
// that one refuses the other refuses too, and where both read it they give the same entries.
// With PO_CORPUS_DIR set, every file of that directory (e.g. the fuzz target's corpus) is
// compared too.

#include <gettext-po.h>

#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/poSeeds.h"
#include "tests/po/poRun.h"
#include "tests/support/quillmarkRun.h"
#include "texttool/base/detailedError.h"
#include "texttool/po/poReader.h"
#include "tools/samplegame/sampleGame.h"

namespace po_test {

namespace {

using namespace testing_support;

// What both readers are compared on.
struct Message {
    std::optional<std::string> context;
    std::string id;
    std::optional<std::string> idPlural;
    std::vector<std::string> translations;
    bool fuzzy = false;
    bool obsolete = false;
    std::optional<std::string> previousContext;
    std::optional<std::string> previousId;

    bool operator==(const Message&) const = default;
};

std::string describe(const std::optional<std::vector<Message>>& messages)
{
    if (!messages) {
        return "refused";
    }
    std::ostringstream out;
    for (const Message& m : *messages) {
        out << "[ctx=" << (m.context ? "\"" + *m.context + "\"" : "none") << " id=\"" << m.id
            << "\" plural=" << (m.idPlural ? *m.idPlural : "none") << " str=";
        for (const std::string& t : m.translations) {
            out << "\"" << t << "\"";
        }
        out << (m.fuzzy ? " fuzzy" : "") << (m.obsolete ? " obsolete" : "")
            << " prev=" << (m.previousId ? *m.previousId : "none") << "]\n";
    }
    return out.str();
}

std::optional<std::string> optionalOf(const char* text)
{
    return text == nullptr ? std::nullopt : std::optional<std::string>(text);
}

// gettext's reader reports through callbacks; a fatal report must not return, so it jumps back.
std::jmp_buf fatalJump;
int gettextErrors = 0;

void onError(int severity, po_message_t, const char*, size_t, size_t, int, const char*)
{
    if (severity >= PO_SEVERITY_ERROR) {
        ++gettextErrors;
    }
    if (severity == PO_SEVERITY_FATAL_ERROR) {
        std::longjmp(fatalJump, 1);
    }
}

void onError2(int severity, po_message_t, const char*, size_t, size_t, int, const char*,
              po_message_t, const char*, size_t, size_t, int, const char*)
{
    onError(severity, nullptr, nullptr, 0, 0, 0, nullptr);
}

// Holds no object with a destructor, which a jump back would skip: nullptr after a fatal error.
po_file_t readOrJumpBack(const char* path)
{
    static const po_xerror_handler handler = {onError, onError2};
    if (setjmp(fatalJump) != 0) {
        return nullptr;
    }
    return po_file_read(path, &handler);
}

std::optional<std::vector<Message>> readWithGettext(const std::filesystem::path& path)
{
    gettextErrors = 0;
    po_file_t file = readOrJumpBack(path.c_str());
    if (file == nullptr || gettextErrors > 0) {
        if (file != nullptr) {
            po_file_free(file);
        }
        return std::nullopt;
    }
    std::vector<Message> messages;
    po_message_iterator_t iterator = po_message_iterator(file, nullptr);
    for (po_message_t m = po_next_message(iterator); m != nullptr; m = po_next_message(iterator)) {
        Message message;
        message.context = optionalOf(po_message_msgctxt(m));
        message.id = po_message_msgid(m);
        message.idPlural = optionalOf(po_message_msgid_plural(m));
        if (message.idPlural) {
            for (int i = 0; po_message_msgstr_plural(m, i) != nullptr; ++i) {
                message.translations.emplace_back(po_message_msgstr_plural(m, i));
            }
        } else {
            message.translations.emplace_back(po_message_msgstr(m));
        }
        message.fuzzy = po_message_is_fuzzy(m) != 0;
        message.obsolete = po_message_is_obsolete(m) != 0;
        message.previousContext = optionalOf(po_message_prev_msgctxt(m));
        message.previousId = optionalOf(po_message_prev_msgid(m));
        messages.push_back(std::move(message));
    }
    po_message_iterator_free(iterator);
    po_file_free(file);
    return messages;
}

std::optional<std::vector<Message>> readWithOurs(const std::string& text, std::string& refusal)
{
    std::vector<quillmark::PoEntry> entries;
    try {
        entries = quillmark::readPoText(text, {"X.po", "X.po"});
    } catch (const quillmark::DetailedError& error) {
        refusal = error.detail();
        return std::nullopt;
    } catch (const std::runtime_error& error) {
        refusal = error.what();
        return std::nullopt;
    }
    std::vector<Message> messages;
    for (const quillmark::PoEntry& entry : entries) {
        messages.push_back({entry.context, entry.id, entry.idPlural, entry.translations,
                            entry.hasFlag("fuzzy"), entry.obsolete, entry.previousContext,
                            entry.previousId});
    }
    return messages;
}

// The differences on purpose: ours reads UTF-8 only, where gettext takes the bytes of a file
// that declares another charset, or none, as they are; and ours refuses a CR that does not
// end a line with its LF, where gettext reads a file of CR line ends as one long line.
bool differsOnPurpose(const std::string& text, const std::string& refusal)
{
    return refusal.find("only UTF-8 is read") != std::string::npos ||
           (refusal.find("not UTF-8") != std::string::npos &&
            text.find("charset=UTF-8\\n") == std::string::npos) ||
           refusal.find("a line ends in CR alone") != std::string::npos;
}

class Comparison {
public:
    explicit Comparison(const std::filesystem::path& dir) : path_(dir / "compared.po") {}

    void compare(const std::string& name, const std::string& text)
    {
        // gettext's reader refuses a byte-order mark, which editors on Windows write and ours
        // skips: gettext gets the file without it.
        const std::string mark = "\xEF\xBB\xBF";
        writeFileText(path_, text.rfind(mark, 0) == 0 ? text.substr(mark.size()) : text);
        const std::optional<std::vector<Message>> gettext = readWithGettext(path_);
        std::string refusal;
        const std::optional<std::vector<Message>> ours = readWithOurs(text, refusal);
        ++compared_;
        if (gettext.has_value()) {
            ++acceptedByGettext_;
        }
        if (gettext.has_value() && !ours.has_value() && differsOnPurpose(text, refusal)) {
            ++knownDifferences_;
            return;
        }
        if (gettext != ours) {
            ADD_FAILURE() << name << ":\n--- file\n"
                          << text << "\n--- gettext\n"
                          << describe(gettext) << "--- ours\n"
                          << describe(ours);
        }
    }

    int compared() const { return compared_; }
    int knownDifferences() const { return knownDifferences_; }
    int acceptedByGettext() const { return acceptedByGettext_; }

private:
    std::filesystem::path path_;
    int compared_ = 0;
    int acceptedByGettext_ = 0;
    int knownDifferences_ = 0;
};

// Variants of a seed: every line left out, the file cut after every line, and every byte
// replaced by two of the characters the syntax turns on, in turn (all of them with
// PO_DIFFERENTIAL_ALL set, which takes a minute).
std::vector<std::pair<std::string, std::string>> variantsOf(const fuzzing::Seed& seed)
{
    std::vector<std::pair<std::string, std::string>> variants;
    const std::string& text = seed.bytes;
    std::vector<std::size_t> lineStarts = {0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            lineStarts.push_back(i + 1);
        }
    }
    for (std::size_t l = 0; l + 1 < lineStarts.size(); ++l) {
        std::string without = text;
        without.erase(lineStarts[l], lineStarts[l + 1] - lineStarts[l]);
        variants.emplace_back(seed.name + " without line " + std::to_string(l + 1), without);
        variants.emplace_back(seed.name + " cut after line " + std::to_string(l + 1),
                              text.substr(0, lineStarts[l + 1]));
    }
    const std::string replacements = "\"\\#~| \nx0[";
    const bool all = std::getenv("PO_DIFFERENTIAL_ALL") != nullptr;
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (std::size_t k = 0; k < replacements.size(); ++k) {
            const char r = replacements[k];
            const bool inTurn =
                k == i % replacements.size() || k == (i * 7 + 3) % replacements.size();
            if (text[i] == r || (!all && !inTurn)) {
                continue;
            }
            std::string changed = text;
            changed[i] = r;
            variants.emplace_back(
                seed.name + " byte " + std::to_string(i) + " -> " + std::string(1, r), changed);
        }
    }
    return variants;
}

TEST(GettextDifferential, SeedsAndTheirVariants)
{
    TempDir dir;
    Comparison comparison(dir.path());
    for (const fuzzing::Seed& seed : fuzzing::poSeeds()) {
        comparison.compare(seed.name, seed.bytes);
        for (const auto& [name, text] : variantsOf(seed)) {
            comparison.compare(name, text);
        }
    }
    // The variants must reach both sides of the question.
    EXPECT_GT(comparison.acceptedByGettext(), 100);
    EXPECT_GT(comparison.compared() - comparison.acceptedByGettext(), 100);
}

TEST(GettextDifferential, FilesOfGettextsTools)
{
    if (!haveProgram("msgcat") || !haveProgram("msgmerge") || !haveProgram("msgattrib")) {
        GTEST_SKIP() << "gettext's tools are not installed";
    }
    TempDir dir;
    prepareDirs(dir.path(), samplegame::buildSampleGame(builders::Game::first));
    ASSERT_EQ(runQuillmark(dir.path(), {"-oP", "-l", "de"}).err, "");
    const std::string shell =
        "cd '" + (dir / "out").string() +
        "' && "
        "sed 's/^msgstr \"\"$/msgstr \"\\xc3\\xbc \\\\\\\\ \\\\t\"/' GAMEPC.po > tr.po && "
        "msgcat --width=30 tr.po -o cat.po && "
        "msgattrib --set-fuzzy --only-file=tr.po tr.po -o fuzzy.po && "
        "msgattrib --clear-fuzzy fuzzy.po -o clear.po && "
        "msgmerge -q --previous tr.po SIMON.po -o merged.po && "
        "msgcat --no-wrap --sort-output tr.po SIMON.po -o both.po";
    ASSERT_EQ(std::system(shell.c_str()), 0);
    Comparison comparison(dir.path());
    for (const char* name : {"GAMEPC.po", "SIMON.po", "tr.po", "cat.po", "fuzzy.po", "clear.po",
                             "merged.po", "both.po"}) {
        comparison.compare(name, readFileText(dir / "out" / name));
    }
    EXPECT_EQ(comparison.acceptedByGettext(), comparison.compared());
}

TEST(GettextDifferential, CorpusDirectory)
{
    const char* corpus = std::getenv("PO_CORPUS_DIR");
    if (corpus == nullptr) {
        GTEST_SKIP() << "PO_CORPUS_DIR not set";
    }
    TempDir dir;
    Comparison comparison(dir.path());
    for (const auto& file : std::filesystem::directory_iterator(corpus)) {
        comparison.compare(file.path().string(), readFileText(file.path()));
    }
}

} // namespace

} // namespace po_test
