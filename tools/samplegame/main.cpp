// samplegame OUTDIR [-2]: writes the invented sample game directory into OUTDIR.
#include <cstring>
#include <exception>
#include <iostream>

#include "tools/samplegame/sampleGame.h"

// Exits with 2 for bad arguments, 1 when building or writing throws, else 0.
int main(int argc, char** argv)
{
    const char* outDir = nullptr;
    builders::Game game = builders::Game::first;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-2") == 0) {
            game = builders::Game::second;
        } else if (outDir == nullptr) {
            outDir = argv[i];
        } else {
            // For "A B", the null outDir leads to the usage message; without the break, a third
            // argument would be taken as the directory.
            outDir = nullptr;
            break;
        }
    }
    if (outDir == nullptr) {
        std::cerr << "usage: samplegame OUTDIR [-2]\n";
        return 2;
    }
    try {
        samplegame::buildSampleGame(game).write(outDir);
    } catch (const std::exception& error) {
        std::cerr << "samplegame: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
