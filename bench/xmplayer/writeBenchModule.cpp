// xmbenchmodule OUT.xm: writes the benchmark's 32-channel module.

#include <fstream>
#include <iostream>

#include "bench/xmplayer/benchModule.h"

// Returns 0 once the module is written and 1 for a wrong argument count, a failed write or an
// exception.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Usage: xmbenchmodule OUT.xm\n";
        return 1;
    }
    try {
        const builders::XmBytes bytes = xmbench::benchModule();
        std::ofstream out(argv[1], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // A file that could not be opened is caught here too, because writing to an unopened
        // stream leaves it in a failed state.
        if (!out) {
            std::cerr << "xmbenchmodule: can't write " << argv[1] << "\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "xmbenchmodule: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
