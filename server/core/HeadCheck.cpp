/*
 * Scans a request head as it grows, keeping its position between calls so no byte is checked
 * twice. The buffer must keep its start until Reset.
 */
#include "core/HeadCheck.h"

namespace oak_server {

HeadCheck::Result HeadCheck::Scan(std::string_view data) {
    if (end_ != 0) return Result::Complete;
    while (at_ < data.size()) {
        const unsigned char c = static_cast<unsigned char>(data[at_]);
        if (c == '\r') {
            // The position stays on the CR, so the next call sees the pair whole.
            if (at_ + 1 >= data.size()) return Result::NeedMore;  // its LF may be in the next read
            if (data[at_ + 1] != '\n') return Result::BareLineEnd;
            const bool empty = at_ == lineStart_;
            at_ += 2;
            lineStart_ = at_;
            // Without sawLine_, a leading CRLF would count as the end of the head.
            if (empty && sawLine_) {
                end_ = at_;
                return Result::Complete;
            }
            sawLine_ = sawLine_ || !empty;
            continue;
        }
        if (c == '\n') return Result::BareLineEnd;
        if ((c < 0x20 && c != '\t') || c == 0x7f) return Result::ControlCharacter;
        ++at_;
    }
    return Result::NeedMore;
}

}  // namespace oak_server
