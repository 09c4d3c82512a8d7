// Keeps the window alive while an exchange waits for the line. The exchanges run on the window's
// thread and wait in small steps; between the steps the event loop runs, so the window repaints,
// moves and keeps its timers. The exchange itself is untouched: the same frames, in the same order,
// with the same time limits.
//
// Only the windowed program turns it on. User input is held back meanwhile (and delivered once the
// exchange is over, as a blocked window would) unless an operation lets some of it through
// (OperationInput, for its Cancel button). A wait inside an event the pump itself delivered does not
// pump again: a second exchange never runs inside the first.
#pragma once

#include <cstdint>

namespace axiora {

class EventPump {
  public:
    // The longest a wait blocks between two runs of the event loop, in milliseconds.
    static constexpr std::uint32_t kSliceMs = 10;

    static void setEnabled(bool enabled);
    static bool enabled();
    // Runs the event loop once, when enabled, not nested, and at least a few milliseconds after the
    // last run.
    static void pump();
    // While true the pump delivers user input too (an operation filters it to its Cancel button).
    static void setUserInputAllowed(bool allowed);
    static bool userInputAllowed();
};

}  // namespace axiora
