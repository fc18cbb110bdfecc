#pragma once
// A test aid: with the environment variable LUMIVANE_TRACE naming a file, the intro writes
// one line there for each change a test cannot see from outside (page loaded, page fully
// grown, slide-out started, music state, spheres, active), each flushed at once, and a
// summary line at the end. Without it nothing is written.
//
//   page P frame F       page P loaded after F drawn frames
//   shown frame F        the page has fully grown
//   leaving frame F      Space started the slide-out
//   music M              1 playing, 2 stopped with M
//   spheres S            1 shown, 0 hidden
//   active A frame F     drawing resumed (1) or stopped (0)
//   steps S in T s       (paced runs) S steps taken in the T seconds since the first
//   frames F presented N exit E
//
// In a paced run (the interactive intro) each "frame F" is followed by "step S", the steps
// taken by then.

#include <fstream>
#include <memory>
#include <ostream>
#include <string>

namespace show {

class IntroTrace {
public:
    explicit IntroTrace(std::ostream& out);
    // The trace the environment asks for, or none.
    static std::unique_ptr<IntroTrace> fromEnvironment();

    void line(const std::string& text);

private:
    std::unique_ptr<std::ofstream> file_;
    std::ostream* out_;
};

} // namespace show
