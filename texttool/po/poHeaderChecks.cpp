/*
 * Holds what the headers of several PO files say against the run's game and code page, and hands
 * each mismatch to the caller's callback. Both functions work only on the facts passed in, and
 * leave it to the callback whether a problem ends the run.
 */
#include "texttool/po/poHeaderChecks.h"

namespace quillmark {

void checkPoGame(const std::vector<PoHeaderFacts>& files, Game game, const PoHeaderProblem& problem)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::optional<std::string>& project = files[i].project;
        // An absent field equals neither name, so such a file passes.
        if (project == "Simon the Sorcerer 2" && game == Game::first) {
            problem(i, "the header's Project-Id-Version is Simon the Sorcerer 2: a file of the "
                       "second game (-2)");
        } else if (project == "Simon the Sorcerer" && game == Game::second) {
            problem(i, "the header's Project-Id-Version is Simon the Sorcerer: a file of the "
                       "first game (without -2)");
        }
    }
}

const CodePage& agreedPoCodePage(const PoSettings& po, const std::vector<PoHeaderFacts>& files,
                                 const PoHeaderProblem& problem)
{
    const CodePage* page = po.pageGiven ? po.page : nullptr;
    std::string pageFrom = "-c";
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::optional<std::string>& named = files[i].codePage;
        if (!named) {
            continue;
        }
        const CodePage* found = findCodePage(*named);
        if (found == nullptr) {
            // An unknown page leaves page as it was, so a later file can still set it.
            problem(i, "the header says X-Code-Page: " + *named + "; known are " + codePageNumbers);
        } else if (page == nullptr) {
            page = found;
            pageFrom = files[i].fileName;
        } else if (found != page) {
            problem(i, "the header says X-Code-Page: " + *named + ", not the " +
                           std::to_string(page->number) + " of " + pageFrom);
        }
    }
    return page != nullptr ? *page : defaultCodePage();
}

} // namespace quillmark
