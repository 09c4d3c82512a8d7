// Where two data sets differ, in the words of the editors: a parameter by its field label and the
// text or radio button the parameter editor shows, a step by its number and the column and cell text
// of the position grid, a speed by its speed number and value. The comparison of the document with
// the module lists these; a difference that no editor shows (bits that no field holds) is listed by
// the first byte of the module image where the two differ.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/axis_data_set.h"
#include "transfer/transfer_items.h"

namespace axiora {

struct ValueDifference {
    TransferItem item;
    std::optional<int> number;  // the step (position data) or the speed number (speed data)
    std::string field;          // the field label or grid column; empty for a speed
    std::string documentValue;
    std::string moduleValue;
    bool operator==(const ValueDifference&) const = default;
};

// Every difference of the items, in item order, then field, step or speed number order.
std::vector<ValueDifference> listDifferences(const AxisDataSet& document, const AxisDataSet& module,
                                             std::span<const TransferItem> items);

// The item as the batch dialog's check box names it ("X Axis parameter").
std::string itemCaption(TransferItem item);
// The step or field of a difference: "Accel. Time", "Zone #1 ON Begin", "Step No. 12: M Code",
// "Speed No. 37".
std::string differencePlace(const ValueDifference& difference);

}  // namespace axiora
