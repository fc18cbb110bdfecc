#include "texttool/base/tempCopyLock.h"

#include <utility>

// What both systems' locks share: a lock is released when it is destroyed, and moving it hands
// over its handle, -1 standing for none. Taking and releasing are in the system's own file.

namespace quillmark {

TempCopyLock::~TempCopyLock()
{
    release();
}

TempCopyLock::TempCopyLock(TempCopyLock&& other) noexcept
    : handle_(std::exchange(other.handle_, -1))
{
}

TempCopyLock& TempCopyLock::operator=(TempCopyLock&& other) noexcept
{
    if (this != &other) {
        release();
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

} // namespace quillmark
