/*
 * Turns one SDL event into at most two window messages, built by small helpers and collected by
 * add(). Key and quit events need no window state. Window events take the drawing size from the
 * state the caller filled in and change only its minimised flag, which must persist between calls
 * because later focus events report it.
 */
#include "intro/platform/sdl/sdlEvents.h"

#include <SDL.h>

#include "intro/platform/sdl/sdlKeys.h"

namespace platform::sdl {

namespace {

void add(TranslatedEvent& result, const WindowMessage& message)
{
    // Nothing checks the count here, so a case may add no more than the two messages the array
    // holds.
    result.messages[result.count++] = message;
}

WindowMessage activate(bool minimised)
{
    WindowMessage message;
    message.kind = MessageKind::activate;
    message.minimised = minimised;
    return message;
}

WindowMessage size(int width, int height)
{
    WindowMessage message;
    message.kind = MessageKind::size;
    message.width = width;
    message.height = height;
    return message;
}

WindowMessage key(MessageKind kind, const SDL_KeyboardEvent& event)
{
    WindowMessage message;
    message.kind = kind;
    message.key = virtualKeyForSdlKey(event.keysym.sym);
    // Only a key press can be a repeat; a release reports false whatever SDL's field holds.
    message.repeat = kind == MessageKind::keyDown && event.repeat != 0;
    return message;
}

void translateWindowEvent(const SDL_WindowEvent& event, WindowState& state, TranslatedEvent& result)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        state.minimised = true;
        add(result, activate(true));
        // The message says 0 × 0 while state keeps the real size, which the caller refreshes
        // before the next event.
        add(result, size(0, 0));
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        state.minimised = false;
        add(result, size(state.width, state.height));
        add(result, activate(false));
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The size comes from state, in pixels, as the event's own numbers can be in screen units
        // on a high-density display. SDL's separate RESIZED event falls to the default case, so
        // one resize is not reported twice.
        add(result, size(state.width, state.height));
        break;
    // The minimised flag of a Windows activation tells the window's state, not the focus's:
    // focus lost while minimised still says minimised.
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        add(result, activate(state.minimised));
        break;
    case SDL_WINDOWEVENT_CLOSE: {
        WindowMessage message;
        message.kind = MessageKind::close;
        add(result, message);
        break;
    }
    default:
        break;
    }
}

} // namespace

TranslatedEvent translateSdlEvent(const SDL_Event& event, WindowState& state)
{
    TranslatedEvent result;
    switch (event.type) {
    case SDL_KEYDOWN:
        add(result, key(MessageKind::keyDown, event.key));
        break;
    case SDL_KEYUP:
        add(result, key(MessageKind::keyUp, event.key));
        break;
    case SDL_WINDOWEVENT:
        translateWindowEvent(event.window, state, result);
        break;
    case SDL_QUIT: {
        WindowMessage message;
        message.kind = MessageKind::quit;
        add(result, message);
        break;
    }
    default:
        break;
    }
    return result;
}

} // namespace platform::sdl
