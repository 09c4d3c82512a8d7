// The four records every part of the program shares: the model selection, the monitor state, the
// data set and the NAK flag. One instance belongs to the running program; each test makes its own.
#pragma once

#include <cstdint>

#include "data/axis_data_set.h"
#include "records/model_selection.h"
#include "records/monitor_state.h"
#include "serial/comm_settings.h"

namespace axiora {

struct SharedRecords {
    CommSettings comm;
    ModelSelection model;
    MonitorState monitor;
    AxisDataSet data = makeDefaultDataSet();
    std::uint8_t nakFlag = 0;
};

}  // namespace axiora
