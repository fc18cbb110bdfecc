#pragma once

#include "intro/show/introState.h"

namespace show { void clearPageText(IntroState& state); void loadTextPage(IntroState& state, int page); }
