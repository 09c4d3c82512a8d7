// Ctrl+C (and a polite termination request) asks a long-running loop to stop, instead of ending the
// program with a port or a file half-handled: the loop looks at the flag between its steps.
// POSIX systems deliver these as signals that also cut a blocking read or wait short, so an exchange
// holds them back while it runs (StopHold). On Windows the console's Ctrl+C handler runs on a thread
// of its own and interrupts nothing: there is nothing to hold back.
#pragma once

#include <csignal>

namespace axiora {

// Installs the handlers while it lives and puts the previous ones back (several at once, on
// threads of their own, share one installation: the last to go puts them back). A write to
// a pipe whose reader went away fails with an error instead of ending the program (POSIX SIGPIPE).
class StopRequest {
  public:
    StopRequest();
    ~StopRequest();
    StopRequest(const StopRequest&) = delete;
    StopRequest& operator=(const StopRequest&) = delete;

    bool requested() const { return flag() != 0; }
    // The program itself asks to stop (its output went away).
    void request();
    // Set from the handler; for loops that wait on it.
    static const volatile std::sig_atomic_t& flag();
};

// While it lives, a stop request is held back and taken when it ends.
class StopHold {
  public:
    StopHold();
    ~StopHold();
    StopHold(const StopHold&) = delete;
    StopHold& operator=(const StopHold&) = delete;

  private:
#ifndef _WIN32
    sigset_t previous_{};
#endif
};

}  // namespace axiora
