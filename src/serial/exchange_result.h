// The result of one request/reply exchange of monitoring and the operation commands.
#pragma once

#include <cstdint>
#include <optional>

#include "serial/read_result.h"

namespace axiora {

enum class ExchangeResult : int {
    Done = 100,       // the reply was accepted
    NotWritten = 20,  // the request could not be written
    NoReply = 30,     // no complete reply arrived
    Rejected = 40,    // the reply was a NAK
};

// An exchange's result with what its caller shows or reports of it: how the reader of its last reply
// ended (TimedOut: the time-out box is due) and the error code of a NAK.
struct ExchangeOutcome {
    ExchangeResult result = ExchangeResult::Done;
    ReadResult read{ReadEnd::Reply};
    std::optional<std::uint8_t> nakCode;

    bool done() const { return result == ExchangeResult::Done; }
    bool operator==(const ExchangeOutcome&) const = default;
};

}  // namespace axiora
