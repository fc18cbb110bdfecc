// The context comments' own rules, in memory: long lists stop after a few names, neighbouring
// numbers become ranges, and a string the scripts say nothing of still gets its limit.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "texttool/po/codePages.h"
#include "texttool/po/poContext.h"

namespace po_test {

namespace {

using quillmark::TextContext;

// Closes each comment line with its own line end, the last one too, so the expected text can be
// compared as a whole.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(PoContextComments, LongListsStopAfterAFewNames)
{
    TextContext context;
    // Five names and six lie on either side of the cut: five are printed in full, while six become
    // the first four and "and 2 more".
    context.uses = {
        {quillmark::TextKind::message, {"Sub_1", "Sub_2", "Sub_3", "Sub_4", "Sub_5"}},
        {quillmark::TextKind::spokenLine, {"Sub_1", "Sub_2", "Sub_3", "Sub_4", "Sub_5", "Sub_6"}}};
    context.samples = {1, 2, 3, 5, 7, 8, 9};
    // Seven samples are shared with other strings, but only the first four get a line; the other
    // three become "and 3 more samples".
    for (std::uint16_t sample : context.samples) {
        context.sharedSamples.push_back({sample, {0x10, 0x11, 0x12, 0x13, 0x14, 0x8000}});
    }
    // With a single other id the first line ends without a count, unlike the six-id lists after
    // it.
    context.sharedSamples[0].otherIds = {0x10};
    const std::string text =
        joined(quillmark::contextComments(&context, quillmark::defaultCodePage()));
    EXPECT_EQ(text, "message: Sub_1, Sub_2, Sub_3, Sub_4, Sub_5\n"
                    "spoken line: Sub_1, Sub_2, Sub_3, Sub_4 and 2 more\n"
                    "voice: 00001-00003, 00005, 00007-00009\n"
                    "sample 00001 also speaks 0x0010\n"
                    "sample 00002 also speaks 0x0010, 0x0011, 0x0012, 0x0013 and 2 more\n"
                    "sample 00003 also speaks 0x0010, 0x0011, 0x0012, 0x0013 and 2 more\n"
                    "sample 00005 also speaks 0x0010, 0x0011, 0x0012, 0x0013 and 2 more\n"
                    "and 3 more samples that speak other strings too\n"
                    "at most 1023 characters (bytes in code page 1252)\n");
}

TEST(PoContextComments, AStringTheScriptsDoNotNameHasItsLimitAlone)
{
    // A null context stands for a string no script names. The limit is still printed, and it names
    // the code page passed in, here 1250.
    EXPECT_EQ(joined(quillmark::contextComments(nullptr, *quillmark::findCodePage("1250"))),
              "at most 1023 characters (bytes in code page 1250)\n");
}

} // namespace

} // namespace po_test
