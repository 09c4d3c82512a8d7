// How one press of an operation command ended, as a value: sent and accepted, not run because
// monitoring or the online selection is not in force, refused by one of its rules (with the text of
// its error box), or sent and failed in its exchange. The windows and the command line decide from
// it; the boxes themselves are shown as the press runs.
#pragma once

#include <optional>

#include "resources/strings.h"
#include "serial/exchange_result.h"

namespace axiora {

enum class CommandEnd {
    Sent,      // the module accepted the command
    NotReady,  // no online selection, or monitoring has not started: nothing was sent
    Refused,   // a rule of the command refused it: nothing was sent
    Failed,    // the command's exchange failed; monitoring has ended with it
};

struct CommandOutcome {
    CommandEnd end = CommandEnd::Sent;
    std::optional<TextId> refusal;  // the box of NotReady and Refused
    ExchangeOutcome exchange;       // of the command itself (Sent and Failed)

    bool sent() const { return end == CommandEnd::Sent; }
};

}  // namespace axiora
