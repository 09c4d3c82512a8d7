// The records every part of the program shares: the line settings, the model selection, the monitor
// state and the data set. One instance belongs to the running program; each test makes its own.
#pragma once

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
};

}  // namespace axiora
