// The data set laid out for a person (text) or for a program (JSON), item by item in item order:
// the parameters of an axis by name with their signed values decoded, the steps of an axis with the
// words and numbers the position grid shows, and the 128 speeds.
//
//   text                                  JSON
//   xparam                                {
//     acceleration_time      10             "xparam": {"acceleration_time": 10, ...},
//     upper_limit      16744447             "xpos": [
//   xpos                                      {"step": 0, "coordinates": "abs", ..., "dwell": 0},
//     step  coordinates  override ...       ...],
//        0  abs          dis      ...       "speed": [1000, 0, ...]
//   speed                                 }
//     speed_no      0      1 ...
//            0   1000      0 ...
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/axis_data_set.h"
#include "transfer/transfer_items.h"

namespace axiora {

// One parameter by name. Signed fields are decoded from sign-magnitude; the flags byte is split into
// "a_type" (bit 0) and "backward_rotation" (bit 1).
struct ParameterEntry {
    std::string_view name;
    std::int64_t value;
};

// The 26 values of an axis in the order of the record.
std::vector<ParameterEntry> parameterEntries(const AxisParameters& parameters);

// The column names of a step, as the CSV of the position data names them.
inline constexpr std::string_view kStepColumnNames[10] = {
    "step", "coordinates", "override", "method", "valid", "mode", "address", "mcode", "speed_no", "dwell"};

// A mode byte whose low four bits name no mode shows those bits in decimal.
std::string dataSetText(const AxisDataSet& data, std::span<const TransferItem> items);
std::string dataSetJson(const AxisDataSet& data, std::span<const TransferItem> items);

}  // namespace axiora
