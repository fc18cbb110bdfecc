#pragma once
// Lends an input stream that another reader is positioned in to a short side trip (the string
// lookup).

#include <ios>
#include <istream>

namespace quillmark {

// While it lives, the stream raises no exceptions, so failures show only in its flags for
// checkRead. On destruction the read position, the state flags and the exception mask are put
// back as they were; never throws.
class BorrowedStream {
public:
    explicit BorrowedStream(std::istream& stream);
    ~BorrowedStream();
    BorrowedStream(const BorrowedStream&) = delete;
    BorrowedStream& operator=(const BorrowedStream&) = delete;

private:
    std::istream& stream_;
    std::streampos position_;
    std::ios::iostate state_;
    std::ios::iostate exceptionMask_;
};

} // namespace quillmark
