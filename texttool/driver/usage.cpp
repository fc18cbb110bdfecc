/*
 * Supplies the banner, the version and the help text. Banner and version are built from the same
 * macro, so they cannot disagree, and printUsage sends a fixed table through printLine, one entry
 * per line.
 */
#include "texttool/driver/usage.h"

#include "texttool/base/console.h"

namespace quillmark {

// The compiler joins the adjacent literals, so QUILLMARK_VERSION must expand to a string literal.
// The result lives as long as the program and is never freed.
const char* bannerLine()
{
    // QUILLMARK_VERSION comes from the version of the CMake project.
    return "Quillmark " QUILLMARK_VERSION " by Orvanel";
}

const char* versionNumber()
{
    return QUILLMARK_VERSION;
}

void printUsage()
{
    // Nothing ties this table to scanGroup, so a new or changed option letter has to be entered in
    // both places.
    static constexpr const char* lines[] = {
        "",
        "Functions:",
        " -o or -i   Export (o) or import (i) text (SIMON.TXT, GAMEPC.TXT)",
        " -v         Make WAV2TXT.TXT",
        " -V         Make TXT2WAV.TXT",
        " -s         Decompile scripts into SCRIPTS.TXT",
        " -P         With -o or -i: gettext PO files (SIMON.po, GAMEPC.po)",
        " -n         With -i: check the files as the import would, write nothing",
        "",
        "Options:",
        " -2         Work with Simon The Sorcerer 2",
        " -d path    Path to output directory",
        " -p path    Path to the game directory",
        " -l xx      Language: en, de, es, fr, it, pt",
        " -w         Use the CrLf format (for Windows)",
        " -O         Write adresses in scripts",
        " -c page    Code page of the PO files' characters: 1252, 1251, 1250",
        "",
        "Example:",
        "Quillmark -ovVsOwldp de c:\\simon c:\\simon\\txt",
        "Quillmark -i -w -l pt",
        "Quillmark -oP -l de -c 1252",
        "Quillmark -inP -l de",
        "",
    };
    for (const char* line : lines) {
        printLine(line);
    }
}

} // namespace quillmark
