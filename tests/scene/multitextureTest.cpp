/*
 * Checks that an extension counts as listed when its full name stands in the list as a separate
 * word.
 */
#include "intro/scene/multitexture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Multitexture, ExtensionListNamesWholeWordsOnly)
{
    struct Case {
        const char* list;
        bool named;
    };
    // In the sixth row the first hit lies inside a longer word, so the search must go on behind
    // it.
    const Case cases[] = {
        {"GL_ARB_multitexture", true},
        {"GL_EXT_bgra GL_ARB_multitexture GL_EXT_abgr", true},
        {"GL_EXT_bgra GL_ARB_multitexture", true},
        {"GL_ARB_multitexture_extra GL_EXT_bgra", false},
        {"GL_XYZ_ARB_multitexture", false},
        {"GL_ARB_multitexture_extra GL_ARB_multitexture", true},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list == nullptr ? "(none)" : c.list);
        EXPECT_EQ(scene::namesExtension(c.list, "GL_ARB_multitexture"), c.named);
    }
}

} // namespace
