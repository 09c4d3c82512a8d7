// A request to stop a long operation (a block transfer, a batch, a detection) after the exchange in
// flight. The operation asks between its exchanges, never inside one: a frame is always sent and
// answered whole, and both phases of a direct write go out together.
#pragma once

#include <atomic>

namespace axiora {

class CancelRequest {
  public:
    virtual ~CancelRequest() = default;
    // True once the user (or the program) asked the operation to stop.
    virtual bool requested() = 0;
};

// A request set by a Cancel button (or a test) and read by the operation.
class CancelFlag final : public CancelRequest {
  public:
    bool requested() override { return flag_.load(); }
    void request() { flag_.store(true); }
    void reset() { flag_.store(false); }

  private:
    std::atomic<bool> flag_{false};
};

// True when `cancel` is given and asks to stop.
inline bool cancelRequested(CancelRequest* cancel) {
    return cancel != nullptr && cancel->requested();
}

}  // namespace axiora
