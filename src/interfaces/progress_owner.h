// What a window lends a running transfer: its progress bar and its status line (the static text
// under the bar). The owner sets the bar's range before a transfer starts; the transfer itself only moves the
// bar and writes the status line, block by block, and resets both when it completes.
#pragma once

#include <string_view>

namespace axiora {

class ProgressOwner {
  public:
    virtual ~ProgressOwner() = default;
    // The bar's range, lowest to highest position (set by the owner, never by the transfer).
    virtual void setProgressRange(int lowest, int highest) = 0;
    virtual void setProgressPosition(int position) = 0;
    // The status line under the bar.
    virtual void setStatusText(std::string_view text) = 0;
};

}  // namespace axiora
