#pragma once
// Strictness the HTTP parser does not have on its own, checked on the raw bytes of a request head
// as they arrive: a head is refused (400, connection closed) at the first line ending that is not
// CRLF and at any control character, instead of being taken or waited on. Behind a balancer, any
// difference in how two parsers read the same bytes is a way to smuggle a request past it.
#include <cstddef>
#include <string_view>

namespace oak_server {

class HeadCheck {
public:
    enum class Result {
        NeedMore,     ///< no fault so far, and the head's end not yet seen
        Complete,     ///< the head ends (CRLF CRLF) without a fault
        BareLineEnd,  ///< LF without CR before it, or CR without LF after it
        ControlCharacter,
    };

    /// Scans the bytes of `data` (a buffer starting at a head's first byte) not scanned by an
    /// earlier call; call again as the buffer grows. CRLFs before a request line are allowed.
    Result Scan(std::string_view data);
    /// Where the head ends (one past its CRLF CRLF), once Scan said Complete.
    size_t End() const { return end_; }
    void Reset() { *this = HeadCheck{}; }

private:
    size_t at_ = 0;
    size_t lineStart_ = 0;
    size_t end_ = 0;
    bool sawLine_ = false;
};

}  // namespace oak_server
