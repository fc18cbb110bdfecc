/*
 * Merges the strings of a template into the entries of an existing PO file and counts the
 * outcomes. mergePoEntries builds the header first, then gives the strings one by one to
 * Merge::add, which finds old entries by their numeric key and moves the matching ones into the
 * result. Merge::finish goes over what add left and appends or drops it, so it must come last. Two
 * records link these steps: used_ marks old entries already moved out, and written_ holds the
 * msgctxt and msgid pairs that the result has or must not get.
 */
#include "texttool/po/poMerge.h"

#include <map>
#include <set>
#include <utility>

#include "texttool/po/poHeader.h"
#include "texttool/po/poNames.h"
#include "texttool/po/poTemplateHeader.h"

namespace quillmark {

namespace {

constexpr const char* fuzzyFlag = "fuzzy";

// A plural entry counts as having no translation. The test for an empty list must come before
// front().
bool hasTranslation(const PoEntry& entry)
{
    return !entry.idPlural && !entry.translations.empty() && !entry.translations.front().empty();
}

// Gives no key for an entry without msgctxt, with a plural, or with a msgctxt that is not a
// hexadecimal id. Such entries match no template string and are left to finish().
std::optional<std::uint32_t> keyOf(const PoEntry& entry)
{
    std::uint32_t id = 0;
    if (!entry.context || entry.idPlural || !parseStringIdKey(*entry.context, id)) {
        return std::nullopt;
    }
    return id;
}

void takeTemplateComments(PoEntry& entry, PoEntry& fromTemplate)
{
    entry.extractedComments = std::move(fromTemplate.extractedComments);
    entry.references = std::move(fromTemplate.references);
}

// The old entry's translation for the template's changed msgid, as msgmerge marks it.
PoEntry fuzzyUpdate(PoEntry old, PoEntry& fromTemplate)
{
    // An entry still fuzzy from an earlier merge keeps the previous msgid it has: if the text went
    // from A to B to C with no work by the translator, the #| line still says A.
    if (!(old.hasFlag(fuzzyFlag) && old.previousId)) {
        old.previousContext = old.context;
        old.previousId = old.id;
        old.previousIdPlural.reset();
    }
    if (!old.hasFlag(fuzzyFlag)) {
        old.flags.insert(old.flags.begin(), fuzzyFlag);
    }
    // The msgid may be replaced only now, after previousId has copied the old one.
    old.id = std::move(fromTemplate.id);
    takeTemplateComments(old, fromTemplate);
    return old;
}

PoEntry madeObsolete(PoEntry old)
{
    old.obsolete = true;
    old.extractedComments.clear();
    old.references.clear();
    return old;
}

// Owns the old entries and refers to them by index; old_ keeps its size, so the indices in the
// maps stay valid. The importsAs function is held by reference and must outlive the object.
class Merge {
public:
    Merge(std::vector<PoEntry> old, const ImportsAs& importsAs)
        : old_(std::move(old)), importsAs_(importsAs)
    {
        used_.assign(old_.size(), false);
        // The header's own place: an obsolete entry without msgctxt and with an empty msgid would
        // repeat it, which gettext refuses.
        written_.insert(ContextAndId());
        for (std::size_t i = 0; i < old_.size(); ++i) {
            const std::optional<std::uint32_t> key = keyOf(old_[i]);
            if (!key) {
                continue;
            }
            if (old_[i].obsolete) {
                // The msgid is part of this key because one string id can have several obsolete
                // entries with different texts.
                obsoleteByKeyAndId_.emplace(std::make_pair(*key, old_[i].id), i);
            } else {
                current_.emplace(*key,
                                 i); // the first of two entries with one key is the one imported
            }
        }
    }

    const PoEntry* header() const
    {
        for (const PoEntry& entry : old_) {
            if (entry.isHeader()) {
                return &entry;
            }
        }
        return nullptr;
    }

