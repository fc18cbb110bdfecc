#pragma once
// The lock over a game's data files for the whole of a run: an import holds it alone, the
// functions that only read the files (the exports, the listing, the voice lists) share it, so
// no two imports mix their files and no reader meets a game file of one import beside the
// archive of another. A run that finds the lock taken is refused at once, changing nothing;
// it never waits.
//
// gameLockPosix.cpp holds an flock on the game directory itself, which needs no file of its
// own; gameLockWindows.cpp holds LockFileEx on one byte of quillmark.lock in the game
// directory, through a handle kept open with full sharing; the file is deleted when the last
// run that holds it closes it.

#include <string>

namespace quillmark {

enum class GameAccess { read, change };

class GameLock {
public:
    // Takes the lock over the game in gameDir. Throws "The game in %s is being changed by
    // another run" with gameDir when it is taken. A game directory that cannot be opened (or,
    // on Windows, in which the lock file cannot be made) gives an empty lock: the run goes on
    // and meets the missing or protected folder itself.
    GameLock(const std::string& gameDir, GameAccess access);
    ~GameLock();
    GameLock(const GameLock&) = delete;
    GameLock& operator=(const GameLock&) = delete;

    // Changes a held lock to access, without waiting; throws as the constructor when another
    // run holds it. A reader takes the lock alone for a moment to put back the files of an
    // ended import.
    void change(GameAccess access);

private:
    std::string gameDir_;
    long long handle_ = -1;
};

} // namespace quillmark
