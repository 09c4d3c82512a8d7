// The result of one request/reply exchange of monitoring and the operation commands.
#pragma once

namespace axiora {

enum class ExchangeResult : int {
    Done = 100,       // the reply was accepted
    NotWritten = 20,  // the request could not be written
    NoReply = 30,     // no complete reply arrived
    Rejected = 40,    // the reply was a NAK
};

}  // namespace axiora
