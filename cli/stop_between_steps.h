// Ctrl+C during a transfer, taken as the windows' Cancel: it stops the run before its next block, so
// that no frame is cut short. While an exchange runs the stop is held back (on POSIX systems the
// signal would otherwise cut the reader's wait short); each question between two blocks lets a
// pending one in.
#pragma once

#include <optional>

#include "interfaces/cancel_request.h"
#include "platform/stop_request.h"

namespace axiora::cli {

class StopBetweenSteps final : public CancelRequest {
  public:
    StopBetweenSteps() { hold_.emplace(); }

    bool requested() override {
        hold_.reset();
        hold_.emplace();
        return stop_.requested();
    }

  private:
    StopRequest stop_;  // installed before the hold, and put back after it
    std::optional<StopHold> hold_;
};

}  // namespace axiora::cli
