// Whether a grid holds edits that O K has not stored into the data set, so that hiding the grid
// would lose them. A row (a cell of the speed grid) counts when its texts differ from what it showed
// after its last fill and would not store as the value the table holds now: retyping a value, or
// undoing an edit by hand, loses nothing, and neither does a row left as a fill from out-of-range
// values showed it. The speed cells 128 and 129 have no entry to lose.
#pragma once

#include <span>

#include "data/axis_data_set.h"
#include "editors/position_editor_logic.h"
#include "editors/speed_editor_logic.h"

namespace axiora {

// `shown` and `filled` are the rows now and after the last fill, step 0 first.
bool positionEditsUnstored(std::span<const PositionRowTexts> shown, std::span<const PositionRowTexts> filled,
                           const PositionTable& table);

// `shown` and `filled` are the cells by speed number.
bool speedEditsUnstored(SpeedCellTexts shown, SpeedCellTexts filled, const SpeedTable& table);

}  // namespace axiora
