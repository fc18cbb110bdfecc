#include "texttool/base/borrowedStream.h"

namespace quillmark {

BorrowedStream::BorrowedStream(std::istream& stream)
    : stream_(stream), position_(-1), state_(stream.rdstate()), exceptionMask_(stream.exceptions())
{
    // Asking the buffer directly finds the position also when the stream's flags are set.
    if (std::streambuf* buffer = stream.rdbuf()) {
        position_ = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    }
    stream.exceptions(std::ios::goodbit);
}

BorrowedStream::~BorrowedStream()
{
    stream_.clear();
    if (std::streambuf* buffer = stream_.rdbuf(); buffer && position_ != std::streampos(-1)) {
        buffer->pubseekpos(position_, std::ios::in);
    }
    stream_.clear(state_);
    try {
        stream_.exceptions(exceptionMask_);
    } catch (...) {
        // Only possible when the stream already had a flag of its mask set on loan; the mask
        // is in place again and the flag stays for its owner to see.
    }
}

} // namespace quillmark
