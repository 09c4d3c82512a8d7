// For the tests of operations that can be cancelled: a cancel request that comes at a chosen point,
// and the checks that the operation let go of the line and left the data set as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/axis_data_set.h"

#include "interfaces/cancel_request.h"
#include "interfaces/serial_port.h"
#include "serial/comm_settings.h"

namespace axiora::test {

// Asks to stop from its n-th question on (an operation asks once before each exchange or block).
class CancelAt final : public CancelRequest {
  public:
    explicit CancelAt(int n) : n_(n) {}
    bool requested() override { return ++asked_ >= n_; }

  private:
    int n_;
    int asked_ = 0;
};

// True when no port holds the line: a new one opens on it.
inline bool lineFree(SerialPortFactory& ports, const CommSettings& comm) {
    std::unique_ptr<SerialPort> port = ports.createPort();
    return port->open("COM1", lineSettingsFor(comm));
}

// A copy of every byte of the data set, to compare with after the operation.
inline std::vector<std::uint8_t> dataSetCopy(const AxisDataSet& data) {
    const auto bytes = dataSetBytes(data);
    return {bytes.begin(), bytes.end()};
}

}  // namespace axiora::test
