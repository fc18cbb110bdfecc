#pragma once
// One entry of a gettext PO file, as the reader gives it and the writer takes it.
//
//   # translator comment           #. extracted comment       #: reference
//   #, flag, flag                  #| msgctxt/msgid/msgid_plural of the previous source text
//   msgctxt "context"              msgid "source text"         msgid_plural "plural"
//   msgstr "translation"           or msgstr[0] "..." msgstr[1] "..." with msgid_plural
//
// An obsolete entry has every keyword line behind "#~ ". The entry with an empty msgid and no
// msgctxt is the header; its msgstr holds "Field: value\n" lines. Strings are held unescaped, as
// UTF-8 bytes.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark {

struct PoEntry {
    std::vector<std::string> translatorComments; // "# " lines, without "# "
    std::vector<std::string> extractedComments;  // "#." lines, without "#. "
    std::vector<std::string> references;         // "#:" lines, without "#: "
    std::vector<std::string> flags;              // "#," lines, split at the commas
    std::optional<std::string> previousContext;  // "#| msgctxt"
    std::optional<std::string> previousId;       // "#| msgid"
    std::optional<std::string> previousIdPlural; // "#| msgid_plural"
    std::optional<std::string> context;          // msgctxt
    std::string id;                              // msgid
    std::optional<std::string> idPlural;         // msgid_plural
    std::vector<std::string> translations;       // msgstr, or msgstr[0], msgstr[1], ...
    bool obsolete = false;
    bool translationCutAtZero =
        false;                 // a zero byte ended a msgstr string early, as gettext reads it
    std::uint64_t keyLine = 0; // line of msgctxt, or of msgid without one (from 1)
    std::uint64_t translationLine = 0; // line of the (first) msgstr

    bool hasFlag(std::string_view flag) const
    {
        return std::find(flags.begin(), flags.end(), flag) != flags.end();
    }
    bool isHeader() const { return !context && id.empty() && !obsolete; }
};

} // namespace quillmark
