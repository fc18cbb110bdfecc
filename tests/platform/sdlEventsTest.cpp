/*
 * Feeds hand-made SDL events to translateSdlEvent and compares the resulting window messages as
 * lines of text. One event can give no message, one or two, and the WindowState passed along
 * carries the window's size and minimised flag from one event to the next. The first test gives
 * each event a fresh state; the second runs a whole hide and show sequence through one state to
 * check what is remembered.
 */
#include "intro/platform/sdl/sdlEvents.h"

#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/platform/windowMessageText.h"

namespace {

using platform::MessageKind;
using platform::WindowMessage;
using platform::sdl::translateSdlEvent;
using platform::sdl::WindowState;
using testing_support::describe;

// Only the first translated.count entries of messages are read. The state is taken by reference,
// so changes made by the translation reach the caller's next event.
std::vector<std::string> translate(const SDL_Event& event, WindowState& state)
{
    const platform::sdl::TranslatedEvent translated = translateSdlEvent(event, state);
    std::vector<std::string> lines;
    for (int i = 0; i < translated.count; ++i)
        lines.push_back(describe(translated.messages[i]));
    return lines;
}

// Everything but the type and kind stays zero, including the size fields data1 and data2. An
// expected "size 640x480" therefore has to come from the WindowState, not from the event.
SDL_Event windowEvent(Uint8 kind)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    return event;
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat;
    return event;
}

SDL_Event plainEvent(Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}

TEST(SdlEvents, EachEventGivesItsMessages)
{
    struct Case {
        std::string name;
        SDL_Event event;
        std::vector<std::string> expected;
    };
    // An empty list means the event is swallowed. Minimising reports the activation before the
    // size 0x0, while restoring reports the size first. A key with no code still gives a message,
    // with 0x100, one above the largest value a byte can hold.
    const Case cases[] = {
        {"key down", keyEvent(SDL_KEYDOWN, SDLK_m, 0), {"keyDown 0x4D"}},
        {"key repeat", keyEvent(SDL_KEYDOWN, SDLK_SPACE, 1), {"keyDown 0x20 repeat"}},
        {"key up", keyEvent(SDL_KEYUP, SDLK_ESCAPE, 0), {"keyUp 0x1B"}},
        {"key without a code", keyEvent(SDL_KEYDOWN, SDLK_KP_EQUALS, 0), {"keyDown 0x100"}},
        {"close", windowEvent(SDL_WINDOWEVENT_CLOSE), {"close"}},
        {"quit", plainEvent(SDL_QUIT), {"quit 0"}},
        {"size changed", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), {"size 640x480"}},
        {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {"activate"}},
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {"activate"}},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), {"activate minimised", "size 0x0"}},
        {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN), {"activate minimised", "size 0x0"}},
        {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), {"size 640x480", "activate"}},
        {"shown", windowEvent(SDL_WINDOWEVENT_SHOWN), {"size 640x480", "activate"}},
        {"exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED), {}},
        {"resized (follows size changed)", windowEvent(SDL_WINDOWEVENT_RESIZED), {}},
        {"mouse motion", plainEvent(SDL_MOUSEMOTION), {}},
        {"text input", plainEvent(SDL_TEXTINPUT), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state for each case keeps a minimising event from affecting the cases after it.
        WindowState state{640, 480, false};
        EXPECT_EQ(translate(c.event, state), c.expected);
    }
}

// Unmapping an X window gives HIDDEN, MINIMIZED, FOCUS_LOST; mapping it again gives
// RESTORED, SHOWN, then FOCUS_GAINED once focused. The activations in between keep telling
// the window's state, so the show stays inactive while it cannot be seen.
TEST(SdlEvents, ActivationKeepsTheMinimisedStateAcrossFocusChanges)
{
    WindowState state{640, 480, false};
    std::vector<std::string> all;
    for (Uint8 kind :
         {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST,
          SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        const std::vector<std::string> lines = translate(windowEvent(kind), state);
        all.insert(all.end(), lines.begin(), lines.end());
        // Losing the focus must not clear the flag, or the activation sent for it would claim that
        // the window can be seen.
        if (kind == SDL_WINDOWEVENT_FOCUS_LOST) {
            EXPECT_TRUE(state.minimised);
        }
    }
    // HIDDEN and MINIMIZED give two lines each, FOCUS_LOST one, RESTORED and SHOWN two each, and
    // FOCUS_GAINED one, ten in all. The return to 640x480 shows that the size 0x0 is only reported
    // and does not overwrite the size kept in the state.
    const std::vector<std::string> expected = {
        "activate minimised", "size 0x0", "activate minimised", "size 0x0", "activate minimised",
        "size 640x480",       "activate", "size 640x480",       "activate", "activate",
    };
    EXPECT_EQ(all, expected);
    EXPECT_FALSE(state.minimised);
}

} // namespace
