// The windows' clock: its sleeps keep the window alive (event_pump.h).
#pragma once

#include "interfaces/clock.h"

namespace axiora {

// A clock whose sleeps are cut into steps of at most EventPump::kSliceMs, pumping after each.
class PumpingClock final : public Clock {
  public:
    explicit PumpingClock(Clock& inner) : inner_(inner) {}
    std::uint32_t tickMs() override { return inner_.tickMs(); }
    void sleepMs(std::uint32_t ms) override;

  private:
    Clock& inner_;
};

}  // namespace axiora
