/*
 * Checks what a stage does when its page file is missing, which settings it keeps, and which
 * defaults the environment gives. The page tests run loadPage in an empty temporary directory with
 * stderr captured, so the file can't be found and the exact message can be compared. They change
 * the working directory and the last test changes environment variables; both belong to the whole
 * process, so these tests must not share a process with others running at the same time.
 */
#include "intro/scene/sceneStage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "tests/support/testing.h"

namespace {

using testing_support::TempDir;

// Runs call in an empty directory, so that no page file is found.
template <typename Call>
std::string stderrWithoutPageFile(Call call)
{
    TempDir dir;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::string said = testing_support::captureStderr(call);
    // Going back comes before dir reaches the end of its scope, so the process no longer stands in
    // the temporary directory by then.
    std::filesystem::current_path(previous);
    return said;
}

const std::string missingLine = "lumivane: cannot open simon.txt; the pages stay blank\n";

// Each stage keeps its own record of having named the missing file: a second stage of the
// same process names it again, once.
TEST(SceneStage, EachStageNamesAMissingPageFileOnce)
{
    auto state = std::make_unique<scene::logic::IntroState>();
    for (int stageNumber = 0; stageNumber < 2; ++stageNumber) {
        SCOPED_TRACE(stageNumber);
        scene::SceneStage stage{scene::SceneSettings{}};
        const std::string said = stderrWithoutPageFile([&] {
            stage.loadPage(*state, 0);
            // A different page needs the same missing file, yet said must still hold a single
            // line.
            stage.loadPage(*state, 3);
        });
        EXPECT_EQ(said, missingLine);
    }
}

TEST(SceneStage, LoadPageBlanksThePageFirst)
{
    auto state = std::make_unique<scene::logic::IntroState>();
    // With no file to read, these marks can turn into spaces only if loadPage clears the page
    // itself.
    state->pageText[39][0] = 'x';
    state->pageText[43][43] = 'y';
    scene::SceneStage stage{scene::SceneSettings{}};
    stderrWithoutPageFile([&] { stage.loadPage(*state, 0); });
    EXPECT_EQ(state->pageText[39][0], ' ');
    EXPECT_EQ(state->pageText[43][43], ' ');
}

TEST(SceneStage, KeepsTheSettingsItIsGiven)
{
    scene::SceneSettings settings;
    settings.path = scene::RenderPath::immediate;
    settings.seed = 77;
    settings.profile = true;
    const scene::SceneStage stage(settings);
    EXPECT_EQ(stage.settings().path, scene::RenderPath::immediate);
    EXPECT_EQ(stage.settings().seed, std::optional<std::uint32_t>(77));
    EXPECT_TRUE(stage.settings().profile);
    EXPECT_EQ(stage.frameProfile().frames, 0);
}

// The environment chooses the plain path and one texture unit, each on its own.
TEST(SceneSettings, DefaultsFollowTheEnvironment)
{
    struct Case {
        const char* immediate;
        const char* singleTexture;
        scene::RenderPath path;
        bool oneUnit;
    };
    // The row with "0" twice shows that a variable must be more than set: that text gives the same
    // defaults as no variable.
    const Case cases[] = {
        {nullptr, nullptr, scene::RenderPath::arrays, false},
        {"1", nullptr, scene::RenderPath::immediate, false},
        {nullptr, "1", scene::RenderPath::arrays, true},
        {"0", "0", scene::RenderPath::arrays, false},
        {"1", "1", scene::RenderPath::immediate, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.immediate ? c.immediate : "-") + "/" +
                     (c.singleTexture ? c.singleTexture : "-"));
        for (const auto& [name, value] : {std::pair{"LUMIVANE_IMMEDIATE", c.immediate},
                                          std::pair{"LUMIVANE_SINGLE_TEXTURE", c.singleTexture}}) {
            if (value != nullptr) {
                setenv(name, value, 1);
            } else {
                // Values outlive a pass of the loop: without this, the "1" of the second row would
                // still choose the immediate path in the third.
                unsetenv(name);
            }
        }
        const scene::SceneSettings settings = scene::defaultSceneSettings();
        EXPECT_EQ(settings.path, c.path);
        EXPECT_EQ(settings.singleTexture, c.oneUnit);
    }
    // The last row leaves both variables at "1", which later tests of the process would inherit.
    unsetenv("LUMIVANE_IMMEDIATE");
    unsetenv("LUMIVANE_SINGLE_TEXTURE");
}

} // namespace
