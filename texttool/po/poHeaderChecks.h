#pragma once
// What a team's PO file says about itself in its header, checked the same way by the import
// and by the export that updates the file: which game it was made for (Project-Id-Version, as
// the export writes it) and the code page of its characters (X-Code-Page).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "texttool/base/gameProfile.h"
#include "texttool/po/codePages.h"
#include "texttool/po/poSettings.h"

namespace quillmark {

// The two header fields of one PO file, and its name for the messages.
struct PoHeaderFacts {
    std::string fileName;
    std::optional<std::string> project;  // Project-Id-Version
    std::optional<std::string> codePage; // X-Code-Page
};

// Called with the index of the file in question and what is wrong with its header. It may
// throw; where it returns, the check goes on with the next file.
using PoHeaderProblem = std::function<void(std::size_t file, const std::string& what)>;

// A file of the other game would import into whatever keys the two share, or have every entry
// made obsolete by an export: such a Project-Id-Version is a problem. Only the exact values
// the export writes are acted on, so that a platform that rewrites the field turns the check
// off rather than refusing the file.
void checkPoGame(const std::vector<PoHeaderFacts>& files, Game game,
                 const PoHeaderProblem& problem);

// The code page of the files' characters: -c when given, else the page their headers name,
// else Windows 1252. A header that names an unknown page, or another page than -c or than
// the file before it, is a problem.
const CodePage& agreedPoCodePage(const PoSettings& po, const std::vector<PoHeaderFacts>& files,
                                 const PoHeaderProblem& problem);

} // namespace quillmark
