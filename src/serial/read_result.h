// How one reader ended: the reply is stored, or it did not come. A reader that gave up at its
// overall limit says so, and its caller's presenter shows "A time-out error occurred" for it; the
// reader itself shows nothing.
#pragma once

namespace axiora {

enum class ReadEnd {
    Reply,     // the reply was stored up to its end
    NoReply,   // a byte wait expired, the port failed or the reply did not fit: no message is due
    TimedOut,  // the overall limit passed without a complete reply: the time-out box is due
};

struct ReadResult {
    ReadEnd end = ReadEnd::NoReply;

    bool stored() const { return end == ReadEnd::Reply; }
    explicit operator bool() const { return stored(); }
    bool operator==(const ReadResult&) const = default;
};

}  // namespace axiora
