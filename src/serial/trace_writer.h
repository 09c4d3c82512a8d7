// The trace: every log line written out as it happens, to standard error or a file, and flushed at
// once so that nothing is lost when the program ends abruptly.
#pragma once

#include <ostream>

#include "serial/comm_log.h"

namespace axiora {

class TraceWriter final : public LogSink {
  public:
    explicit TraceWriter(std::ostream& out) : out_(out) {}
    void addLine(const LogLine& line) override;
    // False once a line could not be written (a full disk, a closed stream).
    bool good() const { return out_.good(); }

  private:
    std::ostream& out_;
};

}  // namespace axiora