    // Prefers the current entry of the id, then an obsolete one with the same msgid, then the
    // template's own entry. Each id may come only once, as its old entry is moved out here.
    void add(TemplateString string)
    {
        const auto current = current_.find(string.id);
        if (current != current_.end()) {
            addOver(string, current->second);
            return;
        }
        const auto revived = obsoleteByKeyAndId_.find(std::make_pair(string.id, string.entry.id));
        if (revived != obsoleteByKeyAndId_.end()) {
            PoEntry entry = std::move(old_[revived->second]);
            entry.obsolete = false;
            takeTemplateComments(entry, string.entry);
            used_[revived->second] = true;
            push(std::move(entry), result_.counts.kept);
            return;
        }
        push(std::move(string.entry), result_.counts.added);
    }

    PoMergeResult finish()
    {
        for (std::size_t i = 0; i < old_.size(); ++i) {
            PoEntry& entry = old_[i];
            // Skips what the result already holds. The keys "0x1" and "0x0001" both mean id 1 and
            // only the first entry is indexed, so the second arrives here and becomes obsolete if
            // it is translated.
            if (used_[i] || entry.isHeader() || written_.count(pairOf(entry)) != 0) {
                continue;
            }
            if (entry.obsolete) {
                result_.entries.push_back(std::move(entry));
            } else if (hasTranslation(entry)) {
                result_.entries.push_back(madeObsolete(std::move(entry)));
                ++result_.counts.obsolete;
            }
        }
        return std::move(result_);
    }

    PoMergeResult& result() { return result_; }

private:
    using ContextAndId = std::pair<std::string, std::string>;

    // A missing msgctxt and an empty one give the same pair.
    static ContextAndId pairOf(const PoEntry& entry)
    {
        return {entry.context.value_or(std::string()), entry.id};
    }

    void addOver(TemplateString& string, std::size_t at)
    {
        used_[at] = true;
        PoEntry& old = old_[at];
        // When only the second test holds, the game text is the translation itself, so the old
        // msgid has to stay as the source text.
        if (old.id == string.entry.id ||
            (hasTranslation(old) && importsAs_(old.translations.front(), string.gameText))) {
            takeTemplateComments(old, string.entry);
            push(std::move(old), result_.counts.kept);
        } else if (hasTranslation(old)) {
            push(fuzzyUpdate(std::move(old), string.entry), result_.counts.updated);
        } else {
            PoEntry entry = std::move(string.entry);
            entry.translatorComments = std::move(old.translatorComments);
            push(std::move(entry), result_.counts.added);
        }
    }

    void push(PoEntry entry, std::uint64_t& count)
    {
        written_.insert(pairOf(entry));
        result_.entries.push_back(std::move(entry));
        ++count;
    }

    std::vector<PoEntry> old_;
    const ImportsAs& importsAs_;
    std::vector<bool> used_;
    std::map<std::uint32_t, std::size_t> current_;
    std::map<std::pair<std::uint32_t, std::string>, std::size_t> obsoleteByKeyAndId_;
    std::set<ContextAndId> written_;
    PoMergeResult result_;
};

PoEntry mergedHeader(const PoEntry* old, const PoEntry& templateHeaderEntry)
{
    if (old == nullptr) {
        return newTranslationHeader(templateHeaderEntry);
    }
    PoEntry header = *old;
    // The creation date is set even when the old header lacks it; the other field is only
    // refreshed where the header already has it.
    for (const std::string_view field : {creationDateField, gameFileStringsField}) {
        const std::optional<std::string> value = headerField(templateHeaderEntry, field);
        if (value && (field == creationDateField || headerField(header, field))) {
            setHeaderField(header, field, *value);
        }
    }
    return header;
}

} // namespace

PoMergeResult mergePoEntries(const PoEntry& templateHeader, std::vector<TemplateString> strings,
                             std::vector<PoEntry> old, const ImportsAs& importsAs)
{
    Merge merge(std::move(old), importsAs);
    merge.result().header = mergedHeader(merge.header(), templateHeader);
    for (TemplateString& string : strings) {
        merge.add(std::move(string));
    }
    return merge.finish();
}

} // namespace quillmark
