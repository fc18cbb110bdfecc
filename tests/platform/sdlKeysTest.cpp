/*
 * Checks the mapping from SDL key codes to Windows virtual-key codes. Letters and digits are run
 * through as ranges, the other keys are compared with a table of pairs, and keys with no
 * counterpart must all give keyUnknown. The mapping is called as a plain function, so no SDL
 * subsystem is started.
 */
#include "intro/platform/sdl/sdlKeys.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using platform::KeyCode;
using platform::sdl::virtualKeyForSdlKey;

TEST(SdlKeys, LettersAndDigitsBecomeCapitalsAndDigits)
{
    // SDL names a letter key by its lower-case character and Windows by the capital: 'm' is 0x6D
    // in SDL and must become 0x4D.
    for (char letter = 'a'; letter <= 'z'; ++letter)
        EXPECT_EQ(virtualKeyForSdlKey(letter), KeyCode(letter - 'a' + 'A')) << letter;
    for (char digit = '0'; digit <= '9'; ++digit)
        EXPECT_EQ(virtualKeyForSdlKey(digit), KeyCode(digit)) << digit;
}

TEST(SdlKeys, OtherKeysGetTheirWindowsCodes)
{
    struct Case {
        SDL_Keycode sdl;
        KeyCode windows;
    };
    // Several pairs sit where the two numberings part. SDL places F13 to F24 in a block away from
    // F12, while the Windows codes run on from 0x7B to 0x7C. Keypad 0 follows keypad 9 in SDL but
    // comes first, at 0x60, in Windows. Left and right Shift, Ctrl and Alt share one code, yet the
    // two GUI keys keep their own.
    const Case cases[] = {
        {SDLK_ESCAPE, 0x1B},      {SDLK_SPACE, 0x20},        {SDLK_RETURN, 0x0D},
        {SDLK_KP_ENTER, 0x0D},    {SDLK_BACKSPACE, 0x08},    {SDLK_TAB, 0x09},
        {SDLK_LEFT, 0x25},        {SDLK_UP, 0x26},           {SDLK_RIGHT, 0x27},
        {SDLK_DOWN, 0x28},        {SDLK_F1, 0x70},           {SDLK_F10, 0x79},
        {SDLK_F12, 0x7B},         {SDLK_F13, 0x7C},          {SDLK_F24, 0x87},
        {SDLK_KP_0, 0x60},        {SDLK_KP_1, 0x61},         {SDLK_KP_9, 0x69},
        {SDLK_KP_MULTIPLY, 0x6A}, {SDLK_KP_PLUS, 0x6B},      {SDLK_KP_MINUS, 0x6D},
        {SDLK_KP_PERIOD, 0x6E},   {SDLK_KP_DIVIDE, 0x6F},    {SDLK_LSHIFT, 0x10},
        {SDLK_RSHIFT, 0x10},      {SDLK_LCTRL, 0x11},        {SDLK_RCTRL, 0x11},
        {SDLK_LALT, 0x12},        {SDLK_RALT, 0x12},         {SDLK_PAUSE, 0x13},
        {SDLK_CAPSLOCK, 0x14},    {SDLK_PAGEUP, 0x21},       {SDLK_PAGEDOWN, 0x22},
        {SDLK_END, 0x23},         {SDLK_HOME, 0x24},         {SDLK_INSERT, 0x2D},
        {SDLK_DELETE, 0x2E},      {SDLK_PRINTSCREEN, 0x2C},  {SDLK_LGUI, 0x5B},
        {SDLK_RGUI, 0x5C},        {SDLK_APPLICATION, 0x5D},  {SDLK_NUMLOCKCLEAR, 0x90},
        {SDLK_SCROLLLOCK, 0x91},  {SDLK_SEMICOLON, 0xBA},    {SDLK_EQUALS, 0xBB},
        {SDLK_COMMA, 0xBC},       {SDLK_MINUS, 0xBD},        {SDLK_PERIOD, 0xBE},
        {SDLK_SLASH, 0xBF},       {SDLK_BACKQUOTE, 0xC0},    {SDLK_LEFTBRACKET, 0xDB},
        {SDLK_BACKSLASH, 0xDC},   {SDLK_RIGHTBRACKET, 0xDD}, {SDLK_QUOTE, 0xDE},
        {SDLK_LESS, 0xE2},        {SDLK_AUDIOMUTE, 0xAD},    {SDLK_VOLUMEUP, 0xAF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyForSdlKey(c.sdl), c.windows) << SDL_GetKeyName(c.sdl);
}

TEST(SdlKeys, KeysWithoutAWindowsCodeAreUnknown)
{
    // SDL_Keycode is signed, so -1 checks that a negative value is not used as an index or cut
    // down to a valid code. 0xE4 fits in a byte but must not be passed through as if it were a
    // virtual-key code.
    const SDL_Keycode keys[] = {SDLK_UNKNOWN,        SDLK_KP_EQUALS,    SDLK_MODE,
                                0xE4 /* a-umlaut */, SDLK_BRIGHTNESSUP, -1};
    for (SDL_Keycode key : keys)
        EXPECT_EQ(virtualKeyForSdlKey(key), platform::keys::keyUnknown) << key;
}

} // namespace
