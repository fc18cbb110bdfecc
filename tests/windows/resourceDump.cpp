// resourceDump TYPE NAME: writes the bytes of the program's resource TYPE NAME to standard
// output, unchanged, and exits with 0; exits with 3 when findResource finds none. The
// program carries the small files of tests/platform/data, for resourcesWine.sh to compare.

#include <cstdio>

#include <fcntl.h>
#include <io.h>

#include "intro/platform/resources.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: resourceDump TYPE NAME\n");
        return 2;
    }
    platform::ResourceBytes bytes;
    if (!platform::findResource(argv[1], argv[2], bytes)) {
        std::fprintf(stderr, "no resource %s %s\n", argv[1], argv[2]);
        return 3;
    }
    // Standard output is in text mode by default, which would turn LF into CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    if (bytes.size > 0 && std::fwrite(bytes.data, 1, bytes.size, stdout) != bytes.size)
        return 1;
    return std::fflush(stdout) == 0 ? 0 : 1;
}
